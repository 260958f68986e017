// The grid component alone, in a bare window: its rows, keys, modes and the
// lines it hands over.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QMainWindow>
#include <QScrollBar>

#include "access/AyudaVentanas.h"
#include "patterns/CasosNumero.h"
#include "patterns/GrillaLineas.h"
#include "support/BaseDatosPrueba.h"

using namespace korva;
using namespace korva::prueba;

namespace {

// Fixture for the grid tests: each test builds its own grid with arma, and the GRel table set up
// here gives the first column its lookup.
class GrillaLineasTest : public PruebaBD {
  protected:
    void SetUp() override {
        PruebaBD::SetUp();
        // GRel holds a single row, X1, so a code typed in the first column has a description to
        // show: X1 shows "Equis uno" in SubLabel6(0), while B finds no row.
        db().ejecutaScript(
            QStringLiteral("CREATE TABLE GRel (Cosa {TEXT(10)} NOT NULL PRIMARY KEY, Nombre {TEXT(30)});"
                           "INSERT INTO GRel VALUES ('X1', 'Equis uno');"));
    }
    // Builds a grid of three columns in a new window: a code looked up in GRel, a check box and a
    // quantity read as a number. Each call replaces ventana_, which destroys the window and grid
    // made by any earlier call.
    GrillaLineas* arma(int n) {
        ventana_ = std::make_unique<QMainWindow>();
        ventana_->setObjectName(QStringLiteral("Prueba"));
        // The grid is created with the window as its parent, and setCentralWidget then gives the
        // window ownership of it, so the test never deletes g itself.
        auto* g = new GrillaLineas({{.columna = QStringLiteral("Cosa"),
                                     .nombre = QStringLiteral("MemVar_6"),
                                     .tablaRelacionada = QStringLiteral("GRel"),
                                     .claveRelacionada = QStringLiteral("Cosa"),
                                     .descripcionRelacionada = QStringLiteral("Nombre"),
                                     .etiqueta = QStringLiteral("SubLabel6")},
                                    {.columna = QStringLiteral("Marca"),
                                     .control = TipoControl::Marca,
                                     .nombre = QStringLiteral("MemVar_7")},
                                    {.columna = QStringLiteral("Cantidad"),
                                     .dato = TipoDato::Numero,
                                     .nombre = QStringLiteral("MemVar_8"),
                                     .clase = ClaseNumero::Cantidad}},
                                   n, ventana_.get());
        ventana_->setCentralWidget(g);
        g->CreaLineas();
        // The driver is built on the window only after CreaLineas has made the rows.
        c = std::make_unique<Conductor>(ventana_.get());
        return g;
    }
    // Text of the code column in row i; the controls are found by the name pattern MemVar_6(i),
    // with rows counted from 0.
    QString fila(int i) const { return c->texto(QStringLiteral("MemVar_6(%1)").arg(i)); }
    std::unique_ptr<QMainWindow> ventana_;
    std::unique_ptr<Conductor> c;
};

TEST_F(GrillaLineasTest, RowsAreNamedControlsFromEightToOneHundredAndOne) {
    // Row n exists and row n+1 does not, so the grid has rows 0 to n, which is n+1 rows: 7 gives 8
    // rows and 100 gives 101. The scroll bar's maximum equals n.
    for (int n : {7, 50, 100}) {
        GrillaLineas* g = arma(n);
        EXPECT_TRUE(c->existe(QStringLiteral("MemVar_6(%1)").arg(n))) << n;
        EXPECT_FALSE(c->existe(QStringLiteral("MemVar_6(%1)").arg(n + 1))) << n;
        EXPECT_TRUE(c->existe(QStringLiteral("SubLabel6(%1)").arg(n))) << n;
        EXPECT_EQ(g->oMove->maximum(), n);
        EXPECT_EQ(g->objectName(), QStringLiteral("oMarco"));
        // The driver is dropped here, before the next arma destroys the window it was built on.
        c.reset();
    }
}

TEST_F(GrillaLineasTest, LinesInAndOutInsertDeleteAndScroll) {
    GrillaLineas* g = arma(12);
    // Values are given in column order. The quantity 1500.5 is shown with a dot between thousands
    // and a comma before the decimals, as "1.500,5".
    g->ponLineas({{QStringLiteral("X1"), true, 1500.5}, {QStringLiteral("B"), false, 2}});
    EXPECT_EQ(c->texto(QStringLiteral("SubLabel6(0)")), QStringLiteral("Equis uno"));
    EXPECT_EQ(c->texto(QStringLiteral("MemVar_8(0)")), QStringLiteral("1.500,5"));
    EXPECT_TRUE(c->control<QCheckBox>(QStringLiteral("MemVar_7(0)"))->isChecked());
    c->tecla(QStringLiteral("MemVar_6(0)"), Qt::Key_I, Qt::ControlModifier);
    EXPECT_EQ(fila(0), QString());
    EXPECT_EQ(fila(1), QStringLiteral("X1"));
    EXPECT_EQ(g->BuscaLineaBlanco(), 0);
    c->tecla(QStringLiteral("MemVar_6(0)"), Qt::Key_D, Qt::ControlModifier);
    EXPECT_EQ(g->BuscaLineaBlanco(), 12);
    Lineas l;
    // Only the two filled rows come back, and column 2 holds the quantity as a number.
    ASSERT_TRUE(g->lineas(&l));
    ASSERT_EQ(l.size(), 2);
    EXPECT_DOUBLE_EQ(l[0][2].toDouble(), 1500.5);
    // A quantity that is no number is refused, with the hint at it.
    c->fija(QStringLiteral("MemVar_8(1)"), QStringLiteral("12abc"));
    EXPECT_FALSE(g->lineas(&l));
    EXPECT_EQ(AvisoVisible(ventana_.get()), QStringLiteral("Valor para ese campo no valido"));
    // Down from row 9 moves the bar a step of 10; Up from row 10 moves it back.
    c->tecla(QStringLiteral("MemVar_6(9)"), Qt::Key_Down);
    EXPECT_EQ(g->oMove->value(), 10);
    c->tecla(QStringLiteral("MemVar_6(10)"), Qt::Key_Up);
    EXPECT_EQ(g->oMove->value(), 0);
}

TEST_F(GrillaLineasTest, ReadOnlyModeTakesNoTypingNoInsertNoDelete) {
    GrillaLineas* g = arma(7);
    g->ponLineas({{QStringLiteral("X1"), true, 1}});
    g->ponModo(GrillaLineas::Modo::Lectura);
    EXPECT_TRUE(c->control<QLineEdit>(QStringLiteral("MemVar_6(0)"))->isReadOnly());
    EXPECT_FALSE(c->control<QCheckBox>(QStringLiteral("MemVar_7(0)"))->isEnabled());
    c->tecla(QStringLiteral("MemVar_6(0)"), Qt::Key_I, Qt::ControlModifier);
    EXPECT_EQ(fila(0), QStringLiteral("X1"));
    c->tecla(QStringLiteral("MemVar_6(0)"), Qt::Key_D, Qt::ControlModifier);
    EXPECT_EQ(fila(0), QStringLiteral("X1"));
    g->ponModo(GrillaLineas::Modo::Edicion);
    EXPECT_FALSE(c->control<QLineEdit>(QStringLiteral("MemVar_6(0)"))->isReadOnly());
}

TEST_F(GrillaLineasTest, AGridBoxReadsTheOneNumberRule) {
    GrillaLineas* g = arma(7);
    for (const auto& k : kCasosNumero) {
        // Row 0 is reset before each case, so text left by an earlier case is never read. A case
        // with a value must be accepted and give exactly that number, for example "1.234" gives
        // 1234 but "2.5" gives 2.5. A case without a value must be refused and show the hint.
        g->ponLineas({{QStringLiteral("X1"), false, 0}});
        c->escribe(QStringLiteral("MemVar_8(0)"), QString::fromLatin1(k.texto));
        Lineas l;
        EXPECT_EQ(g->lineas(&l), k.valor.has_value()) << k.texto;
        if (k.valor) {
            ASSERT_EQ(l.size(), 1);
            EXPECT_DOUBLE_EQ(l[0][2].toDouble(), *k.valor) << k.texto;
        } else {
            EXPECT_EQ(AvisoVisible(ventana_.get()), QStringLiteral("Valor para ese campo no valido"))
                << k.texto;
        }
    }
}

}  // namespace
