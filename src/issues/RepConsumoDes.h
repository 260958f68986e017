#pragma once
// "Reporte Consumos Destinos": net consumption per equipment class,
// destination and item over a delivery-date range, or, "Resumido", per item
// over the six calendar years that end with the end date's year.

#include "patterns/VentanaReporte.h"

namespace korva {

class RepConsumoDes : public VentanaReporte {
    Q_OBJECT
  public:
    explicit RepConsumoDes(QWidget* padre = nullptr);

    QCheckBox* Check1Resumido = nullptr;  // objectName "Check1": "Resumido"

  protected:
    void construyeTrabajo(const Condicion& c) override;
    QStringList formulas() const override;
    QString plantilla() const override;
};

}  // namespace korva
