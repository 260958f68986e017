#include "platform/Migraciones.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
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

}  // namespace korva
