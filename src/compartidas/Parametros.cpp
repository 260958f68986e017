#include "compartidas/Parametros.h"

namespace korva {

// The company name is a plain field of the one row: typing another name and
// saving renames the company, it never adds or looks up a row. The row cannot
// be deleted from here; every window of the program reads it.
Parametros::Parametros()
    : VentanaTablaCodigos({
          .ventana = QStringLiteral("Parametros"),
          .titulo = QStringLiteral("Parámetros"),
          .tabla = QStringLiteral("Parametros"),
          .claves = {QStringLiteral("NombreCompañia")},
          .permiso = QStringLiteral("Frm044"),
          .sellos = Sellos::Ninguno,
          .campos = {{.columna = QStringLiteral("NombreCompañia"),
                      .titulo = QStringLiteral("Empresa"),
                      .largo = 50},
                     {.columna = QStringLiteral("Nit"), .titulo = QStringLiteral("Nit."), .largo = 15},
                     {.columna = QStringLiteral("PorcentajeIvaFlete"),
                      .titulo = QStringLiteral("Porcentaje Iva Fletes"),
                      .largo = 6,
                      .control = TipoControl::Mascara,
                      .dato = TipoDato::Numero},
                     {.columna = QStringLiteral("FechaInicialProceso"),
                      .titulo = QStringLiteral("Fecha Inicial Proceso"),
                      .largo = 10,
                      .control = TipoControl::Mascara,
                      .dato = TipoDato::Fecha,
                      .formato = QStringLiteral("yyyy/MM/dd"),
                      .tooltip =
                          QStringLiteral("Campo Importante donde va la Fecha Inicial de proceso del mes")},
                     // The end of the period keeps its time of day: the field is wide enough for it.
                     {.columna = QStringLiteral("FechaFinalProceso"),
                      .titulo = QStringLiteral("Fecha Final proceso"),
                      .largo = 16,
                      .control = TipoControl::Mascara,
                      .dato = TipoDato::Fecha,
                      .formato = QStringLiteral("yyyy/MM/dd HH:mm"),
                      .tooltip =
                          QStringLiteral("Campo Importante donde va la Fecha final de proceso del mes")}},
          .navegacion = Navegacion::EnTabla,
          .unaFila = true,
      }) {}

}  // namespace korva
