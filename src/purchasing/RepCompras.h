#pragma once
// "Reporte Compras ": one of four purchase reports over the posted orders:
// what each supplier delivered in the period (the default), the lines not yet
// in a receiving voucher file ("Control de IR"), their accounting summary
// ("Informe IR ") or the month-end status of the requisition lines ordered in
// the period ("Informe Mensual"). A member of the report pattern.

#include "patterns/VentanaReporte.h"

class QCheckBox;

namespace korva {

class RepCompras : public VentanaReporte {
    Q_OBJECT
  public:
    explicit RepCompras(QWidget* padre = nullptr);

    // The report "Ejecutar" runs now: 'D' month-end, 'B' control, 'C' summary,
    // 'A' by supplier.
    char Eleccion() const;

    QCheckBox* Check3 = nullptr;    // "Informe Mensual"
    QCheckBox* Check1IR = nullptr;  // "Control de IR" (object name Check1)
    QCheckBox* Check2 = nullptr;    // "Informe IR "

  protected:
    void construyeTrabajo(const Condicion& c) override;
    QStringList formulas() const override;
    QString plantilla() const override;

  private:
    void despuesDeEjecutar();
};

}  // namespace korva
