// A supplier's quotation file of 200,000 bad lines, as "Cargar Cotización"
// meets it: the file read, its problems put into the one message the window
// shows, and that message laid out in its box. No database: the file is
// refused before anything is written. The message must be ready within 100 ms.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QMessageBox>

#include "comun/ArchivoProblemas.h"
#include "purchasing/ArchivoCotizacion.h"

using namespace korva;

namespace {

// "[CODIGO]" in column 1, "[VALOR]" in 21, "[DTO]" in 36; every record's
// price written with a thousands comma (refused) and its discount above 100 %.
QByteArray ArchivoMalo(int lineas) {
    QByteArray a =
        QByteArray("[CODIGO]") + QByteArray(12, ' ') + "[VALOR]" + QByteArray(8, ' ') + "[DTO]\r\n";
    a.reserve(a.size() + qsizetype(lineas) * 42);
    for (int i = 0; i < lineas; ++i) {
        QByteArray r(40, ' ');
        const QByteArray codigo = "IT" + QByteArray::number(i) + "=";
        r.replace(0, codigo.size(), codigo);
        r.replace(20, 8, "1,250.00");
        r.replace(35, 3, "150");
        a += r + "\r\n";
    }
    return a;
}

void BM_CotizacionMala(benchmark::State& st) {
    const QByteArray archivo = ArchivoMalo(int(st.range(0)));
    qsizetype caracteres = 0;
    for (auto _ : st) {
        const LecturaCotizacion l = LeeArchivoCotizacion(archivo);
        const QString texto = QStringLiteral("No se cargo el archivo, Verifique:\r\n") +
                              TextoProblemas(l.problemas, 50, QStringLiteral("\r\n"), l.totalProblemas);
        QMessageBox caja(QMessageBox::Critical, QStringLiteral("Error de Datos"), texto, QMessageBox::Ok);
        benchmark::DoNotOptimize(caja.sizeHint());
        caracteres = texto.size();
    }
    st.counters["caracteres"] = double(caracteres);
}
BENCHMARK(BM_CotizacionMala)->Arg(200000)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
