#include "suppliers/Registro.h"

namespace korva {

std::vector<EntradaVentana> VentanasProveedores() {
    return {
    };
}

}  // namespace korva
