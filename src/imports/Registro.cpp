#include "imports/Registro.h"

namespace korva {

std::vector<EntradaVentana> VentanasImportaciones() {
    return {
    };
}

}  // namespace korva
