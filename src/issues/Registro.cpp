#include "issues/Registro.h"

namespace korva {

std::vector<EntradaVentana> VentanasVales() {
    return {
    };
}

}  // namespace korva
