#include "suppliers/Registro.h"

#include "suppliers/Proveedores.h"
#include "suppliers/ProveedoresActividad.h"

namespace korva {

std::vector<EntradaVentana> VentanasProveedores() {
    return {
        {"Proveedores", &InstanciaVentana<Proveedores>},
        {"ProveedoresActividad", &InstanciaVentana<ProveedoresActividad>},
    };
}

}  // namespace korva
