#include "reception/Registro.h"

namespace korva {

std::vector<EntradaVentana> VentanasRecepcion() {
    return {
    };
}

}  // namespace korva
