// The settings file reader and the list reader.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "comun/Setup.h"

using namespace korva;

namespace {

// Fixture: each test points the program folder at its own temporary directory and clears it
// afterwards. escribe writes KORVA.TXT there, truncating any earlier content. items parses the
// file RutaSetup names; the cases rely on that being the file escribe writes.
class SetupTest : public ::testing::Test {
protected:
    void SetUp() override { FijaCarpetaPrograma(dir.path()); }
    void TearDown() override { FijaCarpetaPrograma(QString()); }
    void escribe(const QByteArray& contenido) {
        QFile f(QDir(dir.path()).filePath(QStringLiteral("KORVA.TXT")));
        // An ASSERT in a void helper returns only from the helper; the test goes on.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(contenido);
    }
    // EXPECT is used here because a fatal assert cannot sit in a function that returns a value.
    QStringList items() {
        QStringList it;
        EXPECT_TRUE(LeeItemsSetup(RutaSetup(), it));
        return it;
    }
    QTemporaryDir dir;
};

// ValorSetup answers the item after the exact header, whether it follows a comma or a line break.
// Quotes keep commas and blanks inside one item. The header must match in case and inner blanks. A
// header with nothing after it answers empty. A repeated header answers its later value.
TEST_F(SetupTest, SingleValues) {
    struct Caso {
        const char* archivo;
        const char* seccion;
        const char* esperado;
    } casos[] = {
        {"[SERVER],srv01\r\n[DATABASE],KORVA\r\n", "[SERVER]", "srv01"},
        {"[SERVER]\nsrv01\n", "[SERVER]", "srv01"},                                  // value on the next line
        {"[RUTAREPORTE],\"C:\\Rep, Año 2\\\"\n", "[RUTAREPORTE]", "C:\\Rep, Año 2\\"},  // quotes keep commas, blanks
        {"[server],srv01\n", "[SERVER]", ""},                                        // case differs: not found
        {"[ SERVER ],srv01\n", "[SERVER]", ""},                                      // blanks inside the brackets
        {"[DATABASE],KORVA\n[SERVER]", "[SERVER]", ""},                             // header as the last item
        {"[SERVER],a\n[SERVER],b\n", "[SERVER]", "b"},                              // the later value counts
        {"   [SERVER],   srv01\n", "[SERVER]", "srv01"},                           // leading blanks dropped
    };
    for (const auto& c : casos) {
        escribe(c.archivo);
        // The file is rewritten and read again for every case, so no case sees another's items.
        EXPECT_EQ(ValorSetup(items(), QString::fromUtf8(c.seccion)), QString::fromUtf8(c.esperado)) << c.archivo;
    }
}

// CargaListaSetup appends every item after the header up to the next bracketed item or the end of
// the file. It answers whether the header was found, and takes a file name inside the program
// folder.
TEST_F(SetupTest, ListSections) {
    escribe("[MONEDAS]\nPESOS\nDOLARES\n[TIPOS]\n[OT],PREVENTIVA,\"CORRECTIVA, MAYOR\"\n");
    struct Caso {
        const char* seccion;
        bool encontrada;
        QStringList valores;
    } casos[] = {
        {"[MONEDAS]", true, {QStringLiteral("PESOS"), QStringLiteral("DOLARES")}},
        {"[TIPOS]", true, {}},  // followed at once by another header: found, adds nothing
        {"[OT]", true, {QStringLiteral("PREVENTIVA"), QStringLiteral("CORRECTIVA, MAYOR")}},  // runs to the end
        {"[PRIORIDADES]", false, {}},
    };
    for (const auto& c : casos) {
        QComboBox combo;
        combo.addItem(QStringLiteral("previo"));
        const bool r = CargaListaSetup(QStringLiteral("KORVA.TXT"), &combo, QString::fromUtf8(c.seccion), false);
        EXPECT_EQ(r, c.encontrada) << c.seccion;
        QStringList dentro;
        // Index 0 holds the item added before the call, so the loaded items start at 1.
        for (int i = 1; i < combo.count(); ++i) dentro << combo.itemText(i);
        EXPECT_EQ(dentro, c.valores) << c.seccion;
        EXPECT_EQ(combo.itemText(0), QStringLiteral("previo"));  // never emptied first
        EXPECT_EQ(combo.currentText(), QStringLiteral("previo"));  // text untouched without the option
    }
}

// With the last argument true, the combo's text becomes the first item loaded, PESOS, not the last
// one. The combo started empty, so it ends with exactly the two loaded items.
TEST_F(SetupTest, FirstItemOptionSetsTheTextOnce) {
    escribe("[MONEDAS],PESOS,DOLARES\n");
    QComboBox combo;
    combo.setEditable(true);
    combo.setEditText(QStringLiteral("x"));
    ASSERT_TRUE(CargaListaSetup(QStringLiteral("KORVA.TXT"), &combo, QStringLiteral("[MONEDAS]"), true));
    EXPECT_EQ(combo.currentText(), QStringLiteral("PESOS"));
    EXPECT_EQ(combo.count(), 2);
}

// A missing file answers false and leaves the combo as it was; LeeItemsSetup answers false for the
// missing path too.
TEST_F(SetupTest, MissingFileAnswersFalse) {
    QComboBox combo;
    EXPECT_FALSE(CargaListaSetup(QStringLiteral("NOEXISTE.TXT"), &combo, QStringLiteral("[MONEDAS]"), true));
    EXPECT_EQ(combo.count(), 0);
    QStringList it;
    EXPECT_FALSE(LeeItemsSetup(QDir(dir.path()).filePath(QStringLiteral("NOEXISTE.TXT")), it));
}

}  // namespace
