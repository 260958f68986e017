// The monthly balances behind SaldoItem: whatever is written (documents posted
// in any order of dates, back-dated ones, annulments, date changes, lines
// changed or deleted, headers deleted, the weighted-average posting), every
// stock figure equals the plain rule over the whole history, every stored
// month equals the stock at its end, CostoItem equals the plain sort of every
// costed line, every stored month's cost is the newest costed line within it,
// the stock and cost of every pair at once (ArmaSaldosAl) equal both, every
// stored month's consumption is that of the posted vouchers' lines in it, and
// the consumption summaries read from those months equal the lines' sums.
#include <gtest/gtest.h>

#include <QList>
#include <random>

#include "issues/ConsumosStore.h"
#include "platform/Db.h"
#include "stock/Extracto.h"
#include "stock/Posteo.h"
#include "support/BaseDatosPrueba.h"
#include "support/Documentos.h"

using namespace korva;
using korva::prueba::Documentos;
using korva::prueba::F;
using korva::prueba::PruebaBD;

namespace {

const QStringList kItems{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")};
const QStringList kBodegas{QStringLiteral("01"), QStringLiteral("02"), QStringLiteral("03")};

enum class Clase { Vale, Recepcion, Entrada, Ajuste, Traslado };

struct Doc {
    Clase clase;
    int numero;
    QString estado;
    QDateTime fecha;
    int lineas = 0;
};

class SaldosPeriodoTest : public PruebaBD {
  protected:
    void SetUp() override {
        PruebaBD::SetUp();
        if (HasFatalFailure()) return;
        doc = std::make_unique<Documentos>(db());
        for (const QString& b : kBodegas) doc->Bodega(b);
        for (const QString& i : kItems) doc->Item(i);
        // C has no Existencias row: 0 everywhere, whatever its lines say.
        doc->Existencia(QStringLiteral("A"), QStringLiteral("01"));
        doc->Existencia(QStringLiteral("B"), QStringLiteral("02"));
        // Vouchers go to D1 or D2, or to a destination with no row, which the
        // consumption reports leave out.
        doc->Destino(QStringLiteral("D1"));
        doc->Destino(QStringLiteral("D2"));
    }

    int Al(int n) { return std::uniform_int_distribution<int>(0, n - 1)(azar); }
    QDateTime FechaAlAzar() {
        // Two years and a little, whole seconds; a few on the first second of a month.
        const QDateTime inicio = F("2024-01-01 00:00:00");
        if (Al(6) == 0) return inicio.addMonths(Al(25));
        return inicio.addSecs(qint64(Al(730)) * 86400 + Al(86400));
    }
    double CantidadAlAzar() { return Al(4) == 0 ? 0.1 * (1 + Al(30)) : double(1 + Al(40)); }
    QString Tabla(Clase c) const {
        switch (c) {
            case Clase::Vale:
                return QStringLiteral("MovimientoEncabezado");
            case Clase::Recepcion:
                return QStringLiteral("Recepciones");
            case Clase::Entrada:
                return QStringLiteral("Traslados");
            case Clase::Ajuste:
                return QStringLiteral("Ajustes");
            case Clase::Traslado:
                return QStringLiteral("TrasBodega");
        }
        return {};
    }
    QString Clave(Clase c) const {
        return c == Clase::Ajuste ? QStringLiteral("Numero") : QStringLiteral("NumeroDoc");
    }
    QString ColumnaFecha(Clase c) const {
        switch (c) {
            case Clase::Vale:
                return QStringLiteral("FechaEntrega");
            case Clase::Recepcion:
                return QStringLiteral("FechaLlegada");
            default:
                return QStringLiteral("Fecha");
        }
    }
    QString TablaLineas(Clase c) const {
        switch (c) {
            case Clase::Vale:
                return QStringLiteral("MovimientoDetalle");
            case Clase::Recepcion:
                return QStringLiteral("RecepcionesDetalle");
            case Clase::Entrada:
                return QStringLiteral("TrasladosDetalle");
            case Clase::Ajuste:
                return QStringLiteral("AjustesDetalle");
            case Clase::Traslado:
                return QStringLiteral("TrasBodegaDetalle");
        }
        return {};
    }
    QString ColumnaCantidad(Clase c) const {
        switch (c) {
            case Clase::Vale:
                return QStringLiteral("CanDespachada");
            case Clase::Recepcion:
                return QStringLiteral("CantidadRecibida");
            default:
                return QStringLiteral("Cantidad");
        }
    }

    void Linea(Doc& d) {
        const QString item = kItems[Al(kItems.size())], bodega = kBodegas[Al(kBodegas.size())];
        const double q = CantidadAlAzar(), costo = 1 + Al(100) / 4.0;
        const int idx = d.lineas++;
        switch (d.clase) {
            case Clase::Vale:
                doc->LineaVale(d.numero, idx, item, bodega, q, q);
                break;
            case Clase::Recepcion:
                // A reception line of 0 or less does not count.
                doc->LineaRecepcion(d.numero, QStringLiteral("F"), idx, item, bodega, Al(8) == 0 ? -q : q,
                                    costo);
                break;
            case Clase::Entrada:
                doc->LineaEntrada(d.numero, idx, item, bodega, q, costo);
                break;
            case Clase::Ajuste:
                doc->LineaAjuste(d.numero, idx, Al(2) ? QStringLiteral("D") : QStringLiteral("C"), item,
                                 bodega, q, costo);
                break;
            case Clase::Traslado:
                doc->LineaTraslado(d.numero, idx, item, q, costo);
                break;
        }
    }

    void Nuevo() {
        Doc d{Clase(Al(5)), ++numero, QStringList{"AC", "AC", "IN", "AU"}[Al(4)], FechaAlAzar()};
        if (d.clase != Clase::Ajuste && d.estado == QLatin1String("AU")) d.estado = QStringLiteral("IN");
        // Lines first, header after, now and then: they take its state when it comes.
        const bool lineasAntes = Al(5) == 0;
        const int n = 1 + Al(4);
        if (lineasAntes)
            for (int i = 0; i < n; ++i) Linea(d);
        switch (d.clase) {
            case Clase::Vale:
                doc->Vale(d.numero, Al(4) == 0 ? QStringLiteral("DV") : QStringLiteral("VS"), d.estado,
                          d.fecha);
                db().ejecuta(
                    QStringLiteral("UPDATE MovimientoEncabezado SET Destino = ? WHERE NumeroDoc = ?"),
                    {QStringList{"D1", "D2", "D1", "NOHAY"}[Al(4)], d.numero});
                break;
            case Clase::Recepcion:
                doc->Recepcion(d.numero, QStringLiteral("F"), d.estado, d.fecha);
                break;
            case Clase::Entrada:
                doc->Entrada(d.numero, d.estado, d.fecha);
                break;
            case Clase::Ajuste:
                doc->Ajuste(d.numero, d.estado, d.fecha);
                break;
            case Clase::Traslado: {
                const int o = Al(3);
                doc->Traslado(d.numero, d.estado, d.fecha, kBodegas[o], kBodegas[(o + 1 + Al(2)) % 3]);
                break;
            }
        }
        if (!lineasAntes)
            for (int i = 0; i < n; ++i) Linea(d);
        docs.append(d);
    }

    void Cambia() {
        if (docs.isEmpty()) return;
        Doc& d = docs[Al(docs.size())];
        const QString donde = QStringLiteral(" WHERE %1 = ?").arg(Clave(d.clase));
        switch (Al(8)) {
            case 0:  // posted
                db().ejecuta(QStringLiteral("UPDATE %1 SET Estado = 'AC'").arg(Tabla(d.clase)) + donde,
                             {d.numero});
                break;
            case 1:  // annulled
                db().ejecuta(QStringLiteral("UPDATE %1 SET Estado = 'AN'").arg(Tabla(d.clase)) + donde,
                             {d.numero});
                break;
            case 2:  // its date moved, often back to an earlier month
                db().ejecuta(
                    QStringLiteral("UPDATE %1 SET %2 = ?").arg(Tabla(d.clase), ColumnaFecha(d.clase)) + donde,
                    {FechaAlAzar(), d.numero});
                break;
            case 3:  // a quantity changed
                db().ejecuta(QStringLiteral("UPDATE %1 SET %2 = ?")
                                     .arg(TablaLineas(d.clase), ColumnaCantidad(d.clase)) +
                                 donde + QStringLiteral(" AND IdxId = ?"),
                             {CantidadAlAzar(), d.numero, Al(qMax(1, d.lineas))});
                break;
            case 4:  // a line deleted
                db().ejecuta(QStringLiteral("DELETE FROM %1").arg(TablaLineas(d.clase)) + donde +
                                 QStringLiteral(" AND IdxId = ?"),
                             {d.numero, Al(qMax(1, d.lineas))});
                break;
            case 5:  // a line added
                Linea(d);
                break;
            case 6:  // the header deleted: its lines no longer count
                db().ejecuta(QStringLiteral("DELETE FROM %1").arg(Tabla(d.clase)) + donde, {d.numero});
                break;
            case 7:  // a voucher sent to another destination, perhaps one with no row
                if (d.clase == Clase::Vale)
                    db().ejecuta(QStringLiteral("UPDATE MovimientoEncabezado SET Destino = ?") + donde,
                                 {QStringList{"D1", "D2", "NOHAY"}[Al(3)], d.numero});
                break;
        }
    }

    // An authorised adjustment posted with the weighted average cost.
    void Postea() {
        for (Doc& d : docs)
            if (d.clase == Clase::Ajuste &&
                db().valor(QStringLiteral("SELECT Estado FROM Ajustes WHERE Numero = ?"), {d.numero})
                        .toString() == QLatin1String("AU")) {
                Posteo(db(), Posteo::Ajustes())
                    .postea(d.numero, QStringLiteral("admin"), F("2026-01-01 00:00:00"));
                return;
            }
    }

    // Every figure against the plain rule at moments around and inside the months.
    void IgualAlaRegla(const char* paso) {
        QList<QDateTime> momentos;
        for (int m = 0; m <= 26; ++m) {
            const QDateTime inicio = F("2023-12-01 00:00:00").addMonths(m);
            momentos << inicio << inicio.addSecs(-1) << inicio.addDays(14).addSecs(43210);
        }
        for (const Doc& d : docs) momentos << d.fecha << d.fecha.addSecs(-1);
        for (const QString& i : kItems)
            for (const QString& b : kBodegas) {
                for (const QDateTime& m : momentos) {
                    const double regla = korva::prueba::SaldoPorJoin(db(), i, b, m);
                    const double saldo =
                        db().valor(QStringLiteral("SELECT SaldoItem(?, ?, ?)"), {i, b, m}).toDouble();
                    ASSERT_NEAR(saldo, regla, 1e-7 * (1 + std::abs(regla)))
                        << paso << ": " << i.toStdString() << "/" << b.toStdString() << " at "
                        << textoFecha(m).toStdString();
                }
                for (int k = 0; k < 6; ++k) {
                    const QDateTime m = k == 0 ? F("2030-01-01 00:00:00") : FechaAlAzar();
                    const QVariant regla = korva::prueba::CostoPorJoin(db(), i, b, m);
                    const QVariant costo = db().valor(QStringLiteral("SELECT CostoItem(?, ?, ?)"), {i, b, m});
                    ASSERT_EQ(costo.isNull(), regla.isNull())
                        << paso << ": cost at " << textoFecha(m).toStdString();
                    if (!regla.isNull()) {
                        ASSERT_DOUBLE_EQ(costo.toDouble(), regla.toDouble()) << paso;
                    }
                }
            }
        // Every pair at once, at the start, middle and end of some months.
        for (int m = 0; m <= 26; m += 3) {
            const QDateTime inicio = F("2023-12-01 00:00:00").addMonths(m);
            for (const QDateTime& momento : {inicio, inicio.addSecs(-1), inicio.addDays(14).addSecs(43210)}) {
                ArmaSaldosAl(db(), momento, std::nullopt);
                for (const QString& i : kItems)
                    for (const QString& b : kBodegas) {
                        const QVariantList par{i, b};
                        const QString donde = QStringLiteral(" WHERE CodigoItem = ? AND Bodega = ?");
                        // SaldoItem answers 0 for C, which has no stock rows; the
                        // set-based form counts its lines all the same.
                        if (i != QLatin1String("C")) {
                            const double regla = korva::prueba::SaldoPorJoin(db(), i, b, momento);
                            const double saldo =
                                db().valor(QStringLiteral("SELECT Cantidad FROM SALDOS_AL") + donde, par)
                                    .toDouble();
                            ASSERT_NEAR(saldo, regla, 1e-7 * (1 + std::abs(regla)))
                                << paso << ": SALDOS_AL " << i.toStdString() << "/" << b.toStdString()
                                << " at " << textoFecha(momento).toStdString();
                        }
                        const QVariant costoRegla = korva::prueba::CostoPorJoin(db(), i, b, momento);
                        const QVariant costo =
                            db().valor(QStringLiteral("SELECT Costo FROM COSTOS_AL") + donde, par);
                        ASSERT_EQ(costo.isNull(), costoRegla.isNull())
                            << paso << ": COSTOS_AL " << i.toStdString() << "/" << b.toStdString() << " at "
                            << textoFecha(momento).toStdString();
                        if (!costoRegla.isNull()) {
                            ASSERT_DOUBLE_EQ(costo.toDouble(), costoRegla.toDouble()) << paso;
                        }
                    }
            }
        }
        // A month has a cost row exactly when a costed line is dated in it, and
        // the row is the newest of them: its cost is the cost at the month's
        // end, and the cost just before its line's date is another line's.
        for (const QString& i : kItems)
            for (const QString& b : kBodegas)
                for (int m = 0; m <= 26; ++m) {
                    const QDateTime inicio = F("2023-12-01 00:00:00").addMonths(m);
                    const QDateTime fin = inicio.addMonths(1).addSecs(-1);
                    Consulta fila = db().consulta(
                        QStringLiteral("SELECT Costo, Fecha FROM CostosPeriodo WHERE CodigoItem = ? AND "
                                       "Bodega = ? AND Periodo = ?"),
                        {i, b, inicio});
                    const bool hay = fila.next();
                    const bool lineas = korva::prueba::HayCosteadas(db(), i, b, inicio, fin);
                    ASSERT_EQ(hay, lineas) << paso << ": CostosPeriodo " << i.toStdString() << "/"
                                           << b.toStdString() << " " << textoFecha(inicio).toStdString();
                    if (!hay) continue;
                    const QVariant regla = korva::prueba::CostoPorJoin(db(), i, b, fin);
                    ASSERT_EQ(fila.isNull(QStringLiteral("Costo")), regla.isNull()) << paso;
                    if (!regla.isNull()) {
                        ASSERT_DOUBLE_EQ(fila.numero(QStringLiteral("Costo")), regla.toDouble()) << paso;
                    }
                    const QDateTime fecha = fila.fecha(QStringLiteral("Fecha"));
                    ASSERT_TRUE(fecha >= inicio && fecha <= fin) << paso;
                    ASSERT_FALSE(korva::prueba::HayCosteadas(db(), i, b, fecha.addSecs(1), fin))
                        << paso << ": a newer costed line than the month's pick";
                }
        // A month has a consumption row exactly when a posted voucher's line
        // is dated in it; the row holds their count and net quantity.
        int meses = 0;
        for (const QString& i : kItems)
            for (const QString& b : kBodegas)
                for (int m = 0; m <= 26; ++m) {
                    const QDateTime inicio = F("2023-12-01 00:00:00").addMonths(m);
                    Consulta regla = db().consulta(
                        QStringLiteral(
                            "SELECT COUNT(d.CanDespachada), SUM(CASE e.Transaccion WHEN 'VS' THEN "
                            "d.CanDespachada ELSE -d.CanDespachada END) FROM MovimientoEncabezado e JOIN "
                            "MovimientoDetalle d ON d.NumeroDoc = e.NumeroDoc WHERE e.Estado = 'AC' AND "
                            "e.Transaccion IN ('VS', 'DV') AND d.CodigoItem = ? AND d.Bodega = ? AND "
                            "e.FechaEntrega >= ? AND e.FechaEntrega < ?"),
                        {i, b, inicio, inicio.addMonths(1)});
                    regla.next();
                    const int lineas = regla.value(0).toInt();
                    Consulta fila = db().consulta(
                        QStringLiteral(
                            "SELECT Cantidad, Lineas FROM ConsumosPeriodo WHERE CodigoItem = ? AND "
                            "Bodega = ? AND Periodo = ?"),
                        {i, b, inicio});
                    ASSERT_EQ(fila.next(), lineas > 0)
                        << paso << ": ConsumosPeriodo " << i.toStdString() << "/" << b.toStdString() << " "
                        << textoFecha(inicio).toStdString();
                    if (lineas == 0) continue;
                    ++meses;
                    ASSERT_EQ(fila.entero(QStringLiteral("Lineas")), lineas) << paso;
                    const double q = regla.value(1).toDouble();
                    ASSERT_NEAR(fila.numero(QStringLiteral("Cantidad")), q, 1e-7 * (1 + std::abs(q))) << paso;
                }
        ASSERT_EQ(db().valor(QStringLiteral("SELECT COUNT(*) FROM ConsumosPeriodo")).toInt(), meses) << paso;
        // The yearly summary and a half year by months, read from those rows,
        // against the lines of the vouchers whose destination has a row.
        FiltrosConsumo todas;
        todas.bodegas = kBodegas;
        const QString lineas = QStringLiteral(
            " FROM MovimientoEncabezado e JOIN Destinos ON Destinos.CodigoDestino = e.Destino"
            " JOIN MovimientoDetalle d ON d.NumeroDoc = e.NumeroDoc WHERE e.Estado = 'AC'"
            " AND e.Transaccion IN ('VS', 'DV')");
        const QString neto =
            QStringLiteral("CASE e.Transaccion WHEN 'VS' THEN d.CanDespachada ELSE -d.CanDespachada END");
        auto compara = [&](const QString& tabla, const QString& columnas, const QString& regla,
                           const QVariantList& valores) {
            QStringList leido, esperado;
            for (auto [lista, sql, v] :
                 {std::tuple{&leido, QStringLiteral("SELECT CodigoItem, %1 FROM %2").arg(columnas, tabla),
                             QVariantList{}},
                  std::tuple{&esperado, regla, valores}}) {
                Consulta rs = db().consulta(sql, v);
                while (rs.next()) {
                    QString t = rs.texto(QStringLiteral("CodigoItem"));
                    for (int k = 1; k <= 6; ++k)
                        t += rs.value(k).isNull()
                                 ? QStringLiteral(" -")
                                 : QStringLiteral(" %1").arg(rs.value(k).toDouble(), 0, 'f', 6);
                    *lista << t;
                }
            }
            leido.sort();
            esperado.sort();
            ASSERT_EQ(leido, esperado) << paso << ": " << tabla.toStdString();
        };
        ConsumosStore::ConsumosAnuales(todas, 2025);
        QStringList anios;
        QVariantList limites;
        for (int k = 0; k < 6; ++k) {
            anios << QStringLiteral("SUM(CASE WHEN e.FechaEntrega >= ? AND e.FechaEntrega < ? THEN %1 END)")
                         .arg(neto);
            limites << F("2025-01-01 00:00:00").addYears(-k) << F("2026-01-01 00:00:00").addYears(-k);
        }
        compara(QStringLiteral("INF_CON_SAL_RES"), QString::fromUtf8("AÑO1, AÑO2, AÑO3, AÑO4, AÑO5, AÑO6"),
                QStringLiteral("SELECT d.CodigoItem, ") + anios.join(QStringLiteral(", ")) + lineas +
                    QStringLiteral(" GROUP BY d.CodigoItem"),
                limites);
        if (HasFatalFailure()) return;
        ConsumosStore::ConsumosMensuales(todas, QDate(2024, 7, 1), QDate(2024, 12, 31), QStringLiteral("01"));
        QStringList mesesSql;
        limites.clear();
        for (int k = 0; k < 6; ++k) {
            mesesSql << QStringLiteral(
                            "SUM(CASE WHEN e.FechaEntrega >= ? AND e.FechaEntrega < ? THEN %1 END)")
                            .arg(neto);
            limites << F("2024-07-01 00:00:00").addMonths(k) << F("2024-08-01 00:00:00").addMonths(k);
        }
        compara(QStringLiteral("INF_CON_CPP"), QStringLiteral("MES1, MES2, MES3, MES4, MES5, MES6"),
                QStringLiteral("SELECT d.CodigoItem, ") + mesesSql.join(QStringLiteral(", ")) + lineas +
                    QStringLiteral(" AND e.FechaEntrega >= ? AND e.FechaEntrega < ? GROUP BY d.CodigoItem"),
                limites + QVariantList{F("2024-07-01 00:00:00"), F("2025-01-01 00:00:00")});
        if (HasFatalFailure()) return;
        // A period that cuts its first and last months reads the lines.
        ConsumosStore::ConsumosMensuales(todas, QDate(2024, 7, 10), QDate(2024, 12, 20),
                                         QStringLiteral("01"));
        compara(QStringLiteral("INF_CON_CPP"), QStringLiteral("MES1, MES2, MES3, MES4, MES5, MES6"),
                QStringLiteral("SELECT d.CodigoItem, ") + mesesSql.join(QStringLiteral(", ")) + lineas +
                    QStringLiteral(" AND e.FechaEntrega >= ? AND e.FechaEntrega < ? GROUP BY d.CodigoItem"),
                limites + QVariantList{F("2024-07-10 00:00:00"), F("2024-12-21 00:00:00")});
        if (HasFatalFailure()) return;
        // Each stored month is the stock at its end (for an item with a row).
        Consulta rs = db().consulta(QStringLiteral(
            "SELECT s.CodigoItem, s.Bodega, s.Periodo, s.Saldo FROM SaldosPeriodo s WHERE EXISTS "
            "(SELECT 1 FROM Existencias e WHERE e.CodigoItem = s.CodigoItem)"));
        QList<std::tuple<QString, QString, QDateTime, double>> filas;
        while (rs.next())
            filas.append({rs.texto(QStringLiteral("CodigoItem")), rs.texto(QStringLiteral("Bodega")),
                          rs.fecha(QStringLiteral("Periodo")), rs.numero(QStringLiteral("Saldo"))});
        for (const auto& [i, b, p, s] : filas) {
            ASSERT_EQ(p.date().day(), 1) << paso;
            ASSERT_EQ(p.time(), QTime(0, 0)) << paso;
            const double regla = korva::prueba::SaldoPorJoin(db(), i, b, p.addMonths(1).addSecs(-1));
            ASSERT_NEAR(s, regla, 1e-7 * (1 + std::abs(regla)))
                << paso << ": month " << textoFecha(p).toStdString() << " of " << i.toStdString() << "/"
                << b.toStdString();
        }
    }

    std::mt19937 azar;
    std::unique_ptr<Documentos> doc;
    QList<Doc> docs;
    int numero = 100;
};

TEST_F(SaldosPeriodoTest, RandomPostingsBackDatingAndAnnulmentsKeepEveryFigureEqualToThePlainRule) {
    for (unsigned semilla : {1u, 2u}) {
        azar.seed(semilla);
        for (int paso = 0; paso < 120; ++paso) {
            const int que = Al(10);
            if (que < 5)
                Nuevo();
            else if (que < 9)
                Cambia();
            else
                Postea();
            if (paso % 40 == 39) {
                IgualAlaRegla(QStringLiteral("seed %1 step %2").arg(semilla).arg(paso).toUtf8().constData());
                if (HasFatalFailure()) return;
            }
        }
    }
    // Something was counted, in more than one month.
    EXPECT_GT(db().valor(QStringLiteral("SELECT COUNT(*) FROM SaldosPeriodo")).toInt(), 10);
}

TEST_F(SaldosPeriodoTest, ABackDatedLineChangesItsMonthAndEveryLaterOne) {
    const QString A = QStringLiteral("A"), B01 = QStringLiteral("01");
    doc->Entrada(1, QStringLiteral("AC"), F("2025-01-10 08:00:00"));
    doc->LineaEntrada(1, 0, A, B01, 10, 5);
    doc->Entrada(2, QStringLiteral("AC"), F("2025-03-10 08:00:00"));
    doc->LineaEntrada(2, 0, A, B01, 20, 5);
    auto meses = [&] {
        QList<double> r;
        Consulta rs = db().consulta(QStringLiteral("SELECT Saldo FROM SaldosPeriodo WHERE CodigoItem = ? AND "
                                                   "Bodega = ? ORDER BY Periodo"),
                                    {A, B01});
        while (rs.next()) r << rs.numero(QStringLiteral("Saldo"));
        return r;
    };
    EXPECT_EQ(meses(), (QList<double>{10, 30}));
    // Back-dated into a month without a row: it gets one, and March moves too.
    doc->Ajuste(3, QStringLiteral("AC"), F("2024-12-31 23:59:59"));
    doc->LineaAjuste(3, 0, QStringLiteral("C"), A, B01, 4, 5);
    EXPECT_EQ(meses(), (QList<double>{-4, 6, 26}));
    // Annulled: taken out of every month from its own on.
    db().ejecuta(QStringLiteral("UPDATE Ajustes SET Estado = 'AN' WHERE Numero = 3"));
    EXPECT_EQ(meses(), (QList<double>{0, 10, 30}));
    // The February figure reads January's balance and no line.
    EXPECT_DOUBLE_EQ(
        db().valor(QStringLiteral("SELECT SaldoItem(?, ?, ?)"), {A, B01, F("2025-02-28 12:00:00")})
            .toDouble(),
        10);
}

// A month's balance answers for a moment only once every line of the month is
// dated up to it: a document moved later within its month, or lines of two
// dates written in one statement that cancel out, still count from their own
// dates.
TEST_F(SaldosPeriodoTest, AMonthsBalanceAnswersOnlyFromItsNewestLine) {
    const QString A = QStringLiteral("A"), B01 = QStringLiteral("01");
    auto saldo = [&](const char* momento) {
        return db().valor(QStringLiteral("SELECT SaldoItem(?, ?, ?)"), {A, B01, F(momento)}).toDouble();
    };
    doc->Entrada(1, QStringLiteral("AC"), F("2025-03-05 08:00:00"));
    doc->LineaEntrada(1, 0, A, B01, 10, 5);
    EXPECT_DOUBLE_EQ(saldo("2025-03-10 00:00:00"), 10);
    // Moved to the 20th: not there on the 10th any more.
    db().ejecuta(QStringLiteral("UPDATE Traslados SET Fecha = ? WHERE NumeroDoc = 1"),
                 {F("2025-03-20 08:00:00")});
    EXPECT_DOUBLE_EQ(saldo("2025-03-10 00:00:00"), 0);
    EXPECT_DOUBLE_EQ(saldo("2025-03-20 08:00:00"), 10);
    // In a month without a row yet, two adjustments of one statement: 4 in on
    // the 3rd, 4 out on the 25th.
    doc->Ajuste(2, QStringLiteral("IN"), F("2025-05-03 08:00:00"));
    doc->LineaAjuste(2, 0, QStringLiteral("D"), A, B01, 4, 5);
    doc->Ajuste(3, QStringLiteral("IN"), F("2025-05-25 08:00:00"));
    doc->LineaAjuste(3, 0, QStringLiteral("C"), A, B01, 4, 5);
    db().ejecuta(QStringLiteral("UPDATE Ajustes SET Estado = 'AC' WHERE Numero IN (2, 3)"));
    EXPECT_DOUBLE_EQ(saldo("2025-05-10 00:00:00"), 14);
    EXPECT_DOUBLE_EQ(saldo("2025-05-31 00:00:00"), 10);
}

}  // namespace
