/*
 * Sets up the inventory balance window: the VentanaReporte pattern plus one check box of its own.
 * The work table is built by ReportesStockStore::Balance from the two dates and, when the
 * warehouse filter applies, the marked warehouses. The check box chooses the template at run time.
 */
#include "reports/RepBalance.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QVBoxLayout>

#include "comun/Estado.h"
#include "reports/ReportesStockStore.h"

namespace korva {

namespace {

VentanaReporte::Definicion Declaracion() {
    VentanaReporte::Definicion d;
    d.nombre = QStringLiteral("RepBalance");
    d.titulo = QStringLiteral("Balance de Inventarios");
    d.tablaTrabajo = QStringLiteral("INFBALFINAL_T");
    d.columnaFecha = QStringLiteral("Fecha");
    d.columnaBodega = QStringLiteral("Bodega");
    d.fechaIni = QStringLiteral("xFecIni");
    d.fechaFin = QStringLiteral("xFecFin");
    d.avisoBodegas = QStringLiteral("Debe escoger al menos una Bodega");
    d.plantilla = QStringLiteral("SQLInformeBalance.Rpt");
    return d;
}

}  // namespace

RepBalance::RepBalance(QWidget* padre) : VentanaReporte(Declaracion(), padre) {
    Check2 = new QCheckBox(QStringLiteral("Resumido Grupo Mayor"), this);
    Check2->setObjectName(QStringLiteral("Check2"));
    areaPropia()->addWidget(Check2);
}

void RepBalance::construyeTrabajo(const Condicion&) {
    std::optional<QStringList> bodegas;
    // When warehouses are not filtered, bodegas stays empty (nullopt), which tells Balance apart
    // from an explicit, possibly empty, list.
    if (filtraBodegas()) bodegas = bodegasMarcadas();
    ReportesStockStore(Conexion()).Balance(oFecIni->date(), oFecFin->date(), bodegas);
}

QString RepBalance::plantilla() const {
    // d.plantilla names the ungrouped template too, but this override decides it on each run from
    // the check box.
    return Check2->isChecked() ? QStringLiteral("SQLInformeBalanceGrupo.Rpt")
                               : QStringLiteral("SQLInformeBalance.Rpt");
}

}  // namespace korva
