/*
 * Builds the movements report window. Declaracion describes the pattern's filter lists, two text
 * boxes with sentinel first texts, the template and the formula count. The constructor picks the
 * text boxes up by name and adds the state list, the processing-date box and the detail/summary
 * choice. Text1's key and focus events are caught to open the item lookup, jump to the run button
 * and normalise the code. On a run, construyeTrabajo reads the controls into a FiltrosMovimientos,
 * leaving unset each filter that still shows its all-or-none text, and hands it to the store.
 */
#include "reports/RepMovimientos.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "comun/BrowseCatalogo.h"
#include "comun/Estado.h"
#include "reports/ReportesStockStore.h"
#include "stock/EstadoItem.h"

namespace korva {

namespace {

// Every list built here is editable, so a code may be typed instead of chosen; the separator is
// one blank unless given.
VentanaReporte::Filtro Lista(const char* control, const char* etiqueta, const char* consulta, int ancho,
                             const char* separador = " ") {
    VentanaReporte::Filtro f;
    f.control = QLatin1String(control);
    f.etiqueta = QString::fromUtf8(etiqueta);
    f.consulta = QLatin1String(consulta);
    f.ancho = ancho;
    f.separador = QLatin1String(separador);
    f.editable = true;
    return f;
}

VentanaReporte::Definicion Declaracion() {
    VentanaReporte::Definicion d;
    d.nombre = QStringLiteral("RepMovimientos");
    d.titulo = QStringLiteral("Reporte Movimientos");
    d.tablaTrabajo = QStringLiteral("INF_SAL");
    d.columnaFecha = QStringLiteral("MovimientoEncabezado.FechaEntrega");
    d.columnaBodega = QStringLiteral("ExCatalogo.Bodega");
    // The transaction list has no query: its entries are the fixed codes VS, DV and TS, with TODAS
    // as the entry that filters nothing.
    VentanaReporte::Filtro transaccion = Lista("Combo1", "Transaccion", "", 0, "");
    transaccion.todos = QStringLiteral("TODAS");
    transaccion.lista = {QStringLiteral("VS"), QStringLiteral("DV"), QStringLiteral("TS")};
    d.filtros = {
        transaccion,
        Lista("Combo2", "Usuarios", "SELECT Login FROM Usuarios", 0, ""),
        Lista("Combo3", "Destino", "SELECT CodigoDestino, Descripcion FROM Destinos", 10),
        Lista("Combo4", "Grupo Contable", "SELECT GrupoContab, Detalle FROM GrupoContable", 15, ""),
        // Code and name shown; the code is what the item's group holds.
        Lista("Combo5", "Grupo Mayor", "SELECT GrupoM, Detalle FROM GrupoM", 5),
        Lista("Combo6", "Sub Grupo", "SELECT GrupoS, Detalle FROM GrupoS", 5),
        Lista("Combo7", "Detalle", "SELECT GrupoD, Detalle FROM GrupoD", 5),
    };
    VentanaReporte::Texto item;
    item.control = QStringLiteral("Text1");
    item.etiqueta = QStringLiteral("Codigo Item");
    item.inicial = QStringLiteral("TODOS");
    VentanaReporte::Texto documento;
    documento.control = QStringLiteral("Text2");
    documento.etiqueta = QStringLiteral("Documento\nAsociado");
    documento.inicial = QStringLiteral("NINGUNO");
    d.textos = {item, documento};
    d.plantilla = QStringLiteral("SQLInformeSalidas.Rpt");
    d.ultimaFormula = 21;
    d.textoSalir = QStringLiteral("Salida");
    return d;
}

}  // namespace

RepMovimientos::RepMovimientos(QWidget* padre) : VentanaReporte(Declaracion(), padre) {
    Text1 = texto(QStringLiteral("Text1"));
    Text2 = texto(QStringLiteral("Text2"));
    // Only Text1 is filtered; Text2 gets no lookup or key handling.
    Text1->installEventFilter(this);
    auto* form = new QFormLayout;
    Combo8 = new QComboBox(this);
    Combo8->setObjectName(QStringLiteral("Combo8"));
    Combo8->setEditable(true);
    Combo8->addItems(
        {QStringLiteral("IN"), QStringLiteral("AC"), QStringLiteral("AU"), QStringLiteral("EN")});
    // AC is the default state; the list is editable and construyeTrabajo sends its text as typed,
    // without ValorLista.
    Combo8->setCurrentText(QStringLiteral("AC"));
    form->addRow(QStringLiteral("Estado "), Combo8);
    Check2 = new QCheckBox(QStringLiteral("Fecha de proceso"), this);
    Check2->setObjectName(QStringLiteral("Check2"));
    form->addRow(Check2);
    auto* opciones = new QHBoxLayout;
    Option1 = new QRadioButton(QStringLiteral("Detallado"), this);
    Option1->setObjectName(QStringLiteral("Option1"));
    Option2 = new QRadioButton(QStringLiteral("Resumido"), this);
    Option2->setObjectName(QStringLiteral("Option2"));
    Option1->setChecked(true);
    opciones->addWidget(Option1);
    opciones->addWidget(Option2);
    form->addRow(opciones);
    areaPropia()->addLayout(form);
}

// E.g. with corte 10: the first entry gives nullopt; a chosen third entry gives its data; typing
// 'ABCDEFGHIJKL' gives 'ABCDEFGHIJ'. Typed text is not matched against other entries, and an
// edited first entry counts as typed text.
std::optional<QString> RepMovimientos::ValorLista(const QComboBox* cb, int corte) {
    if (!cb) return std::nullopt;
    const QString t = cb->currentText();
    if (t == cb->itemText(0)) return std::nullopt;
    if (cb->currentIndex() > 0 && t == cb->itemText(cb->currentIndex())) return cb->currentData().toString();
    return corte > 0 ? t.left(corte) : t;
}

bool RepMovimientos::eventFilter(QObject* o, QEvent* e) {
    if (o == Text1 && e->type() == QEvent::KeyPress) {
        const int k = static_cast<QKeyEvent*>(e)->key();
        if (k == Qt::Key_F4) {
            BrowseCatalogo::Abre(1, QStringLiteral("ExCatalogo"), Text1, true);
            return true;
        }
        // F4, Enter, Return and Down are consumed; every other key goes on to the base filter.
        if (k == Qt::Key_Return || k == Qt::Key_Enter || k == Qt::Key_Down) {
            SSCommand2->setFocus(Qt::TabFocusReason);
            return true;
        }
    } else if (o == Text1 && e->type() == QEvent::FocusOut && isVisible()) {
        // An equivalent code that replaces an item stands for the item.
        QString codigo = Text1->text();
        // Runs only while the window is visible; the text is written back with whatever
        // BuscaEquivalencia leaves in codigo.
        BuscaEquivalencia(codigo);
        Text1->setText(codigo);
    }
    return VentanaReporte::eventFilter(o, e);
}

// The pattern's condition is ignored; destination and accounting group are cut to 10 and 15
// characters, the widths their lists were declared with.
void RepMovimientos::construyeTrabajo(const Condicion&) {
    FiltrosMovimientos f;
    f.porProceso = Check2->isChecked();
    f.ini = oFecIni->date();
    f.fin = oFecFin->date();
    f.estado = Combo8->currentText();
    f.transaccion = ValorLista(filtro(QStringLiteral("Combo1")));
    f.usuario = ValorLista(filtro(QStringLiteral("Combo2")));
    f.destino = ValorLista(filtro(QStringLiteral("Combo3")), 10);
    f.grupoContable = ValorLista(filtro(QStringLiteral("Combo4")), 15);
    f.grupoM = ValorLista(filtro(QStringLiteral("Combo5")));
    f.grupoS = ValorLista(filtro(QStringLiteral("Combo6")));
    f.grupoD = ValorLista(filtro(QStringLiteral("Combo7")));
    if (Text1->text() != QLatin1String("TODOS")) f.item = Text1->text();
    if (Text2->text() != QLatin1String("NINGUNO")) f.documentoDos = Text2->text();
    // Without the warehouse filter, f.bodegas keeps its default and no warehouse is passed.
    if (filtraBodegas()) f.bodegas = bodegasMarcadas();
    ReportesStockStore(Conexion()).Movimientos(f);
}

}  // namespace korva
