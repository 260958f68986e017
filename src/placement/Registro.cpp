#include "placement/Registro.h"

namespace korva {

std::vector<EntradaVentana> VentanasColocacion() {
    return {
    };
}

}  // namespace korva
