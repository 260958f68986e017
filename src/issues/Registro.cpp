#include "issues/Registro.h"

#include "issues/RepConsumoDes.h"
#include "issues/RepConsumoHtro.h"
#include "issues/RepConsumosPonderados.h"

namespace korva {

std::vector<EntradaVentana> VentanasVales() {
    return {
        {"RepConsumosPonderados", &InstanciaVentana<RepConsumosPonderados>},
        {"RepConsumoDes", &InstanciaVentana<RepConsumoDes>},
        {"RepConsumoHtro", &InstanciaVentana<RepConsumoHtro>},
    };
}

}  // namespace korva
