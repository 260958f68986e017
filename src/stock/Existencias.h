#pragma once
// Stock, committed quantity and cost figures of an item, computed on the spot
// from the posted documents (no table keeps a running balance). Database
// errors reach the caller as DbError.

#include <QDateTime>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

namespace korva {

class Db;

// Stock of `xItem` in `xCodBodega` counting the posted documents dated up to
// and including `dFecha` (its time of day as given). An item without any
// Existencias row, in any warehouse, has stock 0 everywhere. The database
// function SaldoItem answers it, so reports and windows agree.
double ExistenciaFecha(const QString& xItem, const QString& xCodBodega, const QDateTime& dFecha);
// The same on a given connection (a transaction's own, another workstation's).
double ExistenciaFecha(Db& db, const QString& xItem, const QString& xCodBodega, const QDateTime& dFecha);

// Quantity promised to vouchers released to the warehouse (state EN):
// returns add, every other voucher type takes away.
double CantidadComprometida(const QString& xItem, const QString& xCodBodega);
double CantidadComprometida(Db& db, const QString& xItem, const QString& xCodBodega);

// The voucher lines behind CantidadComprometida, "VS <number>==> <quantity> (<login>)"
// each, ", " between them; "" when there is none.
QString ListaValesComprometidos(const QString& xItem, const QString& xCodBodega);

// Current unit cost of the item in the warehouse (database function
// CostoItem at this moment), 0 when there is none or the item is not in the
// catalogue. `dFecha` is accepted and not used: the cost is always today's.
double CostoActual(const QString& xItem, const QString& xCodBodega, const QDateTime& dFecha);

// The equivalent codes of `xItem` that do not replace it, in their order.
QStringList EquivalenciasItem(Db& db, const QString& xItem);
// The catalogue rows of `xItem`: (code, warehouse), by warehouse.
QList<QPair<QString, QString>> BodegasCatalogo(Db& db, const QString& xItem);

// Whether any voucher, whatever its state, has its processing date between
// the first day of `dFecha`'s month at 00:00 and `dFecha`.
bool HayMovimientosMes(const QDateTime& dFecha);

}  // namespace korva
