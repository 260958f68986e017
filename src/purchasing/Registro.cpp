/*
 * Pairs each purchasing window's name with the InstanciaVentana factory of its class. Each name is
 * spelled the same as its class.
 */
#include "purchasing/Registro.h"

#include "purchasing/AutorizaCompras.h"
#include "purchasing/Compras.h"
#include "purchasing/ComprasPorDemanda.h"
#include "purchasing/CotizaReq.h"
#include "purchasing/Cotizaciones.h"
#include "purchasing/NavegadorOC.h"
#include "purchasing/RepComCot.h"
#include "purchasing/RepCompras.h"
#include "purchasing/RepComprasDestino.h"
#include "purchasing/RepMasPedidos.h"
#include "purchasing/RepQuery.h"

namespace korva {

// The returned list holds eleven entries, one per purchasing window. Their names are the strings a
// window is looked up by.
std::vector<EntradaVentana> VentanasCompras() {
    return {
        {"Cotizaciones", &InstanciaVentana<Cotizaciones>},
        {"CotizaReq", &InstanciaVentana<CotizaReq>},
        {"NavegadorOC", &InstanciaVentana<NavegadorOC>},
        {"RepCompras", &InstanciaVentana<RepCompras>},
        {"Compras", &InstanciaVentana<Compras>},
        {"AutorizaCompras", &InstanciaVentana<AutorizaCompras>},
        {"ComprasPorDemanda", &InstanciaVentana<ComprasPorDemanda>},
        {"RepMasPedidos", &InstanciaVentana<RepMasPedidos>},
        {"RepComCot", &InstanciaVentana<RepComCot>},
        {"RepQuery", &InstanciaVentana<RepQuery>},
        {"RepComprasDestino", &InstanciaVentana<RepComprasDestino>},
    };
}

}  // namespace korva
