#pragma once
// The one locking rule of every posting that reads stock and then writes on
// it. Called inside the posting's transaction, before anything is read.
// PostgreSQL: the Existencias rows of the pairs FOR UPDATE, in item then
// warehouse order, and an advisory lock (by name, after the rows, in the same
// order) for a pair without a row; SQLite: nothing, BEGIN IMMEDIATE already
// holds the whole database.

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

// `pares` are (item, warehouse) pairs, each once, in item then warehouse
// order (codes compared without regard to case).
void BloqueaItemsBodegas(Db& db, const QList<QPair<QString, QString>>& pares);

// Stock (SaldoItem) and current cost (CostoItem, 0 when none) of every pair
// at `ahora`, in one statement; read after the lock, inside the posting.
void LeeSaldosCostos(Db& db, const QList<QPair<QString, QString>>& pares, const QDateTime& ahora,
                     QList<double>& s, QList<double>& c);

}  // namespace korva
