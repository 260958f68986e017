// The four purchase follow-up reports over a year, on SQLite (default) or on
// PostgreSQL (KORVA_BENCH_PG): the company of GeneraEmpresa with the orders
// of its receptions (GeneraCompras) and a quotation behind every order line,
// the program clock on 2025-12-31. Each run is what "Ejecutar" does without
// painting pages: the window's own work table, then its template's rows read
// and laid out.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDateTimeEdit>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTreeWidget>

#include "GeneraEmpresa.h"
#include "comun/Estado.h"
#include "comun/Setup.h"
#include "platform/Db.h"
#include "platform/Reporte.h"
#include "purchasing/RepComCot.h"
#include "purchasing/RepComprasDestino.h"
#include "purchasing/RepMasPedidos.h"
#include "purchasing/RepQuery.h"

using namespace korva;

namespace {

const QDateTime kDesde(QDate(2025, 1, 1), QTime(0, 0, 0));
const QDateTime kHasta(QDate(2025, 12, 31), QTime(23, 59, 59));

// What the follow-up reports read beyond the orders, once: the quotation each
// order was placed from (one per item of the order, its supplier's, numbered
// after the order) and the VAT code of every reception line, as the
// reception window copies it from the order line.
void CompletaCompras(Db& db) {
    if (!db.existe(QStringLiteral("SELECT 1 FROM Cotizaciones"))) {
        Transaccion t(db);
        db.ejecuta(QStringLiteral(
            "INSERT INTO Cotizaciones (CodigoItem, Nit, NoCotizacion, ValorCotizado, Moneda, Fecha, "
            "CodigoIva,"
            " FechaLimite) SELECT d.CodigoItem, c.Proveedor, 'Q' || c.NumeroDoc, MAX(d.Valor), 'PESOS',"
            " MAX(c.FechaColocado), 'I19', MAX(c.FechaColocado) FROM ComprasDetalle d"
            " INNER JOIN Compras c ON c.NumeroDoc = d.NumeroDoc GROUP BY d.CodigoItem, c.Proveedor, "
            "c.NumeroDoc"));
        db.ejecuta(QStringLiteral("UPDATE Compras SET Cotizacion = 'Q' || NumeroDoc"));
        t.commit();
    }
    if (db.existe(QStringLiteral("SELECT 1 FROM RecepcionesDetalle WHERE CodigoIva IS NULL"))) {
        Transaccion t(db);
        db.ejecuta(QStringLiteral("UPDATE RecepcionesDetalle SET CodigoIva = 'I19' WHERE CodigoIva IS NULL"));
        t.commit();
        db.ejecuta(db.esPostgres() ? QStringLiteral("VACUUM ANALYZE") : QStringLiteral("ANALYZE"));
    }
}

// A report window as the user leaves it before "Ejecutar", with its run open
// to the benchmark.
template <class Ventana>
struct Medida : Ventana {
    using Ventana::construyeTrabajo;
    using Ventana::formulas;
    using Ventana::plantilla;
};

template <class Ventana>
void BM_Reporte(benchmark::State& st, void (*prepara)(Medida<Ventana>&)) {
    Medida<Ventana> w;
    w.fechaIni()->setDateTime(kDesde);
    w.fechaFin()->setDateTime(kHasta);
    if (prepara) prepara(w);
    double trabajo = 0, diseno = 0;  // ms of the last run: work table, layout
    int impresas = 0;
    for (auto _ : st) {
        QElapsedTimer reloj;
        reloj.start();
        w.construyeTrabajo(w.condicion());
        trabajo = double(reloj.nsecsElapsed()) / 1e6;
        reloj.restart();
        QMap<QString, QString> formulas;
        for (const QString& f : w.formulas()) {
            QString nombre, valor;
            if (LeeFormula(f, &nombre, &valor)) formulas.insert(nombre, valor);
        }
        impresas =
            int(GeneraReporte(*Cn, Plantilla::lee(RutaReporte + w.plantilla()), formulas).lineas.size());
        diseno = double(reloj.nsecsElapsed()) / 1e6;
    }
    st.counters["tabla_ms"] = trabajo;
    st.counters["diseno_ms"] = diseno;
    st.counters["filas"] =
        Cn->valor(QStringLiteral("SELECT COUNT(*) FROM %1").arg(w.definicion().tablaTrabajo)).toDouble();
    st.counters["impresas"] = impresas;
}

// Every item of warehouse 01, its movements there.
void Bodega01(Medida<RepMasPedidos>& w) {
    for (int i = 0; i < w.ListView1->topLevelItemCount(); ++i)
        w.ListView1->topLevelItem(i)->setSelected(w.ListView1->topLevelItem(i)->text(0) ==
                                                  QLatin1String("01"));
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    RutaReporte = QStringLiteral(KORVA_REPORTES) + QLatin1Char('/');
    // The purchase types of the detailed report come from the settings file.
    QTemporaryDir carpeta;
    QFile setup(carpeta.filePath(QStringLiteral("KORVA.TXT")));
    if (!setup.open(QIODevice::WriteOnly)) return 1;
    setup.write("[TIPOS]\nNACIONAL\nIMPORTADO\n");
    setup.close();
    FijaCarpetaPrograma(carpeta.path());
    return CorreInformesCompras(
        &argc, argv, CompletaCompras,
        {{"RepMasPedidos", [](benchmark::State& st) { BM_Reporte<RepMasPedidos>(st, Bodega01); }},
         {"RepComprasDestino", [](benchmark::State& st) { BM_Reporte<RepComprasDestino>(st, nullptr); }},
         {"RepComCot", [](benchmark::State& st) { BM_Reporte<RepComCot>(st, nullptr); }},
         {"RepQuery", [](benchmark::State& st) { BM_Reporte<RepQuery>(st, nullptr); }}});
}
