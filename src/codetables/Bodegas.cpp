/*
 * Sets up the warehouse code table on the simple code-table configuration: a 10-character code and
 * a 50-character description, stamped with user and time, with the shared deletion error text.
 */
#include "codetables/Bodegas.h"

#include "codetables/TablasSimples.h"
#include "comun/Textos.h"

namespace korva {

Bodegas::Bodegas()
    : VentanaTablaCodigos(ConfigTablaSimple({
          .ventana = QStringLiteral("Bodegas"),
          .titulo = QStringLiteral("Bodegas"),
          .tabla = QStringLiteral("Bodegas"),
          .clave = QStringLiteral("CodigoBodega"),
          .largoClave = 10,
          .descripcion = QStringLiteral("Descripcion"),
          .largoDescripcion = 50,
          .sellos = Sellos::UsuarioHora,
          .descripcionPrimero = false,
          .errorBorrado = textos::kErrorBorradoExisten,
          .grabaClave = false,
      })) {}

}  // namespace korva
