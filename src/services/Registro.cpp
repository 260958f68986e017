#include "services/Registro.h"

#include "comun/Ventanas.h"
#include "services/AutorizaOT.h"
#include "services/AutorizaRQOS.h"
#include "services/RepDisponibilidad.h"
#include "services/RepOtDetallada.h"
#include "services/ReqOs.h"

namespace korva {

std::vector<EntradaVentana> VentanasServicios() {
    return {
        {"ReqOs", &InstanciaVentana<ReqOs>},
        {"AutorizaRQOS", &InstanciaVentana<AutorizaRQOS>},
        {"AutorizaOT", &InstanciaVentana<AutorizaOT>},
        {"RepOtDetallada", &InstanciaVentana<RepOtDetallada>},
        {"RepDisponibilidad", &InstanciaVentana<RepDisponibilidad>},
    };
}

}  // namespace korva
