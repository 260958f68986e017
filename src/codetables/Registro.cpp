/*
 * Lists the code-table windows by name, each paired with the factory `InstanciaVentana<T>` that
 * opens it, so a caller can open a window knowing only its name.
 */
#include "codetables/Registro.h"

#include "codetables/Bodegas.h"
#include "codetables/CentroCosto.h"
#include "codetables/CentroCostosDestinos.h"
#include "codetables/Destinos.h"
#include "codetables/GrupoContabe.h"
#include "codetables/GrupoDetalle.h"
#include "codetables/GrupoMayor.h"
#include "codetables/GrupoSecundario.h"
#include "codetables/Iva.h"
#include "codetables/Retefuente.h"
#include "codetables/TipoActividad.h"
#include "codetables/Unidades.h"

namespace korva {

// Each name is the class name and, for every window whose constructor appears here, also its
// `.ventana`. The list holds twelve entries, and `Anulaciones` is not among them. A new table
// needs its include and one entry.
std::vector<EntradaVentana> VentanasTablasCodigos() {
    return {
        {"Bodegas", &InstanciaVentana<Bodegas>},
        {"Unidades", &InstanciaVentana<Unidades>},
        {"GrupoMayor", &InstanciaVentana<GrupoMayor>},
        {"GrupoSecundario", &InstanciaVentana<GrupoSecundario>},
        {"GrupoDetalle", &InstanciaVentana<GrupoDetalle>},
        {"GrupoContabe", &InstanciaVentana<GrupoContabe>},
        {"TipoActividad", &InstanciaVentana<TipoActividad>},
        {"Iva", &InstanciaVentana<Iva>},
        {"Retefuente", &InstanciaVentana<Retefuente>},
        {"Destinos", &InstanciaVentana<Destinos>},
        {"CentroCosto", &InstanciaVentana<CentroCosto>},
        {"CentroCostosDestinos", &InstanciaVentana<CentroCostosDestinos>},
    };
}

}  // namespace korva
