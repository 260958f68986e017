#include "adjustments/Registro.h"

#include "adjustments/Ajustes.h"
#include "adjustments/AutorizaAjustes.h"
#include "adjustments/Fisico.h"
#include "adjustments/RepAjustesDetallado.h"
#include "adjustments/RepTraslados.h"

namespace korva {

std::vector<EntradaVentana> VentanasAjustes() {
    return {
        {"Ajustes", &InstanciaVentana<Ajustes>},
        {"AutorizaAjustes", &InstanciaVentana<AutorizaAjustes>},
        {"Fisico", &InstanciaVentana<Fisico>},
        {"RepTraslados", &InstanciaVentana<RepTraslados>},
        {"RepAjustesDetallado", &InstanciaVentana<RepAjustesDetallado>},
    };
}

}  // namespace korva
