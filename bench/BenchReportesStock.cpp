// The work tables of the six stock reports on the company of GeneraEmpresa
// (with GeneraReportesStock), on SQLite (default) or PostgreSQL
// (KORVA_BENCH_PG): each report as "Ejecutar" builds it, the program clock on
// 2025-12-31 12:00.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>

#include "GeneraEmpresa.h"
#include "comun/Estado.h"
#include "platform/Db.h"
#include "platform/Reloj.h"
#include "reports/ReportesStockStore.h"
#include "stock/Extracto.h"

using namespace korva;

namespace {

// Every report in this file runs over the whole of 2025 and, where it takes warehouses, over all
// three generated ones (01, 02, 03).
const QDate kDesde(2025, 1, 1);
const QDate kHasta(2025, 12, 31);
const QStringList kTodas{QStringLiteral("01"), QStringLiteral("02"), QStringLiteral("03")};

// An item and the count of its voucher lines in warehouse 01; it stays an empty item with 0 lines
// when the table has no such lines.
struct Extracto {
    QString item;
    int lineas = 0;
};

// The item with the longest posted history in warehouse 01 (its voucher
// lines, the most numerous kind).
Extracto MasLargo(Db& db) {
    // The second ORDER BY key breaks ties in the count, so the same item is picked on every run
    // over the same data.
    Consulta rs = db.consulta(
        QStringLiteral("SELECT CodigoItem, COUNT(*) AS n FROM MovimientoDetalle WHERE Bodega = '01'"
                       " GROUP BY CodigoItem ORDER BY COUNT(*) DESC, CodigoItem LIMIT 1"));
    Extracto e;
    if (rs.next()) {
        e.item = rs.texto(QStringLiteral("CodigoItem"));
        e.lineas = int(rs.numero(QStringLiteral("n")));
    }
    return e;
}

// Each iteration builds a fresh store on the current Cn and runs the report named by `cual`. Any
// name that matches no branch, such as RepSinMovi, falls to the last branch. The branch also
// records which work table the report fills, so its rows can be counted once the loop ends.
void BM_Reporte(benchmark::State& st, const QString& cual, const Extracto& ext) {
    QString tabla;
    for (auto _ : st) {
        ReportesStockStore s(*Cn);
        if (cual == QLatin1String("RepExtractoItem")) {
            s.Extracto(ext.item, QStringLiteral("01"), QDateTime(kDesde, QTime(0, 0)),
                       QDateTime(kHasta, QTime(23, 59, 59)));
            tabla = QStringLiteral("REPEXT");
        } else if (cual == QLatin1String("RepInformeCxC")) {
            s.CuentasPorCobrar(QStringLiteral("CXC"), kDesde, kHasta, FormaCxC::Detalle);
            tabla = QStringLiteral("INF_CXC");
        } else if (cual == QLatin1String("RepInformeCxCFacturar")) {
            s.CuentasPorCobrar(QStringLiteral("CXC"), kDesde, kHasta, FormaCxC::Facturar);
            tabla = QStringLiteral("INF_CXC");
        } else if (cual == QLatin1String("RepMovimientos")) {
            FiltrosMovimientos f;
            f.ini = kDesde;
            f.fin = kHasta;
            s.Movimientos(f);
            tabla = QStringLiteral("INF_SAL");
        } else if (cual == QLatin1String("RepBalance")) {
            s.Balance(kDesde, kHasta, std::nullopt);
            tabla = QStringLiteral("CG_REPEXT");
        } else if (cual == QLatin1String("ArmaExtractoBalance")) {
            // The balance's share: the stock history the day before the year.
            ArmaExtracto(*Cn, QDateTime(kDesde.addDays(-1), QTime(23, 59, 59)), std::nullopt);
            tabla = QStringLiteral("C_REPEXT");
        } else if (cual == QLatin1String("ResumenInventario")) {
            s.ResumenInventario(kDesde, kTodas, kHasta);
            tabla = QStringLiteral("CATCONMES");
        } else {
            FiltrosSinMovimiento f;
            f.bodegas = kTodas;
            f.ahora = Ahora();
            s.SinMovimiento(f);
            tabla = QStringLiteral("SINMOVI");
        }
    }
    // This counts the rows of the last iteration's work table, read after timing so it doesn't add
    // to the measured time.
    st.counters["filas"] = Cn->valor(QStringLiteral("SELECT COUNT(*) FROM %1").arg(tabla)).toDouble();
    if (cual == QLatin1String("RepExtractoItem")) st.counters["historia"] = ext.lineas;
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    // The program clock is pinned so that Ahora() in the no-movement report and other clock-based
    // reads give the same rows on every run.
    FijaAhora(QDateTime(kHasta, QTime(12, 0)));
    const QList<int> tamanos = TamanosBench();
    std::vector<std::unique_ptr<Db>> bases;
    std::vector<Extracto> extractos;
    try {
        for (int n : tamanos) {
            bases.push_back(AbreEmpresa(n));
            // It returns at once when the report rows are already present, so reopening a kept
            // company adds nothing.
            GeneraReportesStock(*bases.back());
            extractos.push_back(MasLargo(*bases.back()));
        }
    } catch (const DbError& e) {
        fprintf(stderr, "%s\n", qPrintable(e.texto));
        return 1;
    }
    const char* motor = qEnvironmentVariable("KORVA_BENCH_PG").isEmpty() ? "SQLite" : "PostgreSQL";
    for (int i = 0; i < tamanos.size(); ++i) {
        const std::string s = std::string(motor) + "/" + std::to_string(tamanos[i]);
        // This points into `bases`, which is not grown after registration, so the pointer stays
        // valid until RunSpecifiedBenchmarks returns.
        std::unique_ptr<Db>* base = &bases[i];
        const Extracto ext = extractos[size_t(i)];
        for (const char* r : {"RepExtractoItem", "RepInformeCxC", "RepInformeCxCFacturar", "RepMovimientos",
                              "RepBalance", "ArmaExtractoBalance", "ResumenInventario", "RepSinMovi"}) {
            const QString cual = QString::fromLatin1(r);
            // Each run on its company as the program's one connection.
            benchmark::RegisterBenchmark((std::string(r) + "/" + s).c_str(),
                                         [base, cual, ext](benchmark::State& st) {
                                             // Swapping puts this size's base in the global Cn
                                             // that the report code reads. The second swap puts
                                             // back whatever Cn held, so the base returns to its
                                             // slot for the next run.
                                             std::swap(Cn, *base);
                                             BM_Reporte(st, cual, ext);
                                             std::swap(Cn, *base);
                                         })
                ->Unit(benchmark::kMillisecond)
                ->Iterations(1)
                ->Repetitions(3)
                ->ReportAggregatesOnly(true)
                ->UseRealTime();
        }
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // The connections close here, while `app` still exists.
    bases.clear();
    return 0;
}
