#pragma once
// A realistic company for the stock and item benchmarks: 20,000 items with
// their units, groups and two equivalent codes each, three warehouses, three
// years of posted documents with the asked number of lines spread over the
// eight stock kinds. The rows are made by the engine itself
// (INSERT ... SELECT over a series), the same data on both engines.

namespace korva {
class Db;

constexpr int kItems = 20000;

// Fills an empty database with the schema; a database already filled with
// `lineas` lines is left as it is. Answers whether it generated.
bool GeneraEmpresa(Db& db, int lineas);

}  // namespace korva
