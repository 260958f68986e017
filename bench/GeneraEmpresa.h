#pragma once
// A realistic company for the stock benchmarks: 20,000 items, three
// warehouses, three years of posted documents with the asked number of lines
// spread over the eight stock kinds. The rows are made by the engine itself
// (INSERT ... SELECT over a series), the same data on both engines.

#include <memory>

namespace korva {
class Db;

constexpr int kItems = 20000;

// Fills an empty database with the schema; a database already filled with
// `lineas` lines is left as it is. Answers whether it generated.
bool GeneraEmpresa(Db& db, int lineas);

// The company of `lineas` lines, generated when missing: on PostgreSQL when
// KORVA_BENCH_PG holds a connection string (schema bench_<lines>), otherwise
// an SQLite file in KORVA_BENCH_DATOS (default ./bench-datos).
std::unique_ptr<Db> AbreEmpresa(int lineas);

}  // namespace korva
