#include "stock/ItemBodega.h"

namespace korva {

std::optional<ItemBodega> BuscaItemBodega(Db& db, const QString& item, const QString& bodega) {
    Consulta rs =
        bodega.isEmpty()
            ? db.consulta(QStringLiteral("SELECT Descripcion, Categoria FROM ExCatalogo WHERE CodigoItem = ? "
                                         "LIMIT 1"),
                          {item})
            : db.consulta(QStringLiteral("SELECT Descripcion, Categoria FROM ExCatalogo WHERE CodigoItem = ? "
                                         "AND Bodega = ? LIMIT 1"),
                          {item, bodega});
    if (!rs.next()) return std::nullopt;
    return ItemBodega{rs.texto(QStringLiteral("Descripcion")), rs.flag(QStringLiteral("Categoria"))};
}

std::optional<QString> NombreBodega(Db& db, const QString& bodega) {
    Consulta rs =
        db.consulta(QStringLiteral("SELECT Descripcion FROM Bodegas WHERE CodigoBodega = ?"), {bodega});
    if (!rs.next()) return std::nullopt;
    return rs.texto(QStringLiteral("Descripcion"));
}

bool BodegaDeUsuario(Db& db, const QString& login, const QString& bodega) {
    return db.existe(QStringLiteral("SELECT 1 FROM UsuariosBodegas WHERE Usuario = ? AND Bodega = ?"),
                     {login, bodega});
}

QStringList ListaBodegas(Db& db) {
    QStringList r;
    Consulta rs =
        db.consulta(QStringLiteral("SELECT CodigoBodega, Descripcion FROM Bodegas ORDER BY CodigoBodega"));
    while (rs.next())
        r << rs.texto(QStringLiteral("CodigoBodega")).trimmed() + QLatin1Char(' ') +
                 rs.texto(QStringLiteral("Descripcion")).trimmed();
    return r;
}

}  // namespace korva
