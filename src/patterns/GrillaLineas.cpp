/*
 * Builds a scrolling grid of line rows inside a QFrame. Each column holds one widget per row, a
 * QLineEdit or QCheckBox with an optional QLabel beside it, stored column-first in filas_ and
 * etiquetas_. The constructor creates row 0 and CreaLineas fills rows up to n_. Scrolling never
 * recreates widgets: UbicaLineas moves and shows only the rows in the scroll bar's window.
 * fija/valor translate between values and box text, including formatted numbers that remember the
 * exact value shown. ponLineas and lineas move whole line lists in and out, InsertaLinea and
 * BorraLinea shift rows through copiaLinea, and the event filter on every cell drives validation
 * on leaving a field and the keyboard navigation.
 */
#include "patterns/GrillaLineas.h"

#include <QApplication>
#include <QCheckBox>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTimer>

#include "comun/BrowseCatalogo.h"
#include "comun/Estado.h"
#include "comun/MsgC.h"
#include "comun/Textos.h"
#include "patterns/EstadoRegistro.h"
#include "patterns/RegistroTabla.h"
#include "platform/Reloj.h"

namespace korva {

namespace {

// Vertical pitch of one row in pixels; a cell is drawn one pixel shorter, leaving a gap.
constexpr int kPaso = 20;          // row pitch: 300 twips
constexpr int kTituloGrilla = 18;  // the column headings over row 0

// A number column with a display format ("$#,##0.00;($#,##0.00)") shows
// its value in it while the box is not being edited; the box keeps the
// value it shows (property `valorMostrado`), so a value with more decimals
// than the format reads back unchanged.
const char* const kValorMostrado = "valorMostrado";
const char* const kTextoMostrado = "textoMostrado";

// Only number columns that carry a display format take the formatted path in fija, valor and focus
// handling.
bool conFormato(const Campo& d) { return d.dato == TipoDato::Numero && !d.formato.isEmpty(); }

// Literal text before and after the digits of one section of a format.
QPair<QString, QString> marcoFormato(const QString& seccion) {
    // Finds the first '#' or '0' and the last digit-format character. For "($#,##0.00)" that gives
    // the frame "($" before and ")" after.
    static const QRegularExpression digito(QStringLiteral("[#0]"));
    const qsizetype ini = seccion.indexOf(digito);
    if (ini < 0) return {seccion, QString()};
    qsizetype fin = seccion.size() - 1;
    while (fin >= 0 && !QStringLiteral("#0.,").contains(seccion.at(fin))) --fin;
    return {seccion.left(ini), seccion.mid(fin + 1)};
}

QString textoFormato(double v, const QString& formato) {
    const QStringList secciones = formato.split(QLatin1Char(';'));
    // A negative value uses the second section with its sign removed, so the brackets of that
    // section mark it; with one section the value keeps its sign.
    if (v < 0 && secciones.size() > 1) return FormateaNumero(-v, secciones[1]);
    return FormateaNumero(v, secciones[0]);
}

// A text in the format read as the number rule's text: the frame of the
// negative section gives "-", that of the first section goes.
QString sinFormato(const QString& texto, const QString& formato) {
    const QString t = texto.trimmed();
    const QStringList secciones = formato.split(QLatin1Char(';'));
    // Sections are tried from the last one back, so the negative frame wins over the positive one.
    // For "$#,##0.00;($#,##0.00)", "($1.500,50)" becomes "-1.500,50" and "$1.500,50" becomes
    // "1.500,50".
    for (qsizetype k = secciones.size() - 1; k >= 0; --k) {
        const auto [antes, despues] = marcoFormato(secciones[k]);
        if (antes.isEmpty() && despues.isEmpty()) continue;
        // The text must be longer than its frame, so a bare "$" or "()" is returned as it stands.
        if (t.size() > antes.size() + despues.size() && t.startsWith(antes) && t.endsWith(despues)) {
            const QString cifra = t.mid(antes.size(), t.size() - antes.size() - despues.size());
            return k > 0 ? QLatin1Char('-') + cifra : cifra;
        }
    }
    return texto;
}

// Shows `v` formatted in the box and keeps it as the value shown.
void muestraFormato(QLineEdit* e, const Campo& d, double v) {
    e->setText(textoFormato(v, d.formato));
    e->setProperty(kValorMostrado, v);
    // As the box holds it (its length limit may have cut it).
    e->setProperty(kTextoMostrado, e->text());
}

const QString kAvisoLleno =
    QStringLiteral("La ultima linea esta ocupada, no se puede insertar otra linea, Verifique");

QString nombreFila(const QString& arreglo, int i) {
    return arreglo + QLatin1Char('(') + QString::number(i) + QLatin1Char(')');
}

QString textoDe(const QWidget* w) {
    if (auto* e = qobject_cast<const QLineEdit*>(w)) return e->text();
    if (auto* c = qobject_cast<const QCheckBox*>(w))
        return c->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
    return {};
}

int anchoDe(const Campo& c) {
    // A hidden column (or one of negative width) takes no place, nor the gap after it.
    if (c.oculto || c.ancho < 0) return -2;
    // With 90 as the default width, a hidden column's -2 cancels the 2-pixel gap added after it,
    // so the next column starts where the hidden one would have begun.
    return c.ancho > 0 ? c.ancho : 90;
}

}  // namespace

int BuscaLineaBlanco(const QStringList& textos, int nUltimo) {
    // With textos "A","","","B" and nUltimo 9, the first blank is 1 and the next filled row is 3,
    // so the answer is 2. If no row is blank, or nothing is filled after the blank, nUltimo is
    // returned.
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

GrillaLineas::GrillaLineas(QList<Campo> columnas, int n, QWidget* padre, int visibles, int paso)
    : QFrame(padre), columnas_(std::move(columnas)), n_(n), visibles_(visibles), paso_(paso) {
    setObjectName(QStringLiteral("oMarco"));
    setFrameShape(QFrame::StyledPanel);
    // Headings and the scroll bar use the same running x that x(f) recomputes, so the two must add
    // widths and label gaps alike.
    int xx = 4;
    for (const Campo& d : columnas_) {
        auto* h = new QLabel(d.titulo, this);
        h->setObjectName(QStringLiteral("Titulo_") + d.nombre);
        h->setGeometry(xx, 0, anchoDe(d), kTituloGrilla);
        h->setVisible(!d.oculto && d.ancho >= 0);
        titulos_ << h;
        xx += anchoDe(d) + 2;
        if (!d.etiqueta.isEmpty()) {
            auto* he = new QLabel(d.tituloEtiqueta, this);
            he->setGeometry(xx, 0, d.anchoEtiqueta, kTituloGrilla);
            xx += d.anchoEtiqueta + 2;
        }
        filas_ << QList<QWidget*>{};
        etiquetas_ << QList<QLabel*>{};
    }
    oMove = new QScrollBar(Qt::Vertical, this);
    oMove->setObjectName(QStringLiteral("oMove"));
    oMove->setGeometry(xx + 2, kTituloGrilla, 17, visibles_ * kPaso);
    connect(oMove, &QScrollBar::valueChanged, this, [this] { UbicaLineas(); });
    setFixedSize(xx + 24, kTituloGrilla + visibles_ * kPaso + 4);
    // Only row 0 exists after construction; CreaLineas must be called for rows 1..n_.
    for (int f = 0; f < columnas_.size(); ++f) creaCampo(f, 0);
    AjustaBarra();
    UbicaLineas();
}

int GrillaLineas::x(int f) const {
    int xx = 4;
    for (int g = 0; g < f; ++g)
        xx += anchoDe(columnas_[g]) + 2 +
              (columnas_[g].etiqueta.isEmpty() ? 0 : columnas_[g].anchoEtiqueta + 2);
    return xx;
}

// The widget is appended to filas_[f], so rows must be created in order, each i equal to the
// column's current count. Columns without a label never fill etiquetas_[f], and etiqueta() then
// returns null.
QWidget* GrillaLineas::creaCampo(int f, int i) {
    const Campo& d = columnas_[f];
    QWidget* w = nullptr;
    if (d.control == TipoControl::Marca) {
        auto* c = new QCheckBox(this);
        c->setEnabled(modo_ == Modo::Edicion && !d.soloLectura);
        w = c;
    } else {
        auto* e = new QLineEdit(this);
        if (!d.mascara.isEmpty()) e->setInputMask(d.mascara);
        if (d.largo > 0) e->setMaxLength(d.largo);
        if (d.dato == TipoDato::Numero) e->setAlignment(Qt::AlignRight);
        e->setReadOnly(modo_ == Modo::Lectura || d.soloLectura);
        w = e;
    }
    w->setObjectName(nombreFila(d.nombre, i));
    if (d.oculto) w->setFocusPolicy(Qt::NoFocus);
    if (!d.tooltip.isEmpty()) w->setToolTip(d.tooltip);
    w->installEventFilter(this);
    w->hide();
    filas_[f] << w;
    if (!d.etiqueta.isEmpty()) {
        auto* l = new QLabel(this);
        l->setObjectName(nombreFila(d.etiqueta, i));
        l->setFrameShape(QFrame::Panel);
        l->setFrameShadow(QFrame::Sunken);
        l->hide();
        etiquetas_[f] << l;
    }
    return w;
}

void GrillaLineas::CreaLineas(QWidget* previo) {
    Reloj r;
    // Starting from filasCreadas() makes repeated calls add only missing rows; rows run from 0 to
    // n_ inclusive, n_ + 1 in all.
    for (int i = filasCreadas(); i <= n_; ++i)
        for (int f = 0; f < columnas_.size(); ++f) creaCampo(f, i);
    // The tab order follows the grid: row by row, field by field.
    for (int i = 0; i <= n_; ++i)
        for (int f = 0; f < columnas_.size(); ++f) {
            if (columnas_[f].oculto) continue;
            // The chain begins at previo, so the grid follows that widget in tab order; hidden
            // columns are left out of the chain.
            if (previo) setTabOrder(previo, filas_[f][i]);
            previo = filas_[f][i];
        }
    AjustaBarra();
    UbicaLineas();
}

// A grid without columns reports 0 rows.
int GrillaLineas::filasCreadas() const { return int(filas_.value(0).size()); }

void GrillaLineas::ponModo(Modo m) {
    modo_ = m;
    for (int f = 0; f < filas_.size(); ++f)
        for (QWidget* w : filas_[f]) {
            if (auto* e = qobject_cast<QLineEdit*>(w))
                e->setReadOnly(m == Modo::Lectura || columnas_[f].soloLectura ||
                               filasLectura_.contains(int(filas_[f].indexOf(w))));
            if (auto* c = qobject_cast<QCheckBox*>(w))
                c->setEnabled(m == Modo::Edicion && !columnas_[f].soloLectura);
        }
}

QWidget* GrillaLineas::campo(int f, int i) const {
    if (f < 0 || f >= filas_.size() || i < 0 || i >= filas_[f].size()) return nullptr;
    return filas_[f][i];
}

QLabel* GrillaLineas::etiqueta(int f, int i) const {
    if (f < 0 || f >= etiquetas_.size() || i < 0 || i >= etiquetas_[f].size()) return nullptr;
    return etiquetas_[f][i];
}

int GrillaLineas::ubicacion(const QObject* o, int* f) const {
    for (int g = 0; g < filas_.size(); ++g) {
        // Searches every column's rows; the answer is the row index, with the column written
        // through f.
        const int i = int(filas_[g].indexOf(static_cast<QWidget*>(const_cast<QObject*>(o))));
        if (i >= 0) {
            if (f) *f = g;
            return i;
        }
    }
    return -1;
}

QString GrillaLineas::texto(int f, int i) const { return textoDe(campo(f, i)); }

QVariant GrillaLineas::valor(int f, int i, bool* ok) const {
    if (auto* c = qobject_cast<QCheckBox*>(campo(f, i))) {
        if (ok) *ok = true;
        return c->isChecked();
    }
    const Campo& d = columnas_[f];
    if (conFormato(d)) {
        QWidget* w = campo(f, i);
        const QString t = texto(f, i);
        // While the box still shows the text it was formatted with, the stored double is read back
        // with 17 significant digits, so 12.3456 shown as "$12,35" stays 12.3456.
        if (!t.isEmpty() && w->property(kTextoMostrado).toString() == t)
            return LeeValorCampo(d, QString::number(w->property(kValorMostrado).toDouble(), 'g', 17), ok);
        // Text the user changed is stripped of the format frame before it is parsed.
        return LeeValorCampo(d, sinFormato(t, d.formato), ok);
    }
    // A number shown in its kind's shorter form stands for the value shown.
    return ValorCajaCampo(d, campo(f, i), texto(f, i), ok);
}

void GrillaLineas::fija(int f, int i, const QVariant& v) {
    QWidget* w = campo(f, i);
    if (auto* c = qobject_cast<QCheckBox*>(w)) {
        c->setChecked(v.toBool());
    } else if (auto* e = qobject_cast<QLineEdit*>(w)) {
        bool ok = false;
        const double n = v.toDouble(&ok);
        // Null or non-numeric values in a formatted column take the plain path, so an empty row
        // shows an empty box.
        if (conFormato(columnas_[f]) && !v.isNull() && ok) {
            muestraFormato(e, columnas_[f], n);
        } else {
            e->setText(TextoValorCampo(columnas_[f], v));
            RecuerdaValorCampo(e, v, e->text());
        }
    }
}

void GrillaLineas::fijaTexto(int f, int i, const QString& t) {
    QWidget* w = campo(f, i);
    if (auto* c = qobject_cast<QCheckBox*>(w))
        c->setChecked(!(t.isEmpty() || t == QLatin1String("0")));
    else if (auto* e = qobject_cast<QLineEdit*>(w)) {
        // A text put here stands for itself, not for the value shown before.
        e->setProperty(kTextoMostrado, QVariant());
        OlvidaValorCampo(e);
        e->setText(t);
    }
}

void GrillaLineas::ponFilaLectura(int i, bool lectura) {
    if (lectura)
        filasLectura_.insert(i);
    else
        filasLectura_.remove(i);
    for (int f = 0; f < filas_.size(); ++f)
        if (auto* e = qobject_cast<QLineEdit*>(campo(f, i)))
            e->setReadOnly(modo_ == Modo::Lectura || columnas_[f].soloLectura || lectura);
}

void GrillaLineas::ponCeldaCerrada(int f, int i, bool cerrada) {
    if (cerrada)
        celdasCerradas_.insert({f, i});
    else
        celdasCerradas_.remove({f, i});
    // A closed cell is disabled outright, so it cannot be focused, unlike a read-only row.
    if (auto* e = qobject_cast<QLineEdit*>(campo(f, i))) e->setEnabled(!cerrada);
}

void GrillaLineas::fijaOculto(int i, const QVariantMap& valores) {
    if (valores.isEmpty())
        ocultos_.remove(i);
    else
        ocultos_.insert(i, valores);
}

void GrillaLineas::LimpiaLinea(int i) {
    // Locks are released first, so the cleared row is fully editable for whatever moves into it.
    if (filasLectura_.contains(i)) ponFilaLectura(i, false);
    for (int f = 0; f < columnas_.size(); ++f)
        if (celdaCerrada(f, i)) ponCeldaCerrada(f, i, false);
    ocultos_.remove(i);
    for (int f = 0; f < columnas_.size(); ++f) {
        fija(f, i, QVariant());
        if (QLabel* l = etiqueta(f, i)) l->clear();
    }
}

void GrillaLineas::copiaLinea(int desde, int hasta) {
    for (int f = 0; f < columnas_.size(); ++f) {
        // fijaTexto wipes the target's remembered values, so they are copied back after it, and
        // the order matters.
        fijaTexto(f, hasta, texto(f, desde));
        // A moved row keeps the values it was shown with.
        CopiaValorCampo(campo(f, desde), campo(f, hasta));
        for (const char* p : {kValorMostrado, kTextoMostrado})
            campo(f, hasta)->setProperty(p, campo(f, desde)->property(p));
        if (QLabel* l = etiqueta(f, hasta)) {
            l->setText(etiqueta(f, desde)->text());
            l->setToolTip(etiqueta(f, desde)->toolTip());
        }
        ponCeldaCerrada(f, hasta, celdaCerrada(f, desde));
    }
    ponFilaLectura(hasta, filaLectura(desde));
    fijaOculto(hasta, oculto(desde));
}

bool GrillaLineas::InsertaLinea(int i) {
    // When lineaLlena reports the last row, inserting would push its contents off the grid, so the
    // insertion is refused.
    if (lineaLlena(n_)) {
        MuestraAviso(campo(0, i), kAvisoLleno);
        return false;
    }
    Reloj r;
    // With n_ 9 and i 3, rows 8→9, 7→8 … 3→4 are copied from the bottom up so nothing is
    // overwritten before it is moved, then row 3 is cleared.
    for (int k = n_; k > i; --k) copiaLinea(k - 1, k);
    LimpiaLinea(i);
    return true;
}

void GrillaLineas::BorraLinea(int i) {
    Reloj r;
    // Rows below i move up one by one and the last row is left empty.
    for (int k = i; k < n_; ++k) copiaLinea(k + 1, k);
    LimpiaLinea(n_);
}

void GrillaLineas::AjustaBarra() {
    oMove->setMaximum(n_);
    oMove->setSingleStep(paso_);
    oMove->setPageStep(paso_);
    // With visibles_ 10, the bar appears from n_ 9, that is 10 rows, upward.
    oMove->setVisible(n_ > visibles_ - 2);
}

void GrillaLineas::UbicaLineas() {
    const int v = oMove->value();
    for (int f = 0; f < columnas_.size(); ++f) {
        const int xx = x(f);
        const Campo& d = columnas_[f];
        for (int i = 0; i < filas_[f].size(); ++i) {
            const bool ve = i >= v && i < v + visibles_ && !d.oculto && d.ancho >= 0;
            // With the bar at 5, row 7 is placed at 18 + 2·20 = 58; rows outside v .. v +
            // visibles_ - 1 are hidden rather than moved.
            const int y = kTituloGrilla + (i - v) * kPaso;
            QWidget* w = filas_[f][i];
            if (ve) w->setGeometry(xx, y, anchoDe(d), kPaso - 1);
            w->setVisible(ve);
            if (QLabel* l = etiqueta(f, i)) {
                if (ve) l->setGeometry(xx + anchoDe(d) + 2, y, d.anchoEtiqueta, kPaso - 1);
                l->setVisible(ve);
            }
        }
    }
}

void GrillaLineas::AvanzaBarra(int i) {
    const int v = oMove->value();
    // With paso_ 5 and the bar at 0, moving down from row 4 scrolls to 5, since row 5 would
    // otherwise be out of view.
    if (i + 1 >= v + paso_) oMove->setValue(v + paso_);
}

void GrillaLineas::RetrocedeBarra(int i) {
    const int v = oMove->value();
    // The bar scrolls back only when the row above i lies above the top row, and never below 0.
    if (i >= 1 && i - 1 < v) oMove->setValue(std::max(0, v - paso_));
}

void GrillaLineas::muestraFila(int i) {
    // An out-of-view row becomes the top row; a visible one does not scroll.
    if (i < oMove->value() || i >= oMove->value() + visibles_) oMove->setValue(i);
}

void GrillaLineas::Salta(int i, const Salto& s) {
    if (s.fila > 0) {
        // Only the sign of s.fila counts, so a jump moves at most one row; past the first or last
        // row it is ignored.
        if (i >= n_) return;
        AvanzaBarra(i);
    } else if (s.fila < 0) {
        if (i <= 0) return;
        RetrocedeBarra(i);
    }
    enfoca(s.columna, i + (s.fila > 0 ? 1 : s.fila < 0 ? -1 : 0));
}

void GrillaLineas::enfoca(int f, int i) {
    if (QWidget* w = campo(f, i)) w->setFocus(Qt::OtherFocusReason);
}

bool GrillaLineas::SaltaADuplicado(int f, int i, bool soloCampo) {
    const QString t = texto(f, i);
    // Only rows above i are compared, by exact text, and the first match j wins.
    for (int j = 0; j < i; ++j) {
        if (texto(f, j) != t) continue;
        if (soloCampo) {
            fija(f, i, QVariant());
            if (QLabel* l = etiqueta(f, i)) l->clear();
        } else {
            LimpiaLinea(i);
        }
        // The value is capped at the bar's maximum; muestraFila then brings j into view.
        oMove->setValue(std::min(j, oMove->maximum()));
        muestraFila(j);
        enfoca(f, j);
        return true;
    }
    return false;
}

void GrillaLineas::ponLineas(const Lineas& lineas) {
    Reloj r;
    // Every created row is cleared, even past the lines given; lines beyond the created rows are
    // dropped.
    for (int i = 0; i < filasCreadas(); ++i) LimpiaLinea(i);
    oMove->setValue(0);
    const int hay = std::min<int>(int(lineas.size()), filasCreadas());
    for (int i = 0; i < hay; ++i)
        for (int f = 0; f < columnas_.size(); ++f) fija(f, i, lineas[i].value(f));
    // Related descriptions are looked up only after all values are set, and only for non-empty
    // keys.
    for (int i = 0; i < hay; ++i)
        for (int f = 0; f < columnas_.size(); ++f)
            if (!columnas_[f].tablaRelacionada.isEmpty() && !texto(f, i).isEmpty()) buscaRelacionado(f, i);
    AjustaBarra();
    UbicaLineas();
}

bool GrillaLineas::lineas(Lineas* salida) {
    Lineas l;
    // Rows for which lineaLlena is false are skipped, so gaps close up in the output.
    for (int i = 0; i <= n_ && i < filasCreadas(); ++i) {
        if (!lineaLlena(i)) continue;
        QVariantList v;
        for (int f = 0; f < columnas_.size(); ++f) {
            bool ok = true;
            v << valor(f, i, &ok);
            if (!ok) {
                muestraFila(i);
                MuestraAviso(campo(f, i), AvisoCampo(columnas_[f]));
                enfoca(f, i);
                // The first invalid cell stops the read, and salida is left untouched.
                return false;
            }
        }
        l << v;
    }
    *salida = l;
    return true;
}

bool GrillaLineas::buscaRelacionado(int f, int i) {
    const Campo& d = columnas_[f];
    QString nombre;
    const bool hay = RegistroTabla::Descripcion(Conexion(), d.tablaRelacionada, d.claveRelacionada,
                                                d.descripcionRelacionada, texto(f, i), &nombre);
    // When no row is found the label is cleared, so a stale description never remains.
    if (QLabel* l = etiqueta(f, i)) l->setText(hay ? nombre : QString());
    return hay;
}

bool GrillaLineas::revisaRelacionados() {
    for (int i = 0; i <= n_ && i < filasCreadas(); ++i) {
        if (!lineaLlena(i)) continue;
        for (int f = 0; f < columnas_.size(); ++f) {
            if (columnas_[f].tablaRelacionada.isEmpty() || texto(f, i).isEmpty() || buscaRelacionado(f, i))
                continue;
            // The row comes into view before the hint points at it.
            muestraFila(i);
            MuestraAviso(campo(f, i), AvisoRelacionado(columnas_[f]));
            enfoca(f, i);
            return false;
        }
    }
    return true;
}

bool GrillaLineas::Browse(QWidget* activo) {
    int f = -1;
    // Only grid cells with a browse definition open one, and never in read mode.
    if (ubicacion(activo, &f) < 0 || columnas_[f].browse.isEmpty() || modo_ == Modo::Lectura) return false;
    BrowseCatalogo::Abre(columnas_[f].tipoBrowse, columnas_[f].browse, activo, false);
    return true;
}

void GrillaLineas::MuestraAviso(QWidget* junto, const QString& t) { korva::MuestraAviso(window(), junto, t); }

void GrillaLineas::dejaCampo(int f, int i) {
    const Campo& d = columnas_[f];
    const QString t = texto(f, i);
    if (!t.isEmpty() && d.control != TipoControl::Marca) {
        // Upper-casing goes through fijaTexto, so the box's remembered value is dropped before any
        // later check.
        if (d.mayusculas && t != t.toUpper()) fijaTexto(f, i, t.toUpper());
        if (!d.tablaRelacionada.isEmpty()) {
            if (!buscaRelacionado(f, i)) {
                MuestraAviso(campo(f, i), AvisoRelacionado(d));
                enfoca(f, i);
                return;
            }
        } else if (d.dato != TipoDato::Texto) {
            bool ok = true;
            const QVariant v = valor(f, i, &ok);
            if (!ok) {
                MuestraAviso(campo(f, i), AvisoCampo(d));
                enfoca(f, i);
                return;
            }
            // A valid number in a formatted column is shown formatted again once the field is
            // left.
            if (conFormato(d))
                if (auto* e = qobject_cast<QLineEdit*>(campo(f, i))) muestraFormato(e, d, v.toDouble());
        }
    }
    // Every failed check returns before this point, so the signal is emitted only for a field that
    // passed.
    emit campoDejado(f, i);
}

bool GrillaLineas::teclaLinea(int f, int i, int tecla, Qt::KeyboardModifiers mods) {
    // A handler set by the owner sees every key first and can consume it.
    if (teclaPropia && teclaPropia(f, i, tecla, mods)) return true;
    const TeclasColumna& propias = columnas_[f].teclas;
    if ((mods & Qt::ControlModifier) && tecla == Qt::Key_G && propias.grabar && grabaTeclado) {
        grabaTeclado();
        // Ctrl+G saves and then leaves only in columns that enable it and only when both callbacks
        // are set.
        if (sale) sale();
        return true;
    }
    if (!(mods & Qt::ControlModifier)) {
        if (tecla == Qt::Key_Escape && propias.escape && sale) {
            sale();
            return true;
        }
        const bool enter = tecla == Qt::Key_Return || tecla == Qt::Key_Enter;
        const std::optional<Salto>& salto = enter                   ? propias.enter
                                            : tecla == Qt::Key_Down ? propias.abajo
                                            : tecla == Qt::Key_Up   ? propias.arriba
                                                                    : std::optional<Salto>();
        // A jump defined by the column replaces the default Enter, Down and Up movement below.
        if (salto) {
            Salta(i, *salto);
            return true;
        }
    }
    if ((mods & Qt::ControlModifier) && (tecla == Qt::Key_I || tecla == Qt::Key_D) &&
        !avisoFilaFija.isEmpty()) {
        // Rows that would move or go: i .. n - 1 down for an insertion, i .. n up for a deletion.
        const int hasta = tecla == Qt::Key_I ? n_ - 1 : n_;
        // When the rows an edit would move include a read-only row, the key is consumed with a
        // warning and nothing moves.
        for (int k = i; k <= hasta; ++k)
            if (filaLectura(k)) {
                MuestraAviso(campo(f, i), avisoFilaFija);
                return true;
            }
    }
    if (mods & Qt::ControlModifier) {
        if (tecla == Qt::Key_I) {
            if (modo_ == Modo::Edicion) InsertaLinea(i);
        } else if (tecla == Qt::Key_D) {
            if (modo_ == Modo::Edicion) BorraLinea(i);
        } else {
            return false;
        }
        return true;
    }
    switch (tecla) {
        case Qt::Key_F4:
            Browse(campo(f, i));
            return true;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            // Enter moves along the row, then to column 0 of the next row; on the last cell of the
            // last row it stays.
            if (f + 1 < columnas_.size()) {
                enfoca(f + 1, i);
            } else if (i < n_) {
                AvanzaBarra(i);
                enfoca(0, i + 1);
            }
            return true;
        case Qt::Key_Down:
            if (i < n_) {
                AvanzaBarra(i);
                enfoca(f, i + 1);
            }
            return true;
        case Qt::Key_Up:
            if (i > 0) {
                RetrocedeBarra(i);
                enfoca(f, i - 1);
            }
            return true;
        default:
            return false;
    }
}

bool GrillaLineas::eventFilter(QObject* o, QEvent* e) {
    int f = -1;
    const int i = ubicacion(o, &f);
    // Objects that are not grid cells go to the base filter unchanged.
    if (i < 0) return QFrame::eventFilter(o, e);
    switch (e->type()) {
        case QEvent::FocusIn:
            if (auto* ed = qobject_cast<QLineEdit*>(o)) {
                // A formatted value is edited as a plain number.
                const Campo& d = columnas_[f];
                // The formatted text is replaced with the plain value only while the box still
                // shows what muestraFormato put there.
                if (conFormato(d) && !ed->text().isEmpty() &&
                    ed->property(kTextoMostrado).toString() == ed->text()) {
                    Campo simple = d;
                    simple.formato.clear();
                    simple.clase = ClaseNumero::Simple;
                    ed->setText(TextoValorCampo(simple, ed->property(kValorMostrado)));
                }
                ed->selectAll();
            }
            break;
        case QEvent::FocusOut: {
            const auto razon = static_cast<QFocusEvent*>(e)->reason();
            // A message box or another window taking the focus is not leaving the field.
            if (ocupada_ || modo_ == Modo::Lectura || razon == Qt::ActiveWindowFocusReason ||
                razon == Qt::PopupFocusReason)
                break;
            // dejaCampo may show a message that takes the focus; the flag keeps that nested
            // focus-out from validating again.
            ocupada_ = true;
            Protege(window(), [&] { dejaCampo(f, i); });
            ocupada_ = false;
            break;
        }
        case QEvent::KeyPress: {
            auto* k = static_cast<QKeyEvent*>(e);
            bool hecho = false;
            Protege(window(), [&] { hecho = teclaLinea(f, i, k->key(), k->modifiers()); });
            // A handled key is consumed; any other key continues to the widget.
            if (hecho) return true;
            break;
        }
        default:
            break;
    }
    return QFrame::eventFilter(o, e);
}

}  // namespace korva
