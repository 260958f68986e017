/*
 * Pairs each window name of the imports module with the template factory that creates that window,
 * so callers can build a window from its name alone.
 */
#include "imports/Registro.h"

#include "imports/ComprobanteImportaciones.h"
#include "imports/Importaciones.h"
#include "imports/ListaDespachos.h"
#include "imports/Pagos.h"
#include "imports/PagosCuentas.h"

namespace korva {

std::vector<EntradaVentana> VentanasImportaciones() {
    return {
        {"Importaciones", &InstanciaVentana<Importaciones>},
        {"ListaDespachos", &InstanciaVentana<ListaDespachos>},
        {"Pagos", &InstanciaVentana<Pagos>},
        {"PagosCuentas", &InstanciaVentana<PagosCuentas>},
        {"ComprobanteImportaciones", &InstanciaVentana<ComprobanteImportaciones>},
    };
}

}  // namespace korva
