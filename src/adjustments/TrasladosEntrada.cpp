/*
 * Window for entries of items into warehouses. A configuration describes a header (date, notes,
 * associated document), a four-column grid, filters and the columns for creator and authorizer
 * stamps; it is handed to the document-window base together with an entries store. Showing a
 * document decides whether posting is offered. "ImportarTRS" fills rows from a voucher picked in a
 * lookup, and saving first checks that each filled line's item exists in its warehouse. Printing
 * builds the work table and then runs the report over it.
 */
#include "adjustments/TrasladosEntrada.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>

#include "adjustments/RepTraslados.h"
#include "adjustments/TeclasTraslado.h"
#include "comun/BrowseCatalogo.h"
#include "comun/ControlReporte.h"
#include "comun/Estado.h"
#include "comun/Rutinas.h"
#include "comun/Textos.h"
#include "patterns/BarraRegistro.h"
#include "patterns/GrillaLineas.h"
#include "platform/Mensajes.h"
#include "platform/Numero.h"
#include "platform/Reloj.h"
#include "stock/EstadoItem.h"
#include "stock/Existencias.h"
#include "stock/ItemBodega.h"

namespace korva {

namespace {

ConfigDocumento configuracion() {
    ConfigDocumento c;
    c.ventana = QStringLiteral("TrasladosEntrada");
    c.titulo = QStringLiteral("Traslados por Entradas");
    c.permiso = QStringLiteral("Frm053");
    c.codigoAnulacion = QStringLiteral("TE");
    c.tipoFoto = QStringLiteral("TE");
    c.avisoReuso = QStringLiteral("Utilice el vale que se encuentra en blanco pulse la tecla ENTER");
    // The associated document, up to 10 characters, holds the voucher number that the import reads
    // back.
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
         .control = TipoControl::Memo,
         .nombre = QStringLiteral("MemVar_31"),
         .ancho = 420},
        {.columna = QStringLiteral("DocumentoDos"),
         .titulo = QStringLiteral("Documento Asociado"),
         .largo = 10,
         .nombre = QStringLiteral("MemVar_3"),
         .ancho = 100,
         .browse = QStringLiteral("Destinos")},
    };
    c.lineas = {
        {.columna = QStringLiteral("CodigoItem"),
         .titulo = QStringLiteral("Código y Descripción Item"),
         .largo = 15,
         .nombre = QStringLiteral("MemVar_4"),
         .ancho = 110,
         .browse = QStringLiteral("ExCatalogo"),
         .mayusculas = true,
         .etiqueta = QStringLiteral("SubLabel4"),
         .anchoEtiqueta = 220},
        {.columna = QStringLiteral("Bodega"),
         .titulo = QStringLiteral("Código Bodega"),
         .largo = 2,
         .nombre = QStringLiteral("MemVar_6"),
         .ancho = 40,
         .browse = QStringLiteral("Bodegas"),
         .etiqueta = QStringLiteral("SubLabel6"),
         .anchoEtiqueta = 120},
        {.columna = QStringLiteral("Cantidad"),
         .titulo = QStringLiteral(" Cantidad"),
         .dato = TipoDato::Numero,
         .nombre = QStringLiteral("MemVar_5"),
         .ancho = 90,
         .clase = ClaseNumero::Cantidad},
        {.columna = QStringLiteral("Valor"),
         .titulo = QStringLiteral("  Valor"),
         .dato = TipoDato::Numero,
         .nombre = QStringLiteral("MemVar_7"),
         .ancho = 110,
         .clase = ClaseNumero::Importe},
    };
    // `n` is the last row index, 49, so the grid has rows 0 to 49; the import counts capacity as
    // n() + 1 = 50.
    c.n = TrasladosEntrada::kUltimaLinea;
    c.filaStock = {.item = TrasladosEntrada::kItem,
                   .bodega = TrasladosEntrada::kBodega,
                   .cantidad = TrasladosEntrada::kCantidad,
                   .valor = TrasladosEntrada::kValor,
                   .duplicado = Duplicado::VaAlPrimero,
                   .itemFijoConCantidad = true,
                   .textoNoAutorizado = textos::kBodegaNoAutorizadaEntrada};
    // Entries and conditions pair by index: "TODAS" has no condition, "INGRESADAS" selects state
    // 'IN' and "ACTUALIZADAS" selects state 'AC'.
    c.filtros = {
        .entradas = {QStringLiteral("TODAS"), QStringLiteral("INGRESADAS"), QStringLiteral("ACTUALIZADAS")},
        .condiciones = {QString(), QStringLiteral("Estado = 'IN'"), QStringLiteral("Estado = 'AC'")}};
    c.estadoImprime = QString();
    c.columnaCreador = QStringLiteral("Usuario");
    c.columnaHoraCreador = QStringLiteral("FechaUsuario");
    c.columnaAutorizo = QStringLiteral("Autorizo");
    c.columnaFechaAutorizo = QStringLiteral("FechaAutorizo");
    c.columnaEntrega = QString();
    c.panelCreador = QStringLiteral("Usuario");
    // A number no entry has empties the grid, without a word.
    c.avisoNoExiste = QString();
    c.menuEquivalencias = QStringLiteral("Equivalencias");
    // Every entry is reached from every workstation; "Nuevo" offers the
    // login's newest entry while it is blank.
    c.porUsuario = false;
    c.reusaBlanco = true;
    return c;
}

}  // namespace

// The posting button starts disabled; only AlMostrar turns it on, for a document it accepts.
TrasladosEntrada::TrasladosEntrada()
    : VentanaDocumento(configuracion(), TrasladoStore::Entradas(Conexion())) {
    oBar->setObjectName(QStringLiteral("Bar1"));
    MemVar_1->setMaxLength(8);
    SSCommand1 =
        AgregaBoton(QStringLiteral("SSCommand1"), QStringLiteral("ImportarTRS"), [this] { ImportaVale(); });
    SSCommand3 = AgregaBoton(QStringLiteral("SSCommand3"), QStringLiteral("Actualizar Entrada"),
                             [this] { ActualizaEntrada(); });
    SSCommand3->setEnabled(false);
}

qint64 TrasladosEntrada::CreaDocumento() { return entradas().Crea(Login, Ahora()); }

// The authorizer panel is rebuilt from the shown header on every display, so a document without a
// stamp does not keep the previous one's text.
void TrasladosEntrada::AlMostrar(const DocumentoMostrado& d) {
    panel(QStringLiteral("Autorizo"))
        ->setText(TextoPanelSello({QStringLiteral("AUTORIZO: "), QStringLiteral("Autorizo"),
                                   QStringLiteral("FechaAutorizo"), QString::fromLatin1(kFormatoFechaHora)},
                                  d.encabezado));
    // Posting is offered only for an "IN" document and only when the access check for "PuedeVerTE"
    // passes.
    SSCommand3->setEnabled(d.estado() == QLatin1String("IN") &&
                           VerificaAcceso(nullptr, QStringLiteral("PuedeVerTE"), 1));
}

void TrasladosEntrada::ActualizaEntrada() {
    // "IN" is passed as the state the shown document must have for the posting to run.
    PosteaMostrado(QStringLiteral("IN"), [this] { entradas().Postea(*Mostrado(), Login, Ahora()); });
}

// With no document shown nothing is printed. The work table is filled before the report, so the
// report reads this document's rows.
void TrasladosEntrada::Imprime() {
    if (!Mostrado()) return;
    entradas().CreaRepTraslado(Mostrado()->numero);
    const QString fecha =
        RepTraslados::TextoMomento(leeFecha(Mostrado()->encabezado.value(QStringLiteral("Fecha"))));
    // The document's date goes to both FI and FF, its number to TR and its state to ES.
    ImprimeReporte(QStringLiteral("SQLReptraslados.Rpt"),
                   {QStringLiteral("FI='%1'").arg(fecha), QStringLiteral("FF='%1'").arg(fecha),
                    QStringLiteral("TR=%1").arg(Mostrado()->numero),
                    QStringLiteral("ES='%1'").arg(Mostrado()->estado())},
                   4, this);
}

// The lookup writes the chosen voucher into the associated document field, and its text is then
// read back. If the lookup is closed without a choice, whatever the field holds is used; text
// naming no voucher yields no lines and a silent return.
void TrasladosEntrada::ImportaVale() {
    QWidget* documento = campo(QStringLiteral("MemVar_3"));
    BrowseCatalogo::Abre(2, TrasladoStore::ConsultaValesEntregados(), documento, true);
    const QString vale = textoCampo(indiceCampo(QStringLiteral("MemVar_3"))).trimmed();
    const Lineas lineas = entradas().LineasVale(vale);
    if (lineas.isEmpty()) return;
    GrillaLineas* g = grilla();
    // A voucher with 51 lines is refused in full, since only 50 rows exist.
    if (lineas.size() > g->n() + 1) {
        Mensaje(QStringLiteral("El vale tiene mas de %1 lineas, no se puede importar").arg(g->n() + 1),
                QString(), QMessageBox::Ok, QMessageBox::Information, this);
        return;
    }
    // Receiving the same goods twice is asked, not assumed.
    if (const auto otra = entradas().EntradaConVale(vale, Mostrado() ? Mostrado()->numero : 0))
        if (Mensaje(QStringLiteral("El vale ya fue recibido en la Entrada %1, ¿Desea importarlo de nuevo?")
                        .arg(*otra),
                    QString(), QMessageBox::Yes | QMessageBox::No, QMessageBox::Question,
                    this) != QMessageBox::Yes)
            return;
    // Only these four fields: labels and later rows keep what they held.
    for (int i = 0; i < lineas.size(); ++i) {
        // Row i receives voucher line i. For example, a three-line voucher overwrites rows 0 to 2,
        // and rows 3 to 49 stay as they were.
        g->fijaTexto(kItem, i, lineas[i].value(0).toString().trimmed());
        g->fijaTexto(kBodega, i, lineas[i].value(1).toString().trimmed());
        // Quantity and value are set from the stored values. A Null in the database has already
        // become an empty string here.
        g->fija(kCantidad, i, lineas[i].value(2));
        g->fija(kValor, i, lineas[i].value(3));
    }
}

// Rows are checked from 0 while they are full, so checking stops at the first row that is not
// full.
bool TrasladosEntrada::RevisaGrabar() {
    GrillaLineas* g = grilla();
    for (int i = 0; i <= g->n() && g->lineaLlena(i); ++i) {
        // A line whose item has no row in its warehouse would count nowhere.
        const QString bodega = g->texto(kBodega, i).trimmed();
        // An empty warehouse is rejected before any lookup. Otherwise the item must exist in that
        // warehouse.
        if (bodega.isEmpty() || !BuscaItemBodega(store().db(), g->texto(kItem, i), bodega)) {
            // The focus first: leaving the field it was in may show that
            // field's own hint, which this one then replaces.
            g->enfoca(kBodega, i);
            g->MuestraAviso(g->campo(kBodega, i), textos::kItemSinBodega);
            return false;
        }
    }
    return true;
}

// Key handling for the notes field runs first; anything it does not take goes on to the F4 check
// and then to the base window.
bool TrasladosEntrada::eventFilter(QObject* o, QEvent* e) {
    if (TeclaObservaciones(*this, o, e)) return true;
    // The associated document reaches its lookup from the toolbar only.
    if (o == campo(QStringLiteral("MemVar_3")) && e->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(e)->key() == Qt::Key_F4)
        return true;
    return VentanaDocumento::eventFilter(o, e);
}

}  // namespace korva
