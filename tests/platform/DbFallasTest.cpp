// The database layer when things go wrong: a file that is not ours, a busy
// SQLite database, the engine's refusals in the user's words, settings values
// that must stay whole, files private to their user.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QTemporaryDir>

#include "app/Conexion.h"
#include "comun/InterfazContable.h"
#include "platform/Db.h"
#include "platform/ErroresMotor.h"
#include "platform/Migraciones.h"
#include "platform/Reporte.h"
#include "platform/SistemaOperativo.h"
#include "support/BaseDatosPrueba.h"

using namespace korva;
using namespace korva::prueba;

namespace {

// Permission bits of a path as stat reports them, masked with 07777 so special bits are kept and
// the file type dropped, or -1 when stat fails; tests compare it with octal modes such as 0600.
int Modo(const QString& ruta) {
    struct stat st {};
    if (stat(QFile::encodeName(ruta).constData(), &st) != 0) return -1;
    return int(st.st_mode & 07777);
}

// Whole content of a file, or empty when it cannot be opened; used to show a refused file was left
// byte for byte.
QByteArray Contenido(const QString& ruta) {
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The umask of the test process, set for one test and put back.
class Umask {
  public:
    // umask returns the mask it replaces, kept here so the destructor sets it back even when an
    // assertion ends the test early.
    explicit Umask(mode_t m) : antes_(::umask(m)) {}
    ~Umask() { ::umask(antes_); }

  private:
    mode_t antes_;
};

// Two foreign files, plain text and another program's SQLite database, must each be refused with a
// message naming the file, and neither changed nor given a -wal file.
TEST(SQLiteAjena, AFileThatIsNoKorvaDatabaseIsRefusedAndLeftAsItWas) {
    QTemporaryDir dir;
    const QString texto = dir.filePath(QStringLiteral("notas.txt"));
    const QString otra = dir.filePath(QStringLiteral("otra.db"));
    {
        QFile f(texto);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("Esto no es una base de datos, solo notas.\n");
    }
    {
        // Another program's SQLite database, in its rollback journal mode.
        auto d = Db::abrirSQLiteTalCual(otra, true);
        d->ejecuta(QStringLiteral("CREATE TABLE Clientes (Id INTEGER PRIMARY KEY, Nombre TEXT)"));
        d->ejecuta(QStringLiteral("INSERT INTO Clientes (Nombre) VALUES ('Ana')"));
    }
    for (const QString& archivo : {texto, otra}) {
        SCOPED_TRACE(archivo.toStdString());
        const QByteArray antes = Contenido(archivo);
        try {
            // Expected to throw DbError; reaching the next line means the file was accepted.
            Db::abrirSQLite(archivo);
            ADD_FAILURE() << "opened";
        } catch (const DbError& e) {
            EXPECT_TRUE(e.texto.contains(QFileInfo(archivo).fileName())) << e.texto.toStdString();
            // Either phrase passes, so the same check serves both kinds of foreign file.
            EXPECT_TRUE(e.texto.contains(QStringLiteral("no es una base de datos de KORVA")) ||
                        e.texto.contains(QStringLiteral("no de KORVA")))
                << e.texto.toStdString();
        }
        EXPECT_EQ(Contenido(archivo), antes);
        // A -wal file beside it would show the opening had written to the foreign file.
        EXPECT_FALSE(QFile::exists(archivo + QStringLiteral("-wal")));
    }
    // An empty file is a new database.
    const QString vacio = dir.filePath(QStringLiteral("vacio.db"));
    // Makes a zero-byte file; the temporary QFile closes it at the end of the statement.
    QFile(vacio).open(QIODevice::WriteOnly);
    // A zero-length file is not foreign: it is expected to open and report a schema version.
    EXPECT_NO_THROW(Db::abrirSQLite(vacio)->versionEsquema());
}

TEST(SQLiteAjena, AReadOnlyDatabaseIsReportedWhenItOpens) {
    // The superuser passes permission checks, so the read-only file would open for writing and the
    // test would show nothing.
    if (geteuid() == 0) GTEST_SKIP() << "the superuser writes read-only files";
    QTemporaryDir dir;
    const QString archivo = dir.filePath(QStringLiteral("korva.db"));
    // Creates the database and closes it at once by releasing the returned connection, so a
    // complete file exists before its write permission is taken away.
    Db::abrirSQLite(archivo).reset();
    QFile::setPermissions(archivo, QFileDevice::ReadOwner);
    try {
        Db::abrirSQLite(archivo);
        ADD_FAILURE() << "opened";
    } catch (const DbError& e) {
        EXPECT_TRUE(e.texto.contains(QStringLiteral("solo lectura"))) << e.texto.toStdString();
    }
}

TEST(SQLiteOcupada, ABusyDatabaseWaitsAboutFiveSecondsOnceAndSaysWhatWasBusy) {
    QTemporaryDir dir;
    const QString archivo = dir.filePath(QStringLiteral("compartida.db"));
    // Two connections of this process to one file stand for two programs.
    auto otra = Db::abrirSQLite(archivo);
    auto propia = Db::abrirSQLite(archivo);
    Transaccion bloqueo(*otra);  // another program writing
    QElapsedTimer reloj;
    reloj.start();
    try {
        // The write through propia has to wait for the lock otra holds and then give up.
        enTransaccion(*propia, [&] { propia->ejecuta(QStringLiteral("UPDATE Parametros SET Nit = '1'")); });
        ADD_FAILURE() << "wrote into a locked database";
    } catch (const DbError& e) {
        EXPECT_TRUE(e.texto.startsWith(QStringLiteral("La base de datos "))) << e.texto.toStdString();
        EXPECT_TRUE(e.texto.contains(QStringLiteral("compartida.db")));
        EXPECT_TRUE(e.texto.contains(QStringLiteral("ocupada")));
        // The wait it made.
        EXPECT_TRUE(e.texto.contains(QStringLiteral("se esperó 5 segundos"))) << e.texto.toStdString();
        // Not retryable: the wait has already been made, so a caller that retries on retryable
        // errors does not add a second one.
        EXPECT_FALSE(e.reintentable());
    }
    // One wait of the bounded length, not one per retry.
    EXPECT_GE(reloj.elapsed(), Db::kEsperaOcupadaMs - 500);
    EXPECT_LT(reloj.elapsed(), 2 * Db::kEsperaOcupadaMs);
}

TEST(SQLiteOcupada, TheEnvironmentsBoundTakesThePlaceOfTheFiveSeconds) {
    // The environment value replaces kEsperaOcupadaMs; 2000 ms is expected to be reported as 2
    // segundos.
    qputenv("KORVA_ESPERA_OCUPADA_MS", "2000");
    // Unsets the variable on every way out of the test, so later tests get the default bound.
    const auto usual = qScopeGuard([] { qunsetenv("KORVA_ESPERA_OCUPADA_MS"); });
    QTemporaryDir dir;
    const QString archivo = dir.filePath(QStringLiteral("compartida.db"));
    auto otra = Db::abrirSQLite(archivo);
    auto propia = Db::abrirSQLite(archivo);
    Transaccion bloqueo(*otra);
    try {
        // Beginning the transaction, with no statement in it, is already expected to meet the lock
        // and throw.
        Transaccion t(*propia);
        ADD_FAILURE() << "wrote into a locked database";
    } catch (const DbError& e) {
        EXPECT_TRUE(
            e.texto.contains(QStringLiteral("ocupada por otro programa o estación; se esperó 2 segundos")))
            << e.texto.toStdString();
    }
}

TEST(SQLiteOcupada, AnOpeningOfANewFileAnotherProgramHoldsWaitsTheBoundOnceInAllAndSaysTheWaitMade) {
    QTemporaryDir dir;
    const QString archivo = dir.filePath(QStringLiteral("nueva.db"));
    // Another program making the new file holds it whole: every step of the
    // opening (reading its first bytes, its catalogue) finds it busy.
    auto otra = Db::abrirSQLiteTalCual(archivo, true);
    // In rollback journal mode BEGIN EXCLUSIVE takes the exclusive lock at once, which keeps other
    // connections from even reading.
    otra->ejecuta(QStringLiteral("BEGIN EXCLUSIVE"));
    // Gives the held file content, so the opening cannot treat it as an empty new file.
    otra->ejecuta(QStringLiteral("CREATE TABLE Suya (a)"));
    QElapsedTimer reloj;
    reloj.start();
    try {
        Db::abrirSQLite(archivo);
        ADD_FAILURE() << "opened a file another program holds";
    } catch (const DbError& e) {
        // The message names the absolute path with the platform's separators and the wait of the
        // default bound.
        EXPECT_TRUE(e.texto.startsWith(
            QStringLiteral(
                "La base de datos %1 está ocupada por otro programa o estación; se esperó 5 segundos.")
                .arg(QDir::toNativeSeparators(QFileInfo(archivo).absoluteFilePath()))))
            << e.texto.toStdString();
    }
    EXPECT_GE(reloj.elapsed(), Db::kEsperaOcupadaMs - 500);
    // Under the bound plus 2 s: the several steps of the opening waited once in all, not once
    // each.
    EXPECT_LT(reloj.elapsed(), Db::kEsperaOcupadaMs + 2000);
    // Once the other program lets it go, the file opens and gets the schema.
    otra->ejecuta(QStringLiteral("ROLLBACK"));
    EXPECT_TRUE(Db::abrirSQLite(archivo)->tieneEsquema());
}

class FallasMotorTest : public PruebaBD {};

TEST_F(FallasMotorTest, DuplicatesAndRefusedDeletesAreSaidInTheUsersWordsWithTheEnginesReason) {
    // A group and an item that refers to it: the group lets a duplicate key be tried, the item
    // makes deleting the group a refused reference.
    db().ejecuta(QStringLiteral("INSERT INTO GrupoM (GrupoM, Detalle) VALUES ('01', 'Ferreteria')"));
    db().ejecuta(QStringLiteral(
        "INSERT INTO Catalogo (CodigoItem, Descripcion, GrupoInventarioM) VALUES ('A', 'A', '01')"));
    struct Caso {
        const char* sql;
        const char* frase;
    } casos[] = {
        {"INSERT INTO GrupoM (GrupoM, Detalle) VALUES ('01', 'Otra')", kRegistroDuplicado},
        {"DELETE FROM GrupoM WHERE GrupoM = '01'", kReferenciaRechazada},
        // A required value missing: the reason, in the engine's words, comes
        // after the program's own sentence.
        {"INSERT INTO GrupoM (GrupoM, Detalle) VALUES (NULL, 'Sin codigo')", kDatoRechazado},
        {"INSERT INTO Catalogo (CodigoItem, Descripcion) VALUES (NULL, 'Sin codigo')", kDatoRechazado},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.sql);
        try {
            db().ejecuta(QString::fromLatin1(c.sql));
            ADD_FAILURE() << "accepted";
        } catch (const DbError& e) {
            // The text is expected as at least two lines: the program's sentence first, the
            // engine's reason on the next.
            const QStringList lineas = e.texto.split(QLatin1Char('\n'));
            ASSERT_GE(lineas.size(), 2) << e.texto.toStdString();
            EXPECT_EQ(lineas.first(), QString::fromUtf8(c.frase));
            EXPECT_FALSE(lineas.at(1).isEmpty());  // the engine's own reason follows
        }
    }
    // Any other failure is the engine's reason alone.
    try {
        db().ejecuta(QStringLiteral("SELECT * FROM NoExiste"));
    } catch (const DbError& e) {
        // Matched in any letter case, as engines report the table name in different cases.
        EXPECT_TRUE(e.texto.contains(QStringLiteral("NoExiste"), Qt::CaseInsensitive))
            << e.texto.toStdString();
    }
}

// For PostgreSQL the code alone picks the kind, and an empty code with a closed-connection reason
// still gives Conexion; for SQLite one code can give several kinds by its reason, e.g. 19 with
// UNIQUE is Duplicado, with FOREIGN KEY Referencia, with NOT NULL Dato, and 1 is Otra for a
// missing table but SinColumna for a missing column. Extended SQLite codes keep their primary code
// in the low byte: 2067 mod 256 and 1299 mod 256 are 19, 517 mod 256 is 5.
TEST(ClasificaFalla, EachEngineCodeHasItsKind) {
    struct Caso {
        Motor motor;
        const char* codigo;
        const char* razon;
        FallaMotor falla;
    } casos[] = {
        {Motor::PostgreSQL, "23505", "duplicate key value", FallaMotor::Duplicado},
        {Motor::PostgreSQL, "23503", "No se puede borrar", FallaMotor::Referencia},
        {Motor::PostgreSQL, "57P01", "terminating connection due to administrator command",
         FallaMotor::Conexion},
        {Motor::PostgreSQL, "08006", "", FallaMotor::Conexion},
        {Motor::PostgreSQL, "", "server closed the connection unexpectedly", FallaMotor::Conexion},
        {Motor::PostgreSQL, "42P01", "relation does not exist", FallaMotor::Otra},
        {Motor::SQLite, "19", "UNIQUE constraint failed: GrupoM.GrupoM", FallaMotor::Duplicado},
        {Motor::SQLite, "19", "FOREIGN KEY constraint failed", FallaMotor::Referencia},
        {Motor::SQLite, "19", "No se puede borrar: GrupoM.GrupoM en uso en Catalogo", FallaMotor::Referencia},
        {Motor::SQLite, "19", "NOT NULL constraint failed: X.Y", FallaMotor::Dato},
        {Motor::SQLite, "1299", "NOT NULL constraint failed: X.Y", FallaMotor::Dato},
        {Motor::SQLite, "20", "datatype mismatch", FallaMotor::Dato},
        {Motor::PostgreSQL, "23502", "null value in column violates not-null constraint", FallaMotor::Dato},
        {Motor::PostgreSQL, "23514", "new row violates check constraint", FallaMotor::Dato},
        {Motor::PostgreSQL, "22P02", "invalid input syntax for type integer", FallaMotor::Dato},
        {Motor::SQLite, "1", "no such table: NoExiste", FallaMotor::Otra},
        {Motor::SQLite, "2067", "UNIQUE constraint failed: GrupoM.GrupoM", FallaMotor::Duplicado},
        {Motor::SQLite, "5", "database is locked", FallaMotor::Ocupada},
        {Motor::SQLite, "517", "database is locked", FallaMotor::Ocupada},
        {Motor::PostgreSQL, "22003", "numeric field overflow", FallaMotor::Desborde},
        {Motor::PostgreSQL, "25006", "cannot execute UPDATE in a read-only transaction",
         FallaMotor::SoloLectura},
        {Motor::PostgreSQL, "42501", "permission denied for table usuarios_t", FallaMotor::Prohibida},
        {Motor::PostgreSQL, "42601", "cannot insert multiple commands into a prepared statement",
         FallaMotor::Varias},
        {Motor::PostgreSQL, "42703", "column \"numero\" does not exist", FallaMotor::SinColumna},
        {Motor::SQLite, "8", "attempt to write a readonly database", FallaMotor::SoloLectura},
        {Motor::SQLite, "23", "access to Usuarios_T.Password is prohibited", FallaMotor::Prohibida},
        {Motor::SQLite, "21", "Unable to execute multiple statements at a time", FallaMotor::Varias},
        {Motor::SQLite, "1", "no such column: Numero", FallaMotor::SinColumna},
        {Motor::SQLite, "21", "not an error", FallaMotor::Sentencia},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(ClasificaFalla(c.motor, QString::fromLatin1(c.codigo), QString::fromLatin1(c.razon)),
                  c.falla)
            << c.codigo << " " << c.razon;
    // A lost connection is the sentence alone: the client library's words
    // (in English) add nothing a user can act on.
    EXPECT_EQ(TextoFallaMotor(FallaMotor::Conexion, QStringLiteral("x")), QString::fromUtf8(kSinConexion));
    // The engine's English never follows these sentences; a missing column is
    // named.
    struct Texto {
        FallaMotor falla;
        const char* razon;
        QString esperado;
    } textos[] = {
        {FallaMotor::Desborde, "numeric field overflow", QString::fromUtf8(kNumeroFueraDeRango)},
        {FallaMotor::SoloLectura, "attempt to write a readonly database", QString::fromUtf8(kSoloLectura)},
        {FallaMotor::Prohibida, "permission denied for table usuarios_t",
         QString::fromUtf8(kLecturaProhibida)},
        {FallaMotor::Varias, "Unable to execute multiple statements at a time",
         QString::fromUtf8(kVariasSentencias)},
        {FallaMotor::Sentencia, "not an error", QString::fromUtf8(kSentenciaRechazada)},
        {FallaMotor::SinColumna, "no such column: Numero",
         QString::fromUtf8(kColumnaFaltante).arg(QStringLiteral("Numero"))},
        {FallaMotor::SinColumna, "column \"numero\" does not exist",
         QString::fromUtf8(kColumnaFaltante).arg(QStringLiteral("numero"))},
    };
    // Only SinColumna keeps part of the engine's text, the column name, taken from SQLite's "no
    // such column: Numero" as from PostgreSQL's quoted "numero".
    for (const Texto& t : textos)
        EXPECT_EQ(TextoFallaMotor(t.falla, QString::fromLatin1(t.razon)), t.esperado) << t.razon;
}

// [SERVER] and [DATABASE] reach the engine whole, and a value too long is
// refused at once naming its section.
TEST(ValoresConexion, TooLongValuesAreRefusedNamingTheirSection) {
    // A 300-character host, a 64-character database name, and a SQLite path of over 5000
    // characters; each must be refused naming the section it came from.
    struct Caso {
        QString servidor, base, seccion;
    } casos[] = {
        {QString(300, QLatin1Char('h')), QStringLiteral("korva"), QStringLiteral("[SERVER]")},
        {QStringLiteral("127.0.0.1"), QString(64, QLatin1Char('d')), QStringLiteral("[DATABASE]")},
        {QStringLiteral("SQLITE"), QStringLiteral("/tmp/") + QString(5000, QLatin1Char('f')),
         QStringLiteral("[DATABASE]")},
    };
    for (const Caso& c : casos) {
        QElapsedTimer reloj;
        reloj.start();
        try {
            AbreConexion(c.servidor, c.base);
            ADD_FAILURE() << "accepted";
        } catch (const DbError& e) {
            EXPECT_TRUE(e.texto.contains(c.seccion)) << e.texto.toStdString();
            EXPECT_TRUE(e.texto.contains(QStringLiteral("demasiado largo"))) << e.texto.toStdString();
        }
        // Under one second shows the length is checked before any connection is tried.
        EXPECT_LT(reloj.elapsed(), 1000);  // at once: no connection was tried
    }
}

// The values of KORVA_TEST_PG, to reach the test server as the program does.
QMap<QString, QString> ServidorPrueba() {
    // Splits on blanks into key=value pairs, cutting at the first '='; a pair with no '=' or
    // starting with one is skipped. E.g. "host=h port=5432" gives host to h and port to 5432.
    QMap<QString, QString> m;
    for (const QString& par :
         qEnvironmentVariable("KORVA_TEST_PG").split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const int i = par.indexOf(QLatin1Char('='));
        if (i > 0) m.insert(par.left(i), par.mid(i + 1));
    }
    return m;
}

class ValoresConexionPg : public PruebaBD {};

TEST_F(ValoresConexionPg, ADatabaseNameIsOneValueBlanksAndKeywordsIncluded) {
    if (!EnPostgres()) GTEST_SKIP() << "needs the PostgreSQL test server";
    const auto m = ServidorPrueba();
    // The user comes from the client's own configuration, as for the program.
    qputenv("PGUSER", m.value(QStringLiteral("user")).toUtf8());
    const QString servidor =
        m.value(QStringLiteral("host")) + QLatin1Char(':') + m.value(QStringLiteral("port"));
    Db* admin = &db();
    // The blank tests that the name reaches the server whole; the process id keeps runs apart.
    const QString nombre = QStringLiteral("korva prueba %1").arg(QCoreApplication::applicationPid());
    // Drops any database of that name left over, so the creation does not fail.
    admin->ejecuta(QStringLiteral("DROP DATABASE IF EXISTS \"%1\"").arg(nombre));
    admin->ejecuta(QStringLiteral("CREATE DATABASE \"%1\"").arg(nombre));
    {
        // Inside a block so the connection is closed before DROP DATABASE, which PostgreSQL
        // refuses while the database has connections.
        auto d = AbreConexion(servidor, nombre);
        EXPECT_EQ(d->valor(QStringLiteral("SELECT current_database()")).toString(), nombre);
        // A new empty database is expected to be brought to the current schema version on opening.
        EXPECT_EQ(d->versionEsquema(), VersionEsquemaActual());
    }
    admin->ejecuta(QStringLiteral("DROP DATABASE \"%1\"").arg(nombre));
    // The database's read-only role, which the superuser's opening made.
    admin->ejecuta(QStringLiteral("DROP ROLE IF EXISTS \"%1_consultas\"").arg(nombre));

    // Options written into the name stay in the name: no such database.
    try {
        // Were the name put into a connection string as text, user=x and password=y would become
        // options; the whole string is expected to be the database name, shown in the error, with
        // no user "x".
        AbreConexion(servidor, QStringLiteral("korva user=x password=y"));
        ADD_FAILURE() << "connected";
    } catch (const DbError& e) {
        EXPECT_TRUE(e.texto.contains(QStringLiteral("korva user=x password=y"))) << e.texto.toStdString();
        EXPECT_FALSE(e.texto.contains(QStringLiteral("\"x\""))) << e.texto.toStdString();
    }
    qunsetenv("PGUSER");
}

// A role the server refuses is named as the client library names it: what
// the administrator's guide tells apart (an operating-system login that is no
// role, a password missing or wrong).
TEST_F(ValoresConexionPg, TheClientLibrarysReasonIsKeptWhenTheLoginIsRefused) {
    if (!EnPostgres()) GTEST_SKIP() << "needs the PostgreSQL test server";
    const auto m = ServidorPrueba();
    // A role named with the process id, so it does not exist on the server.
    const QString rol = QStringLiteral("korva_nadie_%1").arg(QCoreApplication::applicationPid());
    qputenv("PGUSER", rol.toUtf8());
    try {
        AbreConexion(m.value(QStringLiteral("host")) + QLatin1Char(':') + m.value(QStringLiteral("port")),
                     m.value(QStringLiteral("dbname")));
        ADD_FAILURE() << "connected";
    } catch (const DbError& e) {
        EXPECT_TRUE(e.texto.startsWith(QStringLiteral("No se pudo abrir la base de datos.\n")))
            << e.texto.toStdString();
        EXPECT_TRUE(e.texto.contains(QStringLiteral("role \"%1\" does not exist").arg(rol)))
            << e.texto.toStdString();
    }
    qunsetenv("PGUSER");
}

TEST(ArchivosPrivados, TheDatabaseItsJournalsAndExportedFilesAreTheUsersAlone) {
    // With umask 0 any mode narrower than 0666 has to come from the program itself, not from the
    // process's mask.
    Umask abierta(0);
    QTemporaryDir dir;
    const QString archivo = dir.filePath(QStringLiteral("korva.db"));
    auto d = Db::abrirSQLite(archivo);
    // A write, so the -wal and -shm files exist to be checked.
    d->ejecuta(QStringLiteral("UPDATE Parametros SET Nit = '9'"));
    for (const QString& f : {archivo, archivo + QStringLiteral("-wal"), archivo + QStringLiteral("-shm")}) {
        ASSERT_TRUE(QFile::exists(f)) << f.toStdString();
        EXPECT_EQ(Modo(f), 0600) << f.toStdString();
    }
    // An accounting file, new and written over.
    const QString plano = dir.filePath(QStringLiteral("ALW01.TXT"));
    // Twice: the first opening creates the file, the second writes over it; both must leave 0600.
    for (int vez = 0; vez < 2; ++vez) {
        ArchivoInterfaz a(plano);
        a.Cierra();
        EXPECT_EQ(Modo(plano), 0600);
    }
    EXPECT_TRUE(CreaArchivoPrivado(dir.filePath(QStringLiteral("trabajo"))));
    EXPECT_EQ(Modo(dir.filePath(QStringLiteral("trabajo"))), 0600);
    // A second creation at the same path is expected to fail rather than take over the file.
    EXPECT_FALSE(CreaArchivoPrivado(dir.filePath(QStringLiteral("trabajo"))));  // never over another file
}

// A PDF the user saves is the user's document: a new one gets the mode the
// process's umask gives (not the private mode of the program's own files), and
// one written over keeps the mode it had.
TEST(ArchivosPrivados, ASavedPdfFollowsTheUmask) {
    // A umask can only be read by setting one; the old value is set back at once.
    const mode_t mascara = ::umask(0);
    ::umask(mascara);
    QTemporaryDir dir;
    DocumentoReporte doc;
    doc.titulo = QStringLiteral("Prueba");
    const QString pdf = dir.filePath(QStringLiteral("reporte.pdf"));
    doc.guardaPdf(pdf);
    ASSERT_TRUE(QFile::exists(pdf));
    // E.g. with a mask of 022, 0666 & ~022 gives 0644.
    EXPECT_EQ(Modo(pdf), int(0666 & ~mascara));
    // A mode of its own, so the second save can show an existing file keeps its mode.
    ASSERT_EQ(::chmod(QFile::encodeName(pdf).constData(), 0640), 0);
    doc.guardaPdf(pdf);
    EXPECT_EQ(Modo(pdf), 0640);
}

TEST(Bloqueo, TheInstanceLockLivesOnlyInAFolderOfTheUsersOwn) {
    Umask abierta(0);
    QTemporaryDir dir;
    const QString compartida = dir.filePath(QStringLiteral("tmp"));
    QDir().mkpath(compartida);
    // A folder anyone can write to: no lock is taken there and no lock file is left.
    QFile::setPermissions(compartida, QFileDevice::Permissions(0x7777));  // rwx for everyone
    EXPECT_FALSE(OtraCopiaEnEjecucion(compartida));
    EXPECT_FALSE(QFile::exists(compartida + QStringLiteral("/korva.lock")));
    EXPECT_FALSE(OtraCopiaEnEjecucion(dir.filePath(QStringLiteral("no-existe"))));

    const QString propia = dir.filePath(QStringLiteral("run"));
    QDir().mkpath(propia);
    // A folder only its owner can use is accepted, and the lock file in it is expected as 0600.
    QFile::setPermissions(propia, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    EXPECT_FALSE(OtraCopiaEnEjecucion(propia));
    EXPECT_EQ(Modo(propia + QStringLiteral("/korva.lock")), 0600);
}

TEST(Bloqueo, WithoutARuntimeFolderTheMarkGoesToAPrivateFolderOfTheUsers) {
    Umask abierta(0);
    QTemporaryDir casa;
    // Saved first so the end of the test can put them back; isNull tells an unset variable from an
    // empty one.
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR"), home = qgetenv("HOME");
    qputenv("HOME", QFile::encodeName(casa.path()));
    // Two cases, the variable unset and naming a missing folder; both are expected to fall back to
    // .cache/korva under HOME, made 0700.
    for (const char* sinCarpeta : {"", "/no/existe"}) {
        SCOPED_TRACE(sinCarpeta);
        if (*sinCarpeta)
            qputenv("XDG_RUNTIME_DIR", sinCarpeta);
        else
            qunsetenv("XDG_RUNTIME_DIR");
        const QString dir = CarpetaInstancia();
        EXPECT_EQ(dir, casa.path() + QStringLiteral("/.cache/korva"));
        EXPECT_EQ(Modo(dir), 0700);
    }
    // A runtime folder of his own is used as it is.
    QTemporaryDir run;
    // Only the owner may read, write and enter it, as a runtime folder of the user's own must be.
    QFile::setPermissions(run.path(),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(run.path()));
    EXPECT_EQ(CarpetaInstancia(), run.path());
    // Puts XDG_RUNTIME_DIR back as it was: unset if it had been unset, its saved value otherwise.
    if (runtime.isNull())
        qunsetenv("XDG_RUNTIME_DIR");
    else
        qputenv("XDG_RUNTIME_DIR", runtime);
    qputenv("HOME", home);
}

}  // namespace
