#include "support/BaseDatosPrueba.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <atomic>

#include "comun/Estado.h"
#include "comun/Setup.h"
#include "comun/Ventanas.h"
#include "platform/Reloj.h"
#include "platform/RolConsultas.h"

namespace korva::prueba {

bool EnPostgres() { return !qEnvironmentVariable("KORVA_TEST_PG").isEmpty(); }

namespace {

// The schema is created once, into a template, and each new database is a
// copy of it: a test pays for its own rows only. The template's name carries
// a digest of the schema the program holds, so a changed schema makes a new
// one (and the date, so the creation stamps it copies stay today's).
QByteArray HuellaEsquema() {
    static const QByteArray huella = [] {
        QCryptographicHash h(QCryptographicHash::Sha1);
        QStringList archivos =
            QDir(QStringLiteral(":/db/schema")).entryList({QStringLiteral("*.sql")}, QDir::Files);
        std::sort(archivos.begin(), archivos.end());
        for (const QString& a : archivos) {
            QFile f(QStringLiteral(":/db/schema/") + a);
            if (!f.open(QIODevice::ReadOnly)) continue;
            h.addData(a.toUtf8());
            h.addData(f.readAll());
        }
        h.addData(QByteArray::number(Db::kVersionEsquema));
        h.addData(QDate::currentDate().toString(Qt::ISODate).toUtf8());
        return h.result().toHex().left(12);
    }();
    return huella;
}

// SQLite: the template is a file beside the test program, made under a lock
// by the first test that needs it; each test copies it into its folder.
QString PlantillaSQLite() {
    static QString ruta;
    if (!ruta.isEmpty() && QFileInfo::exists(ruta)) return ruta;
    const QDir dir(QCoreApplication::applicationDirPath() + QStringLiteral("/plantillas-bd"));
    QDir().mkpath(dir.path());
    const QString nombre = QStringLiteral("korva-%1.db").arg(QString::fromLatin1(HuellaEsquema()));
    const QString destino = dir.filePath(nombre);
    QLockFile candado(dir.filePath(QStringLiteral("candado")));
    candado.setStaleLockTime(60000);
    if (!candado.lock()) throw DbError(QStringLiteral("no lock on %1").arg(dir.path()));
    if (!QFileInfo::exists(destino)) {
        // Templates of an earlier schema go; a copy being made from one keeps
        // its open file.
        for (const QString& viejo : dir.entryList({QStringLiteral("korva-*.db*")}, QDir::Files))
            QFile::remove(dir.filePath(viejo));
        const QString temporal = destino + QStringLiteral(".nuevo");
        {
            std::unique_ptr<Db> d = Db::abrirSQLite(temporal);
            d->ejecuta(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
            d->cerrar();
        }
        QFile::remove(temporal + QStringLiteral("-wal"));
        QFile::remove(temporal + QStringLiteral("-shm"));
        if (!QFile::rename(temporal, destino))
            throw DbError(QStringLiteral("could not place the template %1").arg(destino));
    }
    ruta = destino;
    return ruta;
}

std::unique_ptr<Db> NuevaSQLite(const QString& archivo) {
    QDir().mkpath(QFileInfo(archivo).absolutePath());
    QFile::remove(archivo);
    if (!QFile::copy(PlantillaSQLite(), archivo))
        throw DbError(QStringLiteral("could not copy the template into %1").arg(archivo));
    QFile(archivo).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    return Db::abrirSQLite(archivo);
}

// PostgreSQL: the template is a database of the server (named after the
// test database and the schema's digest) holding the schema in `prueba`.
// Each test gets a database copied from it (CREATE DATABASE ... TEMPLATE),
// and KORVA_TEST_PG names that database while the test runs, so connections
// a test opens itself, by that variable and the schema's name, reach it.
// A second database the same test asks for is a schema of its own inside the
// test's database, as two companies on one server.
struct ConexionPg {
    QMap<QString, QString> parametros;

    static ConexionPg De(const QString& texto) {
        ConexionPg c;
        for (const QString& par :
             texto.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts)) {
            const qsizetype i = par.indexOf(QLatin1Char('='));
            if (i > 0) c.parametros.insert(par.left(i), par.mid(i + 1));
        }
        return c;
    }
    QString base() const { return parametros.value(QStringLiteral("dbname")); }
    QString texto(const QString& base) const {
        QStringList partes;
        for (auto it = parametros.begin(); it != parametros.end(); ++it)
            if (it.key() != QLatin1String("dbname")) partes << it.key() + QLatin1Char('=') + it.value();
        partes << QStringLiteral("dbname=") + base;
        return partes.join(QLatin1Char(' '));
    }
};

class ServidorPg {
  public:
    static ServidorPg& instancia() {
        static ServidorPg s;
        return s;
    }

    // The connection text of a new database copied from the template.
    QString nuevaBase(QString* nombre) {
        const QString plantilla = this->plantilla();
        *nombre = QStringLiteral("%1_t%2_%3")
                      .arg(original_.base())
                      .arg(QCoreApplication::applicationPid())
                      .arg(++n_);
        ejecuta(QStringLiteral("DROP DATABASE IF EXISTS \"%1\"").arg(*nombre));
        ejecuta(QStringLiteral("CREATE DATABASE \"%1\" TEMPLATE \"%2\"").arg(*nombre, plantilla));
        return original_.texto(*nombre);
    }

    void eliminaBase(const QString& nombre) {
        try {
            ejecuta(QStringLiteral("DROP DATABASE IF EXISTS \"%1\" WITH (FORCE)").arg(nombre));
            // Its read-only role goes with it (roles belong to the whole
            // server, which outlives the test).
            QSqlQuery q(conexion());
            q.prepare(QStringLiteral("SELECT ") + ExpresionRolConsultas(QStringLiteral("?")));
            q.addBindValue(nombre);
            if (q.exec() && q.next())
                ejecuta(QStringLiteral("DROP ROLE IF EXISTS \"%1\"").arg(q.value(0).toString()));
        } catch (const DbError&) {
        }
    }

    QString conexionOriginal() const { return textoOriginal_; }

  private:
    ServidorPg()
        : textoOriginal_(qEnvironmentVariable("KORVA_TEST_PG")),
          original_(ConexionPg::De(textoOriginal_)),
          nombreConexion_(QStringLiteral("korva_prueba_servidor")) {}

    QSqlDatabase conexion() {
        if (QSqlDatabase::contains(nombreConexion_)) {
            QSqlDatabase db = QSqlDatabase::database(nombreConexion_, false);
            if (db.isOpen()) return db;
        }
        QSqlDatabase db = QSqlDatabase::contains(nombreConexion_)
                              ? QSqlDatabase::database(nombreConexion_, false)
                              : QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), nombreConexion_);
        const auto& p = original_.parametros;
        db.setHostName(p.value(QStringLiteral("host")));
        if (p.contains(QStringLiteral("port"))) db.setPort(p.value(QStringLiteral("port")).toInt());
        db.setDatabaseName(original_.base());
        db.setUserName(p.value(QStringLiteral("user")));
        db.setPassword(p.value(QStringLiteral("password")));
        if (!db.open()) throw DbError(db.lastError().text());
        return db;
    }

    void ejecuta(const QString& sql) {
        QSqlQuery q(conexion());
        if (!q.exec(sql)) throw DbError(q.lastError().text() + QStringLiteral("\n") + sql);
    }

    bool existeBase(const QString& nombre) {
        QSqlQuery q(conexion());
        q.prepare(QStringLiteral("SELECT 1 FROM pg_database WHERE datname = ?"));
        q.addBindValue(nombre);
        if (!q.exec()) throw DbError(q.lastError().text());
        return q.next();
    }

    QString plantilla() {
        if (!plantilla_.isEmpty()) return plantilla_;
        const QString prefijo = original_.base() + QStringLiteral("_p");
        const QString nombre = prefijo + QString::fromLatin1(HuellaEsquema());
        if (!existeBase(nombre)) {
            // One test program builds it; the others wait for it.
            ejecuta(QStringLiteral("SELECT pg_advisory_lock(hashtext('%1'))").arg(nombre));
            try {
                if (!existeBase(nombre)) creaPlantilla(prefijo, nombre);
            } catch (...) {
                ejecuta(QStringLiteral("SELECT pg_advisory_unlock(hashtext('%1'))").arg(nombre));
                throw;
            }
            ejecuta(QStringLiteral("SELECT pg_advisory_unlock(hashtext('%1'))").arg(nombre));
        }
        plantilla_ = nombre;
        return plantilla_;
    }

    void creaPlantilla(const QString& prefijo, const QString& nombre) {
        // Templates of an earlier schema go first.
        QStringList viejas;
        {
            QSqlQuery q(conexion());
            q.prepare(QStringLiteral("SELECT datname FROM pg_database WHERE datname LIKE ? || '%'"));
            q.addBindValue(prefijo);
            if (q.exec())
                while (q.next()) viejas << q.value(0).toString();
        }
        for (const QString& v : viejas) {
            if (v.size() != nombre.size()) continue;  // a test's database, not a template
            try {
                ejecuta(QStringLiteral("DROP DATABASE IF EXISTS \"%1\" WITH (FORCE)").arg(v));
            } catch (const DbError&) {
            }
        }
        const QString temporal = nombre + QStringLiteral("_n");
        ejecuta(QStringLiteral("DROP DATABASE IF EXISTS \"%1\" WITH (FORCE)").arg(temporal));
        ejecuta(QStringLiteral("CREATE DATABASE \"%1\"").arg(temporal));
        Db::abrirPostgresConexion(original_.texto(temporal), QStringLiteral("prueba"))->cerrar();
        // Published whole, by its name; nobody connects to it afterwards
        // (a connection would stop it from being copied).
        ejecuta(QStringLiteral("ALTER DATABASE \"%1\" RENAME TO \"%2\"").arg(temporal, nombre));
        ejecuta(QStringLiteral("ALTER DATABASE \"%1\" WITH ALLOW_CONNECTIONS false").arg(nombre));
    }

    QString textoOriginal_;
    ConexionPg original_;
    QString nombreConexion_;
    QString plantilla_;
    int n_ = 0;
};

// The test's database on PostgreSQL, while it is open: its name, and how many
// of the test's databases (schemas) live in it.
struct BasePrueba {
    QString nombre;
    int esquemas = 0;
};
BasePrueba& BaseActual() {
    static BasePrueba b;
    return b;
}

// A test that leaves its database open (or stops short) does not leave the
// copy behind on the server.
void EliminaBaseAbierta() {
    BasePrueba& actual = BaseActual();
    if (actual.nombre.isEmpty()) return;
    ServidorPg::instancia().eliminaBase(actual.nombre);
    actual.nombre.clear();
    actual.esquemas = 0;
}

}  // namespace

void ComoAdministrador(const QString& base, const QStringList& sentencias) {
    const ConexionPg c = ConexionPg::De(ServidorPg::instancia().conexionOriginal());
    const QString nombre = QStringLiteral("korva_prueba_administrador");
    {
        QSqlDatabase d = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), nombre);
        d.setHostName(c.parametros.value(QStringLiteral("host")));
        if (c.parametros.contains(QStringLiteral("port")))
            d.setPort(c.parametros.value(QStringLiteral("port")).toInt());
        d.setUserName(c.parametros.value(QStringLiteral("user")));
        d.setPassword(c.parametros.value(QStringLiteral("password")));
        d.setDatabaseName(base);
        if (d.open()) {
            for (const QString& s : sentencias) {
                QSqlQuery q(d);
                EXPECT_TRUE(q.exec(s)) << s.toStdString() << ": " << q.lastError().text().toStdString();
            }
        } else {
            ADD_FAILURE() << base.toStdString() << ": " << d.lastError().text().toStdString();
        }
        d.close();
    }
    QSqlDatabase::removeDatabase(nombre);
}

QString ConexionComo(const QString& usuario, const QString& base) {
    ConexionPg c = ConexionPg::De(ServidorPg::instancia().conexionOriginal());
    c.parametros.insert(QStringLiteral("user"), usuario);
    c.parametros.remove(QStringLiteral("password"));
    return c.texto(base);
}

std::unique_ptr<Db> NuevaBaseDatos(QString* esquemaCreado, QTemporaryDir* carpeta) {
    static std::atomic<int> n{0};
    if (EnPostgres()) {
        BasePrueba& actual = BaseActual();
        if (actual.nombre.isEmpty()) {
            ServidorPg& servidor = ServidorPg::instancia();
            static const bool limpieza = (qAddPostRoutine(EliminaBaseAbierta), true);
            Q_UNUSED(limpieza);
            const QString conexion = servidor.nuevaBase(&actual.nombre);
            qputenv("KORVA_TEST_PG", conexion.toUtf8());
            try {
                auto db = Db::abrirPostgresConexion(conexion, QStringLiteral("prueba"));
                actual.esquemas = 1;
                if (esquemaCreado) *esquemaCreado = QStringLiteral("prueba");
                return db;
            } catch (...) {
                servidor.eliminaBase(actual.nombre);
                actual.nombre.clear();
                qputenv("KORVA_TEST_PG", servidor.conexionOriginal().toUtf8());
                throw;
            }
        }
        const QString esquema = QStringLiteral("t_%1_%2_%3")
                                    .arg(QCoreApplication::applicationPid())
                                    .arg(++n)
                                    .arg(QDateTime::currentMSecsSinceEpoch() % 100000);
        if (esquemaCreado) *esquemaCreado = esquema;
        auto db = Db::abrirPostgresConexion(qEnvironmentVariable("KORVA_TEST_PG"), esquema);
        ++actual.esquemas;
        return db;
    }
    const QString dir = carpeta ? carpeta->path() : QDir::tempPath();
    return NuevaSQLite(QDir(dir).filePath(
        QStringLiteral("prueba_%1_%2.db").arg(QCoreApplication::applicationPid()).arg(++n)));
}

void EliminaBaseDatos(Db& db, const QString& esquema) {
    if (db.esPostgres() && !esquema.isEmpty()) {
        BasePrueba& actual = BaseActual();
        if (db.abierta() && esquema != QLatin1String("prueba")) {
            try {
                db.ejecuta(QStringLiteral("DROP SCHEMA %1 CASCADE").arg(esquema));
            } catch (const DbError&) {
            }
        }
        db.cerrar();
        // The last of the test's databases takes the server's copy with it.
        if (!actual.nombre.isEmpty() && --actual.esquemas <= 0) {
            ServidorPg& servidor = ServidorPg::instancia();
            servidor.eliminaBase(actual.nombre);
            actual.nombre.clear();
            actual.esquemas = 0;
            qputenv("KORVA_TEST_PG", servidor.conexionOriginal().toUtf8());
        }
        return;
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
