#include "services/Registro.h"

namespace korva {

std::vector<EntradaVentana> VentanasServicios() {
    return {
    };
}

}  // namespace korva
