/*
 * A document-entry window built from a ConfigDocumento: a number box, a column of declared header
 * fields, an optional grid of lines and a status bar of stamps, with a DocumentoStore that reads,
 * navigates, creates, saves, annuls and deletes documents. The constructor only builds widgets;
 * the first showing of each opening creates the grid rows and shows a document, and closing resets
 * that. The event filter drives the header: leaving the number box reads the document typed,
 * leaving a field checks it, and arrow and Enter keys move along the chain. `mostrado_` holds the
 * document on screen, and `cambios_`, a snapshot taken after each showing or save, tells whether
 * leaving must ask to save. The stock-row checks validate a grid row's item and warehouse and fill
 * in its description, cost and stock figures.
 */
#include "patterns/VentanaDocumento.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QDateTimeEdit>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QScrollBar>
#include <QStatusBar>
#include <QVBoxLayout>

#include "comun/BrowseCatalogo.h"
#include "comun/Derechos.h"
#include "comun/Estado.h"
#include "comun/MsgC.h"
#include "comun/RangoValores.h"
#include "comun/Rutinas.h"
#include "comun/Setup.h"
#include "comun/Textos.h"
#include "patterns/BarraRegistro.h"
#include "patterns/BorraDocumentoStore.h"
#include "patterns/EstadoRegistro.h"
#include "patterns/GrillaLineas.h"
#include "patterns/MuestraEquivalencias.h"
#include "patterns/RegistroTabla.h"
#include "patterns/Servicios.h"
#include "platform/Mantenimiento.h"
#include "platform/Mensajes.h"
#include "platform/Reloj.h"
#include "stock/EstadoItem.h"
#include "stock/Existencias.h"
#include "stock/ItemBodega.h"

namespace korva {

namespace {

// Shown beside the number box when "Nuevo" ends with no document and the config gives no message
// of its own.
const QString kErrorCreacion = QStringLiteral("Error en creacion de nuevo documento, Verifique");

// The text a header control shows, chosen by its kind; any other widget, or a null one from an
// index out of range, gives an empty string.
QString textoDe(const QWidget* w) {
    if (auto* e = qobject_cast<const QLineEdit*>(w)) return e->text();
    if (auto* m = qobject_cast<const QPlainTextEdit*>(w)) return m->toPlainText();
    if (auto* c = qobject_cast<const QComboBox*>(w)) return c->currentText();
    if (auto* d = qobject_cast<const QDateTimeEdit*>(w)) {
        // A picker that may stay blank shows its least date as no date.
        if (!d->specialValueText().isEmpty() && d->dateTime() == d->minimumDateTime()) return {};
        // Formatted with the box's own display format, so the text matches what the user sees in
        // it.
        return d->dateTime().toString(d->displayFormat());
    }
    return {};
}

// "SubLabel3" beside "MemVar_3"; other controls "SubLabel_" + name.
QString nombreSubLabel(const QString& control) {
    // "MemVar_" is seven characters, so "MemVar_3" gives "SubLabel3" and "Proveedor" gives
    // "SubLabel_Proveedor".
    if (control.startsWith(QLatin1String("MemVar_"))) return QStringLiteral("SubLabel") + control.mid(7);
    return QStringLiteral("SubLabel_") + control;
}

// A date column as panel text: empty when the record lacks the column or holds null; a value that
// reads as a date is formatted, anything else is shown as stored.
QString momento(const QSqlRecord& r, const QString& columna) {
    const int i = r.indexOf(columna);
    if (i < 0 || r.isNull(i)) return {};
    const QDateTime f = leeFecha(r.value(i));
    return f.isValid() ? TextoFechaCampo(f, true) : r.value(i).toString();
}

}  // namespace

// The window owns the store from here on; building reads nothing of the document, which waits for
// the first showing.
VentanaDocumento::VentanaDocumento(ConfigDocumento config, std::unique_ptr<DocumentoStore> store,
                                   QWidget* padre)
    : QMainWindow(padre), cfg_(std::move(config)), store_(std::move(store)) {
    construye();
}

VentanaDocumento::~VentanaDocumento() = default;

// Builds the toolbar, the number row, one grid row per header field, the right-hand column, the
// optional lines grid and the status bar. Header field i goes in layout row i + 1 and at index i
// of `campos_` and `subLabels_`; both lists match `cfg_.encabezado` index for index, which every
// loop over the header relies on.
void VentanaDocumento::construye() {
    setObjectName(cfg_.ventana);
    setWindowTitle(cfg_.titulo);

    // Every toolbar key goes through EjecutaAccion, so members and the keyboard share one
    // dispatch.
    Tbar = BarraRegistro::Instala(this, [this](const QString& k) { EjecutaAccion(k); });
    // Without navigation the four moves are shown disabled; Navega returns at once in that case as
    // well.
    if (!cfg_.navegacion)
        for (const char* k : {"Top", "Previo", "Proximo", "Bottom"})
            PonHabilitado(Tbar->boton(QString::fromLatin1(k)), false);

    auto* central = new QWidget(this);
    auto* v = new QVBoxLayout(central);
    auto* arriba = new QHBoxLayout;
    auto* rejilla = new QGridLayout;

    auto* lNumero = new QLabel(QStringLiteral("Número"), central);
    lNumero->setObjectName(QStringLiteral("Label1"));
    MemVar_1 = new QLineEdit(central);
    MemVar_1->setObjectName(QStringLiteral("MemVar_1"));
    // Only non-negative whole numbers that fit a 32-bit int can be typed.
    MemVar_1->setValidator(new QIntValidator(0, 2147483647, MemVar_1));
    MemVar_1->setToolTip(cfg_.tooltipNumero);
    MemVar_1->setFixedWidth(100);
    // Focus-out on this box reads the typed document, and its keys move into the header (see
    // eventFilter).
    MemVar_1->installEventFilter(this);
    rejilla->addWidget(lNumero, 0, 0);
    rejilla->addWidget(MemVar_1, 0, 1, Qt::AlignLeft);
    okNew = new QLabel(QStringLiteral("Nuevo"), central);
    okNew->setObjectName(QStringLiteral("okNew"));
    okNew->hide();
    okFind = new QLabel(QStringLiteral("Existe"), central);
    okFind->setObjectName(QStringLiteral("okFind"));
    okFind->hide();
    // The button is always made, because later code enables and disables it; `cfg_.nuevo` only
    // decides whether it is shown.
    oNuevo = new QPushButton(QStringLiteral("Nuevo"), central);
    oNuevo->setObjectName(cfg_.nombreNuevo.isEmpty() ? QStringLiteral("oNuevo") : cfg_.nombreNuevo);
    connect(oNuevo, &QPushButton::clicked, this, [this] { Protege(this, [&] { Nuevo(); }); });
    auto* iconos = new QHBoxLayout;
    iconos->addWidget(okNew);
    iconos->addWidget(okFind);
    iconos->addWidget(oNuevo);
    oNuevo->setVisible(cfg_.nuevo);
    iconos->addStretch(1);
    rejilla->addLayout(iconos, 0, 2);

    for (int i = 0; i < cfg_.encabezado.size(); ++i) {
        const Campo& c = cfg_.encabezado[i];
        QWidget* w = nullptr;
        switch (c.control) {
            // With `vaciosConservan`, the least date shown as " " stands for an empty date, and
            // textoDe reads it back as an empty string.
            case TipoControl::FechaSel: {
                auto* d = new QDateTimeEdit(central);
                d->setCalendarPopup(true);
                d->setDisplayFormat(c.formato.isEmpty() ? QString::fromLatin1(kFormatoFecha) : c.formato);
                if (cfg_.vaciosConservan) {
                    d->setSpecialValueText(QStringLiteral(" "));
                    d->setDateTime(d->minimumDateTime());
                }
                w = d;
                break;
            }
            case TipoControl::Lista: {
                auto* cb = new QComboBox(central);
                // A list that fails to fill is reported only when the field names the setup
                // section its error text comes from.
                if (!LlenaLista(c, cb) && !c.errorListaSeccion.isEmpty())
                    Informa(TextoFallaSetup(c.errorListaSeccion, c.listaSeccion), this);
                // Index -1 leaves the list with nothing chosen, so an empty field reads as empty
                // text.
                cb->setCurrentIndex(c.listaPrimero && cb->count() > 0 ? 0 : -1);
                // A list of the header takes no typing: choosing moves on.
                connect(cb, &QComboBox::activated, this, [this, i] { enfocaSiguiente(i); });
                w = cb;
                break;
            }
            case TipoControl::Memo: {
                // Several lines, the vertical scroll bar when they do not fit.
                auto* m = new QPlainTextEdit(central);
                m->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
                // Three lines high plus 12 pixels of frame; longer text scrolls.
                m->setFixedHeight(m->fontMetrics().lineSpacing() * 3 + 12);
                // Tab leaves the memo instead of being typed into it, so the header chain goes on
                // past it.
                m->setTabChangesFocus(true);
                w = m;
                break;
            }
            default: {
                auto* e = new QLineEdit(central);
                // A length of zero or less leaves the box without a limit.
                if (c.largo > 0) e->setMaxLength(c.largo);
                e->setReadOnly(c.soloLectura);
                w = e;
            }
        }
        if (c.soloLectura) w->setFocusPolicy(Qt::NoFocus);  // shown only: neither typed in nor reached
        w->setObjectName(c.nombre);
        w->setToolTip(c.tooltip);
        if (c.ancho > 0) w->setFixedWidth(c.ancho);
        // Each header box reports focus and keys to eventFilter, which finds it by its index in
        // `campos_`.
        w->installEventFilter(this);
        auto* l = new QLabel(c.titulo, central);
        l->setObjectName(QStringLiteral("Label_") + c.nombre);
        rejilla->addWidget(l, i + 1, 0);
        rejilla->addWidget(w, i + 1, 1, Qt::AlignLeft);
        // A sub-label exists only for a field checked against a related table; elsewhere the entry
        // in `subLabels_` is null and the loops skip it.
        QLabel* sub = nullptr;
        if (!c.tablaRelacionada.isEmpty()) {
            sub = new QLabel(central);
            sub->setObjectName(nombreSubLabel(c.nombre));
            rejilla->addWidget(sub, i + 1, 2);
        }
        campos_ << w;
        subLabels_ << sub;
    }
    // Column 3 takes the spare width, so the boxes keep their fixed widths at the left.
    rejilla->setColumnStretch(3, 1);
    // A long header packs its rows, so the header and a page of lines fit a
    // 1366 x 768 screen with the window system's title bar.
    if (cfg_.encabezado.size() > 8) rejilla->setVerticalSpacing(2);
    arriba->addLayout(rejilla, 1);

    auto* derecha = new QVBoxLayout;
    // The state filter: entry k of `filtros.entradas` picks condition k of `filtros.condiciones`;
    // a missing condition gives an empty Filtro.
    Combo5 = new QComboBox(central);
    Combo5->setObjectName(cfg_.filtros.nombre.isEmpty() ? QStringLiteral("Combo5") : cfg_.filtros.nombre);
    Combo5->addItems(cfg_.filtros.entradas);
    // Connected after the entries are added, so filling the list does not navigate.
    connect(Combo5, &QComboBox::currentIndexChanged, this, [this](int k) {
        Protege(this, [&] {
            filtroEstado_ = Filtro{cfg_.filtros.condiciones.value(k), {}};
            Navega(cfg_.navegaAlFiltrar);
        });
    });
    Combo5->setVisible(cfg_.navegacion);
    // The authorise button stays hidden until MuestraDocumento finds the document in the state it
    // authorises and the user holds its right.
    if (!cfg_.autoriza.nombre.isEmpty()) {
        botonAutoriza = new QPushButton(cfg_.autoriza.texto, central);
        botonAutoriza->setObjectName(cfg_.autoriza.nombre);
        botonAutoriza->hide();
        connect(botonAutoriza, &QPushButton::clicked, this, [this] { Protege(this, [&] { Autoriza(); }); });
    }
    // Shown by ponPaneles only when the document's state is the definition's annulled state.
    Label10 = new QLabel(QStringLiteral("ANULADO"), central);
    Label10->setObjectName(QStringLiteral("Label10"));
    Label10->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
    Label10->hide();
    derecha->addWidget(Combo5);
    derecha->addWidget(Label10);
    // The column where members add their own labels and buttons through AgregaEtiqueta and
    // AgregaBoton.
    contenido_ = new QVBoxLayout;
    if (botonAutoriza) contenido_->addWidget(botonAutoriza);
    if (cfg_.mantenimiento || !cfg_.listaMaestra.isEmpty())
        Protege(this, [&] {
            // Asked only by windows that need the maintenance data; the maintenance connection is
            // opened only when the association holds.
            asociada_ = EstaAsociadaKORVA(store_->db());
            if (asociada_) mantenimiento_ = AbreMantenimientoAsociado(store_->db());
        });
    if (!cfg_.listaMaestra.isEmpty()) {
        xLista2 = new QCheckBox(cfg_.listaMaestra, central);
        xLista2->setObjectName(QStringLiteral("xLista2"));
        xLista2->setToolTip(QStringLiteral("Trae una lista de repuestos desde un archivo existente "));
        // The master-list option is offered only when the maintenance data is available.
        xLista2->setVisible(asociada_);
        Combo2 = new QComboBox(central);
        Combo2->setObjectName(QStringLiteral("Combo2"));
        Combo2->hide();
        // Filtered so that key presses are swallowed (see eventFilter): entries are chosen, not
        // typed.
        Combo2->installEventFilter(this);
        connect(xLista2, &QCheckBox::toggled, this,
                [this](bool v) { Protege(this, [&] { muestraListas(v); }); });
        connect(Combo2, &QComboBox::activated, this,
                [this](int k) { Protege(this, [&] { CopiaLista(Combo2->itemData(k).toString()); }); });
        contenido_->addWidget(xLista2);
        contenido_->addWidget(Combo2);
    }
    derecha->addLayout(contenido_);
    derecha->addStretch(1);
    arriba->addLayout(derecha);
    v->addLayout(arriba);

    // The grid exists only when the config declares line fields; every later use checks `grilla_`
    // or runs only in configs that have one.
    if (!cfg_.lineas.isEmpty()) {
        grilla_ = new GrillaLineas(cfg_.lineas, cfg_.n, central, cfg_.visibles, cfg_.paso);
        grilla_->oMove->setObjectName(QStringLiteral("oMove"));
        connect(grilla_, &GrillaLineas::campoDejado, this, [this](int f, int i) { lineaDejada(f, i); });
        // Leaving the grid past its edge returns the focus to the number box.
        grilla_->sale = [this] { MemVar_1->setFocus(Qt::OtherFocusReason); };
        grilla_->grabaTeclado = [this] { GrabaPorTeclado(); };
        grilla_->avisoFilaFija = cfg_.avisoFilaFija;
        v->addWidget(grilla_);
        // The equivalence menu opens on a double click in a row's first column; its heading action
        // "eq(0)" and a separator are fixed, and the heading is handed to MuestraEquivalencias at
        // each showing.
        if (!cfg_.menuEquivalencias.isEmpty()) {
            ePop = new QMenu(cfg_.menuEquivalencias, this);
            ePop->setObjectName(cfg_.nombreMenuEquivalencias);
            ePop->addAction(QStringLiteral("Codigo      Bodega  Cantidad"))
                ->setObjectName(QStringLiteral("eq(0)"));
            ePop->addSeparator()->setObjectName(QStringLiteral("eq(1)"));
            connect(ePop, &QMenu::triggered, this, [this](QAction* a) {
                // The heading, a separator or a menu shown for no row chooses nothing.
                if (a->objectName() == QLatin1String("eq(0)") || a->isSeparator() || filaEquivalencia_ < 0)
                    return;
                // The entry carries its code and warehouse whole; the caption's
                // positions hold them only while the code fits in 12.
                const QString item = a->property("CodigoItem").isValid()
                                         ? a->property("CodigoItem").toString()
                                         : a->text().left(12).trimmed();
                const QString bodega =
                    a->property("Bodega").isValid() ? a->property("Bodega").toString() : a->text().mid(15, 2);
                Protege(this, [&] { EligeEquivalencia(filaEquivalencia_, item, bodega); });
            });
        }
    }
    v->addStretch(1);
    setCentralWidget(central);

    // Four stamp panels found later by object name: state, creator, authoriser and delivery.
    oBar = new QStatusBar(this);
    oBar->setObjectName(cfg_.nombreBarraEstado);
    oBar->setSizeGripEnabled(false);
    const QStringList paneles = {QStringLiteral("Estado"), cfg_.panelCreador, QStringLiteral("Autorizo"),
                                 QStringLiteral("Entrega")};
    const QStringList captions = {QString(), QStringLiteral("Elaboró"), QStringLiteral("Autorizó"),
                                  QString()};
    // The authoriser and delivery panels appear only when the config names their columns.
    const QList<bool> muestra = {true, true, !cfg_.columnaAutorizo.isEmpty(), !cfg_.columnaEntrega.isEmpty()};
    for (int k = 0; k < paneles.size(); ++k) {
        auto* p = new QLabel(oBar);
        p->setObjectName(paneles[k]);
        p->setToolTip(captions[k]);
        // A hidden panel is still a child of the bar, so panel() finds it and ponPaneles may set
        // its text without a check.
        if (muestra[k]) oBar->addWidget(p, 1);
        p->setVisible(muestra[k]);
    }
    setStatusBar(oBar);
}

// ------------------------------------------------------------ access to controls

QWidget* VentanaDocumento::campo(const QString& nombre) const { return campos_.value(indiceCampo(nombre)); }

// Linear search by object name; -1 when no field has that name, so campo() returns null through
// QList::value.
int VentanaDocumento::indiceCampo(const QString& nombre) const {
    for (int i = 0; i < campos_.size(); ++i)
        if (campos_[i]->objectName() == nombre) return i;
    return -1;
}

// Only direct children of the status bar are searched; before the bar exists the answer is null.
QLabel* VentanaDocumento::panel(const QString& clave) const {
    return oBar ? oBar->findChild<QLabel*>(clave, Qt::FindDirectChildrenOnly) : nullptr;
}

QString VentanaDocumento::textoCampo(int i) const { return textoDe(campos_.value(i)); }

// Puts text in a header box of any kind; an index out of range gives a null widget, which matches
// no branch.
void VentanaDocumento::fijaTextoCampo(int i, const QString& t) {
    QWidget* w = campos_.value(i);
    // A text put here stands for itself, not for a value shown before.
    OlvidaValorCampo(w);
    if (auto* e = qobject_cast<QLineEdit*>(w)) {
        e->setText(t);
    } else if (auto* m = qobject_cast<QPlainTextEdit*>(w)) {
        m->setPlainText(t);
    } else if (auto* c = qobject_cast<QComboBox*>(w)) {
        // MatchFixedString compares without case, so "b01" finds "B01".
        const int k = c->findText(t, Qt::MatchFixedString);
        // A stored value the list lacks is added, then found by the second search; an empty text
        // leaves nothing chosen.
        if (k < 0 && !t.isEmpty()) c->addItem(t);  // a stored value the list lacks is shown too
        c->setCurrentIndex(t.isEmpty() ? -1 : c->findText(t, Qt::MatchFixedString));
    } else if (auto* d = qobject_cast<QDateTimeEdit*>(w)) {
        // A date box takes the text as parsed by LeeFechaTexto.
        d->setDateTime(LeeFechaTexto(t));
    }
}

QLabel* VentanaDocumento::AgregaEtiqueta(const QString& nombre, const QString& texto) {
    // The layout's parent widget is the central widget once the layouts are nested, so members
    // call this after construction.
    auto* l = new QLabel(texto, contenido_->parentWidget());
    l->setObjectName(nombre);
    contenido_->addWidget(l);
    return l;
}

QPushButton* VentanaDocumento::AgregaBoton(const QString& nombre, const QString& texto,
                                           std::function<void()> accion) {
    auto* b = new QPushButton(texto, contenido_->parentWidget());
    b->setObjectName(nombre);
    // A member's button runs its action through Protege, as the window's own buttons do.
    connect(b, &QPushButton::clicked, this, [this, accion = std::move(accion)] { Protege(this, accion); });
    contenido_->addWidget(b);
    return b;
}

void VentanaDocumento::MuestraAviso(QWidget* junto, const QString& texto) {
    korva::MuestraAviso(this, junto, texto);
}

// On focus the whole text is selected, so typing replaces the value instead of adding to it.
void VentanaDocumento::SeleccionaTexto(QWidget* control) {
    if (auto* e = qobject_cast<QLineEdit*>(control)) e->setSelection(0, int(e->text().size()));
    if (auto* m = qobject_cast<QPlainTextEdit*>(control)) m->selectAll();
}

// ------------------------------------------------------------ loading and display

void VentanaDocumento::showEvent(QShowEvent* e) {
    // Only the first showing of an opening does the work; closeEvent clears `activado_`, so the
    // next opening does it again.
    QMainWindow::showEvent(e);
    if (activado_) return;
    activado_ = true;
    Protege(
        this, [&] { PrimeraActivacion(); }, cfg_.tituloErrorApertura);
}

// Creates the grid rows, passing the last header box (the number box when the header is empty),
// then wires the rows and shows the first document.
void VentanaDocumento::PrimeraActivacion() {
    Reloj r;
    if (grilla_) grilla_->CreaLineas(campos_.isEmpty() ? MemVar_1 : campos_.last());
    // The first column's boxes report double clicks, which open the equivalence menu.
    if (ePop)
        for (QWidget* w : grilla_->arreglo(0)) w->installEventFilter(this);
    // For grids whose rows hold an item: stock figures take no focus, and the item box gets the
    // filter that locks it once a quantity is typed.
    if (grilla_ && cfg_.filaStock.item >= 0) {
        const FilaStock& s = cfg_.filaStock;
        for (int i = 0; i < grilla_->filasCreadas(); ++i) {
            for (int f : {s.existencias, s.disponibles})
                if (f >= 0) grilla_->campo(f, i)->setFocusPolicy(Qt::NoFocus);
            auto* item = qobject_cast<QLineEdit*>(grilla_->campo(s.item, i));
            if (s.itemFijoConCantidad && s.cantidad >= 0) item->installEventFilter(this);
            // A row's figures belong to its item: typing another clears them.
            if (s.existencias >= 0 || s.disponibles >= 0)
                connect(item, &QLineEdit::textEdited, this, [this, i] { LimpiaFiguras(i); });
        }
    }
    // The member's hook runs after the rows exist and before any document is shown.
    LineasCreadas();
    MuestraInicial();
}

void VentanaDocumento::MuestraInicial() {
    if (cfg_.navegacion) {
        ReiniciaFiltro();
    } else {
        // Without navigation the document is the one whose number the box holds; when the store
        // finds none, the window shows no document.
        const auto d = store_->lee(MemVar_1->text());
        d ? MuestraDocumento(d) : estadoSinDocumento();
    }
}

// Rebuilds the owner filter and shows the last document that passes it; the state filter chosen in
// the list stays as it was.
void VentanaDocumento::ReiniciaFiltro() {
    // The owner filter: the member's kind, and the login unless the profile
    // may see every user's documents.
    const bool veTodos = !cfg_.derechoVerTodos.isEmpty() && VerificaAcceso(nullptr, cfg_.derechoVerTodos, 1);
    filtroUsuario_ = FiltroPropio();
    if (cfg_.porUsuario && !veTodos)
        filtroUsuario_ = Y({cfg_.columnaCreador + QStringLiteral(" = ?"), {Login}}, filtroUsuario_);
    // Bottom needs no number in the box, unlike Proximo and Previo.
    Navega(QStringLiteral("Bottom"));
}

void VentanaDocumento::closeEvent(QCloseEvent* e) {
    // CierraConCambios may keep the window open; it is given `cambios_` and ConfirmaSalida to
    // decide.
    if (!CierraConCambios(this, e, cambios_, [this] { return ConfirmaSalida(); })) return;
    if (MsgC* m = AvisoDe(this)) m->close();
    // The reset flags make the next opening run PrimeraActivacion again and let "Nuevo" be used
    // afresh.
    activado_ = false;
    nuevoUsado_ = false;
    nuevoSinGrabar_ = false;
    QMainWindow::closeEvent(e);
}

// Forgets the shown document and marks the number as new; the header boxes keep whatever text they
// held.
void VentanaDocumento::estadoSinDocumento() {
    mostrado_.reset();
    okNew->show();
    okFind->hide();
}

// Shows a document in a fixed order: number, header boxes with their remembered values and
// sub-labels, panels, toolbar by state, authorise button, lines, stock rows, the member's hook,
// then a new snapshot. The snapshot comes last so that loading never counts as an edit.
void VentanaDocumento::MuestraDocumento(const std::optional<DocumentoMostrado>& d) {
    if (!d) {
        estadoSinDocumento();
        return;
    }
    Reloj r;
    mostrado_ = d;
    okFind->show();
    okNew->hide();
    MemVar_1->setText(QString::number(d->numero));
    for (int i = 0; i < cfg_.encabezado.size(); ++i) {
        const Campo& c = cfg_.encabezado[i];
        // A field with no column is the member's own and is left as it is.
        if (c.columna.isEmpty()) continue;
        const int k = d->encabezado.indexOf(c.columna);
        const QVariant v = k < 0 ? QVariant() : d->encabezado.value(k);
        if (auto* f = qobject_cast<QDateTimeEdit*>(campos_[i])) {
            const QDateTime t = leeFecha(v);
            // A missing date shows as blank when blanks are kept; otherwise the invalid value read
            // is passed to the box as it is.
            f->setDateTime(t.isValid() || !cfg_.vaciosConservan ? t : f->minimumDateTime());
        } else {
            fijaTextoCampo(i, TextoValorCampo(c, v).trimmed());
        }
        // The stored value is paired with the text now shown; a later fijaTextoCampo on the box
        // forgets the pairing.
        RecuerdaValorCampo(campos_[i], v, textoCampo(i));
        if (QLabel* sub = subLabels_[i]) {
            QString nombre;
            // The sub-label shows the related row's description, or is emptied when the key is not
            // found there.
            const bool hay = RegistroTabla::Descripcion(store_->db(), c.tablaRelacionada, c.claveRelacionada,
                                                        c.descripcionRelacionada, textoCampo(i), &nombre);
            sub->setText(hay ? nombre : QString());
        }
    }
    // The state is read from the column the store's definition names for it.
    const QString estado = d->estado(store_->definicion().estado);
    ponPaneles(*d);
    ajustaBarra(estado);
    if (botonAutoriza)
        botonAutoriza->setVisible(
            estado == cfg_.autoriza.estado &&
            (cfg_.autoriza.derecho.isEmpty() || VerificaAcceso(nullptr, cfg_.autoriza.derecho, 1)));
    LoadValores();
    muestraFilasStock();
    AlMostrar(*d);
    if (!cfg_.permiso.isEmpty()) VerificaAcceso(Tbar, cfg_.permiso, 2);
    // The snapshot the next HayCambios compares against.
    TomaMostrado();
}

// The boxes whose edits count as changes: header and grid fields that are neither read-only nor
// left out of the save.
QList<QWidget*> VentanaDocumento::cajasEditables() const {
    // Only what a save writes is an edit: a box the save leaves alone (a
    // second key, the supplier a typed order names, a figure) changes with
    // what is looked up, not with what the user edits.
    auto edita = [](const Campo& c) { return !c.soloLectura && c.graba; };
    QList<QWidget*> cajas;
    for (int i = 0; i < campos_.size(); ++i)
        if (edita(cfg_.encabezado[i])) cajas << campos_[i];
    if (grilla_)
        for (int f = 0; f < cfg_.lineas.size(); ++f)
            if (edita(cfg_.lineas[f])) cajas << grilla_->arreglo(f);
    return cajas;
}

void VentanaDocumento::TomaMostrado() { cambios_.toma(cajasEditables()); }

// The Grabar action is enabled by ajustaBarra only for states the store calls editable, so a
// read-only document reports no changes.
bool VentanaDocumento::Grabable() const {
    const QAction* grabar = Tbar->boton(QStringLiteral("Grabar"));
    return grabar && grabar->isEnabled();
}

bool VentanaDocumento::HayCambios() const {
    // Only a document that a save may still change has edits to lose.
    if (!mostrado_ || !Grabable()) return false;
    return cambios_.hay();
}

// Rereads the shown document by its number and second key, dropping what was typed; when it is
// gone, the window clears to no document.
void VentanaDocumento::DescartaCambios() {
    if (!mostrado_) return;
    if (const auto d = store_->lee(mostrado_->numero, mostrado_->segunda)) {
        MuestraDocumento(d);
        return;
    }
    sinDocumento();
}

// Clears every created grid row, unlike estadoSinDocumento, which leaves them.
void VentanaDocumento::sinDocumento() {
    estadoSinDocumento();
    if (grilla_)
        for (int i = 0; i < grilla_->filasCreadas(); ++i) grilla_->LimpiaLinea(i);
}

// Returns whether the caller may go on. With no changes it returns at once; otherwise the user
// chooses to save, discard or stay.
bool VentanaDocumento::ConfirmaSalida(bool* descartados) {
    if (descartados) *descartados = false;
    if (!HayCambios()) return true;
    // The save works on the document shown, whatever number was typed since.
    const QString numero = MemVar_1->text();
    // SaveValores first settles the number box; putting the shown number back there makes that
    // step find nothing to do. The guard restores the typed number on every return.
    MemVar_1->setText(QString::number(mostrado_->numero));
    const auto repone = qScopeGuard([&] { MemVar_1->setText(numero); });
    // A copy, because a successful save takes a new snapshot into `cambios_`.
    const CambiosPendientes cambios = cambios_;
    bool grabo = false;
    const bool sigue = ConfirmaCambios(this, cambios, [&] {
        grabo = true;
        return SaveValores();
    });
    // Dropped once: not asked again on the way to the next document.
    if (sigue && !grabo) {
        cambios_.olvida();
        if (descartados) *descartados = true;
    }
    return sigue;
}

void VentanaDocumento::ponPaneles(const DocumentoMostrado& d) {
    const QString estado = d.estado(store_->definicion().estado);
    // The state panel changes only when the store has a text for the state; otherwise it keeps its
    // old text.
    if (const auto t = store_->textoEstado(estado)) panel(QStringLiteral("Estado"))->setText(*t);
    const QString formato = QString::fromLatin1(kFormatoFechaHora);
    panel(cfg_.panelCreador)
        ->setText(TextoPanelSello(
            {cfg_.prefijoCreador, cfg_.columnaCreador, cfg_.columnaHoraCreador, formato}, d.encabezado));
    panel(QStringLiteral("Autorizo"))
        ->setText(cfg_.prefijoAutorizo + d.encabezado.value(cfg_.columnaAutorizo).toString() +
                  momento(d.encabezado, cfg_.columnaFechaAutorizo));
    panel(QStringLiteral("Entrega"))
        ->setText(TextoPanelSello(
            {QStringLiteral("ENTREGADO: "), cfg_.columnaEntrega, cfg_.columnaFechaEntrega, formato},
            d.encabezado));
    // The "ANULADO" label follows the state on each showing and refresh.
    Label10->setVisible(estado == store_->definicion().estadoAnulado);
}

// Updates only the panels from the stored record; boxes and lines keep what is typed.
void VentanaDocumento::RefrescaEstado() {
    if (!mostrado_) return;
    if (const auto d = store_->lee(mostrado_->numero, mostrado_->segunda)) ponPaneles(*d);
}

void VentanaDocumento::ajustaBarra(const QString& estado) {
    // Printing is allowed in every state unless the config names the one state that prints.
    PonHabilitado(Tbar->boton(QStringLiteral("Imprimir")),
                  cfg_.estadoImprime.isEmpty() || estado == cfg_.estadoImprime);
    PonHabilitado(Tbar->boton(QStringLiteral("Grabar")), store_->editable(estado));
    // An annulled document is not annulled again: no second log entry.
    PonHabilitado(Tbar->boton(QStringLiteral("Borrar")),
                  cfg_.borraDocumento ? cfg_.estadosBorrar.isEmpty() || cfg_.estadosBorrar.contains(estado)
                                      : cfg_.anulacion && store_->anulable(estado));
    // "Nuevo" is off after one use when `nuevoUnaVez` is set, and while a new document is unsaved
    // when `nuevoHastaGrabar` is set.
    oNuevo->setEnabled(cfg_.nuevo && !(cfg_.nuevoUnaVez && nuevoUsado_) &&
                       !(cfg_.nuevoHastaGrabar && nuevoSinGrabar_));
    if (grilla_)
        grilla_->ponModo(store_->editable(estado) ? GrillaLineas::Modo::Edicion
                                                  : GrillaLineas::Modo::Lectura);
}

// Maps the stored line columns onto the grid fields by name. With grid fields [Item, Cantidad] and
// store columns [Cantidad, Item, Costo], each line gives [value 1, value 0]; a field with no
// column, or one the store lacks, gets null.
void VentanaDocumento::LoadValores() {
    if (!grilla_) return;
    // The store's columns into the grid's, by name.
    const QStringList& columnas = store_->definicion().columnasLineas;
    Lineas lineas;
    if (mostrado_) {
        for (const QVariantList& l : mostrado_->lineas) {
            QVariantList fila;
            for (const Campo& c : cfg_.lineas) {
                const int k = c.columna.isEmpty() ? -1 : int(columnas.indexOf(c.columna));
                fila << (k < 0 ? QVariant() : l.value(k));
            }
            lineas << fila;
        }
    }
    grilla_->ponLineas(lineas);
}

// The reverse of LoadValores: each grid line becomes a row in the store's column order. Returns
// false, adding nothing, when the grid refuses its lines.
bool VentanaDocumento::LineasGrilla(Lineas* lineas) {
    Lineas filas;
    if (!grilla_->lineas(&filas)) return false;
    QList<int> llenas;  // the grid row of each line
    for (int i = 0; i < grilla_->filasCreadas(); ++i)
        if (grilla_->lineaLlena(i)) llenas << i;
    for (const QVariantList& f : filas) {
        QVariantList l;
        for (const QString& columna : store_->definicion().columnasLineas) {
            QVariant v;
            bool enGrilla = false;
            // The loop does not stop at a match, so when two saved grid fields name one column,
            // the later field wins.
            for (int c = 0; c < cfg_.lineas.size(); ++c)
                if (cfg_.lineas[c].columna == columna && cfg_.lineas[c].graba) {
                    v = f.value(c);
                    enGrilla = true;
                }
            // A column the grid does not save takes the member's hidden value for the matching
            // filled grid row: with rows 0 and 2 filled, the second line asks for row 2.
            l << (enGrilla ? v : ValorOculto(llenas.value(int(lineas->size())), columna));
        }
        *lineas << l;
    }
    return true;
}

// Rereads by number and second key; a document gone from the store leaves the window with none.
void VentanaDocumento::MuestraDeNuevo() {
    if (!mostrado_) return;
    MuestraDocumento(store_->lee(mostrado_->numero, mostrado_->segunda));
}

// A store error about a header column shows as a hint beside the first box whose column matches
// without case, with the focus there; other errors go to a message box.
void VentanaDocumento::MuestraErrorCambio(const DbError& e) {
    // A number the store refused is shown as the box refuses it: the hint
    // beside the box of its column, the focus there.
    if (const auto* r = dynamic_cast<const ValorFueraDeRango*>(&e)) {
        for (int i = 0; i < cfg_.encabezado.size(); ++i)
            if (cfg_.encabezado[i].columna.compare(r->columna, Qt::CaseInsensitive) == 0 &&
                campos_.value(i)) {
                MuestraAviso(campos_[i], e.texto);
                campos_[i]->setFocus(Qt::OtherFocusReason);
                return;
            }
    }
    MensajeError(e.texto, textos::kErrorDatos, this);
    // A record changed elsewhere is read again after the message, so the user sees what is stored
    // now.
    if (dynamic_cast<const RegistroCambiado*>(&e)) MuestraDeNuevo();
}

// ------------------------------------------------------------ the number box

void VentanaDocumento::alSalirNumero() {
    QString t = MemVar_1->text().trimmed();
    if (t.isEmpty()) {
        // While the focus leaves, the application's focus widget is already
        // the one taking it.
        const bool aNuevo = cfg_.nuevo && QApplication::focusWidget() == oNuevo;
        // Without `vacioComoCero` an empty box reads nothing; with it, empty means document 0.
        if (!cfg_.vacioComoCero || (aNuevo && !mostrado_)) return;
        t = QStringLiteral("0");
    }
    // Another document (or the same one read again) replaces what was typed.
    bool descartados = false;
    if (HayCambios() && !ConfirmaSalida(&descartados)) {
        // The user stays on the document shown, back in its number.
        MemVar_1->setText(QString::number(mostrado_->numero));
        MemVar_1->setFocus(Qt::OtherFocusReason);
        return;
    }
    // The user chose to discard: the shown document is reread so the dropped edits leave the
    // screen, and the typed number is put back.
    if (descartados) {
        // A number refused (or no document) below would leave the dropped
        // edits on screen for a later save to write.
        const QString escrito = MemVar_1->text();
        DescartaCambios();
        MemVar_1->setText(escrito);
    }
    // The member may refuse the number before anything is read.
    if (!RevisaNumero(t)) return;
    const auto d = store_->lee(t);
    if (d) {
        MuestraDocumento(d);
        return;
    }
    // With `conservaSiNoExiste`, the shown document and its boxes stay and the user must correct
    // the number.
    if (cfg_.conservaSiNoExiste) {
        if (!cfg_.avisoNoExiste.isEmpty()) MuestraAviso(MemVar_1, cfg_.avisoNoExiste);
        MemVar_1->setFocus(Qt::OtherFocusReason);
        return;
    }
    sinDocumento();
    if (!cfg_.avisoNoExiste.isEmpty()) MuestraAviso(MemVar_1, cfg_.avisoNoExiste);
    // Without "Nuevo" a number no document has is only a mistake to mend.
    if (!cfg_.nuevo) MemVar_1->setFocus(Qt::OtherFocusReason);
}

// Settles a number typed but not yet read. With document 15 shown, "15" returns false; "16" reads
// 16 and returns true; nothing shown and an empty box returns false. Callers stop on true, so no
// action runs on a document other than the one typed.
bool VentanaDocumento::AsientaNumero() {
    const QString t = MemVar_1->text().trimmed();
    if (mostrado_ && t == QString::number(mostrado_->numero)) return false;
    if (!mostrado_ && t.isEmpty()) return false;
    alSalirNumero();
    return true;
}

// ------------------------------------------------------------ actions

void VentanaDocumento::EjecutaAccion(const QString& clave) { DespachaAccion(clave, *this); }

void VentanaDocumento::Navega(const QString& clave) {
    if (!cfg_.navegacion) return;
    // Top and Bottom start from 0; only Proximo and Previo start from the number in the box.
    qint64 desde = 0;
    if (clave == QLatin1String("Proximo") || clave == QLatin1String("Previo")) {
        bool ok = false;
        desde = MemVar_1->text().trimmed().toLongLong(&ok);
        if (!ok) return;  // no number: nothing changes on screen
    }
    // Unsaved edits are settled before the window moves away.
    if (!ConfirmaSalida()) return;
    // The owner filter and the state filter are passed together; no document found leaves the
    // window showing none.
    const auto n = store_->navega(clave, Y(filtroUsuario_, filtroEstado_), desde);
    MuestraDocumento(n ? store_->leeNavegado(*n) : std::nullopt);
    MemVar_1->setFocus(Qt::OtherFocusReason);
}

// Creates a document stamped with the login and the current time, returning its number; Nuevo
// treats 0 or less as a failure.
qint64 VentanaDocumento::CreaDocumento() {
    const QDateTime ahora = Ahora();
    return store_->crea({{cfg_.columnaCreador, Login}, {cfg_.columnaHoraCreador, ahora}});
}

void VentanaDocumento::nuevoGrabado() {
    // A save ran: "Nuevo" may make the next document.
    if (!nuevoSinGrabar_) return;
    nuevoSinGrabar_ = false;
    // Re-enables "Nuevo" only when it waited for a save, and still respects `nuevoUnaVez`.
    if (cfg_.nuevoHastaGrabar) oNuevo->setEnabled(cfg_.nuevo && !(cfg_.nuevoUnaVez && nuevoUsado_));
}

// Makes a new document, or reuses the login's blank one when `reusaBlanco` is set.
void VentanaDocumento::Nuevo() {
    if (!cfg_.nuevo) return;
    if (!ConfirmaSalida()) return;
    const auto blanco =
        cfg_.reusaBlanco
            ? store_->enBlanco(Y({cfg_.columnaCreador + QStringLiteral(" = ?"), {Login}}, FiltroPropio()))
            : std::nullopt;
    // Only the number is put in the box; the document is read when the focus leaves the box,
    // through alSalirNumero.
    if (blanco) {
        // The login's blank document is used before another is made.
        MemVar_1->setText(QString::number(*blanco));
        MuestraAviso(grilla_ ? grilla_->campo(0, 0) : MemVar_1, cfg_.avisoReuso);
        MemVar_1->setFocus(Qt::OtherFocusReason);
        return;
    }
    // Disabled before the store is called, so a second click cannot make a second document.
    oNuevo->setEnabled(false);
    nuevoUsado_ = true;
    nuevoSinGrabar_ = true;
    okNew->show();
    okFind->hide();
    qint64 numero = 0;
    try {
        numero = CreaDocumento();
    } catch (const DbError& e) {
        MensajeError(e.texto, textos::kErrorDatos, this);
    }
    const auto d = numero > 0 ? store_->lee(numero) : std::nullopt;
    if (d) {
        // The new document as it was made: nothing of the one shown before
        // stays on screen for a save to write into it.
        MuestraDocumento(d);
        // MuestraDocumento's ajustaBarra may have re-enabled "Nuevo" from the flags; it stays off
        // until a later showing or a save re-enables it.
        oNuevo->setEnabled(false);
        okNew->show();
        okFind->hide();
    } else {
        if (cfg_.mensajeCreacion.isEmpty())
            MuestraAviso(MemVar_1, kErrorCreacion);
        else
            Mensaje(cfg_.mensajeCreacion, QString(), QMessageBox::Ok, QMessageBox::Information, this);
        // Failure undoes the flags, so "Nuevo" may be tried again at once.
        oNuevo->setEnabled(true);
        nuevoUsado_ = false;
        nuevoSinGrabar_ = false;
    }
    MemVar_1->setFocus(Qt::OtherFocusReason);
}

// Collects the header values a save writes, keyed by column; returns false at the first box the
// field refuses, with a hint there and the focus on it.
bool VentanaDocumento::ValoresEncabezado(QVariantMap* valores) {
    for (int i = 0; i < cfg_.encabezado.size(); ++i) {
        const Campo& c = cfg_.encabezado[i];
        if (c.columna.isEmpty() || c.soloLectura || !c.graba) continue;
        // With `vaciosConservan`, a blank box writes nothing, so its column keeps the stored
        // value.
        if (cfg_.vaciosConservan && textoCampo(i).trimmed().isEmpty()) continue;
        if (auto* f = qobject_cast<QDateTimeEdit*>(campos_[i])) {
            // A date box writes what ValorGuardadoCampo gives for it, else its date and time as
            // shown.
            valores->insert(c.columna,
                            ValorGuardadoCampo(c, f, textoCampo(i)).value_or(QVariant(f->dateTime())));
            continue;
        }
        bool ok = true;
        const QVariant v = ValorCajaCampo(c, campos_[i], textoCampo(i), &ok);
        if (!ok) {
            MuestraAviso(campos_[i], AvisoCampo(c));
            campos_[i]->setFocus(Qt::OtherFocusReason);
            return false;
        }
        valores->insert(c.columna, v);
    }
    return true;
}

// Saves in a fixed order: settle the number, the member's permission, blank grid lines, required
// fields, the member's checks, header values, the member's additions, lines, then the store. The
// first refusal stops the save and returns false.
bool VentanaDocumento::SaveValores() {
    if (AsientaNumero() || !mostrado_) return false;
    if (!PuedeCambiar()) {
        MuestraAviso(MemVar_1, cfg_.avisoNoPuedeCambiar);
        return false;
    }
    // With `revisaBlancos`, any answer of BuscaLineaBlanco other than the grid's n() stops the
    // save.
    if (grilla_ && cfg_.revisaBlancos && grilla_->BuscaLineaBlanco() != grilla_->n()) {
        grilla_->MuestraAviso(grilla_->campo(0, 0), textos::kLineaEnBlanco);
        return false;
    }
    for (int i = 0; i < cfg_.encabezado.size(); ++i) {
        const Campo& c = cfg_.encabezado[i];
        const QString t = textoCampo(i).trimmed();
        // A required field passes when it is not empty and, if it has a related table, its key is
        // found there.
        if (c.requerido.isEmpty() ||
            (!t.isEmpty() && (c.tablaRelacionada.isEmpty() ||
                              RegistroTabla::Descripcion(store_->db(), c.tablaRelacionada, c.claveRelacionada,
                                                         c.descripcionRelacionada, t, nullptr))))
            continue;
        MuestraAviso(campos_[i], c.requerido);
        campos_[i]->setFocus(Qt::OtherFocusReason);
        return false;
    }
    if (!RevisaGrabar()) return false;
    QVariantMap encabezado;
    if (!ValoresEncabezado(&encabezado)) return false;
    // The member adds header columns of its own after the boxes' values are collected.
    CompletaEncabezado(&encabezado);
    Lineas lineas;
    if (grilla_ && !LineasGrilla(&lineas)) return false;
    try {
        Reloj r;
        store_->guarda(*mostrado_, encabezado, lineas);
    } catch (const DbError& e) {
        // The new-document wait ends even on failure; the error is shown by column where it can
        // be.
        nuevoGrabado();
        MuestraErrorCambio(e);
        return false;
    }
    nuevoGrabado();
    // With `muestraTrasGrabar`, everything is read again; otherwise the boxes stay as typed, the
    // stored values are remembered for the boxes saved, and a new snapshot is taken.
    if (cfg_.muestraTrasGrabar) {
        MuestraDeNuevo();
    } else if (auto d = store_->lee(mostrado_->numero)) {
        mostrado_ = d;
        // The boxes stay as typed; what they hold now is what is stored.
        for (int i = 0; i < cfg_.encabezado.size(); ++i)
            if (encabezado.contains(cfg_.encabezado[i].columna))
                RecuerdaValorCampo(campos_[i], encabezado.value(cfg_.encabezado[i].columna), textoCampo(i));
        Grabado(*d);
        TomaMostrado();
    }
    return true;
}

// Deletes the shown document when its state allows it, the user holds full access to the window
// key and confirms.
void VentanaDocumento::BorraDocumento() {
    if (AsientaNumero() || !mostrado_) return;
    const QString estado = mostrado_->estado(store_->definicion().estado);
    if (!cfg_.estadosBorrar.isEmpty() && !cfg_.estadosBorrar.contains(estado)) return;
    if (!cfg_.permiso.isEmpty() && !TieneDerecho(cfg_.permiso, true)) {
        Mensaje(QString::fromUtf8(kSinDerecho), QString(), QMessageBox::Ok, QMessageBox::Warning, this);
        return;
    }
    if (!Pregunta(textos::kPreguntaBorrado, textos::kTituloBorrado, this)) return;
    try {
        Reloj r;
        // A record changed elsewhere must be caught before the general database error, since it is
        // one, so it gets its own message and a reread.
        korva::BorraDocumento(*store_, *mostrado_, cfg_.estadosBorrar);
    } catch (const RegistroCambiado& e) {
        MuestraErrorCambio(e);
        return;
    } catch (const DbError&) {
        Mensaje(textos::kErrorBorrado, QString(), QMessageBox::Ok, QMessageBox::Warning, this);
        return;
    }
    // The document is gone: the window shows none, its boxes as they were.
    estadoSinDocumento();
    if (grilla_)
        for (int i = 0; i < grilla_->filasCreadas(); ++i) grilla_->LimpiaLinea(i);
}

// Delete mode deletes the record; otherwise the document is annulled, logged under its
// cancellation code, and shown again in its new state.
void VentanaDocumento::Borra() {
    if (cfg_.borraDocumento) {
        BorraDocumento();
        return;
    }
    if (!cfg_.anulacion || AsientaNumero() || !mostrado_) return;
    if (!PuedeCambiar()) {
        MuestraAviso(MemVar_1, cfg_.avisoNoPuedeCambiar);
        return;
    }
    // A state the store does not annul, including annulled, ends here without a message.
    if (!store_->anulable(mostrado_->estado(store_->definicion().estado))) return;
    // The right to annul is the full access of the window's key, asked here
    // and not only through the disabled button.
    if (!cfg_.permiso.isEmpty() && !TieneDerecho(cfg_.permiso, true)) {
        Mensaje(QString::fromUtf8(kSinDerecho), QString(), QMessageBox::Ok, QMessageBox::Warning, this);
        return;
    }
    const QString pregunta =
        cfg_.preguntaAnulacion.isEmpty() ? textos::kPreguntaBorrado : cfg_.preguntaAnulacion;
    if (!Pregunta(pregunta, textos::kTituloBorrado, this)) return;
    // Refused before the log is written when the document moved meanwhile.
    if (!store_->comoMostrado(*mostrado_)) {
        MuestraErrorCambio(RegistroCambiado(false));
        return;
    }
    // A copy of the document as confirmed, since MuestraDeNuevo replaces `mostrado_`.
    const DocumentoMostrado d = *mostrado_;
    // A document without a cancellation code is deleted, not logged.
    if (!cfg_.codigoAnulacion.isEmpty()) RegistraAnulacion(cfg_.codigoAnulacion, d.numero);
    try {
        store_->anula(d);
    } catch (const RegistroCambiado& e) {
        MuestraErrorCambio(e);
        return;
    } catch (const DbError&) {
        Mensaje(textos::kErrorBorrado, QString(), QMessageBox::Ok, QMessageBox::Warning, this);
        return;
    }
    DespuesDeAnular(d);
    MuestraDeNuevo();
}

// QList::value gives a default Campo for an index out of range, so such an index gets no
// catalogue.
QString VentanaDocumento::FuenteBrowse(int i, int* tipo) const {
    *tipo = cfg_.encabezado.value(i).tipoBrowse;
    return cfg_.encabezado.value(i).browse;
}

// F4 opens a catalogue for whichever box has the focus: the document table for the number box, the
// field's declared source for a header box, otherwise the grid's own.
void VentanaDocumento::Browse() {
    QWidget* activo = QApplication::focusWidget();
    if (activo == MemVar_1) {
        BrowseCatalogo::Abre(1, store_->definicion().tablaEncabezado, MemVar_1, true);
        return;
    }
    const int i = campos_.indexOf(activo);
    if (i >= 0) {
        int tipo = 1;
        const QString fuente = FuenteBrowse(i, &tipo);
        // A header field with no catalogue source does nothing.
        if (!fuente.isEmpty()) BrowseCatalogo::Abre(tipo, fuente, activo, true);
        return;
    }
    if (grilla_) grilla_->Browse(activo);
}

void VentanaDocumento::Foto() {
    // A document without a photo kind keeps no pictures: "Foto" does nothing.
    if (cfg_.tipoFoto.isEmpty()) return;
    // The photo is attached to the number typed in the box.
    AdjuntaFotoDocumento(cfg_.tipoFoto, MemVar_1->text().trimmed(), this);
}

// ------------------------------------------------------------ header fields

void VentanaDocumento::dejaCampo(int i) {
    const Campo& c = cfg_.encabezado[i];
    QString t = textoCampo(i);
    if (c.mayusculas && t != t.toUpper()) {
        t = t.toUpper();
        fijaTextoCampo(i, t);
    }
    // An empty box skips the lookup and leaves its sub-label as it was.
    if (QLabel* sub = subLabels_[i]; sub && !t.trimmed().isEmpty()) {
        QString nombre;
        if (!RegistroTabla::Descripcion(store_->db(), c.tablaRelacionada, c.claveRelacionada,
                                        c.descripcionRelacionada, t, &nombre)) {
            sub->clear();
            MuestraAviso(campos_[i], AvisoRelacionado(c));
            // Fields listed in `avisoSinFoco` show the hint but let the focus go, and the member's
            // hook still runs.
            if (cfg_.avisoSinFoco.contains(c.nombre)) {
                CampoDejado(i);
                return;
            }
            campos_[i]->setFocus(Qt::OtherFocusReason);
            return;
        }
        sub->setText(nombre);
    }
    CampoDejado(i);
}

void VentanaDocumento::enfocaSiguiente(int i) {
    // With `grabaAlFinal`, Enter on the last header box saves, when the toolbar allows, and
    // returns to the number box.
    if (cfg_.grabaAlFinal && i == campos_.size() - 1) {
        GrabaPorTeclado();
        MemVar_1->setFocus(Qt::TabFocusReason);
        return;
    }
    // A disabled box takes no focus: the next one does.
    int j = i + 1;
    while (j < campos_.size() && cfg_.encabezado[j].navega.value_or(true) && !campos_[j]->isEnabled()) ++j;
    // Past the header, the focus goes to the grid's first cell when the grid is shown, else back
    // to the number box.
    if (j < campos_.size() && cfg_.encabezado[j].navega.value_or(true)) {
        campos_[j]->setFocus(Qt::TabFocusReason);
    } else if (grilla_ && grilla_->isVisible()) {
        grilla_->enfoca(0, 0);
    } else {
        MemVar_1->setFocus(Qt::TabFocusReason);
    }
}

void VentanaDocumento::enfocaAnterior(int i) {
    // A field may name the field Up goes to (one that skips a neighbour).
    const std::optional<Salto> arriba = i >= 0 ? cfg_.encabezado[i].teclas.arriba : std::nullopt;
    if (arriba && arriba->columna >= 0 && arriba->columna < campos_.size())
        campos_[arriba->columna]->setFocus(Qt::BacktabFocusReason);
    else if (i <= 0)
        MemVar_1->setFocus(Qt::BacktabFocusReason);
    else
        campos_[i - 1]->setFocus(Qt::BacktabFocusReason);
}

// Handles a key in the number box (i = -1) or header box i; returns true when the key is consumed
// and must not reach the box.
bool VentanaDocumento::teclaEncabezado(int i, QKeyEvent* k) {
    // A field outside the Up/Down/Enter chain (a remark) keeps its keys.
    if (i >= 0 && !cfg_.encabezado[i].navega.value_or(true) && k->key() != Qt::Key_F4) return false;
    // A box's own moves, declared on its Campo (the Salto's column is a header box).
    if (i >= 0) {
        const TeclasColumna& propias = cfg_.encabezado[i].teclas;
        std::optional<Salto> salto;
        if (k->key() == Qt::Key_Up) salto = propias.arriba;
        if (k->key() == Qt::Key_Down) salto = propias.abajo;
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) salto = propias.enter;
        // A declared move to a column outside the header is ignored and the default handling below
        // runs.
        if (salto && salto->columna >= 0 && salto->columna < campos_.size()) {
            campos_[salto->columna]->setFocus(k->key() == Qt::Key_Up ? Qt::BacktabFocusReason
                                                                     : Qt::TabFocusReason);
            return true;
        }
    }
    switch (k->key()) {
        case Qt::Key_F4:
            Browse();
            return true;
        case Qt::Key_Up:
            if (i < 0) return false;
            enfocaAnterior(i);
            return true;
        case Qt::Key_Down:
        case Qt::Key_Return:
        case Qt::Key_Enter:
            if (i < 0)
                campos_.isEmpty() ? alSalirNumero() : campos_[0]->setFocus(Qt::TabFocusReason);
            else
                enfocaSiguiente(i);
            return true;
        default:
            // A list of the header takes no typing.
            return i >= 0 && qobject_cast<QComboBox*>(campos_[i]) && !k->text().isEmpty();
    }
}

void VentanaDocumento::MuestraMenuEquivalencias(int i) {
    if (!ePop) return;
    // The row is kept for the menu's triggered handler, which writes the chosen code into it.
    filaEquivalencia_ = i;
    MuestraEquivalencias(grilla_->texto(0, i), nullptr, ePop->findChild<QAction*>(QStringLiteral("eq(0)")));
    ePop->popup(QCursor::pos());
}

// Filters in order: material-list keys, the item box lock, the equivalence double click, then
// focus and keys of the number and header boxes.
bool VentanaDocumento::eventFilter(QObject* o, QEvent* e) {
    if (o == Combo2 && e->type() == QEvent::KeyPress) return true;  // no typing into the material lists
    if (const FilaStock& s = cfg_.filaStock;
        grilla_ && s.itemFijoConCantidad && (e->type() == QEvent::FocusIn || e->type() == QEvent::KeyPress)) {
        int f = -1;
        const int fila = grilla_->ubicacion(o, &f);
        // In an editable row an item box is locked while its row's quantity holds text, so
        // quantity 5 fixes the item until the quantity is cleared.
        if (fila >= 0 && f == s.item && grilla_->modo() == GrillaLineas::Modo::Edicion &&
            !grilla_->filaLectura(fila))
            qobject_cast<QLineEdit*>(o)->setReadOnly(!grilla_->texto(s.cantidad, fila).isEmpty());
    }
    if (ePop && e->type() == QEvent::MouseButtonDblClick) {
        int f = -1;
        const int fila = grilla_->ubicacion(o, &f);
        if (fila >= 0 && f == 0 && grilla_->modo() == GrillaLineas::Modo::Edicion) {
            Protege(this, [&] { MuestraMenuEquivalencias(fila); });
            return true;
        }
    }
    const int i = o == MemVar_1 ? -1 : campos_.indexOf(qobject_cast<QWidget*>(o));
    // Other watched widgets only pass through.
    if (o != MemVar_1 && i < 0) return QMainWindow::eventFilter(o, e);
    switch (e->type()) {
        case QEvent::FocusIn:
            SeleccionaTexto(qobject_cast<QWidget*>(o));
            break;
        case QEvent::FocusOut: {
            const auto razon = static_cast<QFocusEvent*>(e)->reason();
            // `ocupada_` stops a second focus-out from running while the first is still handled,
            // as the handlers move focus and open message boxes. Losing focus to another window or
            // a popup does not count as leaving the box.
            if (ocupada_ || razon == Qt::ActiveWindowFocusReason || razon == Qt::PopupFocusReason) break;
            ocupada_ = true;
            Protege(this, [&] { i < 0 ? alSalirNumero() : dejaCampo(i); });
            ocupada_ = false;
            break;
        }
        case QEvent::KeyPress: {
            bool hecho = false;
            Protege(this, [&] { hecho = teclaEncabezado(i, static_cast<QKeyEvent*>(e)); });
            if (hecho) return true;
            break;
        }
        default:
            break;
    }
    return QMainWindow::eventFilter(o, e);
}

// True when the grid holds exactly the stored lines; otherwise the user is told to save first.
// Needs a shown document.
bool VentanaDocumento::GrillaComoGuardada() {
    Lineas lineas;
    if (grilla_ && !LineasGrilla(&lineas)) return false;
    if (!DocumentoStore::MismasLineas(lineas, mostrado_->lineas)) {
        Mensaje(textos::kCambiosSinGrabar, QString(), QMessageBox::Ok, QMessageBox::Information, this);
        return false;
    }
    return true;
}

// Runs a member's posting step on the shown document only when it is in state `desde` and its grid
// matches what is stored; it reads the document again whether or not the step succeeded.
bool VentanaDocumento::PosteaMostrado(const QString& desde, const std::function<void()>& postea) {
    if (AsientaNumero() || !mostrado_ || mostrado_->estado() != desde || !GrillaComoGuardada()) return false;
    bool posteado = false;
    try {
        postea();
        posteado = true;
    } catch (const DbError& e) {
        MensajeError(e.texto, textos::kErrorDatos, this);
    }
    MuestraDeNuevo();
    return posteado;
}

// ---------------------------------------------------------- stock grid rows

void VentanaDocumento::GrabaPorTeclado() {
    // Only when the toolbar allows Grabar, so a keyboard save follows the same rule as the button.
    if (Tbar->permite(QStringLiteral("Grabar"))) EjecutaAccion(QStringLiteral("Grabar"));
}

// Authorises the shown document as the login at the current time, with the right checked here too.
void VentanaDocumento::Autoriza() {
    if (AsientaNumero() || !mostrado_) return;
    // The right is asked where the authorisation runs, not only by hiding the button.
    if (!cfg_.autoriza.derecho.isEmpty() && !VerificaAcceso(nullptr, cfg_.autoriza.derecho, 1)) {
        Mensaje(QString::fromUtf8(kSinDerecho), QString(), QMessageBox::Ok, QMessageBox::Warning, this);
        return;
    }
    // Disabled while the store writes, then enabled again on both the success and the failure
    // path.
    botonAutoriza->setEnabled(false);
    try {
        store_->autoriza(*mostrado_, Login, Ahora());
    } catch (const DbError& e) {
        botonAutoriza->setEnabled(true);
        MuestraErrorCambio(e);
        return;
    }
    botonAutoriza->setEnabled(true);
    MuestraDeNuevo();
}

void VentanaDocumento::lineaDejada(int f, int i) {
    const FilaStock& s = cfg_.filaStock;
    // A row's item or warehouse that fails its check does not reach the member's hook.
    if (s.item >= 0 && f == s.item && !RevisaItemFila(i)) return;
    if (s.bodega >= 0 && f == s.bodega && !RevisaBodegaFila(i)) return;
    CampoLineaDejado(f, i);
}

void VentanaDocumento::muestraFilasStock() {
    // The names and figures of the rows of a document that holds its warehouses in its rows.
    const FilaStock& s = cfg_.filaStock;
    // Only grids whose rows hold both an item and a warehouse.
    if (!grilla_ || s.item < 0 || s.bodega < 0) return;
    GrillaLineas* g = grilla_;
    for (int i = 0; i < g->filasCreadas(); ++i) {
        if (!g->lineaLlena(i)) continue;
        const QString item = g->texto(s.item, i);
        const QString bodega = g->texto(s.bodega, i);
        // An item not stocked in its warehouse shows without description and figures.
        if (const auto it = BuscaItemBodega(store_->db(), item, bodega)) {
            g->etiqueta(s.item, i)->setText(it->descripcion);
            g->etiqueta(s.item, i)->setToolTip(it->descripcion);
            Figuras(i);
        }
        if (const auto nombre = NombreBodega(store_->db(), bodega))
            g->etiqueta(s.bodega, i)->setText(*nombre);
    }
}

std::optional<ItemBodega> VentanaDocumento::BuscaItemFila(const QString& item) const {
    return BuscaItemBodega(store_->db(), item);
}

void VentanaDocumento::Figuras(int i) {
    const FilaStock& s = cfg_.filaStock;
    // Nothing to fill without a warehouse column or without any figure column.
    if (s.bodega < 0 || (s.existencias < 0 && s.disponibles < 0)) return;
    const QString item = grilla_->texto(s.item, i);
    const QString bodega = grilla_->texto(s.bodega, i);
    const double existencia = ExistenciaFecha(item, bodega, Ahora());
    if (s.existencias >= 0) grilla_->fija(s.existencias, i, existencia);
    // The available figure is the stock now plus the committed quantity: 12 in stock and 3
    // committed show 15.
    if (s.disponibles >= 0) grilla_->fija(s.disponibles, i, existencia + CantidadComprometida(item, bodega));
}

void VentanaDocumento::LimpiaFiguras(int i) {
    for (int f : {cfg_.filaStock.existencias, cfg_.filaStock.disponibles})
        if (f >= 0) grilla_->fija(f, i, QVariant());
}

void VentanaDocumento::EligeEquivalencia(int i, const QString& item, const QString& bodega) {
    const FilaStock& s = cfg_.filaStock;
    // A read-only row takes no equivalence.
    if (s.item < 0 || grilla_->filaLectura(i)) return;
    grilla_->fijaTexto(s.item, i, item);
    if (s.bodega >= 0) grilla_->fijaTexto(s.bodega, i, bodega);
    LimpiaFiguras(i);
    // The new code and warehouse are checked like typed ones; the focus moves on to the quantity
    // only when both pass.
    if (!RevisaItemFila(i) || (s.bodega >= 0 && !RevisaBodegaFila(i))) return;
    if (s.cantidad >= 0) grilla_->enfoca(s.cantidad, i);
}

// Checks the item of grid row i: duplicates, equivalences, existence; fills its description and,
// when rows hold no warehouse, its figures. Returns false and leaves the focus or hint on the row
// when it fails.
bool VentanaDocumento::RevisaItemFila(int i) {
    const FilaStock& s = cfg_.filaStock;
    GrillaLineas* g = grilla();
    if (g->filaLectura(i)) return false;
    // An item box that takes no typing (a line another step owns) is never
    // emptied as a duplicate of a text typed.
    const auto* caja = qobject_cast<const QLineEdit*>(g->campo(s.item, i));
    const bool fija = caja && caja->isReadOnly();
    // With ComoEscrito, only a code the user changed in an editable box is tested as a duplicate.
    if (s.duplicado == Duplicado::ComoEscrito && !fija && caja && caja->isModified() &&
        g->SaltaADuplicado(s.item, i, true))
        return false;
    QString item = g->texto(s.item, i);
    if (item.isEmpty()) {
        g->etiqueta(s.item, i)->clear();
        return false;
    }
    // The code is replaced by its equivalence and uppercased in the box before any lookup.
    item = BuscaEquivalencia(item).toUpper();
    g->fijaTexto(s.item, i, item);
    // An item typed twice: the cursor goes to the row that holds it.
    if (s.duplicado == Duplicado::VaAlPrimero && g->SaltaADuplicado(s.item, i)) return false;
    // A code holding a NUL names no item: the member is not asked.
    const auto it = TieneTextoConNulo({item}) ? std::nullopt : BuscaItemFila(item);
    if (!it) {
        g->MuestraAviso(g->campo(s.item, i), s.textoNoExiste);
        if (s.bodega >= 0) g->fijaTexto(s.bodega, i, QString());
        g->etiqueta(s.item, i)->clear();
        LimpiaFiguras(i);
        g->enfoca(s.item, i);
        return false;
    }
    g->etiqueta(s.item, i)->setText(it->descripcion);
    g->etiqueta(s.item, i)->setToolTip(it->descripcion);
    if (s.bodega < 0) Figuras(i);
    // A deactivated item is warned about, but the check still passes.
    if (it->desactivado) {
        g->MuestraAviso(g->campo(s.item, i), s.textoDesactivado);
        g->enfoca(s.item, i);
    }
    return true;
}

// Checks the warehouse of row i in turn: it exists, the login may use it, and the row's item is
// stocked there. Then it proposes the current cost and fills the figures.
bool VentanaDocumento::RevisaBodegaFila(int i) {
    const FilaStock& s = cfg_.filaStock;
    GrillaLineas* g = grilla();
    const QString bodega = g->texto(s.bodega, i).trimmed();
    if (bodega.isEmpty()) return false;
    QWidget* caja = g->campo(s.bodega, i);
    const auto nombre = NombreBodega(store().db(), bodega);
    if (!nombre) {
        g->MuestraAviso(caja, textos::kBodegaNoExiste);
        g->etiqueta(s.bodega, i)->clear();
        g->enfoca(s.bodega, i);
        return false;
    }
    if (!BodegaDeUsuario(store().db(), Login, bodega)) {
        g->MuestraAviso(caja, s.textoNoAutorizado);
        g->fijaTexto(s.bodega, i, QString());
        g->enfoca(s.bodega, i);
        return false;
    }
    g->etiqueta(s.bodega, i)->setText(*nombre);
    if (!BuscaItemBodega(store().db(), g->texto(s.item, i), bodega)) {
        g->MuestraAviso(caja, s.textoSinItem);
        g->enfoca(s.bodega, i);
        return false;
    }
    // The value proposed is the current cost, over whatever was typed.
    if (s.valor >= 0) g->fija(s.valor, i, CostoActual(g->texto(s.item, i), bodega, Ahora()));
    Figuras(i);
    return true;
}

// ------------------------------------------------------------ the maintenance system

std::optional<QString> VentanaDocumento::RevisaOrdenTrabajo(int i, const QString& maquina,
                                                            const QString& noLocalizada) {
    QWidget* caja = campos_.value(i);
    const auto ot = mantenimiento_ ? mantenimiento_->ot(textoCampo(i)) : std::nullopt;
    if (!ot) {
        MuestraAviso(caja, noLocalizada);
        caja->setFocus(Qt::OtherFocusReason);
        return std::nullopt;
    }
    // A closed order is warned about but still accepted when the machine matches.
    if (ot->cerrada) {
        MuestraAviso(caja, textos::kOTCerrada);
        caja->setFocus(Qt::OtherFocusReason);
    }
    // The machine is compared without case after trimming the given name.
    if (ot->maquina.compare(maquina.trimmed(), Qt::CaseInsensitive) != 0) {
        MuestraAviso(caja, textos::kOTOtraMaquina);
        caja->setFocus(Qt::OtherFocusReason);
        return std::nullopt;
    }
    return ot->descripcion;
}

void VentanaDocumento::muestraListas(bool ver) {
    Combo2->setVisible(ver);
    // Hiding the list leaves its entries; they are refilled at each showing.
    if (!ver || !mantenimiento_) return;
    Combo2->clear();
    // The code rides in the entry's data: no width is assumed.
    for (const auto& [codigo, descripcion] : mantenimiento_->listasMateriales())
        Combo2->addItem(codigo + QLatin1Char(' ') + descripcion, codigo);
}

// Copies a material list into the grid from row 0, checking each item as it goes; a failed check
// does not stop the copy. Rows after the last copied are cleared, up to and including row n().
void VentanaDocumento::CopiaLista(const QString& lista) {
    if (!mantenimiento_ || lista.isEmpty() || !grilla_) return;
    // Refused while any grid row is read-only, so owned lines are not overwritten.
    if (grilla_->hayFilaLectura()) {
        grilla_->MuestraAviso(Combo2, cfg_.avisoFilaFija);
        return;
    }
    int k = 0;
    for (const auto& [item, cantidad] : mantenimiento_->lineasLista(lista)) {
        // Lines beyond row n() are dropped.
        if (k > grilla_->n()) break;
        grilla_->fijaTexto(cfg_.filaStock.item, k, item);
        LimpiaFiguras(k);
        RevisaItemFila(k);
        grilla_->fija(cfg_.filaStock.cantidad, k, cantidad);
        ++k;
    }
    for (; k <= grilla_->n(); ++k) grilla_->LimpiaLinea(k);
    grilla_->enfoca(cfg_.filaStock.item, 0);
}

}  // namespace korva
