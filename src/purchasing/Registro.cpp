#include "purchasing/Registro.h"

namespace korva {

std::vector<EntradaVentana> VentanasCompras() {
    return {
    };
}

}  // namespace korva
