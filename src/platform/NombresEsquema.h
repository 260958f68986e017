#pragma once
// Column names as the schema declares them. PostgreSQL answers every name
// that is not quoted in lower case ("codigodestino"); SQLite answers a
// statement's names as the statement writes them ("login" for "Select
// login From Usuarios"), or as the table declares them. What a window shows
// of a result's column names (the lookup's headings and search fields) is the
// declared name ("CodigoDestino", "Login"), the same on both engines.

#include <QSqlRecord>
#include <QString>
#include <QStringList>

namespace korva {

// The names of the columns of `r`, read from `fuente` (a table or view name,
// or the statement that was run), as the schema files declare them. A name is
// looked up without regard to case, in this order: the aliases `fuente`
// writes, the columns of the tables and views it names, every table's
// columns, the aliases of the schema's views. A name found nowhere (a quoted
// one, a table made at run time) stays as the engine answered it.
QStringList ColumnasDeclaradas(const QSqlRecord& r, const QString& fuente);

}  // namespace korva
