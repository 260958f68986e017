#include "platform/Migraciones.h"

#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QThread>
#include <algorithm>

#include "platform/Db.h"
#include "platform/RolConsultas.h"

namespace korva {

int VersionEsquemaActual() { return 2; }

namespace {

// Each step of db/migraciones above version `desde`, in order, then the
// version's row.
void Migra(Db& db, int desde) {
    const QString raiz = QStringLiteral(":/db/");
    QStringList archivos =
        QDir(raiz + QStringLiteral("migraciones")).entryList({QStringLiteral("*.sql")}, QDir::Files);
    std::sort(archivos.begin(), archivos.end());
    auto lee = [&](const QString& ruta) {
        QFile f(raiz + ruta);
        if (!f.open(QIODevice::ReadOnly)) throw DbError(QStringLiteral("No se pudo leer %1").arg(ruta));
        return QString::fromUtf8(f.readAll());
    };
    for (const QString& a : archivos) {
        // "NNN_..." brings the database to version NNN.
        const int version = a.section(QLatin1Char('_'), 0, 0).toInt();
        if (version <= desde || version > VersionEsquemaActual()) continue;
        if (a.endsWith(QLatin1String(".sqlite.sql")) && db.esPostgres()) continue;
        if (a.endsWith(QLatin1String(".pg.sql")) && !db.esPostgres()) continue;
        try {
            // A line "\i file" applies that schema file again (views made anew
            // after the steps before it dropped them); the rest runs as it is.
            QString partes;
            for (const QString& linea : lee(QStringLiteral("migraciones/") + a).split(QLatin1Char('\n'))) {
                if (!linea.startsWith(QLatin1String("\\i "))) {
                    partes += linea + QLatin1Char('\n');
                    continue;
                }
                db.ejecutaScript(partes);
                partes.clear();
                db.ejecutaScript(lee(QStringLiteral("schema/") + linea.mid(3).trimmed()));
            }
            db.ejecutaScript(partes);
        } catch (const DbError& e) {
            throw DbError(a + QStringLiteral(": ") + e.texto, e.codigo);
        }
    }
    db.ejecuta(QStringLiteral("INSERT INTO VersionEsquema (Version, Fecha) VALUES (?, ?)"),
               {VersionEsquemaActual(), QDateTime::currentDateTime()});
}

}  // namespace

void ActualizaEsquema(Db& db) {
    // On PostgreSQL the restricted role of outside statements is made, or
    // given what it lacks, when the connection's role may do it: a database
    // made before the role existed gets it at its next opening.
    const bool rol = db.esPostgres() && LeeEstadoRolConsultas(db).porHacer();
    if (db.versionEsquema() >= VersionEsquemaActual() && !rol) return;
    Transaccion t(db);
    if (db.versionEsquema() < VersionEsquemaActual()) {
        // One workstation brings the database up; another that opens it at
        // the same moment waits for it and then finds nothing left to do.
        if (db.esPostgres()) db.ejecuta(QStringLiteral("LOCK TABLE VersionEsquema IN EXCLUSIVE MODE"));
        const int desde = db.versionEsquema();
        if (desde < VersionEsquemaActual()) Migra(db, desde);
    }
    if (db.esPostgres()) PreparaRolConsultas(db);
    t.commit();
}

int EsperaPreparacionMs() {
    bool ok = false;
    const int ms = qEnvironmentVariableIntValue("KORVA_ESPERA_PREPARACION_MS", &ok);
    return ok && ms >= 0 ? ms : kEsperaPreparacionMs;
}

void TomaBloqueoPreparacion(Db& db, const QString& clave, bool deTransaccion) {
    // Tried, never waited for on the server: a workstation that keeps the
    // lock (hung halfway, or a statement that took it and never let it go)
    // stops this one after the bound, and the wait said is the wait made.
    const QString toma = deTransaccion
                             ? QStringLiteral("SELECT pg_try_advisory_xact_lock(hashtext(CAST(? AS text)))")
                             : QStringLiteral("SELECT pg_try_advisory_lock(hashtext(CAST(? AS text)))");
    const int limite = EsperaPreparacionMs();
    QElapsedTimer reloj;
    reloj.start();
    while (!db.valor(toma, {clave}).toBool()) {
        if (reloj.elapsed() >= limite)
            throw DbError(QStringLiteral("Otra estación está preparando la base de datos %1; se esperó %2 "
                                         "segundos. Intente de nuevo en unos momentos.")
                              .arg(db.descripcion())
                              .arg(qRound(reloj.elapsed() / 1000.0)));
        QThread::msleep(50);
    }
}

}  // namespace korva
