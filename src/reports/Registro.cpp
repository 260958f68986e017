/*
 * Gathers the report windows under the names they are opened by, each paired with the
 * InstanciaVentana instantiation for its class.
 */
#include "reports/Registro.h"

#include "reports/ComprobanteCierre.h"
#include "reports/InformeAlmacen.h"
#include "reports/NombreInformes.h"
#include "reports/RepBalance.h"
#include "reports/RepExtractoItem.h"
#include "reports/RepInformeAlmacen.h"
#include "reports/RepInformeCostos.h"
#include "reports/RepInformeCxC.h"
#include "reports/RepInformeMultiple.h"
#include "reports/RepMovimientos.h"
#include "reports/RepMultiple.h"
#include "reports/RepSinMovi.h"
#include "reports/ResumenInventario.h"

namespace korva {

// Each string is the key a window is looked up by. For the classes declared in this document it
// equals their own declared name; for example, RepBalance's definition also calls itself
// "RepBalance". A new report needs its include above and one line here.
std::vector<EntradaVentana> VentanasReportes() {
    return {
        {"NombreInformes", &InstanciaVentana<NombreInformes>},
        {"InformeAlmacen", &InstanciaVentana<InformeAlmacen>},
        {"RepInformeAlmacen", &InstanciaVentana<RepInformeAlmacen>},
        {"RepInformeCostos", &InstanciaVentana<RepInformeCostos>},
        {"ComprobanteCierre", &InstanciaVentana<ComprobanteCierre>},
        {"RepExtractoItem", &InstanciaVentana<RepExtractoItem>},
        {"RepInformeCxC", &InstanciaVentana<RepInformeCxC>},
        {"RepMovimientos", &InstanciaVentana<RepMovimientos>},
        {"RepBalance", &InstanciaVentana<RepBalance>},
        {"ResumenInventario", &InstanciaVentana<ResumenInventario>},
        {"RepSinMovi", &InstanciaVentana<RepSinMovi>},
        {"RepInformeMultiple", &InstanciaVentana<RepInformeMultiple>},
        {"RepMultiple", &InstanciaVentana<RepMultiple>},
    };
}

}  // namespace korva
