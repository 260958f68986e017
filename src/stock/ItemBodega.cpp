/*
 * Answers a line grid's lookups with one parameterised statement each. Any code holding a NUL
 * character answers "not found" (or false) before a statement is sent, and a query without a row
 * answers the same way.
 */
#include "stock/ItemBodega.h"

#include "comun/Rutinas.h"

namespace korva {

// A code typed with a NUL names no item, warehouse or user: no statement is sent.
std::optional<ItemBodega> BuscaItemBodega(Db& db, const QString& item, const QString& bodega) {
    if (TieneTextoConNulo({item, bodega})) return std::nullopt;
    // LIMIT 1 takes a single row when the item has several, as it may with no warehouse named.
    Consulta rs =
        bodega.isEmpty()
            ? db.consulta(QStringLiteral("SELECT Descripcion, Categoria FROM ExCatalogo WHERE CodigoItem = ? "
                                         "LIMIT 1"),
                          {item})
            : db.consulta(QStringLiteral("SELECT Descripcion, Categoria FROM ExCatalogo WHERE CodigoItem = ? "
                                         "AND Bodega = ? LIMIT 1"),
                          {item, bodega});
    // No row means the item is absent from ExCatalogo for that warehouse (or for every warehouse,
    // when none is given); the caller cannot tell this apart from a NUL code.
    if (!rs.next()) return std::nullopt;
    return ItemBodega{rs.texto(QStringLiteral("Descripcion")), rs.flag(QStringLiteral("Categoria"))};
}

std::optional<QString> NombreBodega(Db& db, const QString& bodega) {
    if (TieneTextoConNulo({bodega})) return std::nullopt;
    Consulta rs =
        db.consulta(QStringLiteral("SELECT Descripcion FROM Bodegas WHERE CodigoBodega = ?"), {bodega});
    if (!rs.next()) return std::nullopt;
    return rs.texto(QStringLiteral("Descripcion"));
}

bool BodegaDeUsuario(Db& db, const QString& login, const QString& bodega) {
    // Answers false both for a NUL code and for a login not paired with that warehouse in
    // UsuariosBodegas.
    if (TieneTextoConNulo({login, bodega})) return false;
    return db.existe(QStringLiteral("SELECT 1 FROM UsuariosBodegas WHERE Usuario = ? AND Bodega = ?"),
                     {login, bodega});
}

QStringList ListaBodegas(Db& db) {
    QStringList r;
    Consulta rs =
        db.consulta(QStringLiteral("SELECT CodigoBodega, Descripcion FROM Bodegas ORDER BY CodigoBodega"));
    // Both parts are trimmed and joined by one space, so padding stored in a code column does not
    // push the description along.
    while (rs.next())
        r << rs.texto(QStringLiteral("CodigoBodega")).trimmed() + QLatin1Char(' ') +
                 rs.texto(QStringLiteral("Descripcion")).trimmed();
    return r;
}

}  // namespace korva
