/*
 * Lists the requisition windows by name, each paired with InstanciaVentana for its class.
 */
#include "requisitions/Registro.h"

#include "comun/Ventanas.h"
#include "requisitions/AutorizaRequisiciones.h"
#include "requisitions/ExportaReq.h"
#include "requisitions/NavegadorRQ.h"
#include "requisitions/RepEstadoPedidos.h"
#include "requisitions/RepIndicadorOportunidad.h"
#include "requisitions/Requisiciones.h"

namespace korva {

// A new vector is built on each call, in the order written here.
std::vector<EntradaVentana> VentanasRequisiciones() {
    return {
        {"Requisiciones", &InstanciaVentana<Requisiciones>},
        {"RepEstadoPedidos", &InstanciaVentana<RepEstadoPedidos>},
        {"RepIndicadorOportunidad", &InstanciaVentana<RepIndicadorOportunidad>},
        {"AutorizaRequisiciones", &InstanciaVentana<AutorizaRequisiciones>},
        {"ExportaReq", &InstanciaVentana<ExportaReq>},
        {"NavegadorRQ", &InstanciaVentana<NavegadorRQ>},
    };
}

}  // namespace korva
