/*
 * Builds the "Grupo Secundario" window over table `GrupoS` from the shared two-column layout of
 * `ConfigTablaSimple`.
 */
#include "codetables/GrupoSecundario.h"

#include "codetables/TablasSimples.h"

namespace korva {

// Unlike the other two groups it has no stamps (`Sellos::Ninguno`), and it labels the key field
// "Codigo" instead of the default.
GrupoSecundario::GrupoSecundario()
    : VentanaTablaCodigos(ConfigTablaSimple({
          .ventana = QStringLiteral("GrupoSecundario"),
          .titulo = QStringLiteral("Grupo Secundario "),
          .tabla = QStringLiteral("GrupoS"),
          .clave = QStringLiteral("GrupoS"),
          .largoClave = 10,
          .descripcion = QStringLiteral("Detalle"),
          .largoDescripcion = 50,
          .sellos = Sellos::Ninguno,
          .etiquetaClave = QStringLiteral("Codigo"),
      })) {}

}  // namespace korva
