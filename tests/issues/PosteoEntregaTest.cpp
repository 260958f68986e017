// The delivery posting without windows: what a delivered voucher holds
// afterwards, what the stock figures show, and that every refusal or failure
// leaves the voucher as it was.
#include <gtest/gtest.h>

#include "issues/ValesStore.h"
#include "stock/PosteoEntrega.h"
#include "support/BaseDatosPrueba.h"

using namespace korva;
using namespace korva::prueba;

namespace {

const QDateTime kAntes(QDate(2025, 1, 2), QTime(8, 0));
const QDateTime kAhora(QDate(2025, 3, 3), QTime(9, 30));

class PosteoEntregaTest : public PruebaBD {
  public:
    void SetUp() override {
        PruebaBD::SetUp();
        // When the base fixture could not set up its database, there is nothing to seed, so the
        // rest of the setup is skipped.
        if (HasFatalFailure()) return;
        ej(QStringLiteral("INSERT INTO Bodegas (CodigoBodega, Descripcion) VALUES ('01', 'CENTRAL')"));
        for (const char* i : {"A1", "B2", "Z9"})
            ej(QStringLiteral("INSERT INTO Catalogo (CodigoItem, Descripcion, Categoria) VALUES (?, ?, 0)"),
               {QString::fromLatin1(i), QStringLiteral("ITEM ") + QString::fromLatin1(i)});
        // Z9 has no row in warehouse 01: it is not in the catalogue view there.
        for (const char* i : {"A1", "B2"})
            ej(QStringLiteral("INSERT INTO Existencias (CodigoItem, Bodega) VALUES (?, '01')"),
               {QString::fromLatin1(i)});
        // Stock before: A1 10 at 4.5, B2 4 at 2.
        ej(QStringLiteral("INSERT INTO Ajustes (Numero, Estado, Fecha) VALUES (1, 'AC', ?)"), {kAntes});
        // Adjustment 1 is dated kAntes, before every voucher. Deleting all vouchers between cases
        // therefore returns A1 to 10 and B2 to 4, which is the starting point each case's expected
        // stock assumes.
        ej(QStringLiteral(
            "INSERT INTO AjustesDetalle (Numero, IdxId, Tipo, Referencia, Bodega, Cantidad, Valor, "
            "ValorSegundaMoneda) VALUES (1, 0, 'D', 'A1', '01', 10, 4.5, 4.5), "
            "(1, 1, 'D', 'B2', '01', 4, 2, 2)"));
        // Contract 50 runs from kAntes to ten days after kAhora, so a delivery at kAhora falls
        // inside it. Its single line prices A1 at 2500. B2 is not on it, which drives the
        // off-contract cases.
        ej(QStringLiteral("INSERT INTO ComprasPorDemanda (NumeroDoc, Observaciones, Fechainiciacion, "
                          "Fechafinalizacion, Estado) VALUES (50, 'ASEO', ?, ?, 1)"),
           {kAntes, kAhora.addDays(10)});
        ej(
            QStringLiteral("INSERT INTO ComprasPorDemandaDetalle (NumeroDoc, IdxId, CodigoItem, Cantidad, "
                           "Valor) VALUES (50, 0, 'A1', 100, 2500)"));
        // The store works on the seeded database. TearDown resets it before PruebaBD::TearDown, so
        // it never outlives the database it uses.
        store = std::make_unique<ValesStore>(db());
    }
    void TearDown() override {
        store.reset();
        PruebaBD::TearDown();
    }
    void ej(const QString& sql, const QVariantList& v = {}) { db().ejecuta(sql, v); }

    // One voucher line: `cantidad` is the authorised quantity stored on the voucher, and
    // `despachada` is what the dispatcher types as delivered.
    struct L {
        const char* item;
        double cantidad, despachada;
    };
    // A voucher released to the warehouse, each line valued 7.
    qint64 Vale(const QString& tipo, const QList<L>& lineas, const QString& contrato = {}) {
        // The header comes from ValesStore for user "ana". The lines are then written straight
        // into MovimientoDetalle with IdxId 0, 1, … in list order.
        const qint64 n = store->Crea(tipo, QStringLiteral("ana"), kAntes);
        for (int i = 0; i < lineas.size(); ++i)
            ej(QStringLiteral(
                   "INSERT INTO MovimientoDetalle (NumeroDoc, IdxId, CodigoItem, Bodega, Cantidad, "
                   "Valor) VALUES (?, ?, ?, '01', ?, 7)"),
               {n, i, QString::fromLatin1(lineas[i].item), lineas[i].cantidad});
        // The voucher is released to the warehouse as "EN". With a contract number it is tied to
        // it through TipoDocumento "CD" and DocumentoDos; without one, TipoDocumento gets an empty
        // QString.
        ej(QStringLiteral(
               "UPDATE MovimientoEncabezado SET Estado = 'EN', TipoDocumento = ?, DocumentoDos = ? "
               "WHERE NumeroDoc = ?"),
           {contrato.isEmpty() ? QString() : QStringLiteral("CD"), contrato, n});
        return n;
    }
    static QList<FilaEntrega> Filas(const QList<L>& lineas) {
        // Each row targets the line with the same IdxId and carries delivered quantity, serial
        // "S<i>" and authorised quantity. That is why a posted line reads back its serial as S0,
        // S1, ….
        QList<FilaEntrega> r;
        for (int i = 0; i < lineas.size(); ++i)
            r << FilaEntrega{i, QString::fromLatin1(lineas[i].item), lineas[i].despachada,
                             QStringLiteral("S%1").arg(i), lineas[i].cantidad};
        return r;
    }
    PosteoEntrega::Respuesta Entrega(qint64 n, const QList<L>& lineas) {
        // Every call uses a fresh PosteoEntrega, user "pepe" and moment kAhora; the posted-case
        // checks compare against both.
        return PosteoEntrega(db()).postea(n, Filas(lineas), QStringLiteral("pepe"), kAhora);
    }
    QString Estado(qint64 n) {
        return db()
            .valor(QStringLiteral("SELECT Estado FROM MovimientoEncabezado WHERE NumeroDoc = ?"), {n})
            .toString();
    }
    // Every stored figure of the voucher's lines, "item cantidad despachada existencia valor serie" each.
    QStringList Lineas(qint64 n) {
        QStringList r;
        // Ordered by IdxId, so the list can be compared line by line with a case's `despues`.
        Consulta rs = db().consulta(QStringLiteral("SELECT CodigoItem, Cantidad, CanDespachada, Existencia, "
                                                   "Valor, Serie FROM MovimientoDetalle WHERE NumeroDoc = ? "
                                                   "ORDER BY IdxId"),
                                    {n});
        while (rs.next())
            r << QStringLiteral("%1 %2 %3 %4 %5 %6")
                     .arg(rs.texto(QStringLiteral("CodigoItem")))
                     .arg(rs.numero(QStringLiteral("Cantidad")))
                     .arg(rs.numero(QStringLiteral("CanDespachada")))
                     .arg(rs.numero(QStringLiteral("Existencia")))
                     .arg(rs.numero(QStringLiteral("Valor")))
                     .arg(rs.texto(QStringLiteral("Serie")));
        return r;
    }
    double Saldo(const char* item) {
        // The balance is read one day after kAhora so that a delivery made at kAhora is already
        // counted.
        return db()
            .valor(QStringLiteral("SELECT SaldoItem(?, '01', ?)"),
                   {QString::fromLatin1(item), kAhora.addDays(1)})
            .toDouble();
    }

    std::unique_ptr<ValesStore> store;
};

using R = PosteoEntrega::Resultado;

TEST_F(PosteoEntregaTest, Casos) {
    struct Caso {
        const char* que;
        const char* tipo;
        QString contrato;
        QList<L> lineas;
        // When `antes` is set, that voucher is posted and asserted to succeed before the case's
        // own voucher is created.
        QList<L> antes;  // a voucher of the same items delivered first from another workstation
        R resultado;
        // The index of the first refused row, or -1 when posted. For "two lines of one item", 6 +
        // 5 = 11 of A1 exceeds the 10 in stock only at the third row, so idx is 2.
        int idx;
        QStringList despues;  // the lines; empty: as they were
        // Expected A1 balance after the case. For example, issuing 3 of 10 gives 7, receiving 3 on
        // a return gives 13, and a transfer of all 10 gives 0.
        double saldoA1;
        QStringList avisos;
    };
    const QList<Caso> casos{
        {"issue of 5 delivered 3", "VS", {}, {{"A1", 5, 3}}, {}, R::Posteado, -1, {"A1 5 3 0 4.5 S0"}, 7, {}},
        {"partial and nothing: posted as typed",
         "VS",
         {},
         {{"A1", 5, 2}, {"B2", 3, 0}},
         {},
         R::Posteado,
         -1,
         {"A1 5 2 0 4.5 S0", "B2 3 0 0 2 S1"},
         8,
         {}},
        {"return: received above authorised, valued at current cost",
         "DV",
         {},
         {{"A1", 2, 3}},
         {},
         R::Posteado,
         -1,
         {"A1 2 3 0 4.5 S0"},
         13,
         {}},
        {"transfer within stock",
         "TS",
         {},
         {{"A1", 10, 10}},
         {},
         R::Posteado,
         -1,
         {"A1 10 10 0 4.5 S0"},
         0,
         {}},
        {"contract price, and a line off the contract keeps its value",
         "VS",
         QStringLiteral("50"),
         {{"A1", 5, 5}, {"B2", 1, 1}},
         {},
         R::Posteado,
         -1,
         {"A1 5 5 0 2500 S0", "B2 1 1 0 7 S1"},
         5,
         {PosteoEntrega::MensajeSinContrato(QStringLiteral("B2"), QStringLiteral("50"))}},
        {"contract voucher whose every line is off the contract",
         "VS",
         QStringLiteral("50"),
         {{"B2", 1, 1}},
         {},
         R::Posteado,
         -1,
         {"B2 1 1 0 7 S0"},
         10,
         {PosteoEntrega::MensajeSinContrato(QStringLiteral("B2"), QStringLiteral("50"))}},
        {"issue above the stock", "VS", {}, {{"A1", 12, 11}}, {}, R::SinSaldo, 0, {}, 10, {}},
        {"two lines of one item above the stock together",
         "VS",
         {},
         {{"A1", 6, 6}, {"B2", 1, 1}, {"A1", 6, 5}},
         {},
         R::SinSaldo,
         2,
         {},
         10,
         {}},
        {"transfer above the stock", "TS", {}, {{"A1", 11, 11}}, {}, R::SinSaldo, 0, {}, 10, {}},
        {"stock taken meanwhile by another voucher",
         "VS",
         {},
         {{"A1", 3, 3}},
         {{"A1", 8, 8}},
         R::SinSaldo,
         0,
         {},
         2,
         {}},
        {"item not in the catalogue for its warehouse",
         "VS",
         {},
         {{"A1", 1, 1}, {"Z9", 1, 1}},
         {},
         R::SinCatalogo,
         1,
         {},
         10,
         {}},
    };
    // Each case starts with no vouchers at all, so stock consumed by an earlier posted case does
    // not carry over.
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.que);
        ej(QStringLiteral("DELETE FROM MovimientoDetalle"));
        ej(QStringLiteral("DELETE FROM MovimientoEncabezado"));
        if (!c.antes.isEmpty()) {
            const qint64 otro = Vale(QStringLiteral("VS"), c.antes);
            ASSERT_EQ(Entrega(otro, c.antes).resultado, R::Posteado);
        }
        const qint64 n = Vale(QString::fromLatin1(c.tipo), c.lineas, c.contrato);
        // Snapshot of the lines before posting; a case with empty `despues` expects them
        // unchanged.
        const QStringList antes = Lineas(n);
        const auto r = Entrega(n, c.lineas);
        EXPECT_EQ(r.resultado, c.resultado);
        EXPECT_EQ(r.idx, c.idx);
        EXPECT_EQ(r.avisos, c.avisos);
        EXPECT_EQ(Lineas(n), c.despues.isEmpty() ? antes : c.despues);
        EXPECT_EQ(Saldo("A1"), c.saldoA1);
        // A posted voucher becomes "AC" with the delivering user and kAhora stamped. A refused one
        // stays "EN" with no FechaEntrega.
        if (c.resultado == R::Posteado) {
            EXPECT_EQ(Estado(n), QStringLiteral("AC"));
            EXPECT_EQ(db().valor(QStringLiteral("SELECT UsuarioEntrega FROM MovimientoEncabezado WHERE "
                                                "NumeroDoc = ?"),
                                 {n})
                          .toString(),
                      QStringLiteral("pepe"));
            EXPECT_EQ(leeFecha(db().valor(
                          QStringLiteral("SELECT FechaEntrega FROM MovimientoEncabezado WHERE NumeroDoc = ?"),
                          {n})),
                      kAhora);
            EXPECT_TRUE(r.mensaje.isEmpty());
        } else {
            EXPECT_EQ(Estado(n), QStringLiteral("EN"));
            EXPECT_TRUE(db().valor(QStringLiteral("SELECT FechaEntrega FROM MovimientoEncabezado WHERE "
                                                  "NumeroDoc = ?"),
                                   {n})
                            .isNull());
        }
    }
}

TEST_F(PosteoEntregaTest, MensajesDeRechazo) {
    // Both refusals below leave the voucher "EN", so the same voucher is offered again each time.
    const qint64 n = Vale(QStringLiteral("VS"), {{"A1", 20, 20}, {"Z9", 1, 1}});
    // A1 at 1 is within stock, so this refusal comes from Z9 having no Existencias row in
    // warehouse 01.
    EXPECT_EQ(Entrega(n, {{"A1", 20, 1}, {"Z9", 1, 1}}).mensaje,
              QStringLiteral("Error al accesar Item ==> Z9"));
    // Without a row for Z9, only A1 is checked, and 20 against a stock of 10 gives the stock
    // message.
    EXPECT_EQ(Entrega(n, {{"A1", 20, 20}}).mensaje,
              QStringLiteral("La Cantidad Despachada es mayor que saldo del item, Verifique"));
    // No voucher has this number, so the answer is NoEncontrado with the number in the message.
    const auto r = Entrega(n + 1000, {{"A1", 1, 1}});
    EXPECT_EQ(r.resultado, R::NoEncontrado);
    EXPECT_EQ(r.mensaje, QStringLiteral("Error al despachar Suministro de Almacen ==> %1").arg(n + 1000));
}

// A second "Grabar", or a second dispatcher: the message and nothing changes.
TEST_F(PosteoEntregaTest, SegundoPosteo) {
    const qint64 n = Vale(QStringLiteral("VS"), {{"A1", 5, 3}});
    ASSERT_EQ(Entrega(n, {{"A1", 5, 3}}).resultado, R::Posteado);
    const QStringList lineas = Lineas(n);
    // The second attempt differs in quantity, user and time. Each of those must be ignored: the
    // lines, the balance of 7 and "pepe" all stay.
    const auto r =
        PosteoEntrega(db()).postea(n, Filas({{"A1", 5, 4}}), QStringLiteral("otro"), kAhora.addSecs(60));
    EXPECT_EQ(r.resultado, R::YaPosteado);
    EXPECT_EQ(r.mensaje, QStringLiteral("No es Necesario Hacer Varias Veces Click en el Boton de Grabar"));
    EXPECT_EQ(Lineas(n), lineas);
    EXPECT_EQ(Saldo("A1"), 7);
    EXPECT_EQ(
        db().valor(QStringLiteral("SELECT UsuarioEntrega FROM MovimientoEncabezado WHERE NumeroDoc = ?"), {n})
            .toString(),
        QStringLiteral("pepe"));
}

// A failure once the lines are written: the voucher stays "EN" with its
// lines untouched, never "ER" or half posted.
TEST_F(PosteoEntregaTest, FalloTrasLaPrimeraLinea) {
    const QList<L> lineas{{"A1", 5, 3}, {"B2", 2, 2}};
    const qint64 n = Vale(QStringLiteral("VS"), lineas);
    const QStringList antes = Lineas(n);
    PosteoEntrega p(db());
    // The hook runs once the lines are written. Throwing here checks that everything written so
    // far is rolled back together.
    p.trasLineas = [] { throw DbError(QStringLiteral("fallo provocado")); };
    EXPECT_THROW(p.postea(n, Filas(lineas), QStringLiteral("pepe"), kAhora), DbError);
    EXPECT_EQ(Estado(n), QStringLiteral("EN"));
    EXPECT_EQ(Lineas(n), antes);
    // The balance is still the full 10, because the delivered 3 were never kept.
    EXPECT_EQ(Saldo("A1"), 10);
    // And it can be delivered afterwards.
    EXPECT_EQ(Entrega(n, lineas).resultado, R::Posteado);
    EXPECT_EQ(Saldo("A1"), 7);
}

// Rows only touch their own lines: a line without a row (or with an empty
// item) keeps its figures; lines past a gap in IdxId are found.
TEST_F(PosteoEntregaTest, FilasPorIdxId) {
    const qint64 n = Vale(QStringLiteral("VS"), {{"A1", 5, 0}, {"B2", 2, 0}});
    // The B2 line is moved from IdxId 1 to 3. Rows must then be matched by IdxId, not by position.
    ej(QStringLiteral("UPDATE MovimientoDetalle SET IdxId = 3 WHERE NumeroDoc = ? AND IdxId = 1"), {n});
    // The row for IdxId 0 has an empty item, so the A1 line keeps delivered 0, value 7 and no
    // serial, despite the 9 it carries. The IdxId 3 row posts B2 at its current cost of 2 with
    // serial X.
    const auto r = PosteoEntrega(db()).postea(
        n, {FilaEntrega{3, QStringLiteral("B2"), 2, QStringLiteral("X"), 2}, FilaEntrega{0, {}, 9, {}, 5}},
        QStringLiteral("pepe"), kAhora);
    EXPECT_EQ(r.resultado, R::Posteado);
    EXPECT_EQ(Lineas(n), (QStringList{QStringLiteral("A1 5 0 0 7 "), QStringLiteral("B2 2 2 0 2 X")}));
}

}  // namespace
