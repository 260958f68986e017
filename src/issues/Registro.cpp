#include "issues/Registro.h"

#include "issues/Vales.h"

namespace korva {

std::vector<EntradaVentana> VentanasVales() {
    return {
        {"Vales", &AbreVales},
    };
}

}  // namespace korva
