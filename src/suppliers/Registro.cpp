/*
 * Lists each supplier window by name with the factory that makes it, so a caller can open a window
 * from its name.
 */
#include "suppliers/Registro.h"

#include "suppliers/Proveedores.h"
#include "suppliers/ProveedoresActividad.h"
#include "suppliers/Trasportador.h"

namespace korva {

std::vector<EntradaVentana> VentanasProveedores() {
    return {
        {"Proveedores", &InstanciaVentana<Proveedores>},
        {"ProveedoresActividad", &InstanciaVentana<ProveedoresActividad>},
        {"Trasportador", &InstanciaVentana<Trasportador>},
    };
}

}  // namespace korva
