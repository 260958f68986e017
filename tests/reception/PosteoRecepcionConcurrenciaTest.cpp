// Two receptions and an adjustment of one item in one warehouse posted from
// three workstations at once: whatever order they take their locks in, the
// end equals the same postings run one after another in that order.
#include <gtest/gtest.h>

#include <QMutex>

#include "stock/Posteo.h"
#include "support/BaseDatosPrueba.h"
#include "support/Concurrencia.h"

using namespace korva;
using namespace korva::prueba;

namespace {

// Runs the same three postings on three workstations in two starting orders and checks the
// concurrent end against a serial replay. Prepara resets the tables to one fixed start. Postea
// runs one posting and calls its callback once the posting's locks are held. Resultado renders
// stock, cost, line costs and states as text. The test collects the lock order from those
// callbacks under a mutex, rebuilds the start, replays the postings one after another in that
// order inside transactions, and expects the same text. kAhora is the posting time for all of them
// and the anchor for every document date.
const QDateTime kAhora(QDate(2026, 3, 10), QTime(9, 30));

class PosteoRecepcionConcurrenciaTest : public PruebaBD {
  protected:
    // X holds 10 at 5.00 in 01; receptions 1/F1 (10 at 6.00, freight 20) and
    // 2/F2 (5 at 9.00, other costs 5) received; adjustment 200 (4 in at
    // 8.00) authorised. Each dated on a day of its own.
    void Prepara() {
        // Detail tables come before their headers in this list, so each pass starts from the same
        // rows whatever the previous pass posted.
        for (const char* t : {"RecepcionesDetalle", "Recepciones", "ComprasDetalle", "Compras",
                              "AjustesDetalle", "Ajustes", "Existencias", "Catalogo", "Bodegas", "Iva"})
            ej(QStringLiteral("DELETE FROM %1").arg(QString::fromLatin1(t)));
        ej(QStringLiteral("INSERT INTO Bodegas (CodigoBodega, Descripcion) VALUES ('01', 'CENTRAL')"));
        ej(QStringLiteral("INSERT INTO Catalogo (CodigoItem, Descripcion) VALUES ('X', 'ITEM X')"));
        ej(QStringLiteral("INSERT INTO Existencias (CodigoItem, Bodega) VALUES ('X', '01')"));
        ej(QStringLiteral("INSERT INTO Iva (CodigoIva, Porcentaje) VALUES ('16', 16)"));
        // Adjustment 100 is already 'AC', thirty days back, so it counts as stock before both
        // receptions; adjustment 200 stays 'AU' so that Postea can post it.
        ej(QStringLiteral("INSERT INTO Ajustes (Numero, Estado, Fecha) VALUES (100, 'AC', ?)"),
           {kAhora.addDays(-30)});
        ej(QStringLiteral(
            "INSERT INTO AjustesDetalle (Numero, IdxId, Tipo, Referencia, Bodega, Cantidad, Valor, "
            "ValorSegundaMoneda) VALUES (100, 0, 'D', 'X', '01', 10, 5, 5)"));
        const struct {
            int orden;
            const char* factura;
            double q, v, flete, otros;
            int dias;
        } recepciones[] = {{1, "F1", 10, 6, 20, 0, -3}, {2, "F2", 5, 9, 0, 5, -2}};
        for (const auto& r : recepciones) {
            ej(QStringLiteral("INSERT INTO Compras (NumeroDoc, Estado, Autorizado) VALUES (?, 'RE', 1)"),
               {r.orden});
            ej(QStringLiteral("INSERT INTO ComprasDetalle (NumeroDoc, IdxId, CodigoItem, Bodega, Estado) "
                              "VALUES (?, 0, 'X', '01', 'RE')"),
               {r.orden});
            ej(QStringLiteral(
                   "INSERT INTO Recepciones (NumeroDoc, Factura, FechaLlegada, Estado, ValorFleteProveedor, "
                   "Otros) VALUES (?, ?, ?, 'RE', ?, ?)"),
               {r.orden, QString::fromLatin1(r.factura), kAhora.addDays(r.dias), r.flete, r.otros});
            ej(QStringLiteral(
                   "INSERT INTO RecepcionesDetalle (NumeroDoc, Factura, IdxId, CodigoItem, Bodega, "
                   "CantidadRecibida, Valor, Descuentos, CodigoIva, Estado, IdxIdCompra) "
                   "VALUES (?, ?, 0, 'X', '01', ?, ?, 0, '16', 'RE', 0)"),
               {r.orden, QString::fromLatin1(r.factura), r.q, r.v});
        }
        ej(QStringLiteral("INSERT INTO Ajustes (Numero, Estado, Fecha) VALUES (200, 'AU', ?)"),
           {kAhora.addDays(-1)});
        ej(QStringLiteral(
            "INSERT INTO AjustesDetalle (Numero, IdxId, Tipo, Referencia, Bodega, Cantidad, Valor) "
            "VALUES (200, 0, 'D', 'X', '01', 4, 8)"));
    }
    // Runs one statement with positional values on the test's own connection.
    void ej(const QString& sql, const QVariantList& v = {}) { db().ejecuta(sql, v); }

    // Posting `k` (0: reception 1/F1, 1: reception 2/F2, 2: adjustment 200)
    // on `d`; `bloqueo` is told once its locks are held.
    static void Postea(Db& d, int k, const std::function<void()>& bloqueo = {}) {
        // k 0 and 1 use the reception variant and k 2 the adjustment one; any other k builds a
        // Posteo and posts nothing.
        Posteo p(d, k < 2 ? Posteo::Recepciones() : Posteo::Ajustes());
        // The hook's qint64 argument is dropped; the callback only needs to know that the locks
        // are now held.
        if (bloqueo) p.trasBloqueo = [bloqueo](qint64) { bloqueo(); };
        if (k == 0) p.postea(1, QStringLiteral("F1"), QStringLiteral("ana"), kAhora);
        if (k == 1) p.postea(2, QStringLiteral("F2"), QStringLiteral("beto"), kAhora);
        if (k == 2) p.postea(200, QString(), kAhora);
    }

    // Stock and cost of the pair and every line's cost and state.
    QStringList Resultado() {
        // Reading a year past kAhora makes every posting count, whatever its date.
        const QDateTime despues = kAhora.addYears(1);
        QStringList r;
        // Values are formatted with 12 significant digits so the concurrent and serial runs
        // compare as plain strings.
        r << QStringLiteral("S=%1 C=%2")
                 .arg(db().valor(QStringLiteral("SELECT SaldoItem('X', '01', ?)"), {despues}).toDouble(), 0,
                      'g', 12)
                 .arg(db().valor(QStringLiteral("SELECT CostoItem('X', '01', ?)"), {despues}).toDouble(), 0,
                      'g', 12);
        for (const QVariantList& f : db().filas(QStringLiteral(
                 "SELECT NumeroDoc, CostoSegundaMoneda, Estado FROM RecepcionesDetalle ORDER BY NumeroDoc")))
            r << QStringLiteral("R%1 %2 %3")
                     .arg(f[0].toInt())
                     .arg(f[1].toDouble(), 0, 'g', 12)
                     .arg(f[2].toString());
        for (const QVariantList& f : db().filas(
                 QStringLiteral("SELECT Numero, ValorSegundaMoneda FROM AjustesDetalle ORDER BY Numero")))
            r << QStringLiteral("J%1 %2").arg(f[0].toInt()).arg(f[1].toDouble(), 0, 'g', 12);
        // States are sorted and trimmed, so the list depends neither on row order nor on padding
        // in the state column.
        for (const char* t : {"Recepciones", "Compras", "Ajustes"})
            for (const QVariantList& f :
                 db().filas(QStringLiteral("SELECT Estado FROM %1 ORDER BY 1").arg(QString::fromLatin1(t))))
                r << QString::fromLatin1(t) + QLatin1Char(' ') + f[0].toString().trimmed();
        return r;
    }
};

TEST_F(PosteoRecepcionConcurrenciaTest, EqualsASerialReplayInLockOrder) {
    // One Concurrencia of three workstations serves both passes; olvida is called on each pass
    // before new steps are queued.
    Concurrencia c(3, db());
    // Forward and reversed, so reception 1/F1 starts first in one pass and adjustment 200 in the
    // other.
    for (const QList<int>& arranque : {QList<int>{0, 1, 2}, QList<int>{2, 1, 0}}) {
        SCOPED_TRACE(QStringLiteral("started %1 %2 %3")
                         .arg(arranque[0])
                         .arg(arranque[1])
                         .arg(arranque[2])
                         .toStdString());
        Prepara();
        c.olvida();
        QMutex m;
        QList<int> orden;  // the order the postings held their locks in
        // The first holds its locks uncommitted while the others start and wait.
        for (int i = 0; i < 3; ++i) {
            const int k = arranque[i];
            const QString nombre = QStringLiteral("posteo %1").arg(k);
            // Each step opens a transaction and posts; once the locks are held it appends k under
            // the mutex, since workstations' callbacks can run at once; on a throw it rolls back
            // and rethrows, so no transaction is left open.
            c.paso(i, nombre, [k, &m, &orden](Db& d) {
                d.begin(true);
                try {
                    Postea(d, k, [&, k] {
                        QMutexLocker l(&m);
                        orden << k;
                    });
                } catch (...) {
                    d.rollback();
                    throw;
                }
            });
            // Workstations 1 and 2 queue their commit right after their posting, while workstation
            // 0 commits only at the end, so the later postings wait on the first one's locks.
            if (i > 0) c.paso(i, nombre + QStringLiteral(" commit"), [](Db& d) { d.commit(); });
        }
        c.paso(0, QStringLiteral("primero commit"), [](Db& d) { d.commit(); });
        c.barrera();
        // Every entry of the run's log must be free of ':', and the entry is printed when it is
        // not.
        for (const QString& r : c.registro()) EXPECT_FALSE(r.contains(QLatin1Char(':'))) << r.toStdString();
        // All three postings must have reached their locks, and the one that started first and
        // held them uncommitted must head the order.
        ASSERT_EQ(orden.size(), 3);
        EXPECT_EQ(orden.first(), arranque.first());
        const QStringList alaVez = Resultado();

        // The same postings one after another, in the order they locked.
        Prepara();
        // The replay uses the test's own connection, one transaction per posting, in the recorded
        // lock order.
        for (const int k : orden) enTransaccion(db(), [&] { Postea(db(), k); });
        EXPECT_EQ(alaVez, Resultado());
        // After the replay, CopiasDesiguales must return an empty list.
        EXPECT_TRUE(CopiasDesiguales(db()).isEmpty());
    }
}

}  // namespace
