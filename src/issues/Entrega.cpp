/*
 * Builds the dispatcher window and keeps its tree of queued vouchers current. ArmaEntrega clears
 * the tree and rebuilds it from store_.Cola. It runs when a warehouse is picked in Combo1, when
 * Refrescar is pressed, and on each Timer1 tick, which also calls Pitido when the voucher count
 * changed. Clicking a voucher node stops the timer and opens popup oent1. Its entries run through
 * conTimerParado, which sets enAccion_ so that the popup's aboutToHide handler does not restart
 * the timer while the delivery window or the printout is in progress.
 */
#include "issues/Entrega.h"

#include <QAction>
#include <QComboBox>
#include <QCursor>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QPushButton>
#include <QStyle>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "comun/ControlReporte.h"
#include "comun/Estado.h"
#include "comun/Rutinas.h"
#include "comun/Ventanas.h"
#include "issues/EntregaVale.h"
#include "patterns/EstadoRegistro.h"
#include "patterns/NodoArbol.h"
#include "platform/Reporte.h"
#include "platform/SistemaOperativo.h"

namespace korva {

namespace {

// Milliseconds between timer rebuilds: 60000 is one minute.
constexpr int kIntervalo = 60000;
// First entry of Combo1; choosing it passes an empty warehouse code to Cola, so no warehouse is
// singled out.
const QString kTodas = QStringLiteral("TODAS");

// Only these types get a tree node and a popup. Their keys start with the type, so alClic and
// numeroSeleccionado test Clave(n).left(2).
bool esVale(const QString& tipo) {
    return tipo == QLatin1String("VS") || tipo == QLatin1String("TS") || tipo == QLatin1String("DV");
}

// Picture index in ImageList1: TS gets 8 (arrow up), DV gets 7 (arrow left), and VS or anything
// else gets 4 (arrow right).
int imagenVale(const QString& tipo) {
    if (tipo == QLatin1String("TS")) return 8;
    if (tipo == QLatin1String("DV")) return 7;
    return 4;
}

// "0000001234 05-mar-2026 VS TALLER"
QString textoVale(const FilaCola& f) {
    const QString tipo =
        f.transaccion == QLatin1String("TS") ? QStringLiteral(" TR") : QLatin1Char(' ') + f.transaccion;
    // The number is zero-padded to ten digits, so 1234 becomes "0000001234"; numeroSeleccionado
    // reads those ten characters back.
    return QStringLiteral("%1 ").arg(f.numero, 10, 10, QLatin1Char('0')) +
           QLocale(QLocale::Spanish).toString(f.fechaAutorizo, QStringLiteral("dd-MMM-yyyy")) + tipo +
           QLatin1Char(' ') + f.destino;
}

// "5,0 ==> A1              TORNILLO 1/2          E-4": the code to 15
// characters, the description's first 25 followed by blanks up to 30 less
// its whole length, then the bin location.
QString textoLinea(const FilaCola& f) {
    QString item = f.item;
    QString descripcion = f.descripcionItem.left(25);
    return FormateaNumero(f.cantidad, QStringLiteral("###,###,##0.0")) + QStringLiteral(" ==> ") +
           RellenaIzquierda(item, 15, QStringLiteral(" ")) + QLatin1Char(' ') +
           RellenaIzquierda(descripcion, 30 - int(f.descripcionItem.size()), QStringLiteral(" ")) +
           QStringLiteral("  ") + f.ubicacion;
}

}  // namespace

// construye must come first: carga fills Combo1, builds the tree and starts Timer1.
Entrega::Entrega() : store_(Conexion()) {
    construye();
    Protege(this, [&] { carga(); });
}

Entrega::~Entrega() = default;

void Entrega::construye() {
    setObjectName(QStringLiteral("Entrega"));
    QStyle* s = style();
    // Ten empty icons make indices 0 to 9 valid; the unassigned indices 0, 1, 5 and 6 stay empty
    // icons.
    for (int i = 0; i < 10; ++i) ImageList1 << QIcon();
    ImageList1[2] = s->standardIcon(QStyle::SP_FileIcon);
    ImageList1[3] = s->standardIcon(QStyle::SP_DirHomeIcon);
    ImageList1[4] = s->standardIcon(QStyle::SP_ArrowRight);
    ImageList1[7] = s->standardIcon(QStyle::SP_ArrowLeft);
    ImageList1[8] = s->standardIcon(QStyle::SP_ArrowUp);
    ImageList1[9] = s->standardIcon(QStyle::SP_ComputerIcon);

    auto* central = new QWidget(this);
    auto* v = new QVBoxLayout(central);
    Frame1 = new QGroupBox(QStringLiteral("Bodegas Autorizadas"), central);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    auto* marco = new QHBoxLayout(Frame1);
    Combo1 = new QComboBox(Frame1);
    Combo1->setObjectName(QStringLiteral("Combo1"));
    Combo1->setMinimumWidth(260);
    // Routes Combo1's key events through eventFilter, which drops them.
    Combo1->installEventFilter(this);
    connect(Combo1, &QComboBox::activated, this, [this] { Protege(this, [&] { ArmaEntrega(); }); });
    marco->addWidget(Combo1);
    marco->addStretch(1);
    v->addWidget(Frame1);

    oentrega = new QTreeWidget(central);
    oentrega->setObjectName(QStringLiteral("oentrega"));
    oentrega->setHeaderHidden(true);
    oentrega->setSortingEnabled(false);
    // 10500 / 15 = 700 by 5500 / 15 = 366 pixels.
    oentrega->setMinimumSize(10500 / 15, 5500 / 15);
    oentrega->setFont(QFont(QStringLiteral("Courier New")));  // the line texts are laid out in columns
    connect(oentrega, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem* n) { Protege(this, [&] { alClic(n, QCursor::pos()); }); });
    // Gives the tree the same handler as a click, at the point MenuPorTeclado passes in.
    new MenuPorTeclado(oentrega,
                       [this](QTreeWidgetItem* n, const QPoint& p) { Protege(this, [&] { alClic(n, p); }); });
    v->addWidget(oentrega, 1);

    auto* botones = new QHBoxLayout;
    Oactualiza = new QPushButton(QStringLiteral("Refrescar"), central);
    Oactualiza->setObjectName(QStringLiteral("Oactualiza"));
    connect(Oactualiza, &QPushButton::clicked, this, [this] { Protege(this, [&] { ArmaEntrega(); }); });
    osalida = new QPushButton(QStringLiteral("Salir"), central);
    osalida->setObjectName(QStringLiteral("osalida"));
    connect(osalida, &QPushButton::clicked, this, &QWidget::close);
    botones->addStretch(1);
    botones->addWidget(Oactualiza);
    botones->addWidget(osalida);
    v->addLayout(botones);
    setCentralWidget(central);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(kIntervalo);
    connect(Timer1, &QTimer::timeout, this, [this] { Protege(this, [&] { Timer1_Timer(); }); });

    oent1 = new QMenu(QStringLiteral("Entrega"), this);
    oent1->setObjectName(QStringLiteral("oent1"));
    const auto entrada = [this](const char* nombre, const char* texto) {
        QAction* a = oent1->addAction(QString::fromLatin1(texto));
        a->setObjectName(QString::fromLatin1(nombre));
        return a;
    };
    oent2 = entrada("oent2", "Entrega del Vale");
    ml1 = entrada("ml1", "Imprime Pre-Despacho");
    oent1->addSeparator();
    oent3 = entrada("oent3", "Cancelacion de Entrega");
    oent1->addSeparator();
    sa = entrada("sa", "Salida");
    // Both working entries keep the timer stopped until their action returns.
    connect(oent2, &QAction::triggered, this, [this] { conTimerParado([&] { entregaVale(); }); });
    connect(ml1, &QAction::triggered, this, [this] { conTimerParado([&] { preDespacho(); }); });
    // "Cancelacion de Entrega" and "Salida" only close the popup.
    connect(oent3, &QAction::triggered, oent1, &QMenu::hide);
    connect(sa, &QAction::triggered, oent1, &QMenu::hide);
    // The popup closed: the timer runs again, unless an entry's action has
    // it (that one starts it when it ends).
    connect(oent1, &QMenu::aboutToHide, this, [this] {
        // The check is deferred to a later event-loop pass, after an entry's triggered slot may
        // have set enAccion_; while that flag is set, or the popup is shown again, the timer stays
        // off.
        QTimer::singleShot(0, this, [this] {
            if (!enAccion_ && !oent1->isVisible()) Timer1->start();
        });
    });
}

void Entrega::carga() {
    Combo1->clear();
    Combo1->addItem(kTodas);
    // Each entry reads "code description"; ArmaEntrega takes the first two characters as the
    // warehouse code.
    for (const auto& [bodega, descripcion] : store_.BodegasUsuario(Login))
        Combo1->addItem(bodega + QLatin1Char(' ') + descripcion);
    Combo1->setCurrentIndex(0);
    ArmaEntrega();
    setWindowTitle(QStringLiteral("Despachador ") + Login);
    Timer1->start();
}

bool Entrega::eventFilter(QObject* o, QEvent* e) {
    // The warehouse list is only picked from: every typed key is dropped.
    if (o == Combo1 && (e->type() == QEvent::KeyPress || e->type() == QEvent::KeyRelease)) return true;
    return QMainWindow::eventFilter(o, e);
}

void Entrega::closeEvent(QCloseEvent* e) {
    Timer1->stop();
    oent1->hide();
    QMainWindow::closeEvent(e);
}

QTreeWidgetItem* Entrega::nodo(QTreeWidgetItem* padre, const QString& clave, const QString& texto,
                               int imagen) {
    return NodoArbol(oentrega, padre, clave, texto, imagen, ImageList1);
}

QString Entrega::Clave(const QTreeWidgetItem* n) { return ClaveNodo(n); }

int Entrega::Imagen(const QTreeWidgetItem* n) { return ImagenNodo(n); }

QTreeWidgetItem* Entrega::Nodo(const QString& clave) const {
    for (QTreeWidgetItemIterator it(oentrega); *it; ++it)
        if (Clave(*it) == clave) return *it;
    return nullptr;
}

void Entrega::ArmaEntrega() {
    // Clears first, so an empty queue leaves an empty tree.
    oentrega->clear();
    const QString texto = Combo1->currentText();
    const QList<FilaCola> filas = store_.Cola(texto == kTodas ? QString() : texto.left(2));
    // An empty queue leaves no root, and the count as it was.
    if (filas.isEmpty()) return;
    QTreeWidgetItem* raiz = nodo(nullptr, QStringLiteral("Usuarios"), QStringLiteral("Usuarios"), 9);
    QTreeWidgetItem* usuario = nullptr;
    QTreeWidgetItem* vale = nullptr;
    const FilaCola* anterior = nullptr;
    int cuenta = 0;
    // Relies on Cola's row order. Rows (A,1),(A,1),(A,2),(B,3) give user A with vouchers 1 and 2,
    // and user B with voucher 3, so cuenta is 3. A user who reappears after another user gets a
    // second node.
    for (const FilaCola& f : filas) {
        if (!anterior || anterior->descripcionUsuario != f.descripcionUsuario)
            usuario = nodo(raiz, QStringLiteral("A") + f.descripcionUsuario, f.descripcionUsuario, 3);
        if (!anterior || anterior->numero != f.numero) {
            ++cuenta;
            // Another type is counted but has no node (nor lines).
            vale = esVale(f.transaccion) ? nodo(usuario, f.transaccion + QString::number(f.numero),
                                                textoVale(f), imagenVale(f.transaccion))
                                         : nullptr;
        }
        // Line keys are "BB" + number + item; a row with no item adds no line.
        if (vale && !f.item.isEmpty())
            nodo(vale, QStringLiteral("BB") + QString::number(f.numero) + f.item, textoLinea(f), 2);
        // Points into filas, which outlives the loop.
        anterior = &f;
    }
    // Reached only when the queue is not empty.
    cuenta_ = cuenta;
    oentrega->expandAll();
}

void Entrega::Timer1_Timer() {
    const int antes = cuenta_;
    ArmaEntrega();
    // Any change counts: 5 to 4 after a delivery beeps as well as 4 to 5.
    if (cuenta_ != antes) Pitido();
}

void Entrega::alClic(QTreeWidgetItem* n, const QPoint& donde) {
    // Root, user and line keys ("Us", "A…", "BB") fail the type test, so only voucher nodes open
    // the popup.
    if (!n || !esVale(Clave(n).left(2))) return;
    oentrega->setCurrentItem(n);
    Timer1->stop();
    oent2->setEnabled(true);
    oent3->setEnabled(true);
    oent1->popup(donde);
}

template <class F>
void Entrega::conTimerParado(F&& accion) {
    // Set before hide, so the deferred aboutToHide check finds it set.
    enAccion_ = true;
    oent1->hide();
    Timer1->stop();
    Protege(this, accion);
    enAccion_ = false;
    Timer1->start();
}

qint64 Entrega::numeroSeleccionado() const {
    const QTreeWidgetItem* n = oentrega->currentItem();
    if (!n || !esVale(Clave(n).left(2))) return 0;
    // The first ten characters of a voucher node's text are its zero-padded number; "0000001234"
    // gives 1234.
    return n->text(0).left(10).toLongLong();
}

void Entrega::entregaVale() {
    const qint64 numero = numeroSeleccionado();
    if (numero <= 0) return;
    const QString clave = Clave(oentrega->currentItem());
    EntregaVale* v = Ventanas::instancia<EntregaVale>();
    // The number alone: ten digits fill the box.
    v->MemVar_1->setText(QString::number(numero));
    // Set before the modal window opens, from the node's key prefix.
    TransaccionEntrega = clave.left(2);
    v->MuestraModal();
    Ventanas::descarga<EntregaVale>();  // the next voucher opens a window loaded afresh
    // Delivered or not, the node goes; a voucher still released comes back
    // at the next rebuild.
    delete Nodo(clave);
}

void Entrega::preDespacho() {
    const qint64 numero = numeroSeleccionado();
    if (numero <= 0) return;
    // The pre-dispatch data is prepared before the report that prints it.
    store_.PreDespacho(numero);
    ImprimeReporte(QStringLiteral("SQLPreDespacho.rpt"), {}, -1, this);
}

}  // namespace korva
