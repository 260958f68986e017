#include "catalog/Registro.h"

#include "catalog/Catalogo.h"
#include "catalog/ConsultaExistencias.h"
#include "catalog/Equivalencias.h"
#include "catalog/PasaMov.h"
#include "catalog/Repcatalogo.h"
#include "catalog/Ubicaciones.h"

namespace korva {

std::vector<EntradaVentana> VentanasCatalogo() {
    return {
        {"Catalogo", &InstanciaVentana<Catalogo>},
        {"Equivalencias", &InstanciaVentana<Equivalencias>},
        {"Ubicaciones", &InstanciaVentana<Ubicaciones>},
        {"ConsultaExistencias", &InstanciaVentana<ConsultaExistencias>},
        {"PasaMov", &InstanciaVentana<PasaMov>},
        {"Repcatalogo", &InstanciaVentana<Repcatalogo>},
    };
}

}  // namespace korva
