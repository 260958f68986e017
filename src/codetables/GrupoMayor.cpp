/*
 * Builds the "Grupo Mayor" window over table `GrupoM` from the shared two-column layout of
 * `ConfigTablaSimple`.
 */
#include "codetables/GrupoMayor.h"

#include "codetables/TablasSimples.h"

namespace korva {

// The code takes up to 10 characters and the description up to 50, with `Sellos::UsuarioHora`
// stamps.
GrupoMayor::GrupoMayor()
    : VentanaTablaCodigos(ConfigTablaSimple({
          .ventana = QStringLiteral("GrupoMayor"),
          .titulo = QStringLiteral("Grupo Mayor"),
          .tabla = QStringLiteral("GrupoM"),
          .clave = QStringLiteral("GrupoM"),
          .largoClave = 10,
          .descripcion = QStringLiteral("Detalle"),
          .largoDescripcion = 50,
          .sellos = Sellos::UsuarioHora,
      })) {}

}  // namespace korva
