// The delivery posting of a 100-line issue voucher on the company of
// GeneraEmpresa, on SQLite (default) or on PostgreSQL (KORVA_BENCH_PG). The
// voucher (IdxId 0 to 99, one line per item-and-warehouse pair taken at
// random among those with stock, each delivering 1) is made once; each
// iteration puts it back to "EN" untimed (on PostgreSQL also clearing the old
// row versions away) and times one posting: locks, the
// header, the catalogue and the stock of every pair, the current costs, the
// 100 lines, the commit.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <random>

#include "GeneraEmpresa.h"
#include "platform/Db.h"
#include "stock/PosteoEntrega.h"

using namespace korva;

namespace {

constexpr int kLineas = 100;
const QDateTime kAhora(QDate(2026, 1, 2), QTime(10, 0));

// The voucher to deliver, made once per company: its number and rows.
qint64 PreparaVale(Db& db, QList<FilaEntrega>& filas) {
    QVariant hay =
        db.valor(QStringLiteral("SELECT NumeroDoc FROM MovimientoEncabezado WHERE Observaciones = "
                                "'BENCH ENTREGA'"));
    if (!hay.isNull()) {
        // Made by an earlier run: its own lines, as stored.
        Consulta rs = db.consulta(
            QStringLiteral(
                "SELECT IdxId, CodigoItem FROM MovimientoDetalle WHERE NumeroDoc = ? ORDER BY IdxId"),
            {hay});
        while (rs.next())
            filas << FilaEntrega{rs.entero(QStringLiteral("IdxId")), rs.texto(QStringLiteral("CodigoItem")),
                                 1, QString(), 1};
        return hay.toLongLong();
    }
    // In a fixed order before the shuffle: the engine's own row order is not.
    std::vector<std::pair<QString, QString>> pares;
    Consulta rs =
        db.consulta(QStringLiteral("SELECT CodigoItem, Bodega FROM ExCatalogo ORDER BY CodigoItem, Bodega"));
    while (rs.next())
        pares.emplace_back(rs.texto(QStringLiteral("CodigoItem")), rs.texto(QStringLiteral("Bodega")));
    std::mt19937 azar(13);
    std::shuffle(pares.begin(), pares.end(), azar);
    Transaccion t(db);
    // The generator numbers its vouchers itself: the next number by hand.
    const qint64 n =
        db.valor(QStringLiteral("SELECT COALESCE(MAX(NumeroDoc), 0) + 1 FROM MovimientoEncabezado"))
            .toLongLong();
    db.ejecuta(QStringLiteral("INSERT INTO MovimientoEncabezado (NumeroDoc, Transaccion, FechaProceso, "
                              "Usuario, Estado, Observaciones) VALUES (?, 'VS', ?, 'bench', 'EN', "
                              "'BENCH ENTREGA')"),
               {n, kAhora});
    for (size_t k = 0; k < pares.size() && filas.size() < kLineas; ++k) {
        const auto& [item, bodega] = pares[k];
        if (db.valor(QStringLiteral("SELECT SaldoItem(?, ?, ?)"), {item, bodega, kAhora}).toDouble() < 1)
            continue;
        const int i = int(filas.size());
        filas << FilaEntrega{i, item, 1, QString(), 1};
        db.ejecuta(QStringLiteral("INSERT INTO MovimientoDetalle (NumeroDoc, IdxId, CodigoItem, Bodega, "
                                  "Cantidad) VALUES (?, ?, ?, ?, 1)"),
                   {n, i, item, bodega});
    }
    t.commit();
    return n;
}

void BM_Entrega(benchmark::State& st, Db& db) {
    QList<FilaEntrega> filas;
    const qint64 n = PreparaVale(db, filas);
    std::vector<double> tiempos;
    const auto vuelveAEN = [&] {
        db.ejecuta(QStringLiteral("UPDATE MovimientoEncabezado SET Estado = 'EN', FechaEntrega = NULL WHERE "
                                  "NumeroDoc = ?"),
                   {n});
    };
    for (auto _ : st) {
        vuelveAEN();
        // The old versions a delivery made again leaves (a voucher is
        // delivered once), cleared away untimed, as the posting benchmarks do.
        if (db.esPostgres())
            db.ejecuta(QStringLiteral(
                "VACUUM MovimientoEncabezado, MovimientoDetalle, SaldosPeriodo, ConsumosPeriodo"));
        QElapsedTimer t;
        t.start();
        const auto r = PosteoEntrega(db).postea(n, filas, QStringLiteral("bench"), kAhora);
        const double s = t.nsecsElapsed() / 1e9;
        st.SetIterationTime(s);
        tiempos.push_back(s);
        if (r.resultado != PosteoEntrega::Resultado::Posteado || filas.size() != kLineas)
            st.SkipWithError(qPrintable(QStringLiteral("not posted: ") + r.mensaje));
    }
    vuelveAEN();
    std::sort(tiempos.begin(), tiempos.end());
    if (!tiempos.empty()) st.counters["mediana_ms"] = tiempos[tiempos.size() / 2] * 1000;
}

}  // namespace

int main(int argc, char** argv) { return CorrePorEmpresa(argc, argv, "EntregaVale100", &BM_Entrega); }
