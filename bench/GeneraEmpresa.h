#pragma once

#include <benchmark/benchmark.h>

#include <QList>

// A realistic company for the stock and item benchmarks: 20,000 items with
// their units, groups and two equivalent codes each, three warehouses, three
// years of posted documents with the asked number of lines spread over the
// eight stock kinds, the vouchers to 300 destinations (machines with classes,
// cost centres) with the warehouse-report design. The rows are made by the
// engine itself (INSERT ... SELECT over a series), the same data on both
// engines.

#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace korva {
class Db;
class BaseMantenimiento;

constexpr int kItems = 20000;
constexpr int kDestinos = 300;  // D1000 ..; the first kMaquinas stand for machines M1000 ..
constexpr int kMaquinas = 250;
constexpr int kClasesEquipo = 12;  // equipment classes C0 .. C11

// Fills an empty database with the schema; a database already filled with
// `lineas` lines is left as it is. Answers whether it generated.
bool GeneraEmpresa(Db& db, int lineas);

// The company of `lineas` lines, generated when missing: on PostgreSQL when
// KORVA_BENCH_PG holds a connection string (schema bench_<lines>), otherwise
// an SQLite file in KORVA_BENCH_DATOS (default ./bench-datos).
// The company sizes to measure: KORVA_BENCH_LINEAS ("100000,1000000"), or
// `porDefecto` when it is not set.
QList<int> TamanosBench(const char* porDefecto = "100000,1000000");

std::unique_ptr<Db> AbreEmpresa(int lineas);

// The main of a posting benchmark: opens the company of every size in
// KORVA_BENCH_LINEAS (default 1,000,000) and times `corre` 50 times on each,
// as "<nombre>/<engine>/<lines>", manual time in milliseconds.
int CorrePorEmpresa(int argc, char** argv, const char* nombre, void (*corre)(benchmark::State&, Db&));
// The same for several benchmarks, each on every company, in the order given.
struct CorridaEmpresa {
    const char* nombre;
    void (*corre)(benchmark::State&, Db&);
};
int CorrePorEmpresa(int argc, char** argv, std::initializer_list<CorridaEmpresa> corridas);

// The purchase orders of the company's receptions, once: each reception's
// order (same number, placed a week before the arrival, posted; 50 suppliers,
// the 300 destinations, one in ten an import), its lines as the reception's
// (received through the reception only: the order lines carry no received
// quantity, the order no arrival), and the requisition each order covers.
// Orders that arrived before the last year are marked as taken into a
// receiving voucher file. A company that has them is left as it is.
void GeneraCompras(Db& db);

// What the stock reports read beyond the documents, once: each accounting
// group's major group and sale percentage; the receivables cost centre "CXC"
// of the parameters, to which every cost-centre destination (the last 50) is
// split half and half with another; the unit values of the reception,
// entry, adjustment and transfer lines (the posted cost), a discount on one
// reception line in four and freight and other costs on every reception. A
// company that has them is left as it is.
void GeneraReportesStock(Db& db);
// The main of a purchase report benchmark, once the application is made: the
// company of every size in KORVA_BENCH_LINEAS (default "100000,1000000") with
// its orders and what `completa` adds (may be nullptr), the program clock on
// 2025-12-31 12:00, and each run of `medidas` on each company as the
// program's connection, as "<name>/<engine>/<lines>", 3 iterations, in ms.
using Medidas = std::vector<std::pair<std::string, std::function<void(benchmark::State&)>>>;
int CorreInformesCompras(int* argc, char** argv, void (*completa)(Db&), const Medidas& medidas);

// The maintenance file of the same company: the machines with their classes,
// a reading of each machine's hour meter every day of the three years and
// additional hours once a week. A filled file is left as it is.
void GeneraHorometros(BaseMantenimiento& m, int maquinas = kMaquinas);

}  // namespace korva
