#pragma once
// Stock history work tables for the reports that need the stock and cost of
// many items at one date: CG_REPEXT (every posted movement up to the end of a
// day, signed, with the item's accounting group) and C_REPEXT (every average
// unit cost a posting wrote up to that day, by item, newest first). Both are
// temporary tables of this connection, so each workstation has its own.

#include <QDateTime>

class QObject;

namespace korva {

// `oLista`: the report window's list of warehouses (QTreeWidget or
// QListWidget, the code as the item's text); `oTodas`: a check box: unticked,
// both tables hold only the warehouses selected in the list (none selected:
// empty tables); ticked, every warehouse. `dFecha` counts to 23:59:59 of its day.
// Both tables are replaced together in one transaction; a failure leaves the
// previous ones and reaches the caller as DbError.
void ArmaExtracto(QObject* oLista, const QDateTime& dFecha, QObject* oTodas);

}  // namespace korva
