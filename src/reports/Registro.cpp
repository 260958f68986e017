#include "reports/Registro.h"

#include "reports/NombreInformes.h"

namespace korva {

std::vector<EntradaVentana> VentanasReportes() {
    return {
        {"NombreInformes", &InstanciaVentana<NombreInformes>},
    };
}

}  // namespace korva
