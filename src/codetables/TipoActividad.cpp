#include "codetables/TipoActividad.h"

namespace korva {

// The save stamps `Usuario` and `FechaUsuario`; the status bar shows who
// saved the row shown last and when.
TipoActividad::TipoActividad()
    : VentanaTablaCodigos({
          .ventana = QStringLiteral("TipoActividad"),
          .titulo = QStringLiteral("Tipo de Actividad"),
          .tabla = QStringLiteral("TipoActividad"),
          .claves = {QStringLiteral("TipoActividad")},
          .permiso = QStringLiteral("TipoActividad"),
          .sellos = Sellos::UsuarioHora,
          .campos = {{.columna = QStringLiteral("TipoActividad"),
                      .titulo = QStringLiteral("Código"),
                      .largo = 50},
                     {.columna = QStringLiteral("Descripcion"),
                      .titulo = QStringLiteral("Descripción"),
                      .largo = 50},
                     {.columna = QStringLiteral("NumeroOferentes"),
                      .titulo = QStringLiteral("No. Oferentes"),
                      .largo = 15,
                      .control = TipoControl::Mascara,
                      .dato = TipoDato::Numero,
                      .minimo = 0,
                      .maximo = 2147483647,
                      .entero = true}},
          .grabaClave = true,
          .columnaHora = QStringLiteral("FechaUsuario"),
          .panelSello = {.prefijo = QStringLiteral("USUARIO : "),
                         .columnaHora = QStringLiteral("FechaUsuario")},
      }) {}

}  // namespace korva
