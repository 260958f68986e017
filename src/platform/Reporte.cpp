#include "platform/Reporte.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QPointer>
#include <QPrinter>
#include <QRegularExpression>
#include <QSaveFile>
#include <QScopeGuard>
#include <QSet>
#include <QSqlRecord>
#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/Db.h"
#include "platform/Mensajes.h"
#include "platform/SistemaOperativo.h"

namespace korva {

ErrorPlantilla::ErrorPlantilla(const QString& t) : std::runtime_error(t.toStdString()), texto(t) {}

namespace {

QString noValida(const QString& archivo, const QString& motivo) {
    return QStringLiteral("El archivo de reporte %1 no es válido: %2").arg(archivo, motivo);
}

// The line (from 1) of the value at `ruta` in a JSON text already read whole:
// {"columnas", "2", "ancho"} is the third column's width. The last one when a
// key is repeated (the one the reader kept); 0 when it is not there.
int lineaDelValor(const QByteArray& json, const QStringList& ruta) {
    struct Nivel {
        bool objeto;
        QString clave;
        int indice;
    };
    QList<Nivel> pila;
    int linea = 1, hallada = 0;
    bool esperaClave = false;
    auto enRuta = [&] {
        if (pila.size() != ruta.size()) return false;
        for (qsizetype i = 0; i < pila.size(); ++i)
            if ((pila[i].objeto ? pila[i].clave : QString::number(pila[i].indice)) != ruta[i]) return false;
        return true;
    };
    for (qsizetype i = 0; i < json.size(); ++i) {
        const char ch = json[i];
        switch (ch) {
            case '\n':
                ++linea;
                break;
            case ' ':
            case '\t':
            case '\r':
            case ':':
                break;
            case '{':
            case '[':
                if (enRuta()) hallada = linea;
                pila.append({ch == '{', {}, 0});
                esperaClave = ch == '{';
                break;
            case '}':
            case ']':
                if (!pila.isEmpty()) pila.removeLast();
                break;
            case ',':
                if (!pila.isEmpty() && pila.last().objeto)
                    esperaClave = true;
                else if (!pila.isEmpty())
                    ++pila.last().indice;
                break;
            case '"': {
                qsizetype fin = i + 1;
                while (fin < json.size() && json[fin] != '"') fin += json[fin] == '\\' ? 2 : 1;
                if (esperaClave && !pila.isEmpty()) {
                    const QByteArray crudo = json.mid(i, fin - i + 1);
                    pila.last().clave =
                        crudo.contains('\\')
                            ? QJsonDocument::fromJson('[' + crudo + ']').array().at(0).toString()
                            : QString::fromUtf8(crudo.mid(1, crudo.size() - 2));
                    esperaClave = false;
                } else if (enRuta()) {
                    hallada = linea;
                }
                i = fin;
                break;
            }
            default:  // a number, true, false or null
                if (enRuta()) hallada = linea;
                while (i + 1 < json.size() && !std::strchr(",}] \t\r\n", json[i + 1])) ++i;
        }
    }
    return hallada;
}

// A refusal of the value at `ruta`, with the line it stands on.
ErrorPlantilla rechazo(const QString& archivo, QString motivo, const QByteArray& json,
                       const QStringList& ruta) {
    if (const int linea = lineaDelValor(json, ruta); linea > 0)
        motivo += QStringLiteral(" (línea %1)").arg(linea);
    return ErrorPlantilla(noValida(archivo, motivo));
}

// A value of a template (at `ruta`), when present of the JSON kind `tipo`:
// any other kind would read as empty or as its default (a title given as a
// number, the lines under the title given as one text), so it is refused with
// its line. `que` names the value; an absent one comes back undefined.
QJsonValue deTipo(const QJsonValue& v, QJsonValue::Type tipo, const QByteArray& json, const QStringList& ruta,
                  const QString& archivo, const QString& que) {
    if (v.isUndefined() || v.type() == tipo) return v;
    const char* debe = tipo == QJsonValue::String  ? "debe ser un texto"
                       : tipo == QJsonValue::Array ? "debe ser una lista"
                       : tipo == QJsonValue::Bool  ? "debe ser true o false"
                                                   : "debe ser un objeto";
    throw rechazo(archivo, QStringLiteral("%1: %2").arg(que, QString::fromLatin1(debe)), json, ruta);
}

// The longest side of the largest sheet, in millimetres: no column is wider,
// no picture taller.
double mayorLadoPapel() { return QPageSize(QPageSize::Legal).size(QPageSize::Millimeter).height(); }

// A length in millimetres of a template, from 1 to the largest sheet's side;
// anything else is refused with its line and the reason. `que` names it.
double milimetros(const QJsonObject& o, const QString& clave, double omision, const QByteArray& json,
                  const QStringList& ruta, const QString& archivo, const QString& que) {
    const QJsonValue v = o.value(clave);
    if (v.isUndefined()) return omision;
    const double x = v.toDouble();
    const double maximo = mayorLadoPapel();
    if (v.isDouble() && std::isfinite(x) && x >= 1 && x <= maximo) return x;
    // Numbers as the program writes them, with a decimal comma.
    const auto numero = [](double n) {
        return QString::number(n).replace(QLatin1Char('.'), QLatin1Char(','));
    };
    throw rechazo(
        archivo,
        v.isDouble()
            ? QStringLiteral("%1: %2 mm; debe estar entre 1 y %3 mm").arg(que, numero(x), numero(maximo))
            : QStringLiteral("%1: no es un número").arg(que),
        json, ruta);
}

bool esIdentificador(const QString& s) {
    static const QRegularExpression re(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    return re.match(s).hasMatch();
}

Qt::Alignment alineacionDe(const QString& s, bool* ok) {
    *ok = true;
    const QString a = s.trimmed().toLower();
    if (a.isEmpty() || a == QLatin1String("izquierda")) return Qt::AlignLeft;
    if (a == QLatin1String("derecha")) return Qt::AlignRight;
    if (a == QLatin1String("centro")) return Qt::AlignHCenter;
    *ok = false;
    return Qt::AlignLeft;
}

bool esFormatoNumero(const QString& f) {
    return !f.isEmpty() && (f.contains(QLatin1Char('#')) || f.contains(QLatin1Char('0'))) &&
           !f.contains(QLatin1Char('d')) && !f.contains(QLatin1Char('y')) && !f.contains(QLatin1Char('M'));
}

QString textoCelda(const QVariant& v, const QString& formato) {
    if (v.isNull()) return {};
    if (esFormatoNumero(formato)) return FormateaNumero(v.toDouble(), formato);
    // SQLite hands dates back in the one text form the database layer writes;
    // they print as PostgreSQL's do.
    static const QRegularExpression formaFecha(QStringLiteral("^\\d{4}-\\d{2}-\\d{2} \\d{2}:\\d{2}:\\d{2}$"));
    if (!formato.isEmpty() || v.typeId() == QMetaType::QDateTime || v.typeId() == QMetaType::QDate ||
        (v.typeId() == QMetaType::QString && formaFecha.match(v.toString()).hasMatch())) {
        const QDateTime f = leeFecha(v);
        if (f.isValid()) return f.toString(formato.isEmpty() ? QStringLiteral("dd/MM/yyyy") : formato);
    }
    if (v.typeId() == QMetaType::Double) return TextoNumero(v.toDouble());
    QString s = v.toString();
    while (s.endsWith(QLatin1Char(' '))) s.chop(1);
    return s;
}

QString sustituye(const QString& texto, const std::function<QString(const QString&)>& valor) {
    static const QRegularExpression re(QStringLiteral("\\{([A-Za-z_][A-Za-z0-9_]*)\\}"));
    QString out;
    qsizetype desde = 0;
    for (auto it = re.globalMatch(texto); it.hasNext();) {
        const auto m = it.next();
        out += texto.mid(desde, m.capturedStart() - desde);
        out += valor(m.captured(1));
        desde = m.capturedEnd();
    }
    out += texto.mid(desde);
    return out;
}

// ---------------------------------------------------------------- page geometry (points)

constexpr double kMm = 72.0 / 25.4;
constexpr double kAltoDetalle = 12;
constexpr double kAltoGrupo = 16;
constexpr double kAltoSubtotal = 15;
constexpr double kAltoTotal = 18;
constexpr double kAltoAviso = 16;
constexpr double kAltoLineaEncabezado = 13;
// The column headings' band when every heading takes one line.
constexpr double kAltoTitulos = 14;
constexpr double kMargenCelda = 2;  // each side of a cell's text
// Measured and painted widths of one text differ a little between devices;
// a figure is given this much room over its measure.
constexpr double kHolgura = 1.03;
// A text column gives up at most this share of its width to a figure beside it.
constexpr double kCedible = 0.4;

QPageLayout disposicion(const Plantilla& p) {
    QPageSize::PageSizeId id = QPageSize::Letter;
    const QString papel = p.papel.toLower();
    if (papel == QLatin1String("a4"))
        id = QPageSize::A4;
    else if (papel == QLatin1String("oficio"))
        id = QPageSize::Legal;
    return QPageLayout(QPageSize(id), p.horizontal ? QPageLayout::Landscape : QPageLayout::Portrait,
                       QMarginsF(12, 12, 12, 12), QPageLayout::Millimeter);
}

QFont fuente(int pixeles, bool negrita = false) {
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(pixeles);
    f.setBold(negrita);
    // The font's own widths, the same on the screen, the printer and a PDF:
    // what is measured here is what is painted.
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

// The fonts of a page, made and measured once per layout.
struct Fuentes {
    QFont empresa = fuente(10, true), pagina = fuente(9), titulo = fuente(13, true), fecha = fuente(8),
          encabezado = fuente(9), columna = fuente(9, true), grupo = fuente(10, true), detalle = fuente(9),
          suma = fuente(9, true), aviso = fuente(10);
    QFontMetricsF mEncabezado{encabezado}, mColumna{columna}, mGrupo{grupo}, mDetalle{detalle}, mSuma{suma},
        mAviso{aviso};
};

constexpr int kAjuste = Qt::TextWordWrap;

// The widest word of a text: no narrower line holds it whole.
double palabraMasAncha(const QFontMetricsF& fm, const QString& t) {
    static const QRegularExpression blancos(QStringLiteral("\\s+"));
    double palabra = 0;
    for (const QString& p : t.split(blancos, Qt::SkipEmptyParts))
        palabra = std::max(palabra, fm.horizontalAdvance(p));
    return palabra;
}

// The scale a text that wraps at its words is drawn at in `ancho` points: 1,
// unless one of its words is wider than that; then the whole text smaller, so
// that word is whole too.
double escalaPalabras(const QFontMetricsF& fm, const QString& t, double ancho) {
    if (fm.horizontalAdvance(t) <= ancho) return 1;
    const double palabra = palabraMasAncha(fm, t);
    return palabra > ancho && ancho > 0 ? ancho / (palabra * kHolgura) : 1;
}

// The height a text takes in `ancho` points, wrapped at its words and at its
// line breaks (and drawn smaller when a word is wider than that).
double altoTexto(const QFontMetricsF& fm, const QString& t, double ancho) {
    if (!t.contains(QLatin1Char('\n')) && fm.horizontalAdvance(t) <= ancho) return fm.height();
    const double escala = escalaPalabras(fm, t, ancho);
    return fm.boundingRect(QRectF(0, 0, std::max(1.0, ancho / escala), 1e6), kAjuste, t).height() * escala;
}

// The layout of a run: columns fitted to the page and to their figures, each
// line's band as tall as what it holds, the lines of every page.
struct Disposicion {
    QRectF area;
    QList<QPair<double, double>> cols;
    QList<double> altoEncabezadoLinea;  // each text under the title
    double altoTitulos = kAltoTitulos;  // the column headings, as many lines as the longest needs
    double altoEncabezado = 0;          // the whole page header
    double altoImg = 0;
    QList<double> alto;          // each line's band
    QList<double> altoEtiqueta;  // subtotals and totals: their label's own row above the figures, or 0
    QList<QPair<int, int>> paginas;
};

// Column x positions and widths in points, scaled down when the template's
// columns are wider than the page.
QList<QPair<double, double>> columnasEnPuntos(const Plantilla& p, double anchoPagina) {
    double total = 0;
    for (const auto& c : p.columnas) total += c.ancho * kMm;
    const double escala = total > anchoPagina && total > 0 ? anchoPagina / total : 1.0;
    QList<QPair<double, double>> out;
    double x = 0;
    for (const auto& c : p.columnas) {
        const double w = c.ancho * kMm * escala;
        out.append({x, w});
        x += w;
    }
    return out;
}

// The widest figure or code of each column, in points with its margins, 0
// for a column with neither. Digits are all as wide as each other, so only the
// longest figures are measured, with their digits as zeros; a code column's
// texts are measured each (once per form: letters differ in width).
QList<double> anchoCifras(const DocumentoReporte& d, const Fuentes& f) {
    const auto& columnas = d.plantilla.columnas;
    const int nc = int(columnas.size());
    QList<qsizetype> largo(nc, 0), largoSuma(nc, 0);
    for (const auto& l : d.lineas) {
        const bool suma = l.tipo == LineaReporte::Subtotal || l.tipo == LineaReporte::Total;
        if (l.tipo != LineaReporte::Detalle && !suma) continue;
        for (int c = 0; c < nc && c < l.celdas.size(); ++c) {
            if (suma && !columnas[c].total) continue;
            auto& max = suma ? largoSuma[c] : largo[c];
            if (l.celdas[c].size() > max && (columnas[c].clave || EsCifra(l.celdas[c])))
                max = l.celdas[c].size();
        }
    }
    QList<QSet<QString>> formas(nc), formasSuma(nc);
    for (const auto& l : d.lineas) {
        const bool suma = l.tipo == LineaReporte::Subtotal || l.tipo == LineaReporte::Total;
        if (l.tipo != LineaReporte::Detalle && !suma) continue;
        for (int c = 0; c < nc && c < l.celdas.size(); ++c) {
            const QString& t = l.celdas[c];
            const qsizetype max = suma ? largoSuma[c] : largo[c];
            if (max == 0 || (suma && !columnas[c].total)) continue;
            const bool codigo = columnas[c].clave && !suma;
            if (!codigo && (t.size() + 2 < max || !EsCifra(t))) continue;
            QString forma = t;
            for (QChar& ch : forma)
                if (ch.isDigit()) ch = QLatin1Char('0');
            (suma ? formasSuma : formas)[c].insert(forma);
        }
    }
    QList<double> out(nc, 0.0);
    for (int c = 0; c < nc; ++c) {
        double w = 0;
        for (const QString& t : formas[c]) w = std::max(w, f.mDetalle.horizontalAdvance(t));
        for (const QString& t : formasSuma[c]) w = std::max(w, f.mSuma.horizontalAdvance(t));
        out[c] = w > 0 ? w * kHolgura + 2 * kMargenCelda : 0;
    }
    return out;
}

// Widens the columns whose figures do not fit: first into the page's unused
// width, then into what text columns (and figure columns with room to spare)
// can give, none below `piso` (its heading's widest word). What still does not
// fit is drawn smaller in its cell. Width still unused then goes to headings
// whose widest word does not fit.
void ajustaColumnas(QList<QPair<double, double>>& cols, const QList<double>& necesita,
                    const QList<double>& piso, double anchoPagina) {
    const int nc = int(cols.size());
    QList<double> w(nc), falta(nc, 0.0), cede(nc, 0.0);
    double usado = 0, faltaTotal = 0, cedeTotal = 0;
    for (int c = 0; c < nc; ++c) {
        w[c] = cols[c].second;
        usado += w[c];
        if (necesita[c] > w[c])
            falta[c] = necesita[c] - w[c];
        else
            cede[c] = std::min(necesita[c] > 0 ? w[c] - necesita[c] : w[c] * kCedible,
                               std::max(0.0, w[c] - piso[c]));
        faltaTotal += falta[c];
        cedeTotal += cede[c];
    }
    if (faltaTotal > 0) {
        const double libre = std::max(0.0, anchoPagina - usado);
        const double deLibre = std::min(libre, faltaTotal);
        const double deOtras = std::min(cedeTotal, faltaTotal - deLibre);
        const double darParte = (deLibre + deOtras) / faltaTotal;
        const double cedeParte = cedeTotal > 0 ? deOtras / cedeTotal : 0;
        usado = 0;
        for (int c = 0; c < nc; ++c) {
            w[c] += falta[c] * darParte - cede[c] * cedeParte;
            usado += w[c];
        }
    }
    double faltaTitulos = 0;
    for (int c = 0; c < nc; ++c) faltaTitulos += std::max(0.0, piso[c] - w[c]);
    const double libre = anchoPagina - usado;
    const double parte = faltaTitulos > 0 && libre > 0 ? std::min(1.0, libre / faltaTitulos) : 0;
    double x = 0;
    for (int c = 0; c < nc; ++c) {
        w[c] += std::max(0.0, piso[c] - w[c]) * parte;
        cols[c] = {x, w[c]};
        x += w[c];
    }
}

double xPrimeraSuma(const Disposicion& d, const Plantilla& p) {
    for (int c = 0; c < d.cols.size(); ++c)
        if (p.columnas[c].total) return d.cols[c].first;
    return d.area.width();
}

bool hayColumnaSuma(const Plantilla& p) {
    return std::any_of(p.columnas.cbegin(), p.columnas.cend(), [](const auto& c) { return c.total; });
}

Disposicion dispone(const DocumentoReporte& doc, const Fuentes& f) {
    Disposicion d;
    const Plantilla& p = doc.plantilla;
    const QPageLayout pl = disposicion(p);
    d.area = QRectF(QPointF(0, 0), pl.paintRect(QPageLayout::Point).size());
    const double ancho = d.area.width();
    d.cols = columnasEnPuntos(p, ancho);
    // A column gives no room below its heading's widest word, which cannot wrap.
    QList<double> piso;
    for (const auto& c : p.columnas)
        piso << palabraMasAncha(f.mColumna, c.titulo) * kHolgura + 2 * kMargenCelda;
    ajustaColumnas(d.cols, anchoCifras(doc, f), piso, ancho);

    // A heading wider than its column wraps to more lines: the band grows.
    for (int c = 0; c < d.cols.size(); ++c)
        d.altoTitulos = std::max(
            d.altoTitulos, altoTexto(f.mColumna, p.columnas[c].titulo, d.cols[c].second - 2 * kMargenCelda) +
                               kAltoTitulos - f.mColumna.height());
    d.altoEncabezado = 14 + 18 + 12 + 6 + d.altoTitulos + 6;
    for (const QString& e : doc.encabezado) {
        const double h = std::max(kAltoLineaEncabezado, altoTexto(f.mEncabezado, e, ancho) + 1);
        d.altoEncabezadoLinea << h;
        d.altoEncabezado += h;
    }
    const double util = d.area.height() - d.altoEncabezado;
    d.altoImg = std::min(p.altoImagen * kMm, util - 6);
    const double xSuma = xPrimeraSuma(d, p);
    const bool conSumas = hayColumnaSuma(p);

    const int n = int(doc.lineas.size());
    d.alto.reserve(n);
    d.altoEtiqueta.reserve(n);
    for (const LineaReporte& l : doc.lineas) {
        double h = kAltoDetalle, etiqueta = 0;
        const double x0 = l.nivel * 10;
        switch (l.tipo) {
            case LineaReporte::Detalle:
                break;
            case LineaReporte::EncabezadoGrupo:
                h = std::max(kAltoGrupo, altoTexto(f.mGrupo, l.texto, ancho - x0) + 4);
                break;
            case LineaReporte::Subtotal:
            case LineaReporte::Total: {
                h = l.tipo == LineaReporte::Total ? kAltoTotal : kAltoSubtotal;
                // A label wider than the room before its figures takes a row
                // of its own above them.
                if (l.texto.contains(QLatin1Char('\n')) ||
                    f.mSuma.horizontalAdvance(l.texto) > xSuma - x0 - kMargenCelda) {
                    etiqueta = altoTexto(f.mSuma, l.texto, ancho - x0) + 3;
                    h = conSumas ? h + etiqueta : std::max(h, etiqueta);
                }
                break;
            }
            case LineaReporte::Imagen:
                h = d.altoImg + 6;
                break;
            case LineaReporte::Aviso:
                h = std::max(kAltoAviso, altoTexto(f.mAviso, l.texto, ancho) + 4);
                break;
        }
        d.alto << h;
        d.altoEtiqueta << etiqueta;
    }
    int inicio = 0;
    double usado = 0;
    for (int i = 0; i < n; ++i) {
        if (usado + d.alto[i] > util && i > inicio) {
            d.paginas.append({inicio, i - inicio});
            inicio = i;
            usado = 0;
        }
        usado += d.alto[i];
    }
    d.paginas.append({inicio, n - inicio});
    return d;
}

// Lays out one text of a page and paints it when a painter is given. A
// figure that does not fit its box is drawn smaller; a text is cut with "…";
// a text that may wrap is drawn whole over its box.
class Pagina {
  public:
    Pagina(QPainter* pt, QList<TextoPagina>* textos) : pt_(pt), textos_(textos) {}

    // `clave`: a cell of a code column, fitted as a figure is.
    void texto(const QFont& fuente, const QRectF& caja, const QString& t, Qt::Alignment a, int linea = -1,
               int columna = -1, bool ajusta = false, bool margen = false, bool clave = false) {
        const QRectF r = margen ? caja.adjusted(kMargenCelda, 0, -kMargenCelda, 0) : caja;
        const QFontMetricsF fm(fuente);
        TextoPagina tp;
        tp.linea = linea;
        tp.columna = columna;
        tp.caja = r;
        tp.completo = t;
        tp.dibujado = t;
        tp.cifra = clave || EsCifra(t);
        if (ajusta) {
            tp.escala = escalaPalabras(fm, t, r.width());
            const QRectF b =
                fm.boundingRect(QRectF(0, 0, std::max(1.0, r.width() / tp.escala), 1e6), kAjuste | int(a), t);
            tp.ancho = std::min(r.width(), b.width() * tp.escala);
        } else {
            const double w = fm.horizontalAdvance(t);
            tp.ancho = w;
            if (w > r.width()) {
                if (tp.cifra) {
                    tp.escala = r.width() / (w * kHolgura);
                    tp.ancho = w * tp.escala;
                } else {
                    tp.dibujado = fm.elidedText(t, Qt::ElideRight, std::max(0.0, r.width()));
                    tp.ancho = fm.horizontalAdvance(tp.dibujado);
                }
            }
        }
        if (pt_) pinta(fuente, r, tp, a, ajusta);
        if (textos_) textos_->append(tp);
    }

    void raya(const QPointF& a, const QPointF& b) {
        if (pt_) pt_->drawLine(a, b);
    }

  private:
    void pinta(const QFont& fuente, const QRectF& r, const TextoPagina& tp, Qt::Alignment a, bool ajusta) {
        pt_->setFont(fuente);
        const int banderas = int(a) | (ajusta ? kAjuste : int(Qt::AlignVCenter));
        if (tp.escala >= 1) {
            pt_->drawText(r, banderas, tp.dibujado);
            return;
        }
        // Smaller, kept on its line (or lines) and against its side of the box.
        pt_->save();
        pt_->translate(r.left(), r.center().y());
        pt_->scale(tp.escala, tp.escala);
        const double w = r.width() / tp.escala, h = r.height() / tp.escala;
        pt_->drawText(QRectF(0, -h / 2, w, h), banderas | Qt::TextDontClip, tp.dibujado);
        pt_->restore();
    }

    QPainter* pt_;
    QList<TextoPagina>* textos_;
};

// Paints page `n` (or only lays out its texts when `pt` is null).
void pintaPagina(const DocumentoReporte& doc, const Disposicion& d, const Fuentes& f, int n, QPainter* pt,
                 QList<TextoPagina>* textos) {
    const Plantilla& plantilla = doc.plantilla;
    const QRectF& area = d.area;
    const auto& cols = d.cols;
    Pagina pg(pt, textos);
    double y = 0;
    // Page header: company, page number, title, run date, formula texts, headings.
    pg.texto(f.empresa, QRectF(0, y, area.width() * 0.7, 14), doc.empresa, Qt::AlignLeft);
    pg.texto(f.pagina, QRectF(area.width() * 0.6, y, area.width() * 0.4, 14),
             QStringLiteral("Página %1 de %2").arg(n + 1).arg(d.paginas.size()), Qt::AlignRight);
    y += 14;
    pg.texto(f.titulo, QRectF(0, y, area.width(), 18), doc.titulo, Qt::AlignHCenter);
    y += 18;
    pg.texto(f.fecha, QRectF(0, y, area.width(), 12), doc.impreso, Qt::AlignRight);
    y += 12;
    for (int e = 0; e < doc.encabezado.size(); ++e) {
        const double h = d.altoEncabezadoLinea[e];
        pg.texto(f.encabezado, QRectF(0, y, area.width(), h), doc.encabezado[e], Qt::AlignHCenter, -1, -1,
                 h > kAltoLineaEncabezado);
        y += h;
    }
    y += 6;
    // Headings wrap at their words, never cut; in a band of several lines they
    // stand on its rule.
    const Qt::Alignment vertical = d.altoTitulos > kAltoTitulos ? Qt::AlignBottom : Qt::AlignVCenter;
    for (int c = 0; c < cols.size(); ++c)
        pg.texto(f.columna, QRectF(cols[c].first, y, cols[c].second, d.altoTitulos),
                 plantilla.columnas[c].titulo, plantilla.columnas[c].alineacion | vertical, -1, c, true,
                 true);
    y += d.altoTitulos;
    pg.raya(QPointF(0, y + 2), QPointF(area.width(), y + 2));
    y += 6;

    const double xSuma = xPrimeraSuma(d, plantilla);
    for (int i = d.paginas[n].first; i < d.paginas[n].first + d.paginas[n].second; ++i) {
        const LineaReporte& l = doc.lineas[i];
        const double h = d.alto[i];
        const double x0 = l.nivel * 10;
        switch (l.tipo) {
            case LineaReporte::EncabezadoGrupo:
                pg.texto(f.grupo, QRectF(x0, y + 2, area.width() - x0, h - 4), l.texto,
                         Qt::AlignLeft | Qt::AlignVCenter, i, -1, h > kAltoGrupo);
                break;
            case LineaReporte::Detalle:
                for (int c = 0; c < cols.size() && c < l.celdas.size(); ++c)
                    pg.texto(f.detalle, QRectF(cols[c].first, y, cols[c].second, h), l.celdas[c],
                             plantilla.columnas[c].alineacion, i, c, false, true,
                             plantilla.columnas[c].clave);
                break;
            case LineaReporte::Subtotal:
            case LineaReporte::Total: {
                const double etiqueta = d.altoEtiqueta[i];
                if (etiqueta > 0)
                    pg.texto(f.suma, QRectF(x0, y + 1, area.width() - x0, etiqueta - 2), l.texto,
                             Qt::AlignLeft | Qt::AlignVCenter, i, -1, true);
                else
                    pg.texto(f.suma, QRectF(x0, y, std::max(20.0, xSuma - x0), h), l.texto,
                             Qt::AlignLeft | Qt::AlignVCenter, i);
                const double yc = y + etiqueta, hc = h - etiqueta;
                if (hc <= 0) break;
                for (int c = 0; c < cols.size() && c < l.celdas.size(); ++c)
                    if (plantilla.columnas[c].total) {
                        pg.texto(f.suma, QRectF(cols[c].first, yc, cols[c].second, hc), l.celdas[c],
                                 plantilla.columnas[c].alineacion, i, c, false, true);
                        pg.raya(QPointF(cols[c].first + 2, yc + 1),
                                QPointF(cols[c].first + cols[c].second - 2, yc + 1));
                    }
                break;
            }
            case LineaReporte::Imagen: {
                if (!pt) break;
                QImage img;
                if (!l.imagen.isEmpty() && img.loadFromData(l.imagen)) {
                    const QSizeF caja(area.width(), h - 6);
                    const QSizeF tam = QSizeF(img.size()).scaled(caja, Qt::KeepAspectRatio);
                    pt->drawImage(QRectF(QPointF((area.width() - tam.width()) / 2, y + 3), tam), img);
                } else {
                    pg.texto(f.detalle, QRectF(0, y, area.width(), 14),
                             QStringLiteral("No se puede visualizar la imagen"), Qt::AlignLeft, i);
                }
                break;
            }
            case LineaReporte::Aviso:
                pg.texto(f.aviso, QRectF(0, y + 2, area.width(), h - 4), l.texto,
                         Qt::AlignHCenter | Qt::AlignVCenter, i, -1, h > kAltoAviso);
                break;
        }
        y += h;
    }
}

// The one painting of a page, for paper and screen alike. The painter's state
// is set here: a widget's painter starts with its palette's pen, which in the
// preview's dark scroll area is white.
void pintaHoja(QPainter& pt, const DocumentoReporte& doc, const Disposicion& d, const Fuentes& f, int n) {
    pt.save();
    pt.setPen(QPen(Qt::black, 1.0));
    pt.setBrush(Qt::NoBrush);
    pt.setBackgroundMode(Qt::TransparentMode);
    pt.setOpacity(1.0);
    pt.setCompositionMode(QPainter::CompositionMode_SourceOver);
    pt.setFont(f.detalle);
    pt.setRenderHint(QPainter::Antialiasing);
    pt.setRenderHint(QPainter::TextAntialiasing);
    pintaPagina(doc, d, f, n, &pt, nullptr);
    pt.restore();
}

}  // namespace

// ---------------------------------------------------------------- template

Plantilla Plantilla::lee(const QString& archivo) {
    const QString ruta = UbicaArchivo(archivo);
    if (ruta.isEmpty())
        throw ErrorPlantilla(QStringLiteral("No se encuentra el archivo de reporte %1").arg(archivo));
    QFile f(ruta);
    if (!f.open(QIODevice::ReadOnly))
        throw ErrorPlantilla(
            QStringLiteral("No se puede leer el archivo de reporte %1: %2").arg(archivo, f.errorString()));
    return desdeTexto(QString::fromUtf8(f.readAll()), archivo);
}

Plantilla Plantilla::desdeTexto(const QString& json, const QString& archivo) {
    QJsonParseError err;
    const QByteArray bytes = json.toUtf8();
    const QJsonDocument doc = QJsonDocument::fromJson(bytes, &err);
    if (err.error != QJsonParseError::NoError) {
        const int linea = int(bytes.left(err.offset).count('\n')) + 1;
        throw ErrorPlantilla(
            noValida(archivo, QStringLiteral("%1 (línea %2)").arg(err.errorString()).arg(linea)));
    }
    if (!doc.isObject()) throw ErrorPlantilla(noValida(archivo, QStringLiteral("no es un objeto JSON")));
    const QJsonObject o = doc.object();
    // Every value through one check of its kind, named as a refusal names it:
    // "titulo", "titulo" de la columna Valor, "orden" (2).
    const auto valor = [&](const QJsonValue& v, QJsonValue::Type tipo, const QStringList& ruta,
                           const QString& donde) {
        QString que = QLatin1Char('"') + ruta.last() + QLatin1Char('"');
        if (!donde.isEmpty()) que += QLatin1Char(' ') + donde;
        return deTipo(v, tipo, bytes, ruta, archivo, que);
    };
    const auto texto = [&](const QJsonObject& de, const QStringList& ruta, const QString& donde = {},
                           const QString& omision = {}) {
        return valor(de.value(ruta.last()), QJsonValue::String, ruta, donde).toString(omision);
    };
    const auto objeto = [&](const QJsonObject& de, const QStringList& ruta, const QString& donde = {}) {
        return valor(de.value(ruta.last()), QJsonValue::Object, ruta, donde).toObject();
    };
    const auto lista = [&](const QString& clave) {
        return valor(o.value(clave), QJsonValue::Array, {clave}, {}).toArray();
    };
    // The entries of a list, each named by its place: "orden" (2).
    const auto entrada = [&](const QJsonArray& a, qsizetype i, QJsonValue::Type tipo, const QString& clave) {
        QString que = QStringLiteral("\"%1\" (%2)").arg(clave).arg(i + 1);
        return deTipo(a[i], tipo, bytes, {clave, QString::number(i)}, archivo, que);
    };
    const auto textos = [&](const QString& clave) {
        const QJsonArray a = lista(clave);
        QStringList t;
        for (qsizetype i = 0; i < a.size(); ++i) t << entrada(a, i, QJsonValue::String, clave).toString();
        return t;
    };
    const auto s = [](const char* c) { return QString::fromLatin1(c); };

    Plantilla p;
    p.archivo = archivo;
    p.titulo = texto(o, {s("titulo")});
    p.papel = texto(o, {s("papel")}, {}, QStringLiteral("Carta"));
    {
        const QString papel = p.papel.toLower();
        if (papel != QLatin1String("carta") && papel != QLatin1String("oficio") &&
            papel != QLatin1String("a4"))
            throw ErrorPlantilla(noValida(archivo, QStringLiteral("papel desconocido \"%1\"").arg(p.papel)));
    }
    const QString orientacion = texto(o, {s("orientacion")}, {}, QStringLiteral("Vertical"));
    if (orientacion.compare(QLatin1String("Horizontal"), Qt::CaseInsensitive) == 0)
        p.horizontal = true;
    else if (orientacion.compare(QLatin1String("Vertical"), Qt::CaseInsensitive) != 0)
        throw ErrorPlantilla(
            noValida(archivo, QStringLiteral("orientación desconocida \"%1\"").arg(orientacion)));

    const QJsonObject origen = objeto(o, {s("origen")});
    p.tabla = texto(origen, {s("origen"), s("tabla")}, s("de \"origen\""));
    p.consulta = texto(origen, {s("origen"), s("consulta")}, s("de \"origen\""));
    if (p.tabla.isEmpty() == p.consulta.isEmpty())
        throw ErrorPlantilla(
            noValida(archivo, QStringLiteral("\"origen\" debe tener \"tabla\" o \"consulta\"")));
    if (!p.tabla.isEmpty() && !esIdentificador(p.tabla))
        throw ErrorPlantilla(
            noValida(archivo, QStringLiteral("nombre de tabla inválido \"%1\"").arg(p.tabla)));
    for (const QString& c : textos(s("orden"))) {
        if (!esIdentificador(c))
            throw ErrorPlantilla(noValida(archivo, QStringLiteral("campo de orden inválido \"%1\"").arg(c)));
        p.orden << c;
    }
    p.encabezado = textos(s("encabezado"));

    const QJsonArray cols = lista(s("columnas"));
    if (cols.isEmpty()) throw ErrorPlantilla(noValida(archivo, QStringLiteral("no tiene \"columnas\"")));
    for (qsizetype k = 0; k < cols.size(); ++k) {
        const QJsonObject c = entrada(cols, k, QJsonValue::Object, s("columnas")).toObject();
        const QStringList ruta{s("columnas"), QString::number(k)};
        ColumnaReporte col;
        col.campo = texto(c, ruta + QStringList{s("campo")}, QStringLiteral("de la columna %1").arg(k + 1));
        if (col.campo.isEmpty())
            throw ErrorPlantilla(noValida(archivo, QStringLiteral("una columna no tiene \"campo\"")));
        const QString donde = QStringLiteral("de la columna %1").arg(col.campo);
        col.titulo = texto(c, ruta + QStringList{s("titulo")}, donde, col.campo);
        col.ancho = milimetros(c, QStringLiteral("ancho"), 30, bytes, ruta + QStringList{s("ancho")}, archivo,
                               QStringLiteral("ancho inválido en la columna %1").arg(col.campo));
        const QJsonValue clave = c.value(QLatin1String("clave"));
        if (!clave.isUndefined() && !clave.isBool())
            throw rechazo(
                archivo,
                QStringLiteral("\"clave\" inválida en la columna %1: debe ser true o false").arg(col.campo),
                bytes, ruta + QStringList{s("clave")});
        col.clave = clave.toBool(EsCampoClave(col.campo));
        bool ok = false;
        col.alineacion = alineacionDe(texto(c, ruta + QStringList{s("alineacion")}, donde), &ok);
        if (!ok)
            throw ErrorPlantilla(
                noValida(archivo, QStringLiteral("alineación desconocida en la columna %1").arg(col.campo)));
        col.formato = texto(c, ruta + QStringList{s("formato")}, donde);
        col.total =
            valor(c.value(QLatin1String("total")), QJsonValue::Bool, ruta + QStringList{s("total")}, donde)
                .toBool(false);
        col.siFormula = texto(c, ruta + QStringList{s("siFormula")}, donde);
        if (!col.siFormula.isEmpty() && !esIdentificador(col.siFormula))
            throw ErrorPlantilla(
                noValida(archivo, QStringLiteral("\"siFormula\" inválida en la columna %1").arg(col.campo)));
        p.columnas << col;
    }
    const QJsonArray grupos = lista(s("grupos"));
    for (qsizetype k = 0; k < grupos.size(); ++k) {
        const QJsonObject g = entrada(grupos, k, QJsonValue::Object, s("grupos")).toObject();
        const QStringList ruta{s("grupos"), QString::number(k)};
        GrupoReporte gr;
        gr.campo = texto(g, ruta + QStringList{s("campo")}, QStringLiteral("del grupo %1").arg(k + 1));
        if (gr.campo.isEmpty())
            throw ErrorPlantilla(noValida(archivo, QStringLiteral("un grupo no tiene \"campo\"")));
        const QString donde = QStringLiteral("del grupo %1").arg(gr.campo);
        gr.encabezado =
            texto(g, ruta + QStringList{s("encabezado")}, donde, QStringLiteral("{%1}").arg(gr.campo));
        gr.pie = texto(g, ruta + QStringList{s("pie")}, donde, QStringLiteral("Total {%1}").arg(gr.campo));
        p.grupos << gr;
    }
    p.total = texto(o, {s("total")});
    const QJsonObject img = objeto(o, {s("imagen")});
    p.imagen = texto(img, {s("imagen"), s("campo")}, s("de \"imagen\""));
    p.altoImagen = milimetros(img, QStringLiteral("alto"), 120, bytes,
                              {QStringLiteral("imagen"), QStringLiteral("alto")}, archivo,
                              QStringLiteral("alto inválido en la imagen"));
    p.destino = texto(o, {s("destino")}, {}, QStringLiteral("Pantalla"));
    if (p.destino.compare(QLatin1String("Pantalla"), Qt::CaseInsensitive) != 0 &&
        p.destino.compare(QLatin1String("Impresora"), Qt::CaseInsensitive) != 0)
        throw ErrorPlantilla(noValida(archivo, QStringLiteral("destino desconocido \"%1\"").arg(p.destino)));
    p.sinDatos = texto(o, {s("sinDatos")}, {}, p.sinDatos);
    return p;
}

// ---------------------------------------------------------------- numbers and formulas

bool LeeFormula(const QString& texto, QString* nombre, QString* valor) {
    const qsizetype igual = texto.indexOf(QLatin1Char('='));
    if (igual <= 0) return false;
    *nombre = texto.left(igual).trimmed();
    QString v = texto.mid(igual + 1).trimmed();
    if (v.size() >= 2 && ((v.startsWith(QLatin1Char('\'')) && v.endsWith(QLatin1Char('\''))) ||
                          (v.startsWith(QLatin1Char('"')) && v.endsWith(QLatin1Char('"')))))
        v = v.mid(1, v.size() - 2);
    *valor = v;
    return !nombre->isEmpty();
}

// ---------------------------------------------------------------- a run

namespace {

// Rows read between two reports of progress.
constexpr int kFilasPorAvance = 500;

// The formula `n` of a run, its name in any case; null when the run does not
// set it.
const QString* buscaFormula(const QMap<QString, QString>& formulas, const QString& n) {
    for (auto it = formulas.cbegin(); it != formulas.cend(); ++it)
        if (it.key().compare(n, Qt::CaseInsensitive) == 0) return &it.value();
    return nullptr;
}

// The template's title with the run's formulas in it.
QString tituloCorrida(const Plantilla& p, const QMap<QString, QString>& formulas) {
    const auto valor = [&](const QString& n) {
        const QString* v = buscaFormula(formulas, n);
        return v ? *v : QString();
    };
    return sustituye(p.titulo, valor).trimmed();
}

// The template as this run prints it: without the columns whose formula the
// run does not set.
Plantilla columnasCorrida(Plantilla p, const QMap<QString, QString>& formulas) {
    p.columnas.removeIf([&](const ColumnaReporte& c) {
        return !c.siFormula.isEmpty() && !buscaFormula(formulas, c.siFormula);
    });
    return p;
}

// Fills `d` (a title already in it stays) with the run of `dada`.
void LlenaReporte(Db& db, const Plantilla& dada, const QMap<QString, QString>& formulas, DocumentoReporte& d,
                  const AvanceReporte& avance) {
    const Plantilla p = columnasCorrida(dada, formulas);
    d.plantilla = p;
    if (d.titulo.isEmpty()) d.titulo = tituloCorrida(p, formulas);
    d.impreso = QDateTime::currentDateTime().toString(QStringLiteral("dd/MM/yyyy HH:mm"));
    auto formula = [&](const QString& n) {
        const QString* v = buscaFormula(formulas, n);
        return v ? *v : QString();
    };
    for (const QString& e : p.encabezado) d.encabezado << sustituye(e, formula);
    // Column headings may show formulas too (the month names of a monthly report).
    for (auto& c : d.plantilla.columnas) c.titulo = sustituye(c.titulo, formula);
    try {
        d.empresa = db.valor(QStringLiteral("SELECT NombreCompañia FROM Parametros")).toString().trimmed();
    } catch (const DbError&) {
        // A database without the parameters row still prints, without a company name.
    }

    // The data: formula values enter the template's own query as bound values.
    QString sql;
    QVariantList valores;
    if (!p.tabla.isEmpty()) {
        sql = QStringLiteral("SELECT * FROM ") + p.tabla;
    } else {
        sql = sustituye(p.consulta, [&](const QString& n) {
            valores << formula(n);
            return QStringLiteral("?");
        });
    }
    QStringList orden = p.orden;
    if (orden.isEmpty())
        for (const auto& g : p.grupos)
            if (esIdentificador(g.campo)) orden << g.campo;
    // The template's own query always stands as a subquery: whatever its text,
    // it can only be a query that answers rows (a DO block, a COMMIT or a
    // writing WITH is no subquery).
    if (!p.consulta.isEmpty()) sql = SubconsultaAjena(sql);
    if (!orden.isEmpty()) sql += QStringLiteral(" ORDER BY ") + orden.join(QStringLiteral(", "));
    // A template's statement is outside input, its own query or the table it
    // names (which might be the users' table): prepared alone, read-only,
    // blind to the password hashes, for as long as its rows are read (a
    // forward-only result is fetched as it is read).
    SentenciaAjena ajena(db);
    Consulta rs = db.consulta(sql, valores);
    const QSqlRecord rec = rs.record();
    auto indice = [&](const QString& campo) {
        const int i = rec.indexOf(campo);
        if (i < 0)
            throw ErrorPlantilla(
                noValida(p.archivo, QStringLiteral("el campo %1 no está en los datos").arg(campo)));
        return i;
    };
    QList<int> idxCol;
    for (const auto& c : p.columnas) idxCol << indice(c.campo);
    QList<int> idxGrupo;
    for (const auto& g : p.grupos) idxGrupo << indice(g.campo);
    const int idxImagen = p.imagen.isEmpty() ? -1 : indice(p.imagen);

    const int ng = int(p.grupos.size());
    const int nc = int(p.columnas.size());
    QList<QList<double>> sumas(ng + 1, QList<double>(nc, 0.0));
    QList<QVariantList> filaGrupo(ng);  // the row that opened each group
    QStringList claves(ng);
    bool hayFilas = false;

    auto textoFila = [&](const QVariantList& fila, const QString& plantillaTexto) {
        return sustituye(plantillaTexto, [&](const QString& n) {
            const int i = rec.indexOf(n);
            return i < 0 ? formula(n) : textoCelda(fila.value(i), QString());
        });
    };
    auto celdasSuma = [&](int nivel) {
        QStringList c;
        for (int i = 0; i < nc; ++i) {
            const auto& col = p.columnas[i];
            c << (col.total
                      ? textoCelda(sumas[nivel][i],
                                   col.formato.isEmpty() ? QStringLiteral("###,###,##0.00") : col.formato)
                      : QString());
        }
        return c;
    };
    auto cierra = [&](int desde) {
        for (int g = ng - 1; g >= desde; --g) {
            LineaReporte l;
            l.tipo = LineaReporte::Subtotal;
            l.nivel = g;
            l.texto = textoFila(filaGrupo[g], p.grupos[g].pie);
            l.celdas = celdasSuma(g + 1);
            d.lineas << l;
            sumas[g + 1].fill(0.0);
        }
    };

    int leidas = 0;
    while (rs.next()) {
        if (avance && ++leidas % kFilasPorAvance == 0 && !avance(d)) {
            d.cancelado = true;
            break;
        }
        QVariantList fila;
        for (int i = 0; i < rec.count(); ++i) fila << rs.value(i);
        int cambia = hayFilas ? ng : 0;
        for (int g = 0; g < ng && hayFilas; ++g)
            if (textoCelda(fila[idxGrupo[g]], QString()) != claves[g]) {
                cambia = g;
                break;
            }
        if (hayFilas) cierra(cambia);
        for (int g = cambia; g < ng; ++g) {
            claves[g] = textoCelda(fila[idxGrupo[g]], QString());
            filaGrupo[g] = fila;
            LineaReporte l;
            l.tipo = LineaReporte::EncabezadoGrupo;
            l.nivel = g;
            l.texto = textoFila(fila, p.grupos[g].encabezado);
            d.lineas << l;
        }
        hayFilas = true;
        LineaReporte l;
        l.tipo = LineaReporte::Detalle;
        for (int i = 0; i < nc; ++i) {
            const QVariant& v = fila[idxCol[i]];
            l.celdas << textoCelda(v, p.columnas[i].formato);
            if (p.columnas[i].total)
                for (auto& s : sumas) s[i] += v.isNull() ? 0.0 : v.toDouble();
        }
        d.lineas << l;
        if (idxImagen >= 0) {
            LineaReporte im;
            im.tipo = LineaReporte::Imagen;
            im.imagen = fila[idxImagen].toByteArray();
            d.lineas << im;
        }
    }
    if (d.cancelado) {
        // What was read stays to be seen; sums of part of the rows would mislead.
        LineaReporte l;
        l.tipo = LineaReporte::Aviso;
        l.texto = QStringLiteral("Reporte cancelado: faltan filas por leer; sin totales");
        d.lineas << l;
        return;
    }
    if (hayFilas) cierra(0);
    if (!hayFilas && !p.sinDatos.isEmpty()) {
        LineaReporte l;
        l.tipo = LineaReporte::Aviso;
        l.texto = p.sinDatos;
        d.lineas << l;
    }
    if (!p.total.isEmpty()) {
        LineaReporte l;
        l.tipo = LineaReporte::Total;
        l.texto = textoFila({}, p.total);
        l.celdas = celdasSuma(0);
        d.lineas << l;
    }
}

}  // namespace

DocumentoReporte GeneraReporte(Db& db, const Plantilla& p, const QMap<QString, QString>& formulas,
                               const AvanceReporte& avance) {
    DocumentoReporte d;
    LlenaReporte(db, p, formulas, d, avance);
    return d;
}

QString DocumentoReporte::textoTabular() const {
    static const char* const tipos[] = {"G", "D", "S", "T", "I", "A"};
    QStringList out;
    QStringList titulos;
    for (const auto& c : plantilla.columnas) titulos << c.titulo;
    out << QStringLiteral("H\t") + titulos.join(QLatin1Char('\t'));
    for (const auto& l : lineas) {
        QString s = QString::fromLatin1(tipos[l.tipo]);
        if (l.tipo == LineaReporte::EncabezadoGrupo || l.tipo == LineaReporte::Subtotal)
            s += QString::number(l.nivel + 1);
        if (l.tipo == LineaReporte::Imagen)
            s += QStringLiteral("\t%1 bytes").arg(l.imagen.size());
        else if (l.tipo != LineaReporte::Detalle)
            s += QLatin1Char('\t') + l.texto;
        if (!l.celdas.isEmpty()) s += QLatin1Char('\t') + l.celdas.join(QLatin1Char('\t'));
        out << s;
    }
    return out.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

bool EsCifra(const QString& texto) {
    bool digito = false;
    for (const QChar ch : texto) {
        if (ch.isDigit()) {
            digito = true;
            continue;
        }
        switch (ch.unicode()) {
            case '.':
            case ',':
            case '-':
            case '+':
            case '%':
            case '$':
            case '/':
            case ':':
            case ' ':
                continue;
            default:
                return false;
        }
    }
    return digito;
}

bool EsCampoClave(const QString& campo) {
    // The schema's names of codes, numbers and dates: the start of the name
    // (CodigoItem, NumeroDoc, NumPago, CtaContable, GrupoContab ...), its end
    // (ComEstado, REQNUM) or all of it.
    static const QRegularExpression nombre(
        QStringLiteral("^(?:Codigo|Numero|Num|Documento|Cuenta|Cta|Nit|Grupo|Fecha|Bodega|Destino|Proveedor|"
                       "Factura|Requisicion|Compra|Serie|Ubicacion|Usuario|Autoriz|Solicitante|Transaccion|"
                       "Estado|Moneda|CentroCosto|Unidad)|(?:Estado|NUM)$|^Tipo$"),
        QRegularExpression::CaseInsensitiveOption);
    // "No" and a capital: NoRq, NoCotizacion (and not Nombre).
    static const QRegularExpression numero(QStringLiteral("^No[A-Z]"));
    return nombre.match(campo).hasMatch() || numero.match(campo).hasMatch();
}

QList<QPair<int, int>> DocumentoReporte::paginas() const { return dispone(*this, Fuentes()).paginas; }

QList<QPair<double, double>> DocumentoReporte::columnas() const { return dispone(*this, Fuentes()).cols; }

QList<TextoPagina> DocumentoReporte::textosPagina(int pagina) const {
    const Fuentes f;
    const Disposicion d = dispone(*this, f);
    QList<TextoPagina> out;
    if (pagina >= 0 && pagina < d.paginas.size()) pintaPagina(*this, d, f, pagina, nullptr, &out);
    return out;
}

QString DocumentoReporte::nombreArchivo() const {
    QString n = QFileInfo(plantilla.archivo).completeBaseName();
    if (n.startsWith(QLatin1String("SQL"), Qt::CaseInsensitive) && n.size() > 3) n = n.mid(3);
    if (n.isEmpty()) n = QStringLiteral("Reporte");
    // A number is part of a file name as it is: only what a file system takes.
    QString numero = documento.trimmed();
    for (QChar& ch : numero)
        if (!ch.isLetterOrNumber() && ch != QLatin1Char('-') && ch != QLatin1Char('_')) ch = QLatin1Char('_');
    if (!numero.isEmpty()) n += QLatin1Char('-') + numero;
    return n + QStringLiteral(".pdf");
}

bool DocumentoReporte::pinta(QPagedPaintDevice& dispositivo) const {
    const HojasReporte hojas(*this);
    dispositivo.setPageLayout(disposicion(plantilla));
    QPainter pt;
    if (!pt.begin(&dispositivo)) return false;
    // A paged device's painter starts at the printable area's corner.
    const double escala = dispositivo.logicalDpiX() / 72.0;
    for (int n = 0; n < hojas.paginas(); ++n) {
        if (n > 0) dispositivo.newPage();
        pt.resetTransform();
        pt.scale(escala, escala);
        hojas.pinta(pt, n);
    }
    return pt.end();
}

struct HojasReporte::Datos {
    const DocumentoReporte* doc;
    Fuentes f;
    Disposicion d;
    QPageLayout pagina;
};

HojasReporte::HojasReporte(const DocumentoReporte& doc) : d_(std::make_unique<Datos>()) {
    d_->doc = &doc;
    d_->d = dispone(doc, d_->f);
    d_->pagina = disposicion(doc.plantilla);
}

HojasReporte::HojasReporte(HojasReporte&&) noexcept = default;
HojasReporte& HojasReporte::operator=(HojasReporte&&) noexcept = default;
HojasReporte::~HojasReporte() = default;

int HojasReporte::paginas() const { return int(d_->d.paginas.size()); }

QSizeF HojasReporte::papel() const { return d_->pagina.fullRect(QPageLayout::Point).size(); }

QRectF HojasReporte::area() const { return d_->pagina.paintRect(QPageLayout::Point); }

void HojasReporte::pinta(QPainter& pt, int n) const {
    if (n >= 0 && n < paginas()) pintaHoja(pt, *d_->doc, d_->d, d_->f, n);
}

void DocumentoReporte::guardaPdf(const QString& archivo) const {
    // The old file stays whole until the new one is complete. The user's
    // document: a new file gets the user's umask, one written over keeps its mode.
    QSaveFile f(archivo);
    if (!f.open(QIODevice::WriteOnly))
        throw ErrorPlantilla(
            QStringLiteral("No se puede escribir el archivo %1: %2").arg(archivo, f.errorString()));
    {
        QPdfWriter w(&f);
        w.setResolution(600);
        w.setCreator(QStringLiteral("KORVA"));
        w.setTitle(titulo);
        if (!pinta(w)) {
            f.cancelWriting();
            throw ErrorPlantilla(QStringLiteral("No se puede escribir el archivo %1").arg(archivo));
        }
    }
    if (!f.commit())
        throw ErrorPlantilla(
            QStringLiteral("No se puede escribir el archivo %1: %2").arg(archivo, f.errorString()));
}

// ---------------------------------------------------------------- destination and printer

namespace {
struct Salida {
    DestinoReporte destino = DestinoReporte::Plantilla;
    QString archivo;
};
Salida& salida() {
    static Salida s;
    return s;
}

}  // namespace

void FijaDestinoReportes(DestinoReporte destino, const QString& archivoPdf) {
    salida().destino = destino;
    salida().archivo = archivoPdf;
}

DestinoReporte DestinoReportes() { return salida().destino; }

QPrinter& ImpresoraReportes() {
    static QPrinter* p = new QPrinter(QPrinter::HighResolution);  // lives as long as the program
    return *p;
}

bool ImprimeDocumento(const DocumentoReporte& doc, QWidget* padre) {
    QPrinter& imp = ImpresoraReportes();
    imp.setDocName(doc.titulo);
    if (doc.pinta(imp)) return true;
    Mensaje(QStringLiteral("No se pudo imprimir en la impresora %1").arg(imp.printerName()), {},
            QMessageBox::Ok, QMessageBox::Warning, padre);
    return false;
}

// ---------------------------------------------------------------- the control

ControlReporte::ControlReporte(std::function<Db&()> conexion, AbrePantallaReporte pantalla)
    : conexion_(std::move(conexion)), pantalla_(std::move(pantalla)) {}
ControlReporte::~ControlReporte() = default;

void ControlReporte::Reset() {
    formulas_.clear();
    archivo_.clear();
    texto_.clear();
    documento_.clear();
}

void ControlReporte::setFormula(int indice, const QString& texto) {
    if (indice < 0) return;
    while (formulas_.size() <= indice) formulas_ << QString();
    formulas_[indice] = texto;
}

QString ControlReporte::formula(int indice) const { return formulas_.value(indice); }

void ControlReporte::setReportFileName(const QString& ruta) { archivo_ = ruta; }

bool ControlReporte::Action(int accion, QWidget* padre) {
    if (accion != 1) return false;
    // The preview of a long run takes the user's clicks while it reads: a
    // second run started meanwhile would read over the first one's rows.
    if (enCurso_) return false;
    QMap<QString, QString> valores;
    for (const QString& f : formulas_) {
        QString n, v;
        if (LeeFormula(f, &n, &v)) valores.insert(n, v);
    }
    const QPointer<QWidget> dueno(padre);
    std::unique_ptr<PantallaReporte> vista;
    // What the run's messages are titled: the report's own title, the one its
    // pages print, once the template is read.
    QString titulo;
    try {
        const Plantilla p = Plantilla::lee(archivo_);
        auto doc = std::make_shared<DocumentoReporte>();
        doc->titulo = texto_.isEmpty() ? tituloCorrida(p, valores) : texto_;
        titulo = doc->titulo.isEmpty() ? QStringLiteral("Reporte %1").arg(QFileInfo(archivo_).fileName())
                                       : doc->titulo;
        doc->documento = documento_;
        DestinoReporte destino = salida().destino;
        if (destino == DestinoReporte::Plantilla)
            destino = p.destino.compare(QLatin1String("Impresora"), Qt::CaseInsensitive) == 0
                          ? DestinoReporte::Impresora
                          : DestinoReporte::Pantalla;
        AvanceReporte avance;
        if (destino == DestinoReporte::Pantalla) {
            doc->plantilla = p;
            if (pantalla_) vista = pantalla_(doc);
            // Read for no one to see, the run's work would be lost in silence.
            if (!vista) {
                Mensaje(QStringLiteral("No hay una pantalla donde mostrar el reporte %1")
                            .arg(QFileInfo(archivo_).fileName()),
                        titulo, QMessageBox::Ok, QMessageBox::Warning, dueno);
                return false;
            }
            // A screen closed during the run stops it.
            avance = [&vista](const DocumentoReporte&) { return vista->avanza(); };
        }
        {
            enCurso_ = true;
            const auto fin = qScopeGuard([this] { enCurso_ = false; });
            LlenaReporte(conexion_(), p, valores, *doc, avance);
        }
        ultimo_ = doc;
        switch (destino) {
            case DestinoReporte::Archivo:
                doc->guardaPdf(salida().archivo);
                return true;
            case DestinoReporte::Impresora:
                return ImprimeDocumento(*doc, dueno);
            default:
                return vista && vista->termina();
        }
    } catch (const ErrorPlantilla& e) {
        if (vista) vista->descarta();
        Mensaje(e.texto, titulo, QMessageBox::Ok, QMessageBox::Warning, dueno);
    } catch (const DbError& e) {
        if (vista) vista->descarta();
        MensajeError(e.texto, titulo, dueno);
    }
    return false;
}

}  // namespace korva
