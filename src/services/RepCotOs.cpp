#include "services/RepCotOs.h"

#include <QComboBox>

#include "comun/Rutinas.h"
#include "platform/Db.h"

namespace korva {

namespace {

// The code that stands first in a filter's text: a picked entry's code with
// its filling blanks, or a code typed there.
struct FiltroCodigo {
    const char* control;
    int ancho;
    const char* columna;
};
constexpr FiltroCodigo kFiltros[] = {{"Combo1", 10, "RqOs.Destino"}, {"Combo2", 15, "OT.Proveedor"}};

VentanaReporte::Definicion Declaracion() {
    VentanaReporte::Definicion d;
    d.nombre = QStringLiteral("RepCotOs");
    d.titulo = QStringLiteral("Reporte Cotizaciones RQ OS");
    d.tablaTrabajo = QStringLiteral("IMP_COTOS");
    d.columnaFecha = QStringLiteral("OT.FechaProceso");
    // The codes are compared by the window (first characters of the text).
    d.filtros = {
        {.control = QStringLiteral("Combo1"),
         .etiqueta = QStringLiteral("Destino"),
         .consulta = QStringLiteral("SELECT CodigoDestino, Descripcion FROM Destinos ORDER BY CodigoDestino"),
         .ancho = 10,
         .columna = {},
         .lista = {},
         .editable = true},
        {.control = QStringLiteral("Combo2"),
         .etiqueta = QStringLiteral("Proveedor"),
         .consulta = QStringLiteral("SELECT Nit, RazonSocial FROM Proveedores_T ORDER BY Nit"),
         .ancho = 15,
         .columna = {},
         .lista = {},
         .separador = QStringLiteral("  "),
         .editable = true}};
    d.textos = {{.control = QStringLiteral("Text1"),
                 .etiqueta = QStringLiteral("Numero RQOS"),
                 .inicial = QStringLiteral("TODOS"),
                 .columna = QStringLiteral("RQCotizacionesOS.NumeroRQOS"),
                 .entero = true}};
    d.plantilla = QStringLiteral("SQLRepCotos.Rpt");
    // No formula is set, so none is cleared.
    d.ultimaFormula = -1;
    return d;
}

}  // namespace

RepCotOs::RepCotOs(QWidget* padre) : VentanaReporte(Declaracion(), padre) {
    // What is typed is the filter as typed: no completion from the entries
    // ("todos" stays "todos", which is a filter value).
    for (const FiltroCodigo& f : kFiltros) filtro(QString::fromLatin1(f.control))->setCompleter(nullptr);
}

void RepCotOs::construyeTrabajo(const Condicion& c) {
    const QString base = TraeQuery(QStringLiteral("Cotos"));
    if (base.trimmed().isEmpty())
        throw DbError(QStringLiteral("No se encuentra la consulta almacenada \"Cotos\""));
    Condicion todo = c;
    // "TODOS" exactly is no filter; any other text (an empty one too) is.
    for (const FiltroCodigo& f : kFiltros) {
        const QString texto = filtro(QString::fromLatin1(f.control))->currentText();
        if (texto == QLatin1String("TODOS")) continue;
        todo.texto += QStringLiteral(" AND (%1 = ?)").arg(QString::fromLatin1(f.columna));
        todo.valores << texto.left(f.ancho);
    }
    CreaTablaTrabajo(definicion().tablaTrabajo, base, todo);
}

}  // namespace korva
