#include "codetables/GrupoContabe.h"

namespace korva {

// The fields stand in the order the cursor follows them; "Incremento Venta"
// (MemVar_4) comes last, below "Agrupa en" (MemVar_5).
GrupoContabe::GrupoContabe()
    : VentanaTablaCodigos({
          .ventana = QStringLiteral("GrupoContabe"),
          .titulo = QStringLiteral("Grupos Contables"),
          .tabla = QStringLiteral("GrupoContable"),
          .claves = {QStringLiteral("GrupoContab")},
          .permiso = QStringLiteral("GrupoContable"),
          .sellos = Sellos::Ninguno,
          .campos = {{.columna = QStringLiteral("GrupoContab"),
                      .titulo = QStringLiteral("Código Grupo"),
                      .largo = 50},
                     {.columna = QStringLiteral("Detalle"),
                      .titulo = QStringLiteral("Descripción"),
                      .largo = 50},
                     {.columna = QStringLiteral("CtaContable"),
                      .titulo = QStringLiteral("Cuenta Contable"),
                      .largo = 15,
                      .control = TipoControl::Mascara},
                     {.columna = QStringLiteral("GrupoMayor"),
                      .titulo = QStringLiteral("Agrupa en"),
                      .nombre = QStringLiteral("MemVar_5")},
                     {.columna = QStringLiteral("PorcentajeVenta"),
                      .titulo = QStringLiteral("Incremento Venta"),
                      .largo = 2,
                      .control = TipoControl::Mascara,
                      .dato = TipoDato::Numero,
                      .nombre = QStringLiteral("MemVar_4")}},
          .grabaClave = true,
      }) {}

}  // namespace korva
