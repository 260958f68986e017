#pragma once
// The lookups every line grid of a stock document makes as a row's item and
// warehouse are typed: the item in the item-and-warehouse view, the
// warehouse's name, and whether the login may operate the warehouse.

#include <QString>
#include <QStringList>
#include <optional>

#include "platform/Db.h"

namespace korva {

struct ItemBodega {
    QString descripcion;
    bool desactivado = false;  // ExCatalogo.Categoria
};
// The item in ExCatalogo: in `bodega`, or in any warehouse when none is given.
std::optional<ItemBodega> BuscaItemBodega(Db& db, const QString& item, const QString& bodega = {});
std::optional<QString> NombreBodega(Db& db, const QString& bodega);
bool BodegaDeUsuario(Db& db, const QString& login, const QString& bodega);
// Every warehouse as "code description", in code order (the entries of a
// warehouse list; the code is the text's first two characters).
QStringList ListaBodegas(Db& db);

}  // namespace korva
