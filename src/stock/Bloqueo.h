#pragma once
// The one locking rule of every posting that reads stock and then writes on
// it (postings, deliveries, voucher releases). Called inside the posting's
// transaction, before anything is read. PostgreSQL: one lock per
// item-and-warehouse pair, by the pair's name, the same whether or not the
// pair has an Existencias row, taken in one fixed order; SQLite: nothing,
// BEGIN IMMEDIATE already holds the whole database.

#include <QDateTime>
#include <QList>
#include <QPair>
#include <QString>

namespace korva {

class Db;

// A pair's key as the database compares codes: without regard to case.
QPair<QString, QString> ClaveItemBodega(const QString& item, const QString& bodega);

// The pairs as a row source of one statement, "(VALUES ...) AS v": v.column1
// the pair's position, v.column2 the item, v.column3 the warehouse; their
// values are appended to `valores`. A list of values plans at once where a
// long chain of OR conditions or UNION branches costs the engine more to plan
// than to run.
QString FuentePares(const QList<QPair<QString, QString>>& pares, QVariantList& valores);

// The pairs as the lock names them: trimmed, upper-cased, each once, in item
// then warehouse order of their characters (not of any engine's collation).
QList<QPair<QString, QString>> OrdenBloqueo(const QList<QPair<QString, QString>>& pares);

// `pares` are (item, warehouse) pairs, in any order and possibly repeated.
void BloqueaItemsBodegas(Db& db, const QList<QPair<QString, QString>>& pares);

// Stock (SaldoItem) and current cost (CostoItem, 0 when none) of every pair
// at `ahora`, in one statement; read after the lock, inside the posting.
void LeeSaldosCostos(Db& db, const QList<QPair<QString, QString>>& pares, const QDateTime& ahora,
                     QList<double>& s, QList<double>& c);

}  // namespace korva
