/*
 * Builds what the voucher reprint reads: a bound query for the headers delivered in a date range,
 * optionally of one user, and the type of one voucher found by its number.
 */
#include "issues/ReimpresionStore.h"

#include "platform/Db.h"

namespace korva {

ConsultaLigada ReimpresionStore::Entregados(const QDate& desde, const QDate& hasta, const QString& usuario) {
    // The end day counts whole: up to the next day's first moment, exclusive.
    ConsultaLigada c{QStringLiteral("SELECT * FROM MovimientoEncabezado WHERE FechaEntrega >= ? AND "
                                    "FechaEntrega < ?"),
                     {QDateTime(desde, QTime(0, 0)), QDateTime(hasta.addDays(1), QTime(0, 0))}};
    // An empty user adds no condition, so the lookup covers every user. Each value appended to
    // valores must follow its own ? in sql.
    if (!usuario.isEmpty()) {
        c.sql += QStringLiteral(" AND Usuario = ?");
        c.valores << usuario;
    }
    return c;
}

std::optional<QString> ReimpresionStore::Transaccion(Db& db, qint64 numero) {
    const QVariant t = db.valor(
        QStringLiteral("SELECT Transaccion FROM MovimientoEncabezado WHERE NumeroDoc = ?"), {numero});
    // A null value (no row matched) gives nothing. The type comes back trimmed and upper-cased, so
    // callers can compare it exactly with codes such as "TS".
    if (t.isNull()) return std::nullopt;
    return t.toString().trimmed().toUpper();
}

}  // namespace korva
