// Workstations that start at the same moment on a database no one has opened
// yet (a new PostgreSQL database, a new SQLite file), or on one made by an
// earlier version: each is a program of its own (this test program started
// again, running only AperturaSimultanea.UnaApertura), all wait for one
// signal, then open the database. Every one opens it; the schema is made, or
// brought up, once; the restricted role is made, and said, once.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>
#include <QThread>
#include <set>

#include "platform/Db.h"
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

// `n` programs open `destino` at the same moment; each one's end is waited for
// a bounded time.
std::vector<Apertura> abreALaVez(int n, const QString& destino) {
    QTemporaryDir dir;
    const QString senal = dir.filePath(QStringLiteral("ya"));
    QProcessEnvironment entorno = QProcessEnvironment::systemEnvironment();
    entorno.insert(QString::fromLatin1(kDestino), destino);
    entorno.insert(QString::fromLatin1(kSenal), senal);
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

TEST(AperturaSimultanea, TwoProgramsMakingTheSameNewFileBothOpenItWithTheSchemaWhole) {
    if (prueba::EnPostgres()) GTEST_SKIP() << "runs in the SQLite pass";
    QTemporaryDir dir;
    const QString archivo = dir.filePath(QStringLiteral("nueva.db"));
    const std::set<QString> esquema = objetos(*Db::abrirSQLite(dir.filePath(QStringLiteral("sola.db"))));
    // Several rounds: the two programs meet at a different point of the
    // making each time.
    for (int ronda = 0; ronda < 3; ++ronda) {
        SCOPED_TRACE(ronda);
        for (const char* resto : {"", "-wal", "-shm"}) QFile::remove(archivo + QLatin1String(resto));
        EXPECT_TRUE(todasAbiertas(abreALaVez(2, QStringLiteral("sqlite:") + archivo)).isEmpty());
        // The file is whole and in WAL mode, with the schema once: the same
        // objects as a file one program made alone, one version row, one
        // administrator.
        const auto db = Db::abrirSQLiteTalCual(archivo);
        EXPECT_EQ(db->valor(QStringLiteral("PRAGMA journal_mode")).toString(), QStringLiteral("wal"));
        EXPECT_EQ(db->valor(QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"));
        EXPECT_EQ(objetos(*db), esquema);
        EXPECT_EQ(db->valor(QStringLiteral("SELECT COUNT(*) FROM VersionEsquema")).toInt(), 1);
        EXPECT_EQ(db->valor(QStringLiteral("SELECT COUNT(*) FROM Usuarios_T WHERE Login = 'admin'")).toInt(),
                  1);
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
    // The one that made the role said so; no other did.
    EXPECT_EQ(avisos, QStringList{TextoRolCreado(rol, base)});
    const auto db = Db::abrirPostgresConexion(conexion());
    EXPECT_EQ(db->tomaAvisoAdministrador(), QString());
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

}  // namespace
