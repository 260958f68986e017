#pragma once
// What the voucher tests share: a second connection to the test's database
// (another workstation), and the codes a voucher needs.

#include <QString>
#include <memory>

#include "platform/Db.h"

namespace korva::prueba {

// Another connection to the database `db` is on: its PostgreSQL schema, or
// its SQLite file.
std::unique_ptr<Db> OtraConexion(Db& db);
// Where `db` is (its schema or its file), read on the thread that owns it,
// and a connection to that place that any thread may open for itself.
QString LugarDe(Db& db);
std::unique_ptr<Db> ConectaA(bool postgres, const QString& lugar);

// The header column `columna` of voucher `numero` as stored.
QVariant ColumnaVale(Db& db, qint64 numero, const QString& columna);
// The stored lines of a voucher, "IdxId:Item/Bodega/Cantidad" each, in IdxId order.
QStringList LineasGuardadas(Db& db, qint64 numero);

}  // namespace korva::prueba
