/*
 * A purchasing report window offering four reports, chosen through three checkboxes. Eleccion
 * turns the boxes into one letter, and construyeTrabajo, formulas and plantilla each switch on
 * that letter, so the boxes must not change between building the data and printing. Checking the
 * month-end box disables the two IR boxes. A run made while it is checked clears it and enables
 * them again.
 */
#include "purchasing/RepCompras.h"

#include <QCheckBox>
#include <QDateTimeEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "purchasing/RepComprasStore.h"

namespace korva {

namespace {
VentanaReporte::Definicion Declaracion() {
    VentanaReporte::Definicion d;
    d.nombre = QStringLiteral("RepCompras");
    d.titulo = QStringLiteral("Reporte Compras ");
    // The pickers only: each report states its own date column.
    d.columnaFecha = QStringLiteral("-");
    d.conHora = true;
    d.fechaIni = QStringLiteral("xFecIni");
    d.fechaFin = QStringLiteral("xFecFin");
    d.ejecutarEsSSCommand2 = true;
    d.plantilla = QStringLiteral("SQLRepCompras.Rpt");
    return d;
}

// Formula dates of the control report: the program's one date form.
QString FechaCorta(const QDate& f) { return f.toString(QStringLiteral("dd/MM/yyyy")); }
}  // namespace

RepCompras::RepCompras(QWidget* padre) : VentanaReporte(Declaracion(), padre) {
    // Each box is added to the window's own area under the given object name. The member Check1IR
    // carries the object name "Check1".
    auto casilla = [this](const QString& nombre, const QString& texto) {
        auto* c = new QCheckBox(texto, this);
        c->setObjectName(nombre);
        areaPropia()->addWidget(c);
        return c;
    };
    Check3 = casilla(QStringLiteral("Check3"), QStringLiteral("Informe Mensual"));
    Check1IR = casilla(QStringLiteral("Check1"), QStringLiteral("Control de IR"));
    Check2 = casilla(QStringLiteral("Check2"), QStringLiteral("Informe IR "));
    // The month-end report stands apart: the IR boxes wait until it has run.
    connect(Check3, &QCheckBox::clicked, this, [this] {
        Check1IR->setEnabled(false);
        Check2->setEnabled(false);
    });
    connect(botonEjecutar(), &QPushButton::clicked, this, [this] { despuesDeEjecutar(); });
}

// The boxes are read in priority order: month-end first, then IR control, then IR report. For
// example, with both IR boxes checked the result is 'B'. With no box checked it is 'A', the
// supplier report.
char RepCompras::Eleccion() const {
    if (Check3->isChecked()) return 'D';
    if (Check1IR->isChecked()) return 'B';
    if (Check2->isChecked()) return 'C';
    return 'A';
}

// The window's condition is ignored, and the store calls get their data another way. The month-end
// and supplier reports take the picker values with time (conHora). The two IR reports take no
// dates.
void RepCompras::construyeTrabajo(const Condicion&) {
    const QDateTime desde = fechaIni()->dateTime();
    const QDateTime hasta = fechaFin()->dateTime();
    switch (Eleccion()) {
        case 'D':
            RepComprasStore::EstadoFinMes(desde, hasta);
            break;
        case 'B':
            RepComprasStore::ControlIR();
            break;
        case 'C':
            RepComprasStore::InformeIR();
            break;
        default:
            RepComprasStore::ComprasPorProveedor(desde, hasta);
    }
}

// Only the IR control report gets explicit formulas: FI and FF, quoted as the picker dates in
// dd/MM/yyyy. The supplier report keeps the base class's formulas, and the other two get none.
QStringList RepCompras::formulas() const {
    switch (Eleccion()) {
        case 'A':
            return VentanaReporte::formulas();
        case 'B':
            return {QStringLiteral("FI='%1'").arg(FechaCorta(fechaIni()->date())),
                    QStringLiteral("FF='%1'").arg(FechaCorta(fechaFin()->date()))};
        default:
            return {};
    }
}

// The template follows the same letter, so it always matches the data built by construyeTrabajo.
QString RepCompras::plantilla() const {
    switch (Eleccion()) {
        case 'D':
            return QStringLiteral("SQLRepFinMes.Rpt");
        case 'B':
            return QStringLiteral("SQLRepIR.Rpt");
        case 'C':
            return QStringLiteral("SQLIR.Rpt");
        default:
            return QStringLiteral("SQLRepCompras.Rpt");
    }
}

// A month-end run (whatever came of it) gives the IR boxes back.
void RepCompras::despuesDeEjecutar() {
    // The IR boxes are re-enabled only after a month-end run. Unchecking Check3 here makes the
    // next run the supplier report unless an IR box is checked.
    if (!Check3->isChecked()) return;
    Check3->setChecked(false);
    Check1IR->setEnabled(true);
    Check2->setEnabled(true);
}

}  // namespace korva
