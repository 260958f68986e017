/*
 * Builds the "Grupo Detalle" window over table `GrupoD` from the shared two-column layout of
 * `ConfigTablaSimple`.
 */
#include "codetables/GrupoDetalle.h"

#include "codetables/TablasSimples.h"

namespace korva {

// The code takes up to 10 characters and the description up to 50, with `Sellos::UsuarioHora`
// stamps.
GrupoDetalle::GrupoDetalle()
    : VentanaTablaCodigos(ConfigTablaSimple({
          .ventana = QStringLiteral("GrupoDetalle"),
          .titulo = QStringLiteral("Grupo Detalle"),
          .tabla = QStringLiteral("GrupoD"),
          .clave = QStringLiteral("GrupoD"),
          .largoClave = 10,
          .descripcion = QStringLiteral("Detalle"),
          .largoDescripcion = 50,
          .sellos = Sellos::UsuarioHora,
      })) {}

}  // namespace korva
