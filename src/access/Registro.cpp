/*
 * Lists the access windows by name, each paired with the InstanciaVentana factory for its class,
 * so a caller can create any of the five from its name.
 */
#include "access/Registro.h"

#include "access/CambioClave.h"
#include "access/ControlAccesos.h"
#include "access/Perfiles.h"
#include "access/UsuariosBodegas.h"
#include "access/UsuariosJerarquia.h"

namespace korva {

std::vector<EntradaVentana> VentanasAcceso() {
    return {
        {"UsuariosBodegas", &InstanciaVentana<UsuariosBodegas>},
        {"UsuariosJerarquia", &InstanciaVentana<UsuariosJerarquia>},
        {"ControlAccesos", &InstanciaVentana<ControlAccesos>},
        {"CambioClave", &InstanciaVentana<CambioClave>},
        {"Perfiles", &InstanciaVentana<Perfiles>},
    };
}

}  // namespace korva
