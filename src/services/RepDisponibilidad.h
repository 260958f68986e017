#pragma once
// "Reporte de Disponibilidad": for a period, company and machine class, the
// figures of machine availability from the maintenance system's database
// (`DatabaseM`), printed by "Disponibilidad.rpt" of the maintenance report
// folder (`RutaReporteM`). The window holds the maintenance database open
// from its first activation; the run (Disponibilidad) builds its work
// tables on that connection and the report reads them there.

#include <QDialog>
#include <memory>

class QComboBox;
class QDateTimeEdit;
class QGroupBox;
class QPushButton;

namespace korva {

class BaseMantenimiento;
class ControlReporte;

class RepDisponibilidad : public QDialog {
    Q_OBJECT
  public:
    explicit RepDisponibilidad(QWidget* padre = nullptr);
    ~RepDisponibilidad() override;

    QGroupBox* SSFrame1 = nullptr;  // "Condicionales Reporte"
    QComboBox* Combo1 = nullptr;    // "Compañia"
    QComboBox* Combo2 = nullptr;    // "Tipo Maquina"
    QDateTimeEdit* xFecIni = nullptr;
    QDateTimeEdit* xFecFin = nullptr;
    QPushButton* xEjecuta = nullptr;    // "Ejecuta"
    QPushButton* SSCommand1 = nullptr;  // "Salida"

    // "Ejecuta": builds the work tables and prints; whether it printed.
    bool Ejecuta();
    // The report control of the maintenance connection (its last run).
    const ControlReporte* control() const { return oCrM_.get(); }

  protected:
    void showEvent(QShowEvent* e) override;

  private:
    // Opens the maintenance database when it is not open yet, and fills the
    // lists the first time it opens; a file that cannot be opened, or lacks a
    // table or column the run reads, is shown (and not kept).
    bool abre();
    std::unique_ptr<BaseMantenimiento> m_;
    std::unique_ptr<ControlReporte> oCrM_;
    bool iniciada_ = false;
};

}  // namespace korva
