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

// The stock and cost rules at one moment for every item and warehouse at
// once: the figures SaldoItem and CostoItem answer for `momento`, by aggregate
// over the same monthly balances and lines, instead of a call per pair.
// SALDOS_AL (CodigoItem, Bodega, Cantidad): one row per pair that has moved,
// its stock (a pair without a row: 0). COSTOS_AL (CodigoItem, Bodega, Costo):
// one row per pair with a costed line up to the moment, the cost of the newest
// one in CostoItem's order (a pair without a row: Null); without `conCostos`,
// empty. `bodegas` as for ArmaExtracto. Temporary tables of the connection,
// replaced in the caller's transaction, with statistics for the planner.
// The PARTITION BY keys of a window over lines per item and warehouse: the
// two columns, or on PostgreSQL their lower-case text in byte order (the same
// pairs, sorted far faster than its case-insensitive text; the caller's
// transaction gets the memory to sort them in).
QString ParticionPorPar(Db& db, const QString& item, const QString& bodega);

void ArmaSaldosAl(Db& db, const QDateTime& momento, const std::optional<QStringList>& bodegas,
                  bool conCostos = true);

}  // namespace korva
