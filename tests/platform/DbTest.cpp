// The database layer on the engine the environment names.
#include <gtest/gtest.h>

#include "comun/Estado.h"
#include "platform/Clave.h"
#include "platform/Db.h"
#include "platform/Migraciones.h"
#include "support/BaseDatosPrueba.h"

using namespace korva;
using korva::prueba::PruebaBD;

namespace {

// Each test starts from the database PruebaBD prepares and adds two tables of its own: Prueba
// keyed by a short text code, and Numerado, whose document number the engine assigns.
class DbTest : public PruebaBD {
protected:
    void SetUp() override {
        PruebaBD::SetUp();
        // If the base setup failed fatally there is no usable database, so the tables are not
        // created and the test body reports the failure.
        if (HasFatalFailure()) return;
        // The braced column types are not plain SQL, so ejecutaScript has to turn them into the
        // engine's own types before the statements run.
        db().ejecutaScript(QStringLiteral(
            "CREATE TABLE Prueba (Codigo {TEXT(10)} PRIMARY KEY, Nombre {TEXT(40)}, Valor {REAL}, "
            "Fecha {DATETIME}, Flag {BOOL} DEFAULT 0);"
            "CREATE TABLE Numerado (NumeroDoc {IDENTITY}, Usuario {TEXT}, Estado {TEXT(2)} DEFAULT 'IN');"));
    }
};

TEST_F(DbTest, TextIsBoundTrimmedAndComparedWithoutCase) {
    // The key is bound with three trailing blanks and in lower case, and both values hold a quote,
    // so this checks binding rather than text pasted into the statement.
    db().ejecuta(QStringLiteral("INSERT INTO Prueba (Codigo, Nombre) VALUES (?, ?)"),
                 {QStringLiteral("ab'01   "), QStringLiteral("O'Brien")});
    // A quote is just a character; trailing blanks and case do not matter.
    EXPECT_EQ(db().valor(QStringLiteral("SELECT Nombre FROM Prueba WHERE Codigo = ?"), {QStringLiteral("AB'01")})
                  .toString(),
              QStringLiteral("O'Brien"));
    // The name is looked up in another case and with trailing blanks and still matches, so the
    // comparison ignores both.
    EXPECT_TRUE(db().existe(QStringLiteral("SELECT 1 FROM Prueba WHERE Nombre = ?"), {QStringLiteral("o'brien  ")}));
    // The stored key comes back as "ab'01": the trailing blanks are gone but the lower case is
    // kept.
    EXPECT_EQ(db().valor(QStringLiteral("SELECT Codigo FROM Prueba")).toString(), QStringLiteral("ab'01"));
}

TEST_F(DbTest, DatesRoundTripAndCompareAsBoundValues) {
    const QDateTime f(QDate(2026, 3, 5), QTime(15, 30, 0));
    // 0.1 + 0.2 is not exactly 0.3 in binary, so the value read back must be the same double,
    // compared within a few units of the last place.
    db().ejecuta(QStringLiteral("INSERT INTO Prueba (Codigo, Fecha, Valor) VALUES ('A', ?, ?)"), {f, 0.1 + 0.2});
    Consulta rs = db().consulta(QStringLiteral("SELECT Fecha, Valor FROM Prueba WHERE Fecha <= ?"), {f});
    ASSERT_TRUE(rs.next());
    EXPECT_EQ(rs.fecha(QStringLiteral("Fecha")), f);
    EXPECT_DOUBLE_EQ(rs.numero(QStringLiteral("Valor")), 0.1 + 0.2);
    // One second earlier than the stored moment finds no row, so bound moments compare to the
    // second and not only by date.
    EXPECT_FALSE(db().existe(QStringLiteral("SELECT 1 FROM Prueba WHERE Fecha <= ?"), {f.addSecs(-1)}));
}

TEST_F(DbTest, TransactionWritesAllOrNothing) {
    try {
        Transaccion t(db());
        db().ejecuta(QStringLiteral("INSERT INTO Prueba (Codigo) VALUES ('X')"));
        // The second insert throws DbError, so commit is never reached and leaving the block
        // undoes the first insert as well.
        db().ejecuta(QStringLiteral("INSERT INTO Prueba (Codigo) VALUES ('X')"));  // duplicate key
        t.commit();
        FAIL() << "duplicate key accepted";
    } catch (const DbError& e) {
        EXPECT_FALSE(e.texto.isEmpty());
    }
    // The table is empty here, which shows the whole transaction was undone and not only the
    // failing statement.
    EXPECT_FALSE(db().existe(QStringLiteral("SELECT 1 FROM Prueba")));

    {
        Transaccion t(db());
        db().ejecuta(QStringLiteral("INSERT INTO Prueba (Codigo) VALUES ('Y')"));
        t.commit();
    }
    EXPECT_TRUE(db().existe(QStringLiteral("SELECT 1 FROM Prueba WHERE Codigo = 'Y'")));
}

// An inner transaction that ends without commit spoils the outer one on the same connection.
TEST_F(DbTest, InnerFailureKeepsOuterFromCommitting) {
    Transaccion t(db());
    db().ejecuta(QStringLiteral("INSERT INTO Prueba (Codigo) VALUES ('Z')"));
    { Transaccion interna(db()); }  // left without commit: failed
    // t is still in scope at the next check, so the empty table shows the failed commit itself
    // undid the insert of 'Z'.
    EXPECT_THROW(t.commit(), DbError);
    EXPECT_FALSE(db().existe(QStringLiteral("SELECT 1 FROM Prueba")));
}

TEST_F(DbTest, EngineNumbersDocumentsAndAppliesDefaults) {
    const qint64 a = db().insertaId(QStringLiteral("INSERT INTO Numerado (Usuario) VALUES (?)"), {QStringLiteral("u")},
                                    QStringLiteral("NumeroDoc"));
    const qint64 b = db().insertaId(QStringLiteral("INSERT INTO Numerado (Usuario) VALUES (?)"), {QStringLiteral("u")},
                                    QStringLiteral("NumeroDoc"));
    // Only the order of the engine's numbers is checked, not that they rise by one.
    EXPECT_GT(b, a);
    EXPECT_EQ(db().valor(QStringLiteral("SELECT Estado FROM Numerado WHERE NumeroDoc = ?"), {b}).toString(),
              QStringLiteral("IN"));
}

// A result read row by row keeps every row while other statements, reads and
// writes, run on the same connection between its rows.
TEST_F(DbTest, ResultKeepsItsRowsWhileOtherStatementsRun) {
    // Rows C1 to C5 with values 1 to 5.
    for (int i = 1; i <= 5; ++i)
        db().ejecuta(QStringLiteral("INSERT INTO Prueba (Codigo, Valor) VALUES (?, ?)"),
                     {QStringLiteral("C%1").arg(i), i});
    Consulta rs = db().consulta(QStringLiteral("SELECT Codigo, Valor FROM Prueba ORDER BY Codigo"));
    QStringList leidas;
    double suma = 0;
    while (rs.next()) {
        leidas << rs.texto(QStringLiteral("Codigo"));
        // While the outer result is still being read, each row runs a sum up to its own code: 1,
        // 3, 6, 10 and 15, which add up to 35.
        suma += db().valor(QStringLiteral("SELECT SUM(Valor) FROM Prueba WHERE Codigo <= ?"),
                           {rs.texto(QStringLiteral("Codigo"))})
                    .toDouble();
        // A write between rows also must not cut the outer result short; five rows in means five
        // Numerado rows out.
        db().ejecuta(QStringLiteral("INSERT INTO Numerado (Usuario) VALUES (?)"), {rs.texto(QStringLiteral("Codigo"))});
    }
    EXPECT_EQ(leidas, (QStringList{"C1", "C2", "C3", "C4", "C5"}));
    EXPECT_DOUBLE_EQ(suma, 1 + 3 + 6 + 10 + 15);
    EXPECT_EQ(db().valor(QStringLiteral("SELECT COUNT(*) FROM Numerado")).toInt(), 5);
}

TEST_F(DbTest, FailingStatementIsAnErrorNotAnEmptyResult) {
    // The error comes from consulta itself, not later from reading rows of an empty result.
    EXPECT_THROW(db().consulta(QStringLiteral("SELECT * FROM NoExiste WHERE x = ?"), {1}), DbError);
}

TEST_F(DbTest, NewDatabaseHasSchemaVersionAndAdminHash) {
    // The new database is already at the current schema version.
    EXPECT_EQ(db().versionEsquema(), VersionEsquemaActual());
    const QString hash = db().valor(QStringLiteral("SELECT Password FROM Usuarios_T WHERE Login = 'admin'")).toString();
    // The admin password is not stored as the initial text but as a hash that verificaClave
    // accepts.
    EXPECT_NE(hash, QString::fromLatin1(kClaveInicialAdmin));
    EXPECT_TRUE(verificaClave(QString::fromLatin1(kClaveInicialAdmin), hash));
    // A different text, "Admin", does not verify against that hash.
    EXPECT_FALSE(verificaClave(QStringLiteral("Admin"), hash));
}

TEST(Sentencias, SplitterKeepsQuotesCommentsAndBodies) {
    // Semicolons inside quotes, after a line comment and inside a $$ body do not end a statement,
    // and a doubled quote stays inside its string.
    const QStringList s = separaSentencias(QStringLiteral(
        "INSERT INTO t VALUES ('a;b', 'it''s');\n-- a comment; with a semicolon\n"
        "CREATE FUNCTION f() RETURNS int AS $$ SELECT 1; $$ LANGUAGE sql;\nSELECT 2"));
    // Three statements: the INSERT, the CREATE FUNCTION, and the final SELECT, which has no
    // closing semicolon.
    ASSERT_EQ(s.size(), 3);
    EXPECT_TRUE(s[0].contains(QStringLiteral("'a;b', 'it''s'")));
    EXPECT_TRUE(s[1].contains(QStringLiteral("$$ SELECT 1; $$")));
    // The last statement comes back trimmed, without the newline before it.
    EXPECT_EQ(s[2], QStringLiteral("SELECT 2"));
}

TEST(Clave, HashIsSaltedAndVerifies) {
    const QString a = hashClave(QStringLiteral("secreto"));
    const QString b = hashClave(QStringLiteral("secreto"));
    // Two hashes of the same password differ, so each hash carries its own salt.
    EXPECT_NE(a, b);
    EXPECT_TRUE(verificaClave(QStringLiteral("secreto"), a));
    // Unlike bound text in the database, a trailing blank changes the password.
    EXPECT_FALSE(verificaClave(QStringLiteral("secreto "), a));
    EXPECT_FALSE(verificaClave(QStringLiteral("secreto"), QStringLiteral("secreto")));  // plain text never matches
}

}  // namespace
