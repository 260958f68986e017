#pragma once
// "Reporte más Pedidos": for every item of the first chosen warehouse, how
// much each kind of posted document moved in the chosen warehouses over the
// period, ranked by the template "SQLRepItemMas.Rpt". A member of the report
// pattern; its statement is the RepMasPedidosStore's.

#include "patterns/VentanaReporte.h"

namespace korva {

class RepMasPedidos : public VentanaReporte {
    Q_OBJECT
  public:
    explicit RepMasPedidos(QWidget* padre = nullptr);

    QPushButton* Command1 = nullptr;  // "Ejecutar"
    QPushButton* Command2 = nullptr;  // "Salir"

  protected:
    // The chosen warehouses always count: none chosen refuses the run.
    bool filtraBodegas() const override { return true; }
    void construyeTrabajo(const Condicion& c) override;
    QStringList formulas() const override;
};

}  // namespace korva
