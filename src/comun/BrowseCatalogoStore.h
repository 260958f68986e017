#pragma once
// The statements of the lookup window. The source (`xtabla`: a table, a view
// or a complete SELECT with "?" placeholders for `xvalores`) is always a name
// or a statement written in the program: the lookup runs it as the program's
// own statement (no restricted role, so a storekeeper's lookup works on any
// server). What the user types only ever reaches SQL as a bound value, and
// field names as quoted identifiers. Text read at run time (a stored query, a
// settings item, a template) is never a lookup's source: it runs through
// ConsultaAjena.

#include <QSqlRecord>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include "platform/Db.h"

namespace korva {

class BrowseCatalogoStore {
  public:
    // The first `limite` rows of the source, every field.
    static Consulta Lista(Db& db, const QString& xtabla, const QVariantList& xvalores, int limite);

    // The first `limite` rows of the source by `campo` (as the engine names
    // it): with `avanzada`, those holding `texto` anywhere in the field (an
    // integer field compared as its text, `entero`); without it, those not
    // below `texto`.
    static Consulta Busca(Db& db, const QString& xtabla, const QVariantList& xvalores, const QString& campo,
                          bool entero, bool avanzada, const QString& texto, int limite);

    // The names of the source's fields as the schema declares them, the same
    // on both engines (for the headings and the search fields shown).
    static QStringList Nombres(const QString& xtabla, const QSqlRecord& campos);
};

}  // namespace korva
