/*
 * Shows one item's stock in one warehouse, with five movement histories in tabs. Leaving the item
 * box runs EntradaItem, which normalizes the code, shows its description on every tab and lists
 * its equivalents. Leaving the warehouse box runs ConsultaBodega, which fills the figures and the
 * histories. The ocupado_ flag, set for the length of each enquiry and around programmatic focus
 * moves, makes eventFilter and changeEvent ignore the focus events these cause. The column tables
 * drive both the list headings and the text of each cell.
 */
#include "catalog/ConsultaExistencias.h"

#include <QAction>
#include <QCursor>
#include <QDateTime>
#include <QEvent>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "comun/BrowseCatalogo.h"
#include "comun/Estado.h"
#include "comun/Rutinas.h"
#include "patterns/MuestraEquivalencias.h"
#include "platform/Mensajes.h"
#include "platform/Numero.h"
#include "platform/Reloj.h"
#include "platform/Reporte.h"
#include "stock/EstadoItem.h"
#include "stock/Existencias.h"
#include "stock/HistorialItem.h"

namespace korva {

namespace {

const char kTitulo[] = "Consultas Existencias";
// Mask for the stock and available figures.
const char kFiguras[] = "####,###,##0.00";

// How a history column shows its value.
enum class Forma {
    Tal,        // the value's own text; Null empty
    Fecha,      // the date, and its time when it has one; Null empty
    FechaCero,  // a date; Null "0"
    CeroNulo,   // the value's own text; Null "0"
    Entero,     // "####,###,###"
    Decimal,    // "###,###,###.#"
    Fija,       // the fixed text in `campo`
};

// One history column: its heading, its source column name (or, for Fija, the fixed text itself)
// and how its value becomes text.
struct Columna {
    const char* titulo;
    const char* campo;
    Forma forma = Forma::Tal;
};

// A value in its own text form; a date in the program's date form, with the
// time when there is one.
QString TextoValor(const QVariant& v, bool fecha) {
    // A null value gives an empty cell, even for a date column.
    if (v.isNull()) return {};
    if (fecha) {
        const QDateTime f = leeFecha(v);
        // The time is shown only when it is not midnight; a value at 00:00 shows the date alone.
        return TextoFechaCampo(f, f.time() != QTime(0, 0));
    }
    // Double and Float values go through TextoNumero; any other type uses its own toString.
    if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float) return TextoNumero(v.toDouble());
    return v.toString();
}

QString Celda(const Consulta& rs, const Columna& c) {
    switch (c.forma) {
        case Forma::Fija:
            // The campo text itself appears in every row, e.g. "TE" in the entries tab.
            return QString::fromLatin1(c.campo);
        case Forma::Entero:
            return FormateaNumero(rs.numero(QString::fromLatin1(c.campo)), QStringLiteral("####,###,###"));
        case Forma::Decimal:
            return FormateaNumero(rs.numero(QString::fromLatin1(c.campo)), QStringLiteral("###,###,###.#"));
        case Forma::CeroNulo:
        case Forma::FechaCero:
            // A null gives "0"; otherwise the value falls through to the plain handling, and
            // FechaCero is shown as a date.
            if (rs.isNull(QString::fromLatin1(c.campo))) return QStringLiteral("0");
            [[fallthrough]];
        case Forma::Tal:
        case Forma::Fecha:
            break;
    }
    // Tal, Fecha and the non-null CeroNulo and FechaCero values end here; only Fecha and FechaCero
    // are read as dates.
    return TextoValor(rs.value(QString::fromLatin1(c.campo)),
                      c.forma == Forma::Fecha || c.forma == Forma::FechaCero);
}

// Each table sets both the headings (through Lista) and the cells (through Llena), so a list must
// be filled with the table it was built with, or the cells shift under the wrong headings.
const QList<Columna> kSalidas = {
    {"Documento", "NumeroDoc"},    {"Tipo", "Transaccion"},
    {"Cantidad", "CanDespachada"}, {"Valor Total", "ValorTotal", Forma::Entero},
    {"Destino", "Descripcion"},    {"Fecha", "FechaEntrega", Forma::Fecha},
    {"Bodega", "Bodega"},
};
const QList<Columna> kEntradas = {
    {"Numero", "NumeroDoc"},
    {"Doc. Asociado", "DocumentoDos"},
    {"Tipo", "TE", Forma::Fija},
    {"Cantidad", "Cantidad"},
    {"Valor Total", "Valor", Forma::Entero},
    {"Fecha", "Fecha", Forma::Fecha},
    {"Bodega", "Bodega"},
    {"Usuario", "Usuario"},
    {"Fecha", "FechaUsuario", Forma::Fecha},
};
const QList<Columna> kCompras = {
    {"Documento", "NumeroDoc"},
    {"Tipo", "CO", Forma::Fija},
    {"Cantidad", "CantidadRecibida", Forma::CeroNulo},
    {"Valor Unidad", "Valor", Forma::Entero},
    {"Fecha", "FechaLlegada", Forma::Fecha},
    {"Proveedor", "RazonSocial"},
    {"Factura", "Factura"},
    {"Usuario", "Usuario", Forma::CeroNulo},
    {"Fecha", "HoraUsuario", Forma::FechaCero},
};
const QList<Columna> kAjustes = {
    {"Documento", "Numero"},
    {"Tipo Transaccion", "Tipo"},
    {"Observacion", "Observacion"},
    {"Cantidad", "Cantidad"},
    {"Valor", "Valor", Forma::Entero},
    {"Bodega", "Bodega"},
    {"Fecha", "Fecha", Forma::Fecha},
    {"Usuario", "Usuario", Forma::CeroNulo},
    {"Fecha", "FechaProceso", Forma::FechaCero},
};
const QList<Columna> kTraslados = {
    {"Documento", "NumeroDoc"},        {"Bodega O", "BodegaOrigen"},
    {"Bodega D", "BodegaDestino"},     {"Cantidad", "Cantidad", Forma::Decimal},
    {"Valor", "Valor", Forma::Entero}, {"Fecha", "Fecha", Forma::Fecha},
};

QTreeWidget* Lista(const QString& nombre, const QList<Columna>& columnas, QWidget* padre) {
    auto* l = new QTreeWidget(padre);
    l->setObjectName(nombre);
    l->setRootIsDecorated(false);
    QStringList titulos;
    for (const Columna& c : columnas) titulos << QString::fromUtf8(c.titulo);
    l->setHeaderLabels(titulos);
    return l;
}

void Llena(QTreeWidget* lista, Consulta rs, const QList<Columna>& columnas) {
    // Cleared first, so the list holds only this result's rows.
    lista->clear();
    while (rs.next()) {
        QStringList celdas;
        for (const Columna& c : columnas) celdas << Celda(rs, c);
        auto* fila = new QTreeWidgetItem(lista, celdas);
        // Figures line up on the right.
        for (int i = 0; i < columnas.size(); ++i) {
            const Columna& c = columnas[i];
            // Only a Tal column is checked for its value's type; the others get 0, which matches
            // none of the numeric types.
            const int t = c.forma == Forma::Tal ? rs.value(QString::fromLatin1(c.campo)).typeId() : 0;
            // Entero, Decimal and CeroNulo columns are always right-aligned, and a Tal column only
            // when its value is numeric; Fecha and Fija stay left.
            if (c.forma == Forma::Entero || c.forma == Forma::Decimal || c.forma == Forma::CeroNulo ||
                t == QMetaType::Double || t == QMetaType::Float || t == QMetaType::Int ||
                t == QMetaType::LongLong)
                fila->setTextAlignment(i, Qt::AlignRight | Qt::AlignVCenter);
        }
    }
}

}  // namespace

ConsultaExistencias::ConsultaExistencias() {
    setObjectName(QStringLiteral("ConsultaExistencias"));
    setWindowTitle(QString::fromLatin1(kTitulo));
    auto* v = new QVBoxLayout(this);
    SSTab1 = new QTabWidget(this);
    SSTab1->setObjectName(QStringLiteral("SSTab1"));
    SSTab1->setToolTip(QStringLiteral("Muestra el historial de los traslados"));
    v->addWidget(SSTab1);

    // Tab 0: the entry boxes, the figures and the equivalences.
    auto* general = new QWidget(SSTab1);
    auto* gv = new QVBoxLayout(general);
    SSFrame1 = new QGroupBox(general);
    SSFrame1->setObjectName(QStringLiteral("SSFrame1"));
    auto* g = new QGridLayout(SSFrame1);
    auto caja = [&](QLineEdit*& e, const char* nombre, const QString& etiqueta, int fila) {
        e = new QLineEdit(SSFrame1);
        e->setObjectName(QString::fromLatin1(nombre));
        g->addWidget(new QLabel(etiqueta, SSFrame1), fila, 0);
        g->addWidget(e, fila, 1);
    };
    auto etiqueta = [&](QLabel*& l, const char* nombre) {
        l = new QLabel(SSFrame1);
        l->setObjectName(QString::fromLatin1(nombre));
    };
    caja(Text1, "Text1", QStringLiteral("Código Item"), 0);
    Text1->setToolTip(QStringLiteral("F4 para Buscar el Item que va a consultar"));
    etiqueta(Label6, "Label6");
    etiqueta(Label2, "Label2");
    Label2->setText(QStringLiteral("NO EXISTE"));
    Label2->setStyleSheet(QStringLiteral("color: red; font-weight: bold"));
    Label2->hide();
    // The description and the warning share one cell; Label2 stays hidden except after NoExiste.
    g->addWidget(Label6, 0, 2);
    g->addWidget(Label2, 0, 2);
    caja(Text8, "Text8", QStringLiteral("Bodega"), 1);
    Text8->setToolTip(QStringLiteral("F4 para buscar la Bodega que desea consultar"));
    etiqueta(Label5, "Label5");
    g->addWidget(Label5, 1, 2);
    caja(Text2, "Text2", QStringLiteral("Descripción"), 2);
    caja(Text3, "Text3", QStringLiteral("Existencias"), 3);
    caja(Text4, "Text4", QStringLiteral("Disponibles"), 4);
    etiqueta(xApartados, "xApartados");
    xApartados->setWordWrap(true);
    // The committed vouchers sit beside the available figure and wrap when long.
    g->addWidget(xApartados, 4, 2);
    caja(Text6, "Text6", QStringLiteral("En Compras"), 5);
    QFont negrita = Text6->font();
    negrita.setBold(true);
    Text6->setFont(negrita);
    caja(Text7, "Text7", QStringLiteral("En Requisiciones"), 6);
    caja(Text5, "Text5", QStringLiteral("Ubicación"), 7);
    gv->addWidget(SSFrame1);

    SSFrame2 = new QGroupBox(QStringLiteral("Equivalencias"), general);
    SSFrame2->setObjectName(QStringLiteral("SSFrame2"));
    auto* ev = new QVBoxLayout(SSFrame2);
    ListView6 = new QTreeWidget(SSFrame2);
    ListView6->setObjectName(QStringLiteral("ListView6"));
    ListView6->setRootIsDecorated(false);
    ListView6->setToolTip(QStringLiteral("Muestra las equivalencias con los otros Items y su proveedor"));
    ListView6->setHeaderLabels(
        {QStringLiteral("Equivalencia"), QStringLiteral("Fabricante"), QStringLiteral("Reemplaza")});
    ev->addWidget(ListView6);
    gv->addWidget(SSFrame2);

    auto* botones = new QHBoxLayout;
    botones->addStretch();
    // No click handler is connected here. Enter or Down in the warehouse box moves the focus to
    // this button, and leaving the box that way is what runs ConsultaBodega.
    SSCommand2 = new QPushButton(QStringLiteral("Ejecutar"), general);
    SSCommand2->setObjectName(QStringLiteral("SSCommand2"));
    SSCommand2->setToolTip(QStringLiteral("Pulse Click para realizar la busqueda"));
    SSCommand1 = new QPushButton(QStringLiteral("Salir"), general);
    SSCommand1->setObjectName(QStringLiteral("SSCommand1"));
    botones->addWidget(SSCommand2);
    botones->addWidget(SSCommand1);
    gv->addLayout(botones);
    SSTab1->addTab(general, QStringLiteral("Generalidades"));

    // Tabs 1 to 5: the histories, each under the item's description.
    auto historia = [&](QTreeWidget*& lista, const QString& nombre, const QList<Columna>& columnas,
                        QLabel*& descripcion, const char* nombreEtiqueta, const QString& pestana) {
        auto* w = new QWidget(SSTab1);
        auto* hv = new QVBoxLayout(w);
        descripcion = new QLabel(w);
        descripcion->setObjectName(QString::fromLatin1(nombreEtiqueta));
        lista = Lista(nombre, columnas, w);
        hv->addWidget(descripcion);
        hv->addWidget(lista);
        SSTab1->addTab(w, pestana);
    };
    historia(ListView1, QStringLiteral("ListView1"), kSalidas, Label7, "Label7",
             QStringLiteral("Salidas y Devoluciones"));
    ListView1->setToolTip(QStringLiteral("Muestra el historial de las Salidas Por destino y fecha"));
    historia(ListView2, QStringLiteral("ListView2"), kEntradas, Label8, "Label8",
             QStringLiteral("Traslados Entradas"));
    historia(ListView3, QStringLiteral("ListView3(0)"), kCompras, Label9, "Label9",
             QStringLiteral(" Compras Actualizadas"));
    ListView3->setToolTip(QStringLiteral("Muestra el Historial de las entradas por proveedor y fecha"));
    historia(ListView4, QStringLiteral("ListView4"), kAjustes, Label10, "Label10",
             QStringLiteral("Ajustes DB - CR"));
    historia(ListView5, QStringLiteral("ListView5"), kTraslados, Label11, "Label11",
             QStringLiteral("Traslados Bodegas"));

    ePop = new QMenu(QStringLiteral("Equivalencia"), this);
    ePop->setObjectName(QStringLiteral("ePop"));
    // The heading and the separator are named eQ(0) and eQ(1), so that MuestraPopup can find the
    // heading and EligeEquivalente can ignore both.
    auto* cabeza = new QAction(QStringLiteral("Codigo      Bodega    Cantidad"), ePop);
    cabeza->setObjectName(QStringLiteral("eQ(0)"));
    auto* separador = new QAction(QStringLiteral("-"), ePop);
    separador->setObjectName(QStringLiteral("eQ(1)"));
    separador->setSeparator(true);
    ePop->addAction(cabeza);
    ePop->addAction(separador);
    // Every chosen action comes here; EligeEquivalente reads the CodigoItem and Bodega properties
    // of the lines it accepts.
    connect(ePop, &QMenu::triggered, this, [this](QAction* a) { EligeEquivalente(a); });

    // Tab order runs from item to warehouse to Ejecutar to Salir.
    setTabOrder(Text1, Text8);
    setTabOrder(Text8, SSCommand2);
    setTabOrder(SSCommand2, SSCommand1);
    // Both entry boxes are filtered for focus, leave, double click and keys.
    Text1->installEventFilter(this);
    Text8->installEventFilter(this);
    connect(SSCommand1, &QPushButton::clicked, this, &QWidget::close);
}

void ConsultaExistencias::changeEvent(QEvent* e) {
    // Coming back to the window is no leave of the box that had the focus: a
    // failing enquiry would otherwise run again behind its own message.
    if (e->type() == QEvent::ActivationChange && isActiveWindow() && !ocupado_) {
        // ocupado_ is held while Text1 takes the focus, so the FocusOut this sends to the other
        // box runs nothing. The !ocupado_ test skips this step entirely while an enquiry is
        // running.
        ocupado_ = true;
        Text1->setFocus(Qt::ActiveWindowFocusReason);
        ocupado_ = false;
    }
    QWidget::changeEvent(e);
}

bool ConsultaExistencias::eventFilter(QObject* o, QEvent* e) {
    auto* caja = qobject_cast<QLineEdit*>(o);
    // Only the two line edits are handled; any other object goes straight to QWidget.
    if (!caja) return QWidget::eventFilter(o, e);
    switch (e->type()) {
        case QEvent::FocusIn:
            // The text is selected on entry, so typing replaces the old code.
            caja->selectAll();
            break;
        case QEvent::FocusOut: {
            // Only a real move of the focus inside the window ends an entry: a
            // message box, a menu or another window taking the focus does not.
            const auto razon = static_cast<QFocusEvent*>(e)->reason();
            if (razon == Qt::ActiveWindowFocusReason || razon == Qt::PopupFocusReason || ocupado_) break;
            // Leaving the item box enquires about the item; leaving the warehouse box enquires
            // about the warehouse.
            if (caja == Text1)
                EntradaItem();
            else
                ConsultaBodega();
            break;
        }
        case QEvent::MouseButtonDblClick:
            if (caja == Text1) {
                MuestraPopup();
                return true;
            }
            break;
        case QEvent::KeyPress: {
            const int k = static_cast<QKeyEvent*>(e)->key();
            if (k == Qt::Key_F4) {
                // F4 opens BrowseCatalogo on the catalogue or on the warehouses, according to the
                // box it was pressed in, and the key is consumed.
                BrowseCatalogo::Abre(
                    1, caja == Text1 ? QStringLiteral("Catalogo") : QStringLiteral("Bodegas"), caja, true);
                return true;
            }
            // Up is consumed and does nothing.
            if (k == Qt::Key_Up) return true;
            // Return, Enter and Down move forward like Tab. The resulting FocusOut has
            // TabFocusReason, so it runs the enquiry for the box being left.
            if (k == Qt::Key_Return || k == Qt::Key_Enter || k == Qt::Key_Down) {
                (caja == Text1 ? static_cast<QWidget*>(Text8) : SSCommand2)->setFocus(Qt::TabFocusReason);
                return true;
            }
            break;
        }
        default:
            break;
    }
    return QWidget::eventFilter(o, e);
}

void ConsultaExistencias::MuestraError(const QString& texto) {
    MensajeError(texto, QString::fromLatin1(kTitulo), this);
}

void ConsultaExistencias::MuestraDescripcion(const QString& texto) {
    // The description goes on the general tab and on all five history tabs.
    for (QLabel* l : {Label6, Label7, Label8, Label9, Label10, Label11}) l->setText(texto);
}

void ConsultaExistencias::LimpiaFiguras() {
    // Tooltips are cleared too, since Text6 and Text7 carry their full lists as tooltips.
    for (QLineEdit* e : {Text2, Text3, Text4, Text5, Text6, Text7}) {
        e->clear();
        e->setToolTip(QString());
    }
    xApartados->clear();
    for (QTreeWidget* l : {ListView1, ListView2, ListView3, ListView4, ListView5}) l->clear();
}

void ConsultaExistencias::NoExiste(bool bodega) {
    LimpiaFiguras();
    // Only a missing warehouse clears its name; a missing item-and-warehouse row keeps it.
    if (bodega) Label5->clear();
    Label2->show();
}

void ConsultaExistencias::EntradaItem() {
    // Held until the end, including while message boxes are open, so the focus changes they cause
    // start no nested enquiry.
    ocupado_ = true;
    QString codigo = Text1->text();
    BuscaEquivalencia(codigo);
    codigo = codigo.toUpper();
    Text1->setText(codigo);
    try {
        Consulta rs;
        // A true result from BuscaRegistro is handled as no row for the code. Otherwise the first
        // row, in Bodega order, supplies the description.
        if (BuscaRegistro(rs, QStringLiteral("ExCatalogo"), QStringLiteral("CodigoItem = ? ORDER BY Bodega"),
                          {codigo})) {
            // The previous item's figures never stand beside a code that is not one.
            MuestraDescripcion(QString());
            Label5->clear();
            NoExiste(false);
            // Focus returns to Text1 through a zero timer, after the current focus move has
            // completed.
            QTimer::singleShot(0, Text1, [this] { Text1->setFocus(Qt::OtherFocusReason); });
        } else {
            rs.next();
            Label2->hide();
            MuestraDescripcion(rs.texto(QStringLiteral("Descripcion")));
        }
        // The equivalents are reloaded whether or not the item exists; they show whatever rows
        // Equivalencias holds for the code.
        ListView6->clear();
        Consulta eq;
        if (!BuscaRegistro(eq, QStringLiteral("Equivalencias"),
                           QStringLiteral("CodigoItem = ? ORDER BY IdxId"), {codigo}))
            while (eq.next())
                new QTreeWidgetItem(
                    ListView6,
                    {eq.texto(QStringLiteral("Equivalencia")), eq.texto(QStringLiteral("Fabricante")),
                     eq.flag(QStringLiteral("Reemplaza")) ? QStringLiteral("Si") : QStringLiteral("No")});
    } catch (const DbError& e) {
        // A DbError is shown and ends the enquiry; ocupado_ is reset below in both cases.
        MuestraError(e.texto);
    }
    ocupado_ = false;
}

void ConsultaExistencias::ConsultaBodega() {
    ocupado_ = true;
    const QString item = Text1->text();
    const QString bodega = Text8->text();
    try {
        Consulta rs;
        // For an unknown warehouse, the figures, histories and warehouse name are cleared and the
        // warning is shown.
        if (BuscaRegistro(rs, QStringLiteral("Bodegas"), QStringLiteral("CodigoBodega = ?"), {bodega})) {
            NoExiste(true);
            ocupado_ = false;
            return;
        }
        rs.next();
        Label5->setText(rs.texto(QStringLiteral("Descripcion")));
        Consulta fila;
        if (BuscaRegistro(fila, QStringLiteral("ExCatalogo"), QStringLiteral("CodigoItem = ? AND Bodega = ?"),
                          {item, bodega})) {
            // The warehouse exists but the item has no row there: the figures are cleared and the
            // warehouse name is kept.
            NoExiste(false);
            ocupado_ = false;
            return;
        }
        fila.next();
        const QString descripcion = fila.texto(QStringLiteral("Descripcion"));
        const QString ubicacion = fila.texto(QStringLiteral("Ubicacion"));
        // All figures are read before any box changes, so a DbError partway leaves the previous
        // figures on screen beside the new warehouse name.
        const double saldo = ExistenciaFecha(item, bodega, Ahora());
        // Available is the balance plus whatever CantidadComprometida returns, the same rule as
        // CatalogoStore::Bodegas.
        const double disponibles = saldo + CantidadComprometida(item, bodega);
        const QString compras = ListaOcPendientes(item, 0);
        const QString requisiciones = ListaRqPendientes(item, 0);
        const QString apartados = ListaValesComprometidos(item, bodega);
        Label2->hide();
        Text2->setText(descripcion);
        Text3->setText(FormateaNumero(saldo, QString::fromLatin1(kFiguras)));
        Text4->setText(FormateaNumero(disponibles, QString::fromLatin1(kFiguras)));
        Text5->setText(ubicacion);
        Text6->setText(compras);
        Text6->setToolTip(compras);
        Text7->setText(requisiciones);
        Text7->setToolTip(requisiciones);
        xApartados->setText(apartados);
        // The histories are requested by item only, so they span every warehouse. A DbError in one
        // leaves the earlier tabs refilled and the later tabs with their previous rows.
        Llena(ListView1, HistorialItem(Historial::Salidas, item), kSalidas);
        Llena(ListView2, HistorialItem(Historial::Entradas, item), kEntradas);
        Llena(ListView3, HistorialItem(Historial::Compras, item), kCompras);
        Llena(ListView4, HistorialItem(Historial::Ajustes, item), kAjustes);
        Llena(ListView5, HistorialItem(Historial::TrasladosBodega, item), kTraslados);
    } catch (const DbError& e) {
        MuestraError(e.texto);
    }
    ocupado_ = false;
}

void ConsultaExistencias::MuestraPopup() {
    MuestraEquivalencias(Text1->text(), ePop, ePop->findChild<QAction*>(QStringLiteral("eQ(0)")));
    ePop->popup(QCursor::pos());
}

void ConsultaExistencias::EligeEquivalente(QAction* a) {
    const QString nombre = a->objectName();
    // Only named pop-up lines count; the heading, the separator and any other action are ignored.
    if (!nombre.startsWith(QLatin1String("eQ(")) || nombre == QLatin1String("eQ(0)") ||
        nombre == QLatin1String("eQ(1)"))
        return;
    Text1->setText(a->property("CodigoItem").toString());
    Text8->setText(a->property("Bodega").toString());
    // Both enquiries run directly instead of waiting for a leave event. The item goes first, so
    // the description and the warning are set before the figures.
    EntradaItem();
    ConsultaBodega();
    ocupado_ = true;  // the codes are entered already: leaving a box runs nothing more
    SSCommand2->setFocus(Qt::OtherFocusReason);
    ocupado_ = false;
}

}  // namespace korva
