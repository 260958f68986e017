#include "purchasing/ArchivoCotizacion.h"

#include <algorithm>
#include <charconv>
#include <optional>

#include "comun/TextoWindows.h"

namespace korva {

namespace {

QString sinBlancosFinales(QString s) {
    qsizetype fin = s.size();
    while (fin > 0 && s.at(fin - 1) == QLatin1Char(' ')) --fin;
    s.truncate(fin);
    return s;
}

// The blanks a field's number may have around it: those QString::trimmed()
// takes away, for the bytes of this code page (0xA0 is the no-break space).
bool esBlanco(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r') || static_cast<unsigned char>(c) == 0xA0;
}

// Blanks (0), or one number with "." as decimal point and nothing else: a
// sign, digits, at most one point with a digit on one side of it. Read from
// the bytes in place, as files run to hundreds of thousands of fields.
std::optional<double> leeNumero(QByteArrayView campo) {
    qsizetype i = 0, fin = campo.size();
    while (i < fin && esBlanco(campo[i])) ++i;
    while (fin > i && esBlanco(campo[fin - 1])) --fin;
    if (i == fin) return 0.0;
    const bool negativo = campo[i] == '-';
    if (campo[i] == '+' || campo[i] == '-') ++i;
    const qsizetype inicio = i;
    int digitos = 0;
    bool punto = false;
    for (; i < fin; ++i) {
        const char c = campo[i];
        if (c >= '0' && c <= '9')
            ++digitos;
        else if (c == '.' && !punto)
            punto = true;
        else
            return std::nullopt;
    }
    if (digitos == 0) return std::nullopt;
    double v = 0;
    const char* desde = campo.data() + inicio;
    const char* hasta = campo.data() + fin;
    // A point after the digits adds nothing ("10." is 10).
    if (hasta[-1] == '.') --hasta;
    // from_chars wants a digit before the point.
    if (*desde == '.') {
        char texto[64] = "0";
        if (hasta - desde > qsizetype(sizeof texto) - 2) return std::nullopt;
        std::copy(desde, hasta, texto + 1);
        const auto [p, e] = std::from_chars(texto, texto + 1 + (hasta - desde), v);
        if (e != std::errc()) return std::nullopt;
    } else {
        const auto [p, e] = std::from_chars(desde, hasta, v);
        if (e != std::errc() || p != hasta) return std::nullopt;
    }
    return negativo && v != 0 ? -v : v;  // "-0" is 0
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
    // Lines end in LF, a CR before it dropped. Read in place: a file may run
    // to hundreds of thousands of lines.
    qsizetype finCabecera = contenido.indexOf('\n');
    if (finCabecera < 0) finCabecera = contenido.size();
    QByteArray primera = contenido.left(finCabecera);
    if (primera.endsWith('\r')) primera.chop(1);
    // A file whose lines end in CR alone is one line: its header ends at the first CR.
    const bool soloCR = finCabecera == contenido.size() && primera.contains('\r');
    // The header is one comma-delimited item: it ends at its first comma.
    QString cabecera = DesdeWindows1252(primera);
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
    // Every problem is counted; the first ones are named.
    const auto problema = [&](int linea, const char* marca, const char* que, const QString& campo) {
        if (r.problemas.size() < kProblemasNombrados)
            r.problemas << QStringLiteral("Linea %1, %2: %3 \"%4\"")
                               .arg(QString::number(linea), QString::fromLatin1(marca),
                                    QString::fromLatin1(que), campo.trimmed());
        ++r.totalProblemas;
    };
    // Windows-1252 is one byte a character: the columns are bytes of the line.
    const auto campo = [](QByteArrayView linea, const Marca& m) {
        return m.columna < linea.size()
                   ? linea.sliced(m.columna, qMin(qsizetype(m.ancho), linea.size() - m.columna))
                   : QByteArrayView();
    };
    int n = 1;  // the header's line
    for (qsizetype desde = finCabecera + 1; desde < contenido.size();) {
        qsizetype fin = contenido.indexOf('\n', desde);
        if (fin < 0) fin = contenido.size();
        qsizetype largo = fin - desde;
        if (largo > 0 && contenido.at(fin - 1) == '\r') --largo;
        const QByteArrayView linea = QByteArrayView(contenido).sliced(desde, largo);
        desde = fin + 1;
        ++n;
        if (linea.isEmpty()) continue;
        RegistroCotizacion reg;
        reg.linea = n;
        bool bien = true;
        for (int k = 1; k < 3; ++k) {
            const QByteArrayView texto = campo(linea, marcas[k]);
            const auto v = leeNumero(texto);
            // A price or a discount is never below 0, and a discount never above 100 %.
            const char* que = !v                   ? "valor no valido"
                              : *v < 0             ? "valor negativo"
                              : k == 2 && *v > 100 ? "descuento mayor de 100"
                                                   : nullptr;
            if (que) {
                problema(reg.linea, marcas[k].texto, que, DesdeWindows1252(texto.toByteArray()));
                bien = false;
                continue;
            }
            (k == 1 ? reg.valor : reg.descuento) = *v;
        }
        // The code is read only while the file may still be taken, or to name it.
        if (r.totalProblemas > 0 && r.problemas.size() >= kProblemasNombrados) continue;
        reg.codigo = sinBlancosFinales(DesdeWindows1252(campo(linea, marcas[0]).toByteArray()));
        if (conControl(reg.codigo)) {
            QString visible = reg.codigo;
            for (QChar& c : visible)
                if (c.unicode() < 0x20 || c.unicode() == 0x7F) c = QLatin1Char('?');
            problema(reg.linea, marcas[0].texto, "codigo con caracteres de control", visible);
            bien = false;
        }
        if (bien && r.totalProblemas == 0) r.registros << reg;
    }
    if (r.totalProblemas > 0) {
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
