#include "reports/Registro.h"

#include "reports/ComprobanteCierre.h"
#include "reports/InformeAlmacen.h"
#include "reports/NombreInformes.h"
#include "reports/RepInformeAlmacen.h"
#include "reports/RepInformeCostos.h"
#include "reports/RepInformeMultiple.h"
#include "reports/RepMultiple.h"

namespace korva {

std::vector<EntradaVentana> VentanasReportes() {
    return {
        {"NombreInformes", &InstanciaVentana<NombreInformes>},
        {"InformeAlmacen", &InstanciaVentana<InformeAlmacen>},
        {"RepInformeAlmacen", &InstanciaVentana<RepInformeAlmacen>},
        {"RepInformeCostos", &InstanciaVentana<RepInformeCostos>},
        {"ComprobanteCierre", &InstanciaVentana<ComprobanteCierre>},
        {"RepInformeMultiple", &InstanciaVentana<RepInformeMultiple>},
        {"RepMultiple", &InstanciaVentana<RepMultiple>},
    };
}

}  // namespace korva
