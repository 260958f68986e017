#pragma once
// Opening the one connection from the settings file's [SERVER] and
// [DATABASE], loading the demo company into a new database, and making the
// maintenance system's demo database.

#include <QString>
#include <memory>

#include "platform/Db.h"

namespace korva {

// "SQLITE" names the embedded engine ([DATABASE] is its file, relative to the
// settings file's folder unless absolute); anything else is a PostgreSQL server,
// "host" or "host:port", with [DATABASE] as the database name. Throws DbError
// with a message that names the server, the database and the reason. With
// `sinServidor`, a PostgreSQL server that does not answer yet still gives the
// connection, opened by the first action once the server is up; the message
// for now goes to `sinServidor`. On SQLite the opening, and each statement
// afterwards, waits for a busy file no longer than `esperaOcupadaMs`.
std::unique_ptr<Db> AbreConexion(const QString& servidor, const QString& base, QString* sinServidor = nullptr,
                                 int esperaOcupadaMs = Db::esperaOcupadaMs());

// Loads the demo data files into the database (in one transaction); false,
// and nothing loaded, when the database holds data (TieneDatos), also when
// another workstation loaded them meanwhile. It waits for another
// workstation's load no longer than EsperaPreparacionMs() on PostgreSQL, and
// on SQLite than the connection waits for a busy file (opened with that same
// bound for a load of workstations at once); when the wait runs out, DbError
// says the wait made.
bool CargaDemo(Db& db);
// Whether the database already holds a company's data (warehouses, items,
// users besides the administrator): the demo is then not loaded into it.
bool TieneDatos(Db& db);

// Makes the maintenance system's demo database (db/demo/mantenimiento/) at
// `archivo`, its dates counted from today: true when made; false when a file
// is already there, which is left untouched whatever it holds. DbError when
// it cannot be made (nothing is left behind).
bool CreaDemoMantenimiento(const QString& archivo);

}  // namespace korva
