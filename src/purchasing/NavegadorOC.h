#pragma once
// "Navegador O.C.": the purchase orders placed in a date range, grouped by
// destination and supplier (or supplier and destination), chosen by state,
// by what is still pending and by national or import purchase, with the
// clicked order's lines and values; "Imprimir" prints the list of orders. A
// member of the browser pattern.

#include "patterns/VentanaNavegador.h"

namespace korva {

class NavegadorOC : public VentanaNavegador {
    Q_OBJECT
  public:
    NavegadorOC();
};

}  // namespace korva
