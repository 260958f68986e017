/*
 * Shows the users, destinations, requisitions, lines and quotations held in a local database as a
 * tree. The database is opened on first show. ArmaCotizaciones then clears the tree and adds the
 * levels parent before child, each node under a prefixed key looked up in nodos_. A row whose
 * parent key is unknown is skipped, and a repeated key is added once. A quotation's picture tells
 * whether its last day has passed.
 */
#include "requisitions/ExportaReq.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLocale>
#include <QPushButton>
#include <QSqlRecord>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "comun/Estado.h"
#include "comun/Rutinas.h"
#include "patterns/NodoArbol.h"
#include "platform/BaseLocal.h"
#include "platform/Mensajes.h"
#include "platform/Numero.h"
#include "platform/Reloj.h"
#include "platform/Reporte.h"

namespace korva {

namespace {

const QString kTitulo = QStringLiteral("Exportar Requisiciones");
const QString kRaiz = QStringLiteral("Usuarios");

// A value as it enters a key or a text: nothing for Null, numbers in plain
// decimal.
QString Texto(const QSqlRecord& r, const char* columna) {
    return TextoVariante(r.value(QLatin1String(columna)));
}

// Null gives empty text; otherwise the value is formatted through the given pattern.
QString Numero(const QSqlRecord& r, const char* columna, const char* formato) {
    const QVariant v = r.value(QLatin1String(columna));
    return v.isNull() ? QString() : FormateaNumero(v.toDouble(), QLatin1String(formato));
}

// A date in the program's one display form, with the time when it has one;
// a text that is no date stays as it is.
QString FechaCorta(const QSqlRecord& r, const char* columna) {
    const QDateTime f = leeFecha(r.value(QLatin1String(columna)));
    return f.isValid() ? TextoFechaCampo(f, f.time() != QTime(0, 0)) : Texto(r, columna);
}

QString Rellena(QString valor, int largo) { return RellenaIzquierda(valor, largo, QStringLiteral(" ")); }

// The whole result is read into records, so all three queries finish before any node is built.
QList<QSqlRecord> Filas(Consulta rs) {
    QList<QSqlRecord> filas;
    while (rs.next()) filas << rs.record();
    return filas;
}

}  // namespace

ExportaReq::ExportaReq(QWidget* padre) : QWidget(padre) {
    setObjectName(QStringLiteral("ExportaReq"));
    setWindowTitle(kTitulo);

    // Only the positions the nodes use carry a picture.
    QStyle* s = style();
    // Twelve empty icons are laid down first, so node pictures index by position. Positions 0 to 3
    // and 10 stay empty.
    for (int i = 0; i < 12; ++i) ImageList1 << QIcon();
    ImageList1[4] = s->standardIcon(QStyle::SP_DirIcon);
    ImageList1[5] = s->standardIcon(QStyle::SP_MessageBoxWarning);
    ImageList1[6] = s->standardIcon(QStyle::SP_DialogApplyButton);
    ImageList1[7] = s->standardIcon(QStyle::SP_DirHomeIcon);
    ImageList1[8] = s->standardIcon(QStyle::SP_ComputerIcon);
    ImageList1[9] = s->standardIcon(QStyle::SP_FileDialogDetailedView);
    ImageList1[11] = s->standardIcon(QStyle::SP_FileIcon);

    auto* h = new QHBoxLayout(this);
    oCotiza = new QTreeWidget(this);
    oCotiza->setObjectName(QStringLiteral("oCotiza"));
    oCotiza->setHeaderHidden(true);
    oCotiza->setSortingEnabled(false);
    // 9000 / 15 by 6000 / 15 gives a minimum of 600 by 400 pixels.
    oCotiza->setMinimumSize(9000 / 15, 6000 / 15);
    h->addWidget(oCotiza, 1);

    // The frame and buttons carry their own names and do nothing.
    SSFrame1 = new QGroupBox(QStringLiteral("SSFrame1"), this);
    SSFrame1->setObjectName(QStringLiteral("SSFrame1"));
    auto* v = new QVBoxLayout(SSFrame1);
    for (QPushButton** b : {&SSCommand1, &SSCommand2, &SSCommand3}) {
        const QString nombre = QStringLiteral("SSCommand%1").arg(b - &SSCommand1 + 1);
        *b = new QPushButton(nombre, SSFrame1);
        (*b)->setObjectName(nombre);
        v->addWidget(*b);
    }
    v->addStretch();
    h->addWidget(SSFrame1);
}

ExportaReq::~ExportaReq() = default;

void ExportaReq::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    // Loading happens on the first show only; hiding and showing the window again keeps the tree
    // as built.
    if (cargada_) return;
    cargada_ = true;
    Carga();
}

void ExportaReq::Carga() {
    try {
        // base_ is replaced only after verifica succeeds. On failure, the tree is reset to its
        // root, base_ stays as it was (null on the first load) and the error is shown.
        auto base = std::make_unique<BaseLocal>(RutaBaseLocal);
        base->verifica();
        base_ = std::move(base);
    } catch (const DbError& e) {
        limpia();
        Mensaje(e.texto, kTitulo, QMessageBox::Ok, QMessageBox::Critical, this);
        return;
    }
    ArmaCotizaciones();
}

QString ExportaReq::Clave(const QTreeWidgetItem* n) { return ClaveNodo(n); }

int ExportaReq::Imagen(const QTreeWidgetItem* n) { return ImagenNodo(n); }

void ExportaReq::agrega(const QString& padre, const QString& clave, const QString& texto, int imagen) {
    // A node is added only when its parent key is already known and its own key is new; otherwise
    // the call does nothing.
    QTreeWidgetItem* p = nodos_.value(padre);
    if (p && !nodos_.contains(clave)) nodo(p, clave, texto, imagen);
}

void ExportaReq::nodo(QTreeWidgetItem* padre, const QString& clave, const QString& texto, int imagen) {
    nodos_.insert(clave, NodoArbol(oCotiza, padre, clave, texto, imagen, ImageList1));
}

void ExportaReq::limpia() {
    oCotiza->clear();
    nodos_.clear();
    // The root's key and text are both "Usuarios", with picture 8.
    nodo(nullptr, kRaiz, kRaiz, 8);
}

void ExportaReq::ArmaCotizaciones() {
    Reloj reloj;
    limpia();
    // Without a database the tree keeps only the root.
    if (!base_) return;
    QList<QSqlRecord> usuarios, lineas, cotizaciones;
    try {
        usuarios = Filas(base_->Usuarios());
        lineas = Filas(base_->cRequisiciones3());
        cotizaciones = Filas(base_->Ccotizaciones3());
    } catch (const DbError& e) {
        Mensaje(e.texto, kTitulo, QMessageBox::Ok, QMessageBox::Critical, this);
        return;
    }

    // Every user, whether or not he has requisitions.
    for (const QSqlRecord& r : usuarios) agrega(kRaiz, Texto(r, "Login"), Texto(r, "Descripcion"), 7);

    // One destination per run of rows of one user and destination, one
    // requisition per run of one number, one item per row.
    auto destino = [](const QSqlRecord& r) {
        return QStringLiteral("DD") + Texto(r, "Usuario") + Texto(r, "Destino");
    };
    QString ultimo;
    for (int i = 0; i < lineas.size(); ++i) {
        const QSqlRecord& r = lineas[i];
        // Only consecutive repeats are skipped here; a repeat further on reaches agrega, which
        // ignores the known key.
        if (i > 0 && destino(r) == ultimo) continue;
        ultimo = destino(r);
        // Under the user's node: his login without leading blanks.
        QString usuario = Texto(r, "Usuario");
        while (usuario.startsWith(QLatin1Char(' '))) usuario.remove(0, 1);
        agrega(usuario, ultimo, Texto(r, "Destino") + QStringLiteral("  ") + Texto(r, "nombredestino"), 4);
    }
    // With no lines there is nothing to hang requisitions or quotations on, and the tree is left
    // unexpanded.
    if (lineas.isEmpty()) return;
    for (int i = 0; i < lineas.size(); ++i) {
        const QSqlRecord& r = lineas[i];
        // Only a change of number starts a requisition node, e.g. numbers 5, 5, 7 give AA5 and
        // AA7.
        if (i > 0 && Texto(r, "NumeroDoc") == Texto(lineas[i - 1], "NumeroDoc")) continue;
        const QDateTime fecha = leeFecha(r.value(QStringLiteral("FechaProceso")));
        // The number is zero-padded to ten digits, e.g. 42 gives "0000000042", followed by the
        // date with a Spanish month abbreviation.
        agrega(destino(r), QStringLiteral("AA") + Texto(r, "NumeroDoc"),
               Numero(r, "NumeroDoc", "0000000000") + QLatin1Char(' ') +
                   (fecha.isValid() ? QLocale(QLocale::Spanish).toString(fecha, QStringLiteral("dd-MMM-yyyy"))
                                    : QString()),
               9);
    }
    for (const QSqlRecord& r : lineas) {
        const QString requisicion = QStringLiteral("AA") + Texto(r, "NumeroDoc");
        // A quotation row builds this same "BB" key from its own number and item, which is how
        // quotations land under their line. The item is padded to 12 here and the quantity has no
        // decimals.
        agrega(requisicion, QStringLiteral("BB") + Texto(r, "NumeroDoc") + Texto(r, "CodigoItem"),
               Rellena(Texto(r, "CodigoItem"), 12) + QLatin1Char(' ') + Texto(r, "nombreitem") +
                   QStringLiteral("   ") + Numero(r, "Cantidad", "###,###"),
               11);
    }
    // A quotation holds up to and including its last day.
    const QDateTime hoy(Hoy(), QTime(0, 0));
    for (const QSqlRecord& r : cotizaciones) {
        const QString linea = QStringLiteral("BB") + Texto(r, "NumeroDoc") + Texto(r, "CodigoItem");
        const QDateTime limite = leeFecha(r.value(QStringLiteral("FechaLimite")));
        agrega(linea, QStringLiteral("CC") + Texto(r, "NumeroDoc") + Texto(r, "CodigoItem") + Texto(r, "Nit"),
               Rellena(Texto(r, "Nit"), 15) + QLatin1Char(' ') + Texto(r, "Razonsocial") + QLatin1Char(' ') +
                   Numero(r, "ValorCotizado", "###,###,###") + QLatin1Char(' ') +
                   FechaCorta(r, "FechaLimite"),
               limite.isValid() && hoy <= limite ? 6 : 5);
    }
    // Every level is opened once building ends.
    oCotiza->expandAll();
}

}  // namespace korva
