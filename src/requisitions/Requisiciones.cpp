/*
 * Runs the requisition document window on top of VentanaDocumento. configuracion declares the
 * header fields, the line columns, the stock rules and the list filters, and RequisicionesStore
 * does the database work. AlMostrar enables the actions from the document's state and owner and
 * fills each line's figures. The field-leave hooks check the destination and the second document.
 * MaquinaDestino is shared state: AlMostrar and revisaDestino set it from the destination, and
 * revisaSegundoDocumento and Browse use it for work orders.
 */
#include "requisitions/Requisiciones.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QCursor>
#include <QDateTimeEdit>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>

#include "compartidas/Anulaciones.h"
#include "comun/ControlReporte.h"
#include "comun/Estado.h"
#include "comun/Rutinas.h"
#include "comun/Textos.h"
#include "patterns/BarraRegistro.h"
#include "patterns/EstadoRegistro.h"
#include "patterns/GrillaLineas.h"
#include "patterns/VentanaReporte.h"
#include "platform/Mantenimiento.h"
#include "platform/Mensajes.h"
#include "platform/Reloj.h"
#include "stock/EstadoItem.h"
#include "stock/Existencias.h"

namespace korva {

namespace {

// State codes, named by the words AlMostrar shows: IN is INGRESADO, AU is AUTORIZADO, AC is
// ACTUALIZADO and AN is ANULADO. kOT is the document type whose second document is checked as a
// work order.
const QString kIN = QStringLiteral("IN");
const QString kAU = QStringLiteral("AU");
const QString kAC = QStringLiteral("AC");
const QString kAN = QStringLiteral("AN");
const QString kOT = QStringLiteral("OT");
// The right that lets a user change another user's requisition or a posted one.
const QString kDerecho = QStringLiteral("PuedeVerRQ");
const QString kAvisoNoExiste = QStringLiteral("Para Crear un Nuevo Documento, Presione Boton NUEVO");
const QString kNoPropia = QStringLiteral("La Requisicion pertenece a otro Usuario, Verifique");

ConfigDocumento configuracion() {
    ConfigDocumento c;
    c.ventana = QStringLiteral("Requisiciones");
    c.titulo = QStringLiteral("Requisiciones");
    c.permiso = QStringLiteral("Frm051");
    c.derechoVerTodos = kDerecho;
    c.codigoAnulacion = QStringLiteral("RQ");
    c.tipoFoto = QStringLiteral("RQ");
    c.tooltipNumero = QStringLiteral("Pulse Nuevo para agregar Registros");
    c.avisoReuso = QStringLiteral("Utilice la Requisicion que se encuentra en blanco pulse la tecla ENTER");
    c.encabezado = {
        {.columna = QStringLiteral("Prioridad"),
         .titulo = QStringLiteral("Prioridad"),
         .control = TipoControl::Lista,
         .nombre = QStringLiteral("MemVar_2"),
         .ancho = 120,
         .listaSeccion = QStringLiteral("[PRIORIDADES]"),
         .errorListaSeccion = QStringLiteral("Error al Cargar Archivo de setup PRIORIDADES"),
         .listaPrimero = true},
        {.columna = QStringLiteral("FechaProceso"),
         .titulo = QStringLiteral("Fecha"),
         .control = TipoControl::FechaSel,
         .dato = TipoDato::Fecha,
         .formato = QStringLiteral("yyyy/MM/dd"),
         .nombre = QStringLiteral("MemVar_3"),
         .ancho = 120},
        {.columna = QStringLiteral("Destino"),
         .titulo = QStringLiteral("Destino"),
         .largo = 10,
         .nombre = QStringLiteral("MemVar_4"),
         .tooltip = QStringLiteral("Pulse \"F4\" para Buscar el Destino"),
         .ancho = 100,
         .tablaRelacionada = QStringLiteral("Destinos"),
         .claveRelacionada = QStringLiteral("CodigoDestino"),
         .descripcionRelacionada = QStringLiteral("Descripcion"),
         .browse = QStringLiteral("Destinos"),
         .mayusculas = true,
         .requerido = textos::kRequiereDestino},
        {.columna = QStringLiteral("TipoDocumento"),
         .titulo = QStringLiteral("Tipo Documento"),
         .control = TipoControl::Lista,
         .nombre = QStringLiteral("Combo1"),
         .ancho = 100,
         .listaTabla = QStringLiteral("TiposDocumentos.Documento")},
        {.columna = QStringLiteral("DocumentoDos"),
         .titulo = QStringLiteral("Segundo Documento"),
         .largo = 10,
         .nombre = QStringLiteral("MemVar_5"),
         .ancho = 100},
        {.columna = QStringLiteral("Nacional"),
         .titulo = QStringLiteral("Tipo de Requisición"),
         .control = TipoControl::Lista,
         .nombre = QStringLiteral("Combo3"),
         .tooltip = QStringLiteral("Se Utiliza para clasificar la Requisicion "),
         .ancho = 150,
         .listaSeccion = QStringLiteral("[TIPOSREQ]"),
         .errorListaSeccion = QStringLiteral("Error al Cargar Archivo de setup"),
         .listaPrimero = true},
        {.columna = QStringLiteral("Autorizador"),
         .titulo = QStringLiteral("Autoriza"),
         .control = TipoControl::Lista,
         .nombre = QStringLiteral("Combo4"),
         .ancho = 150,
         .listaSeccion = QStringLiteral("[AUTORIZARQ]"),
         .errorListaSeccion = QStringLiteral("Error al Cargar Archivo de setup AUTORIZARQ"),
         .listaPrimero = true},
        {.columna = QStringLiteral("Observaciones"),
         .titulo = QStringLiteral("Observaciones"),
         .control = TipoControl::Memo,
         .nombre = QStringLiteral("MemVar_10"),
         .ancho = 420,
         .navega = false},
    };
    // The Existencia, EnRQ and EnCO columns and the state column are read-only and not saved. They
    // are refilled each time a document is shown.
    c.lineas = {
        {.columna = QStringLiteral("CodigoItem"),
         .titulo = QStringLiteral("Código y Descripción Item"),
         .largo = 12,
         .nombre = QStringLiteral("MemVar_6"),
         .ancho = 100,
         .browse = QStringLiteral("ExCatalogo"),
         .etiqueta = QStringLiteral("SubLabel6"),
         .anchoEtiqueta = 200,
         .teclas = {.enter = Salto{Requisiciones::kCantidad, 0}, .escape = true, .grabar = true}},
        {.columna = QStringLiteral("Existencia"),
         .titulo = QStringLiteral("Existencias"),
         .dato = TipoDato::Numero,
         .nombre = QStringLiteral("SubLabel7"),
         .ancho = 90,
         .soloLectura = true,
         .clase = ClaseNumero::Cantidad,
         .graba = false},
        {.columna = QStringLiteral("Cantidad"),
         .titulo = QStringLiteral("Cantidad"),
         .dato = TipoDato::Numero,
         .nombre = QStringLiteral("MemVar_7"),
         .ancho = 80,
         .clase = ClaseNumero::Cantidad},
        {.columna = QStringLiteral("EnRQ"),
         .titulo = QStringLiteral("  Otras Requisiciones"),
         .nombre = QStringLiteral("MemVar_8"),
         .ancho = 150,
         .soloLectura = true,
         .graba = false},
        {.columna = QStringLiteral("EnCO"),
         .titulo = QStringLiteral("Otras  Compras"),
         .nombre = QStringLiteral("MemVar_9"),
         .ancho = 150,
         .soloLectura = true,
         .graba = false},
        {.titulo = QStringLiteral("Estados RQ/Item"),
         .nombre = QStringLiteral("MemVar_11"),
         .ancho = 130,
         .soloLectura = true,
         .graba = false},
        {.columna = QStringLiteral("Observaciones"),
         .titulo = QStringLiteral("Observacion Item"),
         .largo = 255,
         .nombre = QStringLiteral("MemVar_12"),
         .ancho = 200},
    };
    c.n = Requisiciones::kUltimaLinea;
    // Items of the catalogue, warehouses left to the purchase.
    c.filaStock = {.item = Requisiciones::kItem,
                   .cantidad = Requisiciones::kCantidad,
                   .duplicado = Duplicado::VaAlPrimero};
    c.avisoFilaFija = textos::kLineaNoPendiente;
    c.avisoNoPuedeCambiar = kNoPropia;
    c.mantenimiento = true;
    c.listaMaestra = QStringLiteral("Lista Maestra  ");
    c.menuEquivalencias = QStringLiteral("Equivalencia");
    c.nombreMenuEquivalencias = QStringLiteral("epop");
    // Entries and conditions pair by position. TODAS adds no condition, AUTORIZADAS keeps Estado
    // 'AU' and SIN AUTORIZAR keeps Estado 'IN'.
    c.filtros = {
        .entradas = {QStringLiteral("TODAS"), QStringLiteral("AUTORIZADAS"), QStringLiteral("SIN AUTORIZAR")},
        .condiciones = {QString(), QStringLiteral("Estado = 'AU'"), QStringLiteral("Estado = 'IN'")}};
    return c;
}

// A null becomes an empty text, so a requisition never authorised shows only "AUTORIZO: " followed
// by the Autorizo text.
QString TextoValor(const QVariant& v) { return v.isNull() ? QString() : v.toString().trimmed(); }

}  // namespace

// Label9 stays hidden until a work order is described, and Label12 appears only for an annulled
// requisition.
Requisiciones::Requisiciones()
    : VentanaDocumento(configuracion(), std::make_unique<RequisicionesStore>(Conexion())) {
    oNuevo->setObjectName(QStringLiteral("SSCommand1"));
    Label8 = AgregaEtiqueta(QStringLiteral("Label8"));
    Label9 = AgregaEtiqueta(QStringLiteral("Label9"));
    Label9->hide();
    Label12 = AgregaEtiqueta(QStringLiteral("Label12"), QStringLiteral("ANULADO"));
    Label12->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
    Label12->hide();
    SSCommand2 =
        AgregaBoton(QStringLiteral("SSCommand2"), QStringLiteral("Importar"), [this] { Importar(); });
    SSCommand3 =
        AgregaBoton(QStringLiteral("SSCommand3"), QStringLiteral("Exportar"), [this] { Exportar(); });
    Label10->setStyleSheet(QStringLiteral("font-weight: bold;"));
}

Requisiciones::~Requisiciones() = default;

// The new requisition takes the current login and time and the priority, type and authoriser
// chosen in the header.
qint64 Requisiciones::CreaDocumento() {
    return rqs().Crea(Login, Ahora(), textoCampo(kPrioridad), textoCampo(kTipoRq), textoCampo(kAutoriza));
}

// Answers false when no document is shown. Otherwise the owner, compared without case, or a holder
// of kDerecho may change it.
bool Requisiciones::PuedeCambiar() const {
    if (!Mostrado()) return false;
    return Mostrado()->texto(QStringLiteral("Usuario")).compare(Login, Qt::CaseInsensitive) == 0 ||
           VerificaAcceso(nullptr, kDerecho, 1);
}

// ------------------------------------------------------------ display

void Requisiciones::AlMostrar(const DocumentoMostrado& d) {
    const QString estado = d.estado();
    const bool veTodos = VerificaAcceso(nullptr, kDerecho, 1);
    const bool propia = d.texto(QStringLiteral("Usuario")).compare(Login, Qt::CaseInsensitive) == 0;
    // An authorised requisition still takes its header; a posted one only
    // from a holder of the right; an annulled one from nobody. Never another
    // user's without the right.
    const bool cambia = estado != kAN && (propia || veTodos) && (estado != kAC || veTodos);
    // For example, a posted requisition owned by a user without the right gives cambia false, so
    // Grabar and Borrar are disabled but Imprimir stays enabled.
    PonHabilitado(Tbar->boton(QStringLiteral("Grabar")), cambia);
    PonHabilitado(Tbar->boton(QStringLiteral("Borrar")), cambia);
    PonHabilitado(Tbar->boton(QStringLiteral("Imprimir")), true);
    // Importar is enabled only for an entered requisition, and Exportar only for an authorised
    // one, and both also need cambia.
    SSCommand2->setEnabled(estado == kIN && cambia);
    SSCommand3->setEnabled(estado == kAU && cambia);
    Label12->setVisible(estado == kAN);
    static const QMap<QString, QString> palabras = {{kIN, QStringLiteral("INGRESADO")},
                                                    {kAU, QStringLiteral("AUTORIZADO")},
                                                    {kAC, QStringLiteral("ACTUALIZADO")},
                                                    {kAN, QStringLiteral("ANULADO")}};
    // An unknown state leaves Label10 with the text of the previous document.
    if (palabras.contains(estado)) Label10->setText(palabras.value(estado));
    Label10->setVisible(true);
    Label8->setText(d.texto(QStringLiteral("Usuario")));
    Label9->hide();
    // A destination that is not found leaves MaquinaDestino as it was. An empty machine is stored
    // as one blank, which the later trimming turns back into empty.
    if (const auto destino = rqs().BuscaDestino(d.texto(QStringLiteral("Destino"))))
        MaquinaDestino = destino->maquina.isEmpty() ? QStringLiteral(" ") : destino->maquina;
    panel(QStringLiteral("Autorizo"))
        ->setText(QStringLiteral("AUTORIZO: ") + d.texto(QStringLiteral("Autorizo")) + QLatin1Char(' ') +
                  TextoValor(d.encabezado.value(QStringLiteral("FechaAutorizo"))));

    GrillaLineas* g = grilla();
    // At most kUltimaLinea+1 lines are filled. An item with a warehouse description gets its
    // figures, and any other item has its existence cleared. A line is read-only unless the store
    // finds it still open.
    for (int i = 0; i < d.lineas.size() && i <= kUltimaLinea; ++i) {
        const QString item = g->texto(kItem, i);
        if (const auto descripcion = rqs().DescripcionAlmacen(item)) {
            g->etiqueta(kItem, i)->setText(*descripcion);
            g->etiqueta(kItem, i)->setToolTip(*descripcion);
            Figuras(i);
        } else {
            g->fija(kExistencia, i, QVariant());
            g->campo(kExistencia, i)->setToolTip(QString());
        }
        g->fijaTexto(kEnRQ, i, ListaRqPendientes(item, d.numero));
        g->fijaTexto(kEnCO, i, ListaOcPendientes(item, 0));
        g->fijaTexto(kEstadoRq, i, EstadoItemRq(item, d.numero));
        g->ponFilaLectura(i, !RequisicionesStore::LineaAbierta(d, i));
    }
}

// Passes the shown document's number, or 0 when none is shown. The existence tooltip shows how
// many units are disponibles.
void Requisiciones::Figuras(int i) {
    GrillaLineas* g = grilla();
    const auto f = RequisicionesStore::FigurasItem(g->texto(kItem, i), Mostrado() ? Mostrado()->numero : 0);
    g->fija(kExistencia, i, f.existencia);
    g->campo(kExistencia, i)->setToolTip(QStringLiteral("Disponibles ==> ") + QString::number(f.disponibles));
    g->fijaTexto(kEnRQ, i, f.enRQ);
    g->fijaTexto(kEnCO, i, f.enCO);
}

// ------------------------------------------------------------ header fields

void Requisiciones::CampoDejado(int i) {
    if (i == kDestino) revisaDestino();
    if (i == kDocumentoDos) revisaSegundoDocumento();
}

// An unknown destination keeps the previous MaquinaDestino.
void Requisiciones::revisaDestino() {
    const auto destino = rqs().BuscaDestino(textoCampo(kDestino).trimmed());
    if (destino) MaquinaDestino = destino->maquina.isEmpty() ? QStringLiteral(" ") : destino->maquina;
}

// The check runs only with a number, with the maintenance link (Asociada) and with document type
// OT. A description that is found is shown in Label9.
void Requisiciones::revisaSegundoDocumento() {
    const QString numero = textoCampo(kDocumentoDos).trimmed();
    if (numero.isEmpty() || !Asociada() || textoCampo(kTipoDocumento).trimmed() != kOT) return;
    if (const auto descripcion =
            RevisaOrdenTrabajo(kDocumentoDos, MaquinaDestino, textos::kRequiereRelacionado)) {
        Label9->setText(*descripcion);
        Label9->show();
    }
}

void Requisiciones::Browse() {
    // F4 in the second-document number: the open work orders of the destination's machine.
    if (QApplication::focusWidget() == campo(kDocumentoDos)) {
        if (!Asociada() || !Mantenimiento() || textoCampo(kTipoDocumento).trimmed() != kOT) return;
        QMenu menu(this);
        menu.setObjectName(QStringLiteral("ListaOT"));
        // Choosing a number writes it into the field and runs the check again. Closing the menu
        // changes nothing.
        for (qint64 n : Mantenimiento()->otAbiertas(MaquinaDestino.trimmed()))
            menu.addAction(QString::number(n));
        if (QAction* a = menu.exec(QCursor::pos())) {
            fijaTextoCampo(kDocumentoDos, a->text());
            revisaSegundoDocumento();
        }
        return;
    }
    VentanaDocumento::Browse();
}

// ------------------------------------------------------------ actions

bool Requisiciones::RevisaGrabar() {
    Label9->hide();
    return true;
}

// Once AsientaNumero answers true, nothing more is done. Otherwise, with no shown document, the
// user is told to press NUEVO, and with one the values are saved.
void Requisiciones::Graba() {
    if (AsientaNumero()) return;
    if (!Mostrado())
        MuestraAviso(MemVar_1, kAvisoNoExiste);
    else
        SaveValores();
}

void Requisiciones::Imprime() {
    bool ok = false;
    // A number that is not valid is bound as 0. The lines reach IMPREQ ordered by IdxId before the
    // report prints.
    const qint64 n = MemVar_1->text().trimmed().toLongLong(&ok);
    VentanaReporte::CreaTablaTrabajo(QStringLiteral("IMPREQ"), TraeQuery(QStringLiteral("Rq")),
                                     {QStringLiteral("RequisicionesDetalle.NumeroDoc = ?"), {ok ? n : 0}},
                                     QStringLiteral("ORDER BY RequisicionesDetalle.IdxId"));
    ImprimeReporte(QStringLiteral("SQLRepRequisicionES.rpt"), {}, -1, this);
}

// ------------------------------------------------------------ lines

void Requisiciones::LineasCreadas() {
    GrillaLineas* g = grilla();
    for (int i = 0; i < g->filasCreadas(); ++i) {
        // The read-only figures take no focus, so tabbing skips them. The state field gets this
        // window's filter, so a click on it reaches eventFilter.
        for (int f : {kExistencia, kEnRQ, kEnCO}) g->campo(f, i)->setFocusPolicy(Qt::NoFocus);
        g->campo(kEstadoRq, i)->installEventFilter(this);
    }
}

void Requisiciones::CampoLineaDejado(int f, int i) {
    if (f == kCantidad) RevisaCantidad(i);
}

std::optional<ItemBodega> Requisiciones::BuscaItemFila(const QString& item) const {
    const auto it = rqs().BuscaItem(item);
    if (!it) return std::nullopt;
    return ItemBodega{it->descripcion, it->desactivado};
}

void Requisiciones::LimpiaFiguras(int i) {
    // An item the catalogue lacks still shows where it is asked for.
    GrillaLineas* g = grilla();
    const QString item = g->texto(kItem, i);
    g->fija(kExistencia, i, QVariant());
    g->campo(kExistencia, i)->setToolTip(QString());
    const qint64 n = Mostrado() ? Mostrado()->numero : 0;
    g->fijaTexto(kEnRQ, i, ListaRqPendientes(item, n));
    g->fijaTexto(kEnCO, i, ListaOcPendientes(item, 0));
}

// Only warns and never refuses. For example, an existence of 5 warns whatever the quantity is.
void Requisiciones::RevisaCantidad(int i) {
    GrillaLineas* g = grilla();
    if (g->valor(kExistencia, i).toDouble() > 0)
        g->MuestraAviso(g->campo(kCantidad, i), QStringLiteral("Existe Saldo en Almacen, Vefirique"));
}

void Requisiciones::muestraAnulacion() {
    if (!Mostrado()) return;
    Informa(ObservacionAnulacion(QStringLiteral("RQ"), Mostrado()->numero), this);
}

// An empty priority gets "2" when it takes focus. A click on a line whose state reads ANULADA
// shows the annulment note and consumes the event. Every other event goes on to the base class.
bool Requisiciones::eventFilter(QObject* o, QEvent* e) {
    if (o == campo(kPrioridad) && e->type() == QEvent::FocusIn && textoCampo(kPrioridad).isEmpty())
        fijaTextoCampo(kPrioridad, QStringLiteral("2"));
    int f = -1;
    const int i = grilla() ? grilla()->ubicacion(o, &f) : -1;
    if (i >= 0 && f == kEstadoRq && e->type() == QEvent::MouseButtonPress &&
        grilla()->texto(kEstadoRq, i) == QLatin1String("ANULADA")) {
        Protege(this, [&] { muestraAnulacion(); });
        return true;
    }
    return VentanaDocumento::eventFilter(o, e);
}

}  // namespace korva
