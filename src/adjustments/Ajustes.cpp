/*
 * Runs the inventory adjustment window on top of `VentanaDocumento`, with an `AjustesStore`
 * holding the data. `configuracion()` declares a three-field header and a seven-column grid in
 * which Existencias and Disponibles are computed, read-only and never saved. The constructor adds
 * two buttons, one to authorise and one to post. `AlMostrar` sets their visibility and enabled
 * state from the shown document's state and the user's rights, and both actions re-show or refresh
 * the document afterwards. Grid input is checked as each field is left, and again over all lines
 * at save time. `LineasCreadas` installs the grid's key handling and the event filter that locks a
 * row's item once its quantity is filled.
 */
#include "adjustments/Ajustes.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>

#include "comun/ControlReporte.h"
#include "comun/Estado.h"
#include "comun/Rutinas.h"
#include "comun/Setup.h"
#include "comun/Textos.h"
#include "patterns/BarraRegistro.h"
#include "patterns/GrillaLineas.h"
#include "platform/Mensajes.h"
#include "platform/Reloj.h"
#include "stock/EstadoItem.h"
#include "stock/Existencias.h"
#include "stock/ItemBodega.h"

namespace korva {

namespace {

// These are indexes into `c.encabezado` below and must keep the same order.
enum Encabezado { kFecha = 0, kObservacion = 1, kTipoAjuste = 2 };

const QString kTiposPermitidos =
    QStringLiteral("Los Tipos permitidos solo son C para Credito y D para Debitos");
const QString kItemSinBodega = QStringLiteral("El Item en la Bodega especificada no existe, Verifique");

ConfigDocumento configuracion() {
    ConfigDocumento c;
    c.ventana = QStringLiteral("Ajustes");
    c.titulo = QStringLiteral("Ajustes al Inventario y Devoluciones a Proveedores");
    c.permiso = QStringLiteral("Frm047");
    c.codigoAnulacion = QStringLiteral("AJ");
    c.tipoFoto = QStringLiteral("AJ");
    c.preguntaAnulacion =
        QStringLiteral("Esta seguro de Anular el Registro \r\nLas relaciones si las hay seran borradas");
    c.tooltipNumero = QStringLiteral("Click en El Boton Nuevo para agregar nuevo Registro ==>");
    c.encabezado = {
        {.columna = QStringLiteral("Fecha"),
         .titulo = QStringLiteral("Fecha"),
         .control = TipoControl::FechaSel,
         .dato = TipoDato::Fecha,
         .tipo = 8,
         .nombre = QStringLiteral("MemVar_2"),
         .ancho = 150},
        {.columna = QStringLiteral("Observacion"),
         .titulo = QStringLiteral("Observación"),
         .largo = 255,
         .nombre = QStringLiteral("MemVar_3"),
         .tooltip = QStringLiteral("Se Detalla la Justificacion del Ajuste"),
         .ancho = 420},
        {.columna = QStringLiteral("Tipo"),
         .titulo = QStringLiteral("Tipo de Ajuste"),
         .control = TipoControl::Lista,
         .nombre = QStringLiteral("Combo1"),
         .ancho = 200},
    };
    // The column order must match `Ajustes::Columna`. The saved columns, with the two `graba =
    // false` ones left out, must match `AjustesStore::Columna`.
    c.lineas = {
        {.columna = QStringLiteral("Tipo"),
         .titulo = QStringLiteral("C-D"),
         .largo = 1,
         .nombre = QStringLiteral("MemVar_4"),
         .tooltip = QStringLiteral("Digite C para Creditos y D para Debitos"),
         .ancho = 30,
         .mayusculas = true},
        {.columna = QStringLiteral("Referencia"),
         .titulo = QStringLiteral("Referencia y Descripcion"),
         .largo = 15,
         .nombre = QStringLiteral("MemVar_5"),
         .tooltip = QStringLiteral("Pulse F4 para buscar el Item"),
         .ancho = 110,
         .browse = QStringLiteral("ExCatalogo"),
         .etiqueta = QStringLiteral("SubLabel5"),
         .anchoEtiqueta = 200},
        {.columna = QStringLiteral("Bodega"),
         .titulo = QStringLiteral("    Bodega"),
         .largo = 2,
         .nombre = QStringLiteral("MemVar_8"),
         .tooltip = QStringLiteral("Pulse F4 para buscar la Bodega"),
         .ancho = 40,
         .browse = QStringLiteral("Bodegas"),
         .etiqueta = QStringLiteral("SubLabel8"),
         .anchoEtiqueta = 120},
        {.titulo = QStringLiteral("Existencias"),
         .dato = TipoDato::Numero,
         .nombre = QStringLiteral("SubLabel6"),
         .ancho = 90,
         .soloLectura = true,
         .clase = ClaseNumero::Cantidad,
         .graba = false},
        {.titulo = QStringLiteral("Disponibles"),
         .dato = TipoDato::Numero,
         .nombre = QStringLiteral("SubLabel7"),
         .ancho = 90,
         .soloLectura = true,
         .clase = ClaseNumero::Cantidad,
         .graba = false},
        {.columna = QStringLiteral("Cantidad"),
         .titulo = QStringLiteral("Cantidad"),
         .dato = TipoDato::Numero,
         .nombre = QStringLiteral("MemVar_6"),
         .tooltip = QStringLiteral("Se digita la cantidad que se va ajustar"),
         .ancho = 90,
         .clase = ClaseNumero::Cantidad},
        {.columna = QStringLiteral("Valor"),
         .titulo = QStringLiteral("Valor"),
         .dato = TipoDato::Numero,
         .nombre = QStringLiteral("MemVar_7"),
         .tooltip = QStringLiteral("Se Digita el valor del Item"),
         .ancho = 110,
         .clase = ClaseNumero::Importe},
    };
    // With `n` at 50, the rows run from 0 to 50; the loops below go up to `n()` inclusive.
    c.n = Ajustes::kUltimaLinea;
    // Entries and conditions pair up by position. `"TODAS"` pairs with an empty condition.
    c.filtros = {
        .nombre = QStringLiteral("Combo2"),
        .entradas = {QStringLiteral("AUTORIZADAS"), QStringLiteral("SIN AUTORIZAR"), QStringLiteral("TODAS")},
        .condiciones = {QStringLiteral("Estado = 'AU'"), QStringLiteral("Estado = 'IN'"), QString()}};
    c.estadoImprime = QString();
    c.columnaCreador = QStringLiteral("Usuario");
    c.columnaHoraCreador = QStringLiteral("FechaProceso");
    c.columnaAutorizo = QStringLiteral("UsuarioAutorizo");
    c.columnaFechaAutorizo = QStringLiteral("FechaAutorizo");
    // Every adjustment is reached from every workstation, and each "Nuevo"
    // makes a new one.
    c.porUsuario = false;
    c.reusaBlanco = false;
    return c;
}

// Returns the trimmed text of a header column, or an empty string when the shown record has no
// column with that name.
QString columna(const DocumentoMostrado& d, const char* nombre) {
    const int k = d.encabezado.indexOf(QLatin1String(nombre));
    return k < 0 ? QString() : d.encabezado.value(k).toString().trimmed();
}

}  // namespace

Ajustes::Ajustes() : VentanaDocumento(configuracion(), std::make_unique<AjustesStore>(Conexion())) {
    Label10->setObjectName(QStringLiteral("Label9"));
    oBar->setObjectName(QStringLiteral("Bar1"));
    // The filter list opens on "TODAS", filtering nothing.
    {
        // The blocker keeps this selection from emitting the combo's change signals while the
        // window is still being built.
        const QSignalBlocker sin(Combo5);
        Combo5->setCurrentIndex(Combo5->findText(QStringLiteral("TODAS")));
    }
    QWidget* padre = Contenido()->parentWidget();
    SSCommand3 = new QPushButton(QStringLiteral("Autorizar Ajuste"), padre);
    SSCommand3->setObjectName(QStringLiteral("SSCommand3"));
    // Both buttons start inactive; `AlMostrar` decides their state once a document is shown.
    SSCommand3->hide();
    connect(SSCommand3, &QPushButton::clicked, this, [this] { Protege(this, [&] { Autoriza(); }); });
    SSCommand1 = new QPushButton(QStringLiteral("Actualizar"), padre);
    SSCommand1->setObjectName(QStringLiteral("SSCommand1"));
    SSCommand1->setEnabled(false);
    connect(SSCommand1, &QPushButton::clicked, this, [this] { Protege(this, [&] { ActualizaKardex(); }); });
    Contenido()->addWidget(SSCommand3);
    Contenido()->addWidget(SSCommand1);
    // A failed setup load only shows a message; the window still opens, with whatever the list
    // holds.
    if (!cargaTipos())
        Mensaje(TextoFallaSetup(QStringLiteral("Error al Cargar Setup AJSUTESTIPOS"),
                                QStringLiteral("[TIPOSAJUSTES]")),
                QString(), QMessageBox::Ok, QMessageBox::Information, this);
}

// Fills the adjustment type list from the `[TIPOSAJUSTES]` section of the setup file and reports
// whether that succeeded.
bool Ajustes::cargaTipos() {
    auto* combo1 = qobject_cast<QComboBox*>(campo(kTipoAjuste));
    return CargaListaSetup(QString::fromLatin1(kArchivoSetup), combo1, QStringLiteral("[TIPOSAJUSTES]"),
                           true);
}

// Every created row is cleared before the new header is written. The types are reloaded first, so
// the type stored is the one selected in the refreshed list.
qint64 Ajustes::CreaDocumento() {
    for (int i = 0; i < grilla()->filasCreadas(); ++i) grilla()->LimpiaLinea(i);
    if (!cargaTipos())
        Mensaje(TextoFallaSetup(QStringLiteral("Error al Cargar Setup AJSUTESTIPOS"),
                                QStringLiteral("[TIPOSAJUSTES]")),
                QString(), QMessageBox::Ok, QMessageBox::Information, this);
    return ajustes().Crea(Login, textoCampo(kTipoAjuste), Ahora());
}

// ------------------------------------------------------------ display

void Ajustes::AlMostrar(const DocumentoMostrado& d) {
    const QString estado = d.estado();
    // The tree's authoriser only: the window's own button writes other columns.
    QString autorizo = QStringLiteral("AUTORIZO: ") + columna(d, "UsuarioAutorizo");
    const int k = d.encabezado.indexOf(QStringLiteral("FechaAutorizo"));
    // The date is appended only when the column exists and is not null, so an unauthorised
    // adjustment shows just `"AUTORIZO: "` followed by the name, if any.
    if (k >= 0 && !d.encabezado.isNull(k))
        autorizo += QLatin1Char(' ') + TextoFechaCampo(leeFecha(d.encabezado.value(k)), true);
    panel(QStringLiteral("Autorizo"))->setText(autorizo);
    panel(QStringLiteral("Entrega"))->clear();
    // Authorising is offered only for `"IN"` with the `AutorizaAjustes` right, and posting only
    // for `"AU"` with `PuedeVerJD`.
    SSCommand3->setVisible(estado == QLatin1String("IN") &&
                           VerificaAcceso(nullptr, QStringLiteral("AutorizaAjustes"), 1));
    SSCommand1->setEnabled(estado == QLatin1String("AU") &&
                           VerificaAcceso(nullptr, QStringLiteral("PuedeVerJD"), 1));
    GrillaLineas* g = grilla();
    for (int i = 0; i < g->filasCreadas(); ++i) {
        if (!g->lineaLlena(i)) continue;
        const QString bodega = g->texto(kBodega, i);
        if (const auto nombre = NombreBodega(store().db(), bodega)) g->etiqueta(kBodega, i)->setText(*nombre);
        // The figures are filled only when the item has a row in that warehouse; otherwise the row
        // keeps its earlier labels.
        if (const auto it = BuscaItemBodega(store().db(), g->texto(kItem, i), bodega)) {
            g->etiqueta(kItem, i)->setText(it->descripcion);
            g->etiqueta(kItem, i)->setToolTip(it->descripcion);
            figuras(i);
        }
    }
}

// Existencias is the stock at the current moment, and Disponibles adds the committed quantity to
// it. For example, 10 in stock and 4 committed show 10 and 14.
void Ajustes::figuras(int i) {
    GrillaLineas* g = grilla();
    const QString item = g->texto(kItem, i);
    const QString bodega = g->texto(kBodega, i);
    const double s = ExistenciaFecha(item, bodega, Ahora());
    g->fija(kExistencias, i, s);
    g->fija(kDisponibles, i, s + CantidadComprometida(item, bodega));
}

// ------------------------------------------------------------ actions

void Ajustes::Autoriza() {
    if (AsientaNumero() || !Mostrado()) return;
    // The button is disabled for the duration of the call and re-enabled on both the failure and
    // the success path.
    SSCommand3->setEnabled(false);
    try {
        ajustes().Autoriza(*Mostrado(), Login, Ahora());
    } catch (const DbError& e) {
        SSCommand3->setEnabled(true);
        MuestraErrorCambio(e);
        return;
    }
    SSCommand3->setEnabled(true);
    // Re-showing reruns `AlMostrar`, which hides the button once the state is no longer `"IN"`.
    MuestraDeNuevo();
}

void Ajustes::ActualizaKardex() {
    // Posting applies only to an `"AU"` adjustment that is on screen.
    if (AsientaNumero() || !Mostrado() || Mostrado()->estado() != QLatin1String("AU")) return;
    // The posting costs the stored lines: a grid that differs from them is
    // refused rather than posted as something the stock never counts.
    if (!GrillaComoGuardada()) return;
    SSCommand1->setEnabled(false);
    try {
        Reloj r;
        ajustes().Postea(*Mostrado());
    } catch (const EstadoDistinto& e) {
        MensajeError(e.texto, textos::kErrorDatos, this);
        MuestraDeNuevo();
        return;
    } catch (const DbError& e) {
        MensajeError(e.texto, textos::kErrorDatos, this);
        SSCommand1->setEnabled(true);
        return;
    }
    // The panels show the posted state at once; the grid stays as shown.
    RefrescaEstado();
    // Once posted, the document can no longer be saved from this screen.
    PonHabilitado(Tbar->boton(QStringLiteral("Grabar")), false);
    SSCommand1->setEnabled(false);
}

bool Ajustes::RevisaGrabar() {
    GrillaLineas* g = grilla();
    // Rows are checked from 0 and the loop stops at the first empty row, so rows after a gap are
    // not checked.
    for (int i = 0; i <= g->n() && g->lineaLlena(i); ++i) {
        const QString tipo = g->texto(kTipo, i);
        // The type must be exactly `"C"` or `"D"`; its column is entered in upper case.
        if (tipo != QLatin1String("C") && tipo != QLatin1String("D")) {
            Mensaje(kTiposPermitidos, QString(), QMessageBox::Ok, QMessageBox::Information, this);
            g->enfoca(kTipo, i);
            return false;
        }
        // A line whose item has no row in its warehouse would count nowhere.
        const QString bodega = g->texto(kBodega, i).trimmed();
        if (bodega.isEmpty() || !BuscaItemBodega(store().db(), g->texto(kItem, i), bodega)) {
            g->MuestraAviso(g->campo(kBodega, i), kItemSinBodega);
            g->enfoca(kBodega, i);
            return false;
        }
    }
    return true;
}

// Stamps the current user and moment into the header values being saved.
void Ajustes::CompletaEncabezado(QVariantMap* valores) {
    valores->insert(QStringLiteral("Usuario"), Login);
    valores->insert(QStringLiteral("FechaProceso"), Ahora());
}

void Ajustes::Imprime() {
    if (!Mostrado()) return;
    Reloj r;
    // The `REPAJUSTE` work table is built for the shown number before the report that reads it is
    // printed.
    ajustes().CreaRepAjuste(Mostrado()->numero);
    ImprimeReporte(QStringLiteral("SQLRepAjusteDetalle.Rpt"), {}, 1, this);
}

// ------------------------------------------------------------ lines

void Ajustes::LineasCreadas() {
    GrillaLineas* g = grilla();
    g->teclaPropia = [this](int f, int i, int tecla, Qt::KeyboardModifiers mods) {
        return teclaLinea(f, i, tecla, mods);
    };
    for (int i = 0; i < g->filasCreadas(); ++i) {
        // The computed columns take no focus, so Tab and clicks skip them. Only item fields get
        // this window's event filter.
        g->campo(kExistencias, i)->setFocusPolicy(Qt::NoFocus);
        g->campo(kDisponibles, i)->setFocusPolicy(Qt::NoFocus);
        g->campo(kItem, i)->installEventFilter(this);
    }
}

// Returns true when the key has been handled. Ctrl+G on the type column saves only while both the
// Grabar action and the toolbar are enabled, and then returns focus to `MemVar_1` either way.
bool Ajustes::teclaLinea(int f, int i, int tecla, Qt::KeyboardModifiers mods) {
    GrillaLineas* g = grilla();
    if (f == kTipo && (mods & Qt::ControlModifier) && tecla == Qt::Key_G) {
        QAction* grabar = Tbar->boton(QStringLiteral("Grabar"));
        if (grabar && grabar->isEnabled() && Tbar->isEnabled()) EjecutaAccion(QStringLiteral("Grabar"));
        MemVar_1->setFocus(Qt::OtherFocusReason);
        return true;
    }
    // Any other Ctrl combination is left to the grid.
    if (mods & Qt::ControlModifier) return false;
    const bool enter = tecla == Qt::Key_Return || tecla == Qt::Key_Enter;
    if (f == kTipo && tecla == Qt::Key_Escape) {
        MemVar_1->setFocus(Qt::OtherFocusReason);
        return true;
    }
    // Enter on the warehouse jumps straight to the quantity, past the two computed columns.
    if (f == kBodega && enter) {
        if (i < g->n()) g->enfoca(kCantidad, i);
        return true;
    }
    // Enter on the value starts the next row at its type. On row 50 it is consumed without moving.
    if (f == kValor && enter) {
        if (i < g->n()) {
            g->AvanzaBarra(i);
            g->enfoca(kTipo, i + 1);
        }
        return true;
    }
    // Down and Up from the warehouse go to the item, from the value to the quantity.
    const int destino = f == kBodega ? kItem : f == kValor ? kCantidad : -1;
    if (destino >= 0 && tecla == Qt::Key_Down) {
        if (i < g->n()) {
            g->AvanzaBarra(i);
            g->enfoca(destino, i + 1);
        }
        return true;
    }
    if (destino >= 0 && tecla == Qt::Key_Up) {
        if (i > 0) {
            g->RetrocedeBarra(i);
            g->enfoca(destino, i - 1);
        }
        return true;
    }
    return false;
}

// Existencias, Disponibles and Valor have no check when they are left.
void Ajustes::CampoLineaDejado(int f, int i) {
    switch (f) {
        case kTipo:
            revisaTipo(i);
            break;
        case kItem:
            revisaItem(i);
            break;
        case kBodega:
            revisaBodega(i);
            break;
        case kCantidad:
            revisaCantidad(i);
            break;
        default:
            break;
    }
}

// An empty type passes here, and a wrong one only raises a message without moving focus;
// `RevisaGrabar` is what refuses it.
void Ajustes::revisaTipo(int i) {
    const QString tipo = grilla()->texto(kTipo, i);
    if (!tipo.isEmpty() && tipo != QLatin1String("C") && tipo != QLatin1String("D"))
        Mensaje(kTiposPermitidos, QString(), QMessageBox::Ok, QMessageBox::Information, this);
}

void Ajustes::revisaItem(int i) {
    RevisaItemFila(kItem, kBodega, i,
                   QStringLiteral("Este Item se encuentra Desactivado, Vefirique con Almacen"));
}

// The figures are refreshed only when the base check of the warehouse passes.
void Ajustes::revisaBodega(int i) {
    if (RevisaBodegaFila(kItem, kBodega, kValor, i,
                         QStringLiteral("Usuario no autorizado para la Bodega, Por Favor Verifique"),
                         kItemSinBodega))
        figuras(i);
}

// Only `"C"` lines are checked against the available quantity. For example, with 7 available, 9
// raises the warning and returns focus, while 7 passes. The value typed is kept.
void Ajustes::revisaCantidad(int i) {
    GrillaLineas* g = grilla();
    if (g->texto(kTipo, i) != QLatin1String("C")) return;
    if (g->valor(kDisponibles, i).toDouble() >= g->valor(kCantidad, i).toDouble()) return;
    g->MuestraAviso(g->campo(kCantidad, i),
                    QStringLiteral("La Cantidad Solicitada Sobrepara las Existencias, Verifique"));
    g->enfoca(kCantidad, i);
}

// `ubicacion` maps the widget to its row and reports its column through `f`. The event always
// continues to the base filter.
bool Ajustes::eventFilter(QObject* o, QEvent* e) {
    int f = -1;
    const int i = grilla() ? grilla()->ubicacion(o, &f) : -1;
    if (i >= 0 && f == kItem && (e->type() == QEvent::FocusIn || e->type() == QEvent::KeyPress) &&
        grilla()->modo() == GrillaLineas::Modo::Edicion)
        // A row's item changes only while its quantity is empty.
        qobject_cast<QLineEdit*>(o)->setReadOnly(!grilla()->texto(kCantidad, i).isEmpty());
    return VentanaDocumento::eventFilter(o, e);
}

}  // namespace korva
