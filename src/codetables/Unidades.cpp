/*
 * Builds the "Unidad de Medida" window over table `Unidades` from the shared two-column layout.
 */
#include "codetables/Unidades.h"

#include "codetables/TablasSimples.h"

namespace korva {

// The code takes up to 5 characters and the description up to 25, with no stamps; the browse opens
// modal.
Unidades::Unidades()
    : VentanaTablaCodigos(ConfigTablaSimple({
          .ventana = QStringLiteral("Unidades"),
          .titulo = QStringLiteral("Unidad de Medida"),
          .tabla = QStringLiteral("Unidades"),
          .clave = QStringLiteral("CodigoUnidad"),
          .largoClave = 5,
          .descripcion = QStringLiteral("Descripcion"),
          .largoDescripcion = 25,
          .sellos = Sellos::Ninguno,
          .browseModal = true,
      })) {}

}  // namespace korva
