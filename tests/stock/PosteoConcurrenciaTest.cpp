// Postings of one item at once from several workstations: the end state must
// equal the same postings run one after another, in the order they took their
// locks, on a fresh database.
#include <gtest/gtest.h>

#include <QMutex>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "stock/Bloqueo.h"
#include "stock/Posteo.h"
#include "support/BaseDatosPrueba.h"

using namespace korva;
using korva::prueba::EliminaBaseDatos;
using korva::prueba::EnPostgres;
using korva::prueba::NuevaBaseDatos;

namespace {

constexpr int kPosteos = 8;
const QStringList kItems{QStringLiteral("X1"), QStringLiteral("X2"), QStringLiteral("X3")};
const QStringList kBodegas{QStringLiteral("01"), QStringLiteral("02")};

// Waits until `n` threads arrive, or gives up after a while (a thread that
// failed before arriving must not hang the test).
class Barrera {
  public:
    explicit Barrera(int n) : faltan_(n) {}
    void llega() {
        std::unique_lock<std::mutex> l(m_);
        if (--faltan_ <= 0) {
            cv_.notify_all();
            return;
        }
        cv_.wait_for(l, std::chrono::seconds(20), [&] { return faltan_ <= 0; });
    }

  private:
    std::mutex m_;
    std::condition_variable cv_;
    int faltan_;
};

// Stock posted before, and 8 authorised adjustments over 3 items in 2
// warehouses, every one touching X1 in 01 so that all of them meet. X3 has no
// Existencias row in 02: that pair is locked without a row.
void Prepara(Db& db) {
    for (const QString& b : kBodegas)
        db.ejecuta(QStringLiteral("INSERT INTO Bodegas (CodigoBodega, Descripcion) VALUES (?, ?)"), {b, b});
    for (const QString& i : kItems) {
        db.ejecuta(QStringLiteral("INSERT INTO Catalogo (CodigoItem, Descripcion) VALUES (?, ?)"), {i, i});
        for (const QString& b : kBodegas)
            if (!(i == QLatin1String("X3") && b == QLatin1String("02")))
                db.ejecuta(QStringLiteral("INSERT INTO Existencias (CodigoItem, Bodega) VALUES (?, ?)"),
                           {i, b});
    }
    const QDateTime antes(QDate(2025, 1, 1), QTime(8, 0));
    const QDateTime fecha(QDate(2025, 2, 1), QTime(8, 0));
    const auto linea = [&](int n, int idx, const char* tipo, const QString& item, const QString& bodega,
                           double q, double v, double costo) {
        db.ejecuta(
            QStringLiteral("INSERT INTO AjustesDetalle (Numero, IdxId, Tipo, Referencia, Bodega, Cantidad, "
                           "Valor, ValorSegundaMoneda) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
            {n, idx, QString::fromLatin1(tipo), item, bodega, q, v, costo});
    };
    db.ejecuta(QStringLiteral("INSERT INTO Ajustes (Numero, Estado, Fecha) VALUES (100, 'AC', ?)"), {antes});
    int idx = 0;
    for (const QString& i : kItems)
        for (const QString& b : kBodegas) {
            linea(100, idx, "D", i, b, 20 + idx, 0, 3 + idx);
            ++idx;
        }
    unsigned semilla = 7;
    const auto azar = [&](unsigned n) {
        semilla = semilla * 1103515245u + 12345u;
        return (semilla >> 16) % n;
    };
    for (int n = 1; n <= kPosteos; ++n) {
        // Every third posting a month later: postings of one pair then add
        // to a month whose later balance another one is writing meanwhile.
        db.ejecuta(QStringLiteral("INSERT INTO Ajustes (Numero, Estado, Fecha) VALUES (?, 'AU', ?)"),
                   {n, n % 3 ? fecha : fecha.addMonths(1)});
        linea(n, 0, n % 3 ? "D" : "C", kItems[0], kBodegas[0], 2 + n, 4 + n, 0);
        for (int k = 1; k < 4; ++k)
            linea(n, k, azar(3) ? "D" : "C", kItems[azar(3)], kBodegas[azar(2)], 1 + azar(9), 1 + azar(30),
                  0);
    }
}

// Everything the postings decide: stock and cost of every pair, the monthly
// balances and cost picks, every cost.
QStringList Resultado(Db& db) {
    QStringList r;
    const QDateTime despues(QDate(2030, 1, 1), QTime(0, 0));
    for (const QString& i : kItems)
        for (const QString& b : kBodegas)
            r << QStringLiteral("%1/%2 S=%3 C=%4")
                     .arg(i, b)
                     .arg(db.valor(QStringLiteral("SELECT SaldoItem(?, ?, ?)"), {i, b, despues}).toDouble(),
                          0, 'g', 15)
                     .arg(db.valor(QStringLiteral("SELECT CostoItem(?, ?, ?)"), {i, b, despues}).toDouble(),
                          0, 'g', 15);
    // The monthly balances the line triggers keep, as stored.
    Consulta saldos = db.consulta(QStringLiteral(
        "SELECT CodigoItem, Bodega, Periodo, Saldo FROM SaldosPeriodo ORDER BY CodigoItem, Bodega, Periodo"));
    while (saldos.next())
        r << QStringLiteral("M %1/%2 %3 %4")
                 .arg(saldos.texto(QStringLiteral("CodigoItem")), saldos.texto(QStringLiteral("Bodega")))
                 .arg(saldos.fecha(QStringLiteral("Periodo")).toString(QStringLiteral("yyyy-MM")))
                 .arg(saldos.numero(QStringLiteral("Saldo")), 0, 'g', 15);
    // The monthly cost picks, as stored: several postings add lines to the
    // same month of X1 in 01 at once.
    Consulta picks = db.consulta(
        QStringLiteral("SELECT CodigoItem, Bodega, Periodo, Costo, Fecha, Clase, Doc, Idx FROM CostosPeriodo"
                       " ORDER BY CodigoItem, Bodega, Periodo"));
    while (picks.next())
        r << QStringLiteral("K %1/%2 %3 %4 %5 %6.%7.%8")
                 .arg(picks.texto(QStringLiteral("CodigoItem")), picks.texto(QStringLiteral("Bodega")))
                 .arg(picks.fecha(QStringLiteral("Periodo")).toString(QStringLiteral("yyyy-MM")))
                 .arg(picks.numero(QStringLiteral("Costo")), 0, 'g', 15)
                 .arg(textoFecha(picks.fecha(QStringLiteral("Fecha"))))
                 .arg(picks.entero(QStringLiteral("Clase")))
                 .arg(picks.entero(QStringLiteral("Doc")))
                 .arg(picks.entero(QStringLiteral("Idx")));
    Consulta rs =
        db.consulta(QStringLiteral("SELECT d.Numero, d.IdxId, d.ValorSegundaMoneda, a.Estado FROM "
                                   "AjustesDetalle d JOIN Ajustes a ON a.Numero = d.Numero "
                                   "ORDER BY d.Numero, d.IdxId"));
    while (rs.next())
        r << QStringLiteral("%1.%2 %3 %4")
                 .arg(rs.entero(QStringLiteral("Numero")))
                 .arg(rs.entero(QStringLiteral("IdxId")))
                 .arg(rs.numero(QStringLiteral("ValorSegundaMoneda")), 0, 'g', 15)
                 .arg(rs.texto(QStringLiteral("Estado")));
    return r;
}

class PosteoConcurrenciaTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(carpeta.isValid());
        db = NuevaBaseDatos(&esquema, &carpeta);
        Prepara(*db);
        // Where the other workstations connect.
        destino = db->esPostgres() ? db->valor(QStringLiteral("SELECT current_schema()")).toString()
                                   : db->descripcion();
    }
    void TearDown() override {
        if (db) EliminaBaseDatos(*db, esquema);
    }

    std::unique_ptr<Db> Otra() const {
        return EnPostgres() ? Db::abrirPostgresConexion(qEnvironmentVariable("KORVA_TEST_PG"), destino)
                            : Db::abrirSQLite(destino);
    }

    // Posts adjustments 1..8 from 8 connections at once; answers the order
    // they held their locks in and the errors seen.
    QList<qint64> PosteaAlaVez(bool conBloqueos, QStringList& errores) {
        QList<qint64> orden;
        QMutex m;
        Barrera salida(kPosteos), dentro(kPosteos);
        std::vector<std::thread> hilos;
        for (int n = 1; n <= kPosteos; ++n)
            hilos.emplace_back([&, n] {
                try {
                    auto cn = Otra();
                    Posteo posteo(*cn, Posteo::Ajustes());
                    posteo.conBloqueos = conBloqueos;
                    posteo.trasBloqueo = [&](qint64 numero) {
                        {
                            QMutexLocker l(&m);
                            orden << numero;
                        }
                        // Unlocked, every posting reads before any writes.
                        if (!conBloqueos) dentro.llega();
                    };
                    salida.llega();
                    posteo.postea(n);
                    cn->cerrar();
                } catch (const DbError& e) {
                    QMutexLocker l(&m);
                    errores << e.texto;
                }
            });
        for (auto& h : hilos) h.join();
        return orden;
    }

    // The same postings one after another on a fresh database.
    QStringList Serie(const QList<qint64>& orden) {
        QTemporaryDir otraCarpeta;
        QString otroEsquema;
        auto otra = NuevaBaseDatos(&otroEsquema, &otraCarpeta);
        Prepara(*otra);
        for (qint64 n : orden) Posteo(*otra, Posteo::Ajustes()).postea(n);
        QStringList r = Resultado(*otra);
        EliminaBaseDatos(*otra, otroEsquema);
        return r;
    }

    QTemporaryDir carpeta;
    QString esquema, destino;
    std::unique_ptr<Db> db;
};

TEST_F(PosteoConcurrenciaTest, EqualsSerialReplayInLockOrder) {
    QStringList errores;
    const QList<qint64> orden = PosteaAlaVez(true, errores);
    EXPECT_TRUE(errores.isEmpty()) << errores.join(QStringLiteral("; ")).toStdString();
    ASSERT_EQ(orden.size(), kPosteos);
    const QStringList alaVez = Resultado(*db);
    for (const QString& linea : alaVez) {
        if (!linea.startsWith(QLatin1Char('X')) && !linea.startsWith(QLatin1String("100.")) &&
            !linea.startsWith(QLatin1String("M ")) && !linea.startsWith(QLatin1String("K "))) {
            EXPECT_TRUE(linea.endsWith(QLatin1String(" AC"))) << linea.toStdString();
        }
    }
    // The picks of the postings' months are among what is compared.
    EXPECT_FALSE(alaVez.filter(QRegularExpression(QStringLiteral("^K X1/01 2025-02 "))).isEmpty());
    EXPECT_EQ(alaVez, Serie(orden));
}

// The same run with PostgreSQL's row locks left out: the postings read the
// stock before one another's lines count, and the figures no longer agree
// with any serial replay in the order they ran.
TEST_F(PosteoConcurrenciaTest, WithoutTheLocksItDiffers) {
    if (!EnPostgres()) GTEST_SKIP() << "SQLite holds the whole database from the start of a posting";
    QStringList errores;
    const QList<qint64> orden = PosteaAlaVez(false, errores);
    EXPECT_TRUE(errores.isEmpty()) << errores.join(QStringLiteral("; ")).toStdString();
    ASSERT_EQ(orden.size(), kPosteos);
    EXPECT_NE(Resultado(*db), Serie(orden));
}

// Two companies in one database: a pair without an Existencias row is locked
// by its name within its own company, so the same item and warehouse being
// posted in another company's schema does not hold this posting up.
TEST(BloqueoEntreEmpresasTest, APairWithoutARowDoesNotWaitForAnotherCompany) {
    if (!EnPostgres()) GTEST_SKIP() << "SQLite holds the whole database from the start of a posting";
    QString esquemaA, esquemaB;
    auto a = NuevaBaseDatos(&esquemaA);
    auto b = NuevaBaseDatos(&esquemaB);
    const QList<QPair<QString, QString>> pares{{QStringLiteral("X3"), QStringLiteral("02")}};
    {
        Transaccion ta(*a);
        BloqueaItemsBodegas(*a, pares);
        Transaccion tb(*b);
        b->ejecuta(QStringLiteral("SET LOCAL lock_timeout = '3s'"));
        EXPECT_NO_THROW(BloqueaItemsBodegas(*b, pares));
        // Within one company the second posting of the pair waits.
        auto a2 = Db::abrirPostgresConexion(qEnvironmentVariable("KORVA_TEST_PG"), esquemaA);
        Transaccion t2(*a2);
        a2->ejecuta(QStringLiteral("SET LOCAL lock_timeout = '200ms'"));
        EXPECT_THROW(BloqueaItemsBodegas(*a2, pares), DbError);
    }
    EliminaBaseDatos(*a, esquemaA);
    EliminaBaseDatos(*b, esquemaB);
}

}  // namespace
