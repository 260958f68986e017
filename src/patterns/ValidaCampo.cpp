/*
 * Checks typed field texts against a type code and turns typed texts into numbers and dates.
 * ValidaCampo judges the numeric codes through ValorNumerico's leading number and the date code
 * through LeeFechaTexto, and shows a hint beside the control when a check fails.
 */
#include "patterns/ValidaCampo.h"

#include <QRegularExpression>
#include <QWidget>
#include <cmath>

#include "comun/MsgC.h"
#include "comun/Textos.h"

namespace korva {

double ValorNumerico(const QString& texto) {
    QString s;
    for (QChar c : texto)
        if (!c.isSpace()) s += c;
    // Blanks are already gone, so "1 2" reads as 12; a d or D exponent marker counts like e, so
    // "1.5d2" becomes "1.5e2" below and gives 150.
    static const QRegularExpression re(QStringLiteral("^[+-]?(\\d+\\.?\\d*|\\.\\d+)([eEdD][+-]?\\d+)?"));
    const auto m = re.match(s);
    if (!m.hasMatch()) return 0;
    QString n = m.captured(0);
    n.replace(QLatin1Char('d'), QLatin1Char('e')).replace(QLatin1Char('D'), QLatin1Char('e'));
    bool ok = false;
    const double v = n.toDouble(&ok);
    // A match that does not convert, or a result that is not finite, gives 0, the same as no
    // number.
    return ok && std::isfinite(v) ? v : 0;
}

QDateTime LeeFechaTexto(const QString& texto) {
    const QString s = texto.simplified();
    if (s.isEmpty()) return {};
    static const char* const fechas[] = {"yyyy/M/d", "yyyy-M-d", "d/M/yyyy", "d-M-yyyy"};
    static const char* const horas[] = {"", " H:mm", " H:mm:ss"};
    // Each date form is tried with no time, then with minutes, then with seconds; the first
    // combination that parses wins, and M and d also take unpadded one-digit values.
    for (const char* f : fechas)
        for (const char* h : horas) {
            const QDateTime d = QDateTime::fromString(s, QString::fromLatin1(f) + QString::fromLatin1(h));
            if (d.isValid()) return d;
        }
    return {};
}

bool ValidaCampo(const QString& texto, int tipo, QWidget* control) {
    // Only the leading number is judged, so "300kg" counts as 300 and fails the byte range.
    auto rango = [&](double lo, double hi) {
        const double v = ValorNumerico(texto);
        return v >= lo && v <= hi;
    };
    bool valido = false;
    QString aviso = textos::kValorNoValido;
    switch (tipo) {
        case kCampoTexto:
        case kCampoLibre:
        case kCampoFechaSel:
        case kCampoMemo:
            valido = true;
            break;
        case kCampoByte:
            valido = rango(0, 255);
            break;
        case kCampoEntero:
            valido = rango(-32768, 32767);
            break;
        case kCampoLargo:
            valido = rango(-2147483648.0, 2147483647.0);
            break;
        case kCampoFecha:
            valido = LeeFechaTexto(texto).isValid();
            aviso = textos::kFechaNoValida;
            break;
        default:
            valido = false;
    }
    // The hint goes to the control's top-level window; with no control the check only answers.
    if (!valido && control) MuestraAviso(control->window(), control, aviso, 0);
    return valido;
}

}  // namespace korva
