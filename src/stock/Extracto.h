#pragma once
// Stock history work tables for the reports that need the stock and cost of
// many items at one date: CG_REPEXT (every posted movement up to the end of a
// day, signed, with the item's accounting group) and C_REPEXT (every average
// unit cost a posting wrote up to that day, by item, newest first). Both are
// temporary tables of this connection, so each workstation has its own.

#include <QDateTime>
#include <QStringList>
#include <optional>

namespace korva {

class Db;

// `bodegas`: the warehouses both tables hold (an empty list: empty tables);
// none given, every warehouse. `dFecha` counts to 23:59:59 of its day. Both
// tables are replaced together in one transaction; a failure leaves the
// previous ones and reaches the caller as DbError. (A report window's list and
// "all" box give the choice: ArmaExtracto of patterns/VentanaReporte.h.)
void ArmaExtracto(Db& db, const QDateTime& dFecha, const std::optional<QStringList>& bodegas);

}  // namespace korva
