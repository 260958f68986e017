#include "adjustments/Registro.h"

#include "adjustments/RepAjustesDetallado.h"
#include "adjustments/RepTraslados.h"

namespace korva {

std::vector<EntradaVentana> VentanasAjustes() {
    return {
        {"RepTraslados", &InstanciaVentana<RepTraslados>},
        {"RepAjustesDetallado", &InstanciaVentana<RepAjustesDetallado>},
    };
}

}  // namespace korva
