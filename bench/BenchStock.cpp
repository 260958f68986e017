// Stock figures at a realistic size, on SQLite (default) or on PostgreSQL
// (KORVA_BENCH_PG holds a libpq connection string). Each size of company is
// generated once and kept: SQLite files in KORVA_BENCH_DATOS (default
// ./bench-datos), PostgreSQL schemas bench_<lines>.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTreeWidget>
#include <map>
#include <random>

#include "BenchCatalogo.h"
#include "BenchConsumos.h"
#include "GeneraEmpresa.h"
#include "comun/Estado.h"
#include "patterns/VentanaReporte.h"
#include "stock/Existencias.h"
#include "stock/Extracto.h"

using namespace korva;

namespace {

// The opened companies, keyed by line count. A slot is empty only while Usa has swapped its base
// into Cn.
std::map<int, std::unique_ptr<Db>> bases;
// For each size, a fixed random sample of at most 2000 (item, warehouse) rows for the single-item
// lookups.
std::map<int, std::vector<std::pair<QString, QString>>> pares;  // item-and-warehouse rows to ask for
const QDateTime kAhora(QDate(2026, 1, 1), QTime(0, 0));

// Makes the company of `lineas` lines the connection `Cn` while it lives.
class Usa {
  public:
    // The swap exchanges the stored base with Cn, and the destructor's swap undoes it, so Usa
    // objects must end in reverse order. at() throws for a size that Abre never opened.
    explicit Usa(int lineas) : lineas_(lineas) { std::swap(Cn, bases.at(lineas)); }
    ~Usa() { std::swap(Cn, bases.at(lineas_)); }

  private:
    int lineas_;
};

void Abre(int lineas) {
    std::unique_ptr<Db> db = AbreEmpresa(lineas);
    Consulta rs = db->consulta(QStringLiteral("SELECT CodigoItem, Bodega FROM ExCatalogo"));
    std::vector<std::pair<QString, QString>> todos;
    while (rs.next())
        todos.emplace_back(rs.texto(QStringLiteral("CodigoItem")), rs.texto(QStringLiteral("Bodega")));
    // With a fixed seed the sample is the same on every run. Shuffling before cutting to 2000
    // spreads the sample over the table instead of taking its first rows.
    std::mt19937 azar(7);
    std::shuffle(todos.begin(), todos.end(), azar);
    todos.resize(std::min<size_t>(todos.size(), 2000));
    pares[lineas] = std::move(todos);
    bases[lineas] = std::move(db);
}

void BM_ExistenciaFecha(benchmark::State& st, int lineas) {
    Usa u(lineas);
    const auto& p = pares.at(lineas);
    size_t i = 0;
    for (auto _ : st) {
        // The modulo cycles through the sample, so iteration 2001 asks again for the first pair.
        const auto& [item, bodega] = p[i++ % p.size()];
        // Keeping the result stops the compiler from dropping the call whose value goes unused.
        benchmark::DoNotOptimize(ExistenciaFecha(item, bodega, kAhora));
    }
}

void BM_CostoActual(benchmark::State& st, int lineas) {
    Usa u(lineas);
    const auto& p = pares.at(lineas);
    size_t i = 0;
    for (auto _ : st) {
        const auto& [item, bodega] = p[i++ % p.size()];
        benchmark::DoNotOptimize(CostoActual(item, bodega, kAhora));
    }
}

// Reads every (item, balance) row, as a report would.
void LeeSaldos(benchmark::State& st, Consulta rs) {
    double total = 0;
    int filas = 0;
    while (rs.next()) {
        total += rs.value(1).toDouble();
        ++filas;
    }
    benchmark::DoNotOptimize(total);
    st.counters["filas"] = filas;
}

// Every item of the main warehouse (all 20,000 items) through the database function.
void BM_SaldoItemBodega(benchmark::State& st, int lineas) {
    Usa u(lineas);
    for (auto _ : st) {
        // The database function SaldoItem is evaluated once per catalogue row of the warehouse.
        // The first parameter is the date and the second is the warehouse.
        LeeSaldos(st,
                  Cn->consulta(QStringLiteral("SELECT CodigoItem, SaldoItem(CodigoItem, Bodega, ?) AS Saldo"
                                              " FROM ExCatalogo WHERE Bodega = ?"),
                               {kAhora, QStringLiteral("01")}));
    }
}

// The floor: the same balances in one pass over the lines, by hand.
void BM_GroupByBodega(benchmark::State& st, int lineas) {
    Usa u(lineas);
    // The signs of the balance: return vouchers (DV) add and other vouchers subtract, received
    // quantities above zero add, transfers add, D adjustments add and all others subtract, and a
    // warehouse transfer adds to its destination and subtracts from its origin. Only documents in
    // state AC dated up to kAhora count.
    const QString sql = QStringLiteral(
        "SELECT CodigoItem, SUM(Cantidad) AS Saldo FROM ("
        " SELECT d.CodigoItem, CASE WHEN e.Transaccion = 'DV' THEN d.CanDespachada ELSE -d.CanDespachada END "
        "AS Cantidad"
        "  FROM MovimientoDetalle d JOIN MovimientoEncabezado e ON e.NumeroDoc = d.NumeroDoc"
        "  WHERE d.Bodega = ? AND e.Estado = 'AC' AND e.FechaEntrega <= ?"
        " UNION ALL SELECT d.CodigoItem, d.CantidadRecibida FROM RecepcionesDetalle d"
        "  JOIN Recepciones r ON r.NumeroDoc = d.NumeroDoc AND r.Factura = d.Factura"
        "  WHERE d.Bodega = ? AND d.CantidadRecibida > 0 AND r.Estado = 'AC' AND r.FechaLlegada <= ?"
        " UNION ALL SELECT d.CodigoItem, d.Cantidad FROM TrasladosDetalle d JOIN Traslados t ON t.NumeroDoc "
        "= d.NumeroDoc"
        "  WHERE d.Bodega = ? AND t.Estado = 'AC' AND t.Fecha <= ?"
        " UNION ALL SELECT d.Referencia, CASE WHEN d.Tipo = 'D' THEN d.Cantidad ELSE -d.Cantidad END"
        "  FROM AjustesDetalle d JOIN Ajustes a ON a.Numero = d.Numero"
        "  WHERE d.Bodega = ? AND a.Estado = 'AC' AND a.Fecha <= ?"
        " UNION ALL SELECT d.CodigoItem, d.Cantidad FROM TrasBodegaDetalle d JOIN TrasBodega t ON "
        "t.NumeroDoc = d.NumeroDoc"
        "  WHERE t.BodegaDestino = ? AND t.Estado = 'AC' AND t.Fecha <= ?"
        " UNION ALL SELECT d.CodigoItem, -d.Cantidad FROM TrasBodegaDetalle d JOIN TrasBodega t ON "
        "t.NumeroDoc = d.NumeroDoc"
        "  WHERE t.BodegaOrigen = ? AND t.Estado = 'AC' AND t.Fecha <= ?"
        ") x GROUP BY CodigoItem");
    const QString b = QStringLiteral("01");
    for (auto _ : st) {
        // The twelve parameters are (warehouse, date) pairs in the order of the six UNION ALL
        // branches.
        LeeSaldos(st, Cn->consulta(sql, {b, kAhora, b, kAhora, b, kAhora, b, kAhora, b, kAhora, b, kAhora}));
    }
}

// The true floor: the balances over the copied header columns, one GROUP BY
// per kind of line and no join, each an index range of (item, warehouse,
// state, date) as SaldoItem reads it.
void BM_PisoBodega(benchmark::State& st, int lineas) {
    Usa u(lineas);
    // Each branch reads only its detail table, through its document-state and date columns, and
    // sums per item before the outer sum. Unlike the query above, an adjustment of any type other
    // than D or C counts 0. For example, a DV voucher of 5, a VS voucher of 3 and a reception of
    // 20 give 5 − 3 + 20 = 22.
    const QString sql = QStringLiteral(
        "SELECT CodigoItem, SUM(Cantidad) AS Saldo FROM ("
        " SELECT CodigoItem, SUM(CASE WHEN TransaccionDoc = 'DV' THEN CanDespachada ELSE -CanDespachada END)"
        "  AS Cantidad FROM MovimientoDetalle WHERE Bodega = ? AND EstadoDoc = 'AC' AND FechaDoc <= ?"
        "  GROUP BY CodigoItem"
        " UNION ALL SELECT CodigoItem, SUM(CantidadRecibida) FROM RecepcionesDetalle"
        "  WHERE Bodega = ? AND EstadoDoc = 'AC' AND FechaDoc <= ? AND CantidadRecibida > 0 GROUP BY CodigoItem"
        " UNION ALL SELECT CodigoItem, SUM(Cantidad) FROM TrasladosDetalle"
        "  WHERE Bodega = ? AND EstadoDoc = 'AC' AND FechaDoc <= ? GROUP BY CodigoItem"
        " UNION ALL SELECT Referencia, SUM(CASE WHEN Tipo = 'D' THEN Cantidad WHEN Tipo = 'C' THEN -Cantidad"
        "  ELSE 0 END) FROM AjustesDetalle WHERE Bodega = ? AND EstadoDoc = 'AC' AND FechaDoc <= ?"
        "  GROUP BY Referencia"
        " UNION ALL SELECT CodigoItem, SUM(Cantidad) FROM TrasBodegaDetalle"
        "  WHERE BodegaDestinoDoc = ? AND EstadoDoc = 'AC' AND FechaDoc <= ? GROUP BY CodigoItem"
        " UNION ALL SELECT CodigoItem, -SUM(Cantidad) FROM TrasBodegaDetalle"
        "  WHERE BodegaOrigenDoc = ? AND EstadoDoc = 'AC' AND FechaDoc <= ? GROUP BY CodigoItem"
        ") x GROUP BY CodigoItem");
    const QString b = QStringLiteral("01");
    for (auto _ : st) {
        LeeSaldos(st, Cn->consulta(sql, {b, kAhora, b, kAhora, b, kAhora, b, kAhora, b, kAhora, b, kAhora}));
    }
}

// The history tables of the main warehouse up to the end of the first year.
void BM_ArmaExtracto(benchmark::State& st, int lineas) {
    Usa u(lineas);
    // A list with one selected row "01" and an unchecked QCheckBox stand for the warehouse choice
    // that ArmaExtracto reads.
    QTreeWidget lista;
    auto* fila = new QTreeWidgetItem(&lista, {QStringLiteral("01")});
    fila->setSelected(true);
    QCheckBox todas;
    for (auto _ : st) ArmaExtracto(&lista, QDateTime(QDate(2023, 12, 31), QTime(0, 0)), &todas);
    // This is the size of the history table left by the last run.
    st.counters["filas"] = Cn->valor(QStringLiteral("SELECT COUNT(*) FROM CG_REPEXT")).toDouble();
}

}  // namespace

int main(int argc, char** argv) {
    // The offscreen platform lets QApplication start without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    const QList<int> tamanos = TamanosBench();
    try {
        // Every size is opened, and generated if needed, before any benchmark is registered. A
        // DbError stops the program with exit code 1.
        for (int n : tamanos) Abre(n);
    } catch (const DbError& e) {
        fprintf(stderr, "%s\n", qPrintable(e.texto));
        return 1;
    }
    const char* motor = qEnvironmentVariable("KORVA_BENCH_PG").isEmpty() ? "SQLite" : "PostgreSQL";
    for (int n : tamanos) {
        const std::string s = std::string(motor) + "/" + std::to_string(n);
        // One call each: measured once the pages of the rows asked for are in
        // the cache (a warm-up over them first), as in a program already running.
        benchmark::RegisterBenchmark(("ExistenciaFecha/" + s).c_str(), BM_ExistenciaFecha, n)
            ->Unit(benchmark::kMicrosecond)
            ->MinWarmUpTime(0.5);
        benchmark::RegisterBenchmark(("CostoActual/" + s).c_str(), BM_CostoActual, n)
            ->Unit(benchmark::kMicrosecond)
            ->MinWarmUpTime(0.5);
        // The whole-warehouse queries run a fixed 5 times instead of letting the library choose a
        // count.
        benchmark::RegisterBenchmark(("SaldoItemBodega01/" + s).c_str(), BM_SaldoItemBodega, n)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(5);
        benchmark::RegisterBenchmark(("GroupByBodega01/" + s).c_str(), BM_GroupByBodega, n)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(5);
        benchmark::RegisterBenchmark(("PisoBodega01/" + s).c_str(), BM_PisoBodega, n)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(5);
        benchmark::RegisterBenchmark(("ArmaExtracto01Year/" + s).c_str(), BM_ArmaExtracto, n)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(3);
        // The catalogue benchmarks receive a lambda that swaps this size's base with Cn. Each call
        // toggles it in or out.
        RegistraBenchCatalogo(s, [n] { std::swap(Cn, bases.at(n)); });
        RegistraConsumos(s, bases.at(n));
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // Every connection closes before `app` goes away.
    for (auto& [n, db] : bases) db.reset();
    return 0;
}
