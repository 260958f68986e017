#include "reception/Registro.h"

#include "reception/ComprasRecepcion.h"

namespace korva {

std::vector<EntradaVentana> VentanasRecepcion() {
    return {
        {"ComprasRecepcion", &InstanciaVentana<ComprasRecepcion>},
    };
}

}  // namespace korva
