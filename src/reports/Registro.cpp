#include "reports/Registro.h"

namespace korva {

std::vector<EntradaVentana> VentanasReportes() {
    return {
    };
}

}  // namespace korva
