#pragma once
// What the two line windows over an item (equivalent codes, bin locations)
// share: the item as their header and the hint for a code that is no item.

#include "patterns/VentanaLineas.h"

namespace korva {

// The key box "Código" (12 characters) and the item's description.
QList<Campo> EncabezadoItem();
QString AvisoItemNoRegistrado();
// The key box in bold; the description box shows the item's and is never typed in.
void PreparaEncabezadoItem(VentanaLineas* ventana);
// The key typed is no item: the hint at the key box, the focus kept there
// (false); an empty box does nothing (true).
bool ItemNoEncontrado(VentanaLineas* ventana);

}  // namespace korva
