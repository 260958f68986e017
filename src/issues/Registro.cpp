#include "issues/Registro.h"

#include "issues/Autoriza.h"
#include "issues/Vales.h"

namespace korva {

std::vector<EntradaVentana> VentanasVales() {
    return {
        {"Vales", &AbreVales},
        {"Autoriza", &InstanciaVentana<Autoriza>},
    };
}

}  // namespace korva
