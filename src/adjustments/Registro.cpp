/*
 * Lists the windows of the adjustments folder, each paired by name with the InstanciaVentana
 * instantiation that creates that window type on demand.
 */
#include "adjustments/Registro.h"

#include "adjustments/Ajustes.h"
#include "adjustments/AutorizaAjustes.h"
#include "adjustments/Fisico.h"
#include "adjustments/RepAjustesDetallado.h"
#include "adjustments/RepTraslados.h"
#include "adjustments/TrasBodegas.h"
#include "adjustments/TrasladosEntrada.h"

namespace korva {

// Seven entries; a name missing here leaves its window unreachable through this list.
std::vector<EntradaVentana> VentanasAjustes() {
    return {
        {"Ajustes", &InstanciaVentana<Ajustes>},
        {"AutorizaAjustes", &InstanciaVentana<AutorizaAjustes>},
        {"Fisico", &InstanciaVentana<Fisico>},
        {"RepTraslados", &InstanciaVentana<RepTraslados>},
        {"RepAjustesDetallado", &InstanciaVentana<RepAjustesDetallado>},
        {"TrasladosEntrada", &InstanciaVentana<TrasladosEntrada>},
        {"TrasBodegas", &InstanciaVentana<TrasBodegas>},
    };
}

}  // namespace korva
