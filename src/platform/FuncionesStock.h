#pragma once
// The stock and cost functions of the database on SQLite, where the engine has
// no CREATE FUNCTION: SaldoItem, CostoItem (also called Costoitem) and Eqitem
// are registered on each connection the program opens.

#include <QString>

struct sqlite3;

namespace korva {

// Registers the functions on an open SQLite connection. SaldoItem and CostoItem
// run the very SQL bodies the PostgreSQL schema defines them with, so both
// engines answer from one definition of each rule.
void registraFuncionesStock(sqlite3* conexion);

// Removes them, with the statements they keep prepared, before the connection
// closes (SQLite refuses to close while a statement is left open).
void quitaFuncionesStock(sqlite3* conexion);

// The SQL body of one function of the stock schema file, its arguments as
// $1, $2, $3; empty when the file has no such function.
QString CuerpoFuncionStock(const QString& nombre);

}  // namespace korva
