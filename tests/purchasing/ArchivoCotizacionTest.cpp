// The supplier's quotation file: the header's markers, the records cut by
// column, the numbers, the code field, and a seeded fuzz run.
#include <gtest/gtest.h>

#include <QRandomGenerator>
#include <QSet>
#include <cmath>

#include "purchasing/ArchivoCotizacion.h"

using namespace korva;

namespace {

// The header of the example: "[CODIGO]" in column 1, "[VALOR]" in 21, "[DTO]" in 36; 40 long.
const QByteArray kCabecera =
    QByteArray("[CODIGO]") + QByteArray(12, ' ') + "[VALOR]" + QByteArray(8, ' ') + "[DTO]";

// A record of the example's layout.
QByteArray Registro(const QByteArray& codigo, const QByteArray& valor, const QByteArray& dto) {
    // Builds a 40-byte blank record and writes each field at its marker's column: code at offset
    // 0, value at 20, discount at 35. Each replace keeps the length, so a long field overwrites
    // the blanks after it instead of shifting them.
    QByteArray r(40, ' ');
    r.replace(0, codigo.size(), codigo);
    r.replace(20, valor.size(), valor);
    r.replace(35, dto.size(), dto);
    return r;
}

// Flattens each record to "line:code:value:discount". Numbers are printed with up to 15
// significant digits, so the 12500.50 in the file reads back as "12500.5".
QStringList Leidos(const LecturaCotizacion& l) {
    QStringList out;
    for (const RegistroCotizacion& r : l.registros)
        out << QStringLiteral("%1:%2:%3:%4")
                   .arg(r.linea)
                   .arg(r.codigo)
                   .arg(QString::number(r.valor, 'g', 15), QString::number(r.descuento, 'g', 15));
    return out;
}

}  // namespace

TEST(ArchivoCotizacion, TheExampleFile) {
    // Guards the layout: the markers must sit at offsets 0, 20 and 35 of a 40-byte header for
    // Registro's columns to line up.
    ASSERT_EQ(kCabecera.size(), 40);
    const LecturaCotizacion l =
        LeeArchivoCotizacion(kCabecera + "\r\n" + Registro("AB1234", "12500.50", "5.5") + "\r\n");
    EXPECT_TRUE(l.valida());
    EXPECT_EQ(Leidos(l), QStringList{QStringLiteral("2:AB1234:12500.5:5.5")});
}

// Each case pairs a raw file with its expected refusal text, the records read and a count of
// problems. Every refused case expects no records.
TEST(ArchivoCotizacion, FilesAsTheyCome) {
    // The code field keeps its "=" in the record. Resolving it into a catalogue code is
    // ExtraeCodigo's work, tested below.
    const QByteArray uno = Registro("AB1234=", "100", "1");
    const QByteArray dos = Registro("CD9", "200", "2");
    struct Caso {
        const char* nombre;
        QByteArray archivo;
        QString rechazo;
        QStringList registros;
        int problemas = 0;
    };
    const QString sinCodigo = QStringLiteral("El archivo no tiene la marca [CODIGO], Verifique");
    const QString sinRegistros = QStringLiteral("El archivo no tiene registros, Verifique");
    const Caso casos[] = {
        {"CR LF lines",
         kCabecera + "\r\n" + uno + "\r\n" + dos + "\r\n",
         {},
         {QStringLiteral("2:AB1234=:100:1"), QStringLiteral("3:CD9:200:2")}},
        {"LF lines",
         kCabecera + "\n" + uno + "\n" + dos + "\n",
         {},
         {QStringLiteral("2:AB1234=:100:1"), QStringLiteral("3:CD9:200:2")}},
        {"a last line without its end is a record",
         kCabecera + "\r\n" + uno + "\r\n" + dos,
         {},
         {QStringLiteral("2:AB1234=:100:1"), QStringLiteral("3:CD9:200:2")}},
        {"empty lines are skipped",
         kCabecera + "\r\n" + uno + "\r\n\r\n" + dos + "\r\n\r\n",
         {},
         {QStringLiteral("2:AB1234=:100:1"), QStringLiteral("4:CD9:200:2")}},
        {"one long line shifts nothing after it",
         kCabecera + "\r\n" + uno + "XXXXXXXX\r\n" + dos + "\r\n",
         {},
         {QStringLiteral("2:AB1234=:100:1"), QStringLiteral("3:CD9:200:2")}},
        {"a short line gives what it holds",
         kCabecera + "\r\n" + QByteArray("EF1") + QByteArray(17, ' ') + "30\r\n",
         {},
         {QStringLiteral("2:EF1:30:0")}},
        // A file that would import nothing says so.
        {"only the header", kCabecera + "\r\n", sinRegistros, {}},
        {"the header and empty lines", kCabecera + "\r\n\r\n\n", sinRegistros, {}},
        {"lines that end in CR alone",
         kCabecera + "\r" + uno + "\r" + dos + "\r",
         QStringLiteral("El archivo no tiene registros: sus lineas no terminan en CR LF, Verifique"),
         {}},
        {"the header ends at its first comma",
         "[CODIGO],[VALOR] [DTO]\r\nX\r\n",
         QStringLiteral("El archivo no tiene la marca [VALOR], Verifique"),
         {}},
        {"markers in lower case are none",
         QByteArray(kCabecera).replace("[CODIGO]", "[codigo]") + "\r\n" + uno,
         sinCodigo,
         {}},
        {"a missing marker",
         QByteArray(kCabecera).replace("[DTO]", "[DT0]") + "\r\n" + uno,
         QStringLiteral("El archivo no tiene la marca [DTO], Verifique"),
         {}},
        {"an empty file", QByteArray(), sinCodigo, {}},
        // The second "[VALOR]" (column 30) gives the column.
        {"a marker twice: the last counts",
         QByteArray("[CODIGO] [VALOR]    [VALOR]        [DTO]") + "\r\n" + Registro("A1", "         9", "3"),
         {},
         {QStringLiteral("2:A1:9:3")}},
    };
    // Every case is checked on its own, with its name attached to any failure.
    for (const Caso& c : casos) {
        const LecturaCotizacion l = LeeArchivoCotizacion(c.archivo);
        EXPECT_EQ(l.rechazo, c.rechazo) << c.nombre;
        EXPECT_EQ(Leidos(l), c.registros) << c.nombre;
        EXPECT_EQ(l.problemas.size(), c.problemas) << c.nombre;
    }
}

// Value and discount take plain digits with at most one decimal point. Blank fields read as 0.
// Thousands separators, inner blanks, exponents, a leading '+', a '%' and any value below zero are
// refused, while "-0" passes as 0 and a discount may reach exactly 100.
TEST(ArchivoCotizacion, NumbersOfOneKindOnly) {
    struct Caso {
        QByteArray valor, dto;
        bool bien;
        double v, d;
    };
    const Caso casos[] = {
        {"12500.50", "5.5", true, 12500.5, 5.5},
        {"  7 ", "", true, 7, 0},
        {"", "  ", true, 0, 0},
        {".5", "10.", true, 0.5, 10},
        {"1,250.00", "0", false, 0, 0},
        {"1.250,00", "0", false, 0, 0},
        {"12 500", "0", false, 0, 0},
        {"1e3", "0", false, 0, 0},
        {"100", "5%", false, 0, 0},
        {"1.2.3", "0", false, 0, 0},
        {".", "0", false, 0, 0},
        {"+", "0", false, 0, 0},
        {"0", "100", true, 0, 100},
        {"-0", "0", true, 0, 0},
        {"-1", "0", false, 0, 0},
        {"1", "-0.5", false, 0, 0},
        {"1", "100.5", false, 0, 0},
    };
    for (const Caso& c : casos) {
        const LecturaCotizacion l = LeeArchivoCotizacion(kCabecera + "\r\n" + Registro("A1", c.valor, c.dto) +
                                                         "\r\n" + Registro("B2", "1", "1") + "\r\n");
        EXPECT_EQ(l.valida(), c.bien) << c.valor.constData() << " / " << c.dto.constData();
        if (!c.bien) {
            // Listed by line and field; nothing of the file is taken.
            ASSERT_EQ(l.problemas.size(), 1);
            EXPECT_TRUE(l.problemas[0].startsWith(QStringLiteral("Linea 2, [")));
            EXPECT_TRUE(l.registros.isEmpty());
            continue;
        }
        // A good file keeps both records, and only the first one's numbers are compared.
        ASSERT_EQ(l.registros.size(), 2);
        EXPECT_EQ(l.registros[0].valor, c.v);
        EXPECT_EQ(l.registros[0].descuento, c.d);
    }
    // Both fields of one line are bad, and each is listed separately: value before discount, with
    // the text quoted as found.
    const LecturaCotizacion l =
        LeeArchivoCotizacion(kCabecera + "\r\n" + Registro("A1", "1,250.00", "x") + "\r\n");
    EXPECT_EQ(l.problemas, QStringList({QStringLiteral("Linea 2, [VALOR]: valor no valido \"1,250.00\""),
                                        QStringLiteral("Linea 2, [DTO]: valor no valido \"x\"")}));
}

// What a field cannot be, named with its line, its marker and what it holds.
TEST(ArchivoCotizacion, ValuesThatCannotBe) {
    // Fields that parse but break a rule give a problem naming the line, the marker and the rule.
    // The file is not refused (rechazo stays empty), yet no record is taken.
    const struct {
        QByteArray registro;
        const char* problema;
    } casos[] = {
        {Registro(QByteArray("AB#12").replace('#', '\0'), "1", "1"),
         "Linea 2, [CODIGO]: codigo con caracteres de control \"AB?12\""},
        {Registro("AB\t12", "1", "1"), "Linea 2, [CODIGO]: codigo con caracteres de control \"AB?12\""},
        {Registro("A1", "-12500", "1"), "Linea 2, [VALOR]: valor negativo \"-12500\""},
        {Registro("A1", "1", "-5"), "Linea 2, [DTO]: valor negativo \"-5\""},
        {Registro("A1", "1", "150"), "Linea 2, [DTO]: descuento mayor de 100 \"150\""},
    };
    // A NUL or a tab in the code is shown as '?' inside the quoted text of the message.
    for (const auto& c : casos) {
        const LecturaCotizacion l = LeeArchivoCotizacion(kCabecera + "\r\n" + c.registro + "\r\n" +
                                                         Registro("B2", "1", "1") + "\r\n");
        EXPECT_TRUE(l.rechazo.isEmpty()) << c.problema;
        EXPECT_EQ(l.problemas, QStringList{QString::fromUtf8(c.problema)});
        EXPECT_TRUE(l.registros.isEmpty()) << c.problema;
    }
}

TEST(ArchivoCotizacion, TextInTheWorkstationsCodePage) {
    // "Ñ" is 0xD1 in Windows-1252; leading blanks of a code stay, trailing ones go.
    const LecturaCotizacion l = LeeArchivoCotizacion(kCabecera + "\r\n" + Registro(" CA\xD1O", "1", "0"));
    // The record has no line end after it and is still read, as the last line of the file.
    ASSERT_EQ(l.registros.size(), 1);
    // The leading blank of the code is kept.
    EXPECT_EQ(l.registros[0].codigo, QString::fromUtf8(" CAÑO"));
}

// A field without '=' comes back unchanged, with no catalogue check: "AB1234" stays as it is. A
// part ending in '=' is looked up, with a dash tried after its first two letters, so "AB1234="
// gives "AB-1234" and "CD1234=" gives empty. When the field holds several parts, the later part is
// the one returned.
TEST(ArchivoCotizacion, ExtraeCodigo) {
    const QSet<QString> catalogo{QStringLiteral("AB-1234")};
    const auto existe = [&](const QString& c) { return catalogo.contains(c); };
    const struct {
        const char* campo;
        const char* codigo;
    } casos[] = {
        {"AB1234=", "AB-1234"},     {"AB1234", "AB1234"}, {"12345=AB-1234", "AB-1234"},
        {"XY9=AB1234=", "AB-1234"}, {"CD1234=", ""},
    };
    for (const auto& c : casos)
        EXPECT_EQ(ExtraeCodigo(QString::fromLatin1(c.campo), existe), QString::fromLatin1(c.codigo))
            << c.campo;
    // The dash goes only after a second character from A to Z.
    EXPECT_EQ(
        ExtraeCodigo(QStringLiteral("Ab1="), [](const QString& c) { return c == QLatin1String("Ab1"); }),
        QStringLiteral("Ab1"));
    // A lone "=" holds no code and gives an empty string.
    EXPECT_EQ(ExtraeCodigo(QStringLiteral("="), existe), QString());
}

// Thousands of mutations of a good file: the reader never crashes, and every
// file is either refused with its reason or taken whole, each record from a
// non-empty line after the header, its numbers from fields of one number.
TEST(ArchivoCotizacion, FuzzSembrado) {
    // A fixed seed makes every run apply the same mutations, so a failure reproduces; the failing
    // file is printed in hex.
    QRandomGenerator azar(20261213);
    // The base file is the header plus six records IT0= to IT5=, with values i × 10.25 and
    // discount 2.5. Their line endings alternate between LF and CR LF.
    QByteArray base = kCabecera + "\r\n";
    for (int i = 0; i < 6; ++i)
        base +=
            Registro(QByteArray("IT") + QByteArray::number(i) + "=", QByteArray::number(i * 10.25), "2.5") +
            (i % 2 ? "\r\n" : "\n");
    // sizeof minus one keeps the string's terminating NUL out of the bytes chosen.
    const char alfabeto[] =
        " 0123456789.,=[]-+eE\r\n\t\x80\xFF\xD1"
        "CODIGVLRTaA";
    for (int vuelta = 0; vuelta < 5000; ++vuelta) {
        QByteArray a = base;
        // Each round applies one to six edits: overwrite, insert or delete one byte, or truncate
        // at a random point. Truncation can empty the file, which is why p falls back to 0.
        const int cambios = 1 + int(azar.bounded(6));
        for (int k = 0; k < cambios; ++k) {
            const int p = a.isEmpty() ? 0 : int(azar.bounded(a.size()));
            const char c = alfabeto[azar.bounded(int(sizeof alfabeto) - 1)];
            switch (azar.bounded(4)) {
                case 0:
                    if (!a.isEmpty()) a[p] = c;
                    break;
                case 1:
                    a.insert(p, c);
                    break;
                case 2:
                    if (!a.isEmpty()) a.remove(p, 1);
                    break;
                default:
                    a.truncate(p);
                    break;
            }
        }
        const LecturaCotizacion l = LeeArchivoCotizacion(a);
        // A refused file carries neither records nor problems.
        if (!l.rechazo.isEmpty()) {
            ASSERT_TRUE(l.registros.isEmpty() && l.problemas.isEmpty());
            continue;
        }
        // When problems are listed, nothing of the file is taken.
        if (!l.problemas.isEmpty()) {
            ASSERT_TRUE(l.registros.isEmpty()) << a.toHex().constData();
            continue;
        }
        // A file taken imports something.
        ASSERT_FALSE(l.registros.isEmpty()) << a.toHex().constData();
        // The file is split on LF, and every piece after the header that is neither empty nor a
        // bare CR must yield exactly one record. This holds whichever line ending each line used.
        QList<QByteArray> lineas = a.split('\n');
        int llenas = 0;
        for (int n = 1; n < lineas.size(); ++n)
            if (!lineas[n].isEmpty() && lineas[n] != "\r") ++llenas;
        ASSERT_EQ(l.registros.size(), llenas) << a.toHex().constData();
        for (const RegistroCotizacion& r : l.registros) {
            ASSERT_GE(r.linea, 2);
            // r.linea counts from 1 and cannot pass the number of split pieces.
            ASSERT_LE(r.linea, lineas.size());
            // Every record has its trailing blanks cut from the code, numbers that are not NaN, a
            // value of at least 0 and a discount from 0 to 100.
            ASSERT_FALSE(r.codigo.endsWith(QLatin1Char(' ')));
            ASSERT_FALSE(std::isnan(r.valor) || std::isnan(r.descuento));
            ASSERT_GE(r.valor, 0);
            ASSERT_TRUE(r.descuento >= 0 && r.descuento <= 100);
        }
    }
}
