#include "services/Registro.h"

#include "comun/Ventanas.h"
#include "services/AutorizaRQOS.h"
#include "services/OrdenesTrabajo.h"
#include "services/ReqOs.h"

namespace korva {

std::vector<EntradaVentana> VentanasServicios() {
    return {
        {"ReqOs", &InstanciaVentana<ReqOs>},
        {"AutorizaRQOS", &InstanciaVentana<AutorizaRQOS>},
        {"OrdenesTrabajo", &InstanciaVentana<OrdenesTrabajo>},
    };
}

}  // namespace korva
