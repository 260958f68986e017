// The weighted average cost posting of a 100-line adjustment and of a
// 100-line reception on the company of GeneraEmpresa, on SQLite (default) or
// on PostgreSQL (KORVA_BENCH_PG). The adjustment (IdxId 0 to 99, one line per
// item-and-warehouse pair taken at random, one in three taking stock out) is
// made once; each iteration puts it back to "AU" untimed and times one
// posting: locks, the stock and cost of the 100 pairs, the costs and the
// header written, the commit. The reception (an order of 100 lines on other
// pairs, received whole with freight and other costs, VAT on every line) the
// same way from "RE": also its item and rate checks, the shares, the order
// and its lines closed.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <random>

#include "GeneraEmpresa.h"
#include "platform/Db.h"
#include "stock/Posteo.h"

using namespace korva;

namespace {

constexpr int kLineas = 100;

// The adjustment to post: made once per company, its number answered.
qint64 PreparaAjuste(Db& db) {
    const QVariant hay =
        db.valor(QStringLiteral("SELECT Numero FROM Ajustes WHERE Observacion = 'BENCH POSTEO'"));
    if (!hay.isNull()) return hay.toLongLong();
    std::vector<std::pair<QString, QString>> pares;
    Consulta rs = db.consulta(QStringLiteral("SELECT CodigoItem, Bodega FROM ExCatalogo"));
    while (rs.next())
        pares.emplace_back(rs.texto(QStringLiteral("CodigoItem")), rs.texto(QStringLiteral("Bodega")));
    std::mt19937 azar(11);
    std::shuffle(pares.begin(), pares.end(), azar);
    Transaccion t(db);
    // The generator numbers its adjustments itself: the engine's counter
    // does not know them, so this one takes the next number by hand.
    const qint64 n =
        db.valor(QStringLiteral("SELECT COALESCE(MAX(Numero), 0) + 1 FROM Ajustes")).toLongLong();
    db.ejecuta(QStringLiteral("INSERT INTO Ajustes (Numero, Fecha, Observacion, Usuario, Estado, Tipo) "
                              "VALUES (?, ?, 'BENCH POSTEO', 'bench', 'AU', 'CORRECCION')"),
               {n, QDateTime(QDate(2026, 1, 1), QTime(0, 0))});
    for (int i = 0; i < kLineas; ++i)
        db.ejecuta(
            QStringLiteral("INSERT INTO AjustesDetalle (Numero, IdxId, Tipo, Referencia, Bodega, Cantidad, "
                           "Valor) VALUES (?, ?, ?, ?, ?, ?, ?)"),
            {n, i, i % 3 == 0 ? QStringLiteral("C") : QStringLiteral("D"), pares[i].first, pares[i].second,
             1 + i % 7, 10.0 + i});
    t.commit();
    return n;
}

void Mediana(benchmark::State& st, std::vector<double>& tiempos) {
    std::sort(tiempos.begin(), tiempos.end());
    if (!tiempos.empty()) st.counters["mediana_ms"] = tiempos[tiempos.size() / 2] * 1000;
}

void BM_PosteoAjuste(benchmark::State& st, Db& db) {
    const qint64 n = PreparaAjuste(db);
    Posteo posteo(db, Posteo::Ajustes());
    std::vector<double> tiempos;
    for (auto _ : st) {
        db.ejecuta(QStringLiteral("UPDATE Ajustes SET Estado = 'AU' WHERE Numero = ?"), {n});
        // As for the reception below: the old versions a re-posting leaves,
        // cleared away untimed.
        if (db.esPostgres())
            db.ejecuta(QStringLiteral("VACUUM Ajustes, AjustesDetalle, SaldosPeriodo, CostosPeriodo"));
        QElapsedTimer t;
        t.start();
        const auto lineas = posteo.postea(n);
        const double s = t.nsecsElapsed() / 1e9;
        st.SetIterationTime(s);
        tiempos.push_back(s);
        if (lineas.size() != kLineas) st.SkipWithError("not every line was costed");
    }
    db.ejecuta(QStringLiteral("UPDATE Ajustes SET Estado = 'AU' WHERE Numero = ?"), {n});
    Mediana(st, tiempos);
}

// The reception to post: made once per company, its order number answered.
qint64 PreparaRecepcion(Db& db) {
    const QVariant hay =
        db.valor(QStringLiteral("SELECT NumeroDoc FROM Recepciones WHERE Factura = 'BENCH'"));
    if (!hay.isNull()) return hay.toLongLong();
    std::vector<std::pair<QString, QString>> pares;
    Consulta rs = db.consulta(QStringLiteral("SELECT CodigoItem, Bodega FROM ExCatalogo"));
    while (rs.next())
        pares.emplace_back(rs.texto(QStringLiteral("CodigoItem")), rs.texto(QStringLiteral("Bodega")));
    std::mt19937 azar(23);
    std::shuffle(pares.begin(), pares.end(), azar);
    Transaccion t(db);
    if (db.valor(QStringLiteral("SELECT COUNT(*) FROM Iva WHERE CodigoIva = 'B16'")).toInt() == 0)
        db.ejecuta(QStringLiteral(
            "INSERT INTO Iva (CodigoIva, Descripcion, Porcentaje) VALUES ('B16', 'BENCH', 16)"));
    const qint64 n = std::max(
        db.valor(QStringLiteral("SELECT COALESCE(MAX(NumeroDoc), 0) + 1 FROM Compras")).toLongLong(),
        db.valor(QStringLiteral("SELECT COALESCE(MAX(NumeroDoc), 0) + 1 FROM Recepciones")).toLongLong());
    db.ejecuta(QStringLiteral("INSERT INTO Compras (NumeroDoc, Estado, Autorizado) VALUES (?, 'RE', 1)"),
               {n});
    db.ejecuta(QStringLiteral(
                   "INSERT INTO Recepciones (NumeroDoc, Factura, FechaLlegada, Estado, ValorFleteProveedor, "
                   "ValorFleteTerceros, Otros) VALUES (?, 'BENCH', ?, 'RE', 1000, 200, 300)"),
               {n, QDateTime(QDate(2026, 1, 1), QTime(0, 0))});
    for (int i = 0; i < kLineas; ++i) {
        db.ejecuta(QStringLiteral(
                       "INSERT INTO ComprasDetalle (NumeroDoc, IdxId, CodigoItem, Bodega, CantidadPedida, "
                       "CodigoIva, Valor, Estado) VALUES (?, ?, ?, ?, ?, 'B16', ?, 'RE')"),
                   {n, i, pares[i].first, pares[i].second, 1 + i % 9, 10.0 + i});
        db.ejecuta(QStringLiteral(
                       "INSERT INTO RecepcionesDetalle (NumeroDoc, Factura, IdxId, CodigoItem, Bodega, "
                       "CantidadPedida, CantidadRecibida, Descuentos, CodigoIva, Valor, Estado, IdxIdCompra) "
                       "VALUES (?, 'BENCH', ?, ?, ?, ?, ?, ?, 'B16', ?, 'RE', ?)"),
                   {n, i, pares[i].first, pares[i].second, 1 + i % 9, 1 + i % 9, i % 4 * 5, 10.0 + i, i});
    }
    t.commit();
    return n;
}

void BM_PosteoRecepcion(benchmark::State& st, Db& db) {
    const qint64 n = PreparaRecepcion(db);
    const auto reabre = [&] {
        Transaccion t(db);
        db.ejecuta(
            QStringLiteral("UPDATE Recepciones SET Estado = 'RE' WHERE NumeroDoc = ? AND Factura = 'BENCH'"),
            {n});
        db.ejecuta(
            QStringLiteral(
                "UPDATE RecepcionesDetalle SET Estado = 'RE' WHERE NumeroDoc = ? AND Factura = 'BENCH'"),
            {n});
        db.ejecuta(QStringLiteral("UPDATE Compras SET Estado = 'RE' WHERE NumeroDoc = ?"), {n});
        db.ejecuta(QStringLiteral("UPDATE ComprasDetalle SET Estado = 'RE' WHERE NumeroDoc = ?"), {n});
        t.commit();
        // Each put-back and posting leaves old versions of the same 100 lines
        // and balances, which a reception posted once never has: cleared away
        // untimed, so every iteration posts against the tables as they were.
        if (db.esPostgres())
            db.ejecuta(
                QStringLiteral("VACUUM Recepciones, RecepcionesDetalle, Compras, ComprasDetalle, "
                               "SaldosPeriodo, CostosPeriodo"));
    };
    Posteo posteo(db, Posteo::Recepciones());
    std::vector<double> tiempos;
    for (auto _ : st) {
        reabre();
        QElapsedTimer t;
        t.start();
        const auto lineas = posteo.postea(n, QStringLiteral("BENCH"), QStringLiteral("bench"));
        const double s = t.nsecsElapsed() / 1e9;
        st.SetIterationTime(s);
        tiempos.push_back(s);
        if (lineas.size() != kLineas) st.SkipWithError("not every line was costed");
    }
    reabre();
    Mediana(st, tiempos);
}

}  // namespace

int main(int argc, char** argv) {
    return CorrePorEmpresa(
        argc, argv, {{"PosteoAjuste100", &BM_PosteoAjuste}, {"PosteoRecepcion100", &BM_PosteoRecepcion}});
}
