#pragma once
// "Navegador Ordenes de Servicio": the service orders processed in a date
// range, grouped by destination and supplier (or supplier and destination),
// chosen by state, with the clicked order's supervisor, value, closing and
// approval. A member of the browser pattern; it prints nothing.

#include "patterns/VentanaNavegador.h"

namespace korva {

class NavegadorOS : public VentanaNavegador {
    Q_OBJECT
  public:
    NavegadorOS();
};

// What the service browsers share: the options "Todas", "Autorizadas" and
// "Sin Autorizar", the groupings "Por Destino" and "Por Proveedor" (no root
// without data), the check box under "Autorizadas", the frame's caption and
// the message of an empty choice. Each adds its tables and columns.
VentanaNavegador::Definicion DefinicionServicio(const QString& casilla);

}  // namespace korva
