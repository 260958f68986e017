#pragma once
// "Reporte Físico": the surpluses or the shortages of the physical count over
// a range of shelf locations (REPFISICO, printed by "SQLFisico.Rpt").

#include "patterns/VentanaReporte.h"

class QLineEdit;
class QRadioButton;

namespace korva {

class RepFisico : public VentanaReporte {
    Q_OBJECT
  public:
    explicit RepFisico(QWidget* padre = nullptr);

    QLineEdit* xEstIni = nullptr;
    QLineEdit* xEstFin = nullptr;
    QRadioButton* Option1 = nullptr;  // "Sobrante"
    QRadioButton* Option2 = nullptr;  // "Faltante"

  protected:
    void construyeTrabajo(const Condicion& c) override;
    QStringList formulas() const override;
    bool eventFilter(QObject* o, QEvent* e) override;
};

}  // namespace korva
