#include "catalog/Registro.h"

#include "catalog/Catalogo.h"
#include "catalog/Equivalencias.h"
#include "catalog/Ubicaciones.h"

namespace korva {

std::vector<EntradaVentana> VentanasCatalogo() {
    return {
        {"Catalogo", &InstanciaVentana<Catalogo>},
        {"Equivalencias", &InstanciaVentana<Equivalencias>},
        {"Ubicaciones", &InstanciaVentana<Ubicaciones>},
    };
}

}  // namespace korva
