#include "platform/Migraciones.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <algorithm>

#include "platform/Db.h"

namespace korva {

int VersionEsquemaActual() { return 2; }

void ActualizaEsquema(Db& db) {
    if (db.versionEsquema() >= VersionEsquemaActual()) return;
    // One workstation brings the database up; another that opens it at the
    // same moment waits for it and then finds nothing left to do.
    Transaccion t(db);
    if (db.esPostgres()) db.ejecuta(QStringLiteral("LOCK TABLE VersionEsquema IN EXCLUSIVE MODE"));
    const int desde = db.versionEsquema();
    if (desde >= VersionEsquemaActual()) return;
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
    t.commit();
}

}  // namespace korva
