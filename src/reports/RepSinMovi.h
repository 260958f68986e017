#pragma once
// "Reporte Ítems sin Movimiento": the catalogue rows of the chosen warehouses
// and groups with their last posted reception and delivery, their stock and
// unit cost in the row's warehouse and the days without movement (SINMOVI);
// template "SQLRepSinMovi.Rpt", which lists the rows whose days lie in the
// range typed (formulas AI, AF) under the warehouses' names (BO).

#include "patterns/VentanaReporte.h"

namespace korva {

class RepSinMovi : public VentanaReporte {
    Q_OBJECT
  public:
    explicit RepSinMovi(QWidget* padre = nullptr);

    QLineEdit* Text1 = nullptr;  // "Rango Inicial"
    QLineEdit* Text2 = nullptr;  // "Rango Final"

  protected:
    void construyeTrabajo(const Condicion& c) override;
    QStringList formulas() const override;
};

}  // namespace korva
