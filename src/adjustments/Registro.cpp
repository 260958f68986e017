#include "adjustments/Registro.h"

namespace korva {

std::vector<EntradaVentana> VentanasAjustes() {
    return {
    };
}

}  // namespace korva
