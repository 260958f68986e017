/*
 * Lists the windows of the services module by name, each paired with the InstanciaVentana instance
 * that creates that window type; the includes above bring in every type the list names.
 */
#include "services/Registro.h"

#include "comun/Ventanas.h"
#include "services/AutorizaOT.h"
#include "services/AutorizaRQOS.h"
#include "services/CotizacionesOS.h"
#include "services/NavegadorOS.h"
#include "services/NavegadorRqOs.h"
#include "services/OrdenesTrabajo.h"
#include "services/RepCotOs.h"
#include "services/RepDisponibilidad.h"
#include "services/RepOtDetallada.h"
#include "services/ReqOs.h"

namespace korva {

// Each name matches its window's class name, and the vector keeps the order written here.
std::vector<EntradaVentana> VentanasServicios() {
    return {
        {"ReqOs", &InstanciaVentana<ReqOs>},
        {"AutorizaRQOS", &InstanciaVentana<AutorizaRQOS>},
        {"CotizacionesOS", &InstanciaVentana<CotizacionesOS>},
        {"NavegadorOS", &InstanciaVentana<NavegadorOS>},
        {"NavegadorRqOs", &InstanciaVentana<NavegadorRqOs>},
        {"RepCotOs", &InstanciaVentana<RepCotOs>},
        {"AutorizaOT", &InstanciaVentana<AutorizaOT>},
        {"RepOtDetallada", &InstanciaVentana<RepOtDetallada>},
        {"RepDisponibilidad", &InstanciaVentana<RepDisponibilidad>},
        {"OrdenesTrabajo", &InstanciaVentana<OrdenesTrabajo>},
    };
}

}  // namespace korva
