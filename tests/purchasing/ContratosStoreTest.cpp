// The contract store without a window: numbering by the engine, the save of
// header and lines while entered, the one authorisation, the delete, and an
// item held once per contract.
#include <gtest/gtest.h>

#include <tuple>

#include "AyudaCompras.h"
#include "purchasing/ContratosStore.h"
#include "support/Concurrencia.h"

using namespace korva;
using namespace korva::prueba;

namespace {

// Fixture on PruebaCompras that drives ContratosStore directly on the test database.
class ContratosStoreTest : public PruebaCompras {
  protected:
    void SetUp() override {
        PruebaCompras::SetUp();
        if (HasFatalFailure()) return;
        // The store is built only after the base setup succeeded, on the fixture's connection.
        store = std::make_unique<ContratosStore>(db());
    }
    void TearDown() override {
        // The store is destroyed before the base teardown, while the connection it was built on
        // still exists.
        store.reset();
        PruebaCompras::TearDown();
    }
    // One string per contract line, "IdxId:CodigoItem:Cantidad:Valor", in position order.
    QStringList Lineas(qint64 n) {
        return Filas(db(),
                     QStringLiteral("SELECT IdxId, CodigoItem, Cantidad, Valor FROM ComprasPorDemandaDetalle "
                                    "WHERE NumeroDoc = ? ORDER BY IdxId"),
                     {n});
    }
    // Each tuple becomes one row of item, quantity and value, in that order; the list order gives
    // the line positions.
    static korva::Lineas L(const QList<std::tuple<const char*, double, double>>& filas) {
        korva::Lineas r;
        for (const auto& [item, cantidad, valor] : filas)
            r << QVariantList{QString::fromLatin1(item), cantidad, valor};
        return r;
    }
    // A fixed clock passed to every call, so stored dates can be compared exactly.
    const QDateTime ahora{QDate(2024, 5, 2), QTime(8, 15, 30)};
    std::unique_ptr<ContratosStore> store;
};

TEST_F(ContratosStoreTest, CreatesEnteredContractsNumberedByTheEngine) {
    const qint64 a = store->Crea(QStringLiteral("ana"), ahora);
    const qint64 b = store->Crea(QStringLiteral("ana"), ahora.addSecs(60));
    EXPECT_GT(a, 0);
    // Each number is positive, and a later creation gets a higher number.
    EXPECT_GT(b, a);
    const auto d = store->lee(a);
    ASSERT_TRUE(d);
    EXPECT_EQ(d->estado(), "0");
    EXPECT_EQ(d->texto(QStringLiteral("TipoDemanda")), "0");
    EXPECT_EQ(d->texto(QStringLiteral("Usuario")), "ana");
    EXPECT_EQ(d->texto(QStringLiteral("Observaciones")), "");
    // All four dates take the moment passed to Crea.
    for (const char* c : {"Fechacontrato", "FechaUsuario", "Fechainiciacion", "Fechafinalizacion"})
        EXPECT_EQ(leeFecha(d->encabezado.value(QString::fromLatin1(c))), ahora) << c;
    EXPECT_TRUE(d->encabezado.isNull(QStringLiteral("UsuarioAutoriza")));
    // A fresh contract without lines is the login's blank one, offered before another is made.
    EXPECT_EQ(store->enBlanco({QStringLiteral("Usuario = ?"), {QStringLiteral("ana")}}), b);
}

// Two workstations of one login creating at the same moment each get the
// number of the row they added.
TEST_F(ContratosStoreTest, TwoConnectionsOfOneLoginGetTheirOwnNumbers) {
    // Two connections. Each step creates through its own ContratosStore on its own connection, and
    // barrera waits for both.
    Concurrencia c(2, db());
    qint64 n[2] = {0, 0};
    for (int i = 0; i < 2; ++i)
        c.paso(i, QStringLiteral("crea %1").arg(i),
               [&n, i, this](Db& d) { n[i] = ContratosStore(d).Crea(QStringLiteral("ana"), ahora); });
    c.barrera();
    // A step's error text is empty on success and is printed when it is not.
    EXPECT_TRUE(c.error(QStringLiteral("crea 0")).isEmpty())
        << c.error(QStringLiteral("crea 0")).toStdString();
    EXPECT_TRUE(c.error(QStringLiteral("crea 1")).isEmpty())
        << c.error(QStringLiteral("crea 1")).toStdString();
    EXPECT_GT(n[0], 0);
    EXPECT_GT(n[1], 0);
    EXPECT_NE(n[0], n[1]);
    // Both rows exist with distinct numbers, so the counts read "2:2".
    EXPECT_EQ(Filas(db(), QStringLiteral("SELECT COUNT(*), COUNT(DISTINCT NumeroDoc) FROM ComprasPorDemanda "
                                         "WHERE Usuario = 'ana' AND Estado = 0")),
              QStringList{QStringLiteral("2:2")});
}

TEST_F(ContratosStoreTest, SavesLinesZeroToMAndDeletesThoseBeyond) {
    const qint64 n = store->Crea(QStringLiteral("ana"), ahora);
    store->guarda(*store->lee(n), {{QStringLiteral("Proveedor"), QStringLiteral("N1")}},
                  L({{"A1", 100, 2500}, {"B2", 5, 10.5}, {"C3", 1, 1}}));
    EXPECT_EQ(Lineas(n), (QStringList{"0:A1:100:2500", "1:B2:5:10.5", "2:C3:1:1"}));
    // Saving two lines rewrites positions 0 and 1 and deletes position 2. The empty header map
    // leaves Proveedor as N1.
    store->guarda(*store->lee(n), {}, L({{"C3", 7, 3}, {"A1", 100, 2400}}));
    EXPECT_EQ(Lineas(n), (QStringList{"0:C3:7:3", "1:A1:100:2400"}));
    EXPECT_EQ(store->lee(n)->texto(QStringLiteral("Proveedor")), "N1");
}

// An item twice (whatever its case) is refused whole: nothing is written.
TEST_F(ContratosStoreTest, RefusesAnItemTwice) {
    const qint64 n = store->Crea(QStringLiteral("ana"), ahora);
    store->guarda(*store->lee(n), {}, L({{"A1", 1, 1}}));
    try {
        // "a1" at position 2 repeats "A1" at position 0 apart from case.
        store->guarda(*store->lee(n), {{QStringLiteral("NumeroInterno"), QStringLiteral("X-1")}},
                      L({{"A1", 2, 2}, {"B2", 1, 1}, {"a1", 3, 3}}));
        FAIL() << "saved";
    } catch (const DbError& e) {
        EXPECT_EQ(e.texto, kItemEnContrato);
    }
    // The refusal is whole: the earlier line stays, and the header field sent with the save is not
    // written.
    EXPECT_EQ(Lineas(n), QStringList{"0:A1:1:1"});
    EXPECT_EQ(store->lee(n)->texto(QStringLiteral("NumeroInterno")), "");
}

TEST_F(ContratosStoreTest, FindsTheFirstRepeatedItem) {
    struct Caso {
        QStringList items;
        int esperado;
    };
    // The expected value is the position of the first item that repeats an earlier one, ignoring
    // case and the trailing space ("a1 " then "A1" gives 2), or -1 when none repeats. Empty items
    // are not counted as repeats.
    const Caso casos[] = {
        {{}, -1},
        {{"A1", "B2", "C3"}, -1},
        {{"A1", "B2", "A1"}, 2},
        {{"a1 ", "B2", "A1", "B2"}, 2},
        {{"A1", "", ""}, -1},
        {{"B2", "B2"}, 1},
    };
    for (const Caso& k : casos)
        EXPECT_EQ(ContratosStore::ItemRepetido(k.items), k.esperado) << k.items.join(',').toStdString();
}

// Authorised once: a second authorisation, a save or a delete of the contract
// as it was shown before are refused and write nothing.
TEST_F(ContratosStoreTest, AuthorisesOnceAndThenKeepsTheContract) {
    const qint64 n = store->Crea(QStringLiteral("ana"), ahora);
    store->guarda(*store->lee(n), {}, L({{"A1", 100, 2500}}));
    // Read before authorising; this is the contract as shown before the change.
    const auto visto = store->lee(n);
    store->autoriza(*visto, QStringLiteral("luis"), ahora.addDays(1));
    const auto d = store->lee(n);
    EXPECT_EQ(d->estado(), "1");
    EXPECT_EQ(d->texto(QStringLiteral("UsuarioAutoriza")), "luis");
    EXPECT_EQ(leeFecha(d->encabezado.value(QStringLiteral("FechaAutoriza"))), ahora.addDays(1));
    // Once authorised, autoriza, guarda and anula are refused whether given the earlier read or a
    // fresh one.
    EXPECT_THROW(store->autoriza(*visto, QStringLiteral("ana"), ahora.addDays(2)), RegistroCambiado);
    EXPECT_THROW(store->autoriza(*d, QStringLiteral("ana"), ahora.addDays(2)), RegistroCambiado);
    EXPECT_THROW(store->guarda(*visto, {}, L({{"B2", 1, 1}})), RegistroCambiado);
    EXPECT_THROW(store->guarda(*d, {}, L({{"B2", 1, 1}})), RegistroCambiado);
    EXPECT_THROW(store->anula(*d), RegistroCambiado);
    EXPECT_THROW(store->anula(*visto), RegistroCambiado);
    EXPECT_EQ(store->lee(n)->texto(QStringLiteral("UsuarioAutoriza")), "luis");
    EXPECT_EQ(Lineas(n), QStringList{"0:A1:100:2500"});
}

TEST_F(ContratosStoreTest, DeletesAnEnteredContractWithItsLines) {
    const qint64 n = store->Crea(QStringLiteral("ana"), ahora);
    const qint64 otro = store->Crea(QStringLiteral("ana"), ahora);
    store->guarda(*store->lee(n), {}, L({{"A1", 1, 1}, {"B2", 2, 2}}));
    store->guarda(*store->lee(otro), {}, L({{"A1", 5, 5}}));
    // Shown before another workstation changed it: refused.
    const auto viejo = store->lee(n);
    store->guarda(*store->lee(n), {{QStringLiteral("NumeroInterno"), QStringLiteral("Z")}},
                  L({{"A1", 1, 1}}));
    EXPECT_THROW(store->anula(*viejo), RegistroCambiado);
    // The refused delete left the contract and its one line in place.
    EXPECT_EQ(Lineas(n).size(), 1);
    store->anula(*store->lee(n));
    // After the delete, lee finds nothing and the lines are gone, while the other contract keeps
    // its own.
    EXPECT_FALSE(store->lee(n));
    EXPECT_TRUE(Lineas(n).isEmpty());
    EXPECT_EQ(Lineas(otro), QStringList{"0:A1:5:5"});
}

TEST_F(ContratosStoreTest, BuildsThePrintTableOfOneContract) {
    db().ejecuta(QStringLiteral("INSERT INTO Bodegas (CodigoBodega, Descripcion) VALUES ('01', 'CENTRAL')"));
    const qint64 n = store->Crea(QStringLiteral("ana"), ahora);
    const qint64 otro = store->Crea(QStringLiteral("ana"), ahora);
    store->guarda(*store->lee(n),
                  {{QStringLiteral("Proveedor"), QStringLiteral("N1")},
                   {QStringLiteral("Bodega"), QStringLiteral("01")}},
                  L({{"B2", 4, 2.5}, {"A1", 100, 2500}}));
    store->guarda(*store->lee(otro), {}, L({{"C3", 1, 1}}));
    // Fills IMPCONTRATO for contract n only; the other contract's C3 line does not appear.
    store->CreaImpContrato(n);
    // Each row joins supplier and warehouse names and the item description, with Total as Cantidad
    // times Valor: 4 × 2.5 = 10 and 100 × 2500 = 250000.
    EXPECT_EQ(
        Filas(db(), QStringLiteral("SELECT NumeroDoc, Razonsocial, NombreBodega, IdxId, CodigoItem, "
                                   "Descripcion, Cantidad, Valor, Total FROM IMPCONTRATO ORDER BY IdxId")),
        (QStringList{QStringLiteral("%1:ACME LTDA:CENTRAL:0:B2:ACEITE:4:2.5:10").arg(n),
                     QStringLiteral("%1:ACME LTDA:CENTRAL:1:A1:FILTRO:100:2500:250000").arg(n)}));
}

}  // namespace
