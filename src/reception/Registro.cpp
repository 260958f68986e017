/*
 * Maps each reception window's name to a factory made from InstanciaVentana for its class, so a
 * caller can build any of these four windows from its name alone.
 */
#include "reception/Registro.h"

#include "reception/CargaCompras.h"
#include "reception/ComprasRecepcion.h"
#include "reception/ComprobanteIR.h"
#include "reception/RepIR.h"

namespace korva {

std::vector<EntradaVentana> VentanasRecepcion() {
    return {
        {"ComprobanteIR", &InstanciaVentana<ComprobanteIR>},
        {"RepIR", &InstanciaVentana<RepIR>},
        {"CargaCompras", &InstanciaVentana<CargaCompras>},
        {"ComprasRecepcion", &InstanciaVentana<ComprasRecepcion>},
    };
}

}  // namespace korva
