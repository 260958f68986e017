#include "purchasing/ArchivoCotizacion.h"

#include <QRegularExpression>
#include <optional>

#include "comun/TextoWindows.h"

namespace korva {

namespace {

QString sinBlancosFinales(const QString& s) {
    qsizetype fin = s.size();
    while (fin > 0 && s.at(fin - 1) == QLatin1Char(' ')) --fin;
    return s.left(fin);
}

// Blanks (0), or one number with "." as decimal point and nothing else.
std::optional<double> leeNumero(const QString& campo) {
    const QString t = campo.trimmed();
    if (t.isEmpty()) return 0.0;
    static const QRegularExpression kNumero(QStringLiteral("^[+-]?(\\d+(\\.\\d*)?|\\.\\d+)$"));
    if (!kNumero.match(t).hasMatch()) return std::nullopt;
    bool ok = false;
    const double v = t.toDouble(&ok);
    if (!ok) return std::nullopt;
    return v;
}

// The column (from 0) of the last occurrence of a marker, -1 when none: the
// text from each "[" to the next "]" compared exactly.
int columnaMarca(const QString& cabecera, const QString& marca) {
    int columna = -1;
    for (qsizetype i = cabecera.indexOf(QLatin1Char('[')); i >= 0;
         i = cabecera.indexOf(QLatin1Char('['), i + 1)) {
        const qsizetype cierre = cabecera.indexOf(QLatin1Char(']'), i);
        if (cierre < 0) break;
        if (QStringView(cabecera).mid(i, cierre - i + 1) == marca) columna = int(i);
    }
    return columna;
}

}  // namespace

LecturaCotizacion LeeArchivoCotizacion(const QByteArray& contenido) {
    LecturaCotizacion r;
    QList<QByteArray> lineas = contenido.split('\n');
    for (QByteArray& l : lineas)
        if (l.endsWith('\r')) l.chop(1);
    // The header is one comma-delimited item: it ends at its first comma.
    QString cabecera = DesdeWindows1252(lineas.value(0));
    if (const qsizetype coma = cabecera.indexOf(QLatin1Char(',')); coma >= 0) cabecera.truncate(coma);

    struct Marca {
        const char* texto;
        int ancho;
        int columna = -1;
    };
    Marca marcas[] = {{"[CODIGO]", kAnchoCodigo}, {"[VALOR]", kAnchoValor}, {"[DTO]", kAnchoDescuento}};
    for (Marca& m : marcas) {
        m.columna = columnaMarca(cabecera, QString::fromLatin1(m.texto));
        if (m.columna < 0) {
            r.rechazo = QStringLiteral("El archivo no tiene la marca ") + QString::fromLatin1(m.texto) +
                        QStringLiteral(", Verifique");
            return r;
        }
    }
    for (int n = 1; n < lineas.size(); ++n) {
        if (lineas[n].isEmpty()) continue;
        const QString linea = DesdeWindows1252(lineas[n]);
        RegistroCotizacion reg;
        reg.linea = n + 1;
        reg.codigo = sinBlancosFinales(linea.mid(marcas[0].columna, marcas[0].ancho));
        bool bien = true;
        for (int k = 1; k < 3; ++k) {
            const QString campo = linea.mid(marcas[k].columna, marcas[k].ancho);
            const auto v = leeNumero(campo);
            if (!v) {
                r.problemas << QStringLiteral("Linea %1, %2: valor no valido \"%3\"")
                                   .arg(reg.linea)
                                   .arg(QString::fromLatin1(marcas[k].texto), campo.trimmed());
                bien = false;
                continue;
            }
            (k == 1 ? reg.valor : reg.descuento) = *v;
        }
        if (bien) r.registros << reg;
    }
    if (!r.problemas.isEmpty()) r.registros.clear();
    return r;
}

QString ExtraeCodigo(const QString& campo, const std::function<bool(const QString&)>& existe) {
    QString s;
    for (const QChar c : campo) {
        if (c != QLatin1Char('=')) {
            s += c;
            continue;
        }
        if (s.size() >= 2 && s.at(1) >= QLatin1Char('A') && s.at(1) <= QLatin1Char('Z'))
            s.insert(2, QLatin1Char('-'));
        if (existe && existe(s)) return s;
        s.clear();
    }
    return s;
}

}  // namespace korva
