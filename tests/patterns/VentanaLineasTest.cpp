// The line-grid pattern through a small member of its own: a header table,
// a line table with a code (related), a check box and a quantity, n = 12.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>

#include "access/AyudaVentanas.h"
#include "comun/Estado.h"
#include "comun/MsgC.h"
#include "comun/Ventanas.h"
#include "patterns/VentanaLineas.h"
#include "support/BaseDatosPrueba.h"
#include "support/SinEdicion.h"

using namespace korva;
using namespace korva::prueba;

namespace {

// The exact hint the window shows when a save finds a blank code cell with a filled row after it.
// The blank-row test compares the visible hint with it word for word.
const QString kBlanco = QStringLiteral(
    "Se encontro una linea en Blanco, por favor Borrar con CTRL + D, de lo contrario los registros "
    "siguientes no "
    "se grabaran, Verifique");

// Builds the definition the window is made from. The header comes from PCab, keyed by Codigo, with
// fields MemVar_1 and MemVar_2. The lines come from PLin, with one Codigo value for each header.
// The tests refer to each grid control as its nombre plus the row in parentheses, e.g.
// MemVar_6(3), and to the description label of the related column as SubLabel6(i).
DefinicionLineas definicionPrueba() {
    DefinicionLineas d;
    d.nombre = QStringLiteral("PruebaLineas");
    d.titulo = QStringLiteral("Prueba");
    d.tablaEncabezado = QStringLiteral("PCab");
    d.claveEncabezado = QStringLiteral("Codigo");
    // MemVar_1 holds the key. The tests type into it to look up a header, and they read MemVar_2
    // for the header's Nombre.
    d.encabezado = {{.columna = QStringLiteral("Codigo"),
                     .titulo = QStringLiteral("Codigo"),
                     .largo = 10,
                     .nombre = QStringLiteral("MemVar_1"),
                     .ancho = 120},
                    {.columna = QStringLiteral("Nombre"),
                     .titulo = QStringLiteral("Nombre"),
                     .largo = 30,
                     .nombre = QStringLiteral("MemVar_2"),
                     .ancho = 120}};
    d.tablaLineas = QStringLiteral("PLin");
    d.claveLineas = QStringLiteral("Codigo");
    // Column order matters to numeroCampo: index 0 is Cosa, 1 is Marca and 2 is Cantidad. The
    // number test reads column 2 to get Cantidad. Cosa looks up its code in PRel and shows
    // PRel.Nombre in its label, so X2 shows "Equis dos".
    d.columnas = {{.columna = QStringLiteral("Cosa"),
                   .titulo = QStringLiteral("Cosa"),
                   .largo = 10,
                   .nombre = QStringLiteral("MemVar_6"),
                   .ancho = 90,
                   .tablaRelacionada = QStringLiteral("PRel"),
                   .claveRelacionada = QStringLiteral("Cosa"),
                   .descripcionRelacionada = QStringLiteral("Nombre"),
                   .etiqueta = QStringLiteral("SubLabel6"),
                   .anchoEtiqueta = 200},
                  {.columna = QStringLiteral("Marca"),
                   .titulo = QStringLiteral("Marca"),
                   .control = TipoControl::Marca,
                   .nombre = QStringLiteral("MemVar_7"),
                   .ancho = 50},
                  {.columna = QStringLiteral("Cantidad"),
                   .titulo = QStringLiteral("Cantidad"),
                   .dato = TipoDato::Numero,
                   .nombre = QStringLiteral("MemVar_8"),
                   .ancho = 80}};
    d.n = 12;
    // This name must match Acceso.Programa. SetUp inserts that row for ADMIN, and the permission
    // test replaces it.
    d.permiso = QStringLiteral("PruebaLineas");
    d.creaEncabezado = true;
    return d;
}

// Makes numeroCampo public, so the number test can read how a cell's text is turned into a number.
class PruebaLineas : public VentanaLineas {
  public:
    PruebaLineas() : VentanaLineas(definicionPrueba()) {}
    using VentanaLineas::numeroCampo;
};

// A member that refuses a key it does not admit and stays on the key shown,
// as the permissions window does with a profile that does not exist.
class PruebaRechaza : public VentanaLineas {
  public:
    PruebaRechaza() : VentanaLineas(definicionPrueba()) {}

  protected:
    // Refuses only keys that begin with X: it shows the hint beside the key box and returns false.
    // Any other missing key falls through to the base behaviour, which shows an empty grid for a
    // new key. The no-edit tests use "X9" as the refused key.
    bool claveNoEncontrada() override {
        if (!claveTexto().startsWith(QLatin1Char('X'))) return VentanaLineas::claveNoEncontrada();
        korva::MuestraAviso(this, claveEdit(), QStringLiteral("Codigo no admitido"));
        return false;
    }
};

// Each test starts with two headers, A "Primero" and B "Segundo", and three related codes, X1 to
// X3, plus full access for ADMIN. The CHECK on Cantidad lets a save fail at the database. The
// foreign key from PLin to PCab makes deleting a header that still has lines fail.
class VentanaLineasTest : public PruebaBD {
  protected:
    void SetUp() override {
        PruebaBD::SetUp();
        db().ejecutaScript(QStringLiteral(
            "CREATE TABLE PCab (Codigo {TEXT(10)} NOT NULL PRIMARY KEY, Nombre {TEXT(30)});"
            "CREATE TABLE PRel (Cosa {TEXT(10)} NOT NULL PRIMARY KEY, Nombre {TEXT(30)});"
            "CREATE TABLE PLin (Codigo {TEXT(10)} NOT NULL REFERENCES PCab(Codigo), IdxId {INT} NOT NULL,"
            " Cosa {TEXT(10)}, Marca {BOOL}, Cantidad {REAL} CHECK (Cantidad < 1000), PRIMARY KEY (Codigo, "
            "IdxId));"
            "INSERT INTO PCab VALUES ('A', 'Primero');"
            "INSERT INTO PCab VALUES ('B', 'Segundo');"
            "INSERT INTO PRel VALUES ('X1', 'Equis uno');"
            "INSERT INTO PRel VALUES ('X2', 'Equis dos');"
            "INSERT INTO PRel VALUES ('X3', 'Equis tres');"
            "INSERT INTO Acceso (Usuario, IdxId, Programa, Acceso, Total) VALUES ('ADMIN', 9000, "
            "'PruebaLineas', 1, 1);"));
    }
    // Opens the window and replaces c with a new Conductor over it. The previous Conductor is
    // released, and any earlier window is left to Ventanas.
    PruebaLineas* abre() {
        auto* w = Ventanas::instancia<PruebaLineas>();
        c = std::make_unique<Conductor>(w);
        return w;
    }
    // Writes a PLin row directly, before the window is opened. Gaps in IdxId can be made on
    // purpose this way.
    void linea(const QString& cab, int idx, const QString& cosa, bool marca = false, double cant = 0) {
        db().ejecuta(
            QStringLiteral("INSERT INTO PLin (Codigo, IdxId, Cosa, Marca, Cantidad) VALUES (?, ?, ?, ?, ?)"),
            {cab, idx, cosa, marca, cant});
    }
    // Reads the text of the Cosa cell in row i.
    QString fila(int i) const { return c->texto(QStringLiteral("MemVar_6(%1)").arg(i)); }
    // Returns the stored lines of one header in IdxId order. The expectations read each entry as
    // IdxId:Cosa:Marca:Cantidad. For example, "0:X1:1:5" is row 0, code X1, box checked, quantity
    // 5.
    QStringList lineas(const QString& clave) {
        return Filas(
            db(),
            QStringLiteral("SELECT IdxId, Cosa, Marca, Cantidad FROM PLin WHERE Codigo = ? ORDER BY IdxId"),
            {clave});
    }
    std::unique_ptr<Conductor> c;
};

// The cases show the rule. The result is the index of the first empty row that has a filled row
// after it; otherwise it is the last index passed (3). In {"a","","c",""}, row 1 is empty and row
// 2 is filled, so the result is 1. Trailing blanks alone, or an all-empty grid, give 3.
TEST(BuscaLineaBlanco, AnswersTheLastIndexOnlyWithoutGaps) {
    struct Caso {
        QStringList filas;
        int esperado;
    };
    const Caso casos[] = {
        {{"a", "b", "c", "d"}, 3},  // every row filled
        {{"a", "b", "", ""}, 3},    // trailing blanks
        {{"", "", "", ""}, 3},      // empty grid
        {{"a", "", "c", ""}, 1},    // blank between filled rows
        {{"", "b", "", ""}, 0},     // blank first row
        {{"a", "b", "", "d"}, 2},   // filled last row after a blank
        {{"a", " ", "", "d"}, 2},   // a blank typed is text: no trimming
    };
    for (const Caso& k : casos)
        EXPECT_EQ(BuscaLineaBlanco(k.filas, 3), k.esperado) << k.filas.join('|').toStdString();
}

TEST_F(VentanaLineasTest, LoadsLinesUpToTheFirstGapAndTheSaveDropsTheRest) {
    linea(QStringLiteral("A"), 0, QStringLiteral("X1"), true, 5);
    linea(QStringLiteral("A"), 1, QStringLiteral("X2"), false, 2.5);
    linea(QStringLiteral("A"), 3, QStringLiteral("X3"));
    abre();
    EXPECT_EQ(c->texto(QStringLiteral("MemVar_1")), QStringLiteral("A"));
    EXPECT_TRUE(c->visible(QStringLiteral("okFind")));
    EXPECT_EQ(fila(0), QStringLiteral("X1"));
    EXPECT_EQ(c->texto(QStringLiteral("SubLabel6(0)")), QStringLiteral("Equis uno"));
    EXPECT_TRUE(c->control<QCheckBox>(QStringLiteral("MemVar_7(0)"))->isChecked());
    EXPECT_EQ(c->texto(QStringLiteral("MemVar_8(1)")), QStringLiteral("2.5"));
    EXPECT_EQ(fila(1), QStringLiteral("X2"));
    EXPECT_EQ(fila(2), QString());
    EXPECT_EQ(fila(3), QString());  // line 3 lies beyond the gap
    // A clean save shows no message at all. The expected list also shows how the values are
    // stored: the check box as 1 or 0, and 2.5 as written.
    ASSERT_TRUE(c->pulsa(QStringLiteral("Grabar")));
    EXPECT_EQ(mensajes.cuenta(), 0) << mensajes.ultimo().toStdString();
    EXPECT_EQ(lineas(QStringLiteral("A")), (QStringList{"0:X1:1:5", "1:X2:0:2.5"}));
}

// Fills rows 0 to 12 under header A, with codes cycling X1, X2, X3 (i % 3 + 1). It expects 13
// stored lines, numbered 0 to 12 in the same order.
TEST_F(VentanaLineasTest, AFullGridSavesEveryRowWithoutGaps) {
    abre();
    for (int i = 0; i <= 12; ++i) {
        // Only true at i == 10. At scroll value 0, rows 11 and 12 are not shown, so the bar is
        // moved to 10 before they are typed into.
        if (i % 10 == 0 && i > 0) c->control<QScrollBar>(QStringLiteral("oMove"))->setValue(i);
        c->escribe(QStringLiteral("MemVar_6(%1)").arg(i), QStringLiteral("X%1").arg(i % 3 + 1));
    }
    ASSERT_TRUE(c->pulsa(QStringLiteral("Grabar")));
    const QStringList l = lineas(QStringLiteral("A"));
    ASSERT_EQ(l.size(), 13);
    for (int i = 0; i <= 12; ++i)
        EXPECT_TRUE(l[i].startsWith(QStringLiteral("%1:X%2:").arg(i).arg(i % 3 + 1)));
}

// Rows 0 and 1 are stored and row 3 is typed, which leaves row 2 blank between filled rows. The
// save must refuse with kBlanco, and the header edit must not be written either.
TEST_F(VentanaLineasTest, ABlankRowBetweenFilledRowsIsRefusedAndNothingIsWritten) {
    linea(QStringLiteral("A"), 0, QStringLiteral("X1"));
    linea(QStringLiteral("A"), 1, QStringLiteral("X2"));
    auto* w = abre();
    c->escribe(QStringLiteral("MemVar_2"), QStringLiteral("Cambiado"));
    c->escribe(QStringLiteral("MemVar_6(3)"), QStringLiteral("X3"));
    ASSERT_TRUE(c->pulsa(QStringLiteral("Grabar")));
    EXPECT_EQ(AvisoVisible(w), kBlanco);
    EXPECT_EQ(db().valor(QStringLiteral("SELECT Nombre FROM PCab WHERE Codigo = 'A'")).toString(),
              QStringLiteral("Primero"));
    EXPECT_EQ(lineas(QStringLiteral("A")), (QStringList{"0:X1:0:0", "1:X2:0:0"}));
    // Emptying the trailing rows instead saves, and the emptied line goes.
    c->escribe(QStringLiteral("MemVar_6(3)"), QString());
    c->escribe(QStringLiteral("MemVar_6(1)"), QString());
    ASSERT_TRUE(c->pulsa(QStringLiteral("Grabar")));
    EXPECT_EQ(lineas(QStringLiteral("A")), (QStringList{"0:X1:0:0"}));
    EXPECT_EQ(db().valor(QStringLiteral("SELECT Nombre FROM PCab WHERE Codigo = 'A'")).toString(),
              QStringLiteral("Cambiado"));
}

TEST_F(VentanaLineasTest, CtrlIAndCtrlDShiftWholeRows) {
    for (int i = 0; i < 4; ++i)
        linea(QStringLiteral("A"), i, QStringLiteral("X%1").arg(i % 3 + 1), i == 2, i);
    auto* w = abre();
    // Ctrl+I at row 1: rows 1.. move down, row 1 empties.
    c->tecla(QStringLiteral("MemVar_6(1)"), Qt::Key_I, Qt::ControlModifier);
    EXPECT_EQ(fila(0), QStringLiteral("X1"));
    EXPECT_EQ(fila(1), QString());
    EXPECT_EQ(c->texto(QStringLiteral("SubLabel6(1)")), QString());
    EXPECT_EQ(fila(2), QStringLiteral("X2"));
    EXPECT_EQ(fila(3), QStringLiteral("X3"));
    EXPECT_TRUE(c->control<QCheckBox>(QStringLiteral("MemVar_7(3)"))->isChecked());
    EXPECT_EQ(c->texto(QStringLiteral("SubLabel6(3)")), QStringLiteral("Equis tres"));
    EXPECT_EQ(fila(4), QStringLiteral("X1"));
    // Ctrl+D at row 1 closes the gap again.
    c->tecla(QStringLiteral("MemVar_6(1)"), Qt::Key_D, Qt::ControlModifier);
    EXPECT_EQ(fila(1), QStringLiteral("X2"));
    EXPECT_EQ(fila(3), QStringLiteral("X1"));
    EXPECT_EQ(fila(4), QString());
    // Ctrl+D on a check box removes its row as well.
    c->tecla(QStringLiteral("MemVar_7(0)"), Qt::Key_D, Qt::ControlModifier);
    EXPECT_EQ(fila(0), QStringLiteral("X2"));
    ASSERT_TRUE(c->pulsa(QStringLiteral("Grabar")));
    // The save numbers the rows again from 0. The old quantities 1, 2 and 3 and the check on X3
    // follow their rows: "0:X2:0:1", "1:X3:1:2", "2:X1:0:3".
    EXPECT_EQ(lineas(QStringLiteral("A")), (QStringList{"0:X2:0:1", "1:X3:1:2", "2:X1:0:3"}));
    EXPECT_EQ(AvisoVisible(w), QString());
}

// Thirteen lines fill every row, 0 to 12. Row 12 holds X1, because 12 % 3 + 1 is 1.
TEST_F(VentanaLineasTest, CtrlDClearsTheLastRowAndCtrlIOnAFullGridIsRefused) {
    for (int i = 0; i <= 12; ++i) linea(QStringLiteral("A"), i, QStringLiteral("X%1").arg(i % 3 + 1));
    auto* w = abre();
    EXPECT_EQ(fila(12), QStringLiteral("X1"));
    // Full grid: inserting would push row 12 out; refused with a hint.
    c->tecla(QStringLiteral("MemVar_6(0)"), Qt::Key_I, Qt::ControlModifier);
    EXPECT_FALSE(AvisoVisible(w).isEmpty());
    EXPECT_EQ(fila(0), QStringLiteral("X1"));
    EXPECT_EQ(fila(12), QStringLiteral("X1"));
    // Deleting row 0 moves every row up and empties the last one.
    c->tecla(QStringLiteral("MemVar_6(0)"), Qt::Key_D, Qt::ControlModifier);
    EXPECT_EQ(fila(0), QStringLiteral("X2"));
    EXPECT_EQ(fila(11), QStringLiteral("X1"));
    EXPECT_EQ(fila(12), QString());
    ASSERT_TRUE(c->pulsa(QStringLiteral("Grabar")));
    EXPECT_EQ(lineas(QStringLiteral("A")).size(), 12);
    // With the last row free, Ctrl+I inserts.
    c->tecla(QStringLiteral("MemVar_6(0)"), Qt::Key_I, Qt::ControlModifier);
    EXPECT_EQ(fila(0), QString());
    EXPECT_EQ(fila(1), QStringLiteral("X2"));
    EXPECT_EQ(fila(12), QStringLiteral("X1"));
}

// The bar runs from 0 to 12 and moves ten rows a step. At value 0, rows 0 to 10 are shown. At
// value 10, rows 10 to 12 are shown, and row 9 is hidden.
TEST_F(VentanaLineasTest, KeysMoveBetweenRowsAndScrollByTen) {
    auto* w = abre();
    auto* barra = c->control<QScrollBar>(QStringLiteral("oMove"));
    EXPECT_TRUE(barra->isVisible());
    EXPECT_EQ(barra->maximum(), 12);
    EXPECT_EQ(barra->singleStep(), 10);
    EXPECT_TRUE(c->visible(QStringLiteral("MemVar_6(10)")));
    EXPECT_FALSE(c->visible(QStringLiteral("MemVar_6(11)")));
    c->tecla(QStringLiteral("MemVar_6(0)"), Qt::Key_Down);
    EXPECT_EQ(c->foco()->objectName(), QStringLiteral("MemVar_6(1)"));
    // Down from row 9 reaches row 10, which the view at value 0 also shows. The expectations still
    // have the bar scrolled to 10 with focus on row 10. Up from row 10 scrolls back to 0 and lands
    // on row 9.
    c->tecla(QStringLiteral("MemVar_6(9)"), Qt::Key_Down);
    EXPECT_EQ(barra->value(), 10);
    EXPECT_EQ(c->foco()->objectName(), QStringLiteral("MemVar_6(10)"));
    EXPECT_FALSE(c->visible(QStringLiteral("MemVar_6(9)")));
    EXPECT_TRUE(c->visible(QStringLiteral("MemVar_6(12)")));
    c->tecla(QStringLiteral("MemVar_6(10)"), Qt::Key_Up);
    EXPECT_EQ(barra->value(), 0);
    EXPECT_EQ(c->foco()->objectName(), QStringLiteral("MemVar_6(9)"));
    // Enter goes through the row's fields, then to the next row.
    c->tecla(QStringLiteral("MemVar_6(2)"), Qt::Key_Return);
    EXPECT_EQ(c->foco()->objectName(), QStringLiteral("MemVar_7(2)"));
    c->tecla(QStringLiteral("MemVar_8(2)"), Qt::Key_Return);
    EXPECT_EQ(c->foco()->objectName(), QStringLiteral("MemVar_6(3)"));
    // Up on row 0 and Down on the last row stay.
    c->tecla(QStringLiteral("MemVar_6(0)"), Qt::Key_Up);
    EXPECT_EQ(c->foco()->objectName(), QStringLiteral("MemVar_6(0)"));
    barra->setValue(10);
    c->tecla(QStringLiteral("MemVar_6(12)"), Qt::Key_Down);
    EXPECT_EQ(c->foco()->objectName(), QStringLiteral("MemVar_6(12)"));
    // The last header field leads into row 0.
    barra->setValue(10);
    c->tecla(QStringLiteral("MemVar_2"), Qt::Key_Return);
    EXPECT_EQ(barra->value(), 0);
    EXPECT_EQ(c->foco()->objectName(), QStringLiteral("MemVar_6(0)"));
    (void)w;
}

// X2 exists in PRel, so its label fills. ZZ does not, so the hint appears, focus stays in row 1
// and its label stays empty.
TEST_F(VentanaLineasTest, ACodeMissingFromTheRelatedTableKeepsTheFocusWithAHint) {
    auto* w = abre();
    c->llena(QStringLiteral("MemVar_6(0)"), QStringLiteral("X2"));
    EXPECT_EQ(c->texto(QStringLiteral("SubLabel6(0)")), QStringLiteral("Equis dos"));
    c->llena(QStringLiteral("MemVar_6(1)"), QStringLiteral("ZZ"));
    EXPECT_EQ(AvisoVisible(w), QStringLiteral("Se requiere valor existente, en tabla relacionada"));
    EXPECT_EQ(c->foco()->objectName(), QStringLiteral("MemVar_6(1)"));
    EXPECT_EQ(c->texto(QStringLiteral("SubLabel6(1)")), QString());
    // Emptied, the row lets the user go.
    c->llena(QStringLiteral("MemVar_6(1)"), QString());
    EXPECT_NE(c->foco()->objectName(), QStringLiteral("MemVar_6(1)"));
}

// Fills rows 0 to 3 with X1 and quantities "2,5", "2.5", "abc" and "". The comma form is read as
// 2.5, the same as the period form.
TEST_F(VentanaLineasTest, RowNumbersAreStoredAsTyped) {
    auto* w = abre();
    const char* textos[] = {"2,5", "2.5", "abc", ""};
    for (int i = 0; i < 4; ++i) {
        c->escribe(QStringLiteral("MemVar_6(%1)").arg(i), QStringLiteral("X1"));
        c->escribe(QStringLiteral("MemVar_8(%1)").arg(i), QString::fromLatin1(textos[i]));
    }
    EXPECT_EQ(w->numeroCampo(2, 0), 2.5);
    // A text that is no number is refused beside its box, and nothing is written.
    ASSERT_TRUE(c->pulsa(QStringLiteral("Grabar")));
    EXPECT_EQ(AvisoVisible(w), QStringLiteral("Valor para ese campo no valido"));
    EXPECT_TRUE(lineas(QStringLiteral("A")).isEmpty());
    c->escribe(QStringLiteral("MemVar_8(2)"), QStringLiteral("12,5"));
    ASSERT_TRUE(c->pulsa(QStringLiteral("Grabar")));
    EXPECT_EQ(mensajes.cuenta(), 0) << mensajes.ultimo().toStdString();
    EXPECT_EQ(lineas(QStringLiteral("A")),
              (QStringList{"0:X1:0:2.5", "1:X1:0:2.5", "2:X1:0:12.5", "3:X1:0:0"}));
}

TEST_F(VentanaLineasTest, AFailingLineRollsBackTheWholeSave) {
    linea(QStringLiteral("A"), 0, QStringLiteral("X1"), false, 1);
    abre();
    c->escribe(QStringLiteral("MemVar_2"), QStringLiteral("Cambiado"));
    c->escribe(QStringLiteral("MemVar_8(0)"), QStringLiteral("7"));
    c->escribe(QStringLiteral("MemVar_6(1)"), QStringLiteral("X2"));
    c->escribe(QStringLiteral("MemVar_8(1)"), QStringLiteral("5000"));  // the table refuses it
    ASSERT_TRUE(c->pulsa(QStringLiteral("Grabar")));
    ASSERT_EQ(mensajes.cuenta(), 1);
    EXPECT_EQ(mensajes.mostrados[0].titulo, QStringLiteral("Error de Datos"));
    EXPECT_EQ(db().valor(QStringLiteral("SELECT Nombre FROM PCab WHERE Codigo = 'A'")).toString(),
              QStringLiteral("Primero"));
    EXPECT_EQ(lineas(QStringLiteral("A")), (QStringList{"0:X1:0:1"}));
}

// "B" is typed but the key box is not left before Grabar is clicked. The key is looked up first:
// B's header and lines are shown, and neither A nor B is written.
TEST_F(VentanaLineasTest, AKeyTypedButNotLeftIsSearchedBeforeTheSave) {
    linea(QStringLiteral("A"), 0, QStringLiteral("X1"));
    linea(QStringLiteral("B"), 0, QStringLiteral("X3"));
    abre();
    // The user types another key and clicks the toolbar at once.
    c->escribe(QStringLiteral("MemVar_1"), QStringLiteral("B"));
    ASSERT_TRUE(c->pulsa(QStringLiteral("Grabar")));
    EXPECT_EQ(c->texto(QStringLiteral("MemVar_2")), QStringLiteral("Segundo"));
    EXPECT_EQ(fila(0), QStringLiteral("X3"));
    EXPECT_EQ(lineas(QStringLiteral("A")), (QStringList{"0:X1:0:0"}));
    EXPECT_EQ(lineas(QStringLiteral("B")), (QStringList{"0:X3:0:0"}));
    EXPECT_EQ(db().valor(QStringLiteral("SELECT Nombre FROM PCab WHERE Codigo = 'A'")).toString(),
              QStringLiteral("Primero"));
}

// C has no PCab row. The grid empties and the new-record icon shows, while MemVar_2 keeps A's
// "Primero". The save then writes C's header and its line and switches back to the find icon.
TEST_F(VentanaLineasTest, ANewKeyEmptiesTheGridAndTheSaveAddsOneHeaderRow) {
    linea(QStringLiteral("A"), 0, QStringLiteral("X1"));
    abre();
    c->llena(QStringLiteral("MemVar_1"), QStringLiteral("C"));
    EXPECT_TRUE(c->visible(QStringLiteral("okNew")));
    EXPECT_FALSE(c->visible(QStringLiteral("okFind")));
    EXPECT_EQ(fila(0), QString());
    EXPECT_EQ(c->texto(QStringLiteral("MemVar_2")), QStringLiteral("Primero"));  // kept from the row shown
    c->llena(QStringLiteral("MemVar_6(0)"), QStringLiteral("X2"));
    ASSERT_TRUE(c->pulsa(QStringLiteral("Grabar")));
    EXPECT_TRUE(c->visible(QStringLiteral("okFind")));
    EXPECT_FALSE(c->visible(QStringLiteral("okNew")));
    EXPECT_EQ(lineas(QStringLiteral("C")), (QStringList{"0:X2:0:0"}));
    // A move past the end keeps the new-record icon but the save never adds
    // a second row for the key shown.
    c->pulsa(QStringLiteral("Bottom"));
    EXPECT_EQ(c->texto(QStringLiteral("MemVar_1")), QStringLiteral("C"));
    ASSERT_TRUE(c->pulsa(QStringLiteral("Grabar")));
    EXPECT_EQ(mensajes.cuenta(), 0) << mensajes.ultimo().toStdString();
    EXPECT_EQ(db().valor(QStringLiteral("SELECT COUNT(*) FROM PCab")).toInt(), 3);
}

// Proximo stops at B and Previo stops at A. Bottom shows B, whose Nombre is "Segundo".
TEST_F(VentanaLineasTest, NavigationStopsAtTheEnds) {
    abre();
    c->pulsa(QStringLiteral("Proximo"));
    EXPECT_EQ(c->texto(QStringLiteral("MemVar_1")), QStringLiteral("B"));
    c->pulsa(QStringLiteral("Proximo"));
    EXPECT_EQ(c->texto(QStringLiteral("MemVar_1")), QStringLiteral("B"));
    c->pulsa(QStringLiteral("Previo"));
    c->pulsa(QStringLiteral("Previo"));
    EXPECT_EQ(c->texto(QStringLiteral("MemVar_1")), QStringLiteral("A"));
    c->pulsa(QStringLiteral("Bottom"));
    EXPECT_EQ(c->texto(QStringLiteral("MemVar_2")), QStringLiteral("Segundo"));
    // "Salida" unloads the window; the next opening starts over.
    ASSERT_TRUE(c->pulsa(QStringLiteral("Salida")));
    // The closed window is only deleted by a posted DeferredDelete event. Sending those events
    // here lets the check that the window is unloaded see it gone.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(Ventanas::cargada<PruebaLineas>(), nullptr);
    abre();
    EXPECT_EQ(c->texto(QStringLiteral("MemVar_1")), QStringLiteral("A"));
}

// Each case is a pair of Acceso values for ADMIN, or no row at all. With 1,0, Grabar and Borrar
// turn off while Top stays on. With no row, all three are off.
TEST_F(VentanaLineasTest, TheToolbarFollowsThePermissionTable) {
    struct Caso {
        const char* fila;  // the profile's row for the key, or none
        bool grabar, top;
    };
    const Caso casos[] = {{"1,1", true, true}, {"1,0", false, true}, {nullptr, false, false}};
    for (const Caso& k : casos) {
        db().ejecuta(QStringLiteral("DELETE FROM Acceso WHERE Programa = 'PruebaLineas'"));
        if (k.fila) {
            const QStringList v = QString::fromLatin1(k.fila).split(',');
            db().ejecuta(QStringLiteral("INSERT INTO Acceso (Usuario, IdxId, Programa, Acceso, Total) "
                                        "VALUES ('ADMIN', 9000, 'PruebaLineas', ?, ?)"),
                         {v[0].toInt(), v[1].toInt()});
        }
        // Unloading first makes abre build a new window, which reads the Acceso row just written.
        Ventanas::descarga<PruebaLineas>();
        abre();
        EXPECT_EQ(c->habilitado(QStringLiteral("Grabar")), k.grabar) << k.fila;
        EXPECT_EQ(c->habilitado(QStringLiteral("Borrar")), k.grabar) << k.fila;
        EXPECT_EQ(c->habilitado(QStringLiteral("Top")), k.top) << k.fila;
    }
}

// A still has a PLin line, so the foreign key refuses the delete, and the message starts with the
// relations text. PCab keeps both rows.
TEST_F(VentanaLineasTest, BorrarDeletesOnlyTheKeyShownAndReportsRelations) {
    linea(QStringLiteral("A"), 0, QStringLiteral("X1"));
    abre();
    // "A" has lines: the table refuses, the message says so.
    mensajes.responde(QMessageBox::Yes);
    ASSERT_TRUE(c->pulsa(QStringLiteral("Borrar")));
    EXPECT_TRUE(
        mensajes.ultimo().startsWith(QStringLiteral("Error al borrar el registro, existen relaciones")));
    EXPECT_EQ(db().valor(QStringLiteral("SELECT COUNT(*) FROM PCab")).toInt(), 2);
    // A key typed that has no row: nothing is deleted.
    mensajes.limpia();
    // Z was typed and never found, so Borrar deletes nothing and shows no message.
    c->escribe(QStringLiteral("MemVar_1"), QStringLiteral("Z"));
    ASSERT_TRUE(c->pulsa(QStringLiteral("Borrar")));
    EXPECT_EQ(mensajes.cuenta(), 0);
    EXPECT_EQ(db().valor(QStringLiteral("SELECT COUNT(*) FROM PCab")).toInt(), 2);
    // "B" goes after Yes; No keeps it.
    c->llena(QStringLiteral("MemVar_1"), QStringLiteral("B"));
    // After No, the count stays at 2. The next Borrar removes B, and the window moves on to show
    // A.
    mensajes.responde(QMessageBox::No);
    c->pulsa(QStringLiteral("Borrar"));
    EXPECT_EQ(db().valor(QStringLiteral("SELECT COUNT(*) FROM PCab")).toInt(), 2);
    c->pulsa(QStringLiteral("Borrar"));
    EXPECT_EQ(db().valor(QStringLiteral("SELECT COUNT(*) FROM PCab")).toInt(), 1);
    EXPECT_EQ(c->texto(QStringLiteral("MemVar_1")), QStringLiteral("A"));
}

// A second connection changes rows after the window has shown them. Each save must notice the
// change, refuse with "Error de Datos" and show the stored values again.
TEST_F(VentanaLineasTest, TwoWorkstationsCannotOverwriteEachOthersHeaderOrLines) {
    linea(QStringLiteral("A"), 0, QStringLiteral("X1"), false, 1);
    auto* w = abre();
    std::unique_ptr<Db> otra = OtraEstacion(db());
    // Lines changed elsewhere since shown: refused, the stored lines shown again.
    c->escribe(QStringLiteral("MemVar_6(1)"), QStringLiteral("X2"));
    // Quantity 9 is written elsewhere while X2 is typed into row 1. After the refusal the grid
    // shows 9 and row 1 is empty again.
    otra->ejecuta(QStringLiteral("UPDATE PLin SET Cantidad = 9 WHERE Codigo = 'A' AND IdxId = 0"));
    ASSERT_TRUE(c->pulsa(QStringLiteral("Grabar")));
    ASSERT_EQ(mensajes.cuenta(), 1);
    EXPECT_EQ(mensajes.mostrados.last().titulo, QStringLiteral("Error de Datos"));
    EXPECT_EQ(lineas(QStringLiteral("A")), (QStringList{"0:X1:0:9"}));
    EXPECT_EQ(c->texto(QStringLiteral("MemVar_8(0)")), QStringLiteral("9"));
    EXPECT_EQ(fila(1), QString());
    // The header changed elsewhere: refused the same way.
    mensajes.limpia();
    c->escribe(QStringLiteral("MemVar_2"), QStringLiteral("Mio"));
    otra->ejecuta(QStringLiteral("UPDATE PCab SET Nombre = 'Suyo' WHERE Codigo = 'A'"));
    ASSERT_TRUE(c->pulsa(QStringLiteral("Grabar")));
    ASSERT_EQ(mensajes.cuenta(), 1);
    EXPECT_EQ(db().valor(QStringLiteral("SELECT Nombre FROM PCab WHERE Codigo = 'A'")).toString(),
              QStringLiteral("Suyo"));
    EXPECT_EQ(c->texto(QStringLiteral("MemVar_2")), QStringLiteral("Suyo"));
    // Shown again, the save goes through.
    mensajes.limpia();
    c->escribe(QStringLiteral("MemVar_2"), QStringLiteral("Mio"));
    ASSERT_TRUE(c->pulsa(QStringLiteral("Grabar")));
    EXPECT_EQ(mensajes.cuenta(), 0) << mensajes.ultimo().toStdString();
    EXPECT_EQ(db().valor(QStringLiteral("SELECT Nombre FROM PCab WHERE Codigo = 'A'")).toString(),
              QStringLiteral("Mio"));
    // Deleted elsewhere: not made again.
    otra->ejecuta(QStringLiteral("DELETE FROM PLin WHERE Codigo = 'A'"));
    otra->ejecuta(QStringLiteral("DELETE FROM PCab WHERE Codigo = 'A'"));
    mensajes.limpia();
    c->escribe(QStringLiteral("MemVar_2"), QStringLiteral("Otra vez"));
    ASSERT_TRUE(c->pulsa(QStringLiteral("Grabar")));
    EXPECT_EQ(mensajes.mostrados.value(0).titulo, QStringLiteral("Error de Datos"));
    EXPECT_EQ(db().valor(QStringLiteral("SELECT COUNT(*) FROM PCab WHERE Codigo = 'A'")).toInt(), 0);
    EXPECT_TRUE(w->bNuevo());
    otra->cerrar();
}

// Throwing from the revisaGrabar hook must end in a single message: the exception's text under
// "Error de Datos". No override cursor is left behind, and no line is stored.
TEST_F(VentanaLineasTest, AFailingHookIsShownUnderErrorDeDatos) {
    struct Falla : VentanaLineas {
        Falla() : VentanaLineas(definicionPrueba()) {}
        bool revisaGrabar() override { throw std::runtime_error("falla del miembro"); }
    };
    auto* w = Ventanas::instancia<Falla>();
    Conductor k(w);
    k.escribe(QStringLiteral("MemVar_6(0)"), QStringLiteral("X1"));
    ASSERT_TRUE(k.pulsa(QStringLiteral("Grabar")));
    ASSERT_EQ(mensajes.cuenta(), 1);
    EXPECT_EQ(mensajes.ultimo(), QStringLiteral("falla del miembro"));
    EXPECT_EQ(mensajes.mostrados.last().titulo, QStringLiteral("Error de Datos"));
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_TRUE(lineas(QStringLiteral("A")).isEmpty());
}

}  // namespace

// Edits of the header or the grid are asked about before they are lost: a
// move, closing the window or another key typed. Yes saves, No drops them,
// Cancel stays with them.
TEST_F(VentanaLineasTest, LosCambiosSinGrabarSePreguntan) {
    // Each case pairs a way of leaving the edited record (Proximo, closing the window, or key B
    // typed) with the answer given to the question.
    struct Caso {
        const char* accion;  // a toolbar key, "cierra", or a key typed
        QMessageBox::StandardButton respuesta;
    };
    const Caso casos[] = {
        {"Proximo", QMessageBox::Cancel}, {"Proximo", QMessageBox::No}, {"Proximo", QMessageBox::Yes},
        {"cierra", QMessageBox::Cancel},  {"cierra", QMessageBox::No},  {"cierra", QMessageBox::Yes},
        {"B", QMessageBox::Cancel},       {"B", QMessageBox::No},       {"B", QMessageBox::Yes},
    };
    for (const Caso& caso : casos) {
        const QString accion = QString::fromLatin1(caso.accion);
        SCOPED_TRACE(accion.toStdString() + " " + std::to_string(caso.respuesta));
        // The database is shared by every case of the loop, so A's lines and Nombre are reset
        // before each one.
        db().ejecuta(QStringLiteral("DELETE FROM PLin"));
        db().ejecuta(QStringLiteral("UPDATE PCab SET Nombre = 'Primero' WHERE Codigo = 'A'"));
        auto* w = abre();
        ASSERT_EQ(c->texto(QStringLiteral("MemVar_1")), QStringLiteral("A"));
        // Shown and left untouched, nothing is asked.
        mensajes.limpia();
        // Moving away and back without editing must ask nothing and land on A again.
        c->pulsa(QStringLiteral("Proximo"));
        c->pulsa(QStringLiteral("Previo"));
        EXPECT_EQ(mensajes.cuenta(), 0);
        ASSERT_EQ(c->texto(QStringLiteral("MemVar_1")), QStringLiteral("A"));
        c->llena(QStringLiteral("MemVar_2"), QStringLiteral("Editado"));
        c->llena(QStringLiteral("MemVar_6(0)"), QStringLiteral("X1"));
        mensajes.limpia();
        mensajes.responde(caso.respuesta);
        if (accion == QLatin1String("cierra")) {
            w->close();
        } else if (accion.size() == 1) {
            c->llena(QStringLiteral("MemVar_1"), accion);
        } else {
            c->pulsa(accion);
        }
        ASSERT_GE(mensajes.cuenta(), 1);
        EXPECT_EQ(mensajes.mostrados.value(0).texto, kPreguntaCambios);
        // Only Yes writes: "Editado" and one line for A. No and Cancel leave "Primero" and no
        // lines. B never gets lines in any case.
        const bool graba = caso.respuesta == QMessageBox::Yes;
        EXPECT_EQ(Filas(db(), QStringLiteral("SELECT Nombre FROM PCab WHERE Codigo = 'A'")),
                  QStringList{graba ? QStringLiteral("Editado") : QStringLiteral("Primero")});
        EXPECT_EQ(lineas(QStringLiteral("A")).size(), graba ? 1 : 0);
        EXPECT_TRUE(lineas(QStringLiteral("B")).isEmpty());
        if (caso.respuesta == QMessageBox::Cancel) {
            EXPECT_TRUE(w->isVisible());
            EXPECT_EQ(c->texto(QStringLiteral("MemVar_1")), QStringLiteral("A"));
            EXPECT_EQ(c->texto(QStringLiteral("MemVar_2")), QStringLiteral("Editado"));
            EXPECT_EQ(fila(0), QStringLiteral("X1"));
        }
        // The window is unloaded while it may still hold edits. This standing answer of No keeps
        // that unload from waiting on a question, and the answer is cleared afterwards so the next
        // case starts without it.
        mensajes.respondeSiempre(kPreguntaCambios, QMessageBox::No);
        c.reset();
        Ventanas::descargaTodas();
        mensajes.fijas.clear();
    }
}

// A key typed, found, refused or not found, and the navigation keys are no
// edit: nothing is asked, and the user ends where he went or, refused, back
// in the key box.
TEST_F(VentanaLineasTest, SinEdicionNadaSePregunta) {
    // A has a line, so some cases move between a key with lines and one without. "X9" is refused
    // by PruebaRechaza, and "Z" has no row.
    linea(QStringLiteral("A"), 0, QStringLiteral("X1"));
    const CasoSinEdicion casos[] = {
        {"rechazada y otra", {"X9", "B"}, "MemVar_2"},
        {"rechazada", {"X9"}, "MemVar_1"},
        {"no hallada y otra", {"Z", "B"}, "MemVar_2"},
        {"hallada y otra", {"B", "A"}, "MemVar_2"},
        {"la misma", {"A", "A"}, "MemVar_2"},
        {"navegacion", {"Proximo", "Previo", "Bottom", "Top"}, "MemVar_1"},
        {"no hallada y navegacion", {"Z", "Proximo", "Previo"}, "MemVar_2"},
    };
    // Each case gets a new PruebaRechaza window from the factory, with MemVar_1 as its key box.
    for (const auto& k : casos)
        SinPregunta(
            mensajes, [] { return Ventanas::instancia<PruebaRechaza>(); }, "MemVar_1", k);
}

// An edit is asked about once, whatever key follows; after the answer the
// user is where he went, or back in the key box when he stays.
TEST_F(VentanaLineasTest, UnaEdicionSePreguntaUnaVez) {
    const CasoEdicion casos[] = {
        {QMessageBox::No, {"X9", "B"}, "B", "MemVar_2"},
        {QMessageBox::No, {"B", "A"}, "A", "MemVar_2"},
        {QMessageBox::Cancel, {"B"}, "A", "MemVar_1"},
    };
    // The same edit, X1 in row 0, comes before every case. The lambda applies it to the Conductor
    // of that case.
    for (const auto& k : casos)
        UnaPregunta(
            mensajes, [] { return Ventanas::instancia<PruebaRechaza>(); },
            [](Conductor& c) { c.llena(QStringLiteral("MemVar_6(0)"), QStringLiteral("X1")); }, "MemVar_1",
            k);
}
