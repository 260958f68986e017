// The accounting interface record: fields by kind, the five record types, the
// Windows-1252 file written whole or not at all.

#include <gtest/gtest.h>

#include <QDate>
#include <QFile>
#include <QTemporaryDir>

#include "comun/InterfazContable.h"

using namespace korva;

namespace {

// One row of the FormateaCampo table: the value, the kind letter, the width, the decimals, the
// fill, and the text expected back.
struct CasoCampo {
    QVariant valor;
    const char* tipo;
    int largo;
    int decimales;
    QVariant relleno;
    const char* esperado;
};

// Traced cases: kind N scales by 10^decimals and cuts off the rest, so 1234.567 with 2 decimals
// becomes 123456 and is zero-filled to 15, and -5 becomes -500 with the zeros placed before the
// sign; a null fill pads with spaces. F pads or cuts on the right. A and L align left, and X
// aligns right. Q keeps the decimal point, zero-filled on the left or blank-filled on the right.
// Z, W and D are three date layouts, and a null date gives "". Unknown kinds give "".
TEST(FormateaCampo, TablaDeCasos) {
    const QVariant cero(QStringLiteral("0")), blanco(QStringLiteral(" ")), nulo;
    const QDate marzo5(2006, 3, 5);
    const CasoCampo casos[] = {
        {3, "N", 2, 0, cero, "03"},
        {12, "N", 2, 0, cero, "12"},
        {1234.5, "N", 15, 2, cero, "000000000123450"},
        {1234.567, "N", 15, 2, cero, "000000000123456"},
        {7, "N", 15, 2, cero, "000000000000700"},
        {-5, "N", 15, 2, cero, "00000000000-500"},
        {0.19, "N", 7, 4, cero, "0001900"},
        {0.1 + 0.2, "N", 15, 2, cero, "000000000000030"},  // 15 digits: no binary noise
        {QStringLiteral("42.5"), "N", 6, 2, cero, "004250"},
        {3, "N", 4, 0, nulo, "   3"},
        {nulo, "N", 6, 2, cero, "000000"},
        {QStringLiteral("1"), "F", 2, 0, cero, "10"},
        {QStringLiteral("01"), "F", 2, 0, cero, "01"},
        {QStringLiteral("123456789012"), "F", 10, 0, blanco, "1234567890"},
        {QStringLiteral("XOL"), "F", 10, 0, blanco, "XOL       "},
        {nulo, "F", 4, 0, blanco, "    "},
        {nulo, "F", 3, 0, nulo, "   "},
        {1234, "F", 7, 0, blanco, "1234   "},
        {QStringLiteral("AB"), "A", 4, 0, cero, "AB  "},
        {QStringLiteral("AB"), "L", 4, 0, cero, "AB  "},
        {QStringLiteral("AB"), "X", 4, 0, cero, "  AB"},
        {12.5, "Q", 8, 2, cero, "00012.50"},
        {12.5, "Q", 8, 2, blanco, "12.50   "},
        {7, "Q", 6, 2, cero, "000700"},
        {marzo5, "Z", 0, 0, nulo, "20060305"},
        {marzo5, "W", 0, 0, nulo, "030506"},
        {marzo5, "D", 0, 0, nulo, "060305"},
        {QDateTime(marzo5, QTime(14, 30)), "Z", 8, 0, nulo, "20060305"},
        {QStringLiteral("2006-03-05 00:00:00"), "Z", 8, 0, nulo, "20060305"},
        {nulo, "Z", 8, 0, nulo, ""},
        {QStringLiteral("x"), "K", 5, 0, cero, ""},
        {QStringLiteral("x"), "f", 5, 0, cero, ""},  // kinds are upper-case letters
    };
    // The failure message names the kind and the value, so a broken row in the table can be found.
    for (const auto& c : casos)
        EXPECT_EQ(FormateaCampo(c.valor, QString::fromLatin1(c.tipo), c.largo, c.decimales, c.relleno),
                  QString::fromLatin1(c.esperado))
            << c.tipo << " " << c.valor.toString().toStdString();
}

// N throws once the scaled value has more digits than the width: 1234567890123 with 2 decimals
// needs 15 digits against 13, while 12345678901 needs exactly 13 and fits. Text that is not a
// number for N, and text that is not a date for Z, also throw.
TEST(FormateaCampo, LoQueNoSePuedeFormatearFalla) {
    const QVariant cero(QStringLiteral("0"));
    EXPECT_THROW(FormateaCampo(1234567890123.0, QStringLiteral("N"), 13, 2, cero), ErrorInterfaz);
    EXPECT_THROW(FormateaCampo(QStringLiteral("abc"), QStringLiteral("N"), 6, 0, cero), ErrorInterfaz);
    EXPECT_THROW(FormateaCampo(QStringLiteral("no es fecha"), QStringLiteral("Z"), 8, 0, {}), ErrorInterfaz);
    EXPECT_NO_THROW(FormateaCampo(12345678901.0, QStringLiteral("N"), 13, 2, cero));
}

// Builds a full record with index 0 unused and fields 1 to kCamposRegistro; fields 14, 15, 17 and
// 19 are empty strings, so they come out as fill.
QVariantList campos() {
    QVariantList a(kCamposRegistro + 1);
    a[1] = 3;
    a[2] = 305;
    a[3] = QStringLiteral("XI");
    a[4] = 1;
    a[5] = QStringLiteral("1435050101");
    a[6] = QStringLiteral("XOL");
    a[7] = QStringLiteral("Registro Gastos OI 0001234");
    a[8] = QStringLiteral("D");
    a[9] = 1234.5;
    a[10] = 0;
    a[11] = QStringLiteral("1");
    a[12] = 1000;
    a[13] = 0.19;
    a[14] = a[15] = a[17] = a[19] = QString();
    a[16] = QDate(2006, 3, 5);
    a[18] = QDate(2006, 3, 31);
    a[20] = QStringLiteral("OI");
    a[21] = QStringLiteral("1234");
    a[22] = 1234.5;
    a[23] = 0;
    a[24] = 900123456;
    a[25] = QStringLiteral("IR");
    a[26] = QStringLiteral("123");
    a[27] = QStringLiteral("01");
    a[28] = QStringLiteral("CH");
    a[29] = QStringLiteral("Compañía Ñandú Ltda");
    a[30] = QStringLiteral("19");
    a[31] = QStringLiteral("A");
    a[32] = QStringLiteral("Factura 77");
    a[33] = QDate(2006, 3, 1);
    a[34] = QDate(2006, 3, 2);
    a[35] = QDate(2006, 4, 1);
    a[36] = QDate(2006, 3, 5);
    a[37] = 12.5;
    return a;
}

// kInicio, kMedio and kFin are the parts every record type shares; each case below adds the
// 11-character and 50-character blocks that change with the type.
const QString kInicio = QStringLiteral(
    "03"
    "0305"
    "XI"
    "000001"
    "1435050101"
    "XOL       ");
const QString kMedio = QStringLiteral(
    "Registro Gastos OI 0001234    "
    "D"
    "000000000123450"
    "0000000000000");
// Fields 11 to 23 in order: "1" with zero fill becomes "10", 1000 becomes 13 digits with 2
// decimals, and 0.19 becomes 7 digits with 4 decimals, followed by blanks, dates and the OI
// fields.
const QString kFin = QStringLiteral(
    "10"
    "0000000100000"
    "0001900"
    "      "
    "        "
    "20060305"
    "        "
    "20060331"
    "  "
    "OI        "
    "1234           "
    "000000000123450"
    "000000\r\n");

// Type A leaves both blocks blank. B carries 900123456 and the company name. C carries IR, 123, 01
// and three dates. D carries 12.5 as "00000001250". E carries CH and 123. E with CHEQUE also adds
// the payment date.
TEST(EscribeRegistro, LineasDeReferenciaDeCadaTipo) {
    const QString b50(50, QLatin1Char(' '));
    struct Caso {
        const char* tipo;
        const char* formaPago;
        QString bloque35;
        QString bloque105;
    } casos[] = {
        {"A", "", QString(11, QLatin1Char(' ')), b50},
        {"B", "", QStringLiteral("00900123456"),
         QStringLiteral("00900123456") + QStringLiteral("Compañía Ñandú Ltda           ") +
             QStringLiteral("19A      ")},
        {"C", "", QStringLiteral("IR123   010"),
         QStringLiteral("Factura 77                ") + QStringLiteral("200603012006030220060401")},
        {"D", "", QStringLiteral("00000001250"), b50},
        {"E", "", QStringLiteral("CH00000123 "), b50},
        {"E", "CHEQUE", QStringLiteral("CH00000123 "),
         QStringLiteral("20060305") + QString(42, QLatin1Char(' '))},
    };
    for (const auto& c : casos) {
        const QString linea =
            EscribeRegistro(campos(), QString::fromLatin1(c.tipo), QString::fromLatin1(c.formaPago));
        // Every line is kLargoRegistro characters plus CR LF, whatever its type.
        EXPECT_EQ(linea.size(), kLargoRegistro + 2) << c.tipo;
        EXPECT_TRUE(linea.endsWith(QStringLiteral("\r\n")));
        EXPECT_EQ(linea.toStdString(), (kInicio + c.bloque35 + kMedio + c.bloque105 + kFin).toStdString())
            << c.tipo << " " << c.formaPago;
    }
    // Positions 105-112 of a cheque line carry the payment date.
    EXPECT_EQ(EscribeRegistro(campos(), QStringLiteral("E"), QStringLiteral("CHEQUE")).mid(104, 8),
              QStringLiteral("20060305"));
}

// A field that does not fit throws ErrorInterfaz, whose text starts with the field number, and no
// line is returned.
TEST(EscribeRegistro, CampoQueNoCabeFallaSinLineaAMedias) {
    QVariantList a = campos();
    a[9] = 12345678901234.0;  // 14 integer digits in a field of 13
    try {
        EscribeRegistro(a, QStringLiteral("B"), QString());
        FAIL() << "no error";
    } catch (const ErrorInterfaz& e) {
        EXPECT_TRUE(e.texto.startsWith(QStringLiteral("Campo 9 del registro contable")))
            << e.texto.toStdString();
    }
    QVariantList corto = campos();
    corto.resize(32);  // type B reads up to field 31, type C needs 32-35
    // Type B reads no field past 31, so a list of 32 entries is enough for it, while C fails on
    // the fields it lacks.
    EXPECT_NO_THROW(EscribeRegistro(corto, QStringLiteral("B"), QString()).size());
    EXPECT_THROW(EscribeRegistro(corto, QStringLiteral("C"), QString()), ErrorInterfaz);
    QVariantList sinFecha = campos();
    // An empty date in field 16 makes type B throw instead of writing blanks.
    sinFecha[16] = QVariant();
    EXPECT_THROW(EscribeRegistro(sinFecha, QStringLiteral("B"), QString()), ErrorInterfaz);
    // F is not one of the record types, so it throws.
    EXPECT_THROW(EscribeRegistro(campos(), QStringLiteral("F"), QString()), ErrorInterfaz);
}

// ArchivoInterfaz collects lines and writes the file only at Cierra; two records give
// 2*(kLargoRegistro+2) bytes, with one byte per character.
TEST(ArchivoInterfaz, ArchivoEnWindows1252CompletoONada) {
    QTemporaryDir dir;
    const QString ruta = dir.filePath(QStringLiteral("ALW01.TXT"));
    {
        ArchivoInterfaz f(ruta);
        f.EscribeRegistro(campos(), QStringLiteral("B"), QString());
        f.EscribeRegistro(campos(), QStringLiteral("C"), QString());
        f.Cierra();
    }
    QFile leido(ruta);
    ASSERT_TRUE(leido.open(QIODevice::ReadOnly));
    const QByteArray bytes = leido.readAll();
    leido.close();
    ASSERT_EQ(bytes.size(), 2 * (kLargoRegistro + 2));
    // "Compañía Ñandú" at positions 116-: one byte per character, 0xF1 for ñ and 0xD1 for Ñ.
    EXPECT_EQ(bytes.mid(115, 14), QByteArray("Compa\xF1"
                                             "\xED"
                                             "a "
                                             "\xD1"
                                             "and\xFA"));
    // The first line's CR LF sits right at position kLargoRegistro.
    EXPECT_EQ(bytes.mid(kLargoRegistro, 2), QByteArray("\r\n"));

    // A record that fails leaves the earlier file as it was.
    {
        ArchivoInterfaz f(ruta);
        f.EscribeRegistro(campos(), QStringLiteral("B"), QString());
        QVariantList a = campos();
        // A character that has no Windows-1252 byte throws, and the record is not added: registros
        // stays at 1.
        a[29] = QStringLiteral("Proveedor 中");
        EXPECT_THROW(f.EscribeRegistro(a, QStringLiteral("B"), QString()), ErrorInterfaz);
        EXPECT_EQ(f.registros(), 1);
        a[29] = QStringLiteral("Proveedor");
        // 1e15 with 2 decimals needs more than field 22's 15 digits, so this throws too, and
        // contenido still holds only the first line.
        a[22] = 1e15;
        EXPECT_THROW(f.EscribeRegistro(a, QStringLiteral("B"), QString()), ErrorInterfaz);
        EXPECT_EQ(f.contenido().size(), kLargoRegistro + 2);
        // The window stops here without Cierra(): the old file is whole.
    }
    // The file reread from disk is the same as the first write, byte for byte.
    ASSERT_TRUE(leido.open(QIODevice::ReadOnly));
    EXPECT_EQ(leido.readAll(), bytes);
}

}  // namespace
