#pragma once
// "Navegador Requisicion Ordenes de Servicio": the service requisitions
// registered in a date range, one node per destination (named by the user of
// its first requisition) over its requisitions, chosen by state and by
// whether a service order took them, with the clicked requisition's
// requester, description, order and approval. A member of the browser
// pattern; service requisitions have no supplier, so "Por Proveedor" is
// offered disabled.

#include "patterns/VentanaNavegador.h"

namespace korva {

class NavegadorRqOs : public VentanaNavegador {
    Q_OBJECT
  public:
    NavegadorRqOs();
};

}  // namespace korva
