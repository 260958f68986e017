#include "codetables/Retefuente.h"

namespace korva {

// No menu item opens this window. It keeps the shared table `Retefuente`
// itself, so what it saves is what purchasing reads. It moves within the
// table (past either end it stays on the last or the first code), looks a
// code up only when it was changed, and Enter in the last field saves
// without leaving it.
Retefuente::Retefuente()
    : VentanaTablaCodigos({
          .ventana = QStringLiteral("Retefuente"),
          .titulo = QStringLiteral("Retefuente"),
          .tabla = QStringLiteral("Retefuente"),
          .claves = {QStringLiteral("Codigo")},
          .permiso = QStringLiteral("Frm049"),
          .sellos = Sellos::Ninguno,
          .campos = {{.columna = QStringLiteral("Codigo"),
                      .titulo = QStringLiteral("Código Retefuente"),
                      .largo = 2},
                     {.columna = QStringLiteral("Descripcion"),
                      .titulo = QStringLiteral("Descripción"),
                      .largo = 50},
                     {.columna = QStringLiteral("Porcentaje"),
                      .titulo = QStringLiteral("Porcentaje"),
                      .largo = 4,
                      .control = TipoControl::Mascara,
                      .dato = TipoDato::Numero,
                      .minimo = 0,
                      .maximo = 100},
                     {.columna = QStringLiteral("ValorMinimo"),
                      .titulo = QStringLiteral("Valor Mínimo"),
                      .largo = 10,
                      .control = TipoControl::Mascara,
                      .dato = TipoDato::Numero,
                      .formato = QStringLiteral("$#,##0;($#,##0)")},
                     {.columna = QStringLiteral("CuentaContable"),
                      .titulo = QStringLiteral("Cuenta Contable"),
                      .largo = 15}},
          .navegacion = Navegacion::EnTabla,
          .buscaSoloSiCambia = true,
          .grabarVuelveAClave = false,
          .grabaClave = true,
      }) {}

}  // namespace korva
