// The one lock of every posting path: a pair locks the same way whether or not
// it has a stock row, and a voucher release takes its pairs in the order the
// postings take them, with codes whose order differs between upper case and
// the engine's case-insensitive comparison ("A_" and "AB").
#include <gtest/gtest.h>

#include <QThread>
#include <algorithm>

#include "issues/LiberacionVale.h"
#include "stock/Bloqueo.h"
#include "support/BaseDatosPrueba.h"
#include "support/Concurrencia.h"
#include "support/Documentos.h"

using namespace korva;
using namespace korva::prueba;

namespace {

using Par = QPair<QString, QString>;
const Par kGuion{QStringLiteral("A_"), QStringLiteral("01")};
const Par kLetra{QStringLiteral("AB"), QStringLiteral("01")};

class BloqueoTest : public PruebaBD {
  protected:
    void SetUp() override {
        PruebaBD::SetUp();
        if (HasFatalFailure()) return;
        Documentos d(db());
        d.Bodega(QStringLiteral("01"));
        for (const Par& p : {kGuion, kLetra}) d.Item(p.first);
    }
};

// Opens a transaction on the connection and takes the lock of `pares` in it.
std::function<void(Db&)> Toma(const QList<Par>& pares) {
    return [pares](Db& d) {
        d.begin(true);
        BloqueaItemsBodegas(d, pares);
    };
}
void Cierra(Db& d) {
    if (d.profundidad() > 0) d.rollback();
}

TEST_F(BloqueoTest, OnePairOrderWhateverTheCaseAndOrderGiven) {
    // Characters decide, not a collation: '_' comes after 'B' as upper case.
    const QList<Par> dados{{QStringLiteral("a_"), QStringLiteral("01 ")},
                           {QStringLiteral("ab"), QStringLiteral("01")},
                           {QStringLiteral("A_"), QStringLiteral("01")},
                           {QStringLiteral("AB"), QStringLiteral("02")}};
    EXPECT_EQ(OrdenBloqueo(dados), (QList<Par>{{QStringLiteral("AB"), QStringLiteral("01")},
                                               {QStringLiteral("AB"), QStringLiteral("02")},
                                               {QStringLiteral("A_"), QStringLiteral("01")}}));
    QList<Par> alReves = dados;
    std::reverse(alReves.begin(), alReves.end());
    EXPECT_EQ(OrdenBloqueo(alReves), OrdenBloqueo(dados));
}

TEST_F(BloqueoTest, APairWhoseStockRowAppearsMeanwhileIsStillOneLock) {
    if (!db().esPostgres()) GTEST_SKIP() << "SQLite holds the whole database from the start of a posting";
    // The first posting locks the pair while it has no row; the row is made
    // (committed) before the second posting of the pair locks it.
    Concurrencia c(2, db());
    ASSERT_TRUE(c.paso(0, QStringLiteral("first posting locks"), Toma({kGuion})));
    Documentos(db()).Existencia(kGuion.first, kGuion.second);
    EXPECT_FALSE(c.paso(1, QStringLiteral("second posting locks"), Toma({kGuion})))
        << "the second posting went on without waiting for the first";
    c.paso(0, QStringLiteral("first ends"), Cierra);
    c.espera(0);
    c.espera(1);
    c.paso(1, QStringLiteral("second ends"), Cierra);
    c.barrera();
    EXPECT_EQ(c.error(QStringLiteral("second posting locks")), QString());
}

TEST_F(BloqueoTest, AReleaseAndAPostingTakeTheirPairsInOneOrder) {
    if (!db().esPostgres()) GTEST_SKIP() << "SQLite holds the whole database from the start of a posting";
    Documentos d(db());
    d.Existencia(kGuion.first, kGuion.second);
    d.Existencia(kLetra.first, kLetra.second);
    d.Vale(1, QStringLiteral("VS"), QStringLiteral("IN"), {});
    d.LineaVale(1, 0, kGuion.first, kGuion.second, 1, 0);
    d.LineaVale(1, 1, kLetra.first, kLetra.second, 1, 0);
    db().ejecuta(QStringLiteral("UPDATE MovimientoDetalle SET Valor = 1"));

    // Which of the two pairs a path locks first: another connection holds
    // one pair, the path takes what comes before it and waits there, and a
    // third connection finds whether the other pair is taken.
    const auto primeroEs = [&](const QString& camino, std::function<void(Db&)> trabajo) {
        Concurrencia c(3, db());
        EXPECT_TRUE(c.paso(0, QStringLiteral("holds one pair"), Toma({kLetra})));
        c.paso(1, camino, [trabajo](Db& x) {
            x.begin(true);
            trabajo(x);
        });
        const bool guionTomado = !c.paso(2, QStringLiteral("probes the other"), Toma({kGuion}));
        for (int i = 0; i < 3; ++i) c.paso(i, QStringLiteral("ends %1").arg(i), Cierra);
        c.barrera();
        EXPECT_EQ(c.error(camino), QString());
        return guionTomado;
    };
    const bool posteo = primeroEs(QStringLiteral("posting"), [](Db& x) {
        BloqueaItemsBodegas(x, {kGuion, kLetra});
    });
    const bool liberacion = primeroEs(QStringLiteral("release"), [](Db& x) {
        LiberacionVale(x).Aprueba(1, {}, QStringLiteral("admin"), 1e9,
                                  QDateTime(QDate(2025, 3, 1), QTime(9, 0)));
    });
    // Two postings taking them in different orders wait on each other in a
    // circle: a deadlock.
    EXPECT_EQ(posteo, liberacion);
}

// Releases and postings over the same items at once, from several
// connections: the server counts no deadlock.
TEST_F(BloqueoTest, MixedReleasesAndPostingsNeverDeadlock) {
    if (!db().esPostgres()) GTEST_SKIP() << "SQLite holds the whole database from the start of a posting";
    const QList<Par> pares{kGuion,
                           kLetra,
                           {QStringLiteral("A["), QStringLiteral("01")},
                           {QStringLiteral("A^"), QStringLiteral("01")}};
    Documentos d(db());
    d.Item(QStringLiteral("A["));
    d.Item(QStringLiteral("A^"));
    for (const Par& p : pares) d.Existencia(p.first, p.second);
    constexpr int kVales = 24;
    for (int n = 1; n <= kVales; ++n) {
        d.Vale(n, QStringLiteral("VS"), QStringLiteral("IN"), {});
        // Each voucher names the items in an order of its own.
        for (int i = 0; i < pares.size(); ++i) {
            const Par& p = pares[(i + n) % pares.size()];
            d.LineaVale(n, i, p.first, p.second, 1, 0);
        }
    }
    db().ejecuta(QStringLiteral("UPDATE MovimientoDetalle SET Valor = 1"));
    const auto bloqueos = [&] {
        db().ejecuta(QStringLiteral("SELECT pg_stat_clear_snapshot()"));
        return db()
            .valor(
                QStringLiteral("SELECT deadlocks FROM pg_stat_database WHERE datname = current_database()"))
            .toLongLong();
    };
    const qint64 antes = bloqueos();

    Concurrencia c(4, db());
    for (int vuelta = 0; vuelta < kVales / 2; ++vuelta)
        for (int i = 0; i < 4; ++i) {
            if (i % 2 == 0) {
                const qint64 vale = vuelta * 2 + i / 2 + 1;
                c.paso(i, QStringLiteral("release %1").arg(vale), [vale](Db& x) {
                    LiberacionVale(x).Aprueba(vale, {}, QStringLiteral("admin"), 1e9,
                                              QDateTime(QDate(2025, 3, 1), QTime(9, 0)));
                });
            } else {
                QList<Par> orden = pares;
                if ((vuelta + i) % 2) std::reverse(orden.begin(), orden.end());
                c.paso(i, QStringLiteral("posting %1.%2").arg(vuelta).arg(i), [orden](Db& x) {
                    enTransaccion(x, [&] {
                        BloqueaItemsBodegas(x, orden);
                        x.valor(QStringLiteral("SELECT pg_sleep(0.002)"));
                    });
                });
            }
        }
    c.barrera();
    for (const QString& r : c.registro()) EXPECT_FALSE(r.contains(QLatin1Char(':'))) << r.toStdString();
    EXPECT_EQ(
        db().valor(QStringLiteral("SELECT COUNT(*) FROM MovimientoEncabezado WHERE Estado = 'EN'")).toInt(),
        kVales);
    // The server flushes a backend's counts within a second or when it ends.
    QThread::msleep(1200);
    EXPECT_EQ(bloqueos() - antes, 0);
}

}  // namespace
