#include "purchasing/Registro.h"

#include "purchasing/Cotizaciones.h"

namespace korva {

std::vector<EntradaVentana> VentanasCompras() {
    return {
        {"Cotizaciones", &InstanciaVentana<Cotizaciones>},
    };
}

}  // namespace korva
