#pragma once
// "Reporte Seguimiento Compras": the purchase orders placed in a period set
// against the requisitions and quotations behind them, narrowed to one
// destination, supplier or item (IMP_COMCOT from the stored query "ComCot",
// printed by "SQLRepComCot.Rpt" without formulas).

#include "patterns/VentanaReporte.h"

namespace korva {

class RepComCot : public VentanaReporte {
    Q_OBJECT
  public:
    explicit RepComCot(QWidget* padre = nullptr);

  protected:
    void construyeTrabajo(const Condicion& c) override;
    QStringList formulas() const override { return {}; }
};

}  // namespace korva
