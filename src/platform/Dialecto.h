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

}  // namespace korva
