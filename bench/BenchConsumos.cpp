#include "BenchConsumos.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QElapsedTimer>
#include <QObject>
#include <QTreeWidget>

#include "GeneraEmpresa.h"
#include "comun/Estado.h"
#include "issues/ConsumosStore.h"
#include "platform/Mantenimiento.h"
#include "patterns/VentanaReporte.h"
#include "platform/Reporte.h"
#include "stock/Extracto.h"

namespace korva {

namespace {

// The company as `Cn` while it lives.
class Usa {
  public:
    explicit Usa(std::unique_ptr<Db>& base) : base_(base) { std::swap(Cn, base_); }
    ~Usa() { std::swap(Cn, base_); }

  private:
    std::unique_ptr<Db>& base_;
};

const QStringList kBodegas = {QStringLiteral("01"), QStringLiteral("02"), QStringLiteral("03")};

// Reads the rows of a shipped template with its formulas; answers the lines laid out.
int LeePlantilla(const char* nombre, const QMap<QString, QString>& formulas) {
    const Plantilla p =
        Plantilla::lee(QDir(QStringLiteral(KORVA_SOURCE_DIR))
                           .filePath(QStringLiteral("reports/") + QString::fromLatin1(nombre)));
    return int(GeneraReporte(*Cn, p, formulas).lineas.size());
}

BaseMantenimiento& Mantenimiento() {
    static std::unique_ptr<BaseMantenimiento> m;
    if (!m) {
        const QString dir = qEnvironmentVariable("KORVA_BENCH_DATOS", QStringLiteral("bench-datos"));
        QDir().mkpath(dir);
        const QString archivo = QDir(dir).absoluteFilePath(QStringLiteral("mantenimiento.db"));
        if (!QFile::exists(archivo)) BaseMantenimiento::crea(archivo);
        m = std::make_unique<BaseMantenimiento>(archivo);
        GeneraHorometros(*m);
    }
    return *m;
}

// Runs `trabajo` and then reads the template's rows, as often as measured.
template <class F>
void Corre(benchmark::State& st, std::unique_ptr<Db>& base, const char* plantilla, F trabajo) {
    Usa u(base);
    int lineas = 0;
    double plantillaMs = 0;  // the template's rows read and laid out
    for (auto _ : st) {
        trabajo();
        QElapsedTimer t;
        t.start();
        lineas = LeePlantilla(plantilla, {});
        plantillaMs += double(t.elapsed());
    }
    st.counters["filas"] = lineas;
    st.counters["plantilla_ms"] = benchmark::Counter(plantillaMs, benchmark::Counter::kAvgIterations);
}

FiltrosConsumo TodasLasBodegas() {
    FiltrosConsumo f;
    f.bodegas = kBodegas;
    return f;
}

// Six months over every warehouse, with the stock history of every warehouse.
void BM_ConsumosMensuales(benchmark::State& st, std::unique_ptr<Db>* base) {
    QTreeWidget lista;
    QObject todas;
    todas.setProperty("checked", true);
    double extracto = 0;  // the stock history's share, in ms
    Corre(st, *base, "SQLRepPromediosPonderados.Rpt", [&] {
        ConsumosStore::ConsumosMensuales(TodasLasBodegas(), QDate(2025, 7, 1), QDate(2025, 12, 31),
                                         QStringLiteral("01"));
        QElapsedTimer t;
        t.start();
        // The stock alone, as the report's window asks (its template reads no cost).
        ArmaExtracto(&lista, QDateTime(QDate(2025, 12, 31), QTime(0, 0)), &todas, false);
        extracto += double(t.elapsed());
    });
    st.counters["extracto_ms"] = benchmark::Counter(extracto, benchmark::Counter::kAvgIterations);
}

// The detail by class, destination and item over a year.
void BM_ConsumosDestinos(benchmark::State& st, std::unique_ptr<Db>* base) {
    Corre(st, *base, "SQLRepConsumosDes.Rpt",
          [] { ConsumosStore::ConsumosDestinos(TodasLasBodegas(), QDate(2025, 1, 1), QDate(2025, 12, 31)); });
}

// The summary: six years of every item.
void BM_ConsumosAnuales(benchmark::State& st, std::unique_ptr<Db>* base) {
    Corre(st, *base, "SQLRepConsumosDesRes.Rpt",
          [] { ConsumosStore::ConsumosAnuales(TodasLasBodegas(), 2025); });
}

// One item over a year beside the hour meters of every machine.
void BM_ConsumoHorometros(benchmark::State& st, std::unique_ptr<Db>* base) {
    BaseMantenimiento& m = Mantenimiento();
    Corre(st, *base, "SQLRepConsumoACPM.Rpt", [&] {
        ConsumosStore::HorasMaquinas(m, QDate(2025, 1, 1), QDate(2025, 12, 31));
        ConsumosStore::ConsumoItem(QStringLiteral("IT1000001"), QString(), QDate(2025, 1, 1),
                                   QDate(2025, 12, 31));
    });
}

}  // namespace

void RegistraConsumos(const std::string& sufijo, std::unique_ptr<Db>& base) {
    for (const auto& [nombre, funcion] : {std::pair{"ConsumosMensuales/", &BM_ConsumosMensuales},
                                          std::pair{"ConsumosDestinos/", &BM_ConsumosDestinos},
                                          std::pair{"ConsumosAnuales/", &BM_ConsumosAnuales},
                                          std::pair{"ConsumoHorometros/", &BM_ConsumoHorometros}})
        benchmark::RegisterBenchmark((nombre + sufijo).c_str(), funcion, &base)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(3);
}

}  // namespace korva
