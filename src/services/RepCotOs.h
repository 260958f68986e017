#pragma once
// "Reporte Cotizaciones RQ OS": the audit of the service orders processed in
// a period against the quotations compared for their requisitions, narrowed
// by destination, supplier and requisition; the work table IMP_COTOS comes
// from the stored query "Cotos" and prints with "SQLRepCotos.Rpt".

#include "patterns/VentanaReporte.h"

namespace korva {

class RepCotOs : public VentanaReporte {
    Q_OBJECT
  public:
    explicit RepCotOs(QWidget* padre = nullptr);

  protected:
    void construyeTrabajo(const Condicion& c) override;
    QStringList formulas() const override { return {}; }
};

}  // namespace korva
