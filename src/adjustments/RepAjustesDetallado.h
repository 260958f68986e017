#pragma once
// "Reporte Ajustes": the lines of the posted adjustments of a period, by
// direction, type, number and warehouse (REPAJUSTE, printed by
// "SQLRepAjusteDetalle.Rpt").

#include "patterns/VentanaReporte.h"

namespace korva {

class RepAjustesDetallado : public VentanaReporte {
    Q_OBJECT
  public:
    explicit RepAjustesDetallado(QWidget* padre = nullptr);

    // A typed adjustment number lists that adjustment in every warehouse.
    bool filtraBodegas() const override;

  protected:
    void construyeTrabajo(const Condicion& c) override;
};

}  // namespace korva
