#include "support/BaseDatosPrueba.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <atomic>

#include "comun/Estado.h"
#include "comun/Setup.h"
#include "comun/Ventanas.h"
#include "platform/Reloj.h"

namespace korva::prueba {

bool EnPostgres() { return !qEnvironmentVariable("KORVA_TEST_PG").isEmpty(); }

std::unique_ptr<Db> NuevaBaseDatos(QString* esquemaCreado, QTemporaryDir* carpeta) {
    static std::atomic<int> n{0};
    if (EnPostgres()) {
        const QString esquema = QStringLiteral("t_%1_%2_%3")
                                    .arg(QCoreApplication::applicationPid())
                                    .arg(++n)
                                    .arg(QDateTime::currentMSecsSinceEpoch() % 100000);
        if (esquemaCreado) *esquemaCreado = esquema;
        return Db::abrirPostgresConexion(qEnvironmentVariable("KORVA_TEST_PG"), esquema);
    }
    const QString dir = carpeta ? carpeta->path() : QDir::tempPath();
    return Db::abrirSQLite(QDir(dir).filePath(QStringLiteral("prueba_%1.db").arg(++n)));
}

void EliminaBaseDatos(Db& db, const QString& esquema) {
    if (db.esPostgres() && !esquema.isEmpty() && db.abierta()) {
        try {
            db.ejecuta(QStringLiteral("DROP SCHEMA %1 CASCADE").arg(esquema));
        } catch (const DbError&) {
        }
    }
    db.cerrar();
}

void PruebaBD::SetUp() {
    ASSERT_TRUE(dir_.isValid());
    ReiniciaEstado();
    FijaAhora({});  // the real clock, whatever an earlier test fixed
    FijaCarpetaPrograma(dir_.path());
    try {
        Cn = NuevaBaseDatos(&esquema_, &dir_);
    } catch (const DbError& e) {
        FAIL() << "no database: " << e.texto.toStdString();
    }
    RutaReporte = QDir(dir_.path()).filePath(QStringLiteral("reportes")) + QLatin1Char('/');
    QDir().mkpath(RutaReporte);
    Login = QStringLiteral("admin");
    Perfil = QStringLiteral("ADMIN");
    mensajes.instala();
    dialogos.instala();
}

void PruebaBD::TearDown() {
    Ventanas::descargaTodas();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    mensajes.quita();
    dialogos.quita();
    if (Cn) EliminaBaseDatos(*Cn, esquema_);
    Cn.reset();
    FijaCarpetaPrograma(QString());
    ReiniciaEstado();
}

Db& PruebaBD::db() { return *Cn; }

void PruebaBD::EscribeSetup(const QString& contenido) {
    QFile f(QDir(dir_.path()).filePath(QStringLiteral("KORVA.TXT")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(contenido.toUtf8());
}

void PruebaBD::EntraComo(const QString& login) {
    Consulta rs = db().consulta(QStringLiteral("SELECT * FROM Usuarios_T WHERE Login = ?"), {login});
    ASSERT_TRUE(rs.next()) << "no user " << login.toStdString();
    Login = login.trimmed().toLower();
    Perfil = rs.texto(QStringLiteral("Perfil"));
    NivelUsuario = rs.entero(QStringLiteral("NivelUsuario"));
    MontoMaximoSalidas = qint32(rs.numero(QStringLiteral("MontoMaximoSalidas")));
    MontoMaximoCompras = qint32(rs.numero(QStringLiteral("MontoMaximoCompras")));
}

}  // namespace korva::prueba
