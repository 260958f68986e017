// Workstations that start at the same moment on a database no one has opened
// yet (a new PostgreSQL database, a new SQLite file), or on one made by an
// earlier version: each is a program of its own (this test program started
// again, running only AperturaSimultanea.UnaApertura), all wait for one
// signal, then open the database. Every one opens it; the schema is made, or
// brought up, once; the restricted role is made, and said, once. Workstations
// that load the demo company at once (the program itself, `korva
// --crear-demo`) load it once, however long the load holds the database;
// an opening or a load kept waiting by another that prepares the database
// gives up after a bounded wait, and says so.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTextStream>
#include <QThread>
#include <atomic>
#include <set>
#include <thread>

#include "platform/Db.h"
#include "platform/ErroresMotor.h"
#include "platform/Migraciones.h"
#include "platform/RolConsultas.h"
#include "support/BaseDatosPrueba.h"

using namespace korva;
using korva::prueba::ComoAdministrador;

namespace {

// What a program started by abreALaVez reads from its environment: the
// database ("sqlite:<file>" or "pg:<connection>") and the file whose
// appearance is the signal to open.
constexpr const char* kDestino = "KORVA_APERTURA_DESTINO";
constexpr const char* kSenal = "KORVA_APERTURA_SENAL";
// What it answers on its output, one line each.
const QString kAbierta = QStringLiteral("apertura: abierta");
const QString kAviso = QStringLiteral("apertura: aviso: ");
const QString kFalla = QStringLiteral("apertura: falla: ");

// What became of one program: its exit code and its output.
struct Apertura {
    int codigo = -1;
    QString salida;
};

// What became of each program, its end waited for a bounded time.
std::vector<Apertura> terminan(std::vector<std::unique_ptr<QProcess>>& programas) {
    std::vector<Apertura> r;
    for (auto& p : programas) {
        Apertura a;
        if (p->waitForFinished(180000)) {
            a.codigo = p->exitStatus() == QProcess::NormalExit ? p->exitCode() : -1;
        } else {
            ADD_FAILURE() << "a program did not end";
            p->kill();
            p->waitForFinished(10000);
        }
        a.salida = QString::fromUtf8(p->readAll());
        r.push_back(a);
    }
    return r;
}

// `n` programs open `destino` at the same moment; each one's end is waited for
// a bounded time. `mas`: settings added to their environment.
std::vector<Apertura> abreALaVez(int n, const QString& destino, const QStringList& mas = {}) {
    QTemporaryDir dir;
    const QString senal = dir.filePath(QStringLiteral("ya"));
    QProcessEnvironment entorno = QProcessEnvironment::systemEnvironment();
    entorno.insert(QString::fromLatin1(kDestino), destino);
    entorno.insert(QString::fromLatin1(kSenal), senal);
    for (const QString& v : mas)
        entorno.insert(v.section(QLatin1Char('='), 0, 0), v.section(QLatin1Char('='), 1));
    // GoogleTest's own settings of this run (its report file, its shards)
    // are not the programs' to take.
    for (const QString& v : entorno.keys())
        if (v.startsWith(QLatin1String("GTEST_"))) entorno.remove(v);
    std::vector<std::unique_ptr<QProcess>> programas;
    for (int i = 0; i < n; ++i) {
        auto p = std::make_unique<QProcess>();
        p->setProcessEnvironment(entorno);
        p->setProcessChannelMode(QProcess::MergedChannels);
        p->start(QCoreApplication::applicationFilePath(),
                 {QStringLiteral("--gtest_filter=AperturaSimultanea.UnaApertura")});
        EXPECT_TRUE(p->waitForStarted(30000)) << "program " << i << " did not start";
        programas.push_back(std::move(p));
    }
    // Each program is started and waiting; all are let go at once.
    QFile f(senal);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    return terminan(programas);
}

// `n` workstations run `korva --crear-demo` at once on the database that
// `setup` (the settings file's text) names: the program itself, copied into a
// folder of its own beside that settings file, with `entorno` added to its
// environment.
std::vector<Apertura> demoALaVez(int n, const QByteArray& setup, const QStringList& entorno = {}) {
    QTemporaryDir dir;
    const QString programa = dir.filePath(QStringLiteral("korva"));
    EXPECT_TRUE(QFile::copy(QStringLiteral(KORVA_PROGRAMA), programa));
    QFile f(dir.filePath(QStringLiteral("KORVA.TXT")));
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(setup);
    f.close();
    QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
    // No settings file of the user's or of this machine's is read first.
    e.insert(QStringLiteral("HOME"), dir.path());
    for (const QString& v : entorno)
        e.insert(v.section(QLatin1Char('='), 0, 0), v.section(QLatin1Char('='), 1));
    std::vector<std::unique_ptr<QProcess>> programas;
    for (int i = 0; i < n; ++i) {
        auto p = std::make_unique<QProcess>();
        p->setProcessEnvironment(e);
        p->setProcessChannelMode(QProcess::MergedChannels);
        p->start(programa, {QStringLiteral("--crear-demo")});
        programas.push_back(std::move(p));
    }
    return terminan(programas);
}

// One loaded the demo; every other one said, in one sentence and with the
// status of a second run, that the database already holds data, and showed
// no engine error.
void unaCargaYLasDemasYaTienenDatos(const std::vector<Apertura>& cargas) {
    int cargadas = 0;
    for (const Apertura& a : cargas) {
        const std::string salida = a.salida.toStdString();
        if (a.codigo == 0) {
            ++cargadas;
            EXPECT_TRUE(a.salida.contains(QStringLiteral("empresa de demostración cargada"))) << salida;
            continue;
        }
        EXPECT_EQ(a.codigo, 1) << salida;
        // The sentence stands last, on a line of its own; before it there
        // can only be the opening's notice, when this workstation's opening
        // was the one that made the database's read-only role.
        const QStringList lineas = a.salida.trimmed().split(QLatin1Char('\n'));
        EXPECT_TRUE(
            lineas.last().contains(QStringLiteral("ya tiene datos; no se cargó la empresa de demostración")))
            << salida;
        if (lineas.size() > 1)
            EXPECT_TRUE(
                lineas.first().startsWith(QStringLiteral("korva: Se creó en el servidor PostgreSQL el rol ")))
                << salida;
        for (const char* mal : {"UNIQUE", "duplicate", "constraint", "Ya existe", "ocupada"})
            EXPECT_FALSE(a.salida.contains(QLatin1String(mal), Qt::CaseInsensitive)) << salida;
    }
    EXPECT_EQ(cargadas, 1);
}

// The demo company's rows, once: its three warehouses and 33 items, its
// users besides the administrator.
void demoUnaVez(Db& db) {
    EXPECT_EQ(db.valor(QStringLiteral("SELECT COUNT(*) FROM Bodegas")).toInt(), 3);
    EXPECT_EQ(db.valor(QStringLiteral("SELECT COUNT(*) FROM Catalogo")).toInt(), 33);
    EXPECT_EQ(db.valor(QStringLiteral("SELECT COUNT(*) FROM VersionEsquema")).toInt(), 1);
    EXPECT_EQ(db.valor(QStringLiteral("SELECT COUNT(*) FROM Usuarios_T WHERE Login = 'admin'")).toInt(), 1);
}

// Every program opened the database; answers the notices they were given
// for the administrator.
QStringList todasAbiertas(const std::vector<Apertura>& aperturas) {
    QStringList avisos;
    for (const Apertura& a : aperturas) {
        EXPECT_EQ(a.codigo, 0) << a.salida.toStdString();
        EXPECT_TRUE(a.salida.contains(kAbierta)) << a.salida.toStdString();
        for (const QString& linea : a.salida.split(QLatin1Char('\n')))
            if (linea.startsWith(kAviso)) avisos << linea.mid(kAviso.size());
    }
    return avisos;
}

// A database as the version before the current one left it: its version's
// row and the view the step to the current version makes anew.
void comoVersionAnterior(Db& db) {
    db.ejecutaScript(QStringLiteral(R"(
        DROP VIEW CON_RecibidoLineas;
        CREATE VIEW CON_RecibidoLineas AS
        SELECT ComprasDetalle.NumeroDoc, ComprasDetalle.IdxId, ComprasDetalle.CantidadRecibida
        FROM ComprasDetalle;
        DELETE FROM VersionEsquema;
    )"));
    db.ejecuta(QStringLiteral("INSERT INTO VersionEsquema (Version, Fecha) VALUES (1, ?)"),
               {QDateTime(QDate(2026, 1, 5), QTime(8, 0))});
}

// The step was applied once: the version before and the current one, one row
// each; the view is the current one (it reads the reception lines).
void actualizadaUnaVez(Db& db) {
    QList<int> versiones;
    for (const QVariantList& f :
         db.filas(QStringLiteral("SELECT Version FROM VersionEsquema ORDER BY Version")))
        versiones << f.value(0).toInt();
    EXPECT_EQ(versiones, (QList<int>{1, VersionEsquemaActual()}));
    db.ejecuta(QStringLiteral("INSERT INTO Compras (NumeroDoc, Estado) VALUES (904, 'RE')"));
    db.ejecuta(
        QStringLiteral("INSERT INTO ComprasDetalle (NumeroDoc, IdxId, CodigoItem, CantidadPedida) VALUES "
                       "(904, 0, 'A1', 10)"));
    db.ejecuta(
        QStringLiteral("INSERT INTO RecepcionesDetalle (NumeroDoc, Factura, IdxId, CodigoItem, "
                       "CantidadRecibida, IdxIdCompra) "
                       "VALUES (904, 'F1', 0, 'A1', 4, 0)"));
    EXPECT_EQ(
        db.valor(QStringLiteral("SELECT CantidadRecibida FROM CON_RecibidoLineas WHERE NumeroDoc = 904"))
            .toDouble(),
        4.0);
}

// One workstation's opening, when a test of this file started the program
// for it: waits for the signal, opens the database, says what became of it.
TEST(AperturaSimultanea, UnaApertura) {
    const QString destino = qEnvironmentVariable(kDestino);
    if (destino.isEmpty()) GTEST_SKIP() << "runs in the programs the other tests of this file start";
    const QString senal = qEnvironmentVariable(kSenal);
    // Up to a minute, in steps of 5 ms.
    for (int i = 0; i < 12000 && !QFileInfo::exists(senal); ++i) QThread::msleep(5);
    ASSERT_TRUE(QFileInfo::exists(senal)) << "the signal never came";
    QTextStream salida(stdout);
    try {
        const std::unique_ptr<Db> db = destino.startsWith(QLatin1String("sqlite:"))
                                           ? Db::abrirSQLite(destino.mid(7))
                                           : Db::abrirPostgresConexion(destino.mid(3));
        EXPECT_EQ(db->versionEsquema(), VersionEsquemaActual());
        salida << kAbierta << '\n';
        if (const QString aviso = db->tomaAvisoAdministrador(); !aviso.isEmpty())
            salida << kAviso << QString(aviso).replace(QLatin1Char('\n'), QLatin1Char(' ')) << '\n';
    } catch (const DbError& e) {
        salida << kFalla << e.texto << '\n';
        ADD_FAILURE() << e.texto.toStdString();
    }
}

// The names of the tables, views and triggers of an SQLite file.
std::set<QString> objetos(Db& db) {
    std::set<QString> r;
    for (const QVariantList& f : db.filas(QStringLiteral("SELECT type || ' ' || name FROM sqlite_master")))
        r.insert(f.value(0).toString());
    return r;
}

TEST(AperturaSimultanea, ProgramsMakingTheSameNewFileAllOpenItWithTheSchemaWhole) {
    if (prueba::EnPostgres()) GTEST_SKIP() << "runs in the SQLite pass";
    QTemporaryDir dir;
    const QString archivo = dir.filePath(QStringLiteral("nueva.db"));
    const std::set<QString> esquema = objetos(*Db::abrirSQLite(dir.filePath(QStringLiteral("sola.db"))));
    // Several rounds of each number of programs: they meet at a different
    // point of the making each time (the switch to WAL, the catalogue read
    // while another writes the file's first pages), where SQLite may answer
    // busy without waiting.
    const struct { int programas, rondas; } casos[] = {{2, 3}, {4, 10}, {8, 10}};
    for (const auto& caso : casos)
        for (int ronda = 0; ronda < caso.rondas; ++ronda) {
            SCOPED_TRACE(testing::Message() << caso.programas << " programs, round " << ronda);
            for (const char* resto : {"", "-wal", "-shm"}) QFile::remove(archivo + QLatin1String(resto));
            // Built with the sanitizers on a loaded machine, making the schema
            // can outlast the five seconds the others wait for a busy file;
            // that bound has tests of its own (SQLiteOcupada), this one is
            // about the file made once and whole.
            EXPECT_TRUE(todasAbiertas(abreALaVez(caso.programas, QStringLiteral("sqlite:") + archivo,
                                                 {QStringLiteral("KORVA_ESPERA_OCUPADA_MS=60000")}))
                            .isEmpty());
            // The file is whole and in WAL mode, with the schema once: the same
            // objects as a file one program made alone, one version row, one
            // administrator.
            const auto db = Db::abrirSQLiteTalCual(archivo);
            EXPECT_EQ(db->valor(QStringLiteral("PRAGMA journal_mode")).toString(), QStringLiteral("wal"));
            EXPECT_EQ(db->valor(QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"));
            EXPECT_EQ(objetos(*db), esquema);
            EXPECT_EQ(db->valor(QStringLiteral("SELECT COUNT(*) FROM VersionEsquema")).toInt(), 1);
            EXPECT_EQ(
                db->valor(QStringLiteral("SELECT COUNT(*) FROM Usuarios_T WHERE Login = 'admin'")).toInt(),
                1);
        }
}

TEST(AperturaSimultanea, EightDemoLoadsAtOnceOnANewFileBesideBusyLoopsLoadItOnceAndTheOthersSayItHasData) {
    if (prueba::EnPostgres()) GTEST_SKIP() << "runs in the SQLite pass";
    // Loops that keep every processor busy: the load is slow and the
    // programs are let run in any order.
    std::atomic<bool> fin{false};
    std::vector<std::thread> ocupados;
    for (int i = 0; i < std::max(2, QThread::idealThreadCount()); ++i)
        ocupados.emplace_back([&fin] {
            while (!fin.load(std::memory_order_relaxed)) {
            }
        });
    const auto paran = qScopeGuard([&] {
        fin = true;
        for (std::thread& t : ocupados) t.join();
    });
    // The usual wait for a busy file cut to 50 ms: far shorter than a load
    // holds the file, so the others wait for it with the load's own bound,
    // from their opening on, or not at all. Several rounds: programs started
    // one after another meet at a different point each time (their opening,
    // the load's transaction).
    for (int ronda = 0; ronda < 6; ++ronda) {
        SCOPED_TRACE(ronda);
        QTemporaryDir dir;
        const QString archivo = dir.filePath(QStringLiteral("demo.db"));
        unaCargaYLasDemasYaTienenDatos(
            demoALaVez(8, QStringLiteral("[SERVER],SQLITE\n[DATABASE],%1\n").arg(archivo).toUtf8(),
                       {QStringLiteral("KORVA_ESPERA_OCUPADA_MS=50")}));
        const auto db = Db::abrirSQLiteTalCual(archivo);
        EXPECT_EQ(db->valor(QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"));
        demoUnaVez(*db);
    }
}

TEST(AperturaSimultanea, ADemoLoadKeptWaitingByAnotherProgramGivesUpAfterTheLoadsBoundAndSaysTheWaitMade) {
    if (prueba::EnPostgres()) GTEST_SKIP() << "runs in the SQLite pass";
    // Another program holds the file at each place the load waits for it:
    // a new file it is making (the opening), a database with the schema it
    // is writing (the load's transaction).
    const struct {
        const char* lugar;
        bool nueva;
    } casos[] = {{"the opening", true}, {"the load", false}};
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.lugar);
        QTemporaryDir dir;
        const QString archivo = dir.filePath(QStringLiteral("demo.db"));
        std::unique_ptr<Db> otra;
        if (caso.nueva) {
            otra = Db::abrirSQLiteTalCual(archivo, true);
            otra->ejecuta(QStringLiteral("BEGIN EXCLUSIVE"));
            otra->ejecuta(QStringLiteral("CREATE TABLE Suya (a)"));
        } else {
            otra = Db::abrirSQLite(archivo);
            otra->ejecuta(QStringLiteral("BEGIN IMMEDIATE"));
        }
        const QByteArray setup = QStringLiteral("[SERVER],SQLITE\n[DATABASE],%1\n").arg(archivo).toUtf8();
        // The load's bound cut to 2 seconds, under the usual 5 of a busy file.
        const std::vector<Apertura> r =
            demoALaVez(1, setup, {QStringLiteral("KORVA_ESPERA_PREPARACION_MS=2000")});
        ASSERT_EQ(r.size(), 1u);
        EXPECT_EQ(r[0].codigo, 1);
        // The wait made, in the program's words alone.
        const QRegularExpressionMatch espera =
            QRegularExpression(QStringLiteral("se esperó (\\d+) segundos")).match(r[0].salida);
        ASSERT_TRUE(espera.hasMatch()) << r[0].salida.toStdString();
        EXPECT_GE(espera.captured(1).toInt(), 2);
        EXPECT_LT(espera.captured(1).toInt(), 5);
        // The opening's refusal names the settings' server and database first.
        const QString cabecera =
            caso.nueva
                ? QStringLiteral("No se pudo abrir la base de datos.\nServidor: SQLITE\nBase Datos: %1\n")
                      .arg(archivo)
                : QString();
        EXPECT_EQ(r[0].salida.trimmed(),
                  cabecera + TextoBaseOcupada(archivo, espera.captured(1).toInt() * 1000));
        // Once the other program lets it go, the load loads.
        otra->ejecuta(QStringLiteral("ROLLBACK"));
        otra.reset();
        const std::vector<Apertura> luego = demoALaVez(1, setup);
        ASSERT_EQ(luego.size(), 1u);
        EXPECT_EQ(luego[0].codigo, 0) << luego[0].salida.toStdString();
        demoUnaVez(*Db::abrirSQLiteTalCual(archivo));
    }
}

TEST(AperturaSimultanea, TwoProgramsOpeningAnEarlierFileApplyTheStepOnce) {
    if (prueba::EnPostgres()) GTEST_SKIP() << "runs in the SQLite pass";
    QTemporaryDir dir;
    const QString archivo = dir.filePath(QStringLiteral("anterior.db"));
    comoVersionAnterior(*Db::abrirSQLite(archivo));
    EXPECT_TRUE(todasAbiertas(abreALaVez(2, QStringLiteral("sqlite:") + archivo)).isEmpty());
    actualizadaUnaVez(*Db::abrirSQLiteTalCual(archivo));
}

// A new company's database, owned by a login role that may make roles, no
// schema in it yet; its read-only role is named after it (roles belong to
// the whole server, which other test programs share).
class AperturaSimultaneaPg : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!prueba::EnPostgres()) GTEST_SKIP() << "runs in the PostgreSQL pass";
        const QString sufijo = QString::number(QCoreApplication::applicationPid());
        dueno = QStringLiteral("korva_as_") + sufijo;
        base = dueno + QStringLiteral("_bd");
        // The database's own read-only role, named after it.
        rol = base + QStringLiteral("_consultas");
        ComoAdministrador(QStringLiteral("postgres"),
                          {QStringLiteral("CREATE ROLE %1 LOGIN CREATEROLE").arg(dueno),
                           QStringLiteral("CREATE DATABASE %1 OWNER %2").arg(base, dueno)});
    }
    void TearDown() override {
        if (!prueba::EnPostgres()) return;
        ComoAdministrador(QStringLiteral("postgres"),
                          {QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(base),
                           QStringLiteral("DROP ROLE IF EXISTS %1").arg(rol),
                           QStringLiteral("DROP ROLE IF EXISTS %1").arg(dueno)});
    }
    QString conexion() const { return prueba::ConexionComo(dueno, base); }

    QString rol, dueno, base;
};

TEST_F(AperturaSimultaneaPg, EightFirstOpeningsOfANewDatabaseAllOpenAndTheSchemaAndRoleAreMadeOnce) {
    const QStringList avisos = todasAbiertas(abreALaVez(8, QStringLiteral("pg:") + conexion()));
    const auto db = Db::abrirPostgresConexion(conexion());
    EXPECT_EQ(db->tomaAvisoAdministrador(), QString());
    // The one that made the role said so (with what only a superuser may
    // still do); no other did.
    ASSERT_EQ(avisos.size(), 1);
    EXPECT_TRUE(avisos.first().startsWith(TextoRolCreado(rol, base) + QLatin1Char(' ')))
        << avisos.first().toStdString();
    EXPECT_TRUE(db->existe(QStringLiteral("SELECT 1 FROM pg_roles WHERE rolname = ?"), {rol}));
    // The connection's role may take it (set_config, kept from PUBLIC by a
    // superuser alone, is left to the administrator's command).
    EXPECT_TRUE(LeeEstadoRolConsultas(*db).miembro);
    EXPECT_EQ(db->valor(QStringLiteral("SELECT COUNT(*) FROM VersionEsquema")).toInt(), 1);
    EXPECT_EQ(db->valor(QStringLiteral("SELECT COUNT(*) FROM Usuarios_T WHERE Login = 'admin'")).toInt(), 1);

    // The same database as the version before left it: eight workstations
    // of the new version bring it up at once; the step is applied once.
    comoVersionAnterior(*db);
    EXPECT_TRUE(todasAbiertas(abreALaVez(8, QStringLiteral("pg:") + conexion())).isEmpty());
    actualizadaUnaVez(*db);
}

TEST_F(AperturaSimultaneaPg, EightDemoLoadsAtOnceOnANewDatabaseLoadItOnceAndTheOthersSayItHasData) {
    // The server of the settings file, the login by the client library's own
    // variable.
    const QRegularExpressionMatch host =
        QRegularExpression(QStringLiteral("host=(\\S+)")).match(qEnvironmentVariable("KORVA_TEST_PG"));
    const QRegularExpressionMatch puerto =
        QRegularExpression(QStringLiteral("port=(\\d+)")).match(qEnvironmentVariable("KORVA_TEST_PG"));
    ASSERT_TRUE(host.hasMatch());
    const QString servidor =
        host.captured(1) + (puerto.hasMatch() ? QLatin1Char(':') + puerto.captured(1) : QString());
    unaCargaYLasDemasYaTienenDatos(
        demoALaVez(8, QStringLiteral("[SERVER],%1\n[DATABASE],%2\n").arg(servidor, base).toUtf8(),
                   {QStringLiteral("PGUSER=") + dueno}));
    demoUnaVez(*Db::abrirPostgresConexion(conexion()));
}

TEST_F(AperturaSimultaneaPg, AnOpeningKeptWaitingByAnotherPreparingTheDatabaseGivesUpAfterTheBoundAndSaysSo) {
    Db::abrirPostgresConexion(conexion()).reset();
    // Another workstation in the middle of preparing the database: it holds
    // the lock of preparing it.
    auto otra = Db::abrirPostgresConexion(conexion());
    otra->valor(QStringLiteral("SELECT pg_advisory_lock(hashtext(CAST(? AS text)))"),
                {QStringLiteral("korva_esquema:")});
    qputenv("KORVA_ESPERA_PREPARACION_MS", "2000");
    const auto sinLimite = qScopeGuard([] { qunsetenv("KORVA_ESPERA_PREPARACION_MS"); });
    QElapsedTimer reloj;
    reloj.start();
    try {
        Db::abrirPostgresConexion(conexion());
        ADD_FAILURE() << "opened while another workstation prepared the database";
    } catch (const DbError& e) {
        // The wait said is the wait made.
        const qint64 espera = reloj.elapsed();
        EXPECT_GE(espera, 2000);
        EXPECT_LT(espera, 10000);
        EXPECT_EQ(e.texto, QStringLiteral("Otra estación está preparando la base de datos %1; se esperó %2 "
                                          "segundos. Intente de nuevo en unos momentos.")
                               .arg(otra->descripcion())
                               .arg(qRound(espera / 1000.0)));
    }
    // Once it is done, the next opening opens.
    otra->valor(QStringLiteral("SELECT pg_advisory_unlock(hashtext(CAST(? AS text)))"),
                {QStringLiteral("korva_esquema:")});
    EXPECT_EQ(Db::abrirPostgresConexion(conexion())->versionEsquema(), VersionEsquemaActual());
}

}  // namespace
