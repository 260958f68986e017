/*
 * Declares the destination-consumption report. Its filters are a destination combo, an accounting
 * group and a report column, plus the item box, the marked warehouses and a delivery-date range.
 * The "Resumido" check drives three things together: the work the store builds, the year headings
 * passed as formulas and the template. Unchecked, it gives detail per destination between the two
 * dates. Checked, it gives the annual summary for the six years ending in the end date's year.
 */
#include "issues/RepConsumoDes.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QVBoxLayout>

#include "issues/ConsumosStore.h"
#include "issues/RepConsumosPonderados.h"

namespace korva {

namespace {

VentanaReporte::Definicion Declaracion() {
    VentanaReporte::Definicion d;
    d.nombre = QStringLiteral("RepConsumoDes");
    d.titulo = QStringLiteral("Reporte Consumos Destinos");
    d.tablaTrabajo = QStringLiteral("INF_CON_SAL");
    d.columnaFecha = QStringLiteral("MovimientoEncabezado.FechaEntrega");
    d.columnaBodega = QStringLiteral("MovimientoDetalle.Bodega");
    // Combo1 is the destination: its code is padded to width 10, then two spaces come before the
    // description.
    VentanaReporte::Filtro destino;
    destino.control = QStringLiteral("Combo1");
    destino.etiqueta = QStringLiteral("Destino");
    destino.consulta =
        QStringLiteral("SELECT CodigoDestino, Descripcion FROM Destinos ORDER BY CodigoDestino");
    destino.ancho = 10;
    destino.separador = QStringLiteral("  ");
    d.filtros = {destino, consumos::FiltroGrupo(QStringLiteral("Grupo Contable"), QStringLiteral(" ")),
                 consumos::FiltroColumna()};
    d.textos = {consumos::TextoItem()};
    d.plantilla = QStringLiteral("SQLRepConsumosDes.Rpt");
    d.ultimaFormula = 21;
    d.fechaIni = QStringLiteral("xFecIni");
    d.fechaFin = QStringLiteral("xFecFin");
    d.ejecutarEsSSCommand2 = true;
    d.casillaTodas = false;
    d.avisoBodegas = QStringLiteral(" Debe seleccionar al menos una Bodega para emitir el listado");
    return d;
}

}  // namespace

RepConsumoDes::RepConsumoDes(QWidget* padre) : VentanaReporte(Declaracion(), padre) {
    Check1Resumido = new QCheckBox(QStringLiteral("Resumido"), this);
    Check1Resumido->setObjectName(QStringLiteral("Check1"));
    areaPropia()->addWidget(Check1Resumido);
    // Text1 is created by the base window from d.textos. Leaving it turns an equivalent code into
    // its item's code.
    consumos::ConectaEquivalencia(texto(QStringLiteral("Text1")));
}

void RepConsumoDes::construyeTrabajo(const Condicion&) {
    // The connection's settings stay as they are: a long summary changes no
    // time-out that later statements of other windows would inherit.
    if (Check1Resumido->isChecked())
        ConsumosStore::ConsumosAnuales(consumos::Filtros(*this), oFecFin->date().year());
    else
        ConsumosStore::ConsumosDestinos(consumos::Filtros(*this), oFecIni->date(), oFecFin->date());
}

QStringList RepConsumoDes::formulas() const {
    QStringList f = VentanaReporte::formulas();
    // One heading per summary year, counting back from the end date's year Y: T1='Y', T2='Y-1' …
    // T6='Y-5'. The base formulas are kept in front.
    if (Check1Resumido->isChecked())
        for (int k = 0; k < 6; ++k)
            f << QStringLiteral("T%1='%2'").arg(k + 1).arg(oFecFin->date().year() - k);
    return f;
}

QString RepConsumoDes::plantilla() const {
    // The choice follows the check each time it is asked, so the template always agrees with the
    // work construyeTrabajo built under the same check.
    return Check1Resumido->isChecked() ? QStringLiteral("SQLRepConsumosDesRes.Rpt")
                                       : QStringLiteral("SQLRepConsumosDes.Rpt");
}

}  // namespace korva
