#include "platform/Numero.h"

#include <QLocale>
#include <QRegularExpression>
#include <cmath>

namespace korva {

namespace {

// Digits grouped by points in threes: "1.234.567".
bool agrupado(const QString& s) {
    // The first group takes one to three digits and each later one exactly three: "12.345"
    // matches, "1234.567" and "1.23" do not. Plain digits never match, since at least one point is
    // needed.
    static const QRegularExpression re(QStringLiteral("^[0-9]{1,3}(\\.[0-9]{3})+$"));
    return re.match(s).hasMatch();
}

bool digitos(const QString& s) {
    static const QRegularExpression re(QStringLiteral("^[0-9]+$"));
    return re.match(s).hasMatch();
}

}  // namespace

std::optional<double> LeeNumero(const QString& texto) {
    QString s = texto.trimmed();
    bool negativo = false;
    if (s.startsWith(QLatin1Char('-')) || s.startsWith(QLatin1Char('+'))) {
        negativo = s.front() == QLatin1Char('-');
        s.remove(0, 1);
    }
    // A lone sign, or blanks only, is no number.
    if (s.isEmpty()) return std::nullopt;
    QString entero = s;
    QString decimales;
    const qsizetype comas = s.count(QLatin1Char(','));
    const qsizetype puntos = s.count(QLatin1Char('.'));
    // With one comma, every point must be a thousands point.
    if (comas > 1) return std::nullopt;
    if (comas == 1) {
        const qsizetype k = s.indexOf(QLatin1Char(','));
        entero = s.left(k);
        decimales = s.mid(k + 1);
        if (!digitos(decimales) || !(digitos(entero) || agrupado(entero))) return std::nullopt;
    } else if (puntos == 1) {
        const qsizetype k = s.indexOf(QLatin1Char('.'));
        const QString antes = s.left(k);
        const QString despues = s.mid(k + 1);
        if (!digitos(antes) || !digitos(despues)) return std::nullopt;
        // "1.234" groups thousands; "2.5", "0.125" and "1234.567" are decimals.
        if (despues.size() == 3 && antes.size() <= 3 && antes != QLatin1String("0")) {
            entero = antes + despues;
        } else {
            entero = antes;
            decimales = despues;
        }
    } else if (puntos > 1) {
        // Two or more points without a comma must all group thousands: "1.234.567" reads 1234567,
        // "1.23.4" is refused.
        if (!agrupado(s)) return std::nullopt;
    } else if (!digitos(s)) {
        return std::nullopt;
    }
    entero.remove(QLatin1Char('.'));
    bool ok = false;
    const double v =
        (entero + (decimales.isEmpty() ? QString() : QLatin1Char('.') + decimales)).toDouble(&ok);
    // Long digit strings pass the shape checks; only this bound refuses them.
    if (!ok || !std::isfinite(v) || std::fabs(v) >= kMayorNumero) return std::nullopt;
    return negativo ? -v : v;
}

QString TextoNumeroCampo(double valor, ClaseNumero clase) {
    static const QLocale espanol(QLocale::Spanish, QLocale::Spain);
    // Trailing zeros are dropped only after a comma, so "100" stays "100" while "2,50" becomes
    // "2,5" and "3,00" becomes "3".
    auto sinCeros = [](QString t) {
        if (!t.contains(QLatin1Char(','))) return t;
        while (t.endsWith(QLatin1Char('0'))) t.chop(1);
        if (t.endsWith(QLatin1Char(','))) t.chop(1);
        return t;
    };
    // Spain's locale leaves four-digit numbers ungrouped; the program groups
    // every thousand, as its reports do.
    auto agrupa = [](double v, int decimales) {
        // The C locale writes a point before the decimals and never groups; the point and comma
        // are placed below.
        QLocale l(QLocale::C);
        QString t = l.toString(std::fabs(v), 'f', decimales);
        QString ent = t.section(QLatin1Char('.'), 0, 0);
        const QString dec = t.section(QLatin1Char('.'), 1);
        // For "1234567" a point goes in at 4, then at 1: "1.234.567".
        for (qsizetype k = ent.size() - 3; k > 0; k -= 3) ent.insert(k, QLatin1Char('.'));
        // A value that rounds to all zeros, such as -0.001 at two decimals, gets no minus sign.
        const bool cero = !t.contains(QRegularExpression(QStringLiteral("[1-9]")));
        return (v < 0 && !cero ? QStringLiteral("-") : QString()) + ent +
               (dec.isEmpty() ? QString() : QLatin1Char(',') + dec);
    };
    switch (clase) {
        case ClaseNumero::Importe: {
            // Within half a cent of a whole number the decimals are left out: 1234.003 shows
            // "1.234", 1234.5 shows "1.234,50".
            const bool entero = std::fabs(valor - std::round(valor)) < 0.005;
            return agrupa(valor, entero ? 0 : 2);
        }
        case ClaseNumero::Cantidad:
            return sinCeros(agrupa(valor, 4));
        case ClaseNumero::Porcentaje:
            // The thousands points come out again: 1234.5 gives "1.234,50", then "1234,50", then
            // "1234,5".
            return sinCeros(agrupa(valor, 2).remove(QLatin1Char('.')));
        case ClaseNumero::Simple:
            break;
    }
    QString t = QString::number(valor, 'g', 15);
    // A value 'g' writes with an exponent, such as 1e20, is written with six fixed decimals
    // instead, which sinCeros trims.
    if (t.contains(QLatin1Char('e'))) t = QString::number(valor, 'f', 6);
    return sinCeros(t.replace(QLatin1Char('.'), QLatin1Char(',')));
}

QString TextoFechaCampo(const QDateTime& f, bool conHora) {
    if (!f.isValid()) return {};
    return f.toString(QString::fromLatin1(conHora ? kFormatoFechaHora : kFormatoFecha));
}

QString FormateaNumero(double valor, const QString& formato) {
    // Literal text around the digit pattern stays as written ("$ #,##0").
    // Compiled once: a report formats every number cell of every row.
    static const QRegularExpression digito(QStringLiteral("[#0]"));
    static const QRegularExpression noCero(QStringLiteral("[1-9]"));
    // The pattern runs from the first '#' or '0' to the last of "#0.,": "$ #,##0" has prefix "$ "
    // and pattern "#,##0". With no '#' or '0', the whole format is prefix.
    const qsizetype ini = formato.indexOf(digito);
    qsizetype fin = formato.size() - 1;
    while (fin >= 0 && !QStringLiteral("#0.,").contains(formato.at(fin))) --fin;
    const QString prefijo = ini < 0 ? formato : formato.left(ini);
    const QString patron = ini < 0 ? QString() : formato.mid(ini, fin - ini + 1);
    const QString sufijo = ini < 0 ? QString() : formato.mid(fin + 1);
    const qsizetype punto = patron.indexOf(QLatin1Char('.'));
    const QString entero = punto < 0 ? patron : patron.left(punto);
    const int decimales = punto < 0 ? 0
                                    : int(patron.mid(punto + 1).count(QLatin1Char('0')) +
                                          patron.mid(punto + 1).count(QLatin1Char('#')));
    const bool miles = entero.contains(QLatin1Char(','));
    const int minimos = int(entero.count(QLatin1Char('0')));

    QString s = QString::number(std::fabs(valor), 'f', decimales);
    // Tested on the rounded text, so -0.004 at two decimals prints "0,00" without a minus.
    const bool negativo = valor < 0 && s.contains(noCero);
    // Leading zeros are stripped, then padded back up to the pattern's count of '0's: "#,##0.00"
    // of 0.5 gives "0,50".
    QString ent = decimales > 0 ? s.left(s.indexOf(QLatin1Char('.'))) : s;
    const QString dec = decimales > 0 ? s.mid(s.indexOf(QLatin1Char('.')) + 1) : QString();
    while (ent.startsWith(QLatin1Char('0'))) ent.remove(0, 1);
    while (ent.size() < minimos) ent.prepend(QLatin1Char('0'));
    if (miles)
        for (qsizetype i = ent.size() - 3; i > 0; i -= 3) ent.insert(i, QLatin1Char('.'));
    QString out = ent;
    if (decimales > 0) out += QLatin1Char(',') + dec;
    // The minus follows the prefix: "$ #,##0" of -5 gives "$ -5".
    return prefijo + (negativo ? QStringLiteral("-") : QString()) + out + sufijo;
}

QString TextoNumero(double valor) {
    const double r = QString::number(valor, 'g', 15).toDouble();
    // Negative zero also compares equal to 0 and is written "0".
    if (r == 0) return QStringLiteral("0");
    return QString::number(r, 'f', QLocale::FloatingPointShortest);
}

// Only integer and floating types count; a Bool or a text of digits answers false.
bool EsNumero(const QVariant& v) {
    switch (v.typeId()) {
        case QMetaType::Double:
        case QMetaType::Float:
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
        case QMetaType::Short:
        case QMetaType::UShort:
            return true;
        default:
            return false;
    }
}

QString TextoVariante(const QVariant& v) {
    if (v.isNull()) return {};
    if (EsNumero(v)) return TextoNumero(v.toDouble());
    return v.toString();
}

}  // namespace korva
