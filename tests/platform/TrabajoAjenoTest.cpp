// A stored query made into a work table never runs with the company's
// rights, and no outside statement leaves a lock behind: texts that end in
// a comment, that write, that end another session or take advisory locks,
// on both engines (PostgreSQL: a second connection is another workstation).
#include <gtest/gtest.h>

#include <QScopeGuard>
#include <QSqlRecord>
#include <functional>
#include <memory>

#include "patterns/ReporteStore.h"
#include "platform/Db.h"
#include "platform/RolConsultas.h"
#include "support/BaseDatosPrueba.h"

using namespace korva;

namespace {

class TrabajoAjenoTest : public prueba::PruebaBD {
  protected:
    void SetUp() override {
        prueba::PruebaBD::SetUp();
        if (HasFatalFailure()) return;
        db().ejecuta(QStringLiteral(
            "INSERT INTO Bodegas (CodigoBodega, Descripcion) VALUES ('01', 'Central'), ('02', 'Norte')"));
    }
    // The work table's rows, each as "column=value|column=value".
    QStringList Filas(const QString& tabla) {
        QStringList filas;
        Consulta rs = db().consulta(QStringLiteral("SELECT * FROM %1").arg(tabla));
        while (rs.next()) {
            QStringList campos;
            for (int i = 0; i < rs.record().count(); ++i)
                campos << rs.record().fieldName(i).toLower() + QLatin1Char('=') + rs.value(i).toString();
            filas << campos.join(QLatin1Char('|'));
        }
        return filas;
    }
    // A column's declared type, as the engine keeps it.
    QString Tipo(const QString& tabla, const QString& columna) {
        if (db().esPostgres())
            return db()
                .valor(QStringLiteral("SELECT format_type(atttypid, atttypmod) FROM pg_attribute "
                                      "WHERE attrelid = to_regclass(?) AND attname = lower(?)"),
                       {tabla.toLower(), columna})
                .toString();
        // A temporary table is found before the file's own.
        return db()
            .valor(QStringLiteral("SELECT type FROM pragma_table_info(?) WHERE name = ? COLLATE NOCASE"),
                   {tabla, columna})
            .toString();
    }
    // This connection's advisory locks.
    QStringList Bloqueos() {
        QStringList b;
        for (const QVariantList& f : db().filas(QStringLiteral(
                 "SELECT mode || ' ' || objsubid || ' ' || classid || ' ' || objid FROM pg_locks "
                 "WHERE locktype = 'advisory' AND pid = pg_backend_pid() ORDER BY 1")))
            b << f.value(0).toString();
        return b;
    }
    QString ClaveEsquema() {
        return QStringLiteral("korva_esquema:") +
               db().valor(QStringLiteral("SELECT current_schema()")).toString();
    }
    std::unique_ptr<Db> OtraEstacion() {
        return Db::abrirPostgresConexion(qEnvironmentVariable("KORVA_TEST_PG"));
    }
    // Whether another workstation takes the lock of `clave` at once (and
    // gives it back).
    static bool OtraLoToma(Db& otra, const QString& clave) {
        if (!otra.valor(QStringLiteral("SELECT pg_try_advisory_lock(hashtext(CAST(? AS text)))"), {clave})
                 .toBool())
            return false;
        otra.valor(QStringLiteral("SELECT pg_advisory_unlock(hashtext(CAST(? AS text)))"), {clave});
        return true;
    }
};

// The table takes the columns the statement describes (names and declared
// types), the program's condition and order hold whatever comment the text
// ends in, and a text that leaves a comment or a quote open is refused.
TEST_F(TrabajoAjenoTest, AStoredQueryFillsItsWorkTableUnderTheProgramsCondition) {
    ReporteStore reporte(db());
    const CondicionReporte soloCentral{QStringLiteral("Bodegas.CodigoBodega = ?"), {QStringLiteral("01")}};
    for (const char* final : {"", " --", " -- a comment;", ";"}) {
        SCOPED_TRACE(final);
        reporte.CreaTablaTrabajo(QStringLiteral("IMP_PRUEBA"),
                                 QStringLiteral("SELECT Bodegas.CodigoBodega, Bodegas.Descripcion AS Nombre, "
                                                "2 AS Factor FROM Bodegas") +
                                     QString::fromUtf8(final),
                                 soloCentral, QStringLiteral("ORDER BY Bodegas.CodigoBodega"));
        EXPECT_EQ(Filas(QStringLiteral("IMP_PRUEBA")),
                  QStringList{QStringLiteral("codigobodega=01|nombre=Central|factor=2")});
        EXPECT_EQ(Tipo(QStringLiteral("IMP_PRUEBA"), QStringLiteral("Nombre")),
                  Tipo(QStringLiteral("Bodegas"), QStringLiteral("Descripcion")));
        EXPECT_EQ(db().profundidad(), 0);
    }
    for (const char* abierto : {" /* the rest", " WHERE Descripcion = 'x"}) {
        SCOPED_TRACE(abierto);
        EXPECT_THROW(reporte.CreaTablaTrabajo(QStringLiteral("IMP_ABIERTA"),
                                              QStringLiteral("SELECT Bodegas.CodigoBodega FROM Bodegas") +
                                                  QString::fromUtf8(abierto),
                                              soloCentral),
                     DbError);
        EXPECT_FALSE(db().existeTabla(QStringLiteral("IMP_ABIERTA")));
        EXPECT_EQ(db().profundidad(), 0);
    }
    // Outside text never makes a table itself, nor writes.
    for (const char* malo :
         {"CREATE TEMP TABLE IMP_OTRA AS SELECT * FROM Bodegas", "UPDATE Bodegas SET Descripcion = 'x'",
          "SELECT Descripcion FROM Bodegas; DELETE FROM Bodegas"}) {
        SCOPED_TRACE(malo);
        EXPECT_THROW(
            reporte.CreaTablaTrabajo(QStringLiteral("IMP_MALA"), QString::fromUtf8(malo), soloCentral),
            DbError);
        EXPECT_FALSE(db().existeTabla(QStringLiteral("IMP_OTRA")));
        EXPECT_EQ(db().valor(QStringLiteral("SELECT count(*) FROM Bodegas WHERE Descripcion = 'x'")).toInt(),
                  0);
    }
    EXPECT_EQ(db().valor(QStringLiteral("SELECT count(*) FROM Bodegas")).toInt(), 2);
}

// A select list that repeats a name makes a table all the same: the first
// keeps the name, the next take ":1", ":2" ... (ASCII case ignored), a name
// made so is taken too, as SQLite's own CREATE TABLE ... AS names them, on
// both engines; the rows land in their columns.
TEST_F(TrabajoAjenoTest, RepeatedColumnNamesAreMadeUniqueAsSQLiteMakesThem) {
    const QString largo(63, QLatin1Char('x'));
    struct Caso {
        QString lista;
        QStringList nombres;
        QStringList enPostgres;  // when PostgreSQL's 63-byte names make them differ
        bool comoSQLite;         // SQLite's own CREATE TABLE ... AS gives the same names
    };
    const Caso casos[] = {
        {QStringLiteral("Bodegas.CodigoBodega, Bodegas.Descripcion, Bodegas.CodigoBodega"),
         {QStringLiteral("codigobodega"), QStringLiteral("descripcion"), QStringLiteral("codigobodega:1")},
         {},
         true},
        {QStringLiteral("1 AS a, 2 AS \"A\", 3 AS \"a:1\", 4 AS a, 5 AS \"b:7\", 6 AS b, 7 AS \"b:7\", "
                        "8 AS \"c:\", 9 AS c"),
         {QStringLiteral("a"), QStringLiteral("a:1"), QStringLiteral("a:2"), QStringLiteral("a:3"),
          QStringLiteral("b:7"), QStringLiteral("b"), QStringLiteral("b:1"), QStringLiteral("c:"),
          QStringLiteral("c")},
         {},
         true},
        // SQLite draws the number at random from the fifth try on.
        {QStringLiteral("1 AS a, 2 AS a, 3 AS a, 4 AS a, 5 AS a, 6 AS a"),
         {QStringLiteral("a"), QStringLiteral("a:1"), QStringLiteral("a:2"), QStringLiteral("a:3"),
          QStringLiteral("a:4"), QStringLiteral("a:5")},
         {},
         false},
        {QStringLiteral("1 AS %1, 2 AS %1").arg(largo),
         {largo, largo + QStringLiteral(":1")},
         {largo, largo.left(61) + QStringLiteral(":1")},
         true},
    };
    ReporteStore reporte(db());
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.lista.toStdString());
        const QString seleccion = QStringLiteral("SELECT ") + caso.lista + QStringLiteral(" FROM Bodegas");
        reporte.CreaTablaTrabajo(QStringLiteral("IMP_REPETIDA"), seleccion,
                                 {QStringLiteral("Bodegas.CodigoBodega = ?"), {QStringLiteral("01")}});
        Consulta rs = db().consulta(QStringLiteral("SELECT * FROM IMP_REPETIDA"));
        QStringList nombres, valores;
        for (int i = 0; i < rs.record().count(); ++i) nombres << rs.record().fieldName(i).toLower();
        ASSERT_TRUE(rs.next());
        for (int i = 0; i < rs.record().count(); ++i) valores << rs.value(i).toString();
        EXPECT_EQ(nombres, db().esPostgres() && !caso.enPostgres.isEmpty() ? caso.enPostgres : caso.nombres);
        EXPECT_FALSE(rs.next());
        if (caso.lista.startsWith(QLatin1String("1 "))) {
            for (int i = 0; i < valores.size(); ++i) EXPECT_EQ(valores.at(i), QString::number(i + 1));
        }
        if (!db().esPostgres() && caso.comoSQLite) {
            db().ejecuta(QStringLiteral("CREATE TEMP TABLE propia AS ") + seleccion);
            QStringList propios;
            for (const QVariantList& f :
                 db().filas(QStringLiteral("SELECT lower(name) FROM pragma_table_info('propia')")))
                propios << f.value(0).toString();
            db().ejecuta(QStringLiteral("DROP TABLE propia"));
            EXPECT_EQ(nombres, propios);
        }
    }
}

// A NUL in outside text would end PostgreSQL's statement there: the
// condition after it (the window's, or the text's own) would be lost and
// every row listed. Each route refuses it before it runs, on both engines,
// in the words for a NUL in a value; no work table is left.
TEST_F(TrabajoAjenoTest, OutsideTextHoldingANulIsRefusedOnEveryRoute) {
    const QString texto = QStringLiteral(
                              "SELECT Bodegas.CodigoBodega FROM Bodegas WHERE CAST(? AS text) IS NOT "
                              "NULL") +
                          QChar(0) + QStringLiteral("AND Bodegas.CodigoBodega = '01'");
    const QVariantList valor{QStringLiteral("01")};
    struct Camino {
        const char* nombre;
        std::function<int()> corre;  // the rows read
    };
    const Camino caminos[] = {
        {"a template's statement",
         [&] {
             SentenciaAjena ajena(db());
             Consulta rs = db().consulta(SubconsultaAjena(texto), valor);
             int n = 0;
             while (rs.next()) ++n;
             return n;
         }},
        {"a stored query opened as it is",
         [&] {
             Consulta rs = ConsultaAjena(db(), texto, valor);
             int n = 0;
             while (rs.next()) ++n;
             return n;
         }},
        {"a stored query's work table",
         [&] {
             ReporteStore(db()).CreaTablaTrabajo(QStringLiteral("IMP_NULO"), texto,
                                                 {QStringLiteral("Bodegas.CodigoBodega = ?"), valor});
             return int(Filas(QStringLiteral("IMP_NULO")).size());
         }},
    };
    for (const Camino& camino : caminos) {
        SCOPED_TRACE(camino.nombre);
        try {
            const int filas = camino.corre();
            ADD_FAILURE() << "ran, rows: " << filas;
        } catch (const DbError& e) {
            EXPECT_EQ(e.texto,
                      QStringLiteral("Un texto de la operación tiene un carácter nulo, que la base de "
                                     "datos no guarda ni busca, Verifique"));
        }
        EXPECT_FALSE(db().existeTabla(QStringLiteral("IMP_NULO")));
        EXPECT_EQ(db().profundidad(), 0);
    }
}

// Read-only mode does not stop PostgreSQL 15's large-object writers, and a
// large object outlives the statement unless undone: on every route none is
// left made, written or unlinked. A work table's fill that did any is
// undone and refused; a read is undone anyway.
TEST_F(TrabajoAjenoTest, AnOutsideStatementLeavesNoLargeObject) {
    if (!prueba::EnPostgres()) GTEST_SKIP() << "large objects are PostgreSQL's";
    // One the read-only role owns already (left by an earlier version): the
    // role may write and unlink it. (The opening made the role.)
    ConsultaAjena(db(), QStringLiteral("SELECT 1 AS a"));
    const qint64 suyo =
        db().valor(QStringLiteral("SELECT lo_from_bytea(0, CAST('antes' AS bytea))")).toLongLong();
    db().ejecuta(
        QStringLiteral("ALTER LARGE OBJECT %1 OWNER TO %2")
            .arg(suyo)
            .arg(db().valor(QStringLiteral("SELECT quote_ident(?)"), {RolConsultasDe(db())}).toString()));
    const auto quita = qScopeGuard([&] { db().valor(QStringLiteral("SELECT lo_unlink(?)"), {suyo}); });
    auto objetos = [&] {
        return db()
            .valor(QStringLiteral("SELECT string_agg(CAST(oid AS text) || ':' || "
                                  "encode(lo_get(oid, 0, 16), 'escape'), ',') FROM pg_largeobject_metadata"))
            .toString();
    };
    const QString antes = objetos();
    ASSERT_EQ(antes, QStringLiteral("%1:antes").arg(suyo));
    const QString textos[] = {
        QStringLiteral("SELECT CAST(lo_from_bytea(0, CAST(repeat('x', 1048576) AS bytea)) AS text) AS a "
                       "FROM generate_series(1, 20) AS g"),
        QStringLiteral("SELECT CAST(lo_create(0) AS text) || CAST(lo_creat(-1) AS text) AS a"),
        QStringLiteral("SELECT CAST(lo_put(%1, 0, CAST('despues' AS bytea)) AS text) AS a").arg(suyo),
        QStringLiteral("SELECT CAST(lo_unlink(%1) AS text) AS a").arg(suyo),
    };
    struct Camino {
        const char* nombre;
        std::function<void(const QString&)> corre;
    };
    const Camino caminos[] = {
        {"a template's statement",
         [&](const QString& sql) {
             SentenciaAjena ajena(db());
             Consulta rs = db().consulta(SubconsultaAjena(sql));
             while (rs.next()) {
             }
         }},
        {"a stored query opened as it is", [&](const QString& sql) { ConsultaAjena(db(), sql); }},
        {"a stored query's work table",
         [&](const QString& sql) {
             try {
                 ReporteStore(db()).CreaTablaTrabajo(QStringLiteral("IMP_OBJETOS"), sql,
                                                     {QStringLiteral("1 = ?"), {1}});
                 ADD_FAILURE() << "kept";
             } catch (const DbError& e) {
                 EXPECT_EQ(
                     e.texto,
                     QStringLiteral("La consulta creó, cambió o borró un objeto grande (large object) de la "
                                    "base de datos, que solo se deshace deshaciéndola; un reporte o una "
                                    "consulta guardada solo lee datos, Verifique"));
             }
             EXPECT_FALSE(db().existeTabla(QStringLiteral("IMP_OBJETOS")));
         }},
    };
    for (const Camino& camino : caminos) {
        for (const QString& sql : textos) {
            SCOPED_TRACE(std::string(camino.nombre) + ": " + sql.toStdString());
            camino.corre(sql);
            EXPECT_EQ(objetos(), antes);
            EXPECT_EQ(db().profundidad(), 0);
        }
    }
    // A fill that only reads keeps its rows.
    ReporteStore(db()).CreaTablaTrabajo(QStringLiteral("IMP_OBJETOS"),
                                        QStringLiteral("SELECT CodigoBodega FROM Bodegas"),
                                        {QStringLiteral("CodigoBodega = ?"), {QStringLiteral("01")}});
    EXPECT_EQ(Filas(QStringLiteral("IMP_OBJETOS")), QStringList{QStringLiteral("codigobodega=01")});
}

// Texts that once ran as the company's login, their rest commented out:
// now the print is refused or reads only, and nothing of them stays.
TEST_F(TrabajoAjenoTest, AStoredQueryEndingInACommentDoesNothingAsTheLogin) {
    if (!prueba::EnPostgres()) GTEST_SKIP() << "runs in the PostgreSQL pass";
    auto otra = OtraEstacion();
    const qint64 pid = otra->valor(QStringLiteral("SELECT pg_backend_pid()")).toLongLong();
    auto secuencia = [&] {
        return db()
            .valor(QStringLiteral("SELECT last_value || ' ' || is_called FROM recepciones_secuencia"))
            .toString();
    };
    const QString antes = secuencia();
    const QString clave = ClaveEsquema();
    const QString textos[] = {
        QStringLiteral("SELECT CAST(pg_terminate_backend(%1) AS text) AS a FROM Bodegas --").arg(pid),
        QStringLiteral("SELECT nextval('recepciones_secuencia') AS a FROM Bodegas --"),
        QStringLiteral(
            "SELECT CAST(pg_advisory_lock(hashtext('korva_esquema:' || current_schema())) AS text) "
            "AS a FROM Bodegas --"),
    };
    for (const QString& texto : textos) {
        SCOPED_TRACE(texto.toStdString());
        try {
            ReporteStore(db()).CreaTablaTrabajo(
                QStringLiteral("IMP_ORDENCOMPRA"), texto,
                {QStringLiteral("Bodegas.CodigoBodega = ?"), {QStringLiteral("01")}});
            // Only a read the role may make runs: one row, the condition held.
            EXPECT_EQ(Filas(QStringLiteral("IMP_ORDENCOMPRA")).size(), 1);
        } catch (const DbError&) {
        }
        EXPECT_EQ(
            db().valor(QStringLiteral("SELECT count(*) FROM pg_stat_activity WHERE pid = ?"), {pid}).toInt(),
            1);
        EXPECT_EQ(otra->valor(QStringLiteral("SELECT pg_backend_pid()")).toLongLong(), pid);
        EXPECT_EQ(secuencia(), antes);
        EXPECT_EQ(Bloqueos(), QStringList());
        EXPECT_TRUE(OtraLoToma(*otra, clave));
        EXPECT_EQ(db().profundidad(), 0);
    }
}

// Advisory locks of every kind and key an outside statement takes are
// given back when it ends, whether it read or failed, on each path outside
// text runs by; the program's own locks stay.
TEST_F(TrabajoAjenoTest, AnOutsideStatementLeavesNoAdvisoryLockBehind) {
    if (!prueba::EnPostgres()) GTEST_SKIP() << "advisory locks are PostgreSQL's";
    auto otra = OtraEstacion();
    const QString clave = ClaveEsquema();
    const QString toma = QStringLiteral(
        "SELECT CAST(pg_advisory_lock(1) AS text) || CAST(pg_advisory_lock(1) AS text) || "
        "CAST(pg_advisory_lock_shared(2) AS text) || CAST(pg_advisory_lock_shared(2) AS text) || "
        "CAST(pg_advisory_lock(3, 4) AS text) || CAST(pg_advisory_lock_shared(-3, -4) AS text) || "
        "CAST(pg_advisory_lock(-5) AS text) || CAST(pg_advisory_xact_lock(6) AS text) || "
        "CAST(pg_advisory_lock(hashtext('korva_esquema:' || current_schema())) AS text) AS a");
    const QString falla = toma + QStringLiteral(", 1 / (SELECT count(*) - 2 FROM Bodegas) AS b");
    struct Camino {
        const char* nombre;
        std::function<void(const QString&)> corre;
    };
    const Camino caminos[] = {
        {"a template's statement",
         [&](const QString& sql) {
             SentenciaAjena ajena(db());
             Consulta rs = db().consulta(sql);
             while (rs.next()) {
             }
         }},
        {"a stored query opened as it is", [&](const QString& sql) { ConsultaAjena(db(), sql); }},
        {"a stored query's work table",
         [&](const QString& sql) {
             ReporteStore(db()).CreaTablaTrabajo(
                 QStringLiteral("IMP_BLOQUEOS"), sql + QStringLiteral(" FROM Bodegas"),
                 {QStringLiteral("Bodegas.CodigoBodega = ?"), {QStringLiteral("01")}});
         }},
    };
    for (const Camino& camino : caminos) {
        for (const QString& sql : {toma, falla}) {
            SCOPED_TRACE(std::string(camino.nombre) + (sql == falla ? ", failing" : ""));
            try {
                camino.corre(sql);
                EXPECT_NE(sql, falla) << "ran";
            } catch (const DbError&) {
                // A transaction's lock kept with the table's rows undoes them.
            }
            EXPECT_EQ(Bloqueos(), QStringList());
            EXPECT_TRUE(OtraLoToma(*otra, clave));
            EXPECT_TRUE(
                otra->valor(QStringLiteral("SELECT pg_try_advisory_lock(1) AND pg_advisory_unlock(1)"))
                    .toBool());
            EXPECT_EQ(db().profundidad(), 0);
        }
    }

    // The program's own: its opening's lock of the session, and a
    // transaction's lock of a posting, even when the statement takes the
    // same key for the session.
    db().valor(QStringLiteral("SELECT pg_advisory_lock(hashtext(CAST(? AS text)))"), {clave});
    {
        Transaccion t(db());
        db().valor(QStringLiteral("SELECT pg_advisory_xact_lock(19283, 7)"));
        const QStringList propios = Bloqueos();
        ASSERT_EQ(propios.size(), 2);
        ConsultaAjena(db(), QStringLiteral("SELECT CAST(pg_advisory_lock(19283, 7) AS text) || "
                                           "CAST(pg_advisory_lock(8) AS text) AS a"));
        EXPECT_EQ(Bloqueos(), propios);
        t.commit();
    }
    EXPECT_EQ(Bloqueos().size(), 1);
    EXPECT_FALSE(OtraLoToma(*otra, clave));
    EXPECT_TRUE(
        otra->valor(QStringLiteral("SELECT pg_try_advisory_lock(19283, 7) AND pg_advisory_unlock(19283, 7)"))
            .toBool());
    db().valor(QStringLiteral("SELECT pg_advisory_unlock(hashtext(CAST(? AS text)))"), {clave});
    EXPECT_EQ(Bloqueos(), QStringList());
    EXPECT_TRUE(OtraLoToma(*otra, clave));
}

}  // namespace
