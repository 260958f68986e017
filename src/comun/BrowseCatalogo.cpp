#include "comun/BrowseCatalogo.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlField>
#include <QSqlRecord>
#include <QTreeWidget>
#include <initializer_list>

#include "comun/BrowseCatalogoStore.h"
#include "comun/Estado.h"
#include "comun/Textos.h"
#include "comun/Ventanas.h"
#include "platform/Db.h"
#include "platform/Mensajes.h"

namespace korva {

namespace {

int px(int twips) { return twips / 15; }

bool esTextoOEntero(QMetaType::Type t) {
    return t == QMetaType::QString || t == QMetaType::Int || t == QMetaType::LongLong ||
           t == QMetaType::UInt || t == QMetaType::ULongLong;
}

bool esEntero(QMetaType::Type t) { return t != QMetaType::QString; }

QString textoValor(const QVariant& v) {
    if (v.isNull()) return QString();
    if (v.typeId() == QMetaType::QDateTime) return textoFecha(v.toDateTime());
    if (v.typeId() == QMetaType::Double) return QString::number(v.toDouble(), 'g', 15);
    return v.toString();
}

// The entry of a fixed list that stands for key `t`: its text, or the key it
// keeps as data (alone, or first of several), blanks and case aside.
int entradaDeClave(const QComboBox* c, const QString& t) {
    const int k = c->findText(t);
    if (k >= 0 || t.trimmed().isEmpty()) return k;
    for (int i = 0; i < c->count(); ++i) {
        const QVariant d = c->itemData(i);
        const QString clave = d.typeId() == QMetaType::QStringList ? d.toStringList().value(0) : d.toString();
        if (clave.trimmed().compare(t.trimmed(), Qt::CaseInsensitive) == 0) return i;
    }
    return -1;
}

// Writes the chosen key into the caller's box, whatever kind of box it is.
void ponTexto(QWidget* w, const QString& t) {
    if (auto* e = qobject_cast<QLineEdit*>(w))
        e->setText(t);
    else if (auto* c = qobject_cast<QComboBox*>(w))
        c->isEditable() ? c->setEditText(t) : c->setCurrentIndex(entradaDeClave(c, t));
    else if (w)
        w->setProperty("text", t);
}

}  // namespace

BrowseCatalogo::BrowseCatalogo() {
    setObjectName(QStringLiteral("BrowseCatalogo"));
    setWindowTitle(QStringLiteral("Buscar"));
    resize(px(7410), px(6825));

    Label3 = new QLabel(QStringLiteral("Escoja Filtro de Buqueda ==>"), this);
    Label3->setObjectName(QStringLiteral("Label3"));
    Label3->setGeometry(px(360), px(600), px(1695), px(330));
    oIndices = new QComboBox(this);
    oIndices->setObjectName(QStringLiteral("oIndices"));
    oIndices->setGeometry(px(2055), px(720), px(3255), px(315));
    oIndices->setToolTip(QStringLiteral("Se escoje el Campo por el cual se desea realizar la Busqueda"));
    Check1 = new QCheckBox(QStringLiteral("Búsqueda Avanzada"), this);
    Check1->setObjectName(QStringLiteral("Check1"));
    Check1->setGeometry(px(5580), px(660), px(1800), px(330));
    Label1 = new QLabel(QStringLiteral("Digite el Criterio de Búsqueda ==>"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(px(360), px(1155), px(1695), px(330));
    ollave = new QLineEdit(this);
    ollave->setObjectName(QStringLiteral("ollave"));
    ollave->setGeometry(px(2055), px(1230), px(3255), px(330));
    ollave->setToolTip(
        QStringLiteral("Se escribe la Descripcion o el codigo por el cual se va a realizar la busqueda"));
    osale = new QPushButton(QStringLiteral("Salir"), this);
    osale->setObjectName(QStringLiteral("osale"));
    osale->setGeometry(px(5520), px(1200), px(1215), px(375));
    osale->setAutoDefault(false);
    // The captions whole: the boxes and buttons start where the longer caption ends.
    const int anchoEtiqueta =
        qMax(px(1695), qMax(Label3->sizeHint().width(), Label1->sizeHint().width()) + px(60));
    const int x = px(360) + anchoEtiqueta;
    Label3->setGeometry(px(360), px(600), anchoEtiqueta, px(330));
    Label1->setGeometry(px(360), px(1155), anchoEtiqueta, px(330));
    oIndices->setGeometry(x, px(720), px(3255), px(315));
    ollave->setGeometry(x, px(1230), px(3255), px(330));
    Check1->setGeometry(x + px(3525), px(660), qMax(px(1800), Check1->sizeHint().width()), px(330));
    osale->setGeometry(x + px(3465), px(1200), qMax(px(1215), osale->sizeHint().width()), px(375));
    resize(qMax(width(), qMax(Check1->geometry().right(), osale->geometry().right()) + px(180)), height());
    ListView1 = new QTreeWidget(this);
    ListView1->setObjectName(QStringLiteral("ListView1"));
    ListView1->setRootIsDecorated(false);
    ListView1->setUniformRowHeights(true);
    ListView1->setSelectionBehavior(QAbstractItemView::SelectRows);
    ListView1->setAllColumnsShowFocus(true);
    otabla = new QLabel(this);
    otabla->setObjectName(QStringLiteral("otabla"));
    otabla->setFont(QFont(QStringLiteral("Arial"), 8));

    // Escape is watched on every control: some (the field list) would take
    // it as a key of their own.
    for (QWidget* w : std::initializer_list<QWidget*>{ListView1, ollave, oIndices, Check1, osale})
        w->installEventFilter(this);

    connect(ollave, &QLineEdit::textChanged, this, [this] {
        if (x_Tipo == 1 && cargada_ && !desdeLista_) busca();
    });
    connect(ollave, &QLineEdit::returnPressed, this, &QWidget::close);
    connect(osale, &QPushButton::clicked, this, &QWidget::close);
    // A choice of field (also the same one again) clears the box, which in
    // search mode lists the first rows in the order of that field.
    auto eligeCampo = [this] {
        if (!cargada_) return;
        ollave->setFocus();
        if (ollave->text().isEmpty()) {
            if (x_Tipo == 1) busca();
        } else {
            ollave->clear();
        }
    };
    connect(oIndices, &QComboBox::currentIndexChanged, this, eligeCampo);
    connect(oIndices, &QComboBox::activated, this, eligeCampo);
    // A row clicked puts its key in the key box without searching again:
    // the list stays, so the double click that follows lands on that row.
    connect(ListView1, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* it) { eligeFila(it); });
    connect(ListView1, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* it) {
        eligeFila(it);
        close();
    });
}

void BrowseCatalogo::Abre(int x_Tipo, const QString& xtabla, QWidget* dControl, bool modal,
                          const QVariantList& xvalores) {
    auto* b = Ventanas::instancia<BrowseCatalogo>();
    if (b->cargada_) {
        // One lookup at a time: an open one only changes the receiving box.
        b->dControl = dControl;
        b->raise();
        b->activateWindow();
        return;
    }
    b->x_Tipo = x_Tipo;
    b->xtabla = xtabla;
    b->xvalores = xvalores;
    b->dControl = dControl;
    b->Mostrar(modal);
}

void BrowseCatalogo::Mostrar(bool modal) {
    // The one instance stays made and hidden between lookups; each showing
    // loads the variables anew, as a fresh window would.
    setAttribute(Qt::WA_DeleteOnClose, false);
    if (!cargada_ && !carga()) {
        cierre();
        return;
    }
    if (modal) {
        exec();
    } else {
        setModal(false);
        show();
        raise();
        activateWindow();
        ollave->setFocus();
    }
}

void BrowseCatalogo::eligeFila(QTreeWidgetItem* it) {
    if (!it) return;
    desdeLista_ = true;
    ollave->setText(it->text(0));
    desdeLista_ = false;
}

bool BrowseCatalogo::carga() {
    cerrada_ = false;
    cancelada_ = false;
    // Nothing of an earlier lookup stays: no key (an empty source hands back
    // an empty text), no list, and the first search runs with "Búsqueda
    // Avanzada" clear.
    desdeLista_ = true;
    ollave->clear();
    desdeLista_ = false;
    ListView1->clear();
    Check1->setChecked(false);
    Consulta rs;
    try {
        rs = BrowseCatalogoStore::Lista(Conexion(), xtabla, xvalores, kFilasLista);
    } catch (const DbError& e) {
        MensajeError(e.texto, QString::fromLatin1(kTituloPrograma), this);
        return false;
    }
    if (!rs.next()) {
        Mensaje(textos::kNoHayDatos, QString(), QMessageBox::Ok, QMessageBox::Information, this);
        return false;
    }
    rs.retrocedeUno();
    otabla->setText(xtabla);

    const QSqlRecord r = rs.record();
    campos_.clear();
    buscables_.clear();
    enteros_.clear();
    // Headings and search fields show the names as the schema declares them;
    // searches name the fields as the engine answered them.
    const QStringList cabeceras = BrowseCatalogoStore::Nombres(xtabla, r);
    QStringList ofrecidos;
    for (int i = 0; i < r.count(); ++i) {
        const QSqlField f = r.field(i);
        campos_ << f.name();
        const auto tipo = QMetaType::Type(f.metaType().id());
        if (esTextoOEntero(tipo)) {
            buscables_ << f.name();
            ofrecidos << cabeceras.value(i);
            if (esEntero(tipo)) enteros_ << f.name();
        }
    }
    oIndices->clear();
    oIndices->addItems(ofrecidos);
    if (!buscables_.isEmpty()) oIndices->setCurrentIndex(0);

    ListView1->clear();
    ListView1->setColumnCount(int(campos_.size()));
    ListView1->setHeaderLabels(cabeceras);
    for (int i = 0; i < r.count(); ++i) {
        const int largo = r.field(i).length();
        // 60 twips (4 pixels) for each character of the field's size.
        ListView1->setColumnWidth(i, largo > 0 ? qBound(40, largo * 4, 400) : 100);
    }
    Muestra(rs);

    cargada_ = true;
    if (QTreeWidgetItem* primero = ListView1->topLevelItem(0)) {
        ListView1->setCurrentItem(primero);
        ollave->setText(primero->text(0));  // in search mode this runs the first search
    }
    Check1->setChecked(true);
    return true;
}

void BrowseCatalogo::Muestra(Consulta& rs) {
    ListView1->clear();
    QList<QTreeWidgetItem*> filas;
    const int n = int(campos_.size());
    while (filas.size() < kFilasLista && rs.next()) {
        auto* it = new QTreeWidgetItem;
        for (int i = 0; i < n; ++i) {
            const QVariant v = rs.value(i);
            it->setText(i, textoValor(v));
            // Figures line up on the right.
            const int t = v.typeId();
            if (t == QMetaType::Double || t == QMetaType::Float || t == QMetaType::Int ||
                t == QMetaType::LongLong)
                it->setTextAlignment(i, Qt::AlignRight | Qt::AlignVCenter);
        }
        filas << it;
    }
    ListView1->addTopLevelItems(filas);
}

void BrowseCatalogo::busca() {
    const QString campo = buscables_.value(oIndices->currentIndex());
    if (campo.isEmpty()) return;  // no searchable field: the list stays
    Consulta rs;
    try {
        rs = BrowseCatalogoStore::Busca(Conexion(), xtabla, xvalores, campo, enteros_.contains(campo),
                                        Check1->isChecked(), ollave->text(), kFilasBusqueda);
        if (!rs.next()) return;  // nothing found: the list stays as it was
    } catch (const DbError&) {
        return;  // a text the field cannot be compared with finds nothing
    }
    rs.retrocedeUno();
    Muestra(rs);
}

bool BrowseCatalogo::eventFilter(QObject* o, QEvent* e) {
    if (e->type() == QEvent::FocusIn && o == ollave) {
        ollave->selectAll();
    } else if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_Escape) {
        // Escape is the user's cancel: the key box holds a row the user may
        // never have chosen (the first one, shown at opening).
        cancela();
        return true;
    } else if (e->type() == QEvent::KeyPress && o == ListView1) {
        auto* k = static_cast<QKeyEvent*>(e);
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            // The highlighted row's key, as the list shows it now.
            QTreeWidgetItem* it = ListView1->currentItem();
            if (!ListView1->selectedItems().isEmpty()) it = ListView1->selectedItems().first();
            eligeFila(it);
            close();
            return true;
        }
        // Any other key that types a character (Backspace among them) closes.
        if (!k->text().isEmpty()) {
            close();
            return true;
        }
    }
    return QDialog::eventFilter(o, e);
}

void BrowseCatalogo::cancela() {
    if (!cerrada_) cancelada_ = true;
    close();
}

void BrowseCatalogo::cierre() {
    if (cerrada_) return;
    cerrada_ = true;
    cargada_ = false;
    if (dControl) {
        // Cancelled, the box is not written at all: its change and
        // focus-loss handlers see nothing to check, its label stays.
        if (!cancelada_) ponTexto(dControl, ollave->text());
        QWidget* ventana = dControl->window();
        if (ventana && ventana != this && ventana->isVisible()) ventana->activateWindow();
        dControl->setFocus(Qt::OtherFocusReason);
    }
}

void BrowseCatalogo::closeEvent(QCloseEvent* e) {
    cierre();
    QDialog::closeEvent(e);
}

void BrowseCatalogo::done(int r) {
    cierre();
    QDialog::done(r);
}

void BrowseCatalogo::keyPressEvent(QKeyEvent* e) {
    // Escape that reaches the window itself cancels as well, instead of the
    // dialog's own rejection, which would hand the key box back.
    if (e->key() == Qt::Key_Escape) {
        cancela();
        return;
    }
    QDialog::keyPressEvent(e);
}

void BrowseCatalogo::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    // Typing goes to the criterion box from the start, modal or not.
    ollave->setFocus(Qt::ActiveWindowFocusReason);
}

void BrowseCatalogo::resizeEvent(QResizeEvent* e) {
    QDialog::resizeEvent(e);
    // The list keeps 500 twips of width and 3000 of height for the margins;
    // a window made smaller keeps a small list rather than a negative one.
    const int ancho = qMax(px(1500), width() - px(500));
    ListView1->setGeometry(px(180), px(1860), ancho, qMax(px(750), height() - px(3000)));
    otabla->setGeometry(px(120), qMax(px(2700), height() - px(1000)), ancho, px(225));
}

}  // namespace korva
