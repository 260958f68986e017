/*
 * Reads the logged-in profile's rights row for a program key; TieneDerecho reduces it to yes or
 * no, treating a missing row or a database error as refusal.
 */
#include "comun/Derechos.h"

#include "comun/Estado.h"

namespace korva {

std::optional<Derecho> LeeDerecho(const QString& programa) {
    Consulta rs = Conexion().consulta(
        QStringLiteral("SELECT Acceso, Total FROM Acceso WHERE Usuario = ? AND Programa = ? ORDER BY IdxId"),
        {Perfil, programa});
    // When a profile has several rows for the key, only the first by IdxId counts.
    if (!rs.next()) return std::nullopt;
    return Derecho{rs.flag(QStringLiteral("Acceso")), rs.flag(QStringLiteral("Total"))};
}

bool TieneDerecho(const QString& programa, bool total) {
    try {
        const auto d = LeeDerecho(programa);
        return d && (total ? d->total : d->acceso);
    } catch (const DbError&) {
        return false;
    }
}

}  // namespace korva
