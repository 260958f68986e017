#include "platform/Dialecto.h"

#include "platform/Db.h"

namespace korva {

QString BloqueoFilas(const Db& db) { return db.esPostgres() ? QStringLiteral(" FOR UPDATE") : QString(); }

}  // namespace korva
