#include "platform/Reporte.h"

#include <QApplication>
#include <QDateTime>
#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>
#include <QSaveFile>
#include <QScreen>
#include <QShortcut>
#include <QSqlRecord>
#include <QStandardPaths>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <optional>

#include "platform/Db.h"
#include "platform/Mensajes.h"
#include "platform/SistemaOperativo.h"

namespace korva {

ErrorPlantilla::ErrorPlantilla(const QString& t) : std::runtime_error(t.toStdString()), texto(t) {}

namespace {

QString noValida(const QString& archivo, const QString& motivo) {
    return QStringLiteral("El archivo de reporte %1 no es válido: %2").arg(archivo, motivo);
}

// A template's own statement is outside input: one statement, run where it
// can change nothing, for as long as its rows are read. PostgreSQL: a
// read-only part of the transaction, undone afterwards (so nothing it set
// outlives it); SQLite: the connection in query-only mode. The rows are read
// before the mode ends: a forward-only result is fetched as it is read.
class SoloLectura {
  public:
    SoloLectura(Db& db, const QString& archivo, const QString& consulta) : db_(db) {
        QStringList partes;
        for (const QString& s : separaSentencias(consulta))
            if (!s.trimmed().isEmpty()) partes << s;
        if (partes.size() != 1)
            throw ErrorPlantilla(
                noValida(archivo, QStringLiteral("la consulta debe ser una sola sentencia")));
        if (!db_.esPostgres()) {
            db_.ejecuta(QStringLiteral("PRAGMA query_only = 1"));
            return;
        }
        t_.emplace(db_, false);
        db_.ejecuta(QStringLiteral("SAVEPOINT plantilla"));
        db_.ejecuta(QStringLiteral("SET LOCAL transaction_read_only = on"));
    }
    ~SoloLectura() {
        try {
            if (!db_.esPostgres()) {
                db_.ejecuta(QStringLiteral("PRAGMA query_only = 0"));
                return;
            }
            db_.ejecuta(QStringLiteral("ROLLBACK TO SAVEPOINT plantilla"));
            db_.ejecuta(QStringLiteral("RELEASE SAVEPOINT plantilla"));
            t_->commit();
        } catch (const DbError&) {
            // The transaction is rolled back with t_; nothing was written.
        }
    }
    SoloLectura(const SoloLectura&) = delete;
    SoloLectura& operator=(const SoloLectura&) = delete;

  private:
    Db& db_;
    std::optional<Transaccion> t_;
};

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
    return f;
}

double altoEncabezado(const DocumentoReporte& d) {
    return 14 + 18 + 12 + d.encabezado.size() * 13 + 6 + 14 + 6;
}

double altoLinea(const LineaReporte& l, double altoImagen) {
    switch (l.tipo) {
        case LineaReporte::EncabezadoGrupo:
            return kAltoGrupo;
        case LineaReporte::Detalle:
            return kAltoDetalle;
        case LineaReporte::Subtotal:
            return kAltoSubtotal;
        case LineaReporte::Total:
            return kAltoTotal;
        case LineaReporte::Imagen:
            return altoImagen + 6;
        case LineaReporte::Aviso:
            return kAltoAviso;
    }
    return kAltoDetalle;
}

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

void celda(QPainter& pt, const QRectF& r, const QString& texto, Qt::Alignment a) {
    const QFontMetricsF fm(pt.font());
    const QString t = fm.elidedText(texto, Qt::ElideRight, std::max(0.0, r.width() - 4));
    pt.drawText(r.adjusted(2, 0, -2, 0), int(a | Qt::AlignVCenter), t);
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
    Plantilla p;
    p.archivo = archivo;
    p.titulo = o.value(QLatin1String("titulo")).toString();
    p.papel = o.value(QLatin1String("papel")).toString(QStringLiteral("Carta"));
    {
        const QString papel = p.papel.toLower();
        if (papel != QLatin1String("carta") && papel != QLatin1String("oficio") &&
            papel != QLatin1String("a4"))
            throw ErrorPlantilla(noValida(archivo, QStringLiteral("papel desconocido \"%1\"").arg(p.papel)));
    }
    const QString orientacion = o.value(QLatin1String("orientacion")).toString(QStringLiteral("Vertical"));
    if (orientacion.compare(QLatin1String("Horizontal"), Qt::CaseInsensitive) == 0)
        p.horizontal = true;
    else if (orientacion.compare(QLatin1String("Vertical"), Qt::CaseInsensitive) != 0)
        throw ErrorPlantilla(
            noValida(archivo, QStringLiteral("orientación desconocida \"%1\"").arg(orientacion)));

    const QJsonObject origen = o.value(QLatin1String("origen")).toObject();
    p.tabla = origen.value(QLatin1String("tabla")).toString();
    p.consulta = origen.value(QLatin1String("consulta")).toString();
    if (p.tabla.isEmpty() == p.consulta.isEmpty())
        throw ErrorPlantilla(
            noValida(archivo, QStringLiteral("\"origen\" debe tener \"tabla\" o \"consulta\"")));
    if (!p.tabla.isEmpty() && !esIdentificador(p.tabla))
        throw ErrorPlantilla(
            noValida(archivo, QStringLiteral("nombre de tabla inválido \"%1\"").arg(p.tabla)));
    for (const auto& v : o.value(QLatin1String("orden")).toArray()) {
        const QString c = v.toString();
        if (!esIdentificador(c))
            throw ErrorPlantilla(noValida(archivo, QStringLiteral("campo de orden inválido \"%1\"").arg(c)));
        p.orden << c;
    }
    for (const auto& v : o.value(QLatin1String("encabezado")).toArray()) p.encabezado << v.toString();

    const QJsonArray cols = o.value(QLatin1String("columnas")).toArray();
    if (cols.isEmpty()) throw ErrorPlantilla(noValida(archivo, QStringLiteral("no tiene \"columnas\"")));
    for (const auto& v : cols) {
        const QJsonObject c = v.toObject();
        ColumnaReporte col;
        col.campo = c.value(QLatin1String("campo")).toString();
        if (col.campo.isEmpty())
            throw ErrorPlantilla(noValida(archivo, QStringLiteral("una columna no tiene \"campo\"")));
        col.titulo = c.value(QLatin1String("titulo")).toString(col.campo);
        col.ancho = c.value(QLatin1String("ancho")).toDouble(30);
        if (col.ancho <= 0)
            throw ErrorPlantilla(
                noValida(archivo, QStringLiteral("ancho inválido en la columna %1").arg(col.campo)));
        bool ok = false;
        col.alineacion = alineacionDe(c.value(QLatin1String("alineacion")).toString(), &ok);
        if (!ok)
            throw ErrorPlantilla(
                noValida(archivo, QStringLiteral("alineación desconocida en la columna %1").arg(col.campo)));
        col.formato = c.value(QLatin1String("formato")).toString();
        col.total = c.value(QLatin1String("total")).toBool(false);
        p.columnas << col;
    }
    for (const auto& v : o.value(QLatin1String("grupos")).toArray()) {
        const QJsonObject g = v.toObject();
        GrupoReporte gr;
        gr.campo = g.value(QLatin1String("campo")).toString();
        if (gr.campo.isEmpty())
            throw ErrorPlantilla(noValida(archivo, QStringLiteral("un grupo no tiene \"campo\"")));
        gr.encabezado = g.value(QLatin1String("encabezado")).toString(QStringLiteral("{%1}").arg(gr.campo));
        gr.pie = g.value(QLatin1String("pie")).toString(QStringLiteral("Total {%1}").arg(gr.campo));
        p.grupos << gr;
    }
    p.total = o.value(QLatin1String("total")).toString();
    const QJsonObject img = o.value(QLatin1String("imagen")).toObject();
    p.imagen = img.value(QLatin1String("campo")).toString();
    p.altoImagen = img.value(QLatin1String("alto")).toDouble(120);
    p.destino = o.value(QLatin1String("destino")).toString(QStringLiteral("Pantalla"));
    if (p.destino.compare(QLatin1String("Pantalla"), Qt::CaseInsensitive) != 0 &&
        p.destino.compare(QLatin1String("Impresora"), Qt::CaseInsensitive) != 0)
        throw ErrorPlantilla(noValida(archivo, QStringLiteral("destino desconocido \"%1\"").arg(p.destino)));
    if (o.contains(QLatin1String("sinDatos"))) p.sinDatos = o.value(QLatin1String("sinDatos")).toString();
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

DocumentoReporte GeneraReporte(Db& db, const Plantilla& p, const QMap<QString, QString>& formulas) {
    DocumentoReporte d;
    d.plantilla = p;
    d.titulo = p.titulo;
    d.impreso = QDateTime::currentDateTime().toString(QStringLiteral("dd/MM/yyyy HH:mm"));
    auto formula = [&](const QString& n) {
        for (auto it = formulas.cbegin(); it != formulas.cend(); ++it)
            if (it.key().compare(n, Qt::CaseInsensitive) == 0) return it.value();
        return QString();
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
    if (!orden.isEmpty()) {
        if (!p.consulta.isEmpty()) sql = QStringLiteral("SELECT * FROM (") + sql + QStringLiteral(") q");
        sql += QStringLiteral(" ORDER BY ") + orden.join(QStringLiteral(", "));
    }
    std::optional<SoloLectura> soloLectura;
    if (!p.consulta.isEmpty()) soloLectura.emplace(db, p.archivo, p.consulta);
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

    while (rs.next()) {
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

QList<QPair<int, int>> DocumentoReporte::paginas() const {
    const QPageLayout pl = disposicion(plantilla);
    const double util = pl.paintRect(QPageLayout::Point).height() - altoEncabezado(*this);
    const double altoImg = std::min(plantilla.altoImagen * kMm, util - 6);
    QList<QPair<int, int>> out;
    int inicio = 0;
    double usado = 0;
    for (int i = 0; i < lineas.size(); ++i) {
        const double h = altoLinea(lineas[i], altoImg);
        if (usado + h > util && i > inicio) {
            out.append({inicio, i - inicio});
            inicio = i;
            usado = 0;
        }
        usado += h;
    }
    out.append({inicio, int(lineas.size()) - inicio});
    return out;
}

bool DocumentoReporte::pinta(QPagedPaintDevice& dispositivo) const {
    const QPageLayout pl = disposicion(plantilla);
    dispositivo.setPageLayout(pl);
    const QRectF area(QPointF(0, 0), pl.paintRect(QPageLayout::Point).size());
    const auto pags = paginas();
    const auto cols = columnasEnPuntos(plantilla, area.width());
    const double altoImg = std::min(plantilla.altoImagen * kMm, area.height() - altoEncabezado(*this) - 6);

    QPainter pt;
    if (!pt.begin(&dispositivo)) return false;
    const double escala = dispositivo.logicalDpiX() / 72.0;
    for (int n = 0; n < pags.size(); ++n) {
        if (n > 0) dispositivo.newPage();
        pt.resetTransform();
        pt.scale(escala, escala);
        double y = 0;
        // Page header: company, page number, title, run date, formula texts, headings.
        pt.setFont(fuente(10, true));
        pt.drawText(QRectF(0, y, area.width() * 0.7, 14), Qt::AlignLeft | Qt::AlignVCenter, empresa);
        pt.setFont(fuente(9));
        pt.drawText(QRectF(area.width() * 0.6, y, area.width() * 0.4, 14), Qt::AlignRight | Qt::AlignVCenter,
                    QStringLiteral("Página %1 de %2").arg(n + 1).arg(pags.size()));
        y += 14;
        pt.setFont(fuente(13, true));
        pt.drawText(QRectF(0, y, area.width(), 18), Qt::AlignHCenter | Qt::AlignVCenter, titulo);
        y += 18;
        pt.setFont(fuente(8));
        pt.drawText(QRectF(0, y, area.width(), 12), Qt::AlignRight | Qt::AlignVCenter, impreso);
        y += 12;
        pt.setFont(fuente(9));
        for (const QString& e : encabezado) {
            pt.drawText(QRectF(0, y, area.width(), 13), Qt::AlignHCenter | Qt::AlignVCenter, e);
            y += 13;
        }
        y += 6;
        pt.setFont(fuente(9, true));
        for (int c = 0; c < cols.size(); ++c)
            celda(pt, QRectF(cols[c].first, y, cols[c].second, 14), plantilla.columnas[c].titulo,
                  plantilla.columnas[c].alineacion);
        y += 14;
        pt.drawLine(QPointF(0, y + 2), QPointF(area.width(), y + 2));
        y += 6;

        for (int i = pags[n].first; i < pags[n].first + pags[n].second; ++i) {
            const LineaReporte& l = lineas[i];
            const double h = altoLinea(l, altoImg);
            switch (l.tipo) {
                case LineaReporte::EncabezadoGrupo:
                    pt.setFont(fuente(10, true));
                    pt.drawText(QRectF(l.nivel * 10, y, area.width(), h), Qt::AlignLeft | Qt::AlignVCenter,
                                l.texto);
                    break;
                case LineaReporte::Detalle:
                    pt.setFont(fuente(9));
                    for (int c = 0; c < cols.size() && c < l.celdas.size(); ++c)
                        celda(pt, QRectF(cols[c].first, y, cols[c].second, h), l.celdas[c],
                              plantilla.columnas[c].alineacion);
                    break;
                case LineaReporte::Subtotal:
                case LineaReporte::Total: {
                    pt.setFont(fuente(9, true));
                    int primera = int(cols.size());
                    for (int c = 0; c < cols.size(); ++c)
                        if (plantilla.columnas[c].total) {
                            primera = c;
                            break;
                        }
                    const double xFin = primera < cols.size() ? cols[primera].first : area.width();
                    pt.drawText(QRectF(l.nivel * 10, y, std::max(20.0, xFin - l.nivel * 10), h),
                                Qt::AlignLeft | Qt::AlignVCenter, l.texto);
                    for (int c = 0; c < cols.size() && c < l.celdas.size(); ++c)
                        if (plantilla.columnas[c].total) {
                            celda(pt, QRectF(cols[c].first, y, cols[c].second, h), l.celdas[c],
                                  plantilla.columnas[c].alineacion);
                            pt.drawLine(QPointF(cols[c].first + 2, y + 1),
                                        QPointF(cols[c].first + cols[c].second - 2, y + 1));
                        }
                    break;
                }
                case LineaReporte::Imagen: {
                    QImage img;
                    if (!l.imagen.isEmpty() && img.loadFromData(l.imagen)) {
                        const QSizeF caja(area.width(), h - 6);
                        const QSizeF tam = QSizeF(img.size()).scaled(caja, Qt::KeepAspectRatio);
                        pt.drawImage(QRectF(QPointF((area.width() - tam.width()) / 2, y + 3), tam), img);
                    } else {
                        pt.setFont(fuente(9));
                        pt.drawText(QRectF(0, y, area.width(), 14), Qt::AlignLeft | Qt::AlignVCenter,
                                    QStringLiteral("No se puede visualizar la imagen"));
                    }
                    break;
                }
                case LineaReporte::Aviso:
                    pt.setFont(fuente(10));
                    pt.drawText(QRectF(0, y, area.width(), h), Qt::AlignHCenter | Qt::AlignVCenter, l.texto);
                    break;
            }
            y += h;
        }
    }
    return pt.end();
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

bool imprime(const DocumentoReporte& doc, QWidget* padre) {
    QPrinter& imp = ImpresoraReportes();
    imp.setDocName(doc.titulo);
    if (doc.pinta(imp)) return true;
    Mensaje(QStringLiteral("No se pudo imprimir en la impresora %1").arg(imp.printerName()), {},
            QMessageBox::Ok, QMessageBox::Warning, padre);
    return false;
}

// The file name a report is saved under: its template's name without the
// "SQL" the templates' names begin with ("SQLRepBalance.Rpt": "RepBalance.pdf").
QString nombrePdf(const DocumentoReporte& doc) {
    QString n = QFileInfo(doc.plantilla.archivo).completeBaseName();
    if (n.startsWith(QLatin1String("SQL"), Qt::CaseInsensitive) && n.size() > 3) n = n.mid(3);
    if (n.isEmpty()) n = QStringLiteral("Reporte");
    return n + QStringLiteral(".pdf");
}

// The folder a report is saved in: the last one chosen in this run, else the
// user's documents.
QString& carpetaPdf() {
    static QString c;
    return c;
}

class VistaReporte : public QDialog {
  public:
    VistaReporte(std::shared_ptr<DocumentoReporte> doc, QWidget* padre)
        : QDialog(padre), doc_(std::move(doc)), impresora_(QPrinter::HighResolution) {
        setObjectName(QStringLiteral("VistaReporte"));
        setAttribute(Qt::WA_DeleteOnClose);
        setWindowTitle(doc_->titulo.isEmpty() ? QFileInfo(doc_->plantilla.archivo).fileName() : doc_->titulo);
        QSize tam(900, 700);
        if (const QScreen* pantalla = QGuiApplication::primaryScreen())
            tam = tam.boundedTo(pantalla->availableGeometry().size() * 0.95);
        resize(tam);
        auto* v = new QVBoxLayout(this);
        auto* barra = new QHBoxLayout;
        auto boton = [&](const char* nombre, const QString& texto, const QString& ayuda = {}) {
            auto* b = new QPushButton(texto, this);
            b->setObjectName(QString::fromLatin1(nombre));
            b->setAutoDefault(false);
            b->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
            if (!ayuda.isEmpty()) b->setToolTip(ayuda);
            barra->addWidget(b);
            return b;
        };
        auto etiqueta = [&](const char* nombre) {
            auto* l = new QLabel(this);
            l->setObjectName(QString::fromLatin1(nombre));
            barra->addWidget(l);
            return l;
        };
        auto* bImprimir = boton("Imprimir", QStringLiteral("Imprimir"));
        auto* bPdf = boton("GuardarPdf", QStringLiteral("Guardar PDF"));
        barra->addSpacing(16);
        auto* bAnterior = boton("Anterior", QStringLiteral("◀"), QStringLiteral("Página anterior (RePág)"));
        pagina_ = etiqueta("Pagina");
        auto* bSiguiente =
            boton("Siguiente", QStringLiteral("▶"), QStringLiteral("Página siguiente (AvPág)"));
        barra->addSpacing(16);
        auto* bAlejar = boton("Alejar", QStringLiteral("−"), QStringLiteral("Alejar (Ctrl+-)"));
        zoom_ = etiqueta("Zoom");
        auto* bAcercar = boton("Acercar", QStringLiteral("+"), QStringLiteral("Acercar (Ctrl++)"));
        auto* bReal = boton("TamanoReal", QStringLiteral("100 %"), QStringLiteral("Tamaño real (Ctrl+0)"));
        auto* bAncho = boton("AjustarAncho", QStringLiteral("Ajustar al ancho"),
                             QStringLiteral("Ajustar al ancho de la ventana (W)"));
        barra->addStretch();
        auto* bCerrar = boton("Cerrar", QStringLiteral("Cerrar"));
        v->addLayout(barra);
        impresora_.setPageLayout(disposicion(doc_->plantilla));
        vista_ = new QPrintPreviewWidget(&impresora_, this);
        vista_->setObjectName(QStringLiteral("Vista"));
        // The page as wide as the window: the report is read, not surveyed.
        vista_->setZoomMode(QPrintPreviewWidget::FitToWidth);
        v->addWidget(vista_, 1);
        connect(vista_, &QPrintPreviewWidget::paintRequested, this, [this](QPrinter* p) { doc_->pinta(*p); });
        connect(vista_, &QPrintPreviewWidget::previewChanged, this, [this] { muestraEstado(); });

        auto atajo = [this](const QList<QKeySequence>& teclas, auto accion) {
            for (const QKeySequence& k : teclas)
                connect(new QShortcut(k, this), &QShortcut::activated, this, accion);
        };
        auto irA = [this](int n) {
            vista_->setCurrentPage(std::clamp(n, 1, std::max(1, vista_->pageCount())));
            muestraEstado();
        };
        auto anterior = [this, irA] { irA(vista_->currentPage() - 1); };
        auto siguiente = [this, irA] { irA(vista_->currentPage() + 1); };
        auto acercar = [this] { ponZoom(vista_->zoomFactor() * kPaso); };
        auto alejar = [this] { ponZoom(vista_->zoomFactor() / kPaso); };
        auto real = [this] { ponZoom(1.0); };
        auto ancho = [this] {
            vista_->fitToWidth();
            muestraEstado();
        };
        connect(bAnterior, &QPushButton::clicked, this, anterior);
        connect(bSiguiente, &QPushButton::clicked, this, siguiente);
        connect(bAcercar, &QPushButton::clicked, this, acercar);
        connect(bAlejar, &QPushButton::clicked, this, alejar);
        connect(bReal, &QPushButton::clicked, this, real);
        connect(bAncho, &QPushButton::clicked, this, ancho);
        atajo({QKeySequence(Qt::Key_PageUp)}, anterior);
        atajo({QKeySequence(Qt::Key_PageDown)}, siguiente);
        atajo({QKeySequence(Qt::CTRL | Qt::Key_Home)}, [irA] { irA(1); });
        atajo({QKeySequence(Qt::CTRL | Qt::Key_End)}, [this, irA] { irA(vista_->pageCount()); });
        atajo({QKeySequence::ZoomIn, QKeySequence(Qt::CTRL | Qt::Key_Equal)}, acercar);
        atajo({QKeySequence::ZoomOut}, alejar);
        atajo({QKeySequence(Qt::CTRL | Qt::Key_0)}, real);
        atajo({QKeySequence(Qt::Key_W)}, ancho);

        connect(bImprimir, &QPushButton::clicked, this, [this] {
            if (DialogoImpresora(this, ImpresoraReportes())) imprime(*doc_, this);
        });
        connect(bPdf, &QPushButton::clicked, this, [this] { guardaPdf(); });
        connect(bCerrar, &QPushButton::clicked, this, &QDialog::close);
        muestraEstado();
    }

  private:
    static constexpr double kPaso = 1.25;

    void ponZoom(double factor) {
        vista_->setZoomFactor(std::clamp(factor, 0.1, 5.0));
        muestraEstado();
    }

    void muestraEstado() {
        pagina_->setText(QStringLiteral("Página %1 de %2")
                             .arg(std::max(1, vista_->currentPage()))
                             .arg(std::max(1, vista_->pageCount())));
        zoom_->setText(QStringLiteral("%1 %").arg(qRound(vista_->zoomFactor() * 100)));
    }

    void guardaPdf() {
        QString carpeta = carpetaPdf();
        if (carpeta.isEmpty() || !QFileInfo(carpeta).isDir())
            carpeta = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        if (carpeta.isEmpty() || !QFileInfo(carpeta).isDir()) carpeta = QDir::homePath();
        QString ruta = DialogoGuardarArchivo(this, QStringLiteral("Guardar como PDF"),
                                             QStringLiteral("Archivos PDF (*.pdf)"),
                                             QDir(carpeta).filePath(nombrePdf(*doc_)));
        if (ruta.isEmpty()) return;
        if (QFileInfo(ruta).suffix().isEmpty()) ruta += QStringLiteral(".pdf");
        try {
            doc_->guardaPdf(ruta);
        } catch (const ErrorPlantilla& e) {
            MensajeError(e.texto, QStringLiteral("Guardar PDF"), this);
            return;
        }
        carpetaPdf() = QFileInfo(ruta).absolutePath();
        Mensaje(QStringLiteral("El reporte se guardó en %1")
                    .arg(QDir::toNativeSeparators(QFileInfo(ruta).absoluteFilePath())),
                QStringLiteral("Guardar PDF"), QMessageBox::Ok, QMessageBox::Information, this);
    }

    std::shared_ptr<DocumentoReporte> doc_;
    QPrinter impresora_;
    QPrintPreviewWidget* vista_ = nullptr;
    QLabel* pagina_ = nullptr;
    QLabel* zoom_ = nullptr;
};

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

QWidget* MuestraVistaPrevia(std::shared_ptr<DocumentoReporte> doc, QWidget* padre) {
    // Beside a modal window (the photo viewer) the preview belongs to it and is
    // modal too, so it can be used; otherwise it stands on its own and
    // outlives the window that printed.
    QWidget* modal = QApplication::activeModalWidget();
    auto* v = new VistaReporte(std::move(doc), modal ? modal : nullptr);
    if (modal) v->setWindowModality(Qt::ApplicationModal);
    Q_UNUSED(padre);
    v->show();
    v->raise();
    return v;
}

// ---------------------------------------------------------------- the control

ControlReporte::ControlReporte(std::function<Db&()> conexion) : conexion_(std::move(conexion)) {}
ControlReporte::~ControlReporte() = default;

void ControlReporte::Reset() {
    formulas_.clear();
    archivo_.clear();
    texto_.clear();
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
    QMap<QString, QString> valores;
    for (const QString& f : formulas_) {
        QString n, v;
        if (LeeFormula(f, &n, &v)) valores.insert(n, v);
    }
    const QString nombre = QFileInfo(archivo_).fileName();
    try {
        const Plantilla p = Plantilla::lee(archivo_);
        auto doc = std::make_shared<DocumentoReporte>(GeneraReporte(conexion_(), p, valores));
        if (!texto_.isEmpty()) doc->titulo = texto_;
        ultimo_ = doc;
        DestinoReporte destino = salida().destino;
        if (destino == DestinoReporte::Plantilla)
            destino = p.destino.compare(QLatin1String("Impresora"), Qt::CaseInsensitive) == 0
                          ? DestinoReporte::Impresora
                          : DestinoReporte::Pantalla;
        switch (destino) {
            case DestinoReporte::Archivo:
                doc->guardaPdf(salida().archivo);
                return true;
            case DestinoReporte::Impresora:
                return imprime(*doc, padre);
            default:
                MuestraVistaPrevia(doc, padre);
                return true;
        }
    } catch (const ErrorPlantilla& e) {
        Mensaje(e.texto, {}, QMessageBox::Ok, QMessageBox::Warning, padre);
    } catch (const DbError& e) {
        MensajeError(e.texto, QStringLiteral("Reporte %1").arg(nombre), padre);
    }
    return false;
}

}  // namespace korva
