#pragma once
// The few SQL forms that differ between the engines, in one place for the
// record core and the stores: a statement is written once and asks here for
// the engine's form.

#include <QString>

namespace korva {

class Db;

// The suffix that locks the rows a SELECT reads until the transaction ends:
// " FOR UPDATE" on PostgreSQL; nothing on SQLite, whose write transaction
// already holds the whole database.
QString BloqueoFilas(const Db& db);

// The days from the moment `desde` to the moment `hasta` (two SQL
// expressions) as the calendar counts them: the date of `hasta` minus the date
// of `desde`, times of day ignored (the midnights crossed). Negative when
// `hasta` is the earlier one; no value when either has none. Either may be a
// bound value ("?"); the values bind in the order of the arguments.
QString DiasEntre(const Db& db, const QString& desde, const QString& hasta);

// The month number, 1 to 12, of the moment an SQL expression gives.
QString MesDe(const Db& db, const QString& momento);

}  // namespace korva
