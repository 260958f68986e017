/*
 * Runs the physical count report. Declaracion gives the base the REPFISICO table, its template and
 * two shelf-location boxes, and the constructor adds a Sobrante/Faltante radio pair. The work
 * table is built by FisicoStore::CreaRepFisico from the two locations, and the base's condition is
 * ignored. The radio choice reaches the template as the formula TIPO, set to 'S' or 'F'. Up, Down
 * and Enter on the two boxes are taken over for focus moves.
 */
#include "adjustments/RepFisico.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "adjustments/FisicoStore.h"

namespace korva {

namespace {
VentanaReporte::Definicion Declaracion() {
    VentanaReporte::Definicion d;
    d.nombre = QStringLiteral("RepFisico");
    d.titulo = QStringLiteral("Reporte Físico");
    d.tablaTrabajo = QStringLiteral("REPFISICO");
    d.plantilla = QStringLiteral("SQLFisico.Rpt");
    VentanaReporte::Texto ini, fin;
    ini.control = QStringLiteral("xEstIni");
    ini.etiqueta = QStringLiteral("Estante Inicial");
    fin.control = QStringLiteral("xEstFin");
    fin.etiqueta = QStringLiteral("Estante Final");
    d.textos = {ini, fin};
    return d;
}
}  // namespace

RepFisico::RepFisico(QWidget* padre) : VentanaReporte(Declaracion(), padre) {
    // Takes the boxes the base created from the declaration by name; the filters installed at the
    // end need these pointers.
    xEstIni = texto(QStringLiteral("xEstIni"));
    xEstFin = texto(QStringLiteral("xEstFin"));
    auto* marco = new QGroupBox(this);
    auto* h = new QHBoxLayout(marco);
    Option1 = new QRadioButton(QStringLiteral("Sobrante"), marco);
    Option1->setObjectName(QStringLiteral("Option1"));
    Option2 = new QRadioButton(QStringLiteral("Faltante"), marco);
    Option2->setObjectName(QStringLiteral("Option2"));
    h->addWidget(Option1);
    h->addWidget(Option2);
    areaPropia()->addWidget(marco);
    // Sobrante is checked at start, so formulas sends 'S' until Faltante is chosen.
    Option1->setChecked(true);
    xEstIni->installEventFilter(this);
    xEstFin->installEventFilter(this);
}

// The period and warehouse condition play no part; the table is cut by the two typed locations
// only, taken at the current time.
void RepFisico::construyeTrabajo(const Condicion&) {
    FisicoStore::CreaRepFisico(xEstIni->text(), xEstFin->text());
}

QStringList RepFisico::formulas() const {
    // The only formula sent: Faltante checked gives TIPO='F'.
    return {QStringLiteral("TIPO='%1'").arg(Option1->isChecked() ? QLatin1Char('S') : QLatin1Char('F'))};
}

// Up, Down and Enter walk from the first location to the last and on to "Ejecutar".
bool RepFisico::eventFilter(QObject* o, QEvent* e) {
    // Each handled key returns true so the base never sees it; Up in the first box and all other
    // keys reach the base.
    if (e->type() == QEvent::KeyPress) {
        const int k = static_cast<QKeyEvent*>(e)->key();
        const bool adelante = k == Qt::Key_Down || k == Qt::Key_Return || k == Qt::Key_Enter;
        if (o == xEstIni && adelante) {
            xEstFin->setFocus();
            return true;
        }
        if (o == xEstFin && adelante) {
            botonEjecutar()->setFocus();
            return true;
        }
        if (o == xEstFin && k == Qt::Key_Up) {
            xEstIni->setFocus();
            return true;
        }
    }
    return VentanaReporte::eventFilter(o, e);
}

}  // namespace korva
