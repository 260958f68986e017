/*
 * Shows the pending documents as a tree of requesters, configured intermediate levels, documents,
 * their lines and subnodes, read from the Pendientes and Subnodos queries, and lets the user
 * approve or reject documents from a popup menu. ArmaArbol builds the tree on the first show and
 * on Refrescar; each document node keeps its value, fingerprint, number and reference, which
 * Documento reads back into a DocumentoNodo. A menu entry goes through ejecuta, which checks the
 * permission and dispatches. The single, all and group actions run their write inside corre, which
 * reports failures, and concluye then reports the outcome and removes the node.
 */
#include "patterns/VentanaAutorizacion.h"

#include <QApplication>
#include <QCursor>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHash>
#include <QHeaderView>
#include <QMenu>
#include <QPushButton>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "comun/Derechos.h"
#include "comun/Textos.h"
#include "patterns/EstadoRegistro.h"
#include "patterns/NodoArbol.h"
#include "patterns/Servicios.h"
#include "platform/Mensajes.h"

namespace korva {

namespace {
// Title of every write-failure message, whether from a FallaAutorizacion or a database error.
const QString kErrorActualizacion = QStringLiteral("Error de Actualización");

// Node data beside the text, key and picture: tag, value, fingerprint.
constexpr int kRolEtiqueta = kRolPropioNodo;
constexpr int kRolValor = kRolPropioNodo + 1;
constexpr int kRolHuella = kRolPropioNodo + 2;
// Number and reference are stored only when their columns are configured; without a number column
// Documento cuts the number from the node text.
constexpr int kRolNumero = kRolPropioNodo + 3;
constexpr int kRolReferencia = kRolPropioNodo + 4;

// Puts the normal pointer back however the build ends.
struct CursorEspera {
    CursorEspera() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~CursorEspera() { QApplication::restoreOverrideCursor(); }
    CursorEspera(const CursorEspera&) = delete;
    CursorEspera& operator=(const CursorEspera&) = delete;
};
}  // namespace

// Empty configured texts take defaults before construye runs: the annul question and title from
// the shared texts, the over-limit message from the limit message.
VentanaAutorizacion::VentanaAutorizacion(ConfigAutorizacion config, QWidget* padre)
    : QMainWindow(padre), cfg_(std::move(config)) {
    if (cfg_.preguntaAnula.isEmpty()) cfg_.preguntaAnula = textos::kPreguntaBorrado;
    if (cfg_.tituloAnula.isEmpty()) cfg_.tituloAnula = textos::kTituloBorrado;
    if (cfg_.mensajeSobreTope.isEmpty()) cfg_.mensajeSobreTope = cfg_.mensajeTope;
    construye();
}

VentanaAutorizacion::~VentanaAutorizacion() = default;

void VentanaAutorizacion::construye() {
    setObjectName(cfg_.ventana);
    setWindowTitle(cfg_.titulo);

    // The picture list: only the positions the nodes use carry a picture.
    QStyle* s = style();
    // Thirteen slots, so picture indexes 0 to 12 all exist; 0, 1 and 10 stay empty icons.
    for (int i = 0; i < 13; ++i) ImageList1 << QIcon();
    ImageList1[2] = s->standardIcon(QStyle::SP_FileIcon);
    ImageList1[3] = s->standardIcon(QStyle::SP_DirHomeIcon);
    ImageList1[4] = s->standardIcon(QStyle::SP_ArrowRight);
    ImageList1[5] = s->standardIcon(QStyle::SP_DialogCancelButton);
    ImageList1[6] = s->standardIcon(QStyle::SP_DialogApplyButton);
    ImageList1[7] = s->standardIcon(QStyle::SP_ArrowLeft);
    ImageList1[8] = s->standardIcon(QStyle::SP_ArrowUp);
    ImageList1[9] = s->standardIcon(QStyle::SP_ComputerIcon);
    ImageList1[11] = s->standardIcon(QStyle::SP_FileDialogDetailedView);
    ImageList1[12] = s->standardIcon(QStyle::SP_DriveNetIcon);

    auto* central = new QWidget(this);
    auto* v = new QVBoxLayout(central);
    auto* arriba = new QHBoxLayout;
    oTree = new QTreeWidget(central);
    oTree->setObjectName(QStringLiteral("oTree"));
    oTree->setHeaderHidden(true);
    oTree->setSortingEnabled(false);
    // 12255/15 and 5580/15 come to 817 by 372 pixels.
    oTree->setMinimumSize(12255 / 15, 5580 / 15);
    // A mouse click opens the popup at the cursor position read when the signal is handled; the
    // keyboard menu below passes its own point.
    connect(oTree, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem* n) { Protege(this, [&] { alClic(n, QCursor::pos()); }); });
    new MenuPorTeclado(oTree,
                       [this](QTreeWidgetItem* n, const QPoint& p) { Protege(this, [&] { alClic(n, p); }); });
    arriba->addWidget(oTree, 1);

    SSFrame1 = new QGroupBox(QStringLiteral("Controles"), central);
    SSFrame1->setObjectName(QStringLiteral("SSFrame1"));
    controles_ = new QVBoxLayout(SSFrame1);
    Command2 = new QPushButton(QStringLiteral("Refrescar"), SSFrame1);
    Command2->setObjectName(cfg_.nombreRefrescar);
    Command2->setToolTip(QStringLiteral("Presione Click para actualizar los Datos"));
    connect(Command2, &QPushButton::clicked, this, [this] { ArmaArbol(); });
    osale = new QPushButton(QStringLiteral("Salir"), SSFrame1);
    osale->setObjectName(QStringLiteral("osale"));
    connect(osale, &QPushButton::clicked, this, &QWidget::close);
    controles_->addWidget(Command2);
    controles_->addWidget(osale);
    // The member's action buttons: disabled and out of sight; the popup runs their handlers.
    for (const EntradaAccion& b : cfg_.botones) {
        auto* boton = new QPushButton(b.texto, SSFrame1);
        boton->setObjectName(b.nombre);
        boton->setEnabled(false);
        boton->setVisible(false);
        const AccionArbol accion = b.accion;
        connect(boton, &QPushButton::clicked, this, [this, accion] { ejecuta(accion); });
        controles_->addWidget(boton);
    }
    controles_->addStretch();
    arriba->addWidget(SSFrame1);
    v->addLayout(arriba, 1);
    inferior_ = new QVBoxLayout;
    v->addLayout(inferior_);
    setCentralWidget(central);

    a1 = new QMenu(cfg_.textoMenu, this);
    a1->setObjectName(cfg_.menu);
    // Separators get a name but no handler; every other entry hands its action and its own name to
    // ejecuta.
    for (const EntradaAccion& e : cfg_.popup) {
        QAction* a = e.separador ? a1->addSeparator() : a1->addAction(e.texto);
        a->setObjectName(e.nombre);
        const AccionArbol accion = e.accion;
        const QString entrada = e.nombre;
        if (!e.separador)
            connect(a, &QAction::triggered, this, [this, accion, entrada] { ejecuta(accion, entrada); });
    }
}

void VentanaAutorizacion::showEvent(QShowEvent* e) {
    QMainWindow::showEvent(e);
    // Only the first show builds the tree; ArmaArbol sets armado_ too, so a refresh before showing
    // also prevents this build.
    if (armado_) return;
    armado_ = true;
    ArmaArbol();
}

// With no amount call the limit is 0, so under a limit any document with a positive value is over
// it.
double VentanaAutorizacion::Monto() const { return cfg_.monto ? cfg_.monto() : 0; }

QTreeWidgetItem* VentanaAutorizacion::nodo(QTreeWidgetItem* padre, const QString& clave, const QString& texto,
                                           int imagen, const QVariant& etiqueta) {
    // Document nodes get their state column as tag, line nodes their warehouse column, other nodes
    // an empty value.
    auto* n = NodoArbol(oTree, padre, clave, texto, imagen, ImageList1);
    n->setData(0, kRolEtiqueta, etiqueta);
    return n;
}

QString VentanaAutorizacion::Clave(const QTreeWidgetItem* n) { return ClaveNodo(n); }
QString VentanaAutorizacion::Etiqueta(const QTreeWidgetItem* n) {
    return n ? n->data(0, kRolEtiqueta).toString() : QString();
}
int VentanaAutorizacion::Imagen(const QTreeWidgetItem* n) { return ImagenNodo(n); }

bool VentanaAutorizacion::EsDocumento(const QTreeWidgetItem* n) const {
    // Only nodes whose key begins with the configured document letter take part in clicks and
    // actions.
    return n && Clave(n).startsWith(cfg_.letraDocumento);
}

void VentanaAutorizacion::ArmaArbol() {
    armado_ = true;
    // The wait pointer comes back when this returns, including the early return after a read
    // failure.
    CursorEspera espera;
    oTree->clear();
    QTreeWidgetItem* raiz =
        nodo(nullptr, QStringLiteral("Usuarios"), QStringLiteral("Usuarios"), cfg_.imagenRaiz);
    raiz->setExpanded(true);
    QList<QSqlRecord> filas;
    QList<QSqlRecord> subnodos;
    try {
        Consulta rs = Pendientes();
        while (rs.next()) filas << rs.record();
        // Subnodes are read only when there are pending rows, since their parents are nodes those
        // rows create.
        if (!filas.isEmpty()) {
            Consulta sub = Subnodos();
            while (sub.next()) subnodos << sub.record();
        }
    } catch (const DbError& e) {
        // On a read failure the tree keeps only the root.
        MuestraFalla(this, e);
        return;
    }
    // Every node but the lines by its key: a key already in the tree adds
    // no second node.
    QHash<QString, QTreeWidgetItem*> porClave;
    // Finds or creates a grouping node; porClave[clave] inserts a null entry that the creation
    // then fills.
    const auto grupo = [&](QTreeWidgetItem* padre, const QString& clave, const QString& texto, int imagen) {
        QTreeWidgetItem*& n = porClave[clave];
        if (!n) n = nodo(padre, clave, texto, imagen);
        return n;
    };
    // Rows come by requester and document: a run of one requester is his
    // node, a run of one document its node, each row a line under it.
    QTreeWidgetItem* solicitante = nullptr;
    QTreeWidgetItem* documento = nullptr;
    QString ultimoDocumento;
    for (const QSqlRecord& r : filas) {
        const QString login = r.value(cfg_.columnaSolicitante).toString().trimmed();
        // A new requester node starts when the login differs, ignoring case, from the current key
        // without its leading "A"; a requester met again in a later run gets his node back through
        // grupo when the key matches exactly.
        if (!solicitante || Clave(solicitante).mid(1).compare(login, Qt::CaseInsensitive) != 0) {
            solicitante = grupo(raiz, QStringLiteral("A") + login,
                                r.value(cfg_.columnaNombre).toString().trimmed(), cfg_.imagenSolicitante);
            // A document run never continues across requesters, even under the same document key.
            ultimoDocumento.clear();
            documento = nullptr;
        }
        QTreeWidgetItem* padre = solicitante;
        // Each intermediate level nests under the previous one, so rows sharing a level's key
        // share its node.
        for (const NivelArbol& n : cfg_.intermedios) padre = grupo(padre, n.clave(r), n.texto(r), n.imagen);
        const QString clave = cfg_.claveDocumento(r);
        // Only the first row of a run of equal document keys makes the node; the run's later rows
        // only add lines.
        if (clave != ultimoDocumento) {
            ultimoDocumento = clave;
            const QVariant valor = r.value(cfg_.columnaValor);
            // With Tope::Oculta a document shows only when its value is present and not above
            // Monto(): with Monto() 1000, a value of 1500 or a null value hides it and its lines.
            const bool dentro = cfg_.tope != Tope::Oculta || (!valor.isNull() && valor.toDouble() <= Monto());
            documento = nullptr;
            // A key already in the tree yields no node, so that run's lines are dropped as well.
            if (dentro && !porClave.contains(clave)) {
                documento = nodo(padre, clave, cfg_.textoDocumento(r),
                                 cfg_.imagenDocumento ? cfg_.imagenDocumento(r) : 0,
                                 r.value(cfg_.columnaEstado).toString().trimmed());
                porClave.insert(clave, documento);
                documento->setData(0, kRolValor, valor);
                // The fingerprint holds the configured columns' values as read now and reaches the
                // writes through DocumentoNodo.huella.
                QVariantList huella;
                for (const QString& c : cfg_.columnasHuella) huella << r.value(c);
                documento->setData(0, kRolHuella, huella);
                if (!cfg_.columnaNumero.isEmpty())
                    documento->setData(0, kRolNumero, r.value(cfg_.columnaNumero));
                if (!cfg_.columnaReferencia.isEmpty())
                    documento->setData(0, kRolReferencia,
                                       r.value(cfg_.columnaReferencia).toString().trimmed());
            }
        }
        // A line needs a shown document node, a configured line text and a non-empty text.
        if (!documento || !cfg_.textoLinea) continue;
        const QString texto = cfg_.textoLinea(r);
        if (texto.isEmpty()) continue;
        nodo(documento, cfg_.claveLinea(r), texto, cfg_.imagenLinea,
             r.value(cfg_.columnaBodega).toString().trimmed());
    }
    for (const QSqlRecord& r : subnodos) {
        // A subnode hangs under any keyed node, including subnodes placed before it; an unknown
        // parent or a repeated key skips the row.
        QTreeWidgetItem* padre = porClave.value(cfg_.padreSubnodo(r));
        const QString clave = cfg_.claveSubnodo(r);
        if (padre && !porClave.contains(clave))
            porClave.insert(clave, nodo(padre, clave, cfg_.textoSubnodo(r),
                                        cfg_.imagenSubnodo ? cfg_.imagenSubnodo(r) : 0));
    }
    oTree->expandAll();
}

void VentanaAutorizacion::cambia(QTreeWidgetItem* Nodx) {
    // concluye calls this for a completed approval just before handing the node to quita.
    if (Nodx) Nodx->setData(0, kRolEtiqueta, QStringLiteral("AU"));
}

DocumentoNodo VentanaAutorizacion::Documento(QTreeWidgetItem* n) const {
    DocumentoNodo d;
    if (!n) return d;
    // With posicionNumero 10 and largoNumero 6, a text whose characters 10 to 15 are "  4217"
    // gives 4217; a slice that is not a number gives 0.
    d.numero = cfg_.columnaNumero.isEmpty()
                   ? n->text(0).mid(cfg_.posicionNumero, cfg_.largoNumero).trimmed().toLongLong()
                   : n->data(0, kRolNumero).toLongLong();
    d.referencia = n->data(0, kRolReferencia).toString();
    // The requester is the parent's key without its first letter, which is the login only when the
    // parent is a requester node.
    d.tipo = Clave(n).mid(cfg_.posicionTipo, cfg_.largoTipo);
    d.solicitante = n->parent() ? Clave(n->parent()).mid(1) : QString();
    d.valor = n->data(0, kRolValor);
    d.huella = n->data(0, kRolHuella).toList();
    return d;
}

void VentanaAutorizacion::alClic(QTreeWidgetItem* n, const QPoint& donde) {
    // The clicked document becomes current because every action reads oTree->currentItem().
    if (!EsDocumento(n)) return;
    oTree->setCurrentItem(n);
    // With Tope::AlClic a document above Monto() shows the limit message instead of the menu; a
    // null value passes.
    if (cfg_.tope == Tope::AlClic) {
        const QVariant valor = n->data(0, kRolValor);
        if (!valor.isNull() && valor.toDouble() > Monto()) {
            Mensaje(cfg_.mensajeTope, {}, QMessageBox::Ok, QMessageBox::Information, this);
            return;
        }
    }
    a1->popup(donde);
}

void VentanaAutorizacion::ejecuta(AccionArbol accion, const QString& entrada) {
    a1->hide();
    // Ninguna needs no right; any other action is refused when a permission is configured and the
    // user lacks it.
    if (accion != AccionArbol::Ninguna && !cfg_.permiso.isEmpty() && !TieneDerecho(cfg_.permiso)) {
        Mensaje(QString::fromUtf8(kSinDerecho), QString(), QMessageBox::Ok, QMessageBox::Warning, this);
        return;
    }
    Protege(this, [&] {
        switch (accion) {
            case AccionArbol::ApruebaUna:
                apruebaUna();
                break;
            case AccionArbol::ApruebaTodas:
                apruebaTodas();
                break;
            case AccionArbol::Anula:
                anula();
                break;
            case AccionArbol::ApruebaGrupo:
                decideGrupo(true);
                break;
            case AccionArbol::AnulaGrupo:
                decideGrupo(false);
                break;
            case AccionArbol::Propia:
                // AccionPropia runs only for a current document node and receives the menu entry's
                // name.
                if (QTreeWidgetItem* n = oTree->currentItem(); EsDocumento(n))
                    AccionPropia(entrada, Documento(n));
                break;
            case AccionArbol::Ninguna:
                break;
        }
    });
}

void VentanaAutorizacion::quita(QTreeWidgetItem* n) { delete n; }

// Answers whether the write completed. A FallaAutorizacion is caught first: it shows its own
// message and its detieneTodas decides *sigue; any other DbError shows errorNumerado, the number
// and the error text and sets *sigue false. The node stays in place either way.
bool VentanaAutorizacion::corre(const DocumentoNodo& d, const QString& errorNumerado,
                                const std::function<void()>& escritura, bool* sigue) {
    try {
        escritura();
        return true;
    } catch (const FallaAutorizacion& f) {
        MuestraFallaEscritura(f);
        if (sigue) *sigue = !f.detieneTodas;
    } catch (const DbError& e) {
        Mensaje(errorNumerado + QString::number(d.numero) + QStringLiteral("\r\n") + e.texto,
                kErrorActualizacion, QMessageBox::Ok, QMessageBox::Critical, this);
        if (sigue) *sigue = false;
    }
    return false;
}

// Every outcome removes the node; for Cambiado, number 57 and reference "F-3" append "57 F-3" to
// the changed message.
void VentanaAutorizacion::concluye(QTreeWidgetItem* n, const DocumentoNodo& d, Desenlace r, bool marca) {
    if (r == Desenlace::Hecho && marca) cambia(n);
    if (r == Desenlace::Cambiado)
        Mensaje(cfg_.mensajeCambiado + QString::number(d.numero) +
                    (d.referencia.isEmpty() ? QString() : QLatin1Char(' ') + d.referencia),
                {}, QMessageBox::Ok, QMessageBox::Information, this);
    if (r == Desenlace::SobreTope)
        Mensaje(cfg_.mensajeSobreTope, {}, QMessageBox::Ok, QMessageBox::Information, this);
    quita(n);
}

// Concludes the node only when the write completes and then answers true; otherwise answers
// whether a batch may go on. xNumero and xTran are set before the write.
bool VentanaAutorizacion::actua(QTreeWidgetItem* n,
                                const std::function<Desenlace(const DocumentoNodo&)>& accion,
                                const QString& errorNumerado, bool marca) {
    const DocumentoNodo d = Documento(n);
    xNumero = qint32(d.numero);
    xTran = d.tipo;
    Desenlace r = Desenlace::Hecho;
    bool sigue = false;
    if (!corre(
            d, errorNumerado, [&] { r = accion(d); }, &sigue))
        return sigue;
    concluye(n, d, r, marca);
    return true;
}

// One Aprueba per document, outcomes in the order of ds, which decideGrupo pairs with its nodes by
// index.
QList<Desenlace> VentanaAutorizacion::ApruebaGrupo(const QList<DocumentoNodo>& ds) {
    QList<Desenlace> r;
    for (const DocumentoNodo& d : ds) r << Aprueba(d);
    return r;
}

QList<Desenlace> VentanaAutorizacion::AnulaGrupo(const QList<DocumentoNodo>& ds) {
    QList<Desenlace> r;
    for (const DocumentoNodo& d : ds) r << Anula(d);
    return r;
}

void VentanaAutorizacion::MuestraFallaEscritura(const FallaAutorizacion& f) {
    Mensaje(f.mensaje(), kErrorActualizacion, QMessageBox::Ok, QMessageBox::Critical, this);
}

void VentanaAutorizacion::apruebaUna() {
    QTreeWidgetItem* n = oTree->currentItem();
    if (!EsDocumento(n)) return;
    actua(
        n, [this](const DocumentoNodo& d) { return Aprueba(d); }, cfg_.errorAprueba, true);
}

void VentanaAutorizacion::apruebaTodas() {
    QTreeWidgetItem* n = oTree->currentItem();
    // The siblings come from the parent; the question is asked once for the whole run.
    if (!EsDocumento(n) || !n->parent()) return;
    if (!Pregunta(cfg_.preguntaTodas, cfg_.tituloTodas, this)) return;
    // The documents under the clicked one's requester node, as they stand
    // now; each approval sees the ones before it as released.
    QTreeWidgetItem* solicitante = n->parent();
    // Listed before any write because each completed node is deleted, shifting the children's
    // indices.
    QList<QTreeWidgetItem*> documentos;
    for (int i = 0; i < solicitante->childCount(); ++i)
        if (EsDocumento(solicitante->child(i))) documentos << solicitante->child(i);
    // Stops at a database error or a FallaAutorizacion with detieneTodas; other outcomes carry on.
    for (QTreeWidgetItem* d : documentos)
        if (!actua(
                d, [this](const DocumentoNodo& x) { return Aprueba(x); }, cfg_.errorAprueba, true))
            return;
}

void VentanaAutorizacion::anula() {
    QTreeWidgetItem* n = oTree->currentItem();
    if (!EsDocumento(n)) return;
    if (!Pregunta(cfg_.preguntaAnula, cfg_.tituloAnula, this)) return;
    const DocumentoNodo d = Documento(n);
    // A document no longer pending is reported as changed and removed with no reason asked and no
    // write.
    if (!Pendiente(d)) {
        actua(
            n, [](const DocumentoNodo&) { return Desenlace::Cambiado; }, cfg_.errorAnula, false);
        return;
    }
    // The reason is asked first; with or without it the annulment goes on.
    RegistraAnulacion(cfg_.codigoAnulacion, d.numero);
    actua(
        n, [this](const DocumentoNodo& x) { return Anula(x); }, cfg_.errorAnula, false);
}

void VentanaAutorizacion::decideGrupo(bool aprueba) {
    QTreeWidgetItem* n = oTree->currentItem();
    if (!EsDocumento(n) || !n->parent()) return;
    // Every document shown under the clicked one's parent, as it stands now.
    QList<QTreeWidgetItem*> nodos;
    QList<DocumentoNodo> ds;
    for (int i = 0; i < n->parent()->childCount(); ++i)
        if (QTreeWidgetItem* x = n->parent()->child(i); EsDocumento(x)) {
            nodos << x;
            ds << Documento(x);
        }
    // The clicked document sets xNumero and xTran and numbers both the reason and any failure
    // message.
    const DocumentoNodo elegido = Documento(n);
    xNumero = qint32(elegido.numero);
    xTran = elegido.tipo;
    QList<Desenlace> rs;
    if (!aprueba) {
        if (!Pregunta(cfg_.preguntaAnula, cfg_.tituloAnula, this)) return;
        // The reason is asked once, and only while something is left to reject.
        if (std::any_of(ds.cbegin(), ds.cend(), [this](const DocumentoNodo& d) { return Pendiente(d); }))
            RegistraAnulacion(cfg_.codigoAnulacion, elegido.numero);
        else
            rs = QList<Desenlace>(ds.size(), Desenlace::Cambiado);
    }
    // The group write runs only when no outcomes were set beforehand; a failure leaves every node
    // in place.
    if (rs.isEmpty() && !corre(elegido, aprueba ? cfg_.errorAprueba : cfg_.errorAnula,
                               [&] { rs = aprueba ? ApruebaGrupo(ds) : AnulaGrupo(ds); }))
        return;
    // A missing outcome counts as Hecho, and only approvals tag their nodes.
    for (int i = 0; i < nodos.size(); ++i) concluye(nodos[i], ds[i], rs.value(i, Desenlace::Hecho), aprueba);
}

}  // namespace korva
