// The record core without windows: the table store and the line store on a
// small table, a second connection standing for another workstation.
#include <gtest/gtest.h>

#include "access/AyudaVentanas.h"
#include "patterns/LineasTabla.h"
#include "patterns/RegistroTabla.h"
#include "support/BaseDatosPrueba.h"

using namespace korva;
using namespace korva::prueba;

namespace {

// Each test starts from three small tables: codes, indexed lines, and lines keyed by their own
// column.
class RegistroTablaTest : public PruebaBD {
  protected:
    void SetUp() override {
        PruebaBD::SetUp();
        // In RCod, '*' sorts first; B and D are inactive (Activo 0), so the active filter keeps
        // '*', A and C.
        db().ejecutaScript(QStringLiteral(
            "CREATE TABLE RCod (Codigo {TEXT(10)} NOT NULL PRIMARY KEY, Nombre {TEXT(30)}, Activo {INT});"
            "CREATE TABLE RLin (Codigo {TEXT(10)} NOT NULL, IdxId {INT} NOT NULL, Cosa {TEXT(10)}, Cantidad "
            "{REAL},"
            " PRIMARY KEY (Codigo, IdxId));"
            "CREATE TABLE RBod (Codigo {TEXT(10)} NOT NULL, Bodega {TEXT(4)} NOT NULL, Estante {TEXT(10)},"
            " PRIMARY KEY (Codigo, Bodega));"
            "INSERT INTO RCod VALUES ('*', 'Todos', 1);"
            "INSERT INTO RCod VALUES ('A', 'Uno', 1);"
            "INSERT INTO RCod VALUES ('B', 'Dos', 0);"
            "INSERT INTO RCod VALUES ('C', 'Tres', 1);"
            "INSERT INTO RCod VALUES ('D', 'Cuatro', 0);"));
    }
    // A second connection to the same database; its changes are what the "changed since shown"
    // checks must detect.
    std::unique_ptr<Db> otraEstacion() { return OtraEstacion(db()); }
    QString nombre(const QString& c) {
        return db().valor(QStringLiteral("SELECT Nombre FROM RCod WHERE Codigo = ?"), {c}).toString();
    }
    // An empty record becomes "-", so a case table can expect that no row was found.
    static QString codigo(const QSqlRecord& r) {
        return r.isEmpty() ? QStringLiteral("-") : r.value(QStringLiteral("Codigo")).toString();
    }
};

TEST_F(RegistroTablaTest, FindsAndNavigatesWithTheEndConditionAndTheFilter) {
    RegistroTabla t(db(), QStringLiteral("RCod"), {QStringLiteral("Codigo")});
    EXPECT_EQ(codigo(t.busca({QStringLiteral("b")})), QStringLiteral("B"));  // as the database compares
    // A code that is not in the table gives an empty record, not an exception.
    EXPECT_TRUE(t.busca({QStringLiteral("Z")}).isEmpty());
    // The end condition applies to Top and Bottom only: Top skips '*', yet Previo from A and
    // Proximo from an empty key still reach it.
    const Filtro fin{QStringLiteral("Codigo <> '*'")};
    // The filter's value is bound as a parameter: active rows only.
    const Filtro activos{QStringLiteral("Activo = ?"), {1}};
    struct Caso {
        const char* accion;
        const char* desde;
        Navegacion modo;
        bool filtrado;
        const char* espera;
    };
    // Reabre stays on the last row when moving past the end; SinSegundaConsulta returns no row
    // past either end; EnTabla stays on the row at the edge.
    const Caso casos[] = {
        {"Top", "", Navegacion::Reabre, false, "A"},  // "*" is passed over
        {"Bottom", "", Navegacion::Reabre, false, "D"},
        {"Top", "", Navegacion::Reabre, true, "A"},
        {"Bottom", "", Navegacion::Reabre, true, "C"},
        {"Proximo", "A", Navegacion::Reabre, true, "C"},
        {"Proximo", "C", Navegacion::Reabre, true, "C"},  // stays on the last
        {"Proximo", "D", Navegacion::Reabre, false, "D"},
        {"Previo", "A", Navegacion::Reabre, false, "*"},
        {"Proximo", "D", Navegacion::SinSegundaConsulta, false, "-"},  // past the end: a new record
        {"Previo", "*", Navegacion::SinSegundaConsulta, false, "-"},
        {"Proximo", "D", Navegacion::EnTabla, false, "D"},
        {"Previo", "*", Navegacion::EnTabla, false, "*"},
        {"Proximo", "", Navegacion::Reabre, false, "*"},  // an empty key: the first row
    };
    for (const Caso& k : casos)
        EXPECT_EQ(codigo(t.navega(QString::fromLatin1(k.accion), {QString::fromLatin1(k.desde)}, k.modo,
                                  k.filtrado ? activos : Filtro{}, fin)),
                  QString::fromLatin1(k.espera))
            << k.accion << " " << k.desde << " " << int(k.modo) << " " << k.filtrado;
    db().ejecuta(QStringLiteral("DELETE FROM RCod"));
    // On an empty table, navigation returns an empty record and does not throw.
    EXPECT_TRUE(t.navega(QStringLiteral("Top"), {QString()}, Navegacion::EnTabla).isEmpty());
}

TEST_F(RegistroTablaTest, UpdatesOnlyTheRowAsShownAndDeletesTheRowShown) {
    RegistroTabla t(db(), QStringLiteral("RCod"), {QStringLiteral("Codigo")});
    t.inserta({{QStringLiteral("Codigo"), QStringLiteral("E")},
               {QStringLiteral("Nombre"), QStringLiteral("Cinco")}});
    EXPECT_EQ(nombre(QStringLiteral("E")), QStringLiteral("Cinco"));
    const QSqlRecord a = t.busca({QStringLiteral("A")});
    // The record read just before is passed as the row shown; nothing changed it, so the update
    // goes through.
    t.actualiza({QStringLiteral("A")}, {{QStringLiteral("Nombre"), QStringLiteral("Mio")}}, a);
    EXPECT_EQ(nombre(QStringLiteral("A")), QStringLiteral("Mio"));

    // Another workstation changes B after it was shown here: refused, its value stays.
    auto otra = otraEstacion();
    // B is read here before the other connection changes it, so b no longer matches the stored
    // row.
    const QSqlRecord b = t.busca({QStringLiteral("B")});
    otra->ejecuta(QStringLiteral("UPDATE RCod SET Nombre = 'De otra' WHERE Codigo = 'B'"));
    try {
        t.actualiza({QStringLiteral("B")}, {{QStringLiteral("Nombre"), QStringLiteral("Mio")}}, b);
        ADD_FAILURE() << "a changed row was overwritten";
    } catch (const RegistroCambiado& e) {
        // borrado false tells a changed row from a deleted one.
        EXPECT_FALSE(e.borrado);
    }
    EXPECT_EQ(nombre(QStringLiteral("B")), QStringLiteral("De otra"));
    // ... and deleted meanwhile: refused, nothing added.
    const QSqlRecord c = t.busca({QStringLiteral("C")});
    otra->ejecuta(QStringLiteral("DELETE FROM RCod WHERE Codigo = 'C'"));
    try {
        t.actualiza({QStringLiteral("C")}, {{QStringLiteral("Nombre"), QStringLiteral("Mio")}}, c);
        ADD_FAILURE() << "a deleted row was written";
    } catch (const RegistroCambiado& e) {
        // borrado true tells a deleted row from a changed one.
        EXPECT_TRUE(e.borrado);
    }
    // The refused update did not insert the missing row again.
    EXPECT_FALSE(t.existe({QStringLiteral("C")}));
    // A delete of a row changed meanwhile is refused too; the row shown goes.
    const QSqlRecord d = t.busca({QStringLiteral("D")});
    otra->ejecuta(QStringLiteral("UPDATE RCod SET Activo = 1 WHERE Codigo = 'D'"));
    // The stale record of D makes borra throw, and D stays.
    EXPECT_THROW(t.borra({QStringLiteral("D")}, d), RegistroCambiado);
    // With a fresh read of D the delete goes through and returns true.
    EXPECT_TRUE(t.borra({QStringLiteral("D")}, t.busca({QStringLiteral("D")})));
    // E was inserted; C and D are gone; the refused update left B as the other connection wrote
    // it.
    EXPECT_EQ(Filas(db(), QStringLiteral("SELECT Codigo FROM RCod ORDER BY Codigo")),
              (QStringList{"*", "A", "B", "E"}));
    // The other connection is closed before the fixture's database goes.
    otra->cerrar();
}

TEST_F(RegistroTablaTest, LinesLoadUpToTheFirstGapAndSaveWithoutGaps) {
    // Lines keyed by Codigo plus the IdxId index, holding the Cosa and Cantidad columns in that
    // order.
    LineasTabla l(db(), QStringLiteral("RLin"), {QStringLiteral("Codigo")},
                  {QStringLiteral("Cosa"), QStringLiteral("Cantidad")});
    for (int i : {0, 1, 3})
        db().ejecuta(QStringLiteral("INSERT INTO RLin VALUES ('A', ?, ?, ?)"),
                     {i, QStringLiteral("X%1").arg(i), i * 1.5});
    const Lineas mostradas = l.carga({QStringLiteral("A")});
    ASSERT_EQ(mostradas.size(), 2);
    EXPECT_EQ(mostradas[1][0].toString(), QStringLiteral("X1"));
    EXPECT_DOUBLE_EQ(mostradas[1][1].toDouble(), 1.5);
    // Three lines saved over 0, 1, 3: 0, 1, 2 remain, line 3 goes.
    l.guarda({QStringLiteral("A")},
             {{QStringLiteral("P"), 1}, {QStringLiteral("Q"), 2}, {QStringLiteral("R"), 3}}, mostradas);
    EXPECT_EQ(Filas(db(), QStringLiteral(
                              "SELECT IdxId, Cosa, Cantidad FROM RLin WHERE Codigo = 'A' ORDER BY IdxId")),
              (QStringList{"0:P:1", "1:Q:2", "2:R:3"}));
    // Lines another workstation changed since they were shown: refused whole.
    const Lineas ahora = l.carga({QStringLiteral("A")});
    auto otra = otraEstacion();
    otra->ejecuta(QStringLiteral("UPDATE RLin SET Cantidad = 9 WHERE Codigo = 'A' AND IdxId = 2"));
    EXPECT_THROW(l.guarda({QStringLiteral("A")}, {{QStringLiteral("S"), 1}}, ahora), RegistroCambiado);
    otra->ejecuta(QStringLiteral("INSERT INTO RLin VALUES ('A', 3, 'T', 4)"));
    EXPECT_THROW(
        l.guarda({QStringLiteral("A")}, {{QStringLiteral("S"), 1}}, l.carga({QStringLiteral("A")}).mid(0, 3)),
        RegistroCambiado);
    // Neither refused save changed any line.
    EXPECT_EQ(Filas(db(), QStringLiteral("SELECT IdxId, Cosa FROM RLin WHERE Codigo = 'A' ORDER BY IdxId")),
              (QStringList{"0:P", "1:Q", "2:R", "3:T"}));
    // An empty grid deletes every line.
    l.guarda({QStringLiteral("A")}, {}, l.carga({QStringLiteral("A")}));
    // Saving an empty grid against the lines shown deletes all of them.
    EXPECT_TRUE(Filas(db(), QStringLiteral("SELECT IdxId FROM RLin WHERE Codigo = 'A'")).isEmpty());
    otra->cerrar();
}

TEST_F(RegistroTablaTest, LinesKeyedByTheirOwnColumn) {
    // Lines keyed by the Bodega column instead of an index.
    LineasTabla l(db(), QStringLiteral("RBod"), {QStringLiteral("Codigo")},
                  {QStringLiteral("Bodega"), QStringLiteral("Estante")}, QStringLiteral("Bodega"));
    // The first save passes no lines shown.
    l.guarda({QStringLiteral("A")},
             {{QStringLiteral("02"), QStringLiteral("E2")}, {QStringLiteral("01"), QStringLiteral("E1")}});
    const Lineas v = l.carga({QStringLiteral("A")});
    ASSERT_EQ(v.size(), 2);
    // Saved as 02 then 01, but loaded with 01 first.
    EXPECT_EQ(v[0][0].toString(), QStringLiteral("01"));  // in the code's order
    l.guarda({QStringLiteral("A")},
             {{QStringLiteral("02"), QStringLiteral("F2")}, {QStringLiteral("03"), QStringLiteral("E3")}}, v);
    // 01 is missing from the new grid and is deleted, 02 is updated and 03 is added.
    EXPECT_EQ(
        Filas(db(), QStringLiteral("SELECT Bodega, Estante FROM RBod WHERE Codigo = 'A' ORDER BY Bodega")),
        (QStringList{"02:F2", "03:E3"}));
}

}  // namespace
