#include "access/Perfiles.h"

namespace korva {

// Deleting a profile removes only its row; the database refuses it while
// users or permission rows carry the code.
Perfiles::Perfiles()
    : VentanaTablaCodigos({
          .ventana = QStringLiteral("Perfiles"),
          .titulo = QStringLiteral("Nombre Perfiles"),
          .tabla = QStringLiteral("NombrePerfiles"),
          .claves = {QStringLiteral("CodigoPerfil")},
          .permiso = QStringLiteral("Perfiles"),
          .sellos = Sellos::Ninguno,
          .campos = {{.columna = QStringLiteral("CodigoPerfil"),
                      .titulo = QStringLiteral("Código"),
                      .largo = 15},
                     {.columna = QStringLiteral("Descripcion"),
                      .titulo = QStringLiteral("Descripción"),
                      .largo = 50}},
      }) {}

}  // namespace korva
