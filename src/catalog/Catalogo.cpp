/*
 * Presents the item master as a code-table window. The constructor gives VentanaTablaCodigos the
 * table, the key and fifteen field declarations, then adds an accounting-group filter bar, the
 * last-user labels, a stock-per-warehouse list, an equivalents list, two buttons that open the
 * equivalents and location windows, and a pop-up menu of equivalent items. Each key lookup that
 * finds its item, each navigation step and the first activation reload both lists from
 * CatalogoStore for the code in the key field. The base class calls the protected hooks to show a
 * row, prepare and save it, delete its related rows and check a field the user leaves. filtro_
 * links the filter bar to the base's navigation filter.
 */
#include "catalog/Catalogo.h"

#include <QAction>
#include <QComboBox>
#include <QCursor>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "catalog/CatalogoStore.h"
#include "catalog/Equivalencias.h"
#include "catalog/Ubicaciones.h"
#include "compartidas/Imagenes.h"
#include "comun/Estado.h"
#include "comun/Rutinas.h"
#include "comun/Ventanas.h"
#include "patterns/MuestraEquivalencias.h"
#include "platform/Db.h"
#include "platform/Mensajes.h"
#include "platform/Reloj.h"
#include "platform/Reporte.h"
#include "stock/EstadoItem.h"
#include "stock/Existencias.h"

namespace korva {

namespace {

// Title of the message box shown when a CatalogoStore query throws DbError in llena or in either
// list loader.
const QString kErrorDatos = QStringLiteral("Error de Datos");

// Field places in the declaration, which follows the cursor's way.
enum : int { kCodigo = 0, kDescripcion = 1, kMinimo = 5, kMaximo = 6, kActividad = 14 };

// Builds a field whose value must exist in a lookup table. For Unidad, the column Unidad is
// checked against Unidades.CodigoUnidad and shown with Unidades.Descripcion. The same table name
// is reused as the browse opened from the field, and the tooltip names F4 and the field's title.
CampoTabla Relacionado(const char* control, const char* columna, const char* titulo, int largo,
                       const char* tabla, const char* clave, const char* descripcion) {
    const QString t = QString::fromUtf8(tabla);
    return {.columna = QString::fromUtf8(columna),
            .titulo = QString::fromUtf8(titulo),
            .largo = largo,
            .nombre = QString::fromUtf8(control),
            .tooltip = QStringLiteral("\"F4\" Para Buscar ") + QString::fromUtf8(titulo),
            .tablaRelacionada = t,
            .claveRelacionada = QString::fromUtf8(clave),
            .descripcionRelacionada = QString::fromUtf8(descripcion),
            .browse = t};
}

// Builds a masked integer field twelve characters wide that accepts -32768 to 32767, the range of
// a signed 16-bit integer; used for the minimum and maximum stock.
CampoTabla Cantidad(const char* control, const char* columna, const char* titulo) {
    return {.columna = QString::fromUtf8(columna),
            .titulo = QString::fromUtf8(titulo),
            .largo = 12,
            .control = TipoControl::Mascara,
            .dato = TipoDato::Numero,
            .tipo = kCampoEntero,
            .nombre = QString::fromUtf8(control),
            .minimo = -32768,
            .maximo = 32767};
}

// Builds a flat list with headings and no expansion column, at least 110 pixels tall, owned by the
// given group box.
QTreeWidget* Lista(const char* nombre, const QStringList& columnas, const QString& tooltip, QWidget* padre) {
    auto* l = new QTreeWidget(padre);
    l->setObjectName(QString::fromUtf8(nombre));
    l->setRootIsDecorated(false);
    l->setHeaderLabels(columnas);
    l->setToolTip(tooltip);
    l->setMinimumHeight(110);
    return l;
}

}  // namespace

// The field list is positional: the enum indices count it from zero (CodigoItem 0, Descripcion 1,
// Minimo 5, Maximo 6, TipoActividad 14). Inserting, removing or moving a declaration means
// updating those indices, or texto, ponTexto, campo and CampoDejado will address the wrong field.
Catalogo::Catalogo()
    : VentanaTablaCodigos({
          .ventana = QStringLiteral("Catalogo"),
          .titulo = QStringLiteral("Catálago "),
          .tabla = QStringLiteral("Catalogo"),
          .claves = {QStringLiteral("CodigoItem")},
          .permiso = QStringLiteral("Frm030"),
          .sellos = Sellos::UsuarioHora,
          .campos =
              {{.columna = QStringLiteral("CodigoItem"),
                .titulo = QStringLiteral("Código"),
                .largo = 12,
                .tooltip = QStringLiteral("Digite el Codigo del Item que va agregar, o  \"Pulse F4 para "
                                          "Buscar\""),
                .mayusculas = true},
               {.columna = QStringLiteral("Descripcion"),
                .titulo = QStringLiteral("Descripción"),
                .largo = 50},
               {.columna = QStringLiteral("SegundaDescripcion"),
                .titulo = QStringLiteral("Descripción Alterna"),
                .control = TipoControl::Memo,
                .nombre = QStringLiteral("MemVar_17")},
               {.columna = QStringLiteral("Referencia"),
                .titulo = QStringLiteral("Referencia"),
                .largo = 30,
                .nombre = QStringLiteral("MemVar_18")},
               Relacionado("MemVar_5", "Unidad", "Unidad de Medida", 3, "Unidades", "CodigoUnidad",
                           "Descripcion"),
               Cantidad("MemVar_7", "Minimo", "Cantidad Mínima"),
               Cantidad("MemVar_8", "Maximo", "Cantidad Maxima"),
               Relacionado("MemVar_9", "GrupoInventarioM", "Grupo Mayor", 3, "GrupoM", "GrupoM", "Detalle"),
               Relacionado("MemVar_10", "GrupoInventarioS", "Grupo Secundario", 3, "GrupoS", "GrupoS",
                           "Detalle"),
               Relacionado("MemVar_11", "GrupoInventarioD", "Grupo Detalle", 3, "GrupoD", "GrupoD",
                           "Detalle"),
               Relacionado("MemVar_12", "GrupoContable", "Grupo Contable", 15, "GrupoContable", "GrupoContab",
                           "Detalle"),
               {.columna = QStringLiteral("CuentaCosto"),
                .titulo = QStringLiteral("Cuenta de Costos"),
                .largo = 15,
                .nombre = QStringLiteral("MemVar_13")},
               {.columna = QStringLiteral("Seriable"),
                .titulo = QStringLiteral("Seriable"),
                .control = TipoControl::Marca,
                .nombre = QStringLiteral("MemVar_14"),
                .tooltip = QStringLiteral("Se utiliza para obligara al sistema a pedir la serie al momento "
                                          "de entregarlo \"Salida de Almacen\"")},
               {.columna = QStringLiteral("Categoria"),
                .titulo = QStringLiteral("Inactivar Item"),
                .control = TipoControl::Marca,
                .nombre = QStringLiteral("MemVar_15"),
                .tooltip = QStringLiteral("Para Inactivar pulse clic ")},
               {.columna = QStringLiteral("TipoActividad"),
                .titulo = QStringLiteral("Actividad Proveedor"),
                .control = TipoControl::Lista,
                .nombre = QStringLiteral("MemVar_16"),
                .ancho = 320}},
          .navegacion = Navegacion::SinSegundaConsulta,
          .validaTipos = true,
          .browse = QStringLiteral("Con_Existencias"),
          .browseModal = true,
          .revisaRelacionadosAlGrabar = true,
          .etiquetasDelCampo = true,
      }) {
    // The activity list: code, a blank, description; each entry carries its
    // code whole. Only chosen, never typed.
    QComboBox* lista = actividades();
    // Any entries already present are dropped before the database list is added, so the list holds
    // exactly the activity types.
    lista->clear();
    lista->lineEdit()->setReadOnly(true);
    // Codes are padded to width 3 and joined to the description by one blank; the code itself is
    // kept as item data for codigoActividad and AlMostrar to read back.
    llena(lista, &CatalogoStore::Actividades, 3, QStringLiteral(" "));
    // No entry is chosen until AlMostrar matches a stored code, so a new record starts with no
    // activity.
    lista->setCurrentIndex(-1);

    // The filter band: "TODOS" or one accounting group, its code carried whole.
    auto* banda = new QToolBar(this);
    banda->setObjectName(QStringLiteral("CoolBar1"));
    banda->addWidget(new QLabel(QStringLiteral("Grupo Contable "), banda));
    Combo1 = new QComboBox(banda);
    Combo1->setObjectName(QStringLiteral("Combo1"));
    Combo1->setMinimumWidth(260);
    // The first entry carries an empty code; filtra treats index 0, and -1, as no filter.
    Combo1->addItem(QStringLiteral("TODOS"), QString());
    llena(Combo1, &CatalogoStore::GruposContables, 7, QStringLiteral("  "));
    banda->addWidget(Combo1);
    addToolBar(Qt::TopToolBarArea, banda);
    // activated fires only on a user choice, not on the programmatic fills above, so building the
    // list never starts a navigation.
    connect(Combo1, &QComboBox::activated, this, &Catalogo::filtra);

    Label19 = new QLabel(QStringLiteral("CÓDIGO NO LOCALIZADO"), this);
    Label19->setObjectName(QStringLiteral("Label19"));
    Label19->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
    // Hidden until BuscaClave reports a code that was not found, and hidden again by the next
    // lookup that finds its item.
    Label19->hide();
    auto* usuario = new QHBoxLayout;
    auto* tituloUsuario = new QLabel(QStringLiteral("Usuario"), this);
    Label4 = new QLabel(this);
    Label4->setObjectName(QStringLiteral("Label4"));
    Label6 = new QLabel(this);
    Label6->setObjectName(QStringLiteral("Label6"));
    usuario->addWidget(Label19);
    usuario->addStretch(1);
    usuario->addWidget(tituloUsuario);
    usuario->addWidget(Label4);
    usuario->addWidget(Label6);
    // Rows go into the base window's content layout: first the not-found warning and the user
    // stamp, then the two lists, then the buttons.
    Contenido()->addLayout(usuario);

    auto* bodegas = new QGroupBox(QStringLiteral("Bodegas"), this);
    ListView1 = Lista("ListView1",
                      {QStringLiteral("Bodega"), QStringLiteral("Existencias"), QStringLiteral("Disponibles"),
                       QStringLiteral("Valor"), QStringLiteral("Ubicacion")},
                      QStringLiteral("Muestra Ubicacion Fisica y Bodegas Asignadas"), bodegas);
    (new QVBoxLayout(bodegas))->addWidget(ListView1);
    auto* equivalencias = new QGroupBox(QStringLiteral("Equivalencias"), this);
    ListView2 =
        Lista("ListView2",
              {QStringLiteral("Equivalencia"), QStringLiteral("Fabricante"), QStringLiteral("Reemplaza")},
              QStringLiteral("Muestra las equivalencias con los otros Items y su proveedor"), equivalencias);
    (new QVBoxLayout(equivalencias))->addWidget(ListView2);
    auto* listas = new QHBoxLayout;
    // Stretch factors 3 and 2 give the five-column stock list three fifths of the width and the
    // equivalents list two fifths.
    listas->addWidget(bodegas, 3);
    listas->addWidget(equivalencias, 2);
    Contenido()->addLayout(listas);

    Command2 = new QPushButton(QStringLiteral("Ubicación"), this);
    Command2->setObjectName(QStringLiteral("Command2"));
    Command1 = new QPushButton(QStringLiteral("Equivalencias"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    auto* botones = new QHBoxLayout;
    botones->addWidget(Command2);
    botones->addWidget(Command1);
    botones->addStretch(1);
    Contenido()->addLayout(botones);
    // Both buttons pass whatever the code field holds at the moment of the click, found or not, to
    // the window returned by Ventanas::instancia.
    connect(Command1, &QPushButton::clicked, this,
            [this] { Ventanas::instancia<Equivalencias>()->Presenta(texto(kCodigo)); });
    connect(Command2, &QPushButton::clicked, this,
            [this] { Ventanas::instancia<Ubicaciones>()->Presenta(texto(kCodigo)); });

    // The pop-up: the heading and a separator; MuestraEquivalencias adds the lines.
    ePop = new QMenu(QStringLiteral("Equivalencias"), this);
    ePop->setObjectName(QStringLiteral("ePop"));
    // The heading is named so that MuestraPopup can find it again with findChild and pass it to
    // MuestraEquivalencias each time the menu opens.
    QAction* cabecera = ePop->addAction(QStringLiteral("Codigo       Bodega   Cantidad"));
    cabecera->setObjectName(QStringLiteral("eq(0)"));
    QAction* separador = ePop->addSeparator();
    separador->setObjectName(QStringLiteral("eq(1)"));
    // Every action of the menu reaches EligeEquivalencia, which drops the separator.
    connect(ePop, &QMenu::triggered, this, &Catalogo::EligeEquivalencia);
    // The filter catches a double click on the code field; see eventFilter.
    campo(kCodigo)->installEventFilter(this);
}

// Entries of a list: the code filled to `ancho`, `separador` and the
// description; each carries its code.
void Catalogo::llena(QComboBox* lista, QList<CodigoDescripcion> (*fuente)(), int ancho,
                     const QString& separador) {
    try {
        // The source is called once, before the loop. If it throws, nothing is added, the message
        // is shown, and the list keeps only what it held before.
        for (const CodigoDescripcion& e : fuente()) {
            QString entrada = e.codigo;
            lista->addItem(RellenaIzquierda(entrada, ancho, QStringLiteral(" ")) + separador + e.descripcion,
                           e.codigo);
        }
    } catch (const DbError& e) {
        MensajeError(e.texto, kErrorDatos, this);
    }
}

// The activity field's widget as a combo box, or null if the widget at index 14 is of another
// type.
QComboBox* Catalogo::actividades() const { return qobject_cast<QComboBox*>(campo(kActividad)); }

// The chosen entry's code; a code shown that the list lacks stays as shown.
QString Catalogo::codigoActividad() const {
    QComboBox* l = actividades();
    const int k = l->currentIndex();
    // The entry's code is returned only while the shown text is still that entry's own text. With
    // no entry chosen (index -1), the shown text is returned, which may be empty.
    if (k >= 0 && l->itemText(k) == l->currentText()) return l->itemData(k).toString();
    return l->currentText();
}

// ---------------------------------------------------------------- key procedure

bool Catalogo::BuscaClave() {
    // A replacing equivalent code stands for its item.
    QString codigo = texto(kCodigo);
    // The field's text goes through BuscaEquivalencia, then is upper-cased and written back, so
    // the field shows the same code the base lookup uses.
    BuscaEquivalencia(codigo);
    ponTexto(kCodigo, codigo.toUpper());
    const bool hallado = VentanaTablaCodigos::BuscaClave();
    // When the code is not found, the lists are not reloaded and keep what they showed for the
    // previous item while the warning is visible.
    if (hallado) cargaListas();
    Label19->setVisible(!hallado);
    return hallado;
}

void Catalogo::PrimeraActivacion() {
    // After the base's first activation, the lookup runs on whatever code the field holds, so the
    // lists and the warning match it from the start.
    VentanaTablaCodigos::PrimeraActivacion();
    BuscaClave();
}

// Navigation moves to another row without a key lookup, so the lists are reloaded here instead.
void Catalogo::AlNavegar() { cargaListas(); }

void Catalogo::cargaListas() {
    CargaExistencias();
    CargaEquivalencias();
}

void Catalogo::CargaExistencias() {
    // Cleared before the query, so a failed query leaves the list empty rather than showing the
    // previous item's warehouses.
    ListView1->clear();
    QList<LineaBodega> lineas;
    try {
        lineas = CatalogoStore::Bodegas(texto(kCodigo));
    } catch (const DbError& e) {
        MensajeError(e.texto, kErrorDatos, this);
        return;
    }
    for (const LineaBodega& b : lineas) {
        auto* fila = new QTreeWidgetItem(
            ListView1, {b.desBodega, FormateaNumero(b.existencia, QStringLiteral("####,###,##0.00")),
                        FormateaNumero(b.disponible, QStringLiteral("###,###,##0.00")),
                        FormateaNumero(b.costo, QStringLiteral("####,###,##0.00")), b.ubicacion});
        // Columns 1 to 3 hold the three figures (stock, available, value) and are right-aligned;
        // the warehouse name and location stay left.
        for (int i = 1; i <= 3; ++i) fila->setTextAlignment(i, Qt::AlignRight | Qt::AlignVCenter);
    }
}

void Catalogo::CargaEquivalencias() {
    // Cleared first for the same reason as the stock list: a failed query leaves it empty.
    ListView2->clear();
    QList<LineaEquivalencia> lineas;
    try {
        lineas = CatalogoStore::Equivalencias(texto(kCodigo));
    } catch (const DbError& e) {
        MensajeError(e.texto, kErrorDatos, this);
        return;
    }
    for (const LineaEquivalencia& q : lineas)
        new QTreeWidgetItem(ListView2, {q.equivalencia, q.fabricante,
                                        q.reemplaza ? QStringLiteral("Si") : QStringLiteral("No")});
}

void Catalogo::MuestraPopup() {
    // The menu opens at the mouse without blocking; the user's choice arrives later through the
    // triggered connection.
    MuestraEquivalencias(texto(kCodigo), ePop, ePop->findChild<QAction*>(QStringLiteral("eq(0)")));
    ePop->popup(QCursor::pos());
}

void Catalogo::EligeEquivalencia(QAction* linea) {
    if (!linea || linea->isSeparator()) return;
    // A line is the code filled to 12 characters, three blanks, the
    // warehouse and the stock: a longer code is taken whole, up to the blanks.
    const QString t = linea->text();
    // For a code "ABC" padded to 12, the first triple blank is at 3, inside the padding: qMax
    // gives 12, and trimming leaves "ABC". A 15-character code has its first triple blank at 15,
    // so all 15 characters are kept. With no triple blank, indexOf gives -1 and the first 12
    // characters are taken.
    const qsizetype blancos = t.indexOf(QStringLiteral("   "));
    const QString codigo = t.left(qMax<qsizetype>(12, blancos)).trimmed();
    // The box grows to take it: an equivalent code may be longer than an item code.
    if (auto* e = qobject_cast<QLineEdit*>(campo(kCodigo)); e && e->maxLength() < codigo.size())
        e->setMaxLength(int(codigo.size()));
    ponTexto(kCodigo, codigo);
    // The chosen code is looked up as if it had been typed, including the equivalence step and
    // upper-casing. The focus then moves to the description rather than back to the key.
    BuscaClave();
    if (QWidget* w = campo(kDescripcion)) w->setFocus(Qt::OtherFocusReason);
}

bool Catalogo::eventFilter(QObject* o, QEvent* e) {
    // The double click is consumed, so the line edit never sees it and the pop-up opens instead;
    // every other event goes to the base filter.
    if (o == campo(kCodigo) && e->type() == QEvent::MouseButtonDblClick) {
        MuestraPopup();
        return true;
    }
    return VentanaTablaCodigos::eventFilter(o, e);
}

// ---------------------------------------------------------------- display and save

void Catalogo::AlMostrar(const QSqlRecord& fila) {
    // The activity shows as its list entry; a code the list lacks, as stored.
    QComboBox* l = actividades();
    // The stored code is trimmed and compared case-insensitively with each entry's trimmed code,
    // and the first match wins. An empty code matches nothing, and when nothing matches, the
    // current index is left unchanged.
    const QString codigo = fila.value(QStringLiteral("TipoActividad")).toString().trimmed();
    for (int k = 0; k < l->count(); ++k)
        if (!codigo.isEmpty() &&
            l->itemData(k).toString().trimmed().compare(codigo, Qt::CaseInsensitive) == 0) {
            l->setCurrentIndex(k);
            break;
        }
    Label4->setText(fila.value(QStringLiteral("Usuario")).toString());
    const QDateTime hora = leeFecha(fila.value(QStringLiteral("HoraUsuario")));
    // HoraUsuario is shown as month abbreviation, day and year in the current locale; a value
    // leeFecha cannot read leaves the label empty.
    Label6->setText(hora.isValid() ? QLocale().toString(hora, QStringLiteral("MMM dd yyyy")) : QString());
}

bool Catalogo::PreparaGrabacion(QVariantMap& valores) {
    // Without a unit nothing is saved, and nothing is said.
    if (texto(indice(QStringLiteral("Unidad"))).trimmed().isEmpty()) return false;
    // Only a new record gets FechaCreacion, so editing never changes the creation date.
    if (NuevoRegistro()) valores.insert(QStringLiteral("FechaCreacion"), Ahora());
    // The entry's code is saved, not the padded text shown in the list.
    valores.insert(QStringLiteral("TipoActividad"), codigoActividad());
    return true;
}

void Catalogo::GrabaDetalle(const QVariantList& clave) {
    // Only the first key value, CodigoItem, is used, and only for a new item;
    // CreaExistenciaInicial also skips a code that already has a row.
    if (NuevoRegistro()) CatalogoStore::CreaExistenciaInicial(clave.value(0).toString());
}

void Catalogo::BorraDetalle(const QVariantList& clave) {
    // Removes the item's equivalent codes and its item-and-warehouse rows, keyed by the code.
    CatalogoStore::BorraRelaciones(clave.value(0).toString());
}

void Catalogo::CampoDejado(int i) {
    // Only leaving Maximo (index 6) triggers the check.
    if (i != kMaximo) return;
    // Checked only on leaving the maximum: the minimum may change afterwards.
    const auto minimo = LeeNumero(texto(kMinimo));
    const auto maximo = LeeNumero(texto(kMaximo));
    // If either box does not parse, the check is skipped, and equal values pass. For example,
    // minimum 10 with maximum 5 warns and resets the maximum to 0, while minimum 10 with maximum
    // 10 passes.
    if (!minimo || !maximo || *maximo >= *minimo) return;
    Mensaje(QStringLiteral("El estock Minimo no puede ser mayor al Maximo"), QString(), QMessageBox::Ok,
            QMessageBox::Warning, this);
    ponTexto(kMaximo, QStringLiteral("0"));
    QPointer<QWidget> w = campo(kMaximo);
    // The focus returns to Maximo only after the event loop has finished the focus move that
    // caused this call; the QPointer skips it if the widget is gone.
    QTimer::singleShot(0, this, [w] {
        if (w) w->setFocus(Qt::OtherFocusReason);
    });
}

// ---------------------------------------------------------------- filter and picture

QString Catalogo::FiltroNavegacion() const {
    // Kept paired with ValoresFiltro: one placeholder and one value, or both empty when no group
    // is chosen.
    return filtro_.isEmpty() ? QString() : QStringLiteral("GrupoContable = ?");
}

QVariantList Catalogo::ValoresFiltro() const {
    return filtro_.isEmpty() ? QVariantList() : QVariantList{filtro_};
}

void Catalogo::filtra(int entrada) {
    filtro_ = entrada <= 0 ? QString() : Combo1->itemData(entrada).toString();
    EjecutaAccion(QStringLiteral("Top"));
}

void Catalogo::Foto() {
    // Nothing happens while the code field is empty.
    if (!texto(kCodigo).isEmpty()) AdjuntaFoto(texto(kCodigo), texto(kCodigo), this);
}

}  // namespace korva
