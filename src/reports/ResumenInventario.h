#pragma once
// "Resumen Inventario": the stock value of every catalogue row of the chosen
// warehouses at the end of each of twelve months from the start date's month
// (CATCONMES, C1 .. C12); template "SQLRepCatConMat.Rpt" with the months'
// abbreviations as F1 .. F12.

#include "patterns/VentanaReporte.h"

namespace korva {

class ResumenInventario : public VentanaReporte {
    Q_OBJECT
  public:
    explicit ResumenInventario(QWidget* padre = nullptr);

    // "Ejecutar": the warehouse check, then the question, then the run; No
    // leaves the work table of the last run as it was.
    void EjecutarConPregunta();

  protected:
    void construyeTrabajo(const Condicion& c) override;
    QStringList formulas() const override;
};

}  // namespace korva
