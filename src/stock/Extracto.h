#pragma once
// Stock history work tables for the reports that need the stock and cost of
// many items at one date: CG_REPEXT (the stock of each catalogued item in each
// warehouse it has moved in, at the end of a day, with the item's accounting
// group: what the reports sum) and C_REPEXT (the average unit cost of each
// item and warehouse at that day). Both come from the monthly balances and the
// lines of the day's month, by aggregate, not from a copy of every line. Both
// are temporary tables of this connection, so each workstation has its own.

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
// Without `conCostos`, C_REPEXT is made empty (for a report whose template
// reads no cost).
void ArmaExtracto(Db& db, const QDateTime& dFecha, const std::optional<QStringList>& bodegas,
                  bool conCostos = true);

}  // namespace korva
