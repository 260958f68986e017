#pragma once
// The statements of the lookup window. The source (`xtabla`: a table, a view
// or a complete SELECT with "?" placeholders for `xvalores`) is always a name
// or statement the program declares; what the user types only ever reaches
// SQL as a bound value, and field names as quoted identifiers.

#include <QString>
#include <QVariantList>

#include "platform/Db.h"

namespace korva {

class BrowseCatalogoStore {
  public:
    // The first `limite` rows of the source, every field.
    static Consulta Lista(Db& db, const QString& xtabla, const QVariantList& xvalores, int limite);

    // The first `limite` rows of the source by `campo`: with `avanzada`, those
    // holding `texto` anywhere in the field (an integer field compared as its
    // text, `entero`); without it, those not below `texto`.
    static Consulta Busca(Db& db, const QString& xtabla, const QVariantList& xvalores, const QString& campo,
                          bool entero, bool avanzada, const QString& texto, int limite);
};

}  // namespace korva
