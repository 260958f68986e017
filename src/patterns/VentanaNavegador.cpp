#include "patterns/VentanaNavegador.h"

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
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "comun/ControlReporte.h"
#include "comun/Estado.h"
#include "comun/Rutinas.h"
#include "comun/Setup.h"
#include "patterns/EstadoRegistro.h"
#include "patterns/NodoArbol.h"
#include "patterns/Numero.h"
#include "patterns/RegistroTabla.h"
#include "patterns/VentanaReporte.h"
#include "platform/Mensajes.h"
#include "platform/Reloj.h"
#include "platform/Reporte.h"

namespace korva {

namespace {
// A document node's number, beside its key and picture.
constexpr int kRolNumero = kRolPropioNodo;

constexpr int kImagenRaiz = 8;
constexpr int kImagenDestino = 1;
constexpr int kImagenSegunda = 3;
constexpr int kImagenDocumento = 3;

// "0000000#": at least eight digits, zero-filled on the left.
QString NumeroNodo(qint64 n) { return QStringLiteral("%1").arg(n, 8, 10, QLatin1Char('0')); }
}  // namespace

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
    for (int i = 0; i < 10; ++i) ImageList1 << QIcon();
    ImageList1[kImagenDestino] = s->standardIcon(QStyle::SP_DirIcon);
    ImageList1[kImagenSegunda] = s->standardIcon(QStyle::SP_FileIcon);
    ImageList1[kImagenRaiz] = s->standardIcon(QStyle::SP_ComputerIcon);

    auto* v = new QHBoxLayout(this);
    auto* izquierda = new QVBoxLayout;
    SSFrame1 = new QGroupBox(this);
    SSFrame1->setObjectName(QStringLiteral("SSFrame1"));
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
    for (const Estado& e : def_.estados) {
        auto* o = new QRadioButton(e.texto, SSFrame1);
        o->setObjectName(e.control);
        form->addRow(o);
        opciones << o;
    }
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
    connect(SSCommand2, &QPushButton::clicked, this, [this] { omenu->popup(QCursor::pos()); });
    izquierda->addWidget(SSCommand1);
    izquierda->addWidget(SSCommand2);
    izquierda->addStretch();
    v->addLayout(izquierda);

    omenu = new QMenu(QStringLiteral("menu"), this);
    omenu->setObjectName(QStringLiteral("omenu"));
    for (const Informe& i : def_.informes) {
        QAction* a = omenu->addAction(i.texto);
        a->setObjectName(i.control);
        const QString plantilla = i.plantilla;
        connect(a, &QAction::triggered, this, [this, plantilla] { Imprime(plantilla); });
    }

    oOc = new QTreeWidget(this);
    oOc->setObjectName(QStringLiteral("oOc"));
    oOc->setHeaderHidden(true);
    oOc->setToolTip(QStringLiteral("Pulse Doble click para desplegar la lista"));
    oOc->setMinimumSize(300, 360);
    connect(oOc, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem* n) { Protege(this, [&] { alClic(n); }); });
    v->addWidget(oOc, 1);

    ListView1 = new QTreeWidget(this);
    ListView1->setObjectName(QStringLiteral("ListView1"));
    ListView1->setRootIsDecorated(false);
    QStringList titulos;
    for (const Columna& c : def_.columnas) titulos << c.titulo;
    ListView1->setHeaderLabels(titulos);
    for (int i = 0; i < def_.columnas.size(); ++i)
        if (!def_.columnas[i].formato.isEmpty())
            ListView1->headerItem()->setTextAlignment(i, Qt::AlignRight | Qt::AlignVCenter);
    ListView1->setMinimumSize(360, 360);
    v->addWidget(ListView1, 1);
}

void VentanaNavegador::cargar() {
    if (!opciones.isEmpty()) opciones.front()->setChecked(true);
    const QDate hoy = Hoy();
    xFecFin->setDateTime(QDateTime(hoy, QTime(23, 59, 59)));
    xFecIni->setDateTime(QDateTime(QDate(hoy.year(), 1, 1), QTime(0, 0, 0)));
    Db& db = Conexion();
    for (int i = 0; i < def_.filtros.size(); ++i) {
        const Filtro& f = def_.filtros[i];
        QComboBox* cb = combos[i];
        if (!f.seccionSetup.isEmpty()) {
            if (!CargaListaSetup(QString::fromLatin1(kArchivoSetup), cb, f.seccionSetup, true))
                Mensaje(TextoFallaSetup(f.errorSetup, f.seccionSetup), {}, QMessageBox::Ok,
                        QMessageBox::NoIcon, this);
            continue;
        }
        for (const QVariantList& fila : RegistroTabla::Filas(db, f.tablaLista, f.columnasLista)) {
            QString codigo = fila.value(0).toString().trimmed();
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

EleccionNavegador VentanaNavegador::Eleccion() const {
    EleccionNavegador e;
    e.desde = xFecIni->dateTime();
    e.hasta = xFecFin->dateTime();
    e.estado = EstadoElegido();
    for (int i = 0; i < def_.filtros.size(); ++i) {
        const Filtro& f = def_.filtros[i];
        const QString texto = combos[i]->currentText();
        if (!f.siempre && texto == f.todos) continue;
        e.filtros << EleccionNavegador::Filtro{f.columna, f.ancho > 0 ? texto.left(f.ancho) : texto};
    }
    return e;
}

QTreeWidgetItem* VentanaNavegador::nodo(QTreeWidgetItem* padre, const QString& clave, const QString& texto,
                                        int imagen) {
    return NodoArbol(oOc, padre, clave, texto, imagen, ImageList1);
}

QString VentanaNavegador::Clave(const QTreeWidgetItem* n) { return ClaveNodo(n); }
int VentanaNavegador::Imagen(const QTreeWidgetItem* n) { return ImagenNodo(n); }
qint64 VentanaNavegador::Numero(const QTreeWidgetItem* n) {
    return n ? n->data(0, kRolNumero).toLongLong() : 0;
}

void VentanaNavegador::ArmaArbol() {
    Reloj r;
    oOc->clear();
    Consulta rs = store_.Documentos(Eleccion());
    QTreeWidgetItem* raiz = nullptr;
    // Nodes found by their values, not by their key texts: codes are joined
    // without separators, so "D1"+"0ana" and "D10"+"ana" share a key text.
    QHash<QString, QTreeWidgetItem*> destinos;
    QHash<QPair<QString, QString>, QTreeWidgetItem*> segundas;
    QSet<qint64> documentos;
    const QLocale local(QLocale::Spanish);
    while (rs.next()) {
        if (!raiz) raiz = nodo(nullptr, QStringLiteral(" Ds"), QStringLiteral("Destinos"), kImagenRaiz);
        const QString destino = rs.texto(QStringLiteral("Destino")).trimmed();
        QTreeWidgetItem*& d = destinos[destino];
        if (!d)
            d = nodo(raiz, QStringLiteral("A") + destino, rs.texto(QStringLiteral("NombreDes")).trimmed(),
                     kImagenDestino);
        const QString segunda = rs.texto(QStringLiteral("Segunda")).trimmed();
        QTreeWidgetItem*& s = segundas[{destino, segunda}];
        if (!s) s = nodo(d, QStringLiteral("B") + destino + segunda, segunda, kImagenSegunda);
        const qint64 numero = rs.value(QStringLiteral("Numero")).toLongLong();
        if (documentos.contains(numero)) continue;
        documentos.insert(numero);
        QTreeWidgetItem* doc =
            nodo(s, QStringLiteral("C") + NumeroNodo(numero) + rs.texto(QStringLiteral("Item")).trimmed(),
                 NumeroNodo(numero) + QStringLiteral("  ") +
                     local.toString(rs.fecha(QStringLiteral("Fecha")).date(), QStringLiteral("dd MMM yyyy")),
                 kImagenDocumento);
        doc->setData(0, kRolNumero, numero);
    }
}

void VentanaNavegador::alClic(QTreeWidgetItem* n) {
    if (!Clave(n).startsWith(QLatin1Char('C'))) return;
    QStringList campos;
    for (const Columna& c : def_.columnas) campos << c.campo;
    Consulta rs = store_.Lineas(Numero(n), EstadoElegido(), campos);
    ListView1->clear();
    while (rs.next()) {
        auto* fila = new QTreeWidgetItem(ListView1);
        for (int i = 0; i < def_.columnas.size(); ++i) {
            const Columna& c = def_.columnas[i];
            if (c.formato.isEmpty()) {
                fila->setText(i, rs.value(i).toString().trimmed());
            } else {
                fila->setText(i, FormateaNumero(rs.value(i).toDouble(), c.formato));
                fila->setTextAlignment(i, Qt::AlignRight | Qt::AlignVCenter);
            }
        }
    }
}

bool VentanaNavegador::Imprime(const QString& plantilla) {
    const bool hecho = Protege(this, [&] {
        Reloj r;
        store_.CreaTrabajo(def_.tablaTrabajo, def_.columnasTrabajo, Eleccion());
    });
    if (!hecho) return false;
    return ImprimeReporte(plantilla,
                          {QStringLiteral("FI='%1'").arg(VentanaReporte::FechaFormula(xFecIni->date())),
                           QStringLiteral("FF='%1'").arg(VentanaReporte::FechaFormula(xFecFin->date()))},
                          1, this);
}

}  // namespace korva
