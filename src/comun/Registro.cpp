/*
 * Lists the shared windows by name, each paired with the InstanciaVentana instantiation for its
 * type.
 */
#include "comun/Registro.h"

#include "comun/Anulaciones.h"
#include "comun/Imagenes.h"
#include "comun/Parametros.h"
#include "comun/Querys.h"

namespace korva {

std::vector<EntradaVentana> VentanasComun() {
    return {
        {"Imagenes", &InstanciaVentana<Imagenes>},
        {"Parametros", &InstanciaVentana<Parametros>},
        {"Querys", &InstanciaVentana<Querys>},
        {"Anulaciones", &InstanciaVentana<Anulaciones>},
    };
}

}  // namespace korva
