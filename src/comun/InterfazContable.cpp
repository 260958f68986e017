/*
 * Builds the fixed-width records of the accounting interface file and writes that file.
 * FormateaCampo renders one value by a one-letter kind and a width. EscribeRegistro lays out one
 * record of kind A to E from indexed fields, checking each field's width and the record's total
 * length against kLargoRegistro. ArchivoInterfaz converts each record to Windows-1252 and buffers
 * the bytes until Cierra writes them all at once. A bad value, width or character throws
 * ErrorInterfaz with a message that names the problem.
 */
#include "comun/InterfazContable.h"

#include <iconv.h>

#include <QDateTime>
#include <QSaveFile>
#include <cerrno>

#include "platform/Db.h"
#include "platform/Numero.h"
#include "platform/SistemaOperativo.h"

namespace korva {

ErrorInterfaz::ErrorInterfaz(const QString& t) : std::runtime_error(t.toStdString()), texto(t) {}

namespace {

QString textoNumeroDe(const QVariant& v) {
    if (v.isNull()) return {};
    if (EsNumero(v)) return TextoNumero(v.toDouble());
    // Text is trimmed and parsed, so " 12.5 " is accepted and "abc" throws; null or blank gives
    // empty text.
    const QString s = v.toString().trimmed();
    if (s.isEmpty()) return {};
    bool ok = false;
    const double d = s.toDouble(&ok);
    if (!ok) throw ErrorInterfaz(QStringLiteral("El valor \"%1\" no es un número").arg(s));
    return TextoNumero(d);
}

QDate fechaDe(const QVariant& v) {
    // Null or blank text is no date and gives empty output; any other value that leeFecha cannot
    // read throws.
    if (v.isNull() || (v.typeId() == QMetaType::QString && v.toString().trimmed().isEmpty())) return {};
    const QDateTime f = leeFecha(v);
    if (!f.isValid())
        throw ErrorInterfaz(QStringLiteral("El valor \"%1\" no es una fecha").arg(v.toString()));
    return f.date();
}

QChar rellenoDe(const QVariant& r) {
    const QString s = r.isNull() ? QString() : r.toString();
    // The fill is the first character of xRelleno, or a space when it is null or empty.
    return s.isEmpty() ? QLatin1Char(' ') : s.at(0);
}

// The integer and decimal parts of a number field (kinds N and Q).
void partes(const QVariant& xValor, int nLargo, int nDecimales, bool conPunto, QString* entero,
            QString* dec) {
    // The text is cut to nLargo before splitting; for kind Q the point stays on the integer part.
    // With text "12.5" and 2 decimals: "12" and "50", or "12." and "50".
    const QString s = textoNumeroDe(xValor).left(std::max(0, nLargo));
    const qsizetype p = s.indexOf(QLatin1Char('.'));
    if (p >= 0) {
        *entero = conPunto ? s.left(p + 1) : s.left(p);
        *dec = s.mid(p + 1).left(nDecimales).leftJustified(nDecimales, QLatin1Char('0'));
    } else {
        *entero = s;
        *dec = QString(std::max(0, nDecimales), QLatin1Char('0'));
    }
}

}  // namespace

QString FormateaCampo(const QVariant& xValor, const QString& xTipo, int nLargo, int nDecimales,
                      const QVariant& xRelleno) {
    // A kind longer than one letter matches nothing and gives empty text; a negative width counts
    // as 0.
    const QString tipo = xTipo.size() == 1 ? xTipo : QString();
    const int largo = std::max(0, nLargo);
    // F is cut to the width and padded on the right with the fill; A and L pad with spaces on the
    // right, X pads on the left.
    if (tipo == QLatin1String("F"))
        return TextoVariante(xValor).left(largo).leftJustified(largo, rellenoDe(xRelleno));
    if (tipo == QLatin1String("A") || tipo == QLatin1String("L"))
        return TextoVariante(xValor).left(largo).leftJustified(largo, QLatin1Char(' '));
    if (tipo == QLatin1String("X"))
        return TextoVariante(xValor).left(largo).rightJustified(largo, QLatin1Char(' '));
    if (tipo == QLatin1String("N") || tipo == QLatin1String("Q")) {
        QString entero, dec;
        partes(xValor, nLargo, nDecimales, tipo == QLatin1String("Q"), &entero, &dec);
        // n is the room left for fill. For 12.5 as N 15,2 with fill "0": n = 15-2-2 = 11, giving
        // eleven zeros, "12" and "50" with no point.
        const int n = nLargo - nDecimales - int(entero.size());
        // An integer part wider than its room throws rather than being cut: 123456 as N 6,2 leaves
        // n = -2.
        if (n < 0)
            throw ErrorInterfaz(
                QStringLiteral("El valor %1 no cabe en un campo de %2 posiciones con %3 decimales")
                    .arg(textoNumeroDe(xValor))
                    .arg(nLargo)
                    .arg(nDecimales));
        QString r = QString(n, rellenoDe(xRelleno)) + entero + dec;
        // Q drops leading spaces and pads on the right, so with a space fill the number moves to
        // the left.
        if (tipo == QLatin1String("Q")) {
            while (r.startsWith(QLatin1Char(' '))) r.remove(0, 1);
            r = r.leftJustified(largo, rellenoDe(xRelleno));
        }
        return r;
    }
    if (tipo == QLatin1String("Z") || tipo == QLatin1String("W") || tipo == QLatin1String("D")) {
        const QDate f = fechaDe(xValor);
        if (!f.isValid()) return {};
        // Z gives 8 characters, W and D give 6; an empty date gives empty text.
        if (tipo == QLatin1String("Z")) return f.toString(QStringLiteral("yyyyMMdd"));
        if (tipo == QLatin1String("W")) return f.toString(QStringLiteral("MMddyy"));
        return f.toString(QStringLiteral("yyMMdd"));
    }
    // An unknown kind gives empty text, which EscribeRegistro then refuses by width.
    return {};
}

QString EscribeRegistro(const QVariantList& aCampos, const QString& xTipoRegistro,
                        const QString& xFormaPago) {
    QString linea;
    const QVariant cero(QStringLiteral("0"));
    // Formats field i by kind and width, appends it, and prefixes any error with the index; index
    // 0 of aCampos is never read.
    auto campo = [&](int i, const char* tipo, int largo, int dec = 0, const QVariant& relleno = QVariant()) {
        if (i < 0 || i >= aCampos.size())
            throw ErrorInterfaz(QStringLiteral("El registro contable no tiene el campo %1").arg(i));
        QString t;
        try {
            t = FormateaCampo(aCampos.at(i), QString::fromLatin1(tipo), largo, dec, relleno);
        } catch (const ErrorInterfaz& e) {
            throw ErrorInterfaz(QStringLiteral("Campo %1 del registro contable: %2").arg(i).arg(e.texto));
        }
        // Z always yields 8 characters whatever largo is passed; every other kind must fill largo
        // exactly, so an empty date or an unknown kind throws here.
        const int esperado = *tipo == 'Z' ? 8 : largo;
        if (t.size() != esperado)
            throw ErrorInterfaz(
                QStringLiteral("Campo %1 del registro contable: \"%2\" no ocupa %3 posiciones")
                    .arg(i)
                    .arg(aCampos.at(i).toString())
                    .arg(esperado));
        linea += t;
    };
    auto blancos = [&](int n) {
        // A blank run is an F field of one space, padded with spaces to n.
        linea += FormateaCampo(QStringLiteral(" "), QStringLiteral("F"), n, 0, QVariant());
    };
    const QString tipo = xTipoRegistro;
    // Only a single letter among A, B, C, D and E is accepted.
    if (tipo.size() != 1 || !QStringLiteral("ABCDE").contains(tipo))
        throw ErrorInterfaz(
            QStringLiteral("Tipo de registro contable desconocido: \"%1\"").arg(xTipoRegistro));
    const char t = tipo.at(0).toLatin1();

    // Positions 1-34 hold fields 1 to 6 (2+4+2+6+10+10); each branch below must then add exactly
    // 11: A 11 blanks, B 11, C 2+6+2+1, D 11, E 2+8+1.
    campo(1, "N", 2, 0, cero);
    campo(2, "N", 4, 0, cero);
    campo(3, "F", 2);
    campo(4, "N", 6, 0, cero);
    campo(5, "F", 10);
    campo(6, "F", 10);
    switch (t) {  // positions 35-45
        case 'A':
            blancos(11);
            break;
        case 'B':
            campo(24, "N", 11, 0, cero);
            break;
        case 'C':
            campo(25, "F", 2);
            campo(26, "F", 6);
            campo(27, "F", 2);
            linea += QLatin1Char('0');
            break;
        case 'D':
            campo(37, "N", 11, 2, cero);
            break;
        case 'E':
            campo(28, "F", 2);
            campo(26, "N", 8, 0, cero);
            linea += QLatin1Char(' ');
            break;
    }
    // Positions 46-104: 30+1+15+13 characters.
    campo(7, "F", 30);
    campo(8, "F", 1);
    campo(9, "N", 15, 2, cero);
    campo(10, "N", 13, 2, cero);
    // Each branch adds 50: B 11+30+2+1+6, C 26+8+8+8, E a cheque date plus 42 blanks, or 50
    // blanks; A and D take the default.
    switch (t) {  // positions 105-154
        case 'B':
            campo(24, "N", 11, 0, cero);
            campo(29, "F", 30);
            campo(30, "F", 2);
            campo(31, "F", 1);
            blancos(6);
            break;
        case 'C':
            campo(32, "F", 26);
            campo(33, "Z", 8);
            campo(34, "Z", 8);
            campo(35, "Z", 8);
            break;
        case 'E':
            // Only the exact text CHEQUE adds the date in field 36.
            if (xFormaPago == QLatin1String("CHEQUE")) {
                campo(36, "Z", 8);
                blancos(42);
            } else {
                blancos(50);
            }
            break;
        default:
            blancos(50);
            break;
    }
    // The tail adds 108 characters (positions 155-262); field 11 is text padded on the right with
    // "0".
    campo(11, "F", 2, 0, cero);
    campo(12, "N", 13, 2, cero);
    campo(13, "N", 7, 4, cero);
    campo(14, "F", 6);
    campo(15, "F", 8);
    campo(16, "Z", 8);
    campo(17, "F", 8);
    campo(18, "Z", 8);
    campo(19, "F", 2);
    campo(20, "F", 10);
    campo(21, "F", 15);
    campo(22, "N", 15, 2, cero);
    campo(23, "N", 6, 0, cero);
    // Any layout change that shifts positions fails here; the CR LF is added only after this
    // check.
    if (linea.size() != kLargoRegistro)
        throw ErrorInterfaz(QStringLiteral("El registro contable tiene %1 posiciones en lugar de %2")
                                .arg(linea.size())
                                .arg(kLargoRegistro));
    return linea + QStringLiteral("\r\n");
}

QString NumeroTercero(const QVariant& nit) {
    QString s = nit.isNull() ? QString() : nit.toString();
    // Dots are dropped and everything from the first hyphen on is cut, then the first 9 characters
    // are zero-padded on the left: "123.456-7" gives "000123456".
    s.remove(QLatin1Char('.'));
    const qsizetype guion = s.indexOf(QLatin1Char('-'));
    if (guion >= 0) s.truncate(guion);
    return s.left(9).rightJustified(9, QLatin1Char('0'));
}

QByteArray AWindows1252(const QString& texto) {
    iconv_t cd = iconv_open("WINDOWS-1252", "UTF-8");
    if (cd == iconv_t(-1))
        throw ErrorInterfaz(QStringLiteral("El sistema no puede convertir texto a Windows-1252"));
    QByteArray entrada = texto.toUtf8();
    // One byte more than the UTF-8 input is always enough, since Windows-1252 never needs more
    // bytes than UTF-8 for the same character.
    QByteArray salida(entrada.size() + 1, '\0');
    char* in = entrada.data();
    size_t inLeft = size_t(entrada.size());
    char* out = salida.data();
    size_t outLeft = size_t(salida.size());
    const size_t r = iconv(cd, &in, &inLeft, &out, &outLeft);
    // errno is saved before iconv_close, which may change it.
    const int err = errno;
    iconv_close(cd);
    if (r == size_t(-1)) {
        // `in` points at the first unconverted byte, so the message names the character that has
        // no Windows-1252 code.
        const QString resto = QString::fromUtf8(in, qsizetype(inLeft));
        throw ErrorInterfaz(
            err == EILSEQ ? QStringLiteral("El carácter \"%1\" no se puede escribir en el archivo contable")
                                .arg(resto.left(1))
                          : QStringLiteral("No se pudo convertir el texto a Windows-1252"));
    }
    // The output length is how far `out` advanced.
    salida.truncate(qsizetype(out - salida.data()));
    return salida;
}

void ArchivoInterfaz::EscribeRegistro(const QVariantList& aCampos, const QString& xTipoRegistro,
                                      const QString& xFormaPago) {
    // korva:: selects the free function rather than this member of the same name.
    const QByteArray linea = AWindows1252(korva::EscribeRegistro(aCampos, xTipoRegistro, xFormaPago));
    bytes_ += linea;
    ++registros_;
}

void ArchivoInterfaz::Cierra() {
    // Nothing reaches disk before this point; QSaveFile writes a temporary file and replaces ruta_
    // only on commit, so a failure leaves any earlier file untouched.
    QSaveFile f(ruta_);
    // The accounting file is the user's alone, whatever the umask.
    if (!f.open(QIODevice::WriteOnly) || !f.setPermissions(kPermisosPrivados) ||
        f.write(bytes_) != bytes_.size() || !f.commit())
        throw ErrorInterfaz(
            QStringLiteral("No se pudo escribir el archivo %1: %2").arg(ruta_, f.errorString()));
}

}  // namespace korva
