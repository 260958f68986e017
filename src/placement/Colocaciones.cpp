/*
 * Runs the purchase-placement window, which has three tabs. The first is a tree of authorised
 * requisition lines and their quotations, where lines are marked for a request for quotation,
 * quoted, accepted or annulled. The second is a tree of accepted lines grouped by authoriser,
 * supplier, destination and item, from which lines are placed. The third is an order form whose
 * table collects the placed lines until Procesar creates the purchase order. ColocacionesStore
 * `store_` does the reads and writes, and each tree node carries in its data roles what the
 * actions need (requisition number, item, Nit, quotation number, mark), so the actions read the
 * node, not its text. Node keys start with a two-letter level tag ("AA" requisition, "BB" item,
 * "CC" quotation in the quotation tree; "DD" line in the placement tree), and each action checks
 * that tag first; OrdenIniciada, TotalOrden, DestinoOrden and Label2 hold the order being built,
 * fixed by the first line placed and cleared after a created order.
 */
#include "placement/Colocaciones.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QCursor>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHash>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QPushButton>
#include <QStyle>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>
#include <QToolBar>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QVBoxLayout>
#include <functional>
#include <optional>

#include "catalog/Catalogo.h"
#include "catalog/ConsultaExistencias.h"
#include "catalog/Equivalencias.h"
#include "compartidas/Anulaciones.h"
#include "comun/ControlReporte.h"
#include "comun/DerechoAccion.h"
#include "comun/Estado.h"
#include "comun/MsgC.h"
#include "comun/Rutinas.h"
#include "comun/Setup.h"
#include "comun/Textos.h"
#include "comun/Ventanas.h"
#include "patterns/EstadoRegistro.h"
#include "patterns/ValidaCampo.h"
#include "platform/Mensajes.h"
#include "platform/Numero.h"
#include "platform/Reloj.h"
#include "purchasing/Cotizaciones.h"
#include "suppliers/Proveedores.h"

namespace korva {

namespace {

// Message for ResultadoColocacion::Cambiada in muestraResultado, which follows it with the
// requisition and the item.
const QString kLineaNoAutorizada =
    QStringLiteral("La linea de la Requisicion ya no esta Autorizada, Verifique");

// The hourglass while a tree is built.
class Espera {
  public:
    Espera() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    // The check keeps a scope from restoring an override cursor when none is active; each Espera
    // sets one and restores at most one.
    ~Espera() {
        if (QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
    }
    // Copies are barred so that one scope can never restore the cursor twice.
    Espera(const Espera&) = delete;
    Espera& operator=(const Espera&) = delete;
};

// A value followed by blanks up to `ancho` characters, never cut.
QString Relleno(QString valor, int ancho) { return RellenaIzquierda(valor, ancho, QStringLiteral(" ")); }

// Day, the month's short name and year, joined by "-".
QString FechaCorta(const QDateTime& f) {
    // An invalid date gives an empty text, so the node text keeps its ", " separators with nothing
    // between them.
    return f.isValid() ? QLocale(QLocale::Spanish).toString(f.date(), QStringLiteral("dd-MMM-yyyy"))
                       : QString();
}

QString TextoRequisicion(const LineaColocacion& l) {
    // The number is zero-padded to ten digits (requisition 123 shows as "0000000123"), then the
    // date, `nacional` and the remarks.
    return QStringLiteral("%1").arg(l.numero, 10, 10, QLatin1Char('0')) + QStringLiteral(", ") +
           FechaCorta(l.fechaProceso) + QStringLiteral(", ") + l.nacional + QStringLiteral(", ") +
           l.observaciones;
}

// Recent (5) while under 720 minutes lie between the process date and
// today's midnight; older (6) otherwise.
int ImagenRequisicion(const LineaColocacion& l) {
    // A line with no process date is shown as older (image 6).
    if (!l.fechaProceso.isValid()) return 6;
    // Minutes from the process time to today's midnight: processed at 18:00 yesterday gives 360,
    // so 5; at 08:00 yesterday gives 960, so 6; a time after today's midnight gives a negative
    // count, so 5.
    const qint64 minutos = l.fechaProceso.secsTo(QDateTime(Hoy(), QTime(0, 0))) / 60;
    return minutos < 720 ? 5 : 6;
}

QString TextoItem(const LineaColocacion& l) {
    // Node text of an item line: the code padded to 12, its name, the quantity ordered, the
    // quotation count (empty when `noCot` is null), `enRQ`, `enCO` and the item remarks.
    return Relleno(l.item.trimmed(), 12) + QStringLiteral(", ") + l.nombreItem +
           QStringLiteral(", Pedidos ==>") + FormateaNumero(l.cantidad, QStringLiteral("###,##0.00")) +
           QStringLiteral(", No Cotizaciones => ") +
           (l.noCot.isNull() ? QString() : FormateaNumero(l.noCot.toDouble(), QStringLiteral("00"))) +
           QStringLiteral(", ") + l.enRQ + QStringLiteral(", ") + l.enCO + QStringLiteral(", ") +
           l.observaItem;
}

bool Vigente(const CotizacionColocacion& q) {
    // Live while the limit date is today or later; a quotation with no limit date is never live.
    // The result picks image 1 or 2 and the node's mark.
    return q.fechaLimite.isValid() && q.fechaLimite.date() >= Hoy();
}

// `dcto` is ", Dcto " in the tree as built and " Dcto " in a node "Cotizar
// Item" wrote.
QString TextoCotizacion(const CotizacionColocacion& q, const QString& dcto = QStringLiteral(", Dcto ")) {
    // Nit and quotation number are padded to 15 so the columns line up in the tree, then come the
    // supplier name, value, discount and limit date.
    return Relleno(q.nit.trimmed(), 15) + QStringLiteral(", ") + Relleno(q.noCotizacion.trimmed(), 15) +
           QStringLiteral(", ") + q.razonSocial + QStringLiteral(", ") +
           FormateaNumero(q.valor, QStringLiteral("$####,###,###")) + dcto +
           FormateaNumero(q.descuento, QStringLiteral("#0%")) + QStringLiteral(", ") +
           FechaCorta(q.fechaLimite);
}

// The menu key that opens the window. The window has no "Grabar": the
// access this key grants is what each action that writes asks again where it
// runs, as a profile may have lost it since the window opened.
const QString kPrograma = QStringLiteral("Colocaciones");

// A caption and an editable combo put on a toolbar; a typed value filters without being added to
// the list (NoInsert), and the box starts on ColocacionesStore::kTodos.
QComboBox* FiltroBarra(QToolBar* barra, const char* nombre, const QString& titulo) {
    auto* etiqueta = new QLabel(titulo, barra);
    barra->addWidget(etiqueta);
    auto* c = new QComboBox(barra);
    c->setObjectName(QLatin1String(nombre));
    c->setEditable(true);
    c->setInsertPolicy(QComboBox::NoInsert);
    c->setMinimumWidth(140);
    c->setEditText(ColocacionesStore::kTodos);
    barra->addWidget(c);
    return c;
}

QPushButton* Boton(QWidget* padre, const char* nombre, const QString& texto, const QString& ayuda = {}) {
    // The tooltip is set only when help text is given.
    auto* b = new QPushButton(texto, padre);
    b->setObjectName(QLatin1String(nombre));
    if (!ayuda.isEmpty()) b->setToolTip(ayuda);
    return b;
}

QLineEdit* Caja(QWidget* padre, const char* nombre, const QString& texto = {}) {
    auto* e = new QLineEdit(texto, padre);
    e->setObjectName(QLatin1String(nombre));
    return e;
}

QLabel* Etiqueta(QWidget* padre, const char* nombre) {
    auto* l = new QLabel(padre);
    l->setObjectName(QLatin1String(nombre));
    return l;
}

// A popup's items named "<array>(i)" from 1; a "-" caption is a separator.
QList<QAction*> Elementos(QMenu* menu, const char* arreglo, const QStringList& titulos) {
    // Slot 0 is null so that out[i] is the action named "<array>(i)"; a separator takes a number
    // too, so in ocot "Salir" is index 7.
    QList<QAction*> out{nullptr};
    for (int i = 0; i < titulos.size(); ++i) {
        QAction* a = titulos[i] == QLatin1String("-") ? menu->addSeparator() : menu->addAction(titulos[i]);
        a->setObjectName(QStringLiteral("%1(%2)").arg(QLatin1String(arreglo)).arg(i + 1));
        out << a;
    }
    return out;
}

template <class T>
void MuestraSinModo(T* w) {
    // raise and activateWindow bring a window that is already open to the front instead of only
    // showing it.
    w->show();
    w->raise();
    w->activateWindow();
}

}  // namespace

// construye must run first: carga fills the combos, trees and date boxes it creates.
Colocaciones::Colocaciones() : store_(Conexion()) {
    construye();
    carga();
}

Colocaciones::~Colocaciones() = default;

void Colocaciones::construye() {
    setObjectName(QStringLiteral("Colocaciones"));
    setWindowTitle(QStringLiteral("Colocaciones"));

    // The picture lists: only the positions the nodes use carry a picture.
    QStyle* s = style();
    // Slots 0–11 for the quotation tree, indexed by the image numbers its nodes get (1/2 quotation
    // live or not, 3 user, 4 destination, 5/6 requisition, 8 item, 10 root, 11 marked item); the
    // slots not set here hold null icons.
    for (int i = 0; i < 12; ++i) ImageList2 << QIcon();
    ImageList2[1] = s->standardIcon(QStyle::SP_DialogApplyButton);
    ImageList2[2] = s->standardIcon(QStyle::SP_DialogCancelButton);
    ImageList2[3] = s->standardIcon(QStyle::SP_DirHomeIcon);
    ImageList2[4] = s->standardIcon(QStyle::SP_ArrowRight);
    ImageList2[5] = s->standardIcon(QStyle::SP_FileDialogNewFolder);
    ImageList2[6] = s->standardIcon(QStyle::SP_DirClosedIcon);
    ImageList2[8] = s->standardIcon(QStyle::SP_FileIcon);
    ImageList2[10] = s->standardIcon(QStyle::SP_ComputerIcon);
    ImageList2[11] = s->standardIcon(QStyle::SP_FileDialogDetailedView);
    // Slots 0–12 for the placement tree, indexed by the image numbers ArmaCompras passes to
    // NodoArbol.
    for (int i = 0; i < 13; ++i) ImageList1 << QIcon();
    ImageList1[1] = s->standardIcon(QStyle::SP_ComputerIcon);
    ImageList1[2] = s->standardIcon(QStyle::SP_DirHomeIcon);
    ImageList1[3] = s->standardIcon(QStyle::SP_DriveNetIcon);
    ImageList1[4] = s->standardIcon(QStyle::SP_ArrowRight);
    ImageList1[5] = s->standardIcon(QStyle::SP_FileIcon);
    ImageList1[6] = s->standardIcon(QStyle::SP_DialogApplyButton);

    SSTab1 = new QTabWidget(this);
    SSTab1->setObjectName(QStringLiteral("SSTab1"));
    SSTab1->addTab(pestanaCotizaciones(), QStringLiteral("Cotizaciones"));
    SSTab1->addTab(pestanaColocaciones(), QStringLiteral("Colocaciones "));
    SSTab1->addTab(pestanaOrden(), QStringLiteral("Orden de Compra"));
    // Opening the third tab, the order form, puts the cursor in the required date, the one field
    // procesa insists on.
    connect(SSTab1, &QTabWidget::currentChanged, this, [this](int i) {
        if (i == 2) oFecreq->setFocus();
    });
    setCentralWidget(SSTab1);

    omenu = new QMenu(QStringLiteral("omenu"), this);
    omenu->setObjectName(QStringLiteral("omenu"));
    // Popup of the quotation tree; alClicCotiza shows or hides its entries for the node's level
    // before opening it.
    ocot = Elementos(
        omenu, "ocot",
        {QStringLiteral("Cotizar Item"), QStringLiteral("Aceptar Solo esta"),
         QStringLiteral("Pasar a Cotizar Todos"), QStringLiteral("Anular Item en Cotizacion"),
         QStringLiteral("Desmarcar Toda la Cotizacion"), QStringLiteral("-"), QStringLiteral("Salir")});
    // Entries are wired by their Elementos index; "Salir" (7) gets no handler, so choosing it only
    // closes the menu.
    connect(ocot[1], &QAction::triggered, this, [this] { Protege(this, [this] { cotizaItem(); }); });
    connect(ocot[2], &QAction::triggered, this, [this] { Protege(this, [this] { aceptaCotizacion(); }); });
    // Marking or unmarking a whole requisition runs outside Protege and asks no right: it changes
    // only the tree's marks.
    connect(ocot[3], &QAction::triggered, this, [this] { marcaRequisicion(true); });
    connect(ocot[4], &QAction::triggered, this, [this] { Protege(this, [this] { anulaItem(); }); });
    connect(ocot[5], &QAction::triggered, this, [this] { marcaRequisicion(false); });

    ocom = new QMenu(QStringLiteral("ocom"), this);
    ocom->setObjectName(QStringLiteral("ocom"));
    // Popup of the placement tree, opened by alClicCompras on line nodes only: 1 places the line,
    // 3 every line of its requisition, 5 reverses it, 6 only closes the menu.
    ocomp = Elementos(ocom, "ocomp",
                      {QStringLiteral("Colocar Solo esta Requisiscion"), QStringLiteral("-"),
                       QStringLiteral("Colorcar Todos las Requisiciones"), QStringLiteral("-"),
                       QStringLiteral("Reversar"), QStringLiteral("Salir")});
    connect(ocomp[1], &QAction::triggered, this, [this] { Protege(this, [this] { colocaUna(); }); });
    connect(ocomp[3], &QAction::triggered, this, [this] { Protege(this, [this] { colocaTodas(); }); });
    connect(ocomp[5], &QAction::triggered, this, [this] { Protege(this, [this] { reversa(); }); });

    // The window's own menu; its entries get names here and no handlers.
    f1 = new QMenu(QStringLiteral("oForma"), this);
    f1->setObjectName(QStringLiteral("f1"));
    f1->addSeparator()->setObjectName(QStringLiteral("f3"));
    f1->addAction(QStringLiteral("Salida"))->setObjectName(QStringLiteral("f4"));
}

QWidget* Colocaciones::pestanaCotizaciones() {
    auto* p = new QWidget;
    auto* v = new QVBoxLayout(p);
    CoolBar1 = new QToolBar(p);
    CoolBar1->setObjectName(QStringLiteral("CoolBar1"));
    // The four filters filtros() reads, sent with each rebuild of the quotation tree.
    Combo2 = FiltroBarra(CoolBar1, "Combo2", QStringLiteral("Usuarios"));
    Combo5 = FiltroBarra(CoolBar1, "Combo5", QStringLiteral("Tipo RQ "));
    Combo4 = FiltroBarra(CoolBar1, "Combo4", QStringLiteral("Prioridad"));
    Combo1 = FiltroBarra(CoolBar1, "Combo1", QStringLiteral("Grupo "));
    v->addWidget(CoolBar1);

    auto* h = new QHBoxLayout;
    oCotiza = new QTreeWidget(p);
    oCotiza->setObjectName(QStringLiteral("oCotiza"));
    oCotiza->setHeaderHidden(true);
    oCotiza->setMinimumSize(640, 360);
    // A mouse click opens the node's popup at the pointer.
    connect(oCotiza, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem* n) { Protege(this, [&] { alClicCotiza(n, QCursor::pos()); }); });
    // The keyboard path passes its own point, so one handler serves both.
    new MenuPorTeclado(oCotiza, [this](QTreeWidgetItem* n, const QPoint& donde) {
        Protege(this, [&] { alClicCotiza(n, donde); });
    });
    h->addWidget(oCotiza, 1);

    auto* botones = new QVBoxLayout;
    oactreq = Boton(p, "oactreq", QStringLiteral("Refrescar"),
                    QStringLiteral("Pulse click para actulizar los datos"));
    // Refresh rebuilds the quotation tree with the filters as they stand now.
    connect(oactreq, &QPushButton::clicked, this, &Colocaciones::ArmaCotizaciones);
    SSCommand1 = Boton(p, "SSCommand1", QStringLiteral("Cotización"),
                       QStringLiteral("Envia listado de los Item seleccionados para cotizar "));
    connect(SSCommand1, &QPushButton::clicked, this,
            [this] { Protege(this, [this] { imprimeCotizacion(); }); });
    Command1 = Boton(p, "Command1", QStringLiteral("Equivalencias"));
    // Equivalencias waits until it closes; the supplier, catalogue and stock windows open beside
    // this one.
    connect(Command1, &QPushButton::clicked, this,
            [] { MuestraModal(Ventanas::instancia<Equivalencias>()); });
    Command3 = Boton(p, "Command3", QStringLiteral("Proveedores"));
    connect(Command3, &QPushButton::clicked, this,
            [] { MuestraSinModo(Ventanas::instancia<Proveedores>()); });
    Command5 = Boton(p, "Command5", QStringLiteral("Catalogo"));
    connect(Command5, &QPushButton::clicked, this, [] { MuestraSinModo(Ventanas::instancia<Catalogo>()); });
    Command6 = Boton(p, "Command6", QStringLiteral("Consulta Existencias"));
    connect(Command6, &QPushButton::clicked, this,
            [] { MuestraSinModo(Ventanas::instancia<ConsultaExistencias>()); });
    Command4 = Boton(p, "Command4", QStringLiteral("Salir"));
    connect(Command4, &QPushButton::clicked, this, &QWidget::close);
    for (QPushButton* b : {oactreq, SSCommand1, Command1, Command3, Command5, Command6, Command4})
        botones->addWidget(b);
    oPasaNit = Caja(p, "oPasaNit", QStringLiteral("oPasaNit"));
    oPasaCot = Caja(p, "oPasaCot", QStringLiteral("oPasaCot"));
    oPasaNit->setVisible(false);
    oPasaCot->setVisible(false);
    botones->addStretch();
    h->addLayout(botones);
    v->addLayout(h, 1);
    return p;
}

QWidget* Colocaciones::pestanaColocaciones() {
    auto* p = new QWidget;
    auto* h = new QHBoxLayout(p);
    oCompras = new QTreeWidget(p);
    oCompras->setObjectName(QStringLiteral("oCompras"));
    oCompras->setHeaderHidden(true);
    connect(oCompras, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem* n) { Protege(this, [&] { alClicCompras(n, QCursor::pos()); }); });
    new MenuPorTeclado(oCompras, [this](QTreeWidgetItem* n, const QPoint& donde) {
        Protege(this, [&] { alClicCompras(n, donde); });
    });
    h->addWidget(oCompras, 1);
    auto* botones = new QVBoxLayout;
    oactcom =
        Boton(p, "oactcom", QStringLiteral("Refrescar"), QStringLiteral("Pulse click para Actualizar Datos"));
    connect(oactcom, &QPushButton::clicked, this, &Colocaciones::ArmaCompras);
    Command2 = Boton(p, "Command2", QStringLiteral("Salir"));
    connect(Command2, &QPushButton::clicked, this, &QWidget::close);
    botones->addWidget(oactcom);
    botones->addWidget(Command2);
    botones->addStretch();
    h->addLayout(botones);
    return p;
}

QWidget* Colocaciones::pestanaOrden() {
    auto* p = new QWidget;
    auto* v = new QVBoxLayout(p);
    auto* g = new QGridLayout;
    int fila = 0;
    // Puts a caption at `columna` and its widget in the next column, on the row `fila` holds when
    // called; the form pairs two per row.
    const auto campo = [&](const QString& titulo, QWidget* w, int columna) {
        g->addWidget(new QLabel(titulo, p), fila, columna);
        g->addWidget(w, fila, columna + 1);
    };
    oNcotizacion = Caja(p, "oNcotizacion");
    oFechaCotizacion = Caja(p, "oFechaCotizacion");
    campo(QStringLiteral("No. Cotización"), oNcotizacion, 0);
    campo(QStringLiteral("Fecha Cotización"), oFechaCotizacion, 2);
    ++fila;
    oFormaPago = Caja(p, "oFormaPago", QStringLiteral("CREDITO"));
    oTrm = Caja(p, "oTrm", QStringLiteral("0"));
    campo(QStringLiteral("Forma de Pago"), oFormaPago, 0);
    campo(QStringLiteral("TRM"), oTrm, 2);
    ++fila;
    oFecreq = Caja(p, "oFecreq");
    oFlete = Caja(p, "oFlete");
    campo(QStringLiteral("Fecha Requerida"), oFecreq, 0);
    campo(QStringLiteral("Flete Proveedor"), oFlete, 2);
    ++fila;
    oFleteTercero = Caja(p, "oFleteTercero");
    oNitTercero = Caja(p, "oNitTercero");
    campo(QStringLiteral("Valor Flete"), oFleteTercero, 0);
    campo(QStringLiteral("Nit. Flete Tercero"), oNitTercero, 2);
    // Label11 shows the freight supplier's name that leaving oNitTercero looks up.
    Label11 = Etiqueta(p, "Label11");
    g->addWidget(Label11, fila, 4);
    ++fila;
    oRete = Caja(p, "oRete");
    campo(QStringLiteral("Retefuente"), oRete, 0);
    // Label10 shows the withholding description that leaving oRete looks up.
    Label10 = Etiqueta(p, "Label10");
    g->addWidget(Label10, fila, 2, 1, 2);
    ++fila;
    Combo3 = new QComboBox(p);
    Combo3->setObjectName(QStringLiteral("Combo3"));
    Combo3->setEditable(true);
    Combo3->setInsertPolicy(QComboBox::NoInsert);
    oObservaciones = Caja(p, "oObservaciones");
    campo(QStringLiteral("Tipo Compra"), Combo3, 0);
    campo(QStringLiteral("Observaciones"), oObservaciones, 2);
    ++fila;
    Label2 = Etiqueta(p, "Label2");
    Label3 = Etiqueta(p, "Label3");
    // Label2 holds the order's supplier Nit and Label3 its name, both set by the first line
    // placed; procesa takes the supplier from Label2.
    campo(QStringLiteral("Nit."), Label2, 0);
    g->addWidget(Label3, fila, 2, 1, 2);
    ++fila;
    ototal = Etiqueta(p, "ototal");
    campo(QStringLiteral("Total Orden"), ototal, 0);
    v->addLayout(g);

    SSPanel1 = new QFrame(p);
    SSPanel1->setObjectName(QStringLiteral("SSPanel1"));
    SSPanel1->setFrameShape(QFrame::StyledPanel);
    auto* panel = new QVBoxLayout(SSPanel1);
    // Column order matters: colocaLinea fills the cells in this order and keeps the row's keys on
    // the column-0 item.
    oOrdenes = new QTableWidget(0, 7, SSPanel1);
    oOrdenes->setObjectName(QStringLiteral("oOrdenes"));
    oOrdenes->setHorizontalHeaderLabels({QStringLiteral("Codigo Item"), QStringLiteral("Descripcion"),
                                         QStringLiteral("Cantidad"), QStringLiteral("Valor Unit."),
                                         QStringLiteral("Valor Total"), QStringLiteral("Requisicion"),
                                         QStringLiteral("Cotizacion")});
    // Read-only: rows enter only by placing lines and leave only when an order is created.
    oOrdenes->setEditTriggers(QAbstractItemView::NoEditTriggers);
    oOrdenes->verticalHeader()->setVisible(false);
    panel->addWidget(oOrdenes);
    v->addWidget(SSPanel1, 1);

    auto* abajo = new QHBoxLayout;
    oProcesa = Boton(p, "oProcesa", QStringLiteral("Procesar"),
                     QStringLiteral("Envia por pantalla la Orden de compra"));
    // Enter and Down go on to the next field; leaving the freight Nit or the
    // withholding code looks it up.
    for (QLineEdit* caja : {oRete, oNitTercero, oFleteTercero, oFecreq, oFlete, oNcotizacion,
                            oFechaCotizacion, oFormaPago, oTrm})
        caja->installEventFilter(this);
    // Off until colocaLinea places the first line of an order.
    oProcesa->setEnabled(false);
    connect(oProcesa, &QPushButton::clicked, this, [this] { Protege(this, [this] { procesa(); }); });
    SSCommand2 = Boton(p, "SSCommand2", QStringLiteral("Salida"));
    connect(SSCommand2, &QPushButton::clicked, this, &QWidget::close);
    abajo->addStretch();
    abajo->addWidget(oProcesa);
    abajo->addWidget(SSCommand2);
    v->addLayout(abajo);
    return p;
}

void Colocaciones::carga() {
    // No order is in progress at load.
    OrdenIniciada = false;
    ArmaCotizaciones();
    ArmaCompras();
    // Group and login lists come from the store.
    Protege(this, [this] {
        Combo1->addItems(store_.Grupos());
        Combo2->addItems(store_.Logins());
    });
    // Adding entries leaves the texts as they were: "TODOS", no filter.
    for (QComboBox* c : {Combo1, Combo2}) {
        c->setCurrentIndex(-1);
        c->setEditText(ColocacionesStore::kTodos);
    }
    // Both dates start at today, in the field text format.
    const QString hoy = TextoFechaCampo(QDateTime(Hoy(), QTime(0, 0)));
    oFecreq->setText(hoy);
    oFechaCotizacion->setText(hoy);

    struct Lista {
        QComboBox* combo;
        const char* seccion;
        bool primero;
    };
    // `primero` goes to CargaListaSetup and also decides below whether the earlier text is put
    // back.
    for (const Lista& l : {Lista{Combo5, "[TIPOSREQ]", false}, Lista{Combo3, "[TIPOS]", true},
                           Lista{Combo4, "[PRIORIDADES]", false}}) {
        // Taken before loading; for the toolbar filters this is the no-filter text FiltroBarra
        // set.
        const QString texto = l.combo->currentText();
        // A failure names the section that failed, and the loop goes on with the next list.
        if (!CargaListaSetup(QString::fromLatin1(kArchivoSetup), l.combo, QLatin1String(l.seccion),
                             l.primero))
            Mensaje(
                TextoFallaSetup(QStringLiteral("Error al Cargar Archivo de setup"), QLatin1String(l.seccion)),
                QString(), QMessageBox::Ok, QMessageBox::Information, this);
        // The toolbar filters end with no entry chosen and their earlier text, so loading never
        // narrows the tree; Combo3 keeps what loading chose.
        if (!l.primero) {
            l.combo->setCurrentIndex(-1);
            l.combo->setEditText(texto);
        }
    }
}

FiltrosColocacion Colocaciones::filtros() const {
    // Group, user, priority and requisition type, in the order FiltrosColocacion takes them; the
    // edit text counts, so a typed value filters too.
    return {Combo1->currentText(), Combo2->currentText(), Combo4->currentText(), Combo5->currentText()};
}

void Colocaciones::ArmaCotizaciones() {
    // The hourglass stays until the method returns, early returns included.
    Espera espera;
    oCotiza->clear();
    // Nodes by key; keys compare as the database compares codes. A key
    // already in the tree, or a parent not in it, adds nothing.
    QHash<QString, QTreeWidgetItem*> nodos;
    const auto agrega = [&](const QString& padre, const QString& clave, const QString& texto,
                            int imagen) -> QTreeWidgetItem* {
        // Keys are compared upper-cased: a second line with the same item in the same requisition
        // yields the same "BB" key and is dropped, and so is any child whose parent was dropped.
        if (nodos.contains(clave.toUpper())) return nullptr;
        QTreeWidgetItem* p = nullptr;
        // A null parent makes a top-level node; only the root is added that way.
        if (!padre.isNull()) {
            p = nodos.value(padre.toUpper());
            if (!p) return nullptr;
        }
        QTreeWidgetItem* n = NodoArbol(oCotiza, p, clave, texto, imagen, ImageList2);
        nodos.insert(clave.toUpper(), n);
        return n;
    };
    QTreeWidgetItem* raiz = agrega({}, QStringLiteral("Usuarios"), QStringLiteral("Usuarios"), 10);
    raiz->setExpanded(true);

    const FiltrosColocacion f = filtros();
    QList<LineaColocacion> lineas;
    try {
        // On a read error the tree is left with its root alone.
        lineas = store_.LineasAutorizadas(f);
    } catch (const DbError& e) {
        MuestraFalla(this, e);
        return;
    }
    // With no lines there is nothing to quote, so the quotations are not read.
    if (lineas.isEmpty()) return;

    const auto numero = [](qint64 n) { return QString::number(n); };
    const auto claveDestino = [](const LineaColocacion& l) {
        // The destination key includes the user, so one destination under two requesters makes two
        // nodes.
        return QStringLiteral("DD") + l.usuario + l.destino;
    };
    const auto claveItem = [&](qint64 n, const QString& item) {
        // Item key: the requisition number and the item code upper-cased and trimmed; quotations
        // find their parent by the same rule.
        return QStringLiteral("BB") + numero(n) + item.toUpper().trimmed();
    };
    // One level at a time, each from the first row: a node per run of rows
    // with the same requester, destination, requisition; one per line.
    const auto porCorridas = [&](const std::function<QString(const LineaColocacion&)>& clave,
                                 const std::function<void(const LineaColocacion&)>& nodo) {
        QString anterior;
        for (qsizetype i = 0; i < lineas.size(); ++i) {
            const QString k = clave(lineas[i]);
            // Only a change from the previous row's key starts a node, so the store's order does
            // the grouping; a key that comes back after other keys reaches agrega, which drops it
            // as a duplicate.
            if (i == 0 || k.compare(anterior, Qt::CaseInsensitive) != 0) nodo(lineas[i]);
            anterior = k;
        }
    };
    // Levels are built one after another, so each parent exists before its children are added.
    porCorridas(
        [](const LineaColocacion& l) { return l.usuario; },
        [&](const LineaColocacion& l) { agrega(QStringLiteral("Usuarios"), l.usuario, l.descripcion, 3); });
    porCorridas(claveDestino, [&](const LineaColocacion& l) {
        agrega(l.usuario, claveDestino(l), Relleno(l.destino, 10) + QStringLiteral("  ") + l.nombreDestino,
               4);
    });
    porCorridas([&](const LineaColocacion& l) { return numero(l.numero); },
                [&](const LineaColocacion& l) {
                    agrega(claveDestino(l), QStringLiteral("AA") + numero(l.numero), TextoRequisicion(l),
                           ImagenRequisicion(l));
                });
    // Items are not grouped by runs: every line is tried, and agrega drops a repeat of number and
    // item.
    for (const LineaColocacion& l : lineas)
        if (QTreeWidgetItem* n = agrega(QStringLiteral("AA") + numero(l.numero), claveItem(l.numero, l.item),
                                        TextoItem(l), 8)) {
            // Item nodes start unmarked; number, code and quantity are what imprimeCotizacion and
            // the popup actions read.
            n->setData(0, kRolMarca, false);
            n->setData(0, kRolNumero, l.numero);
            n->setData(0, kRolItem, l.item.trimmed());
            n->setData(0, kRolCantidad, l.cantidad);
        }

    QList<CotizacionColocacion> cotizaciones;
    try {
        // Read after the items; a quotation whose item node is missing, or whose key repeats, is
        // skipped.
        cotizaciones = store_.CotizacionesDeLineas(f);
    } catch (const DbError& e) {
        MuestraFalla(this, e);
        return;
    }
    for (const CotizacionColocacion& q : cotizaciones) {
        const bool vivo = Vigente(q);
        QTreeWidgetItem* n = agrega(claveItem(q.numero, q.item),
                                    QStringLiteral("CC") + numero(q.numero) + q.item.toUpper() + q.nit,
                                    TextoCotizacion(q), vivo ? 1 : 2);
        if (!n) continue;
        // A quotation node's mark is whether it is live; alClicCotiza and aceptaCotizacion read
        // it.
        n->setData(0, kRolMarca, vivo);
        n->setData(0, kRolNumero, q.numero);
        n->setData(0, kRolItem, q.item.trimmed());
        n->setData(0, kRolNit, q.nit.trimmed());
        n->setData(0, kRolCotizacion, q.noCotizacion.trimmed());
    }
}

void Colocaciones::ArmaCompras() {
    Espera espera;
    oCompras->clear();
    QHash<QString, QTreeWidgetItem*> nodos;
    const auto agrega = [&](QTreeWidgetItem* padre, const QString& clave, const QString& texto,
                            int imagen) -> QTreeWidgetItem* {
        // Unlike the quotation tree, a key already present returns its node, so rows of one
        // authoriser, supplier, destination and item share nodes whatever their order; `padre` is
        // used only when a node is first made.
        QTreeWidgetItem*& n = nodos[clave.toUpper()];
        if (!n) n = NodoArbol(oCompras, padre, clave, texto, imagen, ImageList1);
        return n;
    };
    QTreeWidgetItem* raiz = agrega(nullptr, QStringLiteral("Autorizador"), QStringLiteral("Autorizador"), 12);
    raiz->setExpanded(true);
    QList<LineaAceptada> lineas;
    try {
        lineas = store_.LineasAceptadas();
    } catch (const DbError& e) {
        MuestraFalla(this, e);
        return;
    }
    for (const LineaAceptada& l : lineas) {
        // A line already in the order list is not offered again.
        if (enLista(l.numero, l.item)) continue;
        // Upper-cased so codes that differ only in case share a node.
        const QString aut = l.autorizo.toUpper();
        const QString prov = l.proveedor.toUpper();
        QTreeWidgetItem* a = agrega(raiz, aut, l.autorizo, 7);
        QTreeWidgetItem* p = agrega(a, QStringLiteral("AA") + aut + prov, l.razonSocial, 7);
        // The supplier's Nit, which colocaLinea copies to Label2.
        p->setData(0, kRolNit, l.proveedor);
        QTreeWidgetItem* d = agrega(p, QStringLiteral("BB") + aut + prov + l.destino.toUpper(),
                                    Relleno(l.destino, 10) + QLatin1Char(' ') + l.nombreDestino, 4);
        // The destination code rides in the item role; colocaLinea copies it to DestinoOrden.
        d->setData(0, kRolItem, l.destino);
        // Item and line keys carry the authoriser and the line: every accepted line
        // shows.
        QTreeWidgetItem* i =
            agrega(d, QStringLiteral("CC") + aut + prov + l.destino.toUpper() + l.item.toUpper(),
                   Relleno(l.item, 12) + QLatin1Char(' ') + Relleno(l.nombreItem, 15) + QLatin1Char(' ') +
                       FormateaNumero(l.valor, QStringLiteral("$###,###,###")) + QLatin1Char(' ') +
                       (l.fechaCotizada.isValid() ? TextoFechaCampo(l.fechaCotizada) : QString()),
                   3);
        // The line key ends in the requisition number and the line's `idx` ("DD" + path +
        // "-123-2"), so each accepted line gets its own node carrying the number and item that
        // placing and reversing use.
        QTreeWidgetItem* n = agrega(
            i,
            QStringLiteral("DD%1-%2-%3")
                .arg(aut + prov + l.destino.toUpper() + l.item.toUpper())
                .arg(l.numero)
                .arg(l.idx),
            QStringLiteral("%1").arg(l.numero, 10, 10, QLatin1Char('0')) + QLatin1Char(' ') +
                FormateaNumero(l.cantidad, QStringLiteral("###,##0.00")) + QLatin1Char(' ') + l.usuario,
            3);
        n->setData(0, kRolNumero, l.numero);
        n->setData(0, kRolItem, l.item);
    }
}

bool Colocaciones::eventFilter(QObject* o, QEvent* e) {
    if (e->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent*>(e)->key();
        // Enter, Return and Down in a filtered box move to the next box of the chain and are
        // consumed.
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter || tecla == Qt::Key_Down) {
            // oRete and oFleteTercero lead to oFecreq and oNitTercero to oFleteTercero; from
            // oFecreq the chain runs through freight, quotation number and date, payment and
            // exchange rate to oObservaciones, which has no filter.
            const QList<QPair<QObject*, QWidget*>> siguiente{{oRete, oFecreq},
                                                             {oNitTercero, oFleteTercero},
                                                             {oFleteTercero, oFecreq},
                                                             {oFecreq, oFlete},
                                                             {oFlete, oNcotizacion},
                                                             {oNcotizacion, oFechaCotizacion},
                                                             {oFechaCotizacion, oFormaPago},
                                                             {oFormaPago, oTrm},
                                                             {oTrm, oObservaciones}};
            for (const auto& [desde, hacia] : siguiente)
                if (desde == o) {
                    hacia->setFocus();
                    return true;
                }
        }
    } else if (e->type() == QEvent::FocusOut && (o == oNitTercero || o == oRete)) {
        // Leaving the freight Nit or the withholding box with text looks the code up; an empty box
        // looks nothing up and its label keeps its text.
        auto* caja = static_cast<QLineEdit*>(o);
        const QString texto = caja->text().trimmed();
        if (!texto.isEmpty())
            Protege(this, [&] {
                // The Nit is a text like any code.
                const std::optional<QString> v =
                    o == oNitTercero ? store_.NombreProveedor(texto) : store_.DescripcionRetefuente(texto);
                QLabel* etiqueta = o == oNitTercero ? Label11 : Label10;
                // When the code is not found the label keeps its earlier text.
                if (v) {
                    etiqueta->setText(*v);
                    return;
                }
                Mensaje(o == oNitTercero ? QStringLiteral("Proveedor no registrado, Verifique")
                                         : QStringLiteral("Codigo no localizado, Verifique"),
                        QString(), QMessageBox::Ok, QMessageBox::Information, this);
                // The focus is given back once the focus change under way is over; set at once,
                // that change would take it away again.
                QTimer::singleShot(0, caja, [caja] { caja->setFocus(); });
            });
    }
    // Other events, and keys of boxes not in the chain, go on as usual.
    return QMainWindow::eventFilter(o, e);
}

bool Colocaciones::enLista(qint64 requisicion, const QString& item) const {
    // A match needs the requisition number and the item kept on the column-0 item, the item
    // compared without case.
    for (int r = 0; r < oOrdenes->rowCount(); ++r) {
        const QTableWidgetItem* c = oOrdenes->item(r, 0);
        if (c && c->data(kRolNumero).toLongLong() == requisicion &&
            c->data(kRolItem).toString().compare(item, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

void Colocaciones::alClicCompras(QTreeWidgetItem* n, const QPoint& donde) {
    // Only line nodes open the popup; the node is made current so the chosen action finds it.
    if (!ClaveNodo(n).startsWith(QLatin1String("DD"))) return;
    oCompras->setCurrentItem(n);
    ocom->popup(donde);
}

bool Colocaciones::colocaLinea(QTreeWidgetItem* n, int ancho) {
    // The line's ancestors by ArmaCompras' levels: item, destination, supplier.
    QTreeWidgetItem* item = n->parent();
    QTreeWidgetItem* destino = item->parent();
    QTreeWidgetItem* proveedor = destino->parent();
    const qint64 numero = n->data(0, kRolNumero).toLongLong();
    const QString codigo = n->data(0, kRolItem).toString();
    const auto avisa = [this](const QString& texto) {
        Mensaje(texto, QString(), QMessageBox::Ok, QMessageBox::Information, this);
        return false;
    };
    // Each refusal shows its message and returns false, so the caller keeps the node.
    if (enLista(numero, codigo))
        return avisa(QStringLiteral("Esta linea ya esta en la Orden de Compra, Verifique"));
    // The line is read again from the store, so the row holds its current quantity, value and
    // quotation, not the tree's text.
    const std::optional<LineaAceptada> l = store_.Aceptada(numero, codigo);
    if (!l) return avisa(QStringLiteral("Detalle Requisicion no localizado"));
    // The supplier is fixed by the first row added.
    if (OrdenIniciada && l->proveedor.compare(Label2->text(), Qt::CaseInsensitive) != 0)
        return avisa(QStringLiteral("El proveedor no es el Mismo, evacue la Compra anterior"));
    // The first line placed opens the order: its supplier's Nit and name fill Label2 and Label3,
    // and Procesar is enabled.
    if (!OrdenIniciada) {
        Label2->setText(proveedor->data(0, kRolNit).toString());
        Label3->setText(proveedor->text(0));
        OrdenIniciada = true;
        oProcesa->setEnabled(true);
    }
    // Each line placed overwrites the destination, so the order takes the last one's.
    DestinoOrden = destino->data(0, kRolItem).toString();
    const int fila = oOrdenes->rowCount();
    oOrdenes->insertRow(fila);
    // The description is cut from the item node's text from position 13, past the code padded to
    // 12 and its blank, `ancho` characters long.
    const QStringList celdas{l->item,
                             item->text(0).mid(13, ancho),
                             TextoNumero(l->cantidad),
                             FormateaNumero(l->valor, QStringLiteral("###,###,###")),
                             FormateaNumero(l->cantidad * l->valor, QStringLiteral("###,###,###")),
                             QString::number(l->numero),
                             l->noCotizacion};
    for (int c = 0; c < celdas.size(); ++c) {
        auto* celda = new QTableWidgetItem(celdas[c]);
        // Quantity, unit value, total and requisition line up on the right.
        if (c >= 2 && c <= 5) celda->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        oOrdenes->setItem(fila, c, celda);
    }
    // The row's keys ride on the column-0 item, where enLista and procesa read them.
    QTableWidgetItem* primera = oOrdenes->item(fila, 0);
    primera->setData(kRolNumero, l->numero);
    primera->setData(kRolItem, l->item);
    primera->setData(kRolCantidad, l->cantidad);
    primera->setData(kRolCotizacion, l->noCotizacion);
    // Example: 4 units at 2,500 add 10,000 to the total shown.
    TotalOrden += l->cantidad * l->valor;
    ototal->setText(FormateaNumero(TotalOrden, QStringLiteral("###,###,##0")));
    return true;
}

void Colocaciones::colocaUna() {
    ocom->hide();
    QTreeWidgetItem* n = oCompras->currentItem();
    // A refused line keeps its node.
    if (!ClaveNodo(n).startsWith(QLatin1String("DD")) || !colocaLinea(n, 26)) return;
    QTreeWidgetItem* item = n->parent();
    // Deleting the node takes it out of the tree; an item left without lines goes too, while its
    // destination and supplier nodes stay.
    delete n;
    if (item->childCount() == 0) delete item;
}

void Colocaciones::colocaTodas() {
    ocom->hide();
    QTreeWidgetItem* s = oCompras->currentItem();
    if (!ClaveNodo(s).startsWith(QLatin1String("DD"))) return;
    // Every line of the same requisition anywhere in the tree, under any authoriser or supplier.
    const qint64 numero = s->data(0, kRolNumero).toLongLong();
    QList<QTreeWidgetItem*> lineas;
    // Lines are gathered before any is placed, since placing deletes nodes the iterator would
    // still walk.
    for (QTreeWidgetItemIterator it(oCompras); *it; ++it)
        if (ClaveNodo(*it).startsWith(QLatin1String("DD")) &&
            (*it)->data(0, kRolNumero).toLongLong() == numero)
            lineas << *it;
    // Only the lines placed leave the tree; a refused one stays.
    for (QTreeWidgetItem* n : lineas) {
        // A narrower cut of the description than colocaUna's 26 characters.
        if (!colocaLinea(n, 20)) continue;
        QTreeWidgetItem* item = n->parent();
        delete n;
        if (item->childCount() == 0) delete item;
    }
}

void Colocaciones::reversa() {
    ocom->hide();
    QTreeWidgetItem* n = oCompras->currentItem();
    if (!ClaveNodo(n).startsWith(QLatin1String("DD"))) return;
    // The popup asks no right to show; the reversal writes, and asks it here.
    if (!PideDerecho(this, kPrograma, Alcance::Acceso)) return;
    const qint64 numero = n->data(0, kRolNumero).toLongLong();
    // The store undoes the placement of the line's requisition number and item.
    const ResultadoColocacion r = store_.Reversa(numero, n->data(0, kRolItem).toString());
    QString texto;
    // A missing requisition or line keeps the node after its message; Cambiada shows the
    // missing-line message yet removes the node; any other result removes it silently.
    if (r == ResultadoColocacion::SinRequisicion)
        texto = QStringLiteral("Error Requisicion no localizada");
    else if (r == ResultadoColocacion::SinLinea || r == ResultadoColocacion::Cambiada)
        texto = QStringLiteral("Detalle Requisicion no localizado");
    if (!texto.isEmpty()) {
        Mensaje(texto, QString(), QMessageBox::Ok, QMessageBox::Information, this);
        if (r != ResultadoColocacion::Cambiada) return;
    }
    delete n;
}

void Colocaciones::procesa() {
    // avisa moves the focus to the box given, if any.
    const auto avisa = [this](const QString& texto, QLineEdit* caja) {
        Mensaje(texto, QString(), QMessageBox::Ok, QMessageBox::Information, this);
        if (caja) caja->setFocus();
    };
    // A value that is none is told beside its box, which takes the focus.
    const auto globo = [this](const QString& texto, QLineEdit* caja) {
        caja->setFocus();
        MuestraAviso(this, caja, texto);
    };
    // The right is asked before any field is checked.
    if (!PideDerecho(this, kPrograma, Alcance::Acceso)) return;
    // The required date must be filled; the quotation date may stay blank.
    if (oFecreq->text().trimmed().isEmpty())
        return avisa(QStringLiteral("La fecha requerida esta en blanco"), oFecreq);
    EncabezadoOrden e;
    e.fechaRequerida = LeeFechaTexto(oFecreq->text().trimmed());
    if (!e.fechaRequerida.isValid()) return globo(textos::kFechaNoValida, oFecreq);
    if (!oFechaCotizacion->text().trimmed().isEmpty()) {
        e.fechaCotizacion = LeeFechaTexto(oFechaCotizacion->text().trimmed());
        if (!e.fechaCotizacion.isValid()) return globo(textos::kFechaNoValida, oFechaCotizacion);
    }
    // Amounts follow the one number rule; an empty box is 0.
    const auto numero = [&](QLineEdit* caja, double& valor) {
        if (caja->text().trimmed().isEmpty()) return true;
        // LeeNumero decides what is a number; a text it rejects stops the order with a hint beside
        // the box.
        const std::optional<double> v = LeeNumero(caja->text());
        if (!v) {
            globo(textos::kValorNoValido, caja);
            return false;
        }
        valor = *v;
        return true;
    };
    // Checked in this order; the first bad one stops the order and takes the focus.
    if (!numero(oTrm, e.trm) || !numero(oFlete, e.valorFlete) || !numero(oFleteTercero, e.valorFleteTerceros))
        return;
    // An empty table stops before the store is called.
    if (oOrdenes->rowCount() == 0)
        return avisa(QStringLiteral("No hay Items en la Orden de Compra, Verifique"), nullptr);
    e.proveedor = Label2->text();
    // The destination of the last line placed.
    e.destino = DestinoOrden;
    e.nitTercero = oNitTercero->text().trimmed();
    e.cotizacion = oNcotizacion->text().trimmed();
    e.formaPago = oFormaPago->text().trimmed();
    e.observaciones = oObservaciones->text().trimmed();
    e.tipoCompra = Combo3->currentText().trimmed();
    // Rows are rebuilt from the data on each row's first cell, not from the shown text.
    QList<FilaOrden> filas;
    for (int r = 0; r < oOrdenes->rowCount(); ++r) {
        const QTableWidgetItem* c = oOrdenes->item(r, 0);
        filas << FilaOrden{c->data(kRolItem).toString(), c->data(kRolCantidad).toDouble(),
                           c->data(kRolNumero).toLongLong(), c->data(kRolCotizacion).toString()};
    }
    // Login and Ahora() are passed as the creator and the time of the order.
    const OrdenCreada o = store_.CreaOrden(e, filas, Login, Ahora());
    // The store's warnings are shown one by one, before the result's own message.
    for (const QString& aviso : o.avisos) avisa(aviso, nullptr);
    // A refused order keeps the table and fields, so the lines can be checked and Procesar run
    // again.
    if (o.resultado == ResultadoColocacion::SinFilas)
        return avisa(QStringLiteral("No hay Items en la Orden de Compra, Verifique"), nullptr);
    if (o.resultado == ResultadoColocacion::Cambiada)
        return avisa(QStringLiteral("La linea de la Requisicion ya fue colocada, Verifique ==> ") +
                         QStringLiteral("%1").arg(o.requisicion, 10, 10, QLatin1Char('0')) +
                         QStringLiteral(" Item ==> ") + o.item,
                     nullptr);
    // Ready for the next supplier; the quotation, payment, exchange rate,
    // remarks and type stay.
    OrdenIniciada = false;
    oOrdenes->setRowCount(0);
    // The required date is cleared as well, so the next order needs it typed again.
    for (QLineEdit* caja : {oFecreq, oRete, oFlete, oNitTercero, oFleteTercero}) caja->clear();
    for (QLabel* l : {Label2, Label11, Label10, Label3}) l->clear();
    TotalOrden = 0;
    ototal->setText(QStringLiteral("0"));
    // The buyer is told the number the order was given, to find and print it.
    avisa(QStringLiteral("Se creo la Orden de Compra No. %1").arg(o.numero), nullptr);
}

void Colocaciones::ponImagen(QTreeWidgetItem* n, int imagen) {
    // The image number is kept on the node besides its icon; an index outside ImageList2 gives an
    // empty icon.
    n->setData(0, kRolImagenNodo, imagen);
    n->setIcon(0, ImageList2.value(imagen));
}

void Colocaciones::alClicCotiza(QTreeWidgetItem* n, const QPoint& donde) {
    if (!n) return;
    oCotiza->setCurrentItem(n);
    // The level comes from the key's two-letter tag.
    const QString tipo = ClaveNodo(n).left(2);
    if (tipo == QLatin1String("CC")) {
        // A quotation node offers requoting only when expired, hides annulling, and shows Aceptar
        // only when it is live and the PuedeComprar check passes; aceptaCotizacion asks that right
        // again.
        const bool vivo = n->data(0, kRolMarca).toBool();
        ocot[1]->setVisible(!vivo);
        ocot[4]->setVisible(false);
        const bool puede = VerificaAcceso(ocot[2], QStringLiteral("PuedeComprar"), 1);
        ocot[2]->setVisible(puede && vivo);
    } else if (tipo == QLatin1String("BB")) {
        // The click marks or unmarks the line for the request for quotation,
        // whatever is then chosen from the popup.
        const bool marca = !n->data(0, kRolMarca).toBool();
        // Each click flips the mark: marked shows image 11, unmarked image 8.
        n->setData(0, kRolMarca, marca);
        ponImagen(n, marca ? 11 : 8);
        ocot[1]->setVisible(true);
        ocot[2]->setVisible(false);
        ocot[4]->setVisible(true);
    } else {
        // Other levels open no popup.
        return;
    }
    // "Desmarcar Toda la Cotizacion" and the separator show for both levels.
    ocot[5]->setVisible(true);
    ocot[6]->setVisible(true);
    omenu->popup(donde);
}

void Colocaciones::marcaRequisicion(bool marca) {
    omenu->hide();
    QTreeWidgetItem* s = oCotiza->currentItem();
    const QString tipo = ClaveNodo(s).left(2);
    // The requisition of an item node is its parent; of a quotation node,
    // its item's parent.
    QTreeWidgetItem* requisicion = tipo == QLatin1String("BB")   ? s->parent()
                                   : tipo == QLatin1String("CC") ? s->parent()->parent()
                                                                 : nullptr;
    // Other levels do nothing.
    if (!requisicion) return;
    for (int i = 0; i < requisicion->childCount(); ++i) {
        QTreeWidgetItem* item = requisicion->child(i);
        if (!ClaveNodo(item).startsWith(QLatin1String("BB"))) continue;
        // Marked items get image 5 here and unmarked ones 8; imprimeCotizacion sends every item
        // whose mark is set.
        item->setData(0, kRolMarca, marca);
        ponImagen(item, marca ? 5 : 8);
    }
}

void Colocaciones::muestraResultado(ResultadoColocacion r, qint64 requisicion, const QString& item,
                                    const QString& nit) {
    // Requisition 123 shows as "0000000123".
    const QString numero = QStringLiteral("%1").arg(requisicion, 10, 10, QLatin1Char('0'));
    QString texto;
    switch (r) {
        case ResultadoColocacion::Oferentes:
            texto = QStringLiteral("No Cumple con el numero de Ofertas Necesarias, Verifique");
            break;
        case ResultadoColocacion::SinCotizacion:
            texto = QStringLiteral(" No se localizo la Cotizacion para ==>") + item +
                    QStringLiteral(" y Nit ==>") + nit;
            break;
        case ResultadoColocacion::SinRequisicion:
            texto = QStringLiteral("Error no se encuentra la Requisicion ==> ") + numero;
            break;
        case ResultadoColocacion::SinLinea:
            texto = QStringLiteral("No se encuentra la Requisicion Detalle ==> ") + numero +
                    QStringLiteral(" Item ==> ") + item;
            break;
        case ResultadoColocacion::Cambiada:
            texto =
                kLineaNoAutorizada + QStringLiteral(" ==> ") + numero + QStringLiteral(" Item ==> ") + item;
            break;
        // Hecho and any other result show no message.
        default:
            return;
    }
    Mensaje(texto, QString(), QMessageBox::Ok, QMessageBox::Information, this);
}

void Colocaciones::aceptaCotizacion() {
    omenu->hide();
    QTreeWidgetItem* q = oCotiza->currentItem();
    // Only a live quotation can be accepted.
    if (!ClaveNodo(q).startsWith(QLatin1String("CC")) || !q->data(0, kRolMarca).toBool()) return;
    // The rights are asked again where the acceptance runs.
    if (!PideDerecho(this, kPrograma, Alcance::Acceso) ||
        !PideDerecho(this, QStringLiteral("PuedeComprar"), Alcance::Acceso))
        return;
    // The quotation's parent is its item node.
    QTreeWidgetItem* item = q->parent();
    Aceptacion a{q->data(0, kRolNumero).toLongLong(),
                 q->data(0, kRolItem).toString(),
                 q->data(0, kRolNit).toString(),
                 q->data(0, kRolCotizacion).toString(),
                 {}};
    // The live quotations of the item (image 1), this one included, go with the acceptance.
    for (int i = 0; i < item->childCount(); ++i) {
        const QTreeWidgetItem* v = item->child(i);
        if (ClaveNodo(v).startsWith(QLatin1String("CC")) && ImagenNodo(v) == 1)
            a.vivas << CotizacionNodo{v->data(0, kRolNit).toString(), v->data(0, kRolCotizacion).toString()};
    }
    const ResultadoColocacion r = store_.Acepta(a, Login, Ahora());
    muestraResultado(r, a.requisicion, a.item, a.nit);
    // Cambiada: the line is no longer authorised and leaves the tree with its quotations.
    if (r == ResultadoColocacion::Cambiada) {
        delete item;
    } else if (r == ResultadoColocacion::Hecho) {
        // The line leaves the comparison: its quotations go, the line stays.
        while (item->childCount() > 0) delete item->child(0);
    }
}

void Colocaciones::anulaItem() {
    omenu->hide();
    QTreeWidgetItem* n = oCotiza->currentItem();
    if (!ClaveNodo(n).startsWith(QLatin1String("BB"))) return;
    if (!PideDerecho(this, kPrograma, Alcance::Acceso)) return;
    // The question comes after the right, so a user without it is not asked.
    if (!Pregunta(textos::kPreguntaBorrado, textos::kTituloBorrado, this)) return;
    const qint64 numero = n->data(0, kRolNumero).toLongLong();
    const QString item = n->data(0, kRolItem).toString();
    // The reason is filed under the requisition; the line is annulled
    // whether or not one was given.
    Anulaciones::Registra(QStringLiteral("RQ"), numero);
    // The result is shown and the node is removed whatever it was.
    const ResultadoColocacion r = store_.Anula(numero, item);
    muestraResultado(r, numero, item, {});
    delete n;
}

void Colocaciones::cotizaItem() {
    omenu->hide();
    QTreeWidgetItem* s = oCotiza->currentItem();
    const QString tipo = ClaveNodo(s).left(2);
    const bool esItem = tipo == QLatin1String("BB");
    if (!esItem && tipo != QLatin1String("CC")) return;
    // It dates the requisition: the window's right, as every action that writes.
    if (!PideDerecho(this, kPrograma, Alcance::Acceso)) return;
    // Both levels work on the item node: the node itself, or the quotation's parent.
    QTreeWidgetItem* itemNodo = esItem ? s : s->parent();
    const qint64 requisicion = itemNodo->data(0, kRolNumero).toLongLong();
    const QString item = itemNodo->data(0, kRolItem).toString();
    // The supplier and number proposed: the node's, or the item's first quotation's.
    const QTreeWidgetItem* propuesta = esItem ? (s->childCount() > 0 ? s->child(0) : nullptr) : s;
    // An item node with no quotation proposes an empty Nit and number.
    const QString nit = propuesta ? propuesta->data(0, kRolNit).toString() : QString();
    const QString numero = propuesta ? propuesta->data(0, kRolCotizacion).toString() : QString();
    // The quotation window gets the item and proposal and gives back the Nit and number it ended
    // on.
    const Cotizaciones::Devolucion d = Cotizaciones::DesdeColocacion(item, nit, numero);
    // Closed without a stored quotation: nothing changes.
    const std::optional<CotizacionColocacion> q = store_.Cotizacion(item, d.nit, d.numero);
    // Only a quotation stored for the item and the returned Nit and number counts.
    if (!q) return;
    // The item leaves the request for quotation once its quotation is back.
    if (esItem) s->setData(0, kRolMarca, false);
    // Live by the same rule as when the tree was built.
    const bool vivo = Vigente(*q);
    const QString texto = TextoCotizacion(*q, QStringLiteral(" Dcto "));
    // Gives a node the returned quotation's text, picture, mark, Nit and number.
    const auto pon = [&](QTreeWidgetItem* n) {
        n->setText(0, texto);
        ponImagen(n, vivo ? 1 : 2);
        n->setData(0, kRolMarca, vivo);
        n->setData(0, kRolNit, q->nit.trimmed());
        n->setData(0, kRolCotizacion, q->noCotizacion.trimmed());
    };
    bool puesto = false;
    // A quotation node is updated in place.
    if (!esItem) {
        pon(s);
        puesto = true;
    } else if (s->childCount() > 0) {
        // The supplier's node of the item under every requisition shown.
        for (QTreeWidgetItemIterator it(oCotiza); *it; ++it) {
            QTreeWidgetItem* n = *it;
            if (!ClaveNodo(n).startsWith(QLatin1String("CC"))) continue;
            // From an item node with quotations, every quotation node of this item and the
            // returned Nit, under any requisition shown, takes the new text.
            if (n->parent()->data(0, kRolItem).toString().compare(item.trimmed(), Qt::CaseInsensitive) != 0 ||
                n->data(0, kRolNit).toString().compare(d.nit.trimmed(), Qt::CaseInsensitive) != 0)
                continue;
            pon(n);
            puesto = true;
        }
    }
    if (!puesto) {
        // A new node under the item's node of this requisition; a key already shown adds nothing.
        const QString padre =
            QStringLiteral("BB") + QString::number(requisicion) + q->item.toUpper().trimmed();
        // Parent and key are built as ArmaCotizaciones builds them and compared without case.
        const QString clave =
            QStringLiteral("CC") + QString::number(requisicion) + q->item.toUpper() + q->nit;
        QTreeWidgetItem* p = nullptr;
        bool existe = false;
        for (QTreeWidgetItemIterator it(oCotiza); *it; ++it) {
            if (ClaveNodo(*it).compare(padre, Qt::CaseInsensitive) == 0) p = *it;
            if (ClaveNodo(*it).compare(clave, Qt::CaseInsensitive) == 0) existe = true;
        }
        // Nothing is added when this requisition's item node is not shown or the key already is.
        if (p && !existe) {
            QTreeWidgetItem* n = NodoArbol(oCotiza, p, clave, texto, vivo ? 1 : 2, ImageList2);
            n->setData(0, kRolNumero, requisicion);
            n->setData(0, kRolItem, q->item.trimmed());
            pon(n);
        }
    }
    // The requisition's quoted date is set even when no node changed.
    store_.FijaFechaCotizada(requisicion, q->fecha);
}

void Colocaciones::imprimeCotizacion() {
    QList<ItemMarcado> marcados;
    for (QTreeWidgetItemIterator it(oCotiza); *it; ++it) {
        const QTreeWidgetItem* n = *it;
        // Only marked item nodes count; quotation nodes carry a mark too (live) and are skipped by
        // the tag.
        if (!ClaveNodo(n).startsWith(QLatin1String("BB")) || !n->data(0, kRolMarca).toBool()) continue;
        marcados << ItemMarcado{n->data(0, kRolItem).toString(), n->data(0, kRolCantidad).toDouble(),
                                n->data(0, kRolNumero).toLongLong()};
    }
    // The store fills the request format from the marked items, and the report prints from it even
    // when none are marked.
    store_.LlenaFormatoPedido(marcados);
    ImprimeReporte(QStringLiteral("SQLFormatoCotizacion.Rpt"), {}, -1, this);
}

}  // namespace korva
