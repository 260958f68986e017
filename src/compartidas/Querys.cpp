#include "compartidas/Querys.h"

#include <QFont>

namespace korva {

// Past the last or before the first code the window offers a new record, so
// "Proximo" at the end is the way to a new query. The text field is plain
// multi-line editing: Enter starts a new line there.
Querys::Querys()
    : VentanaTablaCodigos({
          .ventana = QStringLiteral("Querys"),
          .titulo = QStringLiteral("Querys Internos MSSQL"),
          .tabla = QStringLiteral("Query"),
          .claves = {QStringLiteral("CodigoQuery")},
          .permiso = QStringLiteral("Querys"),
          .sellos = Sellos::Ninguno,
          .campos = {{.columna = QStringLiteral("CodigoQuery"),
                      .titulo = QStringLiteral("Código Query"),
                      .largo = 12},
                     {.columna = QStringLiteral("Descripcion"),
                      .titulo = QStringLiteral("Descripción"),
                      .largo = 50,
                      .control = TipoControl::Mascara},
                     {.columna = QStringLiteral("Texto"),
                      .titulo = QStringLiteral("Código Fuente"),
                      .control = TipoControl::Memo,
                      .nombre = QStringLiteral("MemVar_4")},
                     {.columna = QStringLiteral("Tipo"),
                      .titulo = QStringLiteral("Base de Datos"),
                      .largo = 10,
                      .control = TipoControl::Lista,
                      .nombre = QStringLiteral("Combo1"),
                      .lista = {QStringLiteral("MSSQL"), QStringLiteral("ORACOL"), QStringLiteral("DB2")}}},
          .navegacion = Navegacion::SinSegundaConsulta,
      }) {
    campo(2)->setFont(QFont(QStringLiteral("Arial"), 9));
    campo(2)->setMinimumSize(520, 260);
}

}  // namespace korva
