/*
 * Declares the opportunity-indicator report over REP_INDOPO. It takes a period on
 * Requisiciones.FechaProceso, with dates under the formulas xFecIni and xFecFin and the end date
 * without a time, plus the shared requester filter. The constructor adds five stage options to the
 * window's own area. etapa turns the checked option into a SeguimientoStore stage, which
 * construyeTrabajo passes on with the current time. formulas adds the requester to the base
 * formulas.
 */
#include "requisitions/RepIndicadorOportunidad.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QRadioButton>
#include <QVBoxLayout>

#include "platform/Reloj.h"
#include "requisitions/RepEstadoPedidos.h"

namespace korva {

namespace {
VentanaReporte::Definicion Declaracion() {
    VentanaReporte::Definicion d;
    d.nombre = QStringLiteral("RepIndicadorOportunidad");
    d.titulo = QStringLiteral("Reporte Indicador de Oportunidad");
    d.tablaTrabajo = QStringLiteral("REP_INDOPO");
    d.columnaFecha = QStringLiteral("Requisiciones.FechaProceso");
    d.fechaIni = QStringLiteral("xFecIni");
    d.fechaFin = QStringLiteral("xFecFin");
    d.etiquetaFechaIni = QStringLiteral("Fecha Salida Inicial");
    d.etiquetaFechaFin = QStringLiteral("Fecha Salida Final");
    d.finSinHora = true;
    d.filtros = {FiltroSolicitante(QStringLiteral("Usuarios"))};
    d.plantilla = QStringLiteral("SQLRepIndiceOportunidad.Rpt");
    d.ultimaFormula = 3;
    return d;
}
}  // namespace

RepIndicadorOportunidad::RepIndicadorOportunidad(QWidget* padre) : VentanaReporte(Declaracion(), padre) {
    filtro(QStringLiteral("Combo2"))
        ->setToolTip(QStringLiteral("Se debe colocar \"TODOS\" para mostrar todas las REQ"));
    // A QButtonGroup is exclusive by default, so at most one stage can be checked.
    auto* grupo = new QButtonGroup(this);
    auto opcion = [&](const char* nombre, const QString& texto) {
        auto* o = new QRadioButton(texto, this);
        o->setObjectName(QLatin1String(nombre));
        grupo->addButton(o);
        areaPropia()->addWidget(o);
        return o;
    };
    Option1 = opcion("Option1", QStringLiteral("Requisiciones Sin Autorizar"));
    Option2 = opcion("Option2", QStringLiteral("Requisiciones Autorizadas y Sin Compras"));
    Option3 = opcion("Option3", QStringLiteral("Requisiciones Compradas y sin Recepcionar"));
    Option4 = opcion("Option4", QStringLiteral("Todas"));
    Option5 = opcion("Option5", QStringLiteral("Requisiciones Compradas y Recepcionadas"));
}

// Option4 has no branch of its own, so "Todas" and no choice both end in E::Todas.
SeguimientoStore::Etapa RepIndicadorOportunidad::etapa() const {
    using E = SeguimientoStore::Etapa;
    if (Option1->isChecked()) return E::SinAutorizar;
    if (Option2->isChecked()) return E::AutorizadasSinCompra;
    if (Option3->isChecked()) return E::CompradasSinRecepcion;
    if (Option5->isChecked()) return E::Recepcionadas;
    return E::Todas;
}

void RepIndicadorOportunidad::construyeTrabajo(const Condicion& c) {
    SeguimientoStore::IndicadorOportunidad(c, etapa(), Ahora());
}

QStringList RepIndicadorOportunidad::formulas() const {
    return VentanaReporte::formulas()
           << QStringLiteral("US='") + filtro(QStringLiteral("Combo2"))->currentText() + QLatin1Char('\'');
}

}  // namespace korva
