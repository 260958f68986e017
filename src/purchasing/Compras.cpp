/*
 * Defines the purchase-order window as a `VentanaDocumento` configuration (header fields, grid
 * columns, state filters, messages) plus the hooks the pattern calls. On display,
 * `ComprasStore::EstadoDe` sets the toolbar buttons, the grid's edit mode and the "Cancelar O.C."
 * button. Rows holding received lines are recorded in `recibidas_`: their item boxes are locked
 * and Ctrl+I / Ctrl+D at or above them are refused. `Graba` checks the right, the line count and
 * the state again before `SaveValores`. `RevisaGrabar` and `CompletaEncabezado` shape what is
 * written, and `Grabado` renumbers the hidden origin column afterwards. Date pickers show a null
 * date as their minimum value.
 */
#include "purchasing/Compras.h"

#include <QApplication>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "compartidas/Anulaciones.h"
#include "comun/BrowseCatalogo.h"
#include "comun/Derechos.h"
#include "comun/Estado.h"
#include "comun/Rutinas.h"
#include "comun/Setup.h"
#include "comun/Textos.h"
#include "patterns/BarraRegistro.h"
#include "patterns/GrillaLineas.h"
#include "platform/Mensajes.h"
#include "purchasing/ImprimeOrdenCompra.h"

namespace korva {

namespace {

// Header fields, in tab order.
enum Encabezado {
    // These values index `config().encabezado` and `campo(i)`, so their order must match the
    // entries in `configuracion()`.
    kProveedor = 0,
    kColocado,
    kRequerida,
    kFlete,
    kDocumento,
    kTipoCompra,
    kCotizacion,
    kFechaCotizacion,
    kFormaPago,
    kTrm,
    kObservaciones
};

// The same right is passed to the pattern and checked again by `Graba` and `CancelaPendiente`.
const QString kPermiso = QStringLiteral("Frm041");

ConfigDocumento configuracion() {
    ConfigDocumento c;
    c.ventana = QStringLiteral("Compras");
    c.titulo = QStringLiteral("Compras");
    c.permiso = kPermiso;
    c.codigoAnulacion = QStringLiteral("CO");
    c.tooltipNumero = QStringLiteral("Pulse \"F4\" para Buscar la Orden de Compra");
    // Each entry's position must equal its `Encabezado` value, because `campo(kTipoCompra)` and
    // `config().encabezado[i]` are looked up by index.
    c.encabezado = {
        {.columna = QStringLiteral("Proveedor"),
         .titulo = QStringLiteral("Nit. o C.C. Proveedor"),
         .largo = 15,
         .nombre = QStringLiteral("MemVar_2"),
         .ancho = 120,
         .tablaRelacionada = QStringLiteral("Proveedores"),
         .claveRelacionada = QStringLiteral("Nit"),
         .descripcionRelacionada = QStringLiteral("Razonsocial")},
        {.columna = QStringLiteral("FechaColocado"),
         .titulo = QStringLiteral("Fecha Colocación"),
         .control = TipoControl::FechaSel,
         .dato = TipoDato::Fecha,
         .nombre = QStringLiteral("MemVar_3"),
         .ancho = 120},
        {.columna = QStringLiteral("FechaRequerida"),
         .titulo = QStringLiteral("Fecha Requerido"),
         .control = TipoControl::FechaSel,
         .dato = TipoDato::Fecha,
         .nombre = QStringLiteral("MemVar_4"),
         .ancho = 120},
        {.columna = QStringLiteral("ValorFleteTerceros"),
         .titulo = QStringLiteral("Valor Flete "),
         .control = TipoControl::Mascara,
         .dato = TipoDato::Numero,
         .nombre = QStringLiteral("MemVar_8"),
         .ancho = 120,
         .clase = ClaseNumero::Importe},
        {.columna = QStringLiteral("DocumentoAnterior"),
         .titulo = QStringLiteral("Documento Asociado"),
         .largo = 30,
         .nombre = QStringLiteral("MemVar_15"),
         .ancho = 150,
         // Up goes back to the required date, past the freight.
         .teclas = {.arriba = Salto{kRequerida, 0}}},
        // The fields below take no part in the Up / Down / Enter chain:
        // Enter in the associated document goes to the grid.
        {.columna = QStringLiteral("TipoCompra"),
         .titulo = QStringLiteral("Clasificación Compra"),
         .control = TipoControl::Lista,
         .nombre = QStringLiteral("Combo1"),
         .ancho = 200,
         .navega = false},
        {.columna = QStringLiteral("Cotizacion"),
         .titulo = QStringLiteral("No. Cotización"),
         .largo = 15,
         .nombre = QStringLiteral("oNcotizacion"),
         .ancho = 120,
         .navega = false},
        {.columna = QStringLiteral("FechaCotizacion"),
         .titulo = QStringLiteral("Fecha Cotización"),
         .control = TipoControl::FechaSel,
         .dato = TipoDato::Fecha,
         .nombre = QStringLiteral("oFechaCotizacion"),
         .ancho = 120,
         .navega = false},
        {.columna = QStringLiteral("FormaPago"),
         .titulo = QStringLiteral("Forma de Pago"),
         .largo = 50,
         .nombre = QStringLiteral("oFormaPago"),
         .ancho = 150,
         .navega = false},
        {.columna = QStringLiteral("Trm"),
         .titulo = QStringLiteral("TRM"),
         .dato = TipoDato::Numero,
         .nombre = QStringLiteral("oTrm"),
         .ancho = 100,
         .navega = false},
        {.columna = QStringLiteral("Observaciones"),
         .titulo = QStringLiteral("Observaciones"),
         .control = TipoControl::Memo,
         .nombre = QStringLiteral("oObservaciones"),
         .ancho = 420,
         .navega = false},
    };
    // The entries follow `Compras::Columna` in order: item 0, requisition 1, quantity 2, discount
    // 3, IVA 4, value 5, and the hidden `IdxId` as `kOrigen` 6.
    c.lineas = {
        {.columna = QStringLiteral("CodigoItem"),
         .titulo = QStringLiteral("Código Item"),
         .largo = 12,
         .nombre = QStringLiteral("MemVar_9"),
         .ancho = 100,
         .browse = QStringLiteral("ExCatalogo"),
         .etiqueta = QStringLiteral("SubLabel9"),
         .anchoEtiqueta = 200,
         .teclas = {.enter = Salto{Compras::kCantidad, 0}}},
        {.columna = QStringLiteral("Requisicion"),
         .titulo = QStringLiteral("Requisición"),
         .largo = 10,
         .control = TipoControl::Mascara,
         .dato = TipoDato::Numero,
         .nombre = QStringLiteral("MemVar_10"),
         .ancho = 80,
         .minimo = 0,
         .entero = true,
         .teclas = {.enter = Salto{Compras::kCantidad, 0}}},
        {.columna = QStringLiteral("CantidadPedida"),
         .titulo = QStringLiteral("Cant."),
         .control = TipoControl::Mascara,
         .dato = TipoDato::Numero,
         .nombre = QStringLiteral("MemVar_11"),
         .ancho = 80,
         .clase = ClaseNumero::Cantidad},
        {.columna = QStringLiteral("Descuentos"),
         .titulo = QStringLiteral("Dscto."),
         .control = TipoControl::Mascara,
         .dato = TipoDato::Numero,
         .nombre = QStringLiteral("MemVar_12"),
         .ancho = 60,
         .clase = ClaseNumero::Porcentaje},
        {.columna = QStringLiteral("CodigoIva"),
         .titulo = QStringLiteral("Código Iva"),
         .largo = 50,
         .nombre = QStringLiteral("MemVar_13"),
         .ancho = 60,
         .tablaRelacionada = QStringLiteral("Iva"),
         .claveRelacionada = QStringLiteral("CodigoIva"),
         .descripcionRelacionada = QStringLiteral("Descripcion"),
         .etiqueta = QStringLiteral("SubLabel13"),
         .anchoEtiqueta = 120},
        {.columna = QStringLiteral("Valor"),
         .titulo = QStringLiteral("Valor Unitario"),
         .control = TipoControl::Mascara,
         .dato = TipoDato::Numero,
         .nombre = QStringLiteral("MemVar_14"),
         .ancho = 110,
         .minimo = 0,
         .clase = ClaseNumero::Importe,
         .teclas = {.enter = Salto{Compras::kItem, 1}}},
        // The stored position each row came from: the line's unseen columns
        // go with it wherever Ctrl+I and Ctrl+D move the row.
        {.columna = QStringLiteral("IdxId"), .nombre = QStringLiteral("xIdxId"), .oculto = true},
    };
    // `n` is the last row index, and the loops run `i <= n()`, so the grid has `kUltimaLinea + 1`
    // rows.
    c.n = Compras::kUltimaLinea;
    c.filaStock = {
        .item = Compras::kItem, .cantidad = Compras::kCantidad, .duplicado = Duplicado::ComoEscrito};
    // Conditions pair with entries by index; "TODAS" has an empty condition, and "AUTORIZADAS"
    // also requires state "IN".
    c.filtros = {
        .nombre = QStringLiteral("Combo2"),
        .entradas = {QStringLiteral("TODAS"), QStringLiteral("AUTORIZADAS"), QStringLiteral("SIN AUTORIZAR")},
        .condiciones = {QString(), QStringLiteral("Autorizado = 1 AND Estado = 'IN'"),
                        QStringLiteral("Autorizado = 0")}};
    c.estadoImprime = QString();
    c.porUsuario = false;
    c.reusaBlanco = false;
    c.nuevo = false;
    c.preguntaAnulacion =
        QStringLiteral("Esta seguro de Anular el Registro \r\nLas relaciones si las hay seran borradas");
    c.avisoNoExiste = QStringLiteral("El Documento no se encuentra Registrado, Verifique");
    c.conservaSiNoExiste = true;
    c.vacioComoCero = true;
    c.panelCreador = QStringLiteral("Usuario");
    c.columnaEntrega = QString();
    c.nombreBarraEstado = QStringLiteral("Bar1");
    c.muestraTrasGrabar = false;
    return c;
}

// A null value gives empty text. A `QDateTime` value that `leeFecha` reads as valid uses
// `kFormatoFechaHora`. Any other value becomes its trimmed string.
QString TextoValor(const QVariant& v) {
    if (v.isNull()) return {};
    const QDateTime f = leeFecha(v);
    if (v.typeId() == QMetaType::QDateTime && f.isValid())
        return f.toString(QString::fromLatin1(kFormatoFechaHora));
    return v.toString().trimmed();
}

}  // namespace

const QString Compras::kMasLineas =
    QStringLiteral("La orden tiene mas de 101 lineas, no se puede grabar en esta ventana");

// The store is created as a `ComprasStore`, which is what makes the `static_cast` in `cs()` hold.
// The extra widgets are added after the base window exists.
Compras::Compras() : VentanaDocumento(configuracion(), std::make_unique<ComprasStore>(Conexion())) {
    if (auto* l = findChild<QLabel*>(QStringLiteral("Label1"))) l->setText(QStringLiteral("Número O.C."));
    QWidget* marco = Contenido()->parentWidget();
    Label15 = AgregaEtiqueta(QStringLiteral("Label15"));
    Picture1 = AgregaEtiqueta(QStringLiteral("Picture1"), QStringLiteral("Autorizada"));
    Picture2 = AgregaEtiqueta(QStringLiteral("Picture2"), QStringLiteral("Sin Autorizar"));
    // Both pictures stay hidden until `AlMostrar` shows exactly one of them.
    Picture1->hide();
    Picture2->hide();
    auto* tipo = new QGroupBox(QStringLiteral("Tipo de Compra"), marco);
    tipo->setObjectName(QStringLiteral("Frame1"));
    auto* h = new QHBoxLayout(tipo);
    Option1 = new QRadioButton(QStringLiteral("Nacional"), tipo);
    Option1->setObjectName(QStringLiteral("Option1"));
    Option2 = new QRadioButton(QStringLiteral("Importado"), tipo);
    Option2->setObjectName(QStringLiteral("Option2"));
    h->addWidget(Option1);
    h->addWidget(Option2);
    // "Nacional" is selected until an order is shown, and then `AlMostrar` sets it from
    // `Compranacional`.
    Option1->setChecked(true);
    Contenido()->addWidget(tipo);
    Command1 = AgregaBoton(QStringLiteral("Command1"), QStringLiteral("Cancelar O.C."),
                           [this] { CancelaPendiente(); });
    // With the filter installed, a click on `Label15` reaches `eventFilter` and opens the
    // annulment reason.
    Label15->installEventFilter(this);
    // Hidden until `AlMostrar` finds that the state allows cancellation.
    Command1->hide();

    // Every date picker may show no date: a stored null, kept by the save.
    for (int i : {kColocado, kRequerida, kFechaCotizacion})
        if (auto* d = qobject_cast<QDateTimeEdit*>(campo(i))) {
            // The minimum date is the value shown as blank: `AlMostrar` sets it for null columns,
            // and `CompletaEncabezado` drops columns still at it.
            d->setMinimumDateTime(QDateTime(QDate(1900, 1, 1), QTime(0, 0)));
            d->setSpecialValueText(QStringLiteral(" "));
        }
    // "CREDITO" is only the initial text; showing an order replaces it with the stored payment
    // form.
    if (auto* f = qobject_cast<QLineEdit*>(campo(kFormaPago))) f->setText(QStringLiteral("CREDITO"));

    // The classification list is loaded from the "[TIPOS]" section of the setup file. If loading
    // fails, a message is shown but the window is still built.
    if (!CargaListaSetup(QString::fromLatin1(kArchivoSetup), qobject_cast<QComboBox*>(campo(kTipoCompra)),
                         QStringLiteral("[TIPOS]"), true))
        Mensaje(
            TextoFallaSetup(QStringLiteral("Error al Cargar Archivo de setup"), QStringLiteral("[TIPOS]")),
            QString(), QMessageBox::Ok, QMessageBox::Information, this);
}

// ------------------------------------------------------------ display

void Compras::AlMostrar(const DocumentoMostrado& d) {
    const ComprasStore::EstadoOrden e = ComprasStore::EstadoDe(d);
    // True when the stored order has more lines than the grid can hold. Saving is then blocked
    // both here and in `Graba`.
    const bool mas = ComprasStore::MasLineasQueGrilla(d);
    panel(QStringLiteral("Estado"))->setText(e.texto);
    PonHabilitado(Tbar->boton(QStringLiteral("Imprimir")), e.imprimir);
    PonHabilitado(Tbar->boton(QStringLiteral("Borrar")), e.borrar);
    // Saving needs both a state that allows it and an order that fits the grid.
    PonHabilitado(Tbar->boton(QStringLiteral("Grabar")), e.grabar && !mas);
    Command1->setVisible(e.cancelar);
    // Any non-zero `Autorizado` counts as authorised, so exactly one of the two pictures shows.
    const bool autorizado = d.encabezado.value(QStringLiteral("Autorizado")).toInt() != 0;
    Picture1->setVisible(autorizado);
    Picture2->setVisible(!autorizado);
    panel(QStringLiteral("Autorizo"))
        ->setText(QStringLiteral("AUTORIZO: ") + d.texto(QStringLiteral("Autorizo")) + QLatin1Char(' ') +
                  TextoValor(d.encabezado.value(QStringLiteral("FechaAutorizo"))));

    const bool nacional = d.encabezado.value(QStringLiteral("Compranacional")).toInt() != 0;
    Option1->setChecked(nacional);
    Option2->setChecked(!nacional);
    for (int i : {kColocado, kRequerida, kFechaCotizacion}) {
        auto* f = qobject_cast<QDateTimeEdit*>(campo(i));
        // Only columns stored as null are set to the minimum, which shows as the blank special
        // text. Other dates keep the loaded value.
        if (f && d.encabezado.isNull(config().encabezado[i].columna)) f->setDateTime(f->minimumDateTime());
    }

    // The grid of an order that can be saved takes typing whatever the
    // order's state word; a received line keeps its item.
    GrillaLineas* g = grilla();
    // The grid goes read-only under the same condition that disables "Grabar".
    g->ponModo(e.grabar && !mas ? GrillaLineas::Modo::Edicion : GrillaLineas::Modo::Lectura);
    // The set is rebuilt on every display, so it holds only the received rows of the order now
    // shown.
    recibidas_.clear();
    // The loop stops at `kUltimaLinea` even when the order has more lines, because rows past that
    // do not exist in the grid.
    for (int i = 0; i < d.lineas.size() && i <= kUltimaLinea; ++i) {
        // For an imported order, the value column shows the line's `kValorSegunda` instead of the
        // value loaded with the row.
        if (!nacional) g->fija(kValor, i, d.lineas[i].value(ComprasStore::kValorSegunda));
        const auto item = cs().BuscaItem(g->texto(kItem, i).trimmed());
        // An unknown item clears both its label and its tooltip, so no description is left over
        // from an earlier order.
        g->etiqueta(kItem, i)->setText(item ? item->descripcion : QString());
        g->etiqueta(kItem, i)->setToolTip(item ? item->descripcion : QString());
        if (const auto iva = cs().BuscaIva(g->texto(kIva, i))) g->etiqueta(kIva, i)->setText(*iva);
        // A received line is remembered, and its item box is made read-only so its item cannot be
        // retyped.
        if (ComprasStore::LineaRecibida(d, i)) {
            recibidas_.insert(i);
            if (auto* item = qobject_cast<QLineEdit*>(g->campo(kItem, i))) item->setReadOnly(true);
        }
    }
    // The warning is attached to the number box, because no grid row can show the lines that do
    // not fit.
    if (mas) MuestraAviso(MemVar_1, kMasLineas);
}

// Turns a catalogue lookup into the pattern's `ItemBodega` (description and deactivated flag). An
// unknown code gives `nullopt`.
std::optional<ItemBodega> Compras::BuscaItemFila(const QString& item) const {
    const auto it = cs().BuscaItem(item);
    if (!it) return std::nullopt;
    return ItemBodega{it->descripcion, it->desactivado};
}

// ------------------------------------------------------------ lines

void Compras::LineasCreadas() {
    // The hook is installed once the grid's rows exist. Returning true consumes the key, and false
    // lets the grid handle it.
    grilla()->teclaPropia = [this](int f, int i, int tecla, Qt::KeyboardModifiers mods) {
        return teclaLinea(f, i, tecla, mods);
    };
}

bool Compras::teclaLinea(int f, int i, int tecla, Qt::KeyboardModifiers mods) {
    // Rows that would move or go: i .. n - 1 down for an insertion, i .. n up for a removal.
    if (!(mods & Qt::ControlModifier) || (tecla != Qt::Key_I && tecla != Qt::Key_D)) return false;
    GrillaLineas* g = grilla();
    for (int k : recibidas_)
        if (k >= i) {
            g->MuestraAviso(g->campo(f, i), textos::kLineaNoPendiente);
            return true;
        }
    return false;
}

// ------------------------------------------------------------ save

bool Compras::RevisaGrabar() {
    // The codes again, and the numbers a filled row cannot go without.
    GrillaLineas* g = grilla();
    // The check stops at the first row that is not filled, so rows after a gap are not checked.
    for (int i = 0; i <= g->n() && g->lineaLlena(i); ++i) {
        // Scrolls to the row, warns at the cell and focuses it, then returns false so `return
        // falla(...)` ends the whole check.
        const auto falla = [&](int f, const QString& texto) {
            g->muestraFila(i);
            g->MuestraAviso(g->campo(f, i), texto);
            g->enfoca(f, i);
            return false;
        };
        // The item must exist in the catalogue. An IVA code may be blank, but a typed one must
        // exist. Quantity and value must not be empty.
        if (!cs().BuscaItem(g->texto(kItem, i).trimmed())) return falla(kItem, textos::kRequiereRelacionado);
        const QString iva = g->texto(kIva, i).trimmed();
        if (!iva.isEmpty() && !cs().BuscaIva(iva)) return falla(kIva, textos::kRequiereRelacionado);
        for (int f : {kCantidad, kValor})
            if (g->texto(f, i).trimmed().isEmpty()) return falla(f, textos::kValorNoValido);
    }
    return true;
}

void Compras::CompletaEncabezado(QVariantMap* valores) {
    // Written as 1 or 0 from the radio buttons; `AlMostrar` and `Imprime` read any non-zero value
    // as national.
    valores->insert(QStringLiteral("Compranacional"), Option1->isChecked() ? 1 : 0);
    // A picker that shows no date keeps the stored one.
    for (int i : {kColocado, kRequerida, kFechaCotizacion}) {
        auto* f = qobject_cast<QDateTimeEdit*>(campo(i));
        // The column is removed from the map instead of being set to null, so the save does not
        // touch it.
        if (f && f->dateTime() == f->minimumDateTime()) valores->remove(config().encabezado[i].columna);
    }
}

void Compras::Grabado(const DocumentoMostrado&) {
    // The rows are the stored lines by position now.
    GrillaLineas* g = grilla();
    // Filled rows get their own index as origin, and empty rows get none: after saving rows 0–2,
    // the origins are "0", "1", "2".
    for (int i = 0; i <= g->n(); ++i)
        g->fijaTexto(kOrigen, i, g->lineaLlena(i) ? QString::number(i) : QString());
}

void Compras::Graba() {
    // Nothing is saved if `AsientaNumero()` reports true or if no order is shown.
    if (AsientaNumero() || !Mostrado()) return;
    // The toolbar's state is asked again where the save runs: the right,
    // and an order that can still be saved.
    if (!TieneDerecho(kPermiso, true)) {
        Mensaje(QString::fromUtf8(kSinDerecho), QString(), QMessageBox::Ok, QMessageBox::Warning, this);
        return;
    }
    if (ComprasStore::MasLineasQueGrilla(*Mostrado())) {
        MuestraAviso(MemVar_1, kMasLineas);
        return;
    }
    // A state that forbids saving ends here with no message.
    if (!ComprasStore::EstadoDe(*Mostrado()).grabar) return;
    SaveValores();
}

void Compras::Browse() {
    // Only from the number box does browsing open the "Compras_S" order list. Every other field
    // uses the pattern's browse.
    if (QApplication::focusWidget() == MemVar_1) {
        BrowseCatalogo::Abre(1, QStringLiteral("Compras_S"), MemVar_1, true);
        return;
    }
    VentanaDocumento::Browse();
}

void Compras::closeEvent(QCloseEvent* e) {
    VentanaDocumento::closeEvent(e);
    if (!e->isAccepted()) return;  // edits kept: the window stays as it is
    // Reopened, the window starts again with every order.
    if (Combo5->currentIndex() != 0) Combo5->setCurrentIndex(0);
}

// ------------------------------------------------------------ annulment, cancellation, print

void Compras::DespuesDeAnular(const DocumentoMostrado&) {
    // Each requisition that the store could not find during annulment gets its own message.
    for (qint64 rq : cs().RequisicionesNoLocalizadas())
        Mensaje(QStringLiteral("No se localizo la RQ ==> ") + QString::number(rq), QString(), QMessageBox::Ok,
                QMessageBox::Information, this);
}

void Compras::CancelaPendiente() {
    if (AsientaNumero() || !Mostrado()) return;
    if (!TieneDerecho(kPermiso, true)) {
        Mensaje(QString::fromUtf8(kSinDerecho), QString(), QMessageBox::Ok, QMessageBox::Warning, this);
        return;
    }
    // Only a partly received order can have lines cancelled. Any other state returns with no
    // message.
    if (ComprasStore::EstadoDe(*Mostrado()).situacion != ComprasStore::Situacion::Parcial) return;
    // Line by line on the order as shown now: each confirmed line is
    // written and the order shown again before the next is offered.
    for (int i = 0; Mostrado() && i < Mostrado()->lineas.size(); ++i) {
        // A fresh copy is taken on every pass, because `MuestraDeNuevo` replaces what `Mostrado()`
        // returns. The loop bound is also read again each pass.
        const DocumentoMostrado d = *Mostrado();
        if (!ComprasStore::LineaPendiente(d, i)) continue;
        const QString item = d.lineas[i].value(ComprasStore::kItem).toString().trimmed();
        // Answering no skips only this line, and the next pending line is offered.
        if (!Pregunta(QStringLiteral("Esta Seguro de Cancelar el Item ") + item +
                          QString::fromUtf8("\r\nLa Requisicion Será Liberada"),
                      QStringLiteral("Cancelar Orden de Compra"), this))
            continue;
        bool hallada = false;
        try {
            // The store reports whether the requisition item was found. A `DbError` ends the whole
            // run, and lines confirmed before it stay written.
            hallada = cs().CancelaPendiente(d, i);
        } catch (const DbError& e) {
            MuestraErrorCambio(e);
            return;
        }
        // A line whose requisition item was not found is still redisplayed; only the message is
        // added.
        if (!hallada)
            Mensaje(QStringLiteral("No se Localizo el Item ") + item +
                        QStringLiteral(" Para colocar Observacion en RQ ") +
                        QString::number(d.lineas[i].value(ComprasStore::kRequisicion).toLongLong()),
                    QString(), QMessageBox::Ok, QMessageBox::Information, this);
        // The order is reloaded so the next line's pending check sees what was just written.
        MuestraDeNuevo();
    }
}

void Compras::MuestraObservacion() {
    bool ok = false;
    // If the number box does not hold a whole number, no message is shown.
    const qint64 n = MemVar_1->text().trimmed().toLongLong(&ok);
    if (!ok) return;
    // Uses "CO", the same code set as `codigoAnulacion` in the configuration.
    Mensaje(ObservacionAnulacion(QStringLiteral("CO"), n), QString(), QMessageBox::Ok,
            QMessageBox::Information, this);
}

// Prints with the shown order's stored `Compranacional`, not with the radio buttons' current
// choice.
void Compras::Imprime() {
    if (AsientaNumero() || !Mostrado()) return;
    // The layout of the order as stored, whatever the screen shows unsaved.
    ImprimeOrdenCompra(Mostrado()->numero,
                       Mostrado()->encabezado.value(QStringLiteral("Compranacional")).toInt() != 0, this);
}

bool Compras::eventFilter(QObject* o, QEvent* e) {
    // The click is consumed, and `Protege` runs `MuestraObservacion`.
    if (o == Label15 && e->type() == QEvent::MouseButtonPress) {
        Protege(this, [&] { MuestraObservacion(); });
        return true;
    }
    // The purchase classification is picked from its list, never typed.
    if (o == campo(kTipoCompra) && e->type() == QEvent::KeyPress) {
        const QString t = static_cast<QKeyEvent*>(e)->text();
        // Printable keys are swallowed, while navigation keys such as arrows and Tab, which have
        // no printable text, go on to the list.
        if (!t.isEmpty() && t.at(0).isPrint()) return true;
    }
    // Every other event goes to the pattern's filter.
    return VentanaDocumento::eventFilter(o, e);
}

}  // namespace korva
