#include "patterns/VentanaLineas.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QFocusEvent>
#include <QFrame>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QToolBar>
#include <QVBoxLayout>
#include <stdexcept>

#include "patterns/BarraRegistro.h"
#include "patterns/ValidaCampo.h"
#include "platform/Clave.h"
#include "platform/Db.h"
#include "platform/Mensajes.h"
#include "comun/BrowseCatalogo.h"
#include "comun/Estado.h"
#include "comun/MsgC.h"
#include "comun/Rutinas.h"

namespace korva {

namespace {

// An amount box out of editing: a whole number with thousands commas.
QString TextoImporte(double v) { return QLocale(QLocale::English).toString(v, 'f', 0); }

constexpr int kPaso = 20;          // row pitch: 300 twips
constexpr int kTituloGrilla = 18;  // the column headings over row 0

const QString kTituloError = QStringLiteral("Error de Datos");
const QString kAvisoBlanco = QStringLiteral(
    "Se encontro una linea en Blanco, por favor Borrar con CTRL + D, de lo contrario los registros "
    "siguientes no se grabaran, Verifique");
const QString kAvisoRelacion = QStringLiteral("Se requiere valor existente, en tabla relacionada");
const QString kAvisoLleno =
    QStringLiteral("La ultima linea esta ocupada, no se puede insertar otra linea, Verifique");
const QString kAvisoClave = QStringLiteral("Valor para ese campo no valido");

// Hourglass pointer while a step runs.
struct Reloj {
    Reloj() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~Reloj() { QApplication::restoreOverrideCursor(); }
    Reloj(const Reloj&) = delete;
    Reloj& operator=(const Reloj&) = delete;
};

QString nombreFila(const QString& arreglo, int i) {
    return arreglo + QLatin1Char('(') + QString::number(i) + QLatin1Char(')');
}

QString textoDe(const QWidget* w) {
    if (auto* e = qobject_cast<const QLineEdit*>(w)) return e->text();
    if (auto* c = qobject_cast<const QCheckBox*>(w))
        return c->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
    if (auto* cb = qobject_cast<const QComboBox*>(w)) return cb->currentText();
    return {};
}

// Runs an event handler; a database error is shown, never thrown into Qt.
template <class F>
void protege(F&& f) {
    try {
        f();
    } catch (const DbError& e) {
        MensajeError(e.texto, kTituloError);
    } catch (const std::exception& e) {
        MensajeError(QString::fromLocal8Bit(e.what()), kTituloError);
    }
}

}  // namespace

// ------------------------------------------------------------ BuscaLineaBlanco

int BuscaLineaBlanco(const QStringList& textos, int nUltimo) {
    const int fin = std::min<int>(nUltimo, int(textos.size()) - 1);
    int b = -1;
    for (int i = 0; i <= fin; ++i)
        if (textos[i].isEmpty()) {
            b = i;
            break;
        }
    if (b < 0) return nUltimo;
    for (int f = b + 1; f <= fin; ++f)
        if (!textos[f].isEmpty()) return f - 1;
    return nUltimo;
}

int BuscaLineaBlanco(const QList<QWidget*>& oMatriz, int nUltimo) {
    QStringList t;
    for (QWidget* w : oMatriz) t << textoDe(w);
    return BuscaLineaBlanco(t, nUltimo);
}

// ------------------------------------------------------------ construction

VentanaLineas::VentanaLineas(DefinicionLineas def, QWidget* parent)
    : QMainWindow(parent), def_(std::move(def)) {
    construye();
}

VentanaLineas::~VentanaLineas() = default;

void VentanaLineas::construye() {
    setObjectName(def_.nombre);
    setWindowTitle(def_.titulo);

    Tbar = new BarraRegistro(this);
    Tbar->setObjectName(QStringLiteral("Tbar"));
    connect(static_cast<BarraRegistro*>(Tbar), &BarraRegistro::ButtonClick, this,
            [this](const QString& k) { protege([&] { EjecutaAccion(k); }); });
    addToolBar(Tbar);

    auto* central = new QWidget(this);
    auto* v = new QVBoxLayout(central);

    zona_ = new QGridLayout;
    int fila = 0;
    for (int c = 0; c < def_.encabezado.size(); ++c) {
        const CampoEncabezado& d = def_.encabezado[c];
        QWidget* w = nullptr;
        switch (d.tipo) {
            case CampoEncabezado::Tipo::Combo: {
                auto* cb = new QComboBox(central);
                w = cb;
                break;
            }
            case CampoEncabezado::Tipo::Marca:
                w = new QCheckBox(d.etiqueta, central);
                break;
            default: {
                auto* e = new QLineEdit(central);
                if (d.largo > 0) e->setMaxLength(d.largo);
                if (d.tipo == CampoEncabezado::Tipo::Clave) e->setEchoMode(QLineEdit::Password);
                if (d.tipo == CampoEncabezado::Tipo::Numero) e->setAlignment(Qt::AlignRight);
                w = e;
            }
        }
        w->setObjectName(d.nombre);
        w->setFixedWidth(d.ancho);
        w->installEventFilter(this);
        if (d.tipo != CampoEncabezado::Tipo::Marca) {
            auto* l = new QLabel(d.etiqueta, central);
            l->setObjectName(QStringLiteral("Label_") + d.nombre);
            zona_->addWidget(l, fila, 0);
        }
        zona_->addWidget(w, fila, 1, Qt::AlignLeft);
        encabezado_ << w;
        ++fila;
    }
    okNew = new QLabel(QStringLiteral("Nuevo"), central);
    okNew->setObjectName(QStringLiteral("okNew"));
    okNew->hide();
    okFind = new QLabel(QStringLiteral("Existe"), central);
    okFind->setObjectName(QStringLiteral("okFind"));
    okFind->hide();
    zona_->addWidget(okNew, 0, 2);
    zona_->addWidget(okFind, 0, 3);
    zona_->setColumnStretch(4, 1);
    v->addLayout(zona_);

    if (!def_.tituloGrilla.isEmpty()) {
        auto* t = new QLabel(def_.tituloGrilla, central);
        t->setObjectName(QStringLiteral("LabelGrilla"));
        v->addWidget(t);
    }

    // The grid: row 0 of every array as designed; rows 1 to n come at the
    // first activation.
    oMarco = new QFrame(central);
    oMarco->setObjectName(QStringLiteral("oMarco"));
    oMarco->setFrameShape(QFrame::StyledPanel);
    int x = 4;
    for (int f = 0; f < def_.campos.size(); ++f) {
        const CampoLinea& d = def_.campos[f];
        auto* h = new QLabel(d.titulo, oMarco);
        h->setGeometry(x, 0, d.ancho, kTituloGrilla);
        x += d.ancho + 2;
        if (!d.etiqueta.isEmpty()) {
            auto* he = new QLabel(d.tituloEtiqueta, oMarco);
            he->setGeometry(x, 0, d.anchoEtiqueta, kTituloGrilla);
            x += d.anchoEtiqueta + 2;
        }
        filas_ << QList<QWidget*>{};
        etiquetas_ << QList<QLabel*>{};
    }
    oMove = new QScrollBar(Qt::Vertical, oMarco);
    oMove->setObjectName(QStringLiteral("oMove"));
    oMove->setGeometry(x + 2, kTituloGrilla, 17, def_.visibles * kPaso);
    connect(oMove, &QScrollBar::valueChanged, this, [this] { UbicaLineas(); });
    oMarco->setFixedSize(x + 24, kTituloGrilla + def_.visibles * kPaso + 4);
    for (int f = 0; f < def_.campos.size(); ++f) creaCampoLinea(f, 0);
    AjustaBarra();
    UbicaLineas();
    v->addWidget(oMarco);
    v->addStretch(1);
    setCentralWidget(central);
}

QWidget* VentanaLineas::creaCampoLinea(int f, int i) {
    const CampoLinea& d = def_.campos[f];
    QWidget* w = nullptr;
    if (d.tipo == CampoLinea::Tipo::Marca) {
        auto* c = new QCheckBox(oMarco);
        w = c;
    } else {
        auto* e = new QLineEdit(oMarco);
        if (!d.mascara.isEmpty()) e->setInputMask(d.mascara);
        if (d.largo > 0) e->setMaxLength(d.largo);
        if (d.tipo == CampoLinea::Tipo::Numero) e->setAlignment(Qt::AlignRight);
        w = e;
    }
    w->setObjectName(nombreFila(d.nombre, i));
    w->installEventFilter(this);
    w->hide();
    filas_[f] << w;
    if (!d.etiqueta.isEmpty()) {
        auto* l = new QLabel(oMarco);
        l->setObjectName(nombreFila(d.etiqueta, i));
        l->setFrameShape(QFrame::Panel);
        l->setFrameShadow(QFrame::Sunken);
        l->hide();
        etiquetas_[f] << l;
    }
    return w;
}

void VentanaLineas::CreaLineas() {
    Reloj r;
    for (int i = int(filas_.value(0).size()); i <= def_.n; ++i)
        for (int f = 0; f < def_.campos.size(); ++f) creaCampoLinea(f, i);
    // The tab order follows the grid: row by row, field by field.
    QWidget* previo = encabezado_.isEmpty() ? nullptr : encabezado_.last();
    for (int i = 0; i <= def_.n; ++i)
        for (int f = 0; f < def_.campos.size(); ++f) {
            if (previo) setTabOrder(previo, filas_[f][i]);
            previo = filas_[f][i];
        }
    AjustaBarra();
    UbicaLineas();
}

void VentanaLineas::showEvent(QShowEvent* e) {
    QMainWindow::showEvent(e);
    if (activada_) return;
    activada_ = true;
    CreaLineas();
    protege([&] { PrimeraActivacion(); });
}

void VentanaLineas::PrimeraActivacion() {
    if (!claveTexto().isEmpty()) {
        preparaClave();
        if (existeEncabezado(claveTexto())) {
            buscaClave();
            return;
        }
    }
    muestraPrimero();
}

void VentanaLineas::Presenta(const QString& clave) {
    if (QLineEdit* k = claveEdit()) k->setText(clave);
    if (activada_) protege([&] { buscaClave(); });
    if (isHidden()) setWindowModality(Qt::NonModal);
    show();
    raise();
    activateWindow();
}

// ------------------------------------------------------------ access to controls

QWidget* VentanaLineas::campoEncabezado(const QString& nombre) const {
    for (QWidget* w : encabezado_)
        if (w->objectName() == nombre) return w;
    return nullptr;
}

QLineEdit* VentanaLineas::claveEdit() const { return qobject_cast<QLineEdit*>(encabezado_.value(0)); }

QString VentanaLineas::claveTexto() const { return claveEdit() ? claveEdit()->text() : QString(); }

QWidget* VentanaLineas::campo(int f, int i) const {
    if (f < 0 || f >= filas_.size() || i < 0 || i >= filas_[f].size()) return nullptr;
    return filas_[f][i];
}

QLabel* VentanaLineas::etiqueta(int f, int i) const {
    if (f < 0 || f >= etiquetas_.size() || i < 0 || i >= etiquetas_[f].size()) return nullptr;
    return etiquetas_[f][i];
}

QString VentanaLineas::textoCampo(int f, int i) const { return textoDe(campo(f, i)); }

double VentanaLineas::numeroCampo(int f, int i) const { return LeeNumero(textoCampo(f, i)).value_or(0.0); }

void VentanaLineas::fijaCampo(int f, int i, const QVariant& valor) {
    QWidget* w = campo(f, i);
    if (auto* c = qobject_cast<QCheckBox*>(w)) {
        c->setChecked(valor.toBool());
    } else if (auto* e = qobject_cast<QLineEdit*>(w)) {
        if (valor.isNull())
            e->clear();
        else if (def_.campos[f].tipo == CampoLinea::Tipo::Numero)
            e->setText(QString::number(valor.toDouble(), 'g', 15));
        else
            e->setText(valor.toString());
    }
}

QVariant VentanaLineas::valorEncabezado(int i) const {
    const CampoEncabezado& d = def_.encabezado[i];
    QWidget* w = encabezado_[i];
    switch (d.tipo) {
        case CampoEncabezado::Tipo::Marca:
            return qobject_cast<QCheckBox*>(w)->isChecked();
        case CampoEncabezado::Tipo::Numero:
            return valorNumerico(textoDe(w));
        case CampoEncabezado::Tipo::Combo: {
            const QString t = textoDe(w);
            return t.isEmpty() ? QVariant() : QVariant(t);
        }
        default:
            return textoDe(w);
    }
}

void VentanaLineas::fijaEncabezado(int i, const QVariant& valor) {
    const CampoEncabezado& d = def_.encabezado[i];
    QWidget* w = encabezado_[i];
    switch (d.tipo) {
        case CampoEncabezado::Tipo::Marca:
            qobject_cast<QCheckBox*>(w)->setChecked(valor.toBool());
            break;
        case CampoEncabezado::Tipo::Combo: {
            auto* cb = qobject_cast<QComboBox*>(w);
            const QString t = valor.toString();
            int k = cb->findText(t, Qt::MatchFixedString);
            // A stored value the list lacks (added since the list was read)
            // is offered too, so saving the row never drops it.
            if (k < 0 && !t.isEmpty()) {
                cb->addItem(t);
                k = cb->count() - 1;
            }
            cb->setCurrentIndex(k);
            break;
        }
        case CampoEncabezado::Tipo::Clave:
            // A password box never shows what is stored.
            qobject_cast<QLineEdit*>(w)->clear();
            break;
        case CampoEncabezado::Tipo::Numero:
            qobject_cast<QLineEdit*>(w)->setText(
                valor.isNull() ? QString() : TextoImporte(valor.toDouble()));
            break;
        default:
            qobject_cast<QLineEdit*>(w)->setText(valor.isNull() ? QString() : valor.toString());
    }
}

double VentanaLineas::valorNumerico(const QString& texto) {
    // Amount boxes show thousands commas; the number is what they group.
    return ValorNumerico(QString(texto).remove(QLatin1Char(',')));
}

// ------------------------------------------------------------ display and load

void VentanaLineas::muestraPrimero() {
    Consulta rs = Conexion().consulta(QStringLiteral("SELECT * FROM %1 ORDER BY %2 LIMIT 1")
                                          .arg(def_.tablaEncabezado, def_.claveEncabezado));
    MuestraRegistro(rs);
}

void VentanaLineas::MuestraRegistro(Consulta& rs) {
    if (!rs.next()) {
        // Nothing found: the new state; what shows stays as it was.
        okNew->show();
        bNuevo_ = true;
        return;
    }
    okNew->hide();
    okFind->show();
    // A stored row is shown: the next save updates it, never adds a second.
    bNuevo_ = false;
    hayRegistro_ = true;
    for (int c = 0; c < def_.encabezado.size(); ++c)
        if (!def_.encabezado[c].columna.isEmpty()) fijaEncabezado(c, rs.value(def_.encabezado[c].columna));
    claveBuscada_ = claveTexto();
    muestraExtras(rs);
    // The row is read: its statement closes before the lines are read.
    rs.query().finish();
    LoadValores();
    if (!def_.permiso.isEmpty()) VerificaAcceso(Tbar, def_.permiso, 2);
}

void VentanaLineas::LimpiaLinea(int i) {
    for (int f = 0; f < def_.campos.size(); ++f) {
        fijaCampo(f, i, QVariant());
        if (QLabel* l = etiqueta(f, i)) l->clear();
    }
}

void VentanaLineas::LoadValores() {
    Reloj r;
    for (int i = 0; i < filas_.value(0).size(); ++i) LimpiaLinea(i);
    oMove->setValue(0);
    const bool numeradas = def_.lineaPor.isEmpty();
    const QString grilla =
        def_.soloLineasDeGrilla || !numeradas ? QStringLiteral(" LIMIT %1").arg(def_.n + 1) : QString();
    Consulta rs = Conexion().consulta(QStringLiteral("SELECT * FROM %1 WHERE %2 = ? ORDER BY %3%4")
                                          .arg(def_.tablaLineas, def_.claveLineas,
                                               numeradas ? QStringLiteral("IdxId") : def_.lineaPor, grilla),
                                      {claveTexto()});
    // Numbered lines are read 0, 1, 2, ... and the reading stops at the first
    // number missing; any lines after the grid's last row. The names of
    // related codes are looked up once the lines are read (one statement at a
    // time).
    int i = 0;
    while (i <= def_.n && i < filas_.value(0).size() && rs.next()) {
        if (numeradas && rs.entero(QStringLiteral("IdxId")) != i) break;
        for (int f = 0; f < def_.campos.size(); ++f) fijaCampo(f, i, rs.value(def_.campos[f].columna));
        ++i;
    }
    rs = Consulta();
    for (int k = 0; k < i; ++k)
        for (int f = 0; f < def_.campos.size(); ++f)
            if (!def_.campos[f].tablaRelacionada.isEmpty() && !textoCampo(f, k).isEmpty())
                buscaRelacionado(f, k);
    AjustaBarra();
    UbicaLineas();
}

bool VentanaLineas::buscaRelacionado(int f, int i) {
    const CampoLinea& d = def_.campos[f];
    Consulta rs = Conexion().consulta(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?")
                                          .arg(d.nombreRelacionado, d.tablaRelacionada, d.claveRelacionada),
                                      {textoCampo(f, i)});
    const bool hay = rs.next();
    if (QLabel* l = etiqueta(f, i)) l->setText(hay ? rs.texto(d.nombreRelacionado) : QString());
    return hay;
}

// ------------------------------------------------------------ scrolling

void VentanaLineas::AjustaBarra() {
    oMove->setMaximum(def_.n);
    oMove->setSingleStep(def_.paso);
    oMove->setPageStep(def_.paso);
    oMove->setVisible(def_.n > def_.visibles - 2);
}

void VentanaLineas::UbicaLineas() {
    const int v = oMove->value();
    for (int f = 0; f < def_.campos.size(); ++f) {
        const int fila = int(filas_[f].size());
        // Column positions follow the headings laid out in construye().
        int x = 4;
        for (int g = 0; g < f; ++g)
            x += def_.campos[g].ancho + 2 +
                 (def_.campos[g].etiqueta.isEmpty() ? 0 : def_.campos[g].anchoEtiqueta + 2);
        const CampoLinea& d = def_.campos[f];
        for (int i = 0; i < fila; ++i) {
            const bool ve = i >= v && i < v + def_.visibles;
            const int y = kTituloGrilla + (i - v) * kPaso;
            QWidget* w = filas_[f][i];
            if (ve) w->setGeometry(x, y, d.ancho, kPaso - 1);
            w->setVisible(ve);
            if (QLabel* l = etiqueta(f, i)) {
                if (ve) l->setGeometry(x + d.ancho + 2, y, d.anchoEtiqueta, kPaso - 1);
                l->setVisible(ve);
            }
        }
    }
}

void VentanaLineas::AvanzaBarra(int i) {
    const int v = oMove->value();
    if (i + 1 >= v + def_.paso) oMove->setValue(v + def_.paso);
}

void VentanaLineas::RetrocedeBarra(int i) {
    const int v = oMove->value();
    if (i >= 1 && i - 1 < v) oMove->setValue(std::max(0, v - def_.paso));
}

// ------------------------------------------------------------ insert and delete

void VentanaLineas::copiaLinea(int desde, int hasta) {
    for (int f = 0; f < def_.campos.size(); ++f) {
        QWidget* a = campo(f, desde);
        QWidget* b = campo(f, hasta);
        if (auto* ca = qobject_cast<QCheckBox*>(a))
            qobject_cast<QCheckBox*>(b)->setChecked(ca->isChecked());
        else
            qobject_cast<QLineEdit*>(b)->setText(qobject_cast<QLineEdit*>(a)->text());
        if (QLabel* l = etiqueta(f, hasta)) l->setText(etiqueta(f, desde)->text());
    }
}

void VentanaLineas::InsertaLinea(int i) {
    // A filled last row would be pushed out of the grid: refused.
    if (lineaLlena(def_.n)) {
        MuestraAviso(campo(0, i), kAvisoLleno);
        return;
    }
    Reloj r;
    for (int k = def_.n; k > i; --k) copiaLinea(k - 1, k);
    LimpiaLinea(i);
}

void VentanaLineas::BorraLinea(int i) {
    Reloj r;
    for (int k = i; k < def_.n; ++k) copiaLinea(k + 1, k);
    LimpiaLinea(def_.n);
}

// ------------------------------------------------------------ hints and lookups

void VentanaLineas::MuestraAviso(QWidget* junto, const QString& texto) {
    korva::MuestraAviso(this, junto, texto);
}

void VentanaLineas::abreBrowse(QWidget* control, const QString& tabla) {
    const bool clave = control == encabezado_.value(0);
    BrowseCatalogo::Abre(clave ? def_.tipoBrowse : 1, tabla, control, clave && def_.browseModal);
}

void VentanaLineas::SeleccionaTexto(QWidget* control) {
    if (auto* e = qobject_cast<QLineEdit*>(control)) e->selectAll();
}

// ------------------------------------------------------------ events

int VentanaLineas::ubicacion(QObject* o, int* f) const {
    for (int g = 0; g < filas_.size(); ++g) {
        const int i = int(filas_[g].indexOf(static_cast<QWidget*>(o)));
        if (i >= 0) {
            if (f) *f = g;
            return i;
        }
    }
    return -1;
}

bool VentanaLineas::eventFilter(QObject* o, QEvent* e) {
    const int c = int(encabezado_.indexOf(qobject_cast<QWidget*>(o)));
    int f = -1;
    const int i = c >= 0 ? -1 : ubicacion(o, &f);
    if (c < 0 && i < 0) return QMainWindow::eventFilter(o, e);

    // Amount boxes show thousands grouping while they are not being edited.
    const bool importe = c >= 0 && def_.encabezado[c].tipo == CampoEncabezado::Tipo::Numero;
    switch (e->type()) {
        case QEvent::FocusIn:
            if (importe) {
                auto* ed = static_cast<QLineEdit*>(o);
                ed->setText(ed->text().remove(QLatin1Char(',')));
            }
            SeleccionaTexto(static_cast<QWidget*>(o));
            break;
        case QEvent::FocusOut: {
            if (importe) {
                auto* ed = static_cast<QLineEdit*>(o);
                bool ok = false;
                const double v = ed->text().remove(QLatin1Char(',')).trimmed().toDouble(&ok);
                if (ok) ed->setText(TextoImporte(v));
            }
            const auto razon = static_cast<QFocusEvent*>(e)->reason();
            // A message box or another window taking the focus is not leaving the field.
            if (ocupada_ || razon == Qt::ActiveWindowFocusReason || razon == Qt::PopupFocusReason) break;
            ocupada_ = true;
            protege([&] {
                if (c == 0)
                    alSalirClave();
                else if (i >= 0) {
                    alSalirCampoLinea(f, i);
                    campoLineaDejado(f, i);
                }
            });
            ocupada_ = false;
            break;
        }
        case QEvent::KeyPress: {
            auto* k = static_cast<QKeyEvent*>(e);
            bool hecho = false;
            protege([&] {
                hecho = c >= 0 ? teclaEnCabecera(c, k->key(), k->modifiers())
                               : teclaLinea(f, i, k->key(), k->modifiers());
            });
            if (hecho) return true;
            break;
        }
        default:
            break;
    }
    return QMainWindow::eventFilter(o, e);
}

void VentanaLineas::enfocaCampo(int f, int i) {
    if (QWidget* w = campo(f, i)) w->setFocus(Qt::OtherFocusReason);
}

bool VentanaLineas::teclaLinea(int f, int i, int tecla, Qt::KeyboardModifiers mods) {
    if (teclaFila(f, i, tecla, mods)) return true;
    if (mods & Qt::ControlModifier) {
        if (tecla == Qt::Key_I)
            InsertaLinea(i);
        else if (tecla == Qt::Key_D)
            BorraLinea(i);
        else
            return false;
        return true;
    }
    switch (tecla) {
        case Qt::Key_F4:
            if (!def_.campos[f].browse.isEmpty()) abreBrowse(campo(f, i), def_.campos[f].browse);
            return true;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            if (f + 1 < def_.campos.size()) {
                enfocaCampo(f + 1, i);
            } else if (i < def_.n) {
                AvanzaBarra(i);
                enfocaCampo(0, i + 1);
            }
            return true;
        case Qt::Key_Down:
            if (i < def_.n) {
                AvanzaBarra(i);
                enfocaCampo(f, i + 1);
            }
            return true;
        case Qt::Key_Up:
            if (i > 0) {
                RetrocedeBarra(i);
                enfocaCampo(f, i - 1);
            }
            return true;
        default:
            return false;
    }
}

bool VentanaLineas::teclaEnCabecera(int c, int tecla, Qt::KeyboardModifiers mods) {
    if (teclaEncabezado(c, tecla, mods)) return true;
    auto cadena = [&](int desde, int paso) {
        for (int k = desde + paso; k >= 0 && k < encabezado_.size(); k += paso)
            if (def_.encabezado[k].enCadena) return k;
        return -1;
    };
    switch (tecla) {
        case Qt::Key_F4:
            EjecutaAccion(QStringLiteral("Browse"));
            return true;
        case Qt::Key_Up: {
            if (c == 0) return true;
            const int k = cadena(c, -1);
            if (k >= 0) encabezado_[k]->setFocus(Qt::OtherFocusReason);
            return true;
        }
        case Qt::Key_Down:
        case Qt::Key_Return:
        case Qt::Key_Enter: {
            if (!def_.encabezado[c].enCadena) return true;
            const int k = cadena(c, 1);
            if (k >= 0) {
                encabezado_[k]->setFocus(Qt::OtherFocusReason);
            } else {
                oMove->setValue(0);
                enfocaCampo(0, 0);
            }
            return true;
        }
        default:
            return false;
    }
}

void VentanaLineas::alSalirClave() {
    if (!ValidaCampo(claveTexto(), kCampoTexto, claveEdit())) {
        claveEdit()->setFocus(Qt::OtherFocusReason);
        return;
    }
    buscaClave();
}

bool VentanaLineas::buscaClave() {
    preparaClave();
    Consulta rs;
    if (!BuscaRegistro(rs, def_.tablaEncabezado, def_.claveEncabezado + QStringLiteral(" = ?"),
                       {claveTexto()})) {
        MuestraRegistro(rs);
        return true;
    }
    if (!claveNoEncontrada()) claveEdit()->setFocus(Qt::OtherFocusReason);
    return false;
}

bool VentanaLineas::claveNoEncontrada() {
    okFind->hide();
    okNew->show();
    bNuevo_ = true;
    hayRegistro_ = false;
    claveBuscada_ = claveTexto();
    for (int i = 0; i < filas_.value(0).size(); ++i) LimpiaLinea(i);
    oMove->setValue(0);
    return true;
}

void VentanaLineas::alSalirCampoLinea(int f, int i) {
    const CampoLinea& d = def_.campos[f];
    if (d.tablaRelacionada.isEmpty() || textoCampo(f, i).isEmpty()) return;
    if (!ValidaCampo(textoCampo(f, i), kCampoTexto, campo(f, i))) {
        campo(f, i)->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (buscaRelacionado(f, i)) return;
    MuestraAviso(campo(f, i), d.avisoRelacion.isEmpty() ? kAvisoRelacion : d.avisoRelacion);
    campo(f, i)->setFocus(Qt::OtherFocusReason);
}

bool VentanaLineas::revisaRelacionados() {
    for (int i = 0; i <= def_.n && i < filas_.value(0).size(); ++i) {
        if (!lineaLlena(i)) continue;
        for (int f = 0; f < def_.campos.size(); ++f) {
            if (def_.campos[f].tablaRelacionada.isEmpty() || textoCampo(f, i).isEmpty() ||
                buscaRelacionado(f, i))
                continue;
            // The row comes into view before the hint points at it.
            if (i < oMove->value() || i >= oMove->value() + def_.visibles) oMove->setValue(i);
            const QString& aviso = def_.campos[f].avisoRelacion;
            MuestraAviso(campo(f, i), aviso.isEmpty() ? kAvisoRelacion : aviso);
            enfocaCampo(f, i);
            return false;
        }
    }
    return true;
}

// ------------------------------------------------------------ toolbar

void VentanaLineas::EjecutaAccion(const QString& clave) {
    if (clave == QLatin1String("Grabar")) {
        graba();
    } else if (clave == QLatin1String("Salida")) {
        close();
    } else if (clave == QLatin1String("Browse")) {
        QWidget* activo = QApplication::focusWidget();
        if (activo && activo == encabezado_.value(0)) {
            if (!def_.browseEncabezado.isEmpty()) abreBrowse(activo, def_.browseEncabezado);
            return;
        }
        int f = -1;
        if (ubicacion(activo, &f) >= 0 && !def_.campos[f].browse.isEmpty())
            abreBrowse(activo, def_.campos[f].browse);
    } else if (clave == QLatin1String("Borrar")) {
        borra();
    } else if (clave == QLatin1String("Imprimir")) {
        Imprime();
    } else if (clave == QLatin1String("Top") || clave == QLatin1String("Bottom") ||
               clave == QLatin1String("Proximo") || clave == QLatin1String("Previo")) {
        navega(clave);
    }
    // "Foto": nothing.
}

void VentanaLineas::navega(const QString& clave) {
    const QString& T = def_.tablaEncabezado;
    const QString& K = def_.claveEncabezado;
    Consulta rs;
    if (clave == QLatin1String("Top") || clave == QLatin1String("Bottom")) {
        const QString donde =
            def_.filtroExtremos.isEmpty() ? QString() : QStringLiteral(" WHERE ") + def_.filtroExtremos;
        const QString orden = clave == QLatin1String("Top") ? QString() : QStringLiteral(" DESC");
        rs = Conexion().consulta(
            QStringLiteral("SELECT * FROM %1%2 ORDER BY %3%4 LIMIT 1").arg(T, donde, K, orden));
    } else {
        const bool prox = clave == QLatin1String("Proximo");
        const QString op = prox ? QStringLiteral(">") : QStringLiteral("<");
        const QString orden = prox ? QString() : QStringLiteral(" DESC");
        auto pide = [&](const QString& o) {
            return Conexion().consulta(
                QStringLiteral("SELECT * FROM %1 WHERE %2 %3 ? ORDER BY %2%4 LIMIT 1").arg(T, K, o, orden),
                {claveTexto()});
        };
        rs = pide(op);
        if (def_.segundoIntento && !rs.next())
            rs = pide(op + QLatin1Char('='));
        else if (def_.segundoIntento)
            rs.retrocedeUno();
    }
    MuestraRegistro(rs);
}

// ------------------------------------------------------------ save

bool VentanaLineas::existeEncabezado(const QString& clave) const {
    return Conexion().existe(
        QStringLiteral("SELECT 1 FROM %1 WHERE %2 = ?").arg(def_.tablaEncabezado, def_.claveEncabezado),
        {clave});
}

void VentanaLineas::graba() {
    QLineEdit* k = claveEdit();
    if (claveTexto().isEmpty()) {
        MuestraAviso(k, kAvisoClave);
        return;
    }
    // The key typed but not yet searched (a toolbar click takes no focus) is
    // searched first, as leaving its box does: the save then acts on the key
    // the window shows.
    if (claveTexto() != claveBuscada_) {
        buscaClave();
        if (claveTexto() != claveBuscada_) return;
    }
    const int revisadas = def_.ultimaRevisada >= 0 ? def_.ultimaRevisada : def_.n;
    if (def_.revisaBlancos && BuscaLineaBlanco(filas_[0], revisadas) != revisadas) {
        MuestraAviso(campo(0, 0), kAvisoBlanco);
        return;
    }
    const QString clave = claveTexto();
    const bool existe = existeEncabezado(clave);
    if (!existe && !def_.creaEncabezado) {
        MuestraAviso(k, def_.avisoSinEncabezado);
        return;
    }
    if (def_.revisaRelacionadosAlGrabar && !revisaRelacionados()) return;
    if (!revisaGrabar()) return;
    {
        Reloj r;
        enTransaccion(Conexion(), [&] {
            GrabaEncabezado(existe);
            SaveValores();
        });
    }
    if (bNuevo_ && existeEncabezado(clave)) {
        okFind->show();
        okNew->hide();
    }
    bNuevo_ = false;
    hayRegistro_ = true;
    claveBuscada_ = clave;
    despuesDeGrabar();
}

void VentanaLineas::GrabaEncabezado(bool existe) {
    QStringList columnas;
    QVariantList valores;
    for (int c = 1; c < def_.encabezado.size(); ++c) {
        const CampoEncabezado& d = def_.encabezado[c];
        if (d.columna.isEmpty() || !d.graba) continue;
        if (d.tipo == CampoEncabezado::Tipo::Clave) {
            // An empty password box keeps the stored password; a typed one
            // is stored as a salted hash.
            const QString t = textoDe(encabezado_[c]);
            if (t.isEmpty()) continue;
            columnas << d.columna;
            valores << hashClave(t);
            continue;
        }
        columnas << d.columna;
        valores << valorEncabezado(c);
    }
    if (def_.sellos) {
        columnas << QStringLiteral("Usuario") << QStringLiteral("HoraUsuario");
        valores << Login << QDateTime::currentDateTime();
    }
    Db& db = Conexion();
    if (existe) {
        if (columnas.isEmpty()) return;
        QStringList sets;
        for (const QString& c : columnas) sets << c + QStringLiteral(" = ?");
        valores << claveTexto();
        db.ejecuta(QStringLiteral("UPDATE %1 SET %2 WHERE %3 = ?")
                       .arg(def_.tablaEncabezado, sets.join(QStringLiteral(", ")), def_.claveEncabezado),
                   valores);
    } else {
        columnas.prepend(def_.claveEncabezado);
        valores.prepend(claveTexto());
        QStringList marcas;
        for (int i = 0; i < columnas.size(); ++i) marcas << QStringLiteral("?");
        db.ejecuta(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                       .arg(def_.tablaEncabezado, columnas.join(QStringLiteral(", ")),
                            marcas.join(QStringLiteral(", "))),
                   valores);
    }
}

void VentanaLineas::SaveValores() {
    Reloj r;
    Db& db = Conexion();
    Transaccion t(db);
    const QString clave = claveTexto();
    QStringList columnas;
    for (const CampoLinea& d : def_.campos) columnas << d.columna;
    const bool numeradas = def_.lineaPor.isEmpty();
    // A line is found by its number or by its own column: that column is
    // written when the line is added, never updated.
    QStringList sets, marcas;
    for (const QString& c : columnas) {
        if (c != def_.lineaPor) sets << c + QStringLiteral(" = ?");
        marcas << QStringLiteral("?");
    }
    const QString por = numeradas ? QStringLiteral("IdxId") : def_.lineaPor;
    const QString actualiza =
        QStringLiteral("UPDATE %1 SET %2 WHERE %3 = ? AND %4 = ?")
            .arg(def_.tablaLineas, sets.join(QStringLiteral(", ")), def_.claveLineas, por);
    const QString inserta =
        numeradas ? QStringLiteral("INSERT INTO %1 (%2, IdxId, %3) VALUES (?, ?, %4)")
                        .arg(def_.tablaLineas, def_.claveLineas, columnas.join(QStringLiteral(", ")),
                             marcas.join(QStringLiteral(", ")))
                  : QStringLiteral("INSERT INTO %1 (%2, %3) VALUES (?, %4)")
                        .arg(def_.tablaLineas, def_.claveLineas, columnas.join(QStringLiteral(", ")),
                             marcas.join(QStringLiteral(", ")));
    const int fPor = int(columnas.indexOf(def_.lineaPor));
    // Filled rows become lines 0, 1, 2, ... in grid order; every stored line
    // after the last one written goes, so no gap and no hidden line remains.
    int nIdx = 0;
    for (int i = 0; i <= def_.n && i < filas_.value(0).size(); ++i) {
        if (!lineaLlena(i)) continue;
        QVariantList v, cambios;
        for (int f = 0; f < def_.campos.size(); ++f) {
            switch (def_.campos[f].tipo) {
                case CampoLinea::Tipo::Marca:
                    v << qobject_cast<QCheckBox*>(campo(f, i))->isChecked();
                    break;
                case CampoLinea::Tipo::Numero:
                    v << numeroCampo(f, i);
                    break;
                default:
                    v << textoCampo(f, i);
            }
            if (f != fPor) cambios << v.last();
        }
        const QVariant linea = numeradas ? QVariant(nIdx) : v.value(fPor);
        const bool existe = db.existe(QStringLiteral("SELECT 1 FROM %1 WHERE %2 = ? AND %3 = ?")
                                          .arg(def_.tablaLineas, def_.claveLineas, por),
                                      {clave, linea});
        if (existe && !sets.isEmpty())
            db.ejecuta(actualiza, cambios + QVariantList{clave, linea});
        else if (!existe)
            db.ejecuta(inserta, numeradas ? QVariantList{clave, nIdx} + v : QVariantList{clave} + v);
        ++nIdx;
    }
    if (numeradas)
        db.ejecuta(
            QStringLiteral("DELETE FROM %1 WHERE %2 = ? AND IdxId >= ?%3")
                .arg(def_.tablaLineas, def_.claveLineas,
                     def_.soloLineasDeGrilla ? QStringLiteral(" AND IdxId <= %1").arg(def_.n) : QString()),
            {clave, nIdx});
    t.commit();
}

// ------------------------------------------------------------ delete

void VentanaLineas::borra() {
    if (claveTexto() != claveBuscada_) {
        buscaClave();
        if (claveTexto() != claveBuscada_) return;
    }
    // Only a stored key that the window shows is deleted.
    if (!hayRegistro_ || !existeEncabezado(claveTexto())) return;
    if (!Pregunta(
            QStringLiteral("Esta seguro de Borrar el Registro \r\nLas relaciones si las hay seran borradas"),
            QStringLiteral("Borrado de Registro"), this))
        return;
    try {
        enTransaccion(Conexion(), [&] { BorraRegistro(); });
    } catch (const DbError&) {
        Mensaje(def_.textoErrorBorrar, QString(), QMessageBox::Ok, QMessageBox::Information, this);
        return;
    }
    muestraPrimero();
}

void VentanaLineas::BorraRegistro() {
    Conexion().ejecuta(
        QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(def_.tablaEncabezado, def_.claveEncabezado),
        {claveTexto()});
}

}  // namespace korva
