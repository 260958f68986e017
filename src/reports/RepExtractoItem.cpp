/*
 * Runs one item's statement. The code box Text1 opens the catalog with F4, moves to SSCommand2
 * with Enter or Down, and runs VerificaItem when the focus leaves it inside the window.
 * VerificaItem applies the code's equivalence and enables the run button only for an existing
 * item. construyeTrabajo builds the work table through ReportesStockStore::Extracto for the single
 * selected warehouse and keeps the opening balance. formulas() writes that balance as SI, followed
 * by the two dates.
 */
#include "reports/RepExtractoItem.h"

#include <QDateTimeEdit>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>

#include "comun/BrowseCatalogo.h"
#include "comun/Estado.h"
#include "comun/MsgC.h"
#include "patterns/ReporteStore.h"
#include "platform/Db.h"
#include "platform/Mensajes.h"
#include "reports/ReportesStockStore.h"
#include "stock/EstadoItem.h"

namespace korva {

namespace {

VentanaReporte::Definicion Declaracion() {
    VentanaReporte::Definicion d;
    d.nombre = QStringLiteral("RepExtractoItem");
    d.titulo = QStringLiteral("Reporte Extracto por Item");
    d.tablaTrabajo = QStringLiteral("CONEXT");
    d.columnaFecha = QStringLiteral("Fecha");
    d.conHora = true;
    d.columnaBodega = QStringLiteral("Bodega");
    d.bodegasPorSeleccion = true;
    d.casillaTodas = false;
    VentanaReporte::Texto item;
    item.control = QStringLiteral("Text1");
    item.etiqueta = QStringLiteral("Código Item");
    d.textos = {item};
    d.plantilla = QStringLiteral("SQLExtractoItem.Rpt");
    d.ultimaFormula = 2;
    return d;
}

}  // namespace

RepExtractoItem::RepExtractoItem(QWidget* padre) : VentanaReporte(Declaracion(), padre) {
    Text1 = texto(QStringLiteral("Text1"));
    Text1->installEventFilter(this);
    Text1->setToolTip(QStringLiteral("F4 para Buscar el Item"));
    // One warehouse at a time.
    ListView1->setSelectionMode(QAbstractItemView::SingleSelection);
    // The run button stays disabled until VerificaItem finds the code.
    botonEjecutar()->setEnabled(false);
    // The period's end as stored; one stored at midnight means its whole day.
    try {
        // An invalid bound from PeriodoProceso leaves that edit at its default.
        const auto [a, b] = ReporteStore(Conexion()).PeriodoProceso();
        if (a.isValid()) fechaIni()->setDateTime(a);
        if (b.isValid())
            fechaFin()->setDateTime(b.time() == QTime(0, 0) ? QDateTime(b.date(), QTime(23, 59, 59)) : b);
    } catch (const DbError&) {
        // The pattern has shown the failure already.
    }
}

void RepExtractoItem::showEvent(QShowEvent* e) {
    VentanaReporte::showEvent(e);
    // The zero-delay timer puts the focus on the code box after the show event's own handling has
    // finished.
    QTimer::singleShot(0, Text1, [this] { Text1->setFocus(Qt::ActiveWindowFocusReason); });
}

bool RepExtractoItem::eventFilter(QObject* o, QEvent* e) {
    if (o != Text1) return VentanaReporte::eventFilter(o, e);
    if (e->type() == QEvent::KeyPress) {
        const int k = static_cast<QKeyEvent*>(e)->key();
        if (k == Qt::Key_F4) {
            // Returning true keeps F4 from reaching the box.
            BrowseCatalogo::Abre(1, QStringLiteral("ExCatalogo"), Text1, true);
            return true;
        }
        if (k == Qt::Key_Return || k == Qt::Key_Enter || k == Qt::Key_Down) {
            // Moving the focus with TabFocusReason makes the box's FocusOut run VerificaItem.
            SSCommand2->setFocus(Qt::TabFocusReason);
            return true;
        }
    } else if (e->type() == QEvent::FocusOut) {
        // Only a move of the focus inside the window ends the entry.
        const auto razon = static_cast<QFocusEvent*>(e)->reason();
        // A window switch or a popup, such as the catalog opened by F4, does not check the code,
        // so the browse can fill the box first.
        if (isVisible() && razon != Qt::ActiveWindowFocusReason && razon != Qt::PopupFocusReason)
            VerificaItem();
    }
    return VentanaReporte::eventFilter(o, e);
}

void RepExtractoItem::VerificaItem() {
    QString codigo = Text1->text();
    // codigo may be replaced by its equivalent, and the box then shows the replaced code.
    BuscaEquivalencia(codigo);
    Text1->setText(codigo);
    bool existe = false;
    try {
        existe = ReportesStockStore(Conexion()).ExisteItem(codigo);
    } catch (const DbError& e) {
        MensajeError(e.texto, windowTitle(), this);
        return;
    }
    if (existe) {
        botonEjecutar()->setEnabled(true);
        botonEjecutar()->setFocus(Qt::OtherFocusReason);
        return;
    }
    MuestraAviso(this, Text1, QStringLiteral("Codigo no localizado, verifique"));
    // Refocusing is deferred so that the focus change in progress finishes first.
    QTimer::singleShot(0, Text1, [this] { Text1->setFocus(Qt::OtherFocusReason); });
}

void RepExtractoItem::construyeTrabajo(const Condicion&) {
    // value(0) takes the only selected warehouse, since single selection allows at most one, or an
    // empty text when none is marked.
    saldoInicial_ = ReportesStockStore(Conexion())
                        .Extracto(Text1->text(), bodegasMarcadas().value(0), fechaIni()->dateTime(),
                                  fechaFin()->dateTime());
}

// The 'f' format never groups thousands. For example, 12.50 becomes "12.5" and 3.00 becomes "3",
// while -0.001 gives "-0.00", which is trimmed to "-0" and then written "0".
QString RepExtractoItem::TextoSaldo(double saldo) {
    QString t = QString::number(saldo, 'f', 2);
    if (t.contains(QLatin1Char('.'))) {
        while (t.endsWith(QLatin1Char('0'))) t.chop(1);
        if (t.endsWith(QLatin1Char('.'))) t.chop(1);
    }
    if (t == QLatin1String("-0")) t = QStringLiteral("0");
    return t;
}

QStringList RepExtractoItem::formulas() const {
    // SI is written unquoted as a number, while FI and FF are quoted texts.
    return {QStringLiteral("SI=") + TextoSaldo(saldoInicial_),
            QStringLiteral("FI='%1'").arg(FechaFormula(fechaIni()->date())),
            QStringLiteral("FF='%1'").arg(FechaFormula(fechaFin()->date()))};
}

}  // namespace korva
