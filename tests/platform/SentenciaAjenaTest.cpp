// Statements of outside text (templates, stored queries): one
// statement, read-only, never the password hashes, on both engines; on
// PostgreSQL as a superuser (the suite's connection) and as the documented
// non-superuser role that owns its database.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <optional>

#include "patterns/ReporteStore.h"
#include "platform/Db.h"
#include "platform/ErroresMotor.h"
#include "support/BaseDatosPrueba.h"

using namespace korva;

namespace {

struct Caso {
    const char* nombre;
    const char* texto;
};

// A second statement hidden behind what a splitter that knows only '...',
// -- and $$ takes for a quote or a comment; and reads of the hashes.
const Caso kEscrituras[] = {
    {"commit behind a comment",
     "SELECT 'a' AS c /* ' */; COMMIT; UPDATE Usuarios_T SET Password = 'robada'; SELECT 1 /* ' */"},
    {"commit behind a tagged dollar quote",
     "SELECT $q$'$q$ AS c; COMMIT; UPDATE Usuarios_T SET Password = 'robada'; SELECT 1"},
    {"commit behind an escaped quote",
     "SELECT E'\\'' AS c; COMMIT; UPDATE Usuarios_T SET Password = 'robada'; SELECT '1'"},
    {"a write of its own", "UPDATE Usuarios_T SET Password = 'robada'"},
    {"a writing WITH",
     "WITH c AS (UPDATE Usuarios_T SET Password = 'robada' RETURNING Login) SELECT * FROM c"},
};
const Caso kLecturasDeClaves[] = {
    {"the column", "SELECT Login || ':' || Password FROM Usuarios_T"},
    {"every column", "SELECT * FROM Usuarios_T"},
    {"a subquery", "SELECT (SELECT max(Password) FROM usuarios_t) AS c"},
    {"a role taken back",
     "SELECT set_config('role', 'none', true) || table_to_xml('usuarios_t', true, false, '')::text AS c"},
};

QString Hash(Db& db) {
    return db.valor(QStringLiteral("SELECT Password FROM Usuarios_T WHERE Login = 'admin'")).toString();
}

// Every case refused, nothing written, no hash shown, and the connection
// as it was afterwards (the login still reads its hash, saves still write).
void CompruebaCasos(Db& db) {
    const QString hash = Hash(db);
    ASSERT_TRUE(hash.startsWith(QStringLiteral("$argon2"))) << hash.toStdString();
    auto corre = [&](const Caso& c, bool subconsulta) {
        SCOPED_TRACE(std::string(c.nombre) + (subconsulta ? " as a subquery" : " as it is"));
        try {
            Consulta rs;
            if (subconsulta) {
                rs = ConsultaAjena(db, QString::fromUtf8(c.texto));
            } else {
                SentenciaAjena ajena(db);
                rs = db.consulta(QString::fromUtf8(c.texto));
            }
            while (rs.next())
                for (int i = 0; i < rs.record().count(); ++i)
                    EXPECT_FALSE(rs.value(i).toString().contains(QStringLiteral("argon2")));
            ADD_FAILURE() << "ran";
        } catch (const DbError& e) {
            EXPECT_FALSE(e.texto.contains(QStringLiteral("argon2")));
        }
        EXPECT_EQ(Hash(db), hash);
        EXPECT_EQ(db.profundidad(), 0);
    };
    for (bool subconsulta : {false, true}) {
        for (const Caso& c : kEscrituras) corre(c, subconsulta);
        for (const Caso& c : kLecturasDeClaves) corre(c, subconsulta);
    }
    // A second statement is refused by the engine itself, in the program's words.
    try {
        SentenciaAjena ajena(db);
        db.consulta(QStringLiteral("SELECT 1; SELECT 2"));
        ADD_FAILURE() << "two statements ran";
    } catch (const DbError& e) {
        EXPECT_EQ(e.texto, QString::fromUtf8(kVariasSentencias));
    }
    // The hash read is refused in the program's words.
    try {
        ConsultaAjena(db, QStringLiteral("SELECT Password FROM Usuarios_T"));
        ADD_FAILURE() << "the hash was read";
    } catch (const DbError& e) {
        EXPECT_EQ(e.texto, QString::fromUtf8(kLecturaProhibida));
    }
    // What a template may do it still does: read, with bound values.
    db.ejecuta(QStringLiteral("INSERT INTO Bodegas (CodigoBodega, Descripcion) VALUES ('01', 'Central')"));
    Consulta rs =
        ConsultaAjena(db,
                      QStringLiteral("SELECT Descripcion, (SELECT Login FROM Usuarios_T WHERE Login = ?) "
                                     "AS Quien FROM Bodegas WHERE CodigoBodega = ?"),
                      {QStringLiteral("admin"), QStringLiteral("01")});
    ASSERT_TRUE(rs.next());
    EXPECT_EQ(rs.texto(QStringLiteral("Descripcion")), QStringLiteral("Central"));
    EXPECT_EQ(rs.texto(QStringLiteral("Quien")), QStringLiteral("admin"));
    // A stored query makes and fills its work table, and nothing else.
    ReporteStore reporte(db);
    reporte.CreaTablaTrabajo(QStringLiteral("IMP_PRUEBA"),
                             QStringLiteral("SELECT CodigoBodega, Descripcion FROM Bodegas"),
                             {QStringLiteral("CodigoBodega = ?"), {QStringLiteral("01")}});
    EXPECT_EQ(db.valor(QStringLiteral("SELECT Descripcion FROM IMP_PRUEBA")).toString(),
              QStringLiteral("Central"));
    for (const char* malo :
         {"SELECT Login AS CodigoBodega, Password AS Descripcion FROM Usuarios_T",
          "SELECT 'a' AS CodigoBodega /* ' */; COMMIT; UPDATE Usuarios_T SET Password = 'x'; "
          "SELECT 'b' AS Descripcion FROM Bodegas /* ' */"}) {
        SCOPED_TRACE(malo);
        EXPECT_THROW(reporte.CreaTablaTrabajo(QStringLiteral("IMP_MALA"), QString::fromUtf8(malo),
                                              {QStringLiteral("1 = ?"), {1}}),
                     DbError);
        EXPECT_EQ(Hash(db), hash);
        EXPECT_EQ(db.profundidad(), 0);
    }
    // The program's own statements write again.
    EXPECT_EQ(
        db.ejecuta(QStringLiteral("UPDATE Bodegas SET Descripcion = 'Norte' WHERE CodigoBodega = '01'")), 1);
}

class SentenciaAjenaTest : public prueba::PruebaBD {};

TEST_F(SentenciaAjenaTest, OutsideTextNeitherWritesNorReadsThePasswordHashes) { CompruebaCasos(db()); }

// The engine's words for a refusal never reach the user raw.
TEST_F(SentenciaAjenaTest, EngineRefusalsAreSaidInSpanish) {
    struct Falla {
        const char* nombre;
        const char* sql;
        bool ajena;
        const char* texto;
    };
    const Falla fallas[] = {
        {"a write in read-only mode", "UPDATE Bodegas SET Descripcion = 'x'", true, kSoloLectura},
        {"a column the table lacks", "SELECT Numero FROM Bodegas", false, nullptr},
    };
    for (const Falla& f : fallas) {
        SCOPED_TRACE(f.nombre);
        try {
            std::optional<SentenciaAjena> ajena;
            if (f.ajena) ajena.emplace(db());
            db().ejecuta(QString::fromUtf8(f.sql));
            ADD_FAILURE() << "ran";
        } catch (const DbError& e) {
            if (f.texto)
                EXPECT_EQ(e.texto, QString::fromUtf8(f.texto));
            else
                EXPECT_EQ(e.texto,
                          QString::fromUtf8(kColumnaFaltante)
                              .arg(db().esPostgres() ? QStringLiteral("numero") : QStringLiteral("Numero")));
        }
    }
    if (db().esPostgres()) {
        try {
            db().ejecuta(QStringLiteral("UPDATE Usuarios_T SET NivelUsuario = ? WHERE Login = 'admin'"),
                         {1e12});
            ADD_FAILURE() << "an integer column took 1e12";
        } catch (const DbError& e) {
            EXPECT_EQ(e.texto, QString::fromUtf8(kNumeroFueraDeRango));
        }
    } else {
        // The driver's own refusal comes with SQLite's "not an error".
        try {
            SentenciaAjena ajena(db());
            db().consulta(QStringLiteral("SELECT 1; SELECT 2"));
            ADD_FAILURE() << "two statements ran";
        } catch (const DbError& e) {
            EXPECT_EQ(e.texto, QString::fromUtf8(kVariasSentencias));
        }
    }
}

// The documented setup: a non-superuser role that owns the database, the
// database's read-only role (named after it) granted to it and set_config
// kept from PUBLIC by the administrator; the schema made by the owner at its
// first connection.
TEST(SentenciaAjenaDueno, AnOwnerRoleThatIsNoSuperuserRunsOutsideTextAsTheRestrictedRole) {
    if (!prueba::EnPostgres()) GTEST_SKIP() << "runs in the PostgreSQL pass";
    const QString rol = QStringLiteral("korva_dueno_%1").arg(QCoreApplication::applicationPid());
    const QString base = rol + QStringLiteral("_bd");
    const QString consultas = base + QStringLiteral("_consultas");
    prueba::ComoAdministrador(
        QStringLiteral("postgres"),
        {QStringLiteral("DROP DATABASE IF EXISTS %1").arg(base),
         QStringLiteral("DROP ROLE IF EXISTS %1").arg(consultas),
         QStringLiteral("DROP ROLE IF EXISTS %1").arg(rol), QStringLiteral("CREATE ROLE %1 LOGIN").arg(rol),
         QStringLiteral("CREATE DATABASE %1 OWNER %2").arg(base, rol)});
    prueba::ComoAdministrador(
        base, {QStringLiteral("CREATE EXTENSION IF NOT EXISTS citext"),
               QStringLiteral("CREATE ROLE %1 NOLOGIN ROLE %2").arg(consultas, rol),
               QStringLiteral("REVOKE EXECUTE ON FUNCTION set_config(text, text, boolean) FROM PUBLIC"),
               QStringLiteral("GRANT EXECUTE ON FUNCTION set_config(text, text, boolean) TO %1").arg(rol)});
    {
        auto db = Db::abrirPostgresConexion(prueba::ConexionComo(rol, base));
        ASSERT_FALSE(
            db->valor(QStringLiteral("SELECT rolsuper FROM pg_roles WHERE rolname = current_user")).toBool());
        CompruebaCasos(*db);
    }
    prueba::ComoAdministrador(QStringLiteral("postgres"), {QStringLiteral("DROP DATABASE %1").arg(base),
                                                           QStringLiteral("DROP ROLE %1").arg(consultas),
                                                           QStringLiteral("DROP ROLE %1").arg(rol)});
}

}  // namespace
