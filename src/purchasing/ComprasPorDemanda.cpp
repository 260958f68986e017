/*
 * Builds the demand purchase-contract window: a `VentanaDocumento` configuration backed by
 * `ContratosStore`, plus a warehouse list, a supplier name label, a demand-type choice and an
 * authorise button. Display fills in the warehouse, supplier name and item descriptions, and
 * clears grid rows from the first stored gap on. Leaving the supplier box or an item cell triggers
 * lookups and warnings. `RevisaGrabar` maps items through their equivalences and refuses repeated
 * items or rows without quantity or value. `CompletaEncabezado` adds the warehouse code and demand
 * type to what is saved. New contracts are created by the store, and printing prepares data in the
 * store before running the report.
 */
#include "purchasing/ComprasPorDemanda.h"

#include <QAction>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QRadioButton>
#include <QStatusBar>
#include <QVBoxLayout>

#include "comun/ControlReporte.h"
#include "comun/Estado.h"
#include "comun/Rutinas.h"
#include "comun/Textos.h"
#include "patterns/GrillaLineas.h"
#include "platform/Mensajes.h"
#include "platform/Reloj.h"
#include "stock/EstadoItem.h"

namespace korva {

namespace {

// Shown by `RevisaNumero` when the typed number is not found.
const QString kNoLocalizado = QStringLiteral("Contrato de Compra no Localizado,Verifique");
// Shown by `CampoDejado` for an unknown supplier, which is then kept as typed.
const QString kSinProveedor = QStringLiteral("No se localizo el nit delProveedor, verifique");

// Builds a date-picker header field; every date field here is 150 wide.
Campo fecha(const char* columna, const char* titulo, const char* nombre) {
    return {.columna = QString::fromLatin1(columna),
            .titulo = QString::fromUtf8(titulo),
            .control = TipoControl::FechaSel,
            .dato = TipoDato::Fecha,
            .nombre = QString::fromLatin1(nombre),
            .ancho = 150};
}

ConfigDocumento configuracion() {
    ConfigDocumento c;
    c.ventana = QStringLiteral("ComprasPorDemanda");
    c.titulo = QStringLiteral("Contrato Compras Por Demanda");
    c.permiso = QStringLiteral("ComprasPorDemanda");
    c.tipoFoto = QStringLiteral("CD");
    c.avisoReuso = QStringLiteral("Utilice el Consecutivo que se encuentra en blanco pulse la tecla ENTER");
    // Positions in this list are what `campo()` indexes, for example `campo(kBodega)` and
    // `campo(kProveedor)`. The warehouse entry has no column, so the pattern does not bind it.
    c.encabezado = {
        fecha("Fechacontrato", "Fecha", "MemVar_2"),
        // The warehouse list ("code name"): shown and saved by the window.
        {.titulo = QStringLiteral("Bodega"),
         .control = TipoControl::Lista,
         .nombre = QStringLiteral("MemVar_3"),
         .ancho = 250},
        {.columna = QStringLiteral("Proveedor"),
         .titulo = QStringLiteral("Proveedor"),
         .largo = 15,
         .nombre = QStringLiteral("MemVar_8"),
         .ancho = 130,
         .browse = QStringLiteral("Proveedores")},
        {.columna = QStringLiteral("NumeroInterno"),
         .titulo = QStringLiteral("Numero Interno"),
         .largo = 30,
         .nombre = QStringLiteral("MemVar_9"),
         .ancho = 200},
        fecha("Fechainiciacion", "Fecha Iniciacion", "MemVar_10"),
        fecha("Fechafinalizacion", "Fecha Finalización", "MemVar_11"),
        {.columna = QStringLiteral("Observaciones"),
         .titulo = QStringLiteral("Observaciones"),
         .nombre = QStringLiteral("MemVar_12"),
         .ancho = 420},
    };
    c.lineas = {
        {.columna = QStringLiteral("CodigoItem"),
         .titulo = QStringLiteral("Código y Descripción Item"),
         .largo = 12,
         .nombre = QStringLiteral("MemVar_4"),
         .ancho = 110,
         .browse = QStringLiteral("ExCatalogo"),
         .mayusculas = true,
         .etiqueta = QStringLiteral("SubLabel4"),
         .anchoEtiqueta = 260},
        {.columna = QStringLiteral("Cantidad"),
         .titulo = QStringLiteral(" Cantidad"),
         .largo = 10,
         .dato = TipoDato::Numero,
         .nombre = QStringLiteral("MemVar_5"),
         .ancho = 90,
         .clase = ClaseNumero::Cantidad},
        {.columna = QStringLiteral("Valor"),
         .titulo = QStringLiteral("  Valor"),
         .largo = 13,
         .dato = TipoDato::Numero,
         .formato = QStringLiteral("$#,##0.00;($#,##0.00)"),
         .nombre = QStringLiteral("MemVar_7"),
         .ancho = 120,
         .clase = ClaseNumero::Importe},
    };
    c.n = ComprasPorDemanda::kUltimaLinea;
    // An item stands once in a contract: typed again, the cursor goes to
    // the row above that holds it.
    c.filaStock = {.item = ComprasPorDemanda::kItem,
                   .cantidad = ComprasPorDemanda::kCantidad,
                   .duplicado = Duplicado::VaAlPrimero,
                   .itemFijoConCantidad = true};
    // The "Autorizar Contrato" button is tied to the "PuedeActOCD" right and to state "0".
    c.autoriza = {.nombre = QStringLiteral("SSCommand3"),
                  .texto = QStringLiteral("Autorizar Contrato"),
                  .derecho = QStringLiteral("PuedeActOCD"),
                  .estado = QStringLiteral("0")};
    // The conditions pair with the entries by index: "INGRESADAS" is state 0 and "ACTUALIZADAS" is
    // state 1.
    c.filtros = {
        .entradas = {QStringLiteral("TODAS"), QStringLiteral("INGRESADAS"), QStringLiteral("ACTUALIZADAS")},
        .condiciones = {QString(), QStringLiteral("Estado = 0"), QStringLiteral("Estado = 1")}};
    c.estadoImprime = QString();
    c.columnaCreador = QStringLiteral("Usuario");
    c.columnaHoraCreador = QStringLiteral("FechaUsuario");
    c.columnaAutorizo = QStringLiteral("UsuarioAutoriza");
    c.columnaFechaAutorizo = QStringLiteral("FechaAutoriza");
    c.columnaEntrega = QString();
    c.panelCreador = QStringLiteral("Usuario");
    // Every buyer reaches every contract; "Nuevo" offers the login's blank one first.
    c.porUsuario = false;
    // A contract made by "Nuevo" is saved before the next one is made.
    c.nuevoHastaGrabar = true;
    // A number no contract has is said, and the window stays on what it shows.
    c.conservaSiNoExiste = true;
    c.vacioComoCero = true;
    c.avisoNoExiste = QString();
    c.menuEquivalencias = QStringLiteral("Equivalencias");
    c.nombreMenuEquivalencias = QStringLiteral("epop");
    return c;
}

// A missing or null column gives empty text; otherwise the date is formatted by `TextoFechaCampo`.
QString momento(const QSqlRecord& r, const QString& columna) {
    const int k = r.indexOf(columna);
    if (k < 0 || r.isNull(k)) return {};
    return TextoFechaCampo(leeFecha(r.value(k)), true);
}

}  // namespace

ComprasPorDemanda::ComprasPorDemanda()
    : VentanaDocumento(configuracion(), std::make_unique<ContratosStore>(Conexion())) {
    oBar->setObjectName(QStringLiteral("Bar1"));
    // `SSCommand3` is the same button the pattern built from `c.autoriza`.
    SSCommand3 = botonAutoriza;
    // Retitles the first equivalence-popup entry only if that entry exists.
    if (QAction* titulo = ePop->findChild<QAction*>(QStringLiteral("eq(0)")))
        titulo->setText(QStringLiteral("Codigo            Bodega     Cantidad"));

    Frame1 = new QGroupBox(QStringLiteral("Tipo de Demanda"), Contenido()->parentWidget());
    Frame1->setObjectName(QStringLiteral("Frame1"));
    auto* opciones = new QVBoxLayout(Frame1);
    Option1 = new QRadioButton(QStringLiteral("Por Todo el Contrato"), Frame1);
    Option1->setObjectName(QStringLiteral("Option1"));
    Option2 = new QRadioButton(QStringLiteral("Mensual"), Frame1);
    Option2->setObjectName(QStringLiteral("Option2"));
    opciones->addWidget(Option1);
    opciones->addWidget(Option2);
    Contenido()->addWidget(Frame1);
    Option1->setChecked(true);

    // The supplier's name, beside its box: an unknown supplier is said, not refused.
    QWidget* proveedor = campo(kProveedor);
    SubLabel8 = new QLabel(proveedor->parentWidget());
    SubLabel8->setObjectName(QStringLiteral("SubLabel8"));
    bool puesta = false;
    // Looks for the grid layout that holds the supplier box and puts the label in the next column
    // of the same row. If no such layout is found, the label is added at the end of the content.
    for (QGridLayout* rejilla : proveedor->parentWidget()->findChildren<QGridLayout*>()) {
        const int k = rejilla->indexOf(proveedor);
        if (k < 0) continue;
        int fila = 0, columna = 0, filas = 0, columnas = 0;
        rejilla->getItemPosition(k, &fila, &columna, &filas, &columnas);
        rejilla->addWidget(SubLabel8, fila, columna + 1);
        puesta = true;
        break;
    }
    if (!puesta) Contenido()->addWidget(SubLabel8);

    // Every warehouse as "code name", the first one shown.
    auto* bodegas = qobject_cast<QComboBox*>(campo(kBodega));
    bodegas->addItems(ListaBodegas(store().db()));
    // The first warehouse is selected; if the list is empty, there is no selection.
    bodegas->setCurrentIndex(bodegas->count() > 0 ? 0 : -1);
}

// The store creates the contract with the login and the current time and returns its new number.
qint64 ComprasPorDemanda::CreaDocumento() { return contratos().Crea(Login, Ahora()); }

// Matches the first word of each list entry without regard to case: code "b1" selects "B1 North".
// An empty code leaves nothing selected.
void ComprasPorDemanda::ponBodega(const QString& codigo) {
    auto* bodegas = qobject_cast<QComboBox*>(campo(kBodega));
    const QString c = codigo.trimmed();
    if (c.isEmpty()) {
        bodegas->setCurrentIndex(-1);
        return;
    }
    for (int k = 0; k < bodegas->count(); ++k)
        if (bodegas->itemText(k).section(QLatin1Char(' '), 0, 0).compare(c, Qt::CaseInsensitive) == 0) {
            bodegas->setCurrentIndex(k);
            return;
        }
    // A code the warehouses no longer have shows alone.
    bodegas->addItem(c);
    bodegas->setCurrentIndex(bodegas->count() - 1);
}

void ComprasPorDemanda::AlMostrar(const DocumentoMostrado& d) {
    ponBodega(d.texto(QStringLiteral("Bodega")));
    SubLabel8->setText(contratos().Proveedor(d.texto(QStringLiteral("Proveedor"))).value_or(QString()));
    // The lines run from 0 without gaps: a stored line after a gap is not
    // shown (the next save deletes it). Each item shows its description.
    GrillaLineas* g = grilla();
    // Rows at index `seguidas` and beyond are cleared, even if the pattern loaded data into them.
    const int seguidas = contratos().LineasSeguidas(d.numero);
    for (int i = 0; i < g->filasCreadas(); ++i) {
        if (i >= seguidas) {
            g->LimpiaLinea(i);
            continue;
        }
        // Rows before the gap get their item's description, or an empty label if the item is
        // unknown.
        const auto item = contratos().Item(g->texto(kItem, i));
        g->etiqueta(kItem, i)->setText(item ? item->descripcion : QString());
    }
    (d.texto(QStringLiteral("TipoDemanda")) == QLatin1String("1") ? Option2 : Option1)->setChecked(true);
    // An authorisation time that is missing or null shows only the user.
    panel(QStringLiteral("Autorizo"))
        ->setText(QStringLiteral("AUTORIZO: ") + d.texto(QStringLiteral("UsuarioAutoriza")) +
                  QLatin1Char(' ') + momento(d.encabezado, QStringLiteral("FechaAutoriza")));
}

// Any number the store can read is accepted. Otherwise the message is shown and focus returns to
// the number box so it can be retyped.
bool ComprasPorDemanda::RevisaNumero(const QString& texto) {
    if (store().lee(texto)) return true;
    Mensaje(kNoLocalizado, QString(), QMessageBox::Ok, QMessageBox::Information, this);
    MemVar_1->setFocus(Qt::OtherFocusReason);
    return false;
}

// Only leaving the supplier box triggers a lookup; other header fields are ignored.
void ComprasPorDemanda::CampoDejado(int i) {
    if (i != kProveedor) return;
    // An unknown supplier is said and kept: the contract is saved as typed.
    const auto nombre = contratos().Proveedor(textoCampo(i).trimmed());
    // The label is always refreshed, and set to empty when the supplier is unknown.
    SubLabel8->setText(nombre.value_or(QString()));
    if (!nombre) Mensaje(kSinProveedor, QString(), QMessageBox::Ok, QMessageBox::Information, this);
}

// The lookup is handed straight to the store, which returns the item's description and flag or
// `nullopt`.
std::optional<ItemBodega> ComprasPorDemanda::BuscaItemFila(const QString& item) const {
    return contratos().Item(item);
}

void ComprasPorDemanda::CampoLineaDejado(int f, int i) {
    if (f != kItem) return;
    // The rows above were compared as the pattern checked the row; a row
    // below holding the item keeps it and this one is refused.
    GrillaLineas* g = grilla();
    // The comparison is trimmed and ignores case, so "ab1 " typed above a row holding "AB1" is
    // refused.
    const QString item = g->texto(kItem, i).trimmed().toUpper();
    for (int k = i + 1; k <= g->n(); ++k)
        if (g->texto(kItem, k).trimmed().toUpper() == item) {
            g->MuestraAviso(g->campo(kItem, i), kItemEnContrato);
            g->enfoca(kItem, i);
            return;
        }
}

bool ComprasPorDemanda::RevisaGrabar() {
    GrillaLineas* g = grilla();
    QStringList items;
    // Collects filled rows in order from row 0 and stops at the first empty one, so index `k` in
    // `items` is grid row `k`.
    for (int i = 0; i <= g->n() && g->lineaLlena(i); ++i) {
        QString item = g->texto(kItem, i);
        // Each code goes through `BuscaEquivalencia` first, so two codes that map to the same item
        // count as a repeat.
        items << BuscaEquivalencia(item);
    }
    if (const int k = ContratosStore::ItemRepetido(items); k >= 0) {
        g->MuestraAviso(g->campo(kItem, k), kItemEnContrato);
        g->enfoca(kItem, k);
        return false;
    }
    // A line without its ceiling or its price would let the vouchers draw
    // nothing, or draw at no value.
    for (int i = 0; i < items.size(); ++i)
        for (int f : {kCantidad, kValor})
            if (g->texto(f, i).trimmed().isEmpty()) {
                // The first empty quantity or value found, scanning row by row, is the one
                // reported.
                g->MuestraAviso(g->campo(f, i), textos::kValorNoValido);
                g->enfoca(f, i);
                return false;
            }
    return true;
}

void ComprasPorDemanda::CompletaEncabezado(QVariantMap* valores) {
    // The code is the first two characters of the list text: "B1 North" gives "B1". An empty
    // selection is saved as a null string.
    const QString bodega = textoCampo(kBodega).left(2).trimmed();
    valores->insert(QStringLiteral("Bodega"),
                    bodega.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(bodega));
    // "Mensual" is saved as 1, which is the value `AlMostrar` reads back as "1" to select
    // `Option2`.
    valores->insert(QStringLiteral("TipoDemanda"), Option2->isChecked() ? 1 : 0);
}

void ComprasPorDemanda::DespuesDeAnular(const DocumentoMostrado&) {
    // The deleted contract is gone: the one before it is shown, else the first.
    Navega(QStringLiteral("Previo"));
    if (SinDocumento()) Navega(QStringLiteral("Top"));
}

void ComprasPorDemanda::Imprime() {
    if (AsientaNumero() || !Mostrado()) return;
    Reloj r;
    // The print data must be built by the store before the report that reads it runs.
    contratos().CreaImpContrato(Mostrado()->numero);
    ImprimeReporte(QStringLiteral("SQLContratoCompra.Rpt"), {}, 1, this);
}

}  // namespace korva
