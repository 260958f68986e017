#include "codetables/Iva.h"

namespace korva {

// The ledger account is text: an account keeps its leading zeros.
Iva::Iva()
    : VentanaTablaCodigos({
          .ventana = QStringLiteral("Iva"),
          .titulo = QStringLiteral("Iva"),
          .tabla = QStringLiteral("Iva"),
          .claves = {QStringLiteral("CodigoIva")},
          .permiso = QStringLiteral("Iva"),
          .sellos = Sellos::Ninguno,
          .campos = {{.columna = QStringLiteral("CodigoIva"),
                      .titulo = QStringLiteral("Código"),
                      .largo = 50},
                     {.columna = QStringLiteral("Descripcion"),
                      .titulo = QStringLiteral("Descripción"),
                      .largo = 50},
                     {.columna = QStringLiteral("Porcentaje"),
                      .titulo = QStringLiteral("Porcentaje"),
                      .largo = 15,
                      .control = TipoControl::Mascara,
                      .dato = TipoDato::Numero,
                      .minimo = 0,
                      .maximo = 100},
                     {.columna = QStringLiteral("CuentaContable"),
                      .titulo = QStringLiteral("Cuenta Contable"),
                      .largo = 15,
                      .control = TipoControl::Mascara}},
          .grabaClave = true,
      }) {}

}  // namespace korva
