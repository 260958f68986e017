#include "comun/ArchivoProblemas.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "platform/Numero.h"

namespace korva {

QString TextoProblemas(const QStringList& problemas, int maximo, const QString& separador, qsizetype total) {
    QStringList lineas = problemas.mid(0, qMax(maximo, 0));
    if (const qsizetype mas = qMax(total, problemas.size()) - lineas.size(); mas > 0)
        lineas << QStringLiteral("... y %1 problemas más").arg(mas);
    return lineas.join(separador);
}

namespace {

// The blanks a field's number may have around it: those QString::trimmed()
// takes away, for the bytes of this code page (0xA0 is the no-break space).
bool esBlanco(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r') || static_cast<unsigned char>(c) == 0xA0;
}

bool esControl(QChar c) { return c.unicode() < 0x20 || c.unicode() == 0x7F; }

}  // namespace

std::optional<double> LeeNumeroArchivo(QByteArrayView campo) {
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

const char* RazonNumero(std::optional<double> v, double maximo, const char* mayor) {
    if (!v || !std::isfinite(*v)) return "valor no valido";
    if (*v < 0) return "valor negativo";
    if (*v > maximo) return mayor ? mayor : "valor demasiado grande";
    // Whatever the field allows, no column keeps such a figure: a report
    // could not print it, nor sum it without reaching infinity.
    if (*v >= kMayorNumero) return "valor demasiado grande";
    return nullptr;
}

QString RazonTexto(QStringView texto, qsizetype largo, const char* que) {
    if (std::any_of(texto.begin(), texto.end(), esControl))
        return QString::fromLatin1(que) + QStringLiteral(" con caracteres de control");
    if (texto.size() > largo)
        return QStringLiteral("%1 de mas de %2 caracteres").arg(QString::fromLatin1(que)).arg(largo);
    return {};
}

QString RechazoCampo(const QString& razon, QStringView campo) {
    // A field of thousands of characters is named by its start.
    constexpr qsizetype kMostrado = 40;
    campo = campo.trimmed();
    QString visible = campo.left(kMostrado).toString();
    if (campo.size() > kMostrado) visible += QStringLiteral("...");
    std::replace_if(visible.begin(), visible.end(), esControl, QLatin1Char('?'));
    return razon + QStringLiteral(" \"") + visible + QLatin1Char('"');
}

}  // namespace korva
