/*
 * Builds a document browser. On the left is a frame with a date range, option buttons, check boxes
 * and filter boxes, plus Refresh and Print buttons. In the middle is a tree of documents, and on
 * the right a list of the lines of the clicked document. The constructor builds the controls, then
 * cargar sets defaults, fills the filter lists and builds the tree. Eleccion turns the frame's
 * state into an EleccionNavegador, which ArmaArbol and Imprime pass to store_, while alClic asks
 * store_ for the clicked document's lines. Node keys start with a letter per level ("A" first
 * group, "B" second, "C" document).
 */
#include "patterns/VentanaNavegador.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QDateTimeEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHash>
#include <QHeaderView>
#include <QLocale>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <optional>

#include "comun/ControlReporte.h"
#include "comun/Estado.h"
#include "comun/Rutinas.h"
#include "comun/Setup.h"
#include "patterns/EstadoRegistro.h"
#include "patterns/NodoArbol.h"
#include "patterns/RegistroTabla.h"
#include "patterns/VentanaReporte.h"
#include "platform/Mensajes.h"
#include "platform/Numero.h"
#include "platform/Reloj.h"
#include "platform/Reporte.h"

namespace korva {

namespace {
// A document node's number, beside its key and picture.
constexpr int kRolNumero = kRolPropioNodo;

// Positions in ImageList1 of the pictures for the root, a first-level group, a second-level node
// and a document; construye fills these slots.
constexpr int kImagenRaiz = 8;
constexpr int kImagenDestino = 1;
constexpr int kImagenSegunda = 3;
constexpr int kImagenDocumento = 3;

// "0000000#": at least eight digits, zero-filled on the left.
QString NumeroNodo(qint64 n) { return QStringLiteral("%1").arg(n, 8, 10, QLatin1Char('0')); }
}  // namespace

// The controls are built before anything loads; cargar runs under Protege, like every handler here
// that reaches the database.
VentanaNavegador::VentanaNavegador(Definicion d, QWidget* padre)
    : QWidget(padre), def_(std::move(d)), store_(Conexion(), def_.tablas) {
    construye();
    Protege(this, [this] { cargar(); });
}

VentanaNavegador::~VentanaNavegador() = default;

void VentanaNavegador::construye() {
    setObjectName(def_.nombre);
    setWindowTitle(def_.titulo);

    QStyle* s = style();
    // Ten empty icons first, so every index a node may use exists; slots never set below, 0 among
    // them, stay empty icons.
    for (int i = 0; i < 10; ++i) ImageList1 << QIcon();
    ImageList1[kImagenDestino] = s->standardIcon(QStyle::SP_DirIcon);
    ImageList1[2] = s->standardIcon(QStyle::SP_DirHomeIcon);  // a cost centre, beside 1 a machine
    ImageList1[kImagenSegunda] = s->standardIcon(QStyle::SP_FileIcon);
    ImageList1[kImagenRaiz] = s->standardIcon(QStyle::SP_ComputerIcon);

    auto* v = new QHBoxLayout(this);
    auto* izquierda = new QVBoxLayout;
    SSFrame1 = new QGroupBox(this);
    SSFrame1->setObjectName(QStringLiteral("SSFrame1"));
    SSFrame1->setTitle(def_.tituloMarco);
    auto* form = new QFormLayout(SSFrame1);
    auto fecha = [&](const QString& nombre, const QString& etiqueta) {
        auto* e = new QDateTimeEdit(SSFrame1);
        e->setObjectName(nombre);
        e->setCalendarPopup(true);
        e->setDisplayFormat(QString::fromLatin1(kFormatoFechaHora));
        form->addRow(etiqueta, e);
        return e;
    };
    xFecIni = fecha(QStringLiteral("xFecIni"), def_.etiquetaFechaIni);
    xFecFin = fecha(QStringLiteral("xFecFin"), def_.etiquetaFechaFin);
    construyeOpciones(form);
    for (const Filtro& f : def_.filtros) {
        auto* cb = new QComboBox(SSFrame1);
        cb->setObjectName(f.control);
        cb->setEditable(true);
        cb->setInsertPolicy(QComboBox::NoInsert);
        // What the user types is the filter, as typed: no completion.
        cb->setCompleter(nullptr);
        form->addRow(f.etiqueta, cb);
        combos << cb;
    }
    izquierda->addWidget(SSFrame1);

    SSCommand1 = new QPushButton(QStringLiteral("Refrescar"), this);
    SSCommand1->setObjectName(QStringLiteral("SSCommand1"));
    SSCommand1->setToolTip(QStringLiteral("Pulse click para actualizar los datos"));
    SSCommand1->setAutoDefault(false);
    connect(SSCommand1, &QPushButton::clicked, this, [this] { Protege(this, [this] { ArmaArbol(); }); });
    SSCommand2 = new QPushButton(QStringLiteral("Imprimir"), this);
    SSCommand2->setObjectName(QStringLiteral("SSCommand2"));
    SSCommand2->setAutoDefault(false);
    // One printed list prints at once; several are offered in a menu.
    connect(SSCommand2, &QPushButton::clicked, this, [this] {
        if (def_.informes.size() == 1)
            Imprime(def_.informes.front().plantilla);
        else
            omenu->popup(QCursor::pos());
    });
    izquierda->addWidget(SSCommand1);
    izquierda->addWidget(SSCommand2);
    // A browser without printed lists prints nothing.
    SSCommand2->setVisible(!def_.informes.isEmpty());
    izquierda->addStretch();
    v->addLayout(izquierda);

    omenu = new QMenu(QStringLiteral("menu"), this);
    omenu->setObjectName(QStringLiteral("omenu"));
    for (const Informe& i : def_.informes) {
        QAction* a = omenu->addAction(i.texto);
        a->setObjectName(i.control);
        // Copied into the lambda so each action prints its own template.
        const QString plantilla = i.plantilla;
        connect(a, &QAction::triggered, this, [this, plantilla] { Imprime(plantilla); });
    }

    oOc = new QTreeWidget(this);
    oOc->setObjectName(QStringLiteral("oOc"));
    oOc->setHeaderHidden(true);
    oOc->setToolTip(QStringLiteral("Pulse Doble click para desplegar la lista"));
    oOc->setMinimumSize(300, 360);
    // Every click goes to alClic, which ignores all but document nodes.
    connect(oOc, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem* n) { Protege(this, [&] { alClic(n); }); });
    v->addWidget(oOc, 1);

    ListView1 = new QTreeWidget(this);
    ListView1->setObjectName(QStringLiteral("ListView1"));
    ListView1->setRootIsDecorated(false);
    QStringList titulos;
    for (const Columna& c : def_.columnas) titulos << c.titulo;
    ListView1->setHeaderLabels(titulos);
    // Formatted columns are right-aligned from the start; unformatted ones get that alignment in
    // alClic only when a value is numeric.
    for (int i = 0; i < def_.columnas.size(); ++i)
        if (!def_.columnas[i].formato.isEmpty())
            ListView1->headerItem()->setTextAlignment(i, Qt::AlignRight | Qt::AlignVCenter);
    ListView1->setMinimumSize(360, 360);
    v->addWidget(ListView1, 1);
}

// Each set of options is a group of its own: the grouping, the state and
// every declared group choose independently.
void VentanaNavegador::construyeOpciones(QFormLayout* form) {
    // Each call makes a new QButtonGroup owned by the window, so buttons are exclusive only within
    // the list passed in.
    auto grupo = [this](QList<QRadioButton*>& botones) {
        auto* g = new QButtonGroup(this);
        for (QRadioButton* b : botones) g->addButton(b);
    };
    auto boton = [this](const QString& control, const QString& texto, QWidget* padre) {
        auto* o = new QRadioButton(texto, padre);
        o->setObjectName(control);
        return o;
    };
    for (const Agrupacion& a : def_.agrupaciones) {
        agrupaciones << boton(a.control, a.texto, SSFrame1);
        form->addRow(agrupaciones.back());
    }
    grupo(agrupaciones);
    for (int i = 0; i < def_.estados.size(); ++i) {
        QRadioButton* o = boton(def_.estados[i].control, def_.estados[i].texto, SSFrame1);
        form->addRow(o);
        opciones << o;
        // Only a user's click reaches alElegirEstado: setChecked in cargar does not emit clicked,
        // so the default state shows no tied check boxes.
        connect(o, &QRadioButton::clicked, this, [this, i] { alElegirEstado(i); });
    }
    grupo(opciones);
    for (const GrupoOpciones& g : def_.grupos) {
        auto* marco = new QGroupBox(SSFrame1);
        marco->setObjectName(g.marco);
        auto* v = new QVBoxLayout(marco);
        QList<QRadioButton*> botones;
        for (const Opcion& o : g.opciones) {
            botones << boton(o.control, o.texto, marco);
            v->addWidget(botones.back());
        }
        grupo(botones);
        form->addRow(marco);
        marcos << marco;
        opcionesGrupo << botones;
    }
    for (const Casilla& c : def_.casillas) {
        auto* m = new QCheckBox(c.texto, SSFrame1);
        m->setObjectName(c.control);
        form->addRow(m);
        marcas << m;
    }
}

// Shows the check boxes tied to state i, and for states after the first shows only the option
// groups tied to state i, checking the first option of the one shown; groups with no conEstado are
// untouched.
void VentanaNavegador::alElegirEstado(int i) {
    for (int k = 0; k < def_.casillas.size(); ++k)
        if (def_.casillas[k].conEstado == def_.estados[i].control) marcas[k]->show();
    for (int g = 0; g < def_.grupos.size(); ++g) {
        const QString& con = def_.grupos[g].conEstado;
        // Choosing the first state leaves every group's visibility as it is; cargar has hidden the
        // tied groups.
        if (con.isEmpty() || i == 0) continue;
        const bool suyo = def_.estados[i].control == con;
        marcos[g]->setVisible(suyo);
        if (suyo && !opcionesGrupo[g].isEmpty()) opcionesGrupo[g].front()->setChecked(true);
    }
}

// Defaults: first state and first grouping checked, state-bound groups and all check boxes hidden,
// dates from 1 January 00:00:00 of the current year to today 23:59:59. The tree is then built with
// those defaults.
void VentanaNavegador::cargar() {
    if (!opciones.isEmpty()) opciones.front()->setChecked(true);
    if (!agrupaciones.isEmpty()) agrupaciones.front()->setChecked(true);
    for (int g = 0; g < def_.grupos.size(); ++g)
        if (!def_.grupos[g].conEstado.isEmpty()) marcos[g]->hide();
    for (QCheckBox* m : marcas) m->hide();
    const QDate hoy = Hoy();
    xFecFin->setDateTime(QDateTime(hoy, QTime(23, 59, 59)));
    xFecIni->setDateTime(QDateTime(QDate(hoy.year(), 1, 1), QTime(0, 0, 0)));
    Db& db = Conexion();
    for (int i = 0; i < def_.filtros.size(); ++i) {
        const Filtro& f = def_.filtros[i];
        QComboBox* cb = combos[i];
        // A filter read from the setup file: a failure is reported, and the table branch is
        // skipped either way.
        if (!f.seccionSetup.isEmpty()) {
            if (!CargaListaSetup(QString::fromLatin1(kArchivoSetup), cb, f.seccionSetup, true))
                Mensaje(TextoFallaSetup(f.errorSetup, f.seccionSetup), {}, QMessageBox::Ok,
                        QMessageBox::NoIcon, this);
            continue;
        }
        for (const QVariantList& fila : RegistroTabla::Filas(db, f.tablaLista, f.columnasLista)) {
            QString codigo = fila.value(0).toString().trimmed();
            // With ancho 4, code "12" and a name column "Norte" give "  12 Norte" when
            // RellenaIzquierda pads to that width; Eleccion later takes left(4) back.
            QString texto = f.ancho > 0 ? RellenaIzquierda(codigo, f.ancho, QStringLiteral(" ")) : codigo;
            for (int c = 1; c < fila.size(); ++c) texto += QLatin1Char(' ') + fila[c].toString().trimmed();
            cb->addItem(texto);
        }
        cb->setCurrentIndex(-1);
        cb->setEditText(f.todos);
    }
    ArmaArbol();
}

QString VentanaNavegador::EstadoElegido() const {
    for (int i = 0; i < opciones.size(); ++i)
        if (opciones[i]->isChecked()) return def_.estados[i].estado;
    return {};
}

// Collects the date range, state, filters, grouping and the conditions of check boxes and option
// groups into one choice for store_.
EleccionNavegador VentanaNavegador::Eleccion() const {
    EleccionNavegador e;
    e.desde = xFecIni->dateTime();
    e.hasta = xFecFin->dateTime();
    e.estado = EstadoElegido();
    for (int i = 0; i < def_.filtros.size(); ++i) {
        const Filtro& f = def_.filtros[i];
        const QString texto = combos[i]->currentText();
        // The "all" text adds no filter, unless the filter is always sent.
        if (!f.siempre && texto == f.todos) continue;
        // With ancho set, only the leading code part of the text is sent, dropping the names
        // cargar appended.
        e.filtros << EleccionNavegador::Filtro{f.columna, f.ancho > 0 ? texto.left(f.ancho) : texto};
    }
    // The second grouping is the button at index 1 only; with one grouping or none this is false.
    e.porSegunda = agrupaciones.size() > 1 && agrupaciones[1]->isChecked();
    for (int k = 0; k < def_.casillas.size(); ++k) {
        const Casilla& c = def_.casillas[k];
        // A check box counts only while the state button named in its conEstado is checked; a
        // checked box may replace the state, and either side may add its condition.
        const bool cuenta = std::any_of(opciones.cbegin(), opciones.cend(), [&](const QRadioButton* o) {
            return o->objectName() == c.conEstado && o->isChecked();
        });
        if (!cuenta) continue;
        const bool marcada = marcas[k]->isChecked();
        if (marcada && !c.estadoMarcada.isEmpty()) e.estado = c.estadoMarcada;
        const QString& condicion = marcada ? c.condicionMarcada : c.condicionSinMarcar;
        if (!condicion.isEmpty()) e.condiciones << condicion;
    }
    for (int g = 0; g < def_.grupos.size(); ++g) {
        const QString& con = def_.grupos[g].conEstado;
        if (!con.isEmpty()) {
            // Index of the state button named con; size() when there is none, which skips the
            // group.
            const int k = int(std::find_if(opciones.cbegin(), opciones.cend(),
                                           [&](const QRadioButton* o) { return o->objectName() == con; }) -
                              opciones.cbegin());
            if (k >= opciones.size() || !opciones[k]->isChecked()) continue;
        }
        // Adds the condition of each checked option that has one; opcionesGrupo[g] and
        // def_.grupos[g].opciones share indexes.
        for (int o = 0; o < opcionesGrupo[g].size(); ++o)
            if (opcionesGrupo[g][o]->isChecked() && !def_.grupos[g].opciones[o].condicion.isEmpty())
                e.condiciones << def_.grupos[g].opciones[o].condicion;
    }
    return e;
}

QTreeWidgetItem* VentanaNavegador::nodo(QTreeWidgetItem* padre, const QString& clave, const QString& texto,
                                        int imagen) {
    return NodoArbol(oOc, padre, clave, texto, imagen, ImageList1);
}

QString VentanaNavegador::Clave(const QTreeWidgetItem* n) { return ClaveNodo(n); }
int VentanaNavegador::Imagen(const QTreeWidgetItem* n) { return ImagenNodo(n); }
// The document number stored on a node; 0 for a null node or one without it.
qint64 VentanaNavegador::Numero(const QTreeWidgetItem* n) {
    return n ? n->data(0, kRolNumero).toLongLong() : 0;
}

void VentanaNavegador::ArmaArbol() {
    // Held in an optional so it can end before the message box at the end.
    std::optional<Reloj> r;
    r.emplace();
    oOc->clear();
    // The summary is made again: what changed since the opening counts.
    store_.CreaResumen();
    const EleccionNavegador eleccion = Eleccion();
    Consulta rs = store_.Documentos(eleccion);
    const bool porSegunda = eleccion.porSegunda;
    // The root's text: the chosen grouping's raiz, or "Destinos" when there are no groupings.
    const QString textoRaiz =
        agrupaciones.isEmpty() ? QStringLiteral("Destinos") : def_.agrupaciones[porSegunda ? 1 : 0].raiz;
    QTreeWidgetItem* raiz = nullptr;
    // The root is made on the first row, so with no rows and no raizSinDatos the tree stays empty.
    auto creaRaiz = [&] {
        if (!raiz) raiz = nodo(nullptr, QStringLiteral(" Ds"), textoRaiz, kImagenRaiz);
    };
    // Grouped by the second key, the root stands even with nothing under it.
    if (porSegunda && def_.agrupaciones[1].raizSinDatos) creaRaiz();
    // Nodes found by their values, not by their key texts: codes are joined
    // without separators, so "D1"+"0ana" and "D10"+"ana" share a key text.
    QHash<QString, QTreeWidgetItem*> primeros;
    QHash<QPair<QString, QString>, QTreeWidgetItem*> segundos;
    QSet<qint64> documentos;
    const bool porTipo = !def_.tablas.tipoDestino.isEmpty();
    int imagenTipo = 0;  // a type neither "MQ" nor "CC" keeps the previous group's picture
    const QLocale local(QLocale::Spanish);
    bool hay = false;
    while (rs.next()) {
        hay = true;
        creaRaiz();
        const QString destino = rs.texto(QStringLiteral("Destino")).trimmed();
        const QString segunda = rs.texto(QStringLiteral("Segunda")).trimmed();
        const QString nombreDes = rs.texto(QStringLiteral("NombreDes")).trimmed();
        const QString nombreSegunda = rs.texto(QStringLiteral("NombreSegunda")).trimmed();
        const QString primero = porSegunda ? segunda : destino;
        // A reference into the hash: a missing value inserts a null entry, filled below, so each
        // first-level value gets one node.
        QTreeWidgetItem*& a = primeros[primero];
        if (!a) {
            int imagen = kImagenDestino;
            if (porTipo) {
                const QString tipo = rs.texto(QStringLiteral("TipoDes")).trimmed().toUpper();
                if (tipo == QLatin1String("MQ")) imagenTipo = 1;
                if (tipo == QLatin1String("CC")) imagenTipo = 2;
                // With tipoDestino set, "MQ" gives picture 1 and "CC" picture 2; an unknown type
                // on the first group gives picture 0, an empty icon.
                imagen = imagenTipo;
            }
            a = nodo(raiz, QStringLiteral("A") + primero, porSegunda ? nombreSegunda : nombreDes, imagen);
        }
        // One node per destination, or per destination and second key.
        const QString bajo = def_.tablas.segundaPorDestino ? QString() : segunda;
        QTreeWidgetItem*& b = segundos[{destino, bajo}];
        if (!b)
            b = nodo(a, QStringLiteral("B") + destino + bajo, porSegunda ? nombreDes : nombreSegunda,
                     kImagenSegunda);
        const qint64 numero = rs.value(QStringLiteral("Numero")).toLongLong();
        // A document appears once, under the groups of the first row that brings it; later rows
        // with its number only add group nodes.
        if (documentos.contains(numero)) continue;
        documentos.insert(numero);
        // Number 42 with Item "3" gives the key "000000423" per item, or "42" per header; numbers
        // past eight digits keep all their digits.
        const QString clave = def_.tablas.porEncabezado
                                  ? QString::number(numero)
                                  : NumeroNodo(numero) + rs.texto(QStringLiteral("Item")).trimmed();
        // The node text is the zero-filled number, two spaces, then the day, Spanish short month
        // and year.
        QString texto =
            NumeroNodo(numero) + QStringLiteral("  ") +
            local.toString(rs.fecha(QStringLiteral("Fecha")).date(), QStringLiteral("dd MMM yyyy"));
        if (!def_.tablas.referencia.isEmpty())
            texto += QLatin1Char(' ') + rs.texto(QStringLiteral("Referencia")).trimmed();
        QTreeWidgetItem* doc = nodo(b, QStringLiteral("C") + clave, texto, kImagenDocumento);
        // The number is kept on the node for alClic, since the key text may carry the item after
        // it.
        doc->setData(0, kRolNumero, numero);
    }
    // Reloj ends before the message; an empty result without avisoSinDatos says nothing and leaves
    // the tree cleared.
    if (!hay && !def_.avisoSinDatos.isEmpty()) {
        r.reset();
        Mensaje(def_.avisoSinDatos, {}, QMessageBox::Ok, QMessageBox::NoIcon, this);
    }
}

void VentanaNavegador::alClic(QTreeWidgetItem* n) {
    // Only document nodes ("C" keys) open lines; root and group nodes are ignored.
    if (!Clave(n).startsWith(QLatin1Char('C'))) return;
    std::optional<Reloj> r;
    r.emplace();
    QStringList campos;
    QList<int> calculadas;
    int columnaTotal = -1;
    for (int i = 0; i < def_.columnas.size(); ++i) {
        campos << def_.columnas[i].campo;
        if (def_.columnas[i].calculada) calculadas << i;
        // The last column marked total is the one summed.
        if (def_.columnas[i].total) columnaTotal = i;
    }
    Consulta rs = store_.Lineas(Numero(n), EstadoElegido(), campos, calculadas);
    const bool hay = rs.next();
    // A document listed by its own row that is no longer there: said, and
    // the list keeps what it showed.
    if (def_.tablas.lineas.isEmpty() && !hay) {
        r.reset();
        if (!def_.avisoSinDatos.isEmpty())
            Mensaje(def_.avisoSinDatos, {}, QMessageBox::Ok, QMessageBox::NoIcon, this);
        return;
    }
    // From here the list is replaced; with a lines table and no rows it stays empty, apart from
    // the total rows below with a sum of 0.
    ListView1->clear();
    double suma = 0;
    // hay already holds the first row, so the loop starts on it and advances with next().
    for (bool sigue = hay; sigue; sigue = rs.next()) {
        auto* fila = new QTreeWidgetItem(ListView1);
        for (int i = 0; i < def_.columnas.size(); ++i) {
            const Columna& c = def_.columnas[i];
            if (i == columnaTotal) suma += rs.value(i).toDouble();
            if (rs.value(i).isNull()) continue;  // an empty column shows nothing
            if (c.fecha) {
                fila->setText(i, QLocale(QLocale::Spanish)
                                     .toString(leeFecha(rs.value(i)).date(), QStringLiteral("dd/MMM/yyyy")));
            } else if (c.formato.isEmpty()) {
                fila->setText(i, rs.value(i).toString().trimmed());
                // A figure shown as stored (a document number, a quantity) lines up on the right too.
                if (EsNumero(rs.value(i))) {
                    fila->setTextAlignment(i, Qt::AlignRight | Qt::AlignVCenter);
                    // The header alignment follows the first numeric value and is never reset, so
                    // it stays for later documents.
                    ListView1->headerItem()->setTextAlignment(i, Qt::AlignRight | Qt::AlignVCenter);
                }
            } else {
                fila->setText(i, FormateaNumero(rs.value(i).toDouble(), c.formato));
                fila->setTextAlignment(i, Qt::AlignRight | Qt::AlignVCenter);
            }
        }
    }
    // Without a total column no total rows are added.
    if (columnaTotal < 0) return;
    // Two rows under the lines: a rule, then the sum in the total column's format.
    auto* raya = new QTreeWidgetItem(ListView1);
    raya->setText(columnaTotal, QStringLiteral("__________"));
    raya->setTextAlignment(columnaTotal, Qt::AlignRight | Qt::AlignVCenter);
    auto* total = new QTreeWidgetItem(ListView1);
    total->setText(columnaTotal, FormateaNumero(suma, def_.columnas[columnaTotal].formato));
    total->setTextAlignment(columnaTotal, Qt::AlignRight | Qt::AlignVCenter);
}

// Fills the work table from the current choice under Protege and answers false if that failed.
// Otherwise it prints the template with FI and FF set to the ends of the date range and returns
// the report's answer.
bool VentanaNavegador::Imprime(const QString& plantilla) {
    const bool hecho = Protege(this, [&] {
        Reloj r;
        // Reloj spans only the work-table build, not the printing.
        store_.CreaTrabajo(def_.tablaTrabajo, def_.columnasTrabajo, Eleccion());
    });
    if (!hecho) return false;
    return ImprimeReporte(plantilla,
                          {QStringLiteral("FI='%1'").arg(VentanaReporte::FechaFormula(xFecIni->date())),
                           QStringLiteral("FF='%1'").arg(VentanaReporte::FechaFormula(xFecFin->date()))},
                          1, this);
}

}  // namespace korva
