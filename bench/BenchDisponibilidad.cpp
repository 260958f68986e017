// The machine availability run (without printing) for a month: 300 machines
// with a reading of each hour meter every day of three years (GeneraHorometros),
// the calendar of deductible hours, 600 workshop stays and 10,000 minor jobs
// in March 2025. The run builds its work tables on the file's open
// connection, and the deductible hours of every stay and job are measured on
// that connection too.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QFile>

#include "GeneraEmpresa.h"
#include "platform/Mantenimiento.h"
#include "services/Disponibilidad.h"

namespace korva {

namespace {

constexpr int kMaquinasDisponibilidad = 300;
constexpr int kEstadias = 600;
constexpr int kTrabajos = 10000;
constexpr int kPorPlanilla = 10;

QString Maquina(int i) { return QStringLiteral("M%1").arg(1000 + i % kMaquinasDisponibilidad); }

// The calendar of 2025, the stays and the minor jobs of March (and a few
// around it). A filled file is left as it is.
void GeneraTaller(BaseMantenimiento& m) {
    Db& db = m.db();
    if (db.existe(QStringLiteral("SELECT 1 FROM EntradaTaller"))) return;
    Transaccion t(db);
    for (QDate d(2025, 1, 1); d.year() == 2025; d = d.addDays(1)) {
        const QDateTime f(d, QTime(0, 0));
        db.ejecuta(
            QStringLiteral("INSERT INTO HorasDeducibles (Fecha, PHoraInicial, PHoraFinal, SHoraInicial, "
                           "SHoraFinal) VALUES (?, ?, ?, ?, ?)"),
            {f, f.addSecs(12 * 3600), f.addSecs(13 * 3600), f.addSecs(18 * 3600), f.addSecs(19 * 3600)});
    }
    // Two stays a machine: short ones, some past midnight, some longer than
    // two days, one in ten still open, one in thirteen begun in February.
    const QDateTime marzo(QDate(2025, 3, 1), QTime(0, 0));
    for (int i = 0; i < kEstadias; ++i) {
        QDateTime entrada = marzo.addDays(i % 29).addSecs(((i * 7) % 24) * 3600 + (i % 60) * 60);
        if (i % 13 == 0) entrada = marzo.addDays(-4).addSecs(10 * 3600);
        const QVariant salida =
            i % 10 == 0 ? QVariant() : QVariant(entrada.addSecs((3 + (i % 5) * 17) * 3600));
        db.ejecuta(
            QStringLiteral(
                "INSERT INTO EntradaTaller (CodigoMaquina, FechaEntrada, FechaSalida) VALUES (?, ?, ?)"),
            {Maquina(i), entrada, salida});
    }
    // Sheets of ten jobs over the month, from one to five hours, starting at
    // every hour of the day.
    const QDate base(1899, 12, 30);
    for (int p = 0; p < kTrabajos / kPorPlanilla; ++p) {
        db.ejecuta(QStringLiteral("INSERT INTO TrabajosMenoresE (NumeroPlanilla, Fecha) VALUES (?, ?)"),
                   {p + 1, marzo.addDays(p % 31)});
        for (int k = 0; k < kPorPlanilla; ++k) {
            const int j = p * kPorPlanilla + k;
            const int ini = (j * 37) % 24;
            const int fin = (ini + 1 + j % 5) % 24;
            db.ejecuta(
                QStringLiteral("INSERT INTO TrabajosMenoresD (NumeroPlanilla, CodigoMaquina, HoraInicio, "
                               "HoraFin) VALUES (?, ?, ?, ?)"),
                {p + 1, Maquina(j * 7), QDateTime(base, QTime(ini, 0)), QDateTime(base, QTime(fin, 30))});
        }
    }
    t.commit();
    db.ejecuta(QStringLiteral("ANALYZE"));
}

void BM_Disponibilidad(benchmark::State& st, BaseMantenimiento* m) {
    for (auto _ : st)
        Disponibilidad(*m).Corre(QDateTime(QDate(2025, 3, 1), QTime(0, 0)),
                                 QDateTime(QDate(2025, 3, 31), QTime(23, 59, 59)));
    st.counters["maquinas"] = m->db().valor(QStringLiteral("SELECT COUNT(*) FROM DISPONIBILIDAD")).toDouble();
    st.counters["estadias"] = m->db().valor(QStringLiteral("SELECT COUNT(*) FROM HORASTALLER")).toDouble();
    st.counters["trabajos"] =
        m->db().valor(QStringLiteral("SELECT COUNT(*) FROM TRABAJOSVARIOS_1")).toDouble();
}

}  // namespace

}  // namespace korva

int main(int argc, char** argv) {
    using namespace korva;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    std::unique_ptr<BaseMantenimiento> m;
    try {
        const QString dir = qEnvironmentVariable("KORVA_BENCH_DATOS", QStringLiteral("bench-datos"));
        QDir().mkpath(dir);
        const QString archivo = QDir(dir).absoluteFilePath(QStringLiteral("disponibilidad.db"));
        if (!QFile::exists(archivo)) BaseMantenimiento::crea(archivo);
        m = std::make_unique<BaseMantenimiento>(archivo);
        GeneraHorometros(*m, kMaquinasDisponibilidad);
        GeneraTaller(*m);
    } catch (const DbError& e) {
        fprintf(stderr, "%s\n", qPrintable(e.texto));
        return 1;
    }
    benchmark::RegisterBenchmark("Disponibilidad/SQLite/marzo",
                                 [&](benchmark::State& st) { BM_Disponibilidad(st, m.get()); })
        ->Unit(benchmark::kMillisecond)
        ->Iterations(3);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
