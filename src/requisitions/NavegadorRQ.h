#pragma once
// "Navegador Requisiciones": the requisitions of a date range by destination
// and requesting user, with the lines in the chosen state, and their lists
// by destination or by requisition. A member of the browser pattern.

#include "patterns/VentanaNavegador.h"

namespace korva {

class NavegadorRQ : public VentanaNavegador {
    Q_OBJECT
  public:
    NavegadorRQ();
};

}  // namespace korva
