// The physical count report at a realistic size, on SQLite (default) or on
// PostgreSQL (KORVA_BENCH_PG): the company of GeneraEmpresa with bin
// locations for its 20,000 items in the main warehouse and 5,000 count cards,
// then REPFISICO over the whole range of locations and its print to a PDF.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>

#include "GeneraEmpresa.h"
#include "adjustments/FisicoStore.h"
#include "comun/ControlReporte.h"
#include "comun/Estado.h"
#include "platform/Reporte.h"

using namespace korva;

namespace {

constexpr int kConteos = 5000;

// Bin locations "E-0000".."E-0399" (fifty items a shelf) for every item in 01,
// and a count for every fourth item: a third above the books, a third below,
// a third as booked. Made once; a company that has them is left as it is.
void GeneraConteos(Db& db) {
    if (db.valor(QStringLiteral("SELECT COUNT(*) FROM Fisico")).toInt() >= kConteos) return;
    Transaccion t(db, true);
    const QString numero = db.esPostgres() ? QStringLiteral("CAST(SUBSTR(CodigoItem, 3) AS integer)")
                                           : QStringLiteral("CAST(SUBSTR(CodigoItem, 3) AS INTEGER)");
    db.ejecuta(
        QStringLiteral("UPDATE Existencias SET Ubicacion = 'E-' || SUBSTR(CAST(10000 + (%1 - 1000000) / 50"
                       " AS VARCHAR(10)), 2) WHERE Bodega = '01'")
            .arg(numero));
    db.ejecuta(QStringLiteral("DELETE FROM Fisico"));
    db.ejecuta(QStringLiteral("INSERT INTO Fisico (CodigoItem, CantidadLibros, CantidadFisico, FechaFisico)"
                              " SELECT CodigoItem, 10, 10 + ((%1 / 4) % 3) - 1, ? FROM Catalogo"
                              " WHERE %1 % 4 = 0")
                   .arg(numero),
               {QDateTime(QDate(2026, 1, 15), QTime(0, 0))});
    t.commit();
    db.ejecuta(db.esPostgres() ? QStringLiteral("VACUUM ANALYZE Existencias, Fisico")
                               : QStringLiteral("ANALYZE"));
}

std::unique_ptr<Db> Abre(int lineas) {
    std::unique_ptr<Db> db = AbreEmpresa(lineas);
    GeneraConteos(*db);
    return db;
}

// The work table over every location, then the shortages printed to a PDF,
// as "Ejecutar" does with both location fields spanning the warehouse.
void BM_ReporteFisico(benchmark::State& st, std::unique_ptr<Db>& db) {
    std::swap(Cn, db);
    const QString pdf = QDir::temp().filePath(QStringLiteral("korva_bench_fisico.pdf"));
    FijaDestinoReportes(DestinoReporte::Archivo, pdf);
    for (auto _ : st) {
        FisicoStore::CreaRepFisico(QString(), QStringLiteral("ZZZZZZZZZZ"));
        if (!ImprimeReporte(QStringLiteral("SQLFisico.Rpt"), {QStringLiteral("TIPO='F'")}, 1))
            st.SkipWithError("the report did not print");
    }
    st.counters["filas"] = Cn->valor(QStringLiteral("SELECT COUNT(*) FROM REPFISICO")).toDouble();
    st.counters["impresas"] = oCr().ultimo() ? double(oCr().ultimo()->lineas.size()) : 0;
    st.counters["pdf_kB"] = QFileInfo(pdf).size() / 1024.0;
    std::swap(Cn, db);
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    RutaReporte = QStringLiteral(KORVA_REPORTES) + QLatin1Char('/');
    const QList<int> tamanos = TamanosBench();
    std::vector<std::unique_ptr<Db>> bases;
    try {
        for (int n : tamanos) bases.push_back(Abre(n));
    } catch (const DbError& e) {
        fprintf(stderr, "%s\n", qPrintable(e.texto));
        return 1;
    }
    const char* motor = qEnvironmentVariable("KORVA_BENCH_PG").isEmpty() ? "SQLite" : "PostgreSQL";
    for (int i = 0; i < tamanos.size(); ++i) {
        const std::string s = std::string(motor) + "/" + std::to_string(tamanos[i]);
        std::unique_ptr<Db>* base = &bases[i];
        benchmark::RegisterBenchmark(("ReporteFisico/" + s).c_str(),
                                     [base](benchmark::State& st) { BM_ReporteFisico(st, *base); })
            ->Unit(benchmark::kMillisecond)
            ->Iterations(3);
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    bases.clear();
    return 0;
}
