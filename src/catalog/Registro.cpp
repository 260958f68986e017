/*
 * Lists the catalogue windows by name, each paired with the function that creates that window, so
 * a window can be opened by its name.
 */
#include "catalog/Registro.h"

#include "catalog/ConsultaExistencias.h"
#include "catalog/PasaMov.h"
#include "catalog/Repcatalogo.h"

namespace korva {

std::vector<EntradaVentana> VentanasCatalogo() {
    return {
        {"ConsultaExistencias", &InstanciaVentana<ConsultaExistencias>},
        {"PasaMov", &InstanciaVentana<PasaMov>},
        {"Repcatalogo", &InstanciaVentana<Repcatalogo>},
    };
}

}  // namespace korva
