/*
 * Runs the service order document window on the document pattern, with OrdenesTrabajoStore reading
 * and writing the orders. Header fields come from configuracion and are reached by the Campo_
 * indexes. The requisition list keeps each number as item data, and the supplier list keeps a
 * {nit, quotation number} pair. The save reads these keys, not the shown text. Choosing a
 * requisition copies its data and reloads its live quotations, and choosing a quotation fills the
 * value. Close and reject set ModoOT for the shown order only, until RestauraModo ends it.
 */
#include "services/OrdenesTrabajo.h"

#include <QAbstractItemView>
#include <QAction>
#include <QComboBox>
#include <QCursor>
#include <QDateTimeEdit>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <utility>

#include "comun/ControlReporte.h"
#include "comun/Derechos.h"
#include "comun/Estado.h"
#include "comun/Rutinas.h"
#include "comun/Setup.h"
#include "comun/Textos.h"
#include "patterns/BarraRegistro.h"
#include "patterns/EstadoRegistro.h"
#include "patterns/RegistroTabla.h"
#include "platform/Mensajes.h"
#include "platform/Numero.h"
#include "platform/Reloj.h"

namespace korva {

namespace {

// Serves as the pattern's see-all right, picks the frame title and takes part in which
// requisitions are offered.
const QString kVerTodas = QStringLiteral("PuedeVerOS");
const QString kSeccionTipos = QStringLiteral("[OT]");
const QString kErrorSetup = QStringLiteral("Error al Cargar Archivo de Setup");
const QString kDesierta = QString::fromUtf8(" La Cotización esta Desierta, Verifique");
const QString kOferentes =
    QStringLiteral("El numero de OFERENTES es inferior a lo exigido por la actividad, Verifique");
const QString kCambioRequisicion = QString::fromUtf8(
    "Esta seguro de Cambiar la Requisicion de Orden de Servicio \r\nLa RQ OS Anterior será liberada, "
    "Confirme");
const QString kSinDocumentoCierre =
    QStringLiteral("Debe digitar un documento asociado para el Cierre, Verifique");
const QString kErrorBorrado = QStringLiteral(
    "Error al borrar el registro, existe relaciones con otros archivos las cuales\r\n"
    "          no permiten que se borre este registro, verifique");

// Follows the order of c.encabezado in configuracion: campo(i), subLabel(i) and
// config().encabezado[i] are all indexed by these values, so a new field must go in at the same
// place in both.
enum Campo_ {
    kRequisicion = 0,
    kProveedor,
    kFecha,
    kValor,
    kTrm,
    kBase,
    kInterventor,
    kDestino,
    kConcepto,
    kTipo,
    kDocumento,
    kReferencia,
    kDescripcion,
    kCierre
};

// A code field whose label shows the Descripcion of the `tabla` row whose `clave` matches;
// NombreRelacionado does that lookup, and the field browses the same table.
Campo relacionado(const QString& columna, const QString& titulo, const QString& nombre, const QString& tabla,
                  const QString& clave, int largo) {
    return {.columna = columna,
            .titulo = titulo,
            .largo = largo,
            .nombre = nombre,
            .ancho = 120,
            .tablaRelacionada = tabla,
            .claveRelacionada = clave,
            .descripcionRelacionada = QStringLiteral("Descripcion"),
            .browse = tabla};
}

ConfigDocumento configuracion() {
    ConfigDocumento c;
    c.ventana = QStringLiteral("OrdenesTrabajo");
    c.titulo = QStringLiteral("Orden de Servicio");
    c.derechoVerTodos = kVerTodas;
    c.tipoFoto = QStringLiteral("OS");
    // The two lists and the closing date have no column: CompletaEncabezado writes norq,
    // Proveedor, FechaCierre and Estado itself.
    c.encabezado = {
        {.titulo = QStringLiteral("Req. O.S."),
         .control = TipoControl::Lista,
         .nombre = QStringLiteral("Combo2"),
         .ancho = 420},
        {.titulo = QStringLiteral("Proveedor"),
         .control = TipoControl::Lista,
         .nombre = QStringLiteral("MemVar_2"),
         .ancho = 420,
         .browse = QStringLiteral("Proveedores")},
        {.columna = QStringLiteral("FechaProceso"),
         .titulo = QStringLiteral("Fecha Solicitado"),
         .control = TipoControl::FechaSel,
         .dato = TipoDato::Fecha,
         .tipo = kCampoFechaSel,
         .nombre = QStringLiteral("MemVar_3"),
         .ancho = 150},
        {.columna = QStringLiteral("Valor"),
         .titulo = QStringLiteral("Valor Total Orden"),
         .dato = TipoDato::Numero,
         .nombre = QStringLiteral("MemVar_4"),
         .ancho = 150,
         .clase = ClaseNumero::Importe},
        {.columna = QStringLiteral("Trm"),
         .titulo = QStringLiteral("TRM"),
         .dato = TipoDato::Numero,
         .nombre = QStringLiteral("xTrm"),
         .ancho = 120},
        {.columna = QStringLiteral("Base"),
         .titulo = QStringLiteral("Base Iva"),
         .dato = TipoDato::Numero,
         .nombre = QStringLiteral("Menvar_11"),
         .ancho = 150,
         .clase = ClaseNumero::Importe},
        relacionado(QStringLiteral("Interventor"), QStringLiteral("Solicitante"), QStringLiteral("MemVar_5"),
                    QStringLiteral("Interventores"), QStringLiteral("Login"), 20),
        relacionado(QStringLiteral("CentroCosto"), QStringLiteral("Destino"), QStringLiteral("MemVar_6"),
                    QStringLiteral("Destinos"), QStringLiteral("CodigoDestino"), 10),
        relacionado(QStringLiteral("Concepto"), QStringLiteral("Concepto O.S."), QStringLiteral("MemVar_7"),
                    QStringLiteral("PagosCuentas"), QStringLiteral("Codigo"), 10),
        {.columna = QStringLiteral("Tipoot"),
         .titulo = QStringLiteral("Tipo de O.S."),
         .control = TipoControl::Lista,
         .nombre = QStringLiteral("Combo1"),
         .tooltip = QStringLiteral("Selecciona el Tipo de Orden de Servicio"),
         .ancho = 250,
         .listaSeccion = kSeccionTipos,
         .errorListaSeccion = kErrorSetup,
         .listaPrimero = true},
        {.columna = QStringLiteral("DocumentoDos"),
         .titulo = QStringLiteral("Documento Asociado"),
         .largo = 10,
         .nombre = QStringLiteral("MemVar_19"),
         .ancho = 120},
        {.columna = QStringLiteral("Referencia"),
         .titulo = QStringLiteral("Referencia"),
         .largo = 50,
         .tipo = kCampoEntero,
         .nombre = QStringLiteral("MemVar_8"),
         .ancho = 420},
        {.columna = QStringLiteral("Descripcion"),
         .titulo = QStringLiteral("Objeto y Condiciones"),
         .control = TipoControl::Memo,
         .nombre = QStringLiteral("MemVar_9"),
         .ancho = 420},
        // Written by the member in close and reject modes only.
        {.titulo = QStringLiteral("Fecha Cierre"),
         .control = TipoControl::FechaSel,
         .dato = TipoDato::Fecha,
         .nombre = QStringLiteral("MemVar_10"),
         .ancho = 150},
    };
    // Entries and conditions pair by index; "TODAS" has an empty condition, so it filters nothing.
    c.filtros = {
        .nombre = QStringLiteral("Combo3"),
        .entradas = {QStringLiteral("AUTORIZADAS"), QStringLiteral("SIN AUTORIZAR"), QStringLiteral("TODAS")},
        .condiciones = {QStringLiteral("Estado = 'AU'"), QStringLiteral("Estado = 'IN'"), QString()}};
    c.estadoImprime = QString();
    c.reusaBlanco = false;
    c.anulacion = false;
    c.avisoNoExiste = QStringLiteral("El Documento no se encuentra Registrado, Verifique");
    c.conservaSiNoExiste = true;
    c.columnaEntrega = QString();
    c.panelCreador = QStringLiteral("Usuario");
    c.autoriza = {.nombre = QStringLiteral("SSCommand3"),
                  .texto = QStringLiteral("Autorizar OS"),
                  .derecho = QStringLiteral("AutorizaOT")};
    return c;
}

// The key moves of the header fields: Up and Down (or Enter) to a fixed neighbour.
struct Salto_ {
    const char* desde;
    const char* arriba;  // nullptr: the key does nothing
    const char* abajo;
};
// Targets by object name. An entry whose target is nullptr still swallows the key, so "Menvar_11"
// is left only by other means, after which CampoDejado sends the focus to the supervisor. Down in
// MemVar_4 goes to xTrm, Up to MemVar_2.
constexpr Salto_ kSaltos[] = {
    {"Combo2", "MemVar_1", "MemVar_2"},    {"MemVar_2", "Combo2", "MemVar_7"},
    {"MemVar_3", "MemVar_2", "MemVar_4"},  {"MemVar_4", "MemVar_2", "xTrm"},
    {"xTrm", "MemVar_3", "MemVar_5"},      {"Menvar_11", nullptr, nullptr},
    {"MemVar_5", "xTrm", "MemVar_6"},      {"MemVar_6", "MemVar_5", "MemVar_7"},
    {"MemVar_7", "MemVar_5", "MemVar_19"}, {"MemVar_19", "MemVar_5", "MemVar_8"},
    {"MemVar_8", "MemVar_7", "MemVar_9"},  {"MemVar_10", "MemVar_9", "MemVar_1"},
};

// A list entry of a requisition: its number filled to 10, a blank and its reference.
QString textoRequisicion(const RequisicionOS& r, bool separado = true) {
    // leftJustified pads without cutting: number 57 gives "57" and eight blanks, then a blank and
    // the reference; a number of more than 10 digits keeps them all. Unseparated, the reference
    // follows the padding directly.
    return QString::number(r.numero).leftJustified(10) + (separado ? QStringLiteral(" ") : QString()) +
           r.referencia;
}

}  // namespace

OrdenesTrabajo::OrdenesTrabajo()
    : VentanaServicio(configuracion(), std::make_unique<OrdenesTrabajoStore>(Conexion())) {
    MemVar_1->setMaxLength(10);
    Combo3 = Combo5;
    {
        // "TODAS" stands chosen at opening without moving the window.
        const QSignalBlocker quieto(Combo3);
        Combo3->setCurrentIndex(2);
    }
    SSCommand3 = botonAutoriza;
    // Label10 is renamed first so the supervisor's name label can take that name without two
    // children sharing it; lookups by these names then find the name labels.
    Label10->setObjectName(QStringLiteral("LabelAnulado"));
    subLabel(kInterventor)->setObjectName(QStringLiteral("Label10"));
    subLabel(kDestino)->setObjectName(QStringLiteral("Label11"));
    subLabel(kConcepto)->setObjectName(QStringLiteral("Label12"));
    // The pattern builds these fields; the casts only give typed access to them.
    Combo1 = qobject_cast<QComboBox*>(campo(kTipo));
    Combo2 = qobject_cast<QComboBox*>(campo(kRequisicion));
    MemVar_2 = qobject_cast<QComboBox*>(campo(kProveedor));
    // Emptied here; AlMostrar fills them again for each order shown.
    Combo2->clear();
    MemVar_2->clear();
    // A click on an entry chooses it even when the list never had the focus
    // (leaving it runs the same choice, once).
    connect(Combo2, &QComboBox::activated, this, [this] { Protege(this, [&] { EligeRequisicion(); }); });
    // A click on a quotation fills the value at once, as leaving the list does.
    connect(MemVar_2, &QComboBox::activated, this, [this] { Protege(this, [&] { DetalleCotizacion(); }); });

    xEst = AgregaEtiqueta(QStringLiteral("xEst"));
    xEst->setStyleSheet(QStringLiteral("font-weight: bold;"));
    // Close uses mode 2 and reject mode 3; both buttons stay hidden until AlMostrar shows an order
    // in state "AU".
    Command1 =
        AgregaBoton(QStringLiteral("Command1"), QStringLiteral("Cerrar O.S."), [this] { PreparaCierre(2); });
    Command1->setToolTip(QStringLiteral("Se utiliza cuando la OT se da por cumplida "));
    Command2 =
        AgregaBoton(QStringLiteral("Command2"), QStringLiteral("Rechazar"), [this] { PreparaCierre(3); });
    Command1->hide();
    Command2->hide();

    SSFrame1 = new QGroupBox(this);
    SSFrame1->setObjectName(QStringLiteral("SSFrame1"));
    auto* marco = new QVBoxLayout(SSFrame1);
    const QStringList opciones = {QStringLiteral("Todas"), QStringLiteral("Abiertas"),
                                  QStringLiteral("Cerradas"), QStringLiteral("Autorizadas")};
    QRadioButton** botones[] = {&SSOption1, &SSOption2, &SSOption3, &SSOption4};
    // The button order matches the checks of ListaOrdenes: Todas, Abiertas and Cerradas by name,
    // and Autorizadas as the fallback.
    for (int k = 0; k < 4; ++k) {
        auto* b = new QRadioButton(opciones[k], SSFrame1);
        b->setObjectName(QStringLiteral("SSOption%1").arg(k + 1));
        connect(b, &QRadioButton::clicked, this, [this] { Protege(this, [&] { ListaOrdenes(); }); });
        marco->addWidget(b);
        *botones[k] = b;
    }
    SSOption1->setChecked(true);
    ListView1 = new QTreeWidget(SSFrame1);
    ListView1->setObjectName(QStringLiteral("ListView1"));
    ListView1->setRootIsDecorated(false);
    ListView1->setHeaderLabels({QStringLiteral("No OT"), QStringLiteral("Fecha"),
                                QStringLiteral("Fecha Cierre"), QStringLiteral("Valor"),
                                QStringLiteral("Referencia"), QStringLiteral("Destino"),
                                QStringLiteral("Usuario")});
    ListView1->setMinimumWidth(520);
    // A double click loads the clicked order as if its number had been typed in MemVar_1.
    connect(ListView1, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* it) {
        Protege(this, [&] {
            MemVar_1->setText(it->text(0));
            AsientaNumero();
            MemVar_1->setFocus(Qt::OtherFocusReason);
        });
    });
    marco->addWidget(ListView1);
    Contenido()->addWidget(SSFrame1);

    // After the pattern has taken the new order, it is shown at once.
    connect(oNuevo, &QPushButton::clicked, this, [this] {
        // porMostrar_ is cleared in every case, so a later click never shows an older number. The
        // order is shown only when the pattern has that very number displayed.
        const qint64 n = std::exchange(porMostrar_, 0);
        if (n > 0 && Mostrado() && Mostrado()->numero == n)
            Protege(this, [&] { MuestraDocumento(store().lee(n)); });
    });

    omenut = new QMenu(this);
    omenut->setObjectName(QStringLiteral("omenut"));
    const QStringList impresiones = {QStringLiteral("OT Interna"), QStringLiteral("OT Externa")};
    // Action 1, "OT Interna", prints SQLOT2.Rpt and action 2 SQLOT.Rpt through ImprimeOrden; each
    // lambda holds its own copy of i.
    for (int i = 1; i <= 2; ++i) {
        QAction* a = omenut->addAction(impresiones[i - 1]);
        a->setObjectName(QStringLiteral("otm(%1)").arg(i));
        connect(a, &QAction::triggered, this, [this, i] { Protege(this, [&] { ImprimeOrden(i); }); });
    }
}

OrdenesTrabajo::~OrdenesTrabajo() = default;

// ------------------------------------------------------------ opening and modes

void OrdenesTrabajo::MuestraInicial() {
    const bool veTodas = TieneDerecho(kVerTodas);
    SSFrame1->setTitle(QStringLiteral("OS ==> ") + (veTodas ? QStringLiteral("TODOS") : Login));
    // The closing date is offered from the start unless ModoOT is 1.
    campo(kCierre)->setVisible(ModoOT != 1);
    findChild<QLabel*>(QStringLiteral("Label_MemVar_10"))->setVisible(ModoOT != 1);
    if (auto* f = qobject_cast<QDateTimeEdit*>(campo(kFecha))) f->setDateTime(Ahora());
    VentanaDocumento::MuestraInicial();
}

void OrdenesTrabajo::closeEvent(QCloseEvent* e) {
    VentanaDocumento::closeEvent(e);
    if (!e->isAccepted()) return;  // edits kept: the window stays in its mode
    // The mode is ended and nuevoPendiente_ cleared, so a reopened window starts in its former
    // mode with "Nuevo" enabled.
    RestauraModo();
    nuevoPendiente_ = false;
}

bool OrdenesTrabajo::ModoPendiente() const {
    // True only while a close or rejection prepared on this very order is current. PreparaCierre
    // on order 41 sets ordenModo_ to 41, so showing 41 answers true, and moving to 42 ends the
    // mode in AlMostrar.
    return ordenModo_ != 0 && Mostrado() && Mostrado()->numero == ordenModo_ && (ModoOT == 2 || ModoOT == 3);
}

void OrdenesTrabajo::RestauraModo() {
    // ModoOT is put back only when a mode was prepared, because only then does modoPrevio_ hold a
    // value saved from it.
    if (ordenModo_ != 0) ModoOT = modoPrevio_;
    ordenModo_ = 0;
    campo(kValor)->setEnabled(true);
    campo(kCierre)->hide();
    findChild<QLabel*>(QStringLiteral("Label_MemVar_10"))->hide();
}

void OrdenesTrabajo::PreparaCierre(int modo) {
    if (AsientaNumero() || !Mostrado() || Mostrado()->estado() != QLatin1String("AU")) return;
    if (modo == 2) {
        // A close freezes the value and needs the associated document first; without the document
        // the mode is not entered.
        campo(kValor)->setEnabled(false);
        if (textoCampo(kDocumento).trimmed().isEmpty()) {
            Informa(kSinDocumentoCierre, this);
            campo(kDocumento)->setFocus(Qt::OtherFocusReason);
            return;
        }
    }
    // The former mode is saved only on the first call, so closing then rejecting still returns to
    // it: with ModoOT 1, PreparaCierre(2) then PreparaCierre(3) leaves modoPrevio_ at 1.
    if (ordenModo_ == 0) modoPrevio_ = ModoOT;
    ModoOT = modo;
    ordenModo_ = Mostrado()->numero;
    auto* cierre = qobject_cast<QDateTimeEdit*>(campo(kCierre));
    cierre->setDateTime(QDateTime(Hoy(), QTime(0, 0)));
    cierre->show();
    findChild<QLabel*>(QStringLiteral("Label_MemVar_10"))->show();
    cierre->setFocus(Qt::OtherFocusReason);
    // Saving is enabled even on an order that Editable refuses, because the save is what carries
    // out the prepared close or rejection.
    PonHabilitado(Tbar->boton(QStringLiteral("Grabar")), true);
}

qint64 OrdenesTrabajo::CreaDocumento() {
    // The type list is read again: a new order takes its first type.
    Combo1->clear();
    // A setup failure is reported but the order is still created; with an empty list its type is
    // stored as empty text.
    if (!LlenaLista(config().encabezado[kTipo], Combo1))
        Informa(TextoFallaSetup(kErrorSetup, kSeccionTipos), this);
    Combo1->setCurrentIndex(Combo1->count() > 0 ? 0 : -1);
    const QDateTime ahora = Ahora();
    // FechaProceso keeps only the date, HoraUsuario the full moment.
    const qint64 n = store().crea({{QStringLiteral("FechaProceso"), QDateTime(ahora.date(), QTime(0, 0))},
                                   {QStringLiteral("Usuario"), Login},
                                   {QStringLiteral("HoraUsuario"), ahora},
                                   {QStringLiteral("Tipoot"), Combo1->currentText()}});
    // A created order blocks "Nuevo" until it is saved or the window closes, and is remembered for
    // the oNuevo handler to show.
    if (n > 0) {
        nuevoPendiente_ = true;
        porMostrar_ = n;
    }
    return n;
}

// ------------------------------------------------------------ display

void OrdenesTrabajo::AlMostrar(const DocumentoMostrado& d) {
    // Showing any other order ends a prepared close or rejection before the check below.
    if (ordenModo_ != 0 && d.numero != ordenModo_) RestauraModo();
    const bool pendiente = ModoPendiente();
    if (!pendiente) {
        campo(kValor)->setEnabled(true);
        campo(kCierre)->hide();
        findChild<QLabel*>(QStringLiteral("Label_MemVar_10"))->hide();
    } else if (ModoOT == 2) {
        // A close shows the order's stored closing date, or today when it has none.
        const QDateTime cierre = leeFecha(d.encabezado.value(QStringLiteral("FechaCierre")));
        qobject_cast<QDateTimeEdit*>(campo(kCierre))
            ->setDateTime(cierre.isValid() ? cierre : QDateTime(Hoy(), QTime(0, 0)));
    }
    // Reset so the change-of-requisition question is asked afresh for this order.
    preguntada_ = 0;
    CargaRequisiciones(d);
    // Taken after the list is filled, so EligeRequisicion sees no change until the user picks
    // another requisition.
    elegida_ = RequisicionElegida();
    LlenaProveedores(d.encabezado.value(QStringLiteral("norq")).toLongLong());
    PonProveedor(d.texto(QStringLiteral("Proveedor")));
    ListaOrdenes();

    const QString estado = d.estado();
    // Close and reject are offered only in state "AU", the same state PreparaCierre demands.
    Command1->setVisible(estado == QLatin1String("AU"));
    Command2->setVisible(estado == QLatin1String("AU"));
    const auto palabra = store().textoEstado(estado);
    xEst->setText(palabra ? palabra->mid(8) : QString());
    const QString formato = QString::fromLatin1(kFormatoFechaHora);
    panel(QStringLiteral("Autorizo"))
        ->setText(TextoPanelSello({QStringLiteral("AUTORIZO: "), QStringLiteral("Autorizo"),
                                   QStringLiteral("FechaAutorizo"), formato},
                                  d.encabezado));
    // Past "IN" only the full right of "PuedeVerOS" keeps saving and
    // deleting; a close or a rejection prepared on the order saves it.
    const bool editable = Editable(estado);
    PonHabilitado(Tbar->boton(QStringLiteral("Grabar")), editable || pendiente);
    PonHabilitado(Tbar->boton(QStringLiteral("Borrar")), editable);
    oNuevo->setEnabled(!nuevoPendiente_);
}

void OrdenesTrabajo::CargaRequisiciones(const DocumentoMostrado& d) {
    Combo2->clear();
    // The store picks the offered requisitions from the order number, whether the order is still
    // "IN" and the see-all right; each entry keeps its number as data.
    for (const RequisicionOS& r :
         ordenes().Requisiciones(d.numero, d.estado() == QLatin1String("IN"), TieneDerecho(kVerTodas)))
        Combo2->addItem(textoRequisicion(r), r.numero);
    const QVariant norq = d.encabezado.value(QStringLiteral("norq"));
    // A null or zero norq leaves nothing chosen, so RequisicionElegida gives 0.
    if (norq.isNull() || norq.toLongLong() == 0) {
        Combo2->setCurrentIndex(-1);
        return;
    }
    PonRequisicion(norq.toLongLong());
}

void OrdenesTrabajo::PonRequisicion(qint64 n) {
    int k = Combo2->findData(n);
    // A requisition the list does not offer is appended unseparated. If the store cannot find it
    // either, a "0" entry with data 0 is appended instead.
    if (k < 0) {
        // The order's own requisition that the list does not offer is shown all the same.
        const auto r = ordenes().Requisicion(n);
        Combo2->addItem(r ? textoRequisicion(*r, false) : QStringLiteral("0"), r ? n : 0);
        k = Combo2->count() - 1;
    }
    Combo2->setCurrentIndex(k);
}

QList<CotizacionViva> OrdenesTrabajo::LlenaProveedores(qint64 n) {
    MemVar_2->clear();
    const QList<CotizacionViva> vivas = n > 0 ? ordenes().CotizacionesVivas(n) : QList<CotizacionViva>();
    // The text shows the nit padded to 15, the supplier name cut and padded to 30, and the
    // quotation number. The data is the {nit, quotation number} pair that the save and the value
    // lookup read.
    for (const CotizacionViva& c : vivas)
        MemVar_2->addItem(c.nit.leftJustified(15) + QLatin1Char(' ') +
                              c.razonSocial.left(30).leftJustified(30) + QLatin1Char(' ') + c.noCotizacion,
                          QStringList{c.nit, c.noCotizacion});
    // Tag keeps the number of bidders the first quotation asks for, 0 without quotations;
    // EligeRequisicion compares it with the quotations found.
    MemVar_2->setProperty("Tag", vivas.isEmpty() ? 0 : vivas.first().numeroOferentes);
    // Nothing is chosen here; the callers pick the entry.
    MemVar_2->setCurrentIndex(-1);
    return vivas;
}

void OrdenesTrabajo::PonProveedor(const QString& nit) {
    // Matches the nit against each entry's data, ignoring case. With no match, a known supplier is
    // appended with an empty quotation number, so DetalleCotizacion fetches no value for it and
    // the save stores no chosen quotation.
    for (int k = 0; k < MemVar_2->count(); ++k)
        if (MemVar_2->itemData(k).toStringList().value(0).compare(nit, Qt::CaseInsensitive) == 0) {
            MemVar_2->setCurrentIndex(k);
            return;
        }
    const auto nombre = ordenes().NombreProveedor(nit);
    if (!nombre) {
        MemVar_2->setCurrentIndex(-1);
        return;
    }
    MemVar_2->addItem(nit.leftJustified(15) + QLatin1Char(' ') + *nombre, QStringList{nit, QString()});
    MemVar_2->setCurrentIndex(MemVar_2->count() - 1);
}

qint64 OrdenesTrabajo::RequisicionElegida() const {
    return Combo2->currentIndex() < 0 ? 0 : Combo2->currentData().toLongLong();
}

QString OrdenesTrabajo::NitElegido() const {
    return MemVar_2->currentIndex() < 0 ? QString() : MemVar_2->currentData().toStringList().value(0);
}

void OrdenesTrabajo::ListaOrdenes() {
    OpcionOrdenes opcion = OpcionOrdenes::Autorizadas;
    // Todas, Abiertas and Cerradas by their buttons; anything else, SSOption4 included, lists the
    // authorised orders.
    if (SSOption1->isChecked())
        opcion = OpcionOrdenes::Todas;
    else if (SSOption2->isChecked())
        opcion = OpcionOrdenes::Abiertas;
    else if (SSOption3->isChecked())
        opcion = OpcionOrdenes::Cerradas;
    ListView1->clear();
    const QString formato = QString::fromLatin1(kFormatoFecha);
    for (const FilaOrdenServicio& f : ordenes().ListaOrdenes(opcion, xFiltroUsuario())) {
        auto* it = new QTreeWidgetItem(ListView1);
        it->setText(0, QString::number(f.numero));
        it->setTextAlignment(0, Qt::AlignRight | Qt::AlignVCenter);
        it->setText(1, f.fecha.isValid() ? f.fecha.toString(formato) : QString());
        it->setText(2, f.fechaCierre.isValid() ? f.fechaCierre.toString(formato) : QString());
        it->setText(3, FormateaNumero(f.valor, QStringLiteral("####,###,##0")));
        it->setTextAlignment(3, Qt::AlignRight | Qt::AlignVCenter);
        it->setText(4, f.referencia);
        it->setText(5, f.destino);
        it->setText(6, f.usuario);
    }
}

// ------------------------------------------------------------ the fields

void OrdenesTrabajo::NombreRelacionado(int i) {
    const Campo& c = config().encabezado[i];
    QString nombre;
    // An unknown or empty code clears the name beside the field.
    const bool hay = RegistroTabla::Descripcion(store().db(), c.tablaRelacionada, c.claveRelacionada,
                                                c.descripcionRelacionada, textoCampo(i).trimmed(), &nombre);
    subLabel(i)->setText(hay ? nombre : QString());
}

void OrdenesTrabajo::CopiaRequisicion(const RequisicionOS& r) {
    fijaTextoCampo(kDestino, r.destino);
    fijaTextoCampo(kReferencia, r.referencia);
    fijaTextoCampo(kDescripcion, r.descripcion);
    // The requisition's requester goes into the supervisor field; the concept's name is left as it
    // was.
    fijaTextoCampo(kInterventor, r.solicitante);
    NombreRelacionado(kDestino);
    NombreRelacionado(kInterventor);
}

void OrdenesTrabajo::EligeRequisicion() {
    const qint64 n = RequisicionElegida();
    // Both activating the list and leaving it call this; the elegida_ check makes the second call
    // do nothing, and nothing happens without a shown order.
    if (n == elegida_ || !Mostrado()) return;
    elegida_ = n;
    if (const auto r = ordenes().Requisicion(n)) CopiaRequisicion(*r);
    const QList<CotizacionViva> vivas = LlenaProveedores(n);
    // A requisition without live quotations is refused as deserted; elegida_ already holds it, so
    // leaving the list again does not repeat the warning.
    if (vivas.isEmpty()) {
        Informa(kDesierta, this);
        Combo2->setFocus(Qt::OtherFocusReason);
        return;
    }
    MemVar_2->setCurrentIndex(0);
    const qint64 anterior = Mostrado()->encabezado.value(QStringLiteral("norq")).toLongLong();
    const auto conserva = [&] {
        // The requisition the order holds stays, with its own quotations.
        PonRequisicion(anterior);
        elegida_ = anterior;
        LlenaProveedores(anterior);
    };
    // The first quotation's required bidders may not exceed the quotations found. Tag 3 with 2
    // quotations is refused and the supplier emptied. A former requisition of the order that still
    // exists is then put back.
    if (MemVar_2->property("Tag").toInt() > vivas.size()) {
        Informa(kOferentes, this);
        MemVar_2->setCurrentIndex(-1);
        Combo2->setFocus(Qt::OtherFocusReason);
        if (anterior > 0 && anterior != n && ordenes().Requisicion(anterior)) conserva();
        return;
    }
    MemVar_2->setFocus(Qt::OtherFocusReason);
    // No question for a new order (anterior 0), for the order's own requisition, or for a
    // requisition already confirmed while this order is shown.
    if (anterior <= 0 || anterior == n || preguntada_ == n) return;
    // The change is made by the save, in its transaction; "No" keeps the former one.
    if (Pregunta(kCambioRequisicion, textos::kTituloBorrado, this)) {
        // A "yes" is remembered so leaving the list again does not ask twice.
        preguntada_ = n;
        return;
    }
    // With "no", the former requisition's data and the stored supplier are shown again, provided
    // that requisition still exists.
    if (const auto r = ordenes().Requisicion(anterior)) {
        conserva();
        CopiaRequisicion(*r);
        PonProveedor(Mostrado()->texto(QStringLiteral("Proveedor")));
    }
}

void OrdenesTrabajo::DetalleCotizacion() {
    const QStringList cotizacion =
        MemVar_2->currentIndex() < 0 ? QStringList() : MemVar_2->currentData().toStringList();
    // Only an entry with a quotation number has a value to fetch; a supplier appended by
    // PonProveedor has none.
    if (cotizacion.size() == 2 && !cotizacion[1].isEmpty())
        if (const auto v = ordenes().ValorCotizacion(RequisicionElegida(), cotizacion[0], cotizacion[1])) {
            fijaTextoCampo(kValor, TextoNumeroCampo(*v, ClaseNumero::Importe));
            // The quotation's value is what the order stores, whatever the box shows of it.
            RecuerdaValorCampo(campo(kValor), *v, textoCampo(kValor));
        }
    ListaOrdenes();
    // With no supplier chosen (a refused requisition) the focus stays where it was sent.
    if (MemVar_2->currentIndex() >= 0) campo(kConcepto)->setFocus(Qt::OtherFocusReason);
}

void OrdenesTrabajo::CampoDejado(int i) {
    switch (i) {
        case kRequisicion:
            EligeRequisicion();
            break;
        case kProveedor:
            DetalleCotizacion();
            break;
        case kInterventor:
        case kDestino:
        case kConcepto:
            // An emptied code leaves no name beside it.
            if (textoCampo(i).trimmed().isEmpty()) subLabel(i)->clear();
            break;
        case kBase:
            // The VAT base is typed apart: leaving it goes on to the supervisor.
            campo(kInterventor)->setFocus(Qt::OtherFocusReason);
            break;
        case kReferencia:
            // Referencia is checked as kCampoEntero; a refused text keeps the focus in the field.
            if (!ValidaCampo(textoCampo(i), config().encabezado[i].tipo, campo(i)))
                campo(i)->setFocus(Qt::OtherFocusReason);
            break;
        default:
            break;
    }
}

bool OrdenesTrabajo::eventFilter(QObject* o, QEvent* e) {
    if (e->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent*>(e)->key();
        const bool arriba = tecla == Qt::Key_Up;
        const bool abajo = tecla == Qt::Key_Down || tecla == Qt::Key_Return || tecla == Qt::Key_Enter;
        // Ctrl with an arrow or Enter passes to the pattern, as does a key in any field not named
        // in kSaltos.
        if ((arriba || abajo) && !(static_cast<QKeyEvent*>(e)->modifiers() & Qt::ControlModifier))
            for (const Salto_& s : kSaltos)
                if (o->objectName() == QLatin1String(s.desde)) {
                    const char* hacia = arriba ? s.arriba : s.abajo;
                    // A list opened by the keyboard keeps its keys.
                    if (auto* cb = qobject_cast<QComboBox*>(o); cb && cb->view()->isVisible()) break;
                    if (hacia)
                        if (auto* w = findChild<QWidget*>(QString::fromLatin1(hacia)))
                            w->setFocus(Qt::TabFocusReason);
                    // The key is consumed even when the target is nullptr or not found.
                    return true;
                }
    }
    return VentanaDocumento::eventFilter(o, e);
}

// ------------------------------------------------------------ actions

bool OrdenesTrabajo::RevisaGrabar() {
    // A prepared close or rejection may be saved on an order that Editable refuses.
    if (!ModoPendiente() && !Editable(Mostrado()->estado())) {
        SinDerecho();
        return false;
    }
    // Each check below stops at the first failure, reporting it and putting the focus on the field
    // to fix.
    const auto rechaza = [this](const QString& texto, QWidget* w) {
        Informa(texto, this);
        w->setFocus(Qt::OtherFocusReason);
        return false;
    };
    if (!ordenes().Requisicion(RequisicionElegida()))
        return rechaza(QStringLiteral("Debe escojer una Cotizacion de Orden de Servicio, Verifique"), Combo2);
    if (textoCampo(kConcepto).trimmed().isEmpty())
        return rechaza(QStringLiteral("Debe escoger un Concepto para la Orden de Servicio, Verifique"),
                       campo(kConcepto));
    if (!ordenes().NombreProveedor(NitElegido()))
        return rechaza(OrdenesTrabajoStore::kSinProveedor, MemVar_2);
    // A value that does not read as a number is refused like a zero one.
    const auto valor = LeeNumero(textoCampo(kValor));
    if (!valor || *valor <= 0)
        return rechaza(QStringLiteral("Debe tener Valor mayor que Cero, Verifique"), campo(kValor));
    if (textoCampo(kInterventor).trimmed().isEmpty())
        return rechaza(QStringLiteral("Debe colocar un Solicitante, Verifique"), campo(kInterventor));
    // The associated document is checked again for a close, since it may have been emptied after
    // PreparaCierre accepted it.
    if (ModoPendiente() && ModoOT == 2 && textoCampo(kDocumento).trimmed().isEmpty())
        return rechaza(kSinDocumentoCierre, campo(kDocumento));
    return true;
}

void OrdenesTrabajo::CompletaEncabezado(QVariantMap* valores) {
    // The choices by the keys their entries keep, never read back from their text.
    valores->insert(QStringLiteral("norq"), RequisicionElegida());
    valores->insert(QStringLiteral("Proveedor"), NitElegido());
    // The store gets the chosen quotation number. It is empty when no supplier is chosen or the
    // supplier was appended by PonProveedor.
    ordenes().FijaCotizacionEscogida(
        MemVar_2->currentIndex() < 0 ? QString() : MemVar_2->currentData().toStringList().value(1));
    if (ModoPendiente()) {
        valores->insert(QStringLiteral("FechaCierre"),
                        qobject_cast<QDateTimeEdit*>(campo(kCierre))->dateTime());
        // Mode 2 saves the order as "AC", the state the browser lists as closed, and mode 3 as
        // "AN"; both take the closing date from the close field.
        valores->insert(QStringLiteral("Estado"), ModoOT == 2 ? QStringLiteral("AC") : QStringLiteral("AN"));
    }
}

void OrdenesTrabajo::Graba() {
    // After a refused save, the mode and the pending new order stay as they were.
    if (!SaveValores()) return;
    nuevoPendiente_ = false;
    RestauraModo();
    MuestraDeNuevo();
}

void OrdenesTrabajo::Borra() {
    // The mode is ended and the list refreshed only when BorraMostrado reports success.
    if (!BorraMostrado([this] { ordenes().borra(*Mostrado()); }, kErrorBorrado)) return;
    RestauraModo();
    ListaOrdenes();
}

void OrdenesTrabajo::Imprime() {
    if (AsientaNumero() || !Mostrado()) return;
    // The choice of print is the menu built in the constructor, opened at the mouse.
    omenut->popup(QCursor::pos());
}

void OrdenesTrabajo::ImprimeOrden(int i) {
    if (AsientaNumero() || !Mostrado()) return;
    // The order's print data is built first; the report then runs with the order's state in its
    // selection.
    ordenes().CreaImpresion(Mostrado()->numero, TraeQuery(QStringLiteral("OS")));
    ImprimeReporte(i == 1 ? QStringLiteral("SQLOT2.Rpt") : QStringLiteral("SQLOT.Rpt"),
                   {QStringLiteral("ES='%1'").arg(Mostrado()->estado())}, 2, this);
}

}  // namespace korva
