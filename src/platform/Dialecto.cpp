#include "platform/Dialecto.h"

#include "platform/Db.h"

namespace korva {

QString BloqueoFilas(const Db& db) { return db.esPostgres() ? QStringLiteral(" FOR UPDATE") : QString(); }

// SQLite keeps moments as "yyyy-MM-dd HH:mm:ss" text: date() drops the time
// and the two day numbers differ by whole days. `desde` is written first, so
// bound values ("?") take their places in the order of the arguments.
QString DiasEntre(const Db& db, const QString& desde, const QString& hasta) {
    if (db.esPostgres()) return QStringLiteral("(-(CAST(%1 AS DATE) - CAST(%2 AS DATE)))").arg(desde, hasta);
    return QStringLiteral("CAST(-(julianday(date(%1)) - julianday(date(%2))) AS INTEGER)").arg(desde, hasta);
}

QString MesDe(const Db& db, const QString& momento) {
    if (db.esPostgres()) return QStringLiteral("CAST(EXTRACT(MONTH FROM %1) AS INTEGER)").arg(momento);
    return QStringLiteral("CAST(strftime('%m', %1) AS INTEGER)").arg(momento);
}

}  // namespace korva
