#include "suppliers/Registro.h"

#include "suppliers/Trasportador.h"

namespace korva {

std::vector<EntradaVentana> VentanasProveedores() {
    return {
        {"Trasportador", &InstanciaVentana<Trasportador>},
    };
}

}  // namespace korva
