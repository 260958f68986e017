/*
 * Builds the destinations window on the code-table pattern, with the shared active-flag filter.
 * When EstaAsociadaKORVA reports an association, it adds a box for the destination's KORVA machine
 * code. PrimeraActivacion opens the maintenance database, and revisaMaquina looks the typed code
 * up in its Maquinas table and shows the description next to the box. That check runs when a
 * record is shown, when the box loses focus and before any save. TeclaCampo and the event filter
 * move the keyboard between the type field and the box. Printing offers a menu of types, and each
 * type sets the report's TIPO formula.
 */
#include "codetables/Destinos.h"

#include <QAction>
#include <QComboBox>
#include <QCursor>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

#include "codetables/CentroCosto.h"
#include "comun/ControlReporte.h"
#include "comun/Estado.h"
#include "comun/Textos.h"
#include "platform/Mantenimiento.h"
#include "platform/Mensajes.h"
#include "platform/Reporte.h"

namespace korva {

namespace {

// Choosing an entry filters the navigation and moves to the first row.
ListaFiltro filtroDestinos() {
    ListaFiltro l = FiltroActivos(QStringLiteral("Combo2"));
    l.marcador = QStringLiteral("TODAS");
    l.muestraPrimero = true;
    return l;
}

}  // namespace

// Codes are kept in upper case; "Top" and "Bottom" pass over the row "*".
Destinos::Destinos()
    : VentanaTablaCodigos({
          .ventana = QStringLiteral("Destinos"),
          .titulo = QStringLiteral("Destinos"),
          .tabla = QStringLiteral("Destinos_T"),
          .claves = {QStringLiteral("CodigoDestino")},
          .permiso = QStringLiteral("Frm037"),
          .sellos = Sellos::Ninguno,
          .campos = {{.columna = QStringLiteral("CodigoDestino"),
                      .titulo = QStringLiteral("Código"),
                      .largo = 10,
                      .mayusculas = true},
                     {.columna = QStringLiteral("Descripcion"),
                      .titulo = QStringLiteral("Descripción"),
                      .largo = 50},
                     {.columna = QStringLiteral("Tipo"), .titulo = QStringLiteral("Tipo"), .largo = 2},
                     {.columna = QStringLiteral("Activo"),
                      .titulo = QStringLiteral("Activo"),
                      .control = TipoControl::Marca,
                      .nombre = QStringLiteral("xAct")}},
          .condicionExtremos = QStringLiteral("CodigoDestino <> '*'"),
          .listaFiltro = filtroDestinos(),
      }) {
    // A database error while reading the association counts as no association, so the window opens
    // without the machine box.
    try {
        asociada_ = EstaAsociadaKORVA(Conexion());
    } catch (const DbError&) {
        asociada_ = false;
    }

    SSFrame1 = new QGroupBox(QStringLiteral("KORVA MP"), this);
    SSFrame1->setObjectName(QStringLiteral("SSFrame1"));
    auto* g = new QGridLayout(SSFrame1);
    Label5 = new QLabel(QStringLiteral("Codigo KORVA"), SSFrame1);
    Label5->setObjectName(QStringLiteral("Label5"));
    xCodKORVA = new QLineEdit(SSFrame1);
    xCodKORVA->setObjectName(QStringLiteral("xCodKORVA"));
    xCodKORVA->setFixedWidth(160);
    Label4 = new QLabel(SSFrame1);
    Label4->setObjectName(QStringLiteral("Label4"));
    g->addWidget(Label5, 0, 0);
    g->addWidget(xCodKORVA, 0, 1);
    g->addWidget(Label4, 0, 2);
    g->setColumnStretch(2, 1);
    // The filter lets eventFilter see this box's focus changes and key presses before the box
    // does.
    xCodKORVA->installEventFilter(this);

    Combo2 = listaFiltro();
    Contenido()->addWidget(SSFrame1);

    // Without the maintenance system the machine takes no part in the window.
    SSFrame1->setVisible(asociada_);

    m = new QMenu(QStringLiteral("Menu"), this);
    m->setObjectName(QStringLiteral("m"));
    const QStringList tipos = {QStringLiteral("TODOS"), QStringLiteral("CC"), QStringLiteral("MQ")};
    for (int i = 0; i < tipos.size(); ++i) {
        QAction* a = m->addAction(tipos[i]);
        a->setObjectName(QStringLiteral("m1(%1)").arg(i));
        const QString tipo = tipos[i];
        // The type is captured by value, so each action keeps its own entry even after the loop
        // has ended.
        connect(a, &QAction::triggered, this, [this, tipo] { imprime(tipo); });
    }
}

Destinos::~Destinos() = default;

// When the open fails, mantenimiento_ stays empty, and revisaMaquina then refuses any non-blank
// code while the window stays usable.
void Destinos::PrimeraActivacion() {
    if (asociada_) {
        try {
            mantenimiento_ = AbreMantenimientoAsociado(Conexion());
        } catch (const DbError& e) {
            // The window works on; no machine code is accepted until the
            // maintenance database can be read.
            Mensaje(e.texto, {}, QMessageBox::Ok, QMessageBox::Warning, this);
        }
    }
    VentanaTablaCodigos::PrimeraActivacion();
}

bool Destinos::revisaMaquina() {
    // The label is cleared first, so no description survives a blank code, an unknown code or a
    // failed lookup.
    Label4->clear();
    const QString codigo = xCodKORVA->text();
    if (!asociada_ || codigo.isEmpty()) return true;
    if (mantenimiento_) {
        try {
            Consulta fila;
            if (mantenimiento_->busca(fila, QStringLiteral("Maquinas"), QStringLiteral("PrimaryKey"),
                                      {codigo})) {
                // The row is moved to before its fields are read.
                fila.next();
                Label4->setText(fila.texto(QStringLiteral("Descripcion")));
                return true;
            }
        } catch (const DbError& e) {
            // After the error message, the code falls through to the warning and is refused as not
            // found.
            MensajeError(e.texto, QString(), this);
        }
    }
    MuestraAviso(this, xCodKORVA, textos::kRequiereRelacionado);
    // Focus returns on the next event-loop pass, after the current focus change ends; the QPointer
    // skips this if the box is gone by then.
    QPointer<QLineEdit> w = xCodKORVA;
    QTimer::singleShot(0, this, [w] {
        if (w) w->setFocus(Qt::OtherFocusReason);
    });
    return false;
}

void Destinos::AlMostrar(const QSqlRecord& fila) {
    xCodKORVA->setText(fila.value(QStringLiteral("CodigoKORVA")).toString());
    // An unknown code shown here only produces the warning; the result is ignored, so the record
    // is still shown.
    revisaMaquina();
}

bool Destinos::PreparaGrabacion(QVariantMap& valores) {
    // The machine is checked again whatever key saves.
    if (!revisaMaquina()) return false;
    // The box's text is stored under CodigoKORVA on every save, whether or not there is an
    // association.
    valores.insert(QStringLiteral("CodigoKORVA"), xCodKORVA->text());
    return true;
}

// Field 2 is Tipo. For example, with Tipo "MQ" and the association present, Enter jumps to the
// machine box. The comparison is exact, so "mq" does not jump, and any other case returns false,
// which leaves the key to the pattern.
bool Destinos::TeclaCampo(int i, int tecla, Qt::KeyboardModifiers mods) {
    const bool adelante = tecla == Qt::Key_Down || tecla == Qt::Key_Return || tecla == Qt::Key_Enter;
    // From the type, a machine goes on to its machine code.
    if (i == 2 && adelante && !(mods & Qt::ControlModifier) && asociada_ && texto(2) == QLatin1String("MQ")) {
        xCodKORVA->setFocus(Qt::OtherFocusReason);
        return true;
    }
    return false;
}

bool Destinos::eventFilter(QObject* o, QEvent* e) {
    // Events of any other object go straight to the pattern.
    if (o != xCodKORVA) return VentanaTablaCodigos::eventFilter(o, e);
    switch (e->type()) {
        case QEvent::FocusIn:
            SeleccionaTexto(xCodKORVA);
            break;
        case QEvent::FocusOut: {
            const auto razon = static_cast<QFocusEvent*>(e)->reason();
            // Losing focus to another window or to a popup does not trigger the check; only other
            // focus losses do.
            if (razon != Qt::ActiveWindowFocusReason && razon != Qt::PopupFocusReason) revisaMaquina();
            break;
        }
        case QEvent::KeyPress: {
            auto* k = static_cast<QKeyEvent*>(e);
            // Ctrl and Alt combinations are not handled here and go on to the pattern.
            if (k->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) break;
            if (k->key() == Qt::Key_Up) {
                // Up goes back to the type field, the one TeclaCampo leaves from.
                campo(2)->setFocus(Qt::OtherFocusReason);
                return true;
            }
            if (k->key() == Qt::Key_Down || k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
                // Down, Return and Enter are consumed in every case, but they save only while the
                // association exists.
                if (asociada_) GrabaPorTeclado();
                return true;
            }
            break;
        }
        default:
            break;
    }
    return VentanaTablaCodigos::eventFilter(o, e);
}

// The type menu opens at the mouse pointer; the chosen entry leads to imprime.
void Destinos::Imprimir() { m->popup(QCursor::pos()); }

void Destinos::imprime(const QString& tipo) {
    // For example, the entry CC sets formula 0 to TIPO='CC'. The report control's formulas are
    // cleared through LimpiaFormulas once the report has run.
    oCr().setFormula(0, QStringLiteral("TIPO='%1'").arg(tipo));
    oCr().setReportFileName(RutaReporte + QStringLiteral("SQLRepDestinos.Rpt"));
    oCr().Action(1, this);
    LimpiaFormulas(oCr(), 1);
}

}  // namespace korva
