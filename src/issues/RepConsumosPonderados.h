#pragma once
// "Consumos Ponderados": per item, the net quantity delivered in each of six
// calendar months from the start date's month, with the stock history of
// every warehouse at the end date for the template.

#include "issues/ConsumosStore.h"
#include "patterns/VentanaReporte.h"

class QLineEdit;

namespace korva {

class RepConsumosPonderados : public VentanaReporte {
    Q_OBJECT
  public:
    explicit RepConsumosPonderados(QWidget* padre = nullptr);

  protected:
    void construyeTrabajo(const Condicion& c) override;
    QStringList formulas() const override;
};

// What the consumption windows share.
namespace consumos {
// The column of the warehouse-report design (`Combo4`, "TODAS").
VentanaReporte::Filtro FiltroColumna();
// The accounting group (`Combo3`, "TODOS"), the code padded to 15 and then
// `separador` before the description.
VentanaReporte::Filtro FiltroGrupo(const QString& etiqueta, const QString& separador);
// The item code box `Text1` ("TODOS").
VentanaReporte::Texto TextoItem();
// Leaving the item box turns an equivalent code that replaces an item into
// the item's code.
void ConectaEquivalencia(QLineEdit* caja);
// The window's choices: Combo1 (destination), Combo4, Combo3, Text1, Text2
// and the marked warehouses, those the window has.
FiltrosConsumo Filtros(const VentanaReporte& w);
}  // namespace consumos

}  // namespace korva
