/*
 * Records transfers between warehouses. A VentanaDocumento is configured with a header (date,
 * remarks, associated document) and a grid of lines (item, stock shown, quantity, value). This
 * file adds two warehouse lists whose two-character codes are written to BodegaOrigen and
 * BodegaDestino on save and selected again when a document is shown. Item lookup, stock and cost
 * are taken from the origin. Saving requires two different warehouses and every filled line's item
 * in both. "Actualizar" posts a shown 'IN' transfer, using the warehouse pair as stored. The event
 * filter moves focus by keys through the remarks, the associated document, the two lists and the
 * grid.
 */
#include "adjustments/TrasBodegas.h"

#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>

#include "adjustments/RepTraslados.h"
#include "adjustments/TeclasTraslado.h"
#include "comun/ControlReporte.h"
#include "comun/Estado.h"
#include "comun/Rutinas.h"
#include "comun/Textos.h"
#include "patterns/GrillaLineas.h"
#include "platform/Reloj.h"
#include "stock/EstadoItem.h"
#include "stock/Existencias.h"
#include "stock/ItemBodega.h"

namespace korva {

namespace {

// Shared by revisaPar on save and by the focus-out check on the destination list.
const QString kBodegasIguales = QStringLiteral("La bodega de DESTINO debe ser Diferente a la de ORIGEN");

ConfigDocumento configuracion() {
    ConfigDocumento c;
    c.ventana = QStringLiteral("TrasBodegas");
    c.titulo = QStringLiteral("Traslados entre Bodegas");
    c.permiso = QStringLiteral("TrasBodegas");
    c.codigoAnulacion = QStringLiteral("TB");
    c.tooltipNumero = QStringLiteral("Pulse Nuevo para agregar otro registro");
    c.avisoReuso = QStringLiteral("Utilice el Traslado que se encuentra en blanco pulse la tecla ENTER");
    // These field names are the ones TeclaObservaciones and teclaListas look up, so renaming them
    // breaks the key walk.
    c.encabezado = {
        {.columna = QStringLiteral("Fecha"),
         .titulo = QStringLiteral("Fecha"),
         .control = TipoControl::FechaSel,
         .dato = TipoDato::Fecha,
         .tipo = 8,
         .nombre = QStringLiteral("MemVar_2"),
         .ancho = 150},
        {.columna = QStringLiteral("Observaciones"),
         .titulo = QStringLiteral("Observaciones"),
         .nombre = QStringLiteral("MemVar_31"),
         .tooltip = QStringLiteral("Se resgistran las Observaciones pertinentes al Traslado"),
         .ancho = 420},
        {.columna = QStringLiteral("DocumentoDos"),
         .titulo = QStringLiteral("Documento Asociado"),
         .largo = 20,
         .nombre = QStringLiteral("MemVar_3"),
         .tooltip = QStringLiteral("Campo para asociar un Documento a este Traslado"),
         .ancho = 120},
    };
    // The Existencia column is read-only and not saved (graba false); Figuras and AlMostrar fill
    // it from the origin warehouse.
    c.lineas = {
        {.columna = QStringLiteral("CodigoItem"),
         .titulo = QStringLiteral("Código y Descipción Item"),
         .largo = 15,
         .nombre = QStringLiteral("MemVar_4"),
         .tooltip = QStringLiteral("Pulse \"F4\" para seleccionar el Item que va a trasladar"),
         .ancho = 110,
         .browse = QStringLiteral("ExCatalogo"),
         .mayusculas = true,
         .etiqueta = QStringLiteral("SubLabel4"),
         .anchoEtiqueta = 220},
        {.titulo = QStringLiteral("Existencia"),
         .dato = TipoDato::Numero,
         .nombre = QStringLiteral("SubLabel6"),
         .ancho = 90,
         .soloLectura = true,
         .clase = ClaseNumero::Cantidad,
         .graba = false},
        {.columna = QStringLiteral("Cantidad"),
         .titulo = QStringLiteral("Cantidad"),
         .largo = 10,
         .dato = TipoDato::Numero,
         .nombre = QStringLiteral("MemVar_5"),
         .tooltip = QStringLiteral("Se escribe la Cantidad a trasladar"),
         .ancho = 90,
         .clase = ClaseNumero::Cantidad},
        {.columna = QStringLiteral("Valor"),
         .titulo = QStringLiteral("Valor"),
         .dato = TipoDato::Numero,
         .nombre = QStringLiteral("MemVar_7"),
         .ancho = 110,
         .clase = ClaseNumero::Importe},
    };
    // Line capacity of the grid, given by the class constant.
    c.n = TrasBodegas::kUltimaLinea;
    // The warehouses are the header's two lists: the item is looked up in
    // the origin (its figures and cost from there) and must be in the destination too.
    c.filaStock = {.item = TrasBodegas::kItem,
                   .cantidad = TrasBodegas::kCantidad,
                   .valor = TrasBodegas::kValor,
                   .existencias = TrasBodegas::kExistencia,
                   .duplicado = Duplicado::VaAlPrimero,
                   .textoNoExiste = textos::kItemSinOrigen,
                   .textoDesactivado = textos::kItemDesactivadoTraslado};
    // Entries and conditions pair by position: TODAS adds no condition, INGRESADAS keeps Estado
    // 'IN', ACTUALIZADAS keeps 'AC'.
    c.filtros = {
        .entradas = {QStringLiteral("TODAS"), QStringLiteral("INGRESADAS"), QStringLiteral("ACTUALIZADAS")},
        .condiciones = {QString(), QStringLiteral("Estado = 'IN'"), QStringLiteral("Estado = 'AC'")}};
    c.estadoImprime = QString();
    c.columnaHoraCreador = QStringLiteral("FechaUsuario");
    c.columnaAutorizo = QString();
    c.columnaEntrega = QString();
    c.panelCreador = QStringLiteral("Usuario");
    c.avisoNoExiste = QStringLiteral("Numero de Traslado no Localizado, Vefirique");
    c.conservaSiNoExiste = true;
    c.vacioComoCero = true;
    c.porUsuario = false;
    c.reusaBlanco = true;
    return c;
}

// A warehouse list under its caption: "code description" of every warehouse.
QComboBox* listaBodegas(QVBoxLayout* contenido, const char* nombre, const QString& rotulo,
                        const QString& tooltip, const QStringList& bodegas) {
    // Label and list are parented to the content's own widget, so they are destroyed with the
    // window.
    QWidget* padre = contenido->parentWidget();
    auto* etiqueta = new QLabel(rotulo, padre);
    etiqueta->setObjectName(QStringLiteral("Label_") + QString::fromLatin1(nombre));
    auto* l = new QComboBox(padre);
    l->setObjectName(QString::fromLatin1(nombre));
    l->setToolTip(tooltip);
    l->setEditable(false);  // no typing: a code is always one of the list's
    l->addItems(bodegas);
    // No selection at start, so codigo returns empty until a warehouse is picked, and revisaPar
    // rejects the save.
    l->setCurrentIndex(-1);
    contenido->addWidget(etiqueta);
    contenido->addWidget(l);
    return l;
}

// The code is the first two characters of the entry, trimmed: "01 Principal" gives "01", and no
// selection gives "".
QString codigo(const QComboBox* l) { return l->currentText().left(2).trimmed(); }

}  // namespace

// The store handed to the base is the transfer table on the shared connection.
TrasBodegas::TrasBodegas() : VentanaDocumento(configuracion(), TrasladoStore::Traslados(Conexion())) {
    oBar->setObjectName(QStringLiteral("Bar1"));
    MemVar_1->setMaxLength(8);
    QWidget* padre = Contenido()->parentWidget();
    // Relabels the base's number caption when such a label exists and leaves it alone otherwise.
    if (auto* l = padre->findChild<QLabel*>(QStringLiteral("Label1"))) l->setText(QStringLiteral("Numero"));
    const QStringList bodegas = ListaBodegas(store().db());
    Combo1 = listaBodegas(Contenido(), "Combo1", QStringLiteral("Bodega Origen"),
                          QStringLiteral("Se escoje la Bodega de Origen para Trasladar"), bodegas);
    Combo2 = listaBodegas(Contenido(), "Combo2", QStringLiteral("Bodega Destino"),
                          QStringLiteral("Se escoje la Bodega de Destino del Traslado"), bodegas);
    // Filters go on the two lists and on the associated-document field, because eventFilter
    // handles their keys and the destination's loss of focus.
    for (QWidget* w :
         {static_cast<QWidget*>(Combo1), static_cast<QWidget*>(Combo2), campo(QStringLiteral("MemVar_3"))})
        w->installEventFilter(this);
    SSCommand3 =
        AgregaBoton(QStringLiteral("SSCommand3"), QStringLiteral("Actualizar"), [this] { Actualiza(); });
    // Stays disabled until AlMostrar finds a shown 'IN' transfer.
    SSCommand3->setEnabled(false);
}

QString TrasBodegas::origen() const { return codigo(Combo1); }
QString TrasBodegas::destino() const { return codigo(Combo2); }

// Opens a new transfer for Login at the current moment.
qint64 TrasBodegas::CreaDocumento() { return traslados().Crea(Login, Ahora()); }

void TrasBodegas::AlMostrar(const DocumentoMostrado& d) {
    // Selects the entry whose code equals the stored one. If several entries match, the last one
    // is kept. A blank stored value or no match leaves the list with nothing selected.
    const auto pon = [&](QComboBox* l, const char* columna) {
        const QString b = d.encabezado.value(QLatin1String(columna)).toString().trimmed();
        int k = -1;
        for (int j = 0; j < l->count() && !b.isEmpty(); ++j)
            if (l->itemText(j).left(2).trimmed() == b) k = j;
        l->setCurrentIndex(k);
    };
    pon(Combo1, "BodegaOrigen");
    pon(Combo2, "BodegaDestino");
    // Posting is offered only for state 'IN' and when VerificaAcceso grants PuedeVerTB.
    SSCommand3->setEnabled(d.estado() == QLatin1String("IN") &&
                           VerificaAcceso(nullptr, QStringLiteral("PuedeVerTB"), 1));
    GrillaLineas* g = grilla();
    // Walks the lines from the first and stops at the first one that is not filled.
    for (int i = 0; i < g->filasCreadas() && g->lineaLlena(i); ++i) {
        const auto it = BuscaItemBodega(store().db(), g->texto(kItem, i));
        g->etiqueta(kItem, i)->setText(it ? it->descripcion : QString());
        // The stock shown is the origin's as of now, not at the transfer's date; an item not found
        // gets a blank description and 0.
        g->fija(kExistencia, i, it ? ExistenciaFecha(g->texto(kItem, i), origen(), Ahora()) : 0.0);
    }
}

void TrasBodegas::Actualiza() {
    // Does nothing when AsientaNumero returns true or no document is shown.
    if (AsientaNumero() || !Mostrado()) return;
    // The pair as stored is the one the posting moves.
    const QSqlRecord& e = Mostrado()->encabezado;
    // The lists may have been changed without saving, so the check uses the header values that the
    // posting will actually use.
    if (!revisaPar(e.value(QStringLiteral("BodegaOrigen")).toString().trimmed(),
                   e.value(QStringLiteral("BodegaDestino")).toString().trimmed()))
        return;
    // PosteaMostrado runs the store's posting only for a document it finds in state 'IN'.
    PosteaMostrado(QStringLiteral("IN"), [this] { traslados().Postea(*Mostrado(), Login, Ahora()); });
}

// The warning is anchored on the first item cell. An empty end moves focus to its own list, the
// origin first when both are empty. A pair equal apart from case moves focus to the destination.
bool TrasBodegas::revisaPar(const QString& origen, const QString& destino) {
    QWidget* primera = grilla()->campo(kItem, 0);
    if (origen.isEmpty() || destino.isEmpty()) {
        MuestraAviso(primera, textos::kRequiereRelacionado);
        (origen.isEmpty() ? Combo1 : Combo2)->setFocus(Qt::OtherFocusReason);
        return false;
    }
    if (origen.compare(destino, Qt::CaseInsensitive) == 0) {
        MuestraAviso(primera, kBodegasIguales);
        Combo2->setFocus(Qt::OtherFocusReason);
        return false;
    }
    return true;
}

void TrasBodegas::Imprime() {
    if (!Mostrado()) return;
    // Builds the report table for this transfer alone; FI and FF both carry the transfer's date
    // and TR its state.
    traslados().CreaRepTraslado(Mostrado()->numero);
    const QString fecha =
        RepTraslados::TextoMomento(leeFecha(Mostrado()->encabezado.value(QStringLiteral("Fecha"))));
    ImprimeReporte(QStringLiteral("SQLReptrasladosBD.Rpt"),
                   {QStringLiteral("FI='%1'").arg(fecha), QStringLiteral("FF='%1'").arg(fecha),
                    QStringLiteral("TR='%1'").arg(Mostrado()->estado())},
                   3, this);
}

bool TrasBodegas::RevisaGrabar() {
    if (!revisaPar(origen(), destino())) return false;
    GrillaLineas* g = grilla();
    // Checks lines from 0 up to n() and stops at the first one not filled, as AlMostrar does.
    for (int i = 0; i <= g->n() && g->lineaLlena(i); ++i) {
        // A line whose item lacks a row at either end would count at one only.
        const QString item = g->texto(kItem, i);
        // The origin is tried first, so an item missing in both warehouses gets the origin
        // message.
        for (const QString& b : {origen(), destino()})
            if (!BuscaItemBodega(store().db(), item, b)) {
                // The focus first: leaving the field it was in may show that
                // field's own hint, which this one then replaces.
                g->enfoca(kItem, i);
                g->MuestraAviso(g->campo(kItem, i),
                                b == origen() ? textos::kItemSinOrigen : textos::kItemSinDestino);
                return false;
            }
    }
    return true;
}

// Saves the lists' current codes, which revisaPar has already checked in RevisaGrabar.
void TrasBodegas::CompletaEncabezado(QVariantMap* valores) {
    valores->insert(QStringLiteral("BodegaOrigen"), origen());
    valores->insert(QStringLiteral("BodegaDestino"), destino());
}

// The item is checked at the destination here; its origin lookup goes through BuscaItemFila.
void TrasBodegas::CampoLineaDejado(int f, int i) {
    if (f == kItem) revisaDestino(i);
    if (f == kCantidad) revisaCantidad(i);
}

// The base looks up a line's item through this, so item data come from the origin warehouse.
std::optional<ItemBodega> TrasBodegas::BuscaItemFila(const QString& item) const {
    return BuscaItemBodega(store().db(), item, origen());
}

void TrasBodegas::Figuras(int i) {
    GrillaLineas* g = grilla();
    const QString item = g->texto(kItem, i);
    const QDateTime ahora = Ahora();
    // Both the stock and the value of the line are read at the origin for the same moment.
    g->fija(kExistencia, i, ExistenciaFecha(item, origen(), ahora));
    g->fija(kValor, i, CostoActual(item, origen(), ahora));
}

void TrasBodegas::revisaDestino(int i) {
    GrillaLineas* g = grilla();
    // An item that exists at the destination leaves the line as it is. Otherwise the item's
    // description is cleared and focus goes back to the item.
    if (BuscaItemBodega(store().db(), g->texto(kItem, i), destino())) return;
    g->MuestraAviso(g->campo(kItem, i), textos::kItemSinDestino);
    g->etiqueta(kItem, i)->clear();
    g->enfoca(kItem, i);
}

void TrasBodegas::revisaCantidad(int i) {
    GrillaLineas* g = grilla();
    // Against the stock shown only: a hint, the quantity stays.
    if (g->valor(kExistencia, i).toDouble() - g->valor(kCantidad, i).toDouble() >= 0) return;
    g->MuestraAviso(g->campo(kCantidad, i),
                    QStringLiteral("Este Item No Tiene Suficiente Cantidad , Vefirique"));
    g->enfoca(kCantidad, i);
}

bool TrasBodegas::eventFilter(QObject* o, QEvent* e) {
    // The remarks keys are handled before anything else and are consumed.
    if (TeclaObservaciones(*this, o, e)) return true;
    // On leaving the destination with a non-empty origin equal to it (exact comparison, unlike
    // revisaPar), focus returns to the destination; the event itself still goes on to the base.
    if (o == Combo2 && e->type() == QEvent::FocusOut && !origen().isEmpty() && origen() == destino()) {
        MuestraAviso(grilla()->campo(kItem, 0), kBodegasIguales);
        Combo2->setFocus(Qt::OtherFocusReason);
    }
    // Navigation keys are handled before the typed-character block below, so Enter and the arrows
    // still move focus from the lists.
    if (e->type() == QEvent::KeyPress && teclaListas(o, static_cast<QKeyEvent*>(e)->key())) return true;
    // The lists take no typed characters.
    if ((o == Combo1 || o == Combo2) && e->type() == QEvent::KeyPress &&
        !static_cast<QKeyEvent*>(e)->text().isEmpty())
        return true;
    return VentanaDocumento::eventFilter(o, e);
}

// Down, Return and Enter on the associated document go to Combo1. On Combo1 they go to Combo2, and
// Up goes back to the associated document. On Combo2 Up goes to Combo1, and the forward keys go to
// the first item cell. Any other key or widget returns false.
bool TrasBodegas::teclaListas(QObject* o, int tecla) {
    // The two lists stand between the associated document and the grid.
    const bool abajo = tecla == Qt::Key_Down || tecla == Qt::Key_Return || tecla == Qt::Key_Enter;
    const bool arriba = tecla == Qt::Key_Up;
    QWidget* destinoFoco = nullptr;
    if (o == campo(QStringLiteral("MemVar_3")) && abajo) destinoFoco = Combo1;
    // On Combo1, a key that is neither forward nor Up leaves no target, so it is not consumed
    // here.
    if (o == Combo1) destinoFoco = abajo ? Combo2 : arriba ? campo(QStringLiteral("MemVar_3")) : nullptr;
    if (o == Combo2 && arriba) destinoFoco = Combo1;
    if (o == Combo2 && abajo) {
        grilla()->enfoca(kItem, 0);
        return true;
    }
    if (!destinoFoco) return false;
    destinoFoco->setFocus(Qt::TabFocusReason);
    return true;
}

}  // namespace korva
