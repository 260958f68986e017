#include "patterns/VentanaTablaCodigos.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QEventLoop>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPointer>
#include <QRegularExpression>
#include <QSqlField>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>
#include <cmath>

#include "patterns/BarraRegistro.h"
#include "platform/Db.h"
#include "platform/Mensajes.h"
#include "comun/BrowseCatalogo.h"
#include "comun/Estado.h"
#include "comun/MsgC.h"
#include "comun/Rutinas.h"

namespace korva {

namespace {

const QString kErrorDatos = QStringLiteral("Error de Datos");

QString formatoDe(const CampoTabla& c) {
    return c.formato.isEmpty() ? QStringLiteral("yyyy/MM/dd") : c.formato;
}

// Texts compare as the database compares them: without case, trailing
// blanks ignored.
bool mismoTexto(const QString& a, const QString& b) {
    auto recorta = [](QString s) {
        while (!s.isEmpty() && s.back().isSpace()) s.chop(1);
        return s;
    };
    return recorta(a).compare(recorta(b), Qt::CaseInsensitive) == 0;
}

QString textoDe(const QVariant& v, const CampoTabla& c) {
    if (v.isNull()) return QString();
    if (c.dato == TipoDato::Fecha || v.typeId() == QMetaType::QDateTime) {
        const QDateTime f = leeFecha(v);
        return f.isValid() ? f.toString(formatoDe(c)) : v.toString();
    }
    if (v.typeId() == QMetaType::Double) return QString::number(v.toDouble(), 'g', 15);
    return v.toString();
}

// A whole number binds as an integer, so integer columns take it on both engines.
QVariant numeroParaSql(double d) {
    if (std::floor(d) == d && std::fabs(d) < 9.0e15) return QVariant(qlonglong(d));
    return QVariant(d);
}

// Whether two readings of a row hold the same values in `columnas`.
bool mismaFila(const QSqlRecord& a, const QSqlRecord& b, const QStringList& columnas) {
    for (const QString& c : columnas) {
        const int ia = a.indexOf(c);
        const int ib = b.indexOf(c);
        if (ia < 0 || ib < 0) continue;  // not a column of the table
        const QVariant x = a.value(ia);
        const QVariant y = b.value(ib);
        if (x.isNull() != y.isNull()) return false;
        if (x.isNull()) continue;
        if (x.typeId() == QMetaType::Double || y.typeId() == QMetaType::Double) {
            if (x.toDouble() != y.toDouble()) return false;
        } else if (x.typeId() == QMetaType::QDateTime || y.typeId() == QMetaType::QDateTime) {
            if (leeFecha(x) != leeFecha(y)) return false;
        } else if (x != y) {
            return false;
        }
    }
    return true;
}

// A number in a display format of the system: an optional text before and
// after the digits, "#,##0" grouping thousands, ".00" the decimals, and an
// optional second section for negative values ("$#,##0;($#,##0)"). The
// workstation's separators show. A text that is no number shows as typed.
QString FormatoNumero(const QString& texto, const QString& formato) {
    if (texto.trimmed().isEmpty()) return texto;
    const auto n = LeeNumero(texto);
    if (!n) return texto;
    const QStringList secciones = formato.split(QLatin1Char(';'));
    const bool negativo = *n < 0 && secciones.size() > 1;
    const QString seccion = negativo ? secciones[1] : secciones[0];
    const qsizetype desde = seccion.indexOf(QRegularExpression(QStringLiteral("[#0]")));
    const qsizetype hasta = seccion.lastIndexOf(QRegularExpression(QStringLiteral("[#0]")));
    if (desde < 0) return texto;
    const QString digitos = seccion.mid(desde, hasta - desde + 1);
    const qsizetype punto = digitos.indexOf(QLatin1Char('.'));
    const int decimales = punto < 0 ? 0 : int(digitos.size() - punto - 1);
    QLocale local;
    local.setNumberOptions(digitos.contains(QLatin1Char(',')) ? QLocale::DefaultNumberOptions
                                                              : QLocale::OmitGroupSeparator);
    const QString cifra = local.toString(negativo ? -*n : *n, 'f', decimales);
    return seccion.left(desde) + cifra + seccion.mid(hasta + 1);
}

}  // namespace

QString VentanaTablaCodigos::ErrorBorradoComun() {
    return QStringLiteral(
        "Error al borrar el registro, existe relaciones con otros archivos las cuales \r\n"
        "             no permiten que se borre este registro, verifique");
}

QString VentanaTablaCodigos::PreguntaBorrado() {
    return QStringLiteral("Esta seguro de Borrar el Registro \r\nLas relaciones si las hay seran borradas");
}

VentanaTablaCodigos::VentanaTablaCodigos(ConfigTablaCodigos config, QWidget* padre)
    : QMainWindow(padre), cfg_(std::move(config)) {
    if (cfg_.unaFila) cfg_.puedeBorrar = false;
    if (cfg_.claves.isEmpty() && !cfg_.campos.isEmpty()) cfg_.claves << cfg_.campos.first().columna;
    construye();
}

VentanaTablaCodigos::~VentanaTablaCodigos() = default;

void VentanaTablaCodigos::construye() {
    setObjectName(cfg_.ventana);
    setWindowTitle(cfg_.titulo);

    Tbar = new BarraRegistro(this, cfg_.barra);
    addToolBar(Qt::TopToolBarArea, Tbar);
    connect(Tbar, &BarraRegistro::ButtonClick, this, &VentanaTablaCodigos::EjecutaAccion);
    // Without a stored row there is nothing to delete.
    if (QAction* b = Tbar->boton(QStringLiteral("Borrar"))) b->setEnabled(false);

    auto* central = new QWidget(this);
    auto* vertical = new QVBoxLayout(central);
    rejilla_ = new QGridLayout;
    vertical->addLayout(rejilla_);
    contenido_ = new QVBoxLayout;
    vertical->addLayout(contenido_);
    vertical->addStretch(1);
    setCentralWidget(central);

    okNew = new QLabel(central);
    okNew->setObjectName(QStringLiteral("okNew"));
    okNew->setPixmap(style()->standardIcon(QStyle::SP_FileIcon).pixmap(16, 16));
    okNew->setToolTip(QStringLiteral("Nuevo"));
    okNew->hide();
    okFind = new QLabel(central);
    okFind->setObjectName(QStringLiteral("okFind"));
    okFind->setPixmap(style()->standardIcon(QStyle::SP_DialogApplyButton).pixmap(16, 16));
    okFind->setToolTip(QStringLiteral("Encontrado"));
    okFind->hide();

    const int nClaves = int(cfg_.claves.size());
    for (int i = 0; i < numCampos(); ++i) {
        const CampoTabla& c = cfg_.campos[i];
        const QString nombre = c.nombre.isEmpty() ? QStringLiteral("MemVar_%1").arg(i + 1) : c.nombre;
        static const QRegularExpression numerado(QStringLiteral("^MemVar_(\\d+)$"));
        const auto m = numerado.match(nombre);
        const QString numero =
            cfg_.etiquetasDelCampo && m.hasMatch() ? m.captured(1) : QString::number(i + 1);
        // A check box carries its own caption.
        QLabel* etiqueta = nullptr;
        if (c.control != TipoControl::Marca) {
            etiqueta = new QLabel(c.titulo, central);
            etiqueta->setObjectName(QStringLiteral("Label") + numero);
        }
        QWidget* w = nullptr;
        switch (c.control) {
            case TipoControl::Texto:
            case TipoControl::Mascara: {
                auto* e = new QLineEdit(central);
                if (c.largo > 0) e->setMaxLength(c.largo);
                e->setReadOnly(c.soloLectura);
                connect(e, &QLineEdit::textEdited, e, [e] { e->setModified(true); });
                w = e;
                break;
            }
            case TipoControl::Memo: {
                auto* m = new QPlainTextEdit(central);
                m->setTabChangesFocus(true);
                m->setReadOnly(c.soloLectura);
                m->setMinimumHeight(120);
                w = m;
                break;
            }
            case TipoControl::Lista: {
                auto* cb = new QComboBox(central);
                cb->setEditable(true);
                cb->setInsertPolicy(QComboBox::NoInsert);
                cb->addItems(c.lista);
                if (c.largo > 0) cb->lineEdit()->setMaxLength(c.largo);
                cb->lineEdit()->installEventFilter(this);
                w = cb;
                break;
            }
            case TipoControl::Marca:
                w = new QCheckBox(c.titulo, central);
                break;
            case TipoControl::FechaSel: {
                auto* d = new QDateTimeEdit(QDateTime::currentDateTime(), central);
                d->setCalendarPopup(true);
                d->setDisplayFormat(c.formato.isEmpty() ? QStringLiteral("yyyy/MM/dd HH:mm") : c.formato);
                w = d;
                break;
            }
        }
        w->setObjectName(nombre);
        if (i < nClaves) {  // the key shows in bold
            QFont negrita = w->font();
            negrita.setBold(true);
            w->setFont(negrita);
        }
        if (!c.tooltip.isEmpty()) w->setToolTip(c.tooltip);
        if (c.ancho > 0)
            w->setFixedWidth(c.ancho);
        else if (c.control != TipoControl::Memo && c.largo > 0)
            w->setFixedWidth(qBound(60, c.largo * 8 + 16, 420));
        w->installEventFilter(this);
        if (etiqueta) etiqueta->setBuddy(w);

        auto* sub = new QLabel(central);
        sub->setObjectName(QStringLiteral("SubLabel") + numero);
        if (c.tablaRelacionada.isEmpty()) sub->hide();

        if (etiqueta)
            rejilla_->addWidget(etiqueta, i, 0,
                                c.control == TipoControl::Memo ? Qt::AlignTop : Qt::Alignment());
        rejilla_->addWidget(w, i, 1, c.control == TipoControl::Memo ? Qt::Alignment() : Qt::AlignLeft);
        if (i == nClaves - 1) {
            auto* iconos = new QHBoxLayout;
            iconos->addWidget(okNew);
            iconos->addWidget(okFind);
            iconos->addWidget(sub);
            iconos->addStretch(1);
            rejilla_->addLayout(iconos, i, 2);
        } else {
            rejilla_->addWidget(sub, i, 2);
        }
        campos_ << w;
        etiquetas_ << etiqueta;
        subLabels_ << sub;
    }
    rejilla_->setColumnStretch(2, 1);
    // The tab order follows the fields, the first field (`campoInicial`) ahead of them.
    QVector<QWidget*> orden;
    const int k = cfg_.campoInicial > 0 && cfg_.campoInicial < campos_.size() ? cfg_.campoInicial : 0;
    if (!campos_.isEmpty()) orden << campos_[k];
    for (int i = 0; i < campos_.size(); ++i)
        if (i != k) orden << campos_[i];
    for (int i = 1; i < orden.size(); ++i) setTabOrder(orden[i - 1], orden[i]);
}

// ---------------------------------------------------------------- fields

int VentanaTablaCodigos::indice(const QString& columna) const {
    for (int i = 0; i < numCampos(); ++i)
        if (cfg_.campos[i].columna.compare(columna, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

QWidget* VentanaTablaCodigos::campo(int i) const {
    return i >= 0 && i < campos_.size() ? campos_[i] : nullptr;
}

QLabel* VentanaTablaCodigos::subLabel(int i) const {
    return i >= 0 && i < subLabels_.size() ? subLabels_[i] : nullptr;
}

bool VentanaTablaCodigos::conFormato(int i) const {
    return i >= 0 && i < numCampos() && cfg_.campos[i].dato == TipoDato::Numero &&
           !cfg_.campos[i].formato.isEmpty() && qobject_cast<QLineEdit*>(campo(i));
}

QString VentanaTablaCodigos::texto(int i) const {
    QWidget* w = campo(i);
    if (conFormato(i) && !w->hasFocus()) return crudos_.value(i);
    if (auto* e = qobject_cast<QLineEdit*>(w)) return e->text();
    if (auto* m = qobject_cast<QPlainTextEdit*>(w)) return m->toPlainText();
    if (auto* cb = qobject_cast<QComboBox*>(w)) return cb->currentText();
    if (auto* d = qobject_cast<QDateTimeEdit*>(w)) return d->text();
    if (auto* m = qobject_cast<QCheckBox*>(w))
        return m->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
    return QString();
}

void VentanaTablaCodigos::ponTexto(int i, const QString& t) {
    QWidget* w = campo(i);
    if (auto* e = qobject_cast<QLineEdit*>(w)) {
        if (conFormato(i)) crudos_[i] = t;
        e->setText(conFormato(i) && !e->hasFocus() ? FormatoNumero(t, cfg_.campos[i].formato) : t);
        e->setModified(false);
    } else if (auto* m = qobject_cast<QPlainTextEdit*>(w)) {
        m->setPlainText(t);
    } else if (auto* cb = qobject_cast<QComboBox*>(w)) {
        const int k = cb->findText(t, Qt::MatchFixedString);
        if (k >= 0) cb->setCurrentIndex(k);
        cb->setEditText(t);
    } else if (auto* d = qobject_cast<QDateTimeEdit*>(w)) {
        const QDateTime f = LeeFechaTexto(t);
        if (f.isValid()) d->setDateTime(f);
    } else if (auto* m = qobject_cast<QCheckBox*>(w)) {
        // A stored flag: 0, empty (Null) or false is not ticked.
        const QString v = t.trimmed().toLower();
        m->setChecked(!(v.isEmpty() || v == QLatin1String("0") || v == QLatin1String("false")));
    }
}

void VentanaTablaCodigos::ponValor(int i, const QVariant& v) {
    if (i < 0 || i >= numCampos()) return;
    if (auto* d = qobject_cast<QDateTimeEdit*>(campo(i))) {
        const QDateTime f = leeFecha(v);
        if (f.isValid()) d->setDateTime(f);
        return;
    }
    ponTexto(i, textoDe(v, cfg_.campos[i]));
}

QVariant VentanaTablaCodigos::valor(int i, bool* ok) const {
    if (ok) *ok = true;
    const CampoTabla& c = cfg_.campos[i];
    if (auto* d = qobject_cast<QDateTimeEdit*>(campo(i))) return d->dateTime();
    if (auto* m = qobject_cast<QCheckBox*>(campo(i))) return m->isChecked() ? 1 : 0;
    const QString t = c.mayusculas ? texto(i).toUpper() : texto(i);
    switch (c.dato) {
        case TipoDato::Texto:
            // No value in a related field is no reference at all.
            if (!c.tablaRelacionada.isEmpty() && t.trimmed().isEmpty())
                return QVariant(QMetaType(QMetaType::QString));
            return t;
        case TipoDato::Numero: {
            if (t.trimmed().isEmpty()) return numeroParaSql(0);
            const auto n = LeeNumero(t);
            if (!n || (c.entero && std::floor(*n) != *n) || (c.minimo && *n < *c.minimo) ||
                (c.maximo && *n > *c.maximo)) {
                if (ok) *ok = false;
                return {};
            }
            return numeroParaSql(*n);
        }
        case TipoDato::Fecha: {
            if (t.trimmed().isEmpty()) return QVariant(QMetaType(QMetaType::QDateTime));
            const QDateTime f = LeeFechaTexto(t);
            if (!f.isValid()) {
                if (ok) *ok = false;
                return {};
            }
            return f;
        }
    }
    return t;
}

bool VentanaTablaCodigos::navegaCampo(int i) const {
    const CampoTabla& c = cfg_.campos[i];
    return c.navega.value_or(c.control != TipoControl::Memo && c.control != TipoControl::Marca);
}

// The field Down and Enter move to from field i: check boxes are passed
// over; -1 past the last field.
int VentanaTablaCodigos::siguienteCampo(int i) const {
    for (int j = i + 1; j < numCampos(); ++j)
        if (cfg_.campos[j].control != TipoControl::Marca) return j;
    return -1;
}

void VentanaTablaCodigos::enfoca(int i) {
    if (QWidget* w = campo(i)) w->setFocus(Qt::OtherFocusReason);
}

// ---------------------------------------------------------------- keys

QStringList VentanaTablaCodigos::textosClave() const {
    QStringList l;
    for (int k = 0; k < cfg_.claves.size(); ++k) l << texto(k);
    return l;
}

QVariantList VentanaTablaCodigos::valoresClave(bool* ok) const {
    QVariantList l;
    bool todo = true;
    for (int k = 0; k < cfg_.claves.size(); ++k) {
        bool v = true;
        l << valor(k, &v);
        todo = todo && v;
    }
    if (ok) *ok = todo;
    return l;
}

QString VentanaTablaCodigos::condicionClave() const {
    QStringList partes;
    for (const QString& k : cfg_.claves) partes << k + QStringLiteral(" = ?");
    return partes.join(QStringLiteral(" AND "));
}

bool VentanaTablaCodigos::claveCambiada() const {
    const QStringList ahora = textosClave();
    if (ahora.size() != claveBuscada_.size()) return true;
    for (int k = 0; k < ahora.size(); ++k)
        if (!mismoTexto(ahora[k], claveBuscada_[k])) return true;
    return false;
}

QSqlRecord VentanaTablaCodigos::leeFila(const QString& resto, const QVariantList& valores) {
    Consulta rs = Conexion().consulta(
        QStringLiteral("SELECT * FROM ") + cfg_.tabla + QLatin1Char(' ') + resto + QStringLiteral(" LIMIT 1"),
        valores);
    if (!rs.next()) return QSqlRecord();
    return rs.record();
}

// ---------------------------------------------------------------- display

void VentanaTablaCodigos::showEvent(QShowEvent* e) {
    QMainWindow::showEvent(e);
    if (!activado_) {
        activado_ = true;
        PrimeraActivacion();
        enfoca(cfg_.campoInicial);
    }
}

void VentanaTablaCodigos::PrimeraActivacion() {
    // The table's first row, or the new-record state of an empty table.
    try {
        MuestraRegistro(leeFila(QStringLiteral("ORDER BY ") + cfg_.claves.join(QStringLiteral(", ")), {}));
    } catch (const DbError& e) {
        MensajeError(e.texto, QString(), this);
    }
}

void VentanaTablaCodigos::MuestraRegistro(const QSqlRecord& fila) {
    if (fila.isEmpty()) {
        // No row: the new-record state; the fields keep their text.
        estadoNuevo();
        return;
    }
    fila_ = fila;
    hayFila_ = true;
    nuevo_ = false;  // a stored row is shown: the next save updates it
    okNew->hide();
    okFind->show();
    claveFila_.clear();
    for (const QString& k : cfg_.claves) claveFila_ << fila.value(k);
    for (int i = 0; i < numCampos(); ++i) {
        const CampoTabla& c = cfg_.campos[i];
        if (fila.indexOf(c.columna) < 0) continue;
        ponValor(i, fila.value(c.columna));
        if (!c.tablaRelacionada.isEmpty()) {
            QString d;
            subLabel(i)->setText(!texto(i).isEmpty() && descripcionRelacionada(i, &d) ? d : QString());
        }
    }
    claveBuscada_ = textosClave();
    AlMostrar(fila);

    // The toolbar check of the profile; the keys it disables stay so.
    if (!cfg_.permiso.isEmpty()) {
        if (QAction* b = Tbar->boton(QStringLiteral("Borrar"))) b->setEnabled(!borrarNegado_);
        try {
            VerificaAcceso(Tbar, cfg_.permiso, 2);
        } catch (const DbError& e) {
            MensajeError(e.texto, QString(), this);
        }
        if (QAction* b = Tbar->boton(QStringLiteral("Borrar")))
            borrarNegado_ = borrarNegado_ || !b->isEnabled();
    }
    ajustaBorrar();
}

void VentanaTablaCodigos::ajustaBorrar() {
    if (QAction* b = Tbar->boton(QStringLiteral("Borrar")))
        b->setEnabled(cfg_.puedeBorrar && hayFila_ && !borrarNegado_);
}

// ---------------------------------------------------------------- actions

void VentanaTablaCodigos::EjecutaAccion(const QString& clave) {
    if (clave == QLatin1String("Grabar")) {
        GrabaRegistro();
    } else if (clave == QLatin1String("Salida")) {
        close();
    } else if (clave == QLatin1String("Browse")) {
        QWidget* activo = focusWidget();
        const int i = int(campos_.indexOf(activo));
        if (i < 0) return;
        QString fuente = cfg_.campos[i].browse;
        if (i == 0 && fuente.isEmpty()) fuente = cfg_.browse.isEmpty() ? cfg_.tabla : cfg_.browse;
        if (fuente.isEmpty()) return;
        BrowseCatalogo::Abre(1, fuente, activo, cfg_.browseModal);
    } else if (clave == QLatin1String("Imprimir")) {
        Imprimir();
    } else if (clave == QLatin1String("Foto")) {
        Foto();
    } else if (clave == QLatin1String("Top") || clave == QLatin1String("Bottom") ||
               clave == QLatin1String("Proximo") || clave == QLatin1String("Previo")) {
        navega(clave);
    } else if (clave == QLatin1String("Borrar")) {
        borra();
    }
}

void VentanaTablaCodigos::navega(const QString& clave) {
    const QString orden = cfg_.claves.join(QStringLiteral(", "));
    QStringList desc;
    for (const QString& k : cfg_.claves) desc << k + QStringLiteral(" DESC");
    const QString ordenDesc = desc.join(QStringLiteral(", "));
    // Row values compare key by key: (k1, k2) > (?, ?).
    const QString tupla =
        cfg_.claves.size() == 1 ? cfg_.claves.first() : QStringLiteral("(") + orden + QStringLiteral(")");
    QStringList marcas;
    for (int k = 0; k < cfg_.claves.size(); ++k) marcas << QStringLiteral("?");
    const QString param = cfg_.claves.size() == 1
                              ? QStringLiteral("?")
                              : QStringLiteral("(") + marcas.join(QStringLiteral(", ")) + QStringLiteral(")");
    const QString primero = QStringLiteral("ORDER BY ") + orden;
    const QString ultimo = QStringLiteral("ORDER BY ") + ordenDesc;
    // The member's fixed conditions: a filter on every step, and on the
    // first and last row whatever they leave out.
    const QString filtro = FiltroNavegacion();
    QStringList extremos;
    if (!cfg_.condicionExtremos.isEmpty())
        extremos << QStringLiteral("(") + cfg_.condicionExtremos + QLatin1Char(')');
    if (!filtro.isEmpty()) extremos << QStringLiteral("(") + filtro + QLatin1Char(')');
    const QString dondeExtremos =
        extremos.isEmpty()
            ? QString()
            : QStringLiteral("WHERE ") + extremos.join(QStringLiteral(" AND ")) + QLatin1Char(' ');
    const QString yFiltro =
        filtro.isEmpty() ? QString() : QStringLiteral(" AND (") + filtro + QLatin1Char(')');
    try {
        if (cfg_.navegacion == Navegacion::EnTabla &&
            !Conexion().existe(QStringLiteral("SELECT 1 FROM ") + cfg_.tabla)) {
            // Nothing to move within; the first showing of an empty table is a new record.
            if (!hayFila_ && !nuevo_) MuestraRegistro(QSqlRecord());
            return;
        }
        QSqlRecord r;
        const QVariantList vFiltro = filtro.isEmpty() ? QVariantList() : ValoresFiltro();
        if (clave == QLatin1String("Top")) {
            r = leeFila(dondeExtremos + primero, vFiltro);
        } else if (clave == QLatin1String("Bottom")) {
            r = leeFila(dondeExtremos + ultimo, vFiltro);
        } else {
            const bool adelante = clave == QLatin1String("Proximo");
            QVariantList v = valoresClave(nullptr) + vFiltro;
            const QString op = adelante ? QStringLiteral(" > ") : QStringLiteral(" < ");
            const QString opIgual = adelante ? QStringLiteral(" >= ") : QStringLiteral(" <= ");
            const QString ord = adelante ? primero : ultimo;
            r = leeFila(QStringLiteral("WHERE ") + tupla + op + param + yFiltro + QLatin1Char(' ') + ord, v);
            if (r.isEmpty()) {
                if (cfg_.navegacion == Navegacion::Reabre)
                    r = leeFila(
                        QStringLiteral("WHERE ") + tupla + opIgual + param + yFiltro + QLatin1Char(' ') + ord,
                        v);
                else if (cfg_.navegacion == Navegacion::EnTabla)
                    r = leeFila(adelante ? ultimo : primero, {});
            }
        }
        MuestraRegistro(r);
    } catch (const DbError& e) {
        MensajeError(e.texto, QString(), this);
        return;
    }
    AlNavegar();
}

bool VentanaTablaCodigos::BuscaClave() {
    bool ok = true;
    const QVariantList v = valoresClave(&ok);
    QSqlRecord r;
    if (ok) {
        try {
            r = leeFila(QStringLiteral("WHERE ") + condicionClave(), v);
        } catch (const DbError& e) {
            // A failed look-up is not "no row": the window stays as it was.
            MensajeError(e.texto, QString(), this);
            return false;
        }
    }
    if (!r.isEmpty()) {
        MuestraRegistro(r);
        return true;
    }
    // Not found: a new record with the key typed, the other fields as the template.
    estadoNuevo();
    return false;
}

void VentanaTablaCodigos::estadoNuevo() {
    fila_ = QSqlRecord();
    hayFila_ = false;
    claveFila_.clear();
    nuevo_ = true;
    okFind->hide();
    okNew->show();
    claveBuscada_ = textosClave();
    ajustaBorrar();
}

bool VentanaTablaCodigos::GrabaRegistro() {
    if (texto(0).trimmed().isEmpty()) return false;
    // A key typed since the last search is looked up first: a changed key
    // is another row, never a rename of the row shown.
    if (!cfg_.unaFila && claveCambiada()) {
        if (BuscaClave()) return false;  // the typed key is stored: its row is shown now
    }
    const bool inserta = cfg_.unaFila ? !hayFila_ : nuevo_;
    if (!inserta && !hayFila_) return false;

    QVariantMap valores;
    const int nClaves = int(cfg_.claves.size());
    for (int i = 0; i < numCampos(); ++i) {
        const CampoTabla& c = cfg_.campos[i];
        if (c.soloLectura) continue;
        if (i < nClaves && !inserta && !cfg_.unaFila && !cfg_.grabaClave)
            continue;  // the stored key stays as stored
        bool ok = true;
        const QVariant v = valor(i, &ok);
        if (!ok) {
            MensajeError(c.dato == TipoDato::Fecha ? QStringLiteral("Fecha no valida")
                                                   : QStringLiteral("Valor para ese campo no valido"),
                         kErrorDatos, this);
            enfoca(i);
            return false;
        }
        valores.insert(c.columna, v);
    }
    if (cfg_.sellos != Sellos::Ninguno) valores.insert(QStringLiteral("Usuario"), Login);
    if (cfg_.sellos == Sellos::UsuarioHora)
        valores.insert(QStringLiteral("HoraUsuario"), QDateTime::currentDateTime());
    if (!PreparaGrabacion(valores)) return false;
    if (cfg_.revisaRelacionadosAlGrabar && !revisaRelacionados()) return false;

    QVariantList claveNueva;
    for (const QString& k : cfg_.claves) claveNueva << (valores.contains(k) ? valores.value(k) : QVariant());
    if (!inserta && !cfg_.unaFila) claveNueva = claveFila_;

    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        enTransaccion(Conexion(), [&] {
            QStringList cols;
            QVariantList vals;
            for (auto it = valores.cbegin(); it != valores.cend(); ++it) {
                cols << it.key();
                vals << it.value();
            }
            if (inserta) {
                QStringList marcas;
                for (int k = 0; k < cols.size(); ++k) marcas << QStringLiteral("?");
                Conexion().ejecuta(
                    QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                        .arg(cfg_.tabla, cols.join(QStringLiteral(", ")), marcas.join(QStringLiteral(", "))),
                    vals);
            } else {
                // The row as it stands now, locked until the end of the save: a
                // value this save writes that another workstation changed since
                // the row was shown is refused, not overwritten.
                Consulta actual = Conexion().consulta(
                    QStringLiteral("SELECT * FROM %1 WHERE %2%3")
                        .arg(cfg_.tabla, condicionClave(),
                             Conexion().esPostgres() ? QStringLiteral(" FOR UPDATE") : QString()),
                    claveFila_);
                if (!actual.next())
                    throw DbError(QStringLiteral("El registro ya no existe; otra estación lo borró"));
                if (!mismaFila(actual.record(), fila_, cols))
                    throw DbError(
                        QStringLiteral("Otra estación cambió el registro después de mostrarlo; vuelva a "
                                       "mostrarlo antes de grabar"));
                QStringList sets;
                for (const QString& c : cols) sets << c + QStringLiteral(" = ?");
                const int n = Conexion().ejecuta(
                    QStringLiteral("UPDATE %1 SET %2 WHERE %3")
                        .arg(cfg_.tabla, sets.join(QStringLiteral(", ")), condicionClave()),
                    vals + claveFila_);
                if (n == 0) throw DbError(QStringLiteral("El registro ya no existe; otra estación lo borró"));
            }
            GrabaDetalle(claveNueva);
        });
    } catch (const DbError& e) {
        QApplication::restoreOverrideCursor();
        MensajeError(e.texto, kErrorDatos, this);
        return false;
    }
    QApplication::restoreOverrideCursor();
    // Show the row as stored: found, no longer new.
    try {
        const QSqlRecord r = leeFila(QStringLiteral("WHERE ") + condicionClave(), claveNueva);
        if (!r.isEmpty()) MuestraRegistro(r);
    } catch (const DbError& e) {
        MensajeError(e.texto, QString(), this);
    }
    nuevo_ = false;
    return true;
}

void VentanaTablaCodigos::borra() {
    if (!cfg_.puedeBorrar || !hayFila_) return;
    if (Mensaje(PreguntaBorrado(), QStringLiteral("Borrado de Registro"), QMessageBox::Yes | QMessageBox::No,
                QMessageBox::NoIcon, this) != QMessageBox::Yes)
        return;
    const QVariantList clave = claveFila_;
    try {
        enTransaccion(Conexion(), [&] {
            BorraDetalle(clave);
            Conexion().ejecuta(QStringLiteral("DELETE FROM %1 WHERE %2").arg(cfg_.tabla, condicionClave()),
                               clave);
        });
    } catch (const DbError&) {
        Mensaje(cfg_.errorBorrado.isEmpty() ? ErrorBorradoComun() : cfg_.errorBorrado, QString(),
                QMessageBox::Ok, QMessageBox::Warning, this);
        return;
    }
    // The row is gone: the table's first row, or the new-record state when
    // it was the last one.
    navega(QStringLiteral("Top"));
}

// ---------------------------------------------------------------- field events

bool VentanaTablaCodigos::ValidaCampo(int i) {
    if (!cfg_.validaTipos) return true;
    return korva::ValidaCampo(texto(i), cfg_.campos[i].tipo, campo(i));
}

void VentanaTablaCodigos::SeleccionaTexto(QWidget* control) {
    QLineEdit* e = qobject_cast<QLineEdit*>(control);
    if (auto* cb = qobject_cast<QComboBox*>(control)) e = cb->lineEdit();
    if (!e) return;
    // After the click that gave the focus has placed its caret.
    QPointer<QLineEdit> p(e);
    QTimer::singleShot(0, e, [p] {
        if (p && p->hasFocus()) p->selectAll();
    });
}

void VentanaTablaCodigos::MuestraAviso(QWidget* dForm, QWidget* dControl, const QString& sMsg,
                                       int TypeOfButton) {
    korva::MuestraAviso(dForm ? dForm : this, dControl, sMsg, TypeOfButton);
}

void VentanaTablaCodigos::dejaCampo(int i) {
    const CampoTabla& c = cfg_.campos[i];
    if (c.mayusculas && texto(i) != texto(i).toUpper()) {
        auto* e = qobject_cast<QLineEdit*>(campo(i));
        const bool tocado = e && e->isModified();
        ponTexto(i, texto(i).toUpper());
        if (e) e->setModified(tocado);
    }
    const int ultimaClave = int(cfg_.claves.size()) - 1;
    const int tipo = i <= ultimaClave || !c.tablaRelacionada.isEmpty() ? int(kCampoTexto) : c.tipo;
    if (cfg_.validaTipos && !korva::ValidaCampo(texto(i), tipo, campo(i))) {
        devuelveFoco(i);
        return;
    }
    if (i == ultimaClave && !cfg_.unaFila) {
        if (!cfg_.buscaSoloSiCambia || claveCambiada()) BuscaClave();
    } else if (!c.tablaRelacionada.isEmpty()) {
        buscaRelacionado(i);
    }
    CampoDejado(i);
}

bool VentanaTablaCodigos::descripcionRelacionada(int i, QString* descripcion) {
    const CampoTabla& c = cfg_.campos[i];
    try {
        Consulta rs =
            Conexion().consulta(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ? LIMIT 1")
                                    .arg(c.descripcionRelacionada, c.tablaRelacionada, c.claveRelacionada),
                                {texto(i)});
        if (!rs.next()) return false;
        *descripcion = rs.value(0).toString();
        return true;
    } catch (const DbError&) {
        return false;  // a look-up that cannot run finds nothing
    }
}

void VentanaTablaCodigos::buscaRelacionado(int i) {
    if (texto(i).isEmpty()) return;
    QString descripcion;
    const bool hallado = descripcionRelacionada(i, &descripcion);
    if (hallado) {
        subLabel(i)->setText(descripcion);
        return;
    }
    subLabel(i)->clear();
    MuestraAviso(this, campo(i), QStringLiteral("Se requiere valor existente, en tabla relacionada"), 0);
    devuelveFoco(i);
}

bool VentanaTablaCodigos::revisaRelacionados() {
    for (int i = 0; i < numCampos(); ++i) {
        if (cfg_.campos[i].tablaRelacionada.isEmpty() || texto(i).isEmpty()) continue;
        QString descripcion;
        if (descripcionRelacionada(i, &descripcion)) continue;
        subLabel(i)->clear();
        MuestraAviso(this, campo(i), QStringLiteral("Se requiere valor existente, en tabla relacionada"), 0);
        enfoca(i);
        return false;
    }
    return true;
}

// The focus goes back into field i once the move that left it is over.
void VentanaTablaCodigos::devuelveFoco(int i) {
    QPointer<QWidget> w = campo(i);
    QTimer::singleShot(0, this, [w] {
        if (w) w->setFocus(Qt::OtherFocusReason);
    });
}

void VentanaTablaCodigos::GrabaPorTeclado() {
    // The keyboard saves only where the toolbar's "Grabar" would: a profile
    // without the right to save is refused here too.
    QAction* grabar = Tbar->boton(QStringLiteral("Grabar"));
    if (!grabar || !grabar->isEnabled() || !Tbar->isEnabled()) return;
    if (GrabaRegistro() && !cfg_.unaFila && cfg_.grabarVuelveAClave) enfoca(0);
}

bool VentanaTablaCodigos::eventFilter(QObject* o, QEvent* e) {
    int i = int(campos_.indexOf(qobject_cast<QWidget*>(o)));
    if (i < 0) {
        // The keys typed in an editable list reach its line edit.
        for (int j = 0; j < campos_.size() && i < 0; ++j)
            if (auto* cb = qobject_cast<QComboBox*>(campos_[j]); cb && cb->lineEdit() == o) i = j;
        if (i < 0 || e->type() != QEvent::KeyPress) return QMainWindow::eventFilter(o, e);
    }
    switch (e->type()) {
        case QEvent::FocusIn:
            // A formatted number is edited as typed.
            if (conFormato(i)) static_cast<QLineEdit*>(campo(i))->setText(crudos_.value(i));
            SeleccionaTexto(campo(i));
            break;
        case QEvent::FocusOut: {
            if (conFormato(i)) {
                auto* e = static_cast<QLineEdit*>(campo(i));
                crudos_[i] = e->text();
                e->setText(FormatoNumero(crudos_[i], cfg_.campos[i].formato));
            }
            // Switching to another window or a popup is not leaving the field.
            const auto razon = static_cast<QFocusEvent*>(e)->reason();
            if (razon != Qt::ActiveWindowFocusReason && razon != Qt::PopupFocusReason) dejaCampo(i);
            break;
        }
        case QEvent::KeyPress: {
            auto* k = static_cast<QKeyEvent*>(e);
            const CampoTabla& c = cfg_.campos[i];
            if (TeclaCampo(i, k->key(), k->modifiers())) return true;
            if (k->key() == Qt::Key_F4) {
                if (c.control == TipoControl::Texto) EjecutaAccion(QStringLiteral("Browse"));
                return true;
            }
            if (!navegaCampo(i)) break;
            if (k->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) break;
            if (k->key() == Qt::Key_Up) {
                for (int j = i - 1; j >= 0; --j)
                    if (navegaCampo(j) || j == 0) {
                        enfoca(j);
                        break;
                    }
                return true;
            }
            if (k->key() == Qt::Key_Down || k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
                const int j = siguienteCampo(i);
                if (j < 0)
                    GrabaPorTeclado();
                else
                    enfoca(j);
                return true;
            }
            break;
        }
        default:
            break;
    }
    return QMainWindow::eventFilter(o, e);
}

void VentanaTablaCodigos::MuestraModal() {
    QPointer<VentanaTablaCodigos> yo(this);
    setWindowModality(Qt::ApplicationModal);
    show();
    raise();
    activateWindow();
    QEventLoop bucle;
    connect(this, &QObject::destroyed, &bucle, &QEventLoop::quit);
    // A window that is hidden without being deleted ends the wait as well.
    QTimer vigia;
    connect(&vigia, &QTimer::timeout, &bucle, [&] {
        if (!yo || !yo->isVisible()) bucle.quit();
    });
    vigia.start(100);
    bucle.exec();
}

}  // namespace korva
