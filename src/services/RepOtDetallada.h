#pragma once
// "Reporte Ordenes de Trabajo": the service orders of a date range, limited
// to a destination, supplier, state, order type and creating user, in
// detail ("SQLRepOTDetallado.Rpt") or a line per order ("Resumido",
// "SQLOTRES.Rpt"), both from the work table REPOTDET.

#include "patterns/VentanaReporte.h"

namespace korva {

class RepOtDetallada : public VentanaReporte {
    Q_OBJECT
  public:
    explicit RepOtDetallada(QWidget* padre = nullptr);

    QCheckBox* Check1Resumido = nullptr;  // objectName "Check1": "Resumido"

  protected:
    QString plantilla() const override;
};

}  // namespace korva
