#include "catalog/Registro.h"

namespace korva {

std::vector<EntradaVentana> VentanasCatalogo() {
    return {
    };
}

}  // namespace korva
