#pragma once
// Status texts of one item across the requisitions, purchase orders,
// receptions and quotations, each from one statement. Database errors reach
// the caller (DbError), except in BuscaEquivalencia.

#include <QDateTime>
#include <QString>

namespace korva {

class Db;

// The item code a typed code stands for: the item of the first equivalence
// row (by item, then position) whose equivalent code is `xItem` and that
// replaces it; otherwise `xItem` unchanged. `xItem` is set to the answer too.
// Errors are passed over and leave the code unchanged.
QString BuscaEquivalencia(QString& xItem);

// "RQ <number>==> <quantity>" for each open requisition line of the item
// (neither AC nor AN), by requisition, leaving out requisition `nNumeroDoc`
// (0 for none); ", " between entries.
QString ListaRqPendientes(const QString& xItem, qint64 nNumeroDoc);
// The same on a given connection.
QString ListaRqPendientes(Db& db, const QString& xItem, qint64 nNumeroDoc);

// "OC <number>==> <quantity still to come>" for each purchase-order line of
// the item that is partly received or in state IN, leaving out order
// `nNumeroDoc` (0 for none); ", " between entries.
QString ListaOcPendientes(const QString& xItem, qint64 nNumeroDoc);
QString ListaOcPendientes(Db& db, const QString& xItem, qint64 nNumeroDoc);

// The progress of the item in requisition `nNumeroDoc`: "IR <order>==> <received>",
// "OC CANCELADA", "POR AUTORIZAR", "AUTORIZADA", "EN COMPRAS", "ANULADA",
// "NO HA LLEGADO", or "" (also when the requisition has no line of the item).
QString EstadoItemRq(const QString& xItem, qint64 nNumeroDoc);

// Quotations of the item still holding on `dFecha` (FechaLimite on or after it).
qint64 CuentaCotizaciones(const QString& xItem, const QDateTime& dFecha);
qint64 CuentaCotizaciones(Db& db, const QString& xItem, const QDateTime& dFecha);

// Valid quotations the item's activity type demands; 0 when the item has no
// activity type, the type is unknown or its number is empty.
qint64 NumeroOferentesItem(const QString& xItem);
qint64 NumeroOferentesItem(Db& db, const QString& xItem);

}  // namespace korva
