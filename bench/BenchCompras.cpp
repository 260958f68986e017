// The purchase-order browser and the four purchase reports over a year, on
// SQLite (default) or on PostgreSQL (KORVA_BENCH_PG): the company of
// GeneraEmpresa with the orders of its receptions (GeneraCompras), the
// program clock on 2025-12-31.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include "GeneraEmpresa.h"
#include "comun/Estado.h"
#include "platform/Reloj.h"
#include "platform/Reporte.h"
#include "purchasing/NavegadorOC.h"
#include "purchasing/RepComprasStore.h"

using namespace korva;

namespace {

const QDateTime kDesde(QDate(2025, 1, 1), QTime(0, 0, 0));
const QDateTime kHasta(QDate(2025, 12, 31), QTime(23, 59, 59));

// Opening the browser: the pending quantities of every order, then the tree
// of the year's orders by destination and supplier.
void BM_NavegadorOC(benchmark::State& st) {
    int ordenes = 0;
    for (auto _ : st) {
        NavegadorOC w;
        ordenes = 0;
        for (QTreeWidgetItemIterator it(w.oOc); *it; ++it)
            if (VentanaNavegador::Clave(*it).startsWith(QLatin1Char('C'))) ++ordenes;
    }
    st.counters["ordenes"] = ordenes;
}

// A report: its work tables, then its template's rows read and laid out
// (everything but painting pages).
void BM_Reporte(benchmark::State& st, char reporte) {
    QString plantilla, tabla;
    QMap<QString, QString> formulas;
    int impresas = 0;
    double trabajo = 0, diseno = 0;  // ms of the last run: work tables, layout
    for (auto _ : st) {
        QElapsedTimer reloj;
        reloj.start();
        switch (reporte) {
            case 'A':
                RepComprasStore::ComprasPorProveedor(kDesde, kHasta);
                plantilla = QStringLiteral("SQLRepCompras.Rpt");
                tabla = QStringLiteral("REPCOMP");
                formulas = {{QStringLiteral("FI"), QStringLiteral("01 enero 2025")},
                            {QStringLiteral("FF"), QStringLiteral("31 diciembre 2025")}};
                break;
            case 'B':
                RepComprasStore::ControlIR();
                plantilla = QStringLiteral("SQLRepIR.Rpt");
                tabla = QStringLiteral("REPCOMDES");
                formulas = {{QStringLiteral("FI"), QStringLiteral("01/01/2025")},
                            {QStringLiteral("FF"), QStringLiteral("31/12/2025")}};
                break;
            case 'C':
                RepComprasStore::InformeIR();
                plantilla = QStringLiteral("SQLIR.Rpt");
                tabla = QStringLiteral("CON_IR_FINAL");
                break;
            default:
                RepComprasStore::EstadoFinMes(kDesde, kHasta);
                plantilla = QStringLiteral("SQLRepFinMes.Rpt");
                tabla = QStringLiteral("Consulta_Estado_Pedidos");
        }
        trabajo = double(reloj.nsecsElapsed()) / 1e6;
        reloj.restart();
        impresas = int(GeneraReporte(*Cn, Plantilla::lee(RutaReporte + plantilla), formulas).lineas.size());
        diseno = double(reloj.nsecsElapsed()) / 1e6;
    }
    st.counters["tabla_ms"] = trabajo;
    st.counters["diseno_ms"] = diseno;
    st.counters["filas"] = Cn->valor(QStringLiteral("SELECT COUNT(*) FROM %1").arg(tabla)).toDouble();
    st.counters["impresas"] = impresas;
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    RutaReporte = QStringLiteral(KORVA_REPORTES) + QLatin1Char('/');
    Medidas medidas{{"NavegadorOC", BM_NavegadorOC}};
    for (char r : {'A', 'B', 'C', 'D'})
        medidas.push_back({std::string("RepCompras") + r, [r](benchmark::State& st) { BM_Reporte(st, r); }});
    return CorreInformesCompras(&argc, argv, nullptr, medidas);
}
