// The batch file's reader: a table of records, each with what is accepted and
// what is said about it, and a seeded fuzz run over mutated files.
#include <gtest/gtest.h>

#include <QRandomGenerator>

#include "issues/ArchivoValesPlano.h"

using namespace korva;

namespace {

// One record from its four fields, each padded to its width.
QByteArray Registro(const QString& item, const QString& cantidad, const QString& destino,
                    const QString& fecha) {
    // The four widths add up to 45 characters: item in columns 0 to 11, quantity in 12 to 24,
    // destination in 25 to 34 and date in 35 to 44. Longer text is cut to its width, so every
    // record built here has exactly that length unless a case cuts or pads it afterwards.
    return (item.leftJustified(12, QLatin1Char(' '), true) +
            cantidad.leftJustified(13, QLatin1Char(' '), true) +
            destino.leftJustified(10, QLatin1Char(' '), true) +
            fecha.leftJustified(10, QLatin1Char(' '), true))
        .toLatin1();
}

// A small catalogue: "A1" and "B2", the equivalent "X9" replacing "B2";
// destinations "D1" and "D2", "D2" also known by the maintenance code "M-7".
ResolutoresPlano Resolutores() {
    // Each resolver returns the code a record is stored under, or nullopt when the code is
    // unknown, which the reader reports as "No Localizado". Both the table and the fuzz run use
    // these resolvers.
    ResolutoresPlano r;
    r.item = [](const QString& c) -> std::optional<QString> {
        if (c == QLatin1String("X9")) return QStringLiteral("B2");
        if (c == QLatin1String("A1") || c == QLatin1String("B2")) return c;
        return std::nullopt;
    };
    r.destino = [](const QString& c) -> std::optional<QString> {
        if (c == QLatin1String("M-7")) return QStringLiteral("D2");
        if (c == QLatin1String("D1") || c == QLatin1String("D2")) return c;
        return std::nullopt;
    };
    return r;
}

// One table row; `problemas` lists the expected texts in the order the reader reports them, and an
// empty list means no problem at all.
struct Caso {
    const char* nombre;
    QByteArray archivo;
    QStringList aceptados;  // "linea:item/cantidad/destino/yyyy-MM-dd"
    QStringList problemas;
};

// Puts each accepted record in the form of `Caso::aceptados`, with the resolved codes and the date
// in ISO form, so one string comparison checks every field and its line number.
QStringList Aceptados(const LecturaPlano& l) {
    QStringList s;
    for (const RegistroPlano& r : l.registros)
        s << QStringLiteral("%1:%2/%3/%4/%5")
                 .arg(r.linea)
                 .arg(r.item)
                 .arg(r.cantidad)
                 .arg(r.destino, r.fecha.toString(Qt::ISODate));
    return s;
}

// Only the texts are compared here; the line numbers of problems are checked in the fuzz run
// against the text's ending.
QStringList Problemas(const LecturaPlano& l) {
    QStringList s;
    for (const ProblemaPlano& p : l.problemas) s << p.texto;
    return s;
}

// Line numbers count every line of the file, including short or empty ones. So a rejected line
// never shifts the number or the columns of the lines after it.
TEST(ArchivoValesPlano, TablaDeRegistros) {
    // A valid record with blanks before the quantity; "03/02/2026" is read day first, so it
    // becomes 2026-02-03.
    const QByteArray bueno = Registro("A1", "   12.5", "D1", "03/02/2026");
    const QList<Caso> casos = {
        {"bueno con CR LF", bueno + "\r\n", {"1:A1/12.5/D1/2026-02-03"}, {}},
        {"bueno con LF", bueno + "\n", {"1:A1/12.5/D1/2026-02-03"}, {}},
        {"ultima linea sin fin",
         bueno + "\r\n" + Registro("B2", "3", "D2", "28/02/2026"),
         {"1:A1/12.5/D1/2026-02-03", "2:B2/3/D2/2026-02-28"},
         {}},
        {"archivo vacio", "", {}, {}},
        {"linea corta no desplaza las siguientes",
         bueno.left(44) + "\r\n" + bueno + "\r\n",
         {"2:A1/12.5/D1/2026-02-03"},
         {"Registro de 44 caracteres, debe tener 45 En Registro ==> 1"}},
        {"linea larga", bueno + " \r\n", {}, {"Registro de 46 caracteres, debe tener 45 En Registro ==> 1"}},
        {"linea vacia en medio",
         bueno + "\r\n\r\n" + bueno,
         {"1:A1/12.5/D1/2026-02-03", "3:A1/12.5/D1/2026-02-03"},
         {"Registro de 0 caracteres, debe tener 45 En Registro ==> 2"}},
        {"cantidad en blanco lee 0", Registro("A1", "", "D1", "03/02/2026"), {"1:A1/0/D1/2026-02-03"}, {}},
        {"cantidad entera al final del campo",
         Registro("A1", "           40", "D1", "03/02/2026"),
         {"1:A1/40/D1/2026-02-03"},
         {}},
        {"cantidad con coma",
         Registro("A1", "12,5", "D1", "03/02/2026"),
         {},
         {"Cantidad: valor no valido \"12,5\" En Registro ==> 1"}},
        {"cantidad con dos puntos",
         Registro("A1", "1.2.3", "D1", "03/02/2026"),
         {},
         {"Cantidad: valor no valido \"1.2.3\" En Registro ==> 1"}},
        {"cantidad con letras",
         Registro("A1", "12kg", "D1", "03/02/2026"),
         {},
         {"Cantidad: valor no valido \"12kg\" En Registro ==> 1"}},
        {"cantidad con blanco dentro",
         Registro("A1", "1 2", "D1", "03/02/2026"),
         {},
         {"Cantidad: valor no valido \"1 2\" En Registro ==> 1"}},
        {"cantidad negativa",
         Registro("A1", "-5", "D1", "03/02/2026"),
         {},
         {"Cantidad: valor negativo \"-5\" En Registro ==> 1"}},
        {"cantidad con un NUL",
         Registro("A1", QStringLiteral("1") + QChar(0), "D1", "03/02/2026"),
         {},
         {"Cantidad: valor no valido \"1?\" En Registro ==> 1"}},
        // A code with a control character is not even looked for.
        {"item con un NUL",
         Registro(QStringLiteral("A") + QChar(0) + QStringLiteral("1"), "1", "D1", "03/02/2026"),
         {},
         {"Item: codigo con caracteres de control \"A?1\" En Registro ==> 1"}},
        {"destino con un tabulador",
         Registro("A1", "1", QStringLiteral("D\t1"), "03/02/2026"),
         {},
         {"Destino: codigo con caracteres de control \"D?1\" En Registro ==> 1"}},
        {"fecha dia primero", Registro("A1", "1", "D1", "13/01/2026"), {"1:A1/1/D1/2026-01-13"}, {}},
        {"fecha mes primero no vale",
         Registro("A1", "1", "D1", "01/13/2026"),
         {},
         {"Fecha no valida En Registro ==>1"}},
        {"fecha 30 de febrero",
         Registro("A1", "1", "D1", "30/02/2026"),
         {},
         {"Fecha no valida En Registro ==>1"}},
        {"fecha en blanco", Registro("A1", "1", "D1", ""), {}, {"Fecha no valida En Registro ==>1"}},
        {"item desconocido",
         Registro("ZZ", "1", "D1", "03/02/2026"),
         {},
         {"Codigo No Localizado En Registro ==> 1"}},
        {"item equivalente", Registro("X9", "1", "D1", "03/02/2026"), {"1:B2/1/D1/2026-02-03"}, {}},
        {"destino desconocido",
         Registro("A1", "1", "D9", "03/02/2026"),
         {},
         {"Destino No Localizado En Registro ==> 1"}},
        {"destino por codigo de mantenimiento",
         Registro("A1", "1", "M-7", "03/02/2026"),
         {"1:A1/1/D2/2026-02-03"},
         {}},
        {"tres problemas de un registro y los numeros de los siguientes",
         bueno + "\n" + Registro("ZZ", "1,5", "D9", "99/99/9999") + "\n" + bueno,
         {"1:A1/12.5/D1/2026-02-03", "3:A1/12.5/D1/2026-02-03"},
         {"Cantidad: valor no valido \"1,5\" En Registro ==> 2", "Fecha no valida En Registro ==>2",
          "Codigo No Localizado En Registro ==> 2", "Destino No Localizado En Registro ==> 2"}},
    };
    // Each case gets a fresh set of resolvers and its own read, and SCOPED_TRACE names the case in
    // any failure.
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        const LecturaPlano l = LeeArchivoValesPlano(c.archivo, Resolutores());
        EXPECT_EQ(Aceptados(l), c.aceptados);
        EXPECT_EQ(Problemas(l), c.problemas);
    }
}

TEST(ArchivoValesPlano, TextoWindows1252) {
    // "Ñ" is 0xD1 and the euro sign 0x80 in the workstation's code page.
    QByteArray item("CA\xD1O\x80");
    // A blank item field is built first, then its first five bytes are overwritten with the raw
    // bytes, so the record keeps its 45 characters. No resolvers are passed, and the test expects
    // the item to be accepted as decoded.
    const LecturaPlano l = LeeArchivoValesPlano(Registro({}, "1", "D1", "03/02/2026").replace(0, 5, item));
    ASSERT_EQ(l.registros.size(), 1);
    EXPECT_EQ(l.registros[0].item, QString::fromUtf8("CAÑO€"));
}

// Thousands of mutations of a good file: the reader never crashes, every
// record it accepts is well formed, and a record it accepts came from a
// line of exactly 45 characters with valid fields.
TEST(ArchivoValesPlano, FuzzSembrado) {
    // A fixed seed gives the same mutations on every run, so a failure can be replayed; the hex
    // dump printed on failure shows the exact file.
    QRandomGenerator azar(20261212);
    // Six good records: "X9" at even rows and "A1" at odd ones, "M-7" at rows 0 and 3, quantities
    // 0, 1.5, 3, 4.5, 6 and 7.5. They end in LF and CRLF by turns, so both endings and both kinds
    // of code mapping are covered.
    QByteArray base;
    for (int i = 0; i < 6; ++i)
        base += Registro(i % 2 ? "A1" : "X9", QString::number(i * 1.5), i % 3 ? "D1" : "M-7",
                         QStringLiteral("%1/03/2026").arg(i + 1, 2, 10, QLatin1Char('0'))) +
                (i % 2 ? "\r\n" : "\n");
    // The literal is split in two because a hex escape would otherwise swallow the following "A"
    // and "a" as hex digits.
    const char alfabeto[] =
        " 0123456789.,/-+eE\r\n\t\x80\xFF\xD1"
        "Aa";
    for (int vuelta = 0; vuelta < 5000; ++vuelta) {
        QByteArray a = base;
        const int cambios = 1 + int(azar.bounded(6));
        for (int k = 0; k < cambios; ++k) {
            // bounded() needs a positive bound, so an emptied file uses position 0. Only an insert
            // or a truncate can act on it.
            const int p = a.isEmpty() ? 0 : int(azar.bounded(a.size()));
            // The size less one leaves out the literal's terminating NUL.
            const char c = alfabeto[azar.bounded(int(sizeof alfabeto) - 1)];
            // One of four edits at `p`: overwrite a byte, insert one, delete one, or cut the file
            // there.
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
        const LecturaPlano l = LeeArchivoValesPlano(a, Resolutores());
        // Splitting on LF gives the lines as the reader numbers them, from 1. A trailing CR is
        // dropped below because CRLF endings are accepted.
        const QList<QByteArray> lineas = a.split('\n');
        for (const RegistroPlano& r : l.registros) {
            ASSERT_GE(r.linea, 1);
            ASSERT_LE(r.linea, lineas.size());
            QByteArray fuente = lineas[r.linea - 1];
            if (fuente.endsWith('\r')) fuente.chop(1);
            // An accepted record must come from a line of exactly the record length, whatever the
            // edits did to the lines around it.
            ASSERT_EQ(fuente.size(), kLargoRegistroPlano) << a.toHex().constData();
            ASSERT_TRUE(r.fecha.isValid());
            ASSERT_GE(r.cantidad, 0);
            // Only the codes the resolvers return can appear: "X9" must have become "B2" and "M-7"
            // must have become "D2".
            ASSERT_TRUE(r.item == QLatin1String("A1") || r.item == QLatin1String("B2"));
            ASSERT_TRUE(r.destino == QLatin1String("D1") || r.destino == QLatin1String("D2"));
            // The quantity field holds blanks and at most one point, no comma.
            const QByteArray cantidad = fuente.mid(12, 13);
            ASSERT_FALSE(cantidad.contains(','));
            ASSERT_LE(cantidad.count('.'), 1);
            // A line is either accepted or reported, never both.
            for (const ProblemaPlano& p : l.problemas) ASSERT_NE(p.linea, r.linea);
        }
        // Every problem text ends with the number of its line, including the date message, which
        // has no blank before the number.
        for (const ProblemaPlano& p : l.problemas)
            ASSERT_TRUE(p.texto.endsWith(QString::number(p.linea))) << p.texto.toStdString();
    }
}

}  // namespace

// TextoProblemasPlano shows at most `maximo` texts joined by newlines, then the count of the rest.
// With 200000 problems and 2 shown, that count is 200000 - 2 = 199998, and no problems gives an
// empty text.
TEST(ArchivoValesPlano, MensajeConLosPrimerosProblemasYCuantosMas) {
    const auto problemas = [](int n) {
        QList<ProblemaPlano> l;
        for (int i = 1; i <= n; ++i) l.append({i, QStringLiteral("Problema %1").arg(i)});
        return l;
    };
    struct Caso {
        int problemas, maximo;
        const char* esperado;
    };
    const Caso casos[] = {
        {0, 3, ""},
        {2, 3, "Problema 1\nProblema 2"},
        {3, 3, "Problema 1\nProblema 2\nProblema 3"},
        {4, 3, "Problema 1\nProblema 2\nProblema 3\n... y 1 problemas más"},
        {200000, 2, "Problema 1\nProblema 2\n... y 199998 problemas más"},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(TextoProblemasPlano(problemas(c.problemas), c.maximo), QString::fromUtf8(c.esperado))
            << c.problemas << " problems, " << c.maximo << " shown";
}
