/*
 * Builds the receivables report window on the report pattern. Declaracion gives it the work table,
 * date column, default template and formula count. The constructor adds the Listado/Facturar
 * choice and the Resumido box, and reads the cost centre once. On a run, construyeTrabajo turns
 * those controls into a FormaCxC for the store's fill. plantilla picks the template from the same
 * controls, so both must test them in the same order.
 */
#include "reports/RepInformeCxC.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QRadioButton>
#include <QVBoxLayout>

#include "comun/Estado.h"
#include "platform/Db.h"
#include "platform/Mensajes.h"
#include "reports/ReportesStockStore.h"

namespace korva {

namespace {

VentanaReporte::Definicion Declaracion() {
    VentanaReporte::Definicion d;
    d.nombre = QStringLiteral("RepInformeCxC");
    d.titulo = QStringLiteral("Informe de Cuentas por Cobrar");
    d.tablaTrabajo = QStringLiteral("INF_CXC");
    d.columnaFecha = QStringLiteral("MovimientoEncabezado.FechaEntrega");
    d.plantilla = QStringLiteral("SQLInformeCxC.Rpt");
    d.ultimaFormula = 3;
    return d;
}

}  // namespace

RepInformeCxC::RepInformeCxC(QWidget* padre) : VentanaReporte(Declaracion(), padre) {
    auto* marco = new QGroupBox(this);
    auto* h = new QHBoxLayout(marco);
    Option1 = new QRadioButton(QStringLiteral("Listado"), marco);
    Option1->setObjectName(QStringLiteral("Option1"));
    Option2 = new QRadioButton(QStringLiteral("Facturar"), marco);
    Option2->setObjectName(QStringLiteral("Option2"));
    h->addWidget(Option1);
    h->addWidget(Option2);
    Option1->setChecked(true);
    areaPropia()->addWidget(marco);
    Check2 = new QCheckBox(QStringLiteral("Resumido"), this);
    Check2->setObjectName(QStringLiteral("Check2"));
    areaPropia()->addWidget(Check2);
    try {
        // A failed read shows the error and leaves centro_ empty; the window still opens and any
        // later run passes that empty centre to the store.
        centro_ = ReportesStockStore(Conexion()).CentroCuentasPorCobrar();
    } catch (const DbError& e) {
        MensajeError(e.texto, windowTitle(), this);
    }
}

void RepInformeCxC::construyeTrabajo(const Condicion&) {
    // "Facturar" is a summary whatever "Resumido" shows.
    const FormaCxC forma = Option2->isChecked()  ? FormaCxC::Facturar
                           : Check2->isChecked() ? FormaCxC::Resumen
                                                 : FormaCxC::Detalle;
    // The condition is ignored: only the centre, the two dates and the form reach the store.
    ReportesStockStore(Conexion()).CuentasPorCobrar(centro_, oFecIni->date(), oFecFin->date(), forma);
}

QString RepInformeCxC::plantilla() const {
    if (Option2->isChecked()) return QStringLiteral("SQLInformeCxCresumenFac.Rpt");
    return Check2->isChecked() ? QStringLiteral("SQLInformeCxCresumen.Rpt")
                               : QStringLiteral("SQLInformeCxC.Rpt");
}

}  // namespace korva
