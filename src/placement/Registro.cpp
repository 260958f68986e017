/*
 * Lists the placement folder's one window, Colocaciones, for the main window's table.
 */
#include "placement/Registro.h"

#include "placement/Colocaciones.h"

namespace korva {

std::vector<EntradaVentana> VentanasColocacion() {
    return {
        {"Colocaciones", &InstanciaVentana<Colocaciones>},
    };
}

}  // namespace korva
