/*
 * Builds the window for the most-ordered-items report. The declaration sets the work table
 * REP10MAS, the date pickers, a warehouse list that needs at least one mark, and four group
 * combos. The constructor names the run and exit buttons. A run passes the picker dates, the
 * marked warehouses and the chosen group codes to RepMasPedidosStore, which remakes REP10MAS.
 * formulas gives the template the two dates.
 */
#include "purchasing/RepMasPedidos.h"

#include <QDateTimeEdit>
#include <QPushButton>

#include "comun/Estado.h"
#include "purchasing/RepMasPedidosStore.h"

namespace korva {

namespace {

VentanaReporte::Filtro grupo(const char* control, const char* etiqueta, const char* consulta, int ancho,
                             const char* separador) {
    return {.control = QString::fromLatin1(control),
            .etiqueta = QString::fromLatin1(etiqueta),
            .consulta = QString::fromLatin1(consulta),
            .ancho = ancho,
            .columna = {},
            .lista = {},
            .separador = QString::fromLatin1(separador)};
}

VentanaReporte::Definicion Declaracion() {
    VentanaReporte::Definicion d;
    d.nombre = QStringLiteral("RepMasPedidos");
    d.titulo = QStringLiteral("Reporte más Pedidos");
    d.tablaTrabajo = QStringLiteral("REP10MAS");
    // The pickers and the warehouse list; the store states its own columns.
    d.columnaFecha = QStringLiteral("-");
    // "-" for both columns, so the store states its own date and warehouse terms.
    d.columnaBodega = QStringLiteral("-");
    d.fechaIni = QStringLiteral("xFecIni");
    d.fechaFin = QStringLiteral("xFecFin");
    d.bodegasPorSeleccion = true;
    d.casillaTodas = false;
    d.avisoBodegas = QStringLiteral("Debe Escoger al menos Una Bodega");
    d.filtros = {
        grupo("Combo4", "Grupo Mayor", "SELECT GrupoM, Detalle FROM GrupoM", 3, "   "),
        grupo("Combo5", "SubGrupo", "SELECT GrupoS, Detalle FROM GrupoS", 3, "   "),
        grupo("Combo6", "Detalle", "SELECT GrupoD, Detalle FROM GrupoD", 3, "   "),
        grupo("Combo7", "Grupo Contable", "SELECT GrupoContab, Detalle FROM GrupoContable", 15, " ")};
    d.plantilla = QStringLiteral("SQLRepItemMas.Rpt");
    return d;
}

}  // namespace

RepMasPedidos::RepMasPedidos(QWidget* padre) : VentanaReporte(Declaracion(), padre) {
    // botonEjecutar() returns the button that runs the report.
    Command1 = botonEjecutar();
    Command1->setObjectName(QStringLiteral("Command1"));
    // Command2 is SSCommand2 when the run button is SSCommand1, and SSCommand1 otherwise.
    Command2 = Command1 == SSCommand1 ? SSCommand2 : SSCommand1;
    Command2->setObjectName(QStringLiteral("Command2"));
}

// Only dates pass, not moments. The store widens them to whole days, from 00:00:00 on the first to
// 23:59:59 on the last.
void RepMasPedidos::construyeTrabajo(const Condicion&) {
    RepMasPedidosStore(Conexion())
        .CreaRep10Mas({.inicio = fechaIni()->date(),
                       .fin = fechaFin()->date(),
                       .bodegas = bodegasMarcadas(),
                       .grupoContable = codigoElegido(QStringLiteral("Combo7")),
                       .grupoM = codigoElegido(QStringLiteral("Combo4")),
                       .grupoS = codigoElegido(QStringLiteral("Combo5")),
                       .grupoD = codigoElegido(QStringLiteral("Combo6"))});
}

QStringList RepMasPedidos::formulas() const {
    // Dates are written month first, so day 5 of month 3 reads 03/05 followed by the year.
    return {QStringLiteral("FI='%1'").arg(fechaIni()->date().toString(QStringLiteral("MM/dd/yyyy"))),
            QStringLiteral("FF='%1'").arg(fechaFin()->date().toString(QStringLiteral("MM/dd/yyyy")))};
}

}  // namespace korva
