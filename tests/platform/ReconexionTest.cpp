// A PostgreSQL server restarted under a running program: the next action
// reopens the connection on its own when no transaction was open; an action
// inside a transaction fails whole with "No hay conexión con la base de datos"
// and the one after it reconnects. Runs on a private server the test starts,
// in the PostgreSQL pass of the suite.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <functional>

#include "comun/Estado.h"
#include "platform/Db.h"
#include "platform/ErroresMotor.h"
#include "support/BaseDatosPrueba.h"

using namespace korva;

namespace {

// A TCP port nobody listens on now, as the system hands one out.
int PuertoLibre() {
    const int s = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t n = sizeof a;
    int puerto = 0;
    if (::bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0 &&
        ::getsockname(s, reinterpret_cast<sockaddr*>(&a), &n) == 0)
        puerto = ntohs(a.sin_port);
    ::close(s);
    return puerto;
}

// A throwaway server in a temporary folder, run as "postgres" when the test
// runs as the superuser (the server refuses root).
class ServidorPrivado {
  public:
    ServidorPrivado() {
        const QStringList bins =
            QDir(QStringLiteral("/usr/lib/postgresql")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
        if (bins.isEmpty() || !dir_.isValid()) return;
        bin_ = QStringLiteral("/usr/lib/postgresql/%1/bin/").arg(bins.last());
        puerto_ = PuertoLibre();
        QFile::setPermissions(dir_.path(), QFileDevice::Permissions(0x7755));
        if (geteuid() == 0)
            QProcess::execute(QStringLiteral("chown"), {QStringLiteral("postgres"), dir_.path()});
        listo_ = corre(QStringLiteral("initdb"),
                       {QStringLiteral("-D"), datos(), QStringLiteral("-A"), QStringLiteral("trust"),
                        QStringLiteral("-U"), QStringLiteral("postgres")}) &&
                 corre(QStringLiteral("pg_ctl"), {QStringLiteral("-D"), datos(), QStringLiteral("-w"),
                                                  QStringLiteral("-l"), dir_.filePath(QStringLiteral("log")),
                                                  QStringLiteral("-o"), opciones(), QStringLiteral("start")});
    }
    ~ServidorPrivado() {
        if (!bin_.isEmpty())
            corre(QStringLiteral("pg_ctl"), {QStringLiteral("-D"), datos(), QStringLiteral("-m"),
                                             QStringLiteral("immediate"), QStringLiteral("stop")});
    }
    bool listo() const { return listo_; }
    QString conexion() const {
        return QStringLiteral("host=127.0.0.1 port=%1 user=postgres dbname=postgres").arg(puerto_);
    }
    bool para() {
        return corre(QStringLiteral("pg_ctl"),
                     {QStringLiteral("-D"), datos(), QStringLiteral("-w"), QStringLiteral("-m"),
                      QStringLiteral("fast"), QStringLiteral("stop")});
    }
    bool arranca() {
        return corre(QStringLiteral("pg_ctl"), {QStringLiteral("-D"), datos(), QStringLiteral("-w"),
                                                QStringLiteral("-l"), dir_.filePath(QStringLiteral("log")),
                                                QStringLiteral("-o"), opciones(), QStringLiteral("start")});
    }
    bool reinicia() {
        return corre(QStringLiteral("pg_ctl"),
                     {QStringLiteral("-D"), datos(), QStringLiteral("-w"), QStringLiteral("-m"),
                      QStringLiteral("fast"), QStringLiteral("-o"), opciones(), QStringLiteral("restart")});
    }

  private:
    QString datos() const { return dir_.filePath(QStringLiteral("data")); }
    QString opciones() const {
        return QStringLiteral("-p %1 -k %2 -c listen_addresses=127.0.0.1 -c fsync=off")
            .arg(puerto_)
            .arg(dir_.path());
    }
    bool corre(const QString& programa, QStringList argumentos) const {
        QString p = bin_ + programa;
        if (geteuid() == 0) {
            argumentos.prepend(p);
            argumentos.prepend(QStringLiteral("--"));
            argumentos.prepend(QStringLiteral("postgres"));
            argumentos.prepend(QStringLiteral("-u"));
            p = QStringLiteral("runuser");
        }
        QProcess pr;
        pr.setProcessChannelMode(QProcess::MergedChannels);
        pr.start(p, argumentos);
        if (!pr.waitForFinished(60000)) return false;
        return pr.exitStatus() == QProcess::NormalExit && pr.exitCode() == 0;
    }
    QTemporaryDir dir_;
    QString bin_;
    int puerto_ = 0;
    bool listo_ = false;
};

TEST(Reconexion, ALostConnectionIsReopenedOnceOutsideTransactionsAndNeverInside) {
    if (!prueba::EnPostgres()) GTEST_SKIP() << "runs in the PostgreSQL pass";
    ServidorPrivado servidor;
    ASSERT_TRUE(servidor.listo()) << "could not start a private PostgreSQL server";
    auto db = Db::abrirPostgresConexion(servidor.conexion());
    db->ejecuta(QStringLiteral("UPDATE Parametros SET Nit = 'antes'"));

    // No transaction open: the action after the restart just works.
    ASSERT_TRUE(servidor.reinicia());
    EXPECT_EQ(db->valor(QStringLiteral("SELECT Nit FROM Parametros")).toString(), QStringLiteral("antes"));

    // Inside a transaction: the action fails whole, nothing of it is kept.
    try {
        Transaccion t(*db);
        db->ejecuta(QStringLiteral("UPDATE Parametros SET Nit = 'a medias'"));
        ASSERT_TRUE(servidor.reinicia());
        db->ejecuta(QStringLiteral("UPDATE Parametros SET NombreCompañia = 'x'"));
        t.commit();
        ADD_FAILURE() << "a transaction went on over a new connection";
    } catch (const DbError& e) {
        EXPECT_TRUE(e.texto.startsWith(QString::fromUtf8(kSinConexion))) << e.texto.toStdString();
    }
    // The next action reconnects.
    EXPECT_EQ(db->valor(QStringLiteral("SELECT Nit FROM Parametros")).toString(), QStringLiteral("antes"));
    EXPECT_EQ(db->profundidad(), 0);

    // A save run by the retrying helper after a restart: a transaction begun
    // on the lost connection reopens it, since nothing was written yet.
    ASSERT_TRUE(servidor.reinicia());
    enTransaccion(*db, [&] { db->ejecuta(QStringLiteral("UPDATE Parametros SET Nit = 'despues'")); });
    EXPECT_EQ(db->valor(QStringLiteral("SELECT Nit FROM Parametros")).toString(), QStringLiteral("despues"));
}

TEST(Reconexion, AWriteCutOffByALostConnectionIsReportedAndNotSentAgain) {
    if (!prueba::EnPostgres()) GTEST_SKIP() << "runs in the PostgreSQL pass";
    ServidorPrivado servidor;
    ASSERT_TRUE(servidor.listo()) << "could not start a private PostgreSQL server";
    auto db = Db::abrirPostgresConexion(servidor.conexion());
    db->ejecuta(QStringLiteral("UPDATE Parametros SET Nit = 'antes'"));
    ASSERT_TRUE(servidor.reinicia());
    // Outside any transaction: the write fails, said in the program's words;
    // it is not sent over a new connection behind the user's back.
    try {
        db->ejecuta(QStringLiteral("UPDATE Parametros SET Nit = 'escrito'"));
        ADD_FAILURE() << "a write went over a new connection";
    } catch (const DbError& e) {
        EXPECT_EQ(e.texto, QString::fromUtf8(kSinConexion));
    }
    // A read after it reopens the connection; the write did not happen.
    EXPECT_EQ(db->valor(QStringLiteral("SELECT Nit FROM Parametros")).toString(), QStringLiteral("antes"));
    // A read cut off the same way is just run again.
    ASSERT_TRUE(servidor.reinicia());
    EXPECT_EQ(db->valor(QStringLiteral("SELECT Nit FROM Parametros")).toString(), QStringLiteral("antes"));
}

// Runs `accion` until it works, for at most the longest wait between two
// tries and a margin; answers whether it worked, and the texts it failed with.
bool HastaQueFuncione(const std::function<void()>& accion, QStringList& textos) {
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < Db::kMayorEsperaMs + 5000) {
        try {
            accion();
            return true;
        } catch (const DbError& e) {
            textos << e.texto;
        }
        QThread::msleep(100);
    }
    return false;
}

TEST(Reconexion, AfterAnOutageWithFailedReopensTheServerIsFoundAgain) {
    if (!prueba::EnPostgres()) GTEST_SKIP() << "runs in the PostgreSQL pass";
    ServidorPrivado servidor;
    ASSERT_TRUE(servidor.listo()) << "could not start a private PostgreSQL server";
    Cn = Db::abrirPostgresConexion(servidor.conexion());
    Cn->ejecuta(QStringLiteral("UPDATE Parametros SET Nit = 'antes'"));

    ASSERT_TRUE(servidor.para());
    // Every action during the outage fails with the one sentence, and the
    // ones right after a failed try do not wait for the server again.
    QElapsedTimer t;
    t.start();
    for (int i = 0; i < 5; ++i) {
        try {
            Conexion().valor(QStringLiteral("SELECT Nit FROM Parametros"));
            ADD_FAILURE() << "an action worked without a server";
        } catch (const DbError& e) {
            EXPECT_EQ(e.texto, QString::fromUtf8(kSinConexion));
        }
    }
    EXPECT_LT(t.elapsed(), 3000);
    EXPECT_GT(Cn->esperaReconexionMs(), 0);

    ASSERT_TRUE(servidor.arranca());
    QStringList textos;
    EXPECT_TRUE(HastaQueFuncione(
        [] {
            EXPECT_EQ(Conexion().valor(QStringLiteral("SELECT Nit FROM Parametros")).toString(),
                      QStringLiteral("antes"));
        },
        textos));
    for (const QString& x : textos) EXPECT_EQ(x, QString::fromUtf8(kSinConexion));
    Cn.reset();
}

TEST(Reconexion, AProgramStartedWhileTheServerIsDownConnectsWhenItIsUp) {
    if (!prueba::EnPostgres()) GTEST_SKIP() << "runs in the PostgreSQL pass";
    ServidorPrivado servidor;
    ASSERT_TRUE(servidor.listo()) << "could not start a private PostgreSQL server";
    ASSERT_TRUE(servidor.para());
    QString sinServidor;
    auto db = Db::abrirPostgresConexion(servidor.conexion(), {}, &sinServidor);
    ASSERT_TRUE(db);
    // The program's sentence, then the client library's own reason, whatever
    // the workstation's language (the suite runs under the C locale).
    EXPECT_TRUE(sinServidor.startsWith(QString::fromUtf8(kSinConexion) + QLatin1Char('\n')))
        << sinServidor.toStdString();
    EXPECT_GT(sinServidor.size(), int(qstrlen(kSinConexion)) + 1);
    EXPECT_FALSE(db->abierta());
    EXPECT_TRUE(db->utilizable());
    // Without the option, a server that does not answer is an error at once.
    EXPECT_THROW(Db::abrirPostgresConexion(servidor.conexion()), DbError);

    ASSERT_TRUE(servidor.arranca());
    QStringList textos;
    // The first action that reaches the server makes the schema of the new
    // database, and works.
    EXPECT_TRUE(HastaQueFuncione(
        [&] { EXPECT_EQ(db->valor(QStringLiteral("SELECT COUNT(*) FROM Parametros")).toInt(), 1); }, textos));
    for (const QString& x : textos) EXPECT_EQ(x, QString::fromUtf8(kSinConexion));
    EXPECT_TRUE(db->abierta());
}

}  // namespace
