/*
 * Declares the window for the multiple-report names entirely through the VentanaTablaCodigos
 * settings. It has a single key, CodigoNombre, of up to 15 characters and a 50-character
 * description. Saves carry user-and-time stamps, and the window uses its own permission name.
 */
#include "reports/NombreInformes.h"

namespace korva {

NombreInformes::NombreInformes()
    : VentanaTablaCodigos({
          .ventana = QStringLiteral("NombreInformes"),
          .titulo = QStringLiteral("Nombre Informes Múltiples"),
          .tabla = QStringLiteral("NombreInformes"),
          .claves = {QStringLiteral("CodigoNombre")},
          .permiso = QStringLiteral("NombreInformes"),
          .sellos = Sellos::UsuarioHora,
          .campos = {{.columna = QStringLiteral("CodigoNombre"),
                      .titulo = QStringLiteral("Código"),
                      .largo = 15,
                      .tooltip = QStringLiteral("Pulse \"F4\" Para buscar Los Codigos ")},
                     {.columna = QStringLiteral("Descripcion"),
                      .titulo = QStringLiteral("Descripción"),
                      .largo = 50}},
      }) {}

}  // namespace korva
