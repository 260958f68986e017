#include "purchasing/ArchivoCotizacion.h"

#include <optional>

#include "comun/TextoWindows.h"

namespace korva {

namespace {

QString sinBlancosFinales(const QString& s) {
    qsizetype fin = s.size();
    while (fin > 0 && s.at(fin - 1) == QLatin1Char(' ')) --fin;
    return s.left(fin);
}

// Blanks (0), or one number with "." as decimal point and nothing else: a
// sign, digits, at most one point with a digit on one side of it. Read by
// hand, as files run to hundreds of thousands of fields.
std::optional<double> leeNumero(const QString& campo) {
    const QString t = campo.trimmed();
    if (t.isEmpty()) return 0.0;
    qsizetype i = 0;
    if (t.at(0) == QLatin1Char('+') || t.at(0) == QLatin1Char('-')) ++i;
    int digitos = 0;
    bool punto = false;
    for (; i < t.size(); ++i) {
        const QChar c = t.at(i);
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            ++digitos;
        else if (c == QLatin1Char('.') && !punto)
            punto = true;
        else
            return std::nullopt;
    }
    if (digitos == 0) return std::nullopt;
    bool ok = false;
    const double v = t.toDouble(&ok);
    if (!ok) return std::nullopt;
    return v;
}

// A code that carries a control character (a NUL above all) would be stored
// as a code no one can type or see.
bool conControl(const QString& codigo) {
    for (const QChar c : codigo)
        if (c.unicode() < 0x20 || c.unicode() == 0x7F) return true;
    return false;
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
    // A file whose lines end in CR alone is one line: its header ends at the first CR.
    const bool soloCR = lineas.size() == 1 && lineas[0].contains('\r');
    // The header is one comma-delimited item: it ends at its first comma.
    QString cabecera = DesdeWindows1252(lineas.value(0));
    if (const qsizetype cr = cabecera.indexOf(QLatin1Char('\r')); cr >= 0) cabecera.truncate(cr);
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
    const auto problema = [&](int linea, const char* marca, const QString& que, const QString& campo) {
        r.problemas << QStringLiteral("Linea %1, %2: %3 \"%4\"")
                           .arg(QString::number(linea), QString::fromLatin1(marca), que, campo.trimmed());
    };
    const QString kNoValido = QStringLiteral("valor no valido");
    for (int n = 1; n < lineas.size(); ++n) {
        if (lineas[n].isEmpty()) continue;
        const QString linea = DesdeWindows1252(lineas[n]);
        RegistroCotizacion reg;
        reg.linea = n + 1;
        reg.codigo = sinBlancosFinales(linea.mid(marcas[0].columna, marcas[0].ancho));
        bool bien = true;
        if (conControl(reg.codigo)) {
            QString visible = reg.codigo;
            for (QChar& c : visible)
                if (c.unicode() < 0x20 || c.unicode() == 0x7F) c = QLatin1Char('?');
            problema(reg.linea, marcas[0].texto, QStringLiteral("codigo con caracteres de control"), visible);
            bien = false;
        }
        for (int k = 1; k < 3; ++k) {
            const QString campo = linea.mid(marcas[k].columna, marcas[k].ancho);
            const auto v = leeNumero(campo);
            // A price or a discount is never below 0, and a discount never above 100 %.
            const QString que = !v                   ? kNoValido
                                : *v < 0             ? QStringLiteral("valor negativo")
                                : k == 2 && *v > 100 ? QStringLiteral("descuento mayor de 100")
                                                     : QString();
            if (!que.isEmpty()) {
                problema(reg.linea, marcas[k].texto, que, campo);
                bien = false;
                continue;
            }
            (k == 1 ? reg.valor : reg.descuento) = *v;
        }
        if (bien) r.registros << reg;
    }
    if (!r.problemas.isEmpty()) {
        r.registros.clear();
    } else if (r.registros.isEmpty()) {
        // Nothing would be imported and nothing said: the file is refused with its reason.
        r.rechazo = soloCR ? QStringLiteral(
                                 "El archivo no tiene registros: sus lineas no terminan en CR LF, "
                                 "Verifique")
                           : QStringLiteral("El archivo no tiene registros, Verifique");
    }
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
