#include "app/Conexion.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <optional>

#include "app/MenuStore.h"
#include "comun/Setup.h"
#include "platform/ErroresMotor.h"
#include "platform/Mantenimiento.h"
#include "platform/Migraciones.h"
#include "platform/Reloj.h"

namespace korva {

std::unique_ptr<Db> AbreConexion(const QString& servidor, const QString& base, QString* sinServidor,
                                 int esperaOcupadaMs) {
    const QString s = servidor.trimmed();
    const QString b = base.trimmed();
    auto falla = [&](const QString& razon) {
        return DbError(QStringLiteral("No se pudo abrir la base de datos.\nServidor: %1\nBase Datos: %2\n%3")
                           .arg(s.isEmpty() ? QStringLiteral("(falta [SERVER])") : s,
                                b.isEmpty() ? QStringLiteral("(falta [DATABASE])") : b, razon));
    };
    if (s.isEmpty() || b.isEmpty())
        throw falla(QStringLiteral("El archivo de configuración %1 no indica el servidor o la base de datos.")
                        .arg(QString::fromLatin1(kArchivoSetup)));
    // Refused at once rather than cut or passed on: a host name has at most
    // 253 characters, a PostgreSQL database name 63 bytes (a longer one would
    // be shortened to another name), a file path 4096 bytes.
    const bool sqlite = s.compare(QLatin1String("SQLITE"), Qt::CaseInsensitive) == 0;
    auto largo = [&](const char* seccion, int maximo) {
        return DbError(
            QStringLiteral("El valor de %1 en el archivo de configuración %2 es demasiado largo (máximo %3).")
                .arg(QString::fromLatin1(seccion), QString::fromLatin1(kArchivoSetup))
                .arg(maximo));
    };
    if (s.size() > 259) throw largo("[SERVER]", 259);
    if (sqlite ? b.toUtf8().size() > 4096 : b.toUtf8().size() > 63)
        throw largo("[DATABASE]", sqlite ? 4096 : 63);
    try {
        if (sqlite) {
            // Relative to the settings file that named it: the program's folder,
            // or the user's or the machine's configuration folder.
            const QString archivo =
                QDir::isAbsolutePath(b) ? b : QDir(QFileInfo(RutaSetup()).absolutePath()).filePath(b);
            return Db::abrirSQLite(archivo, esperaOcupadaMs);
        }
        QString ausente;
        auto d = Db::abrirPostgres(s, b, sinServidor ? &ausente : nullptr);
        if (!ausente.isEmpty()) *sinServidor = falla(ausente).texto;
        return d;
    } catch (const DbError& e) {
        throw falla(e.texto);
    }
}

namespace {

// Runs one of the demo's SQL files; a failure names the file.
void EjecutaArchivoDemo(Db& db, const QString& carpeta, const QString& archivo) {
    QFile f(carpeta + archivo);
    if (!f.open(QIODevice::ReadOnly)) throw DbError(QStringLiteral("No se pudo leer %1").arg(archivo));
    try {
        db.ejecutaScript(QString::fromUtf8(f.readAll()));
    } catch (const DbError& e) {
        throw DbError(archivo + QStringLiteral(": ") + e.texto, e.codigo);
    }
}

}  // namespace

bool TieneDatos(Db& db) {
    return db.existe(QStringLiteral("SELECT 1 FROM Bodegas")) ||
           db.existe(QStringLiteral("SELECT 1 FROM Catalogo")) ||
           db.existe(QStringLiteral("SELECT 1 FROM Usuarios_T WHERE Login <> 'admin'"));
}

bool CargaDemo(Db& db) {
    QStringList archivos =
        QDir(QStringLiteral(":/db/demo")).entryList({QStringLiteral("*.sql")}, QDir::Files);
    std::sort(archivos.begin(), archivos.end());
    // Workstations that load the demo at the same moment: one loads it, the
    // others wait for it (on SQLite for the write lock the transaction takes
    // first) and then find the data there.
    QElapsedTimer reloj;
    reloj.start();
    std::optional<Transaccion> t;
    try {
        t.emplace(db);
    } catch (const DbError& e) {
        // The wait ran out: the wait made, in the program's words alone.
        if (db.esPostgres() || ClasificaFalla(Motor::SQLite, e.codigo, e.texto) != FallaMotor::Ocupada) throw;
        throw DbError(TextoBaseOcupada(db.descripcion(), int(reloj.elapsed())), e.codigo);
    }
    if (db.esPostgres())
        TomaBloqueoPreparacion(
            db,
            QStringLiteral("korva_demo:") + db.valor(QStringLiteral("SELECT current_schema()")).toString(),
            true);
    if (TieneDatos(db)) return false;
    for (const QString& a : archivos) {
        if (a.endsWith(QLatin1String(".sqlite.sql")) && db.esPostgres()) continue;
        if (a.endsWith(QLatin1String(".pg.sql")) && !db.esPostgres()) continue;
        EjecutaArchivoDemo(db, QStringLiteral(":/db/demo/"), a);
    }
    // The demo's users sign in with their documented passwords.
    QuitaCambiosDeClave(db);
    t->commit();
    return true;
}

bool CreaDemoMantenimiento(const QString& archivo) {
    QStringList archivos = QDir(QStringLiteral(":/db/demo/mantenimiento"))
                               .entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name);
    return BaseMantenimiento::creaNueva(archivo, [&](Db& db) {
        // The files count their dates from this day.
        db.ejecuta(QStringLiteral("CREATE TEMP TABLE DemoHoy AS SELECT ? AS Dia"),
                   {Hoy().toString(QStringLiteral("yyyy-MM-dd"))});
        for (const QString& a : archivos) {
            EjecutaArchivoDemo(db, QStringLiteral(":/db/demo/mantenimiento/"), a);
        }
        db.ejecuta(QStringLiteral("DROP TABLE temp.DemoHoy"));
    });
}

}  // namespace korva
