#pragma once
// Stock history work tables for the reports that need the stock and cost of
// many items at one date: CG_REPEXT (the stock of each catalogued item in each
// warehouse it has moved in, at the end of a day, with the item's accounting
// group: what the reports sum) and C_REPEXT (the average unit cost of each
// item and warehouse at that day). Both come from the monthly balances and the
// lines of the day's month, by aggregate, not from a copy of every line. Both
// are temporary tables of this connection, so each workstation has its own.

#include <QDateTime>

class QObject;

namespace korva {

// `oLista`: the report window's list of warehouses (QTreeWidget or
// QListWidget, the code as the item's text); `oTodas`: a check box: unticked,
// both tables hold only the warehouses selected in the list (none selected:
// empty tables); ticked, every warehouse. `dFecha` counts to 23:59:59 of its day.
// Both tables are replaced together in one transaction; a failure leaves the
// previous ones and reaches the caller as DbError. Without `conCostos`,
// C_REPEXT is made empty (for a report whose template reads no cost).
void ArmaExtracto(QObject* oLista, const QDateTime& dFecha, QObject* oTodas, bool conCostos = true);

}  // namespace korva
