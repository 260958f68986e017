// What ends or shortens a purchase order and its print: the annulment that
// sends its requisitions back to placement, the cancellation of a partly
// received order's pending rest, the reason label and the two layouts; the
// store without windows, then the order window.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QLabel>
#include <QTest>
#include <QTimer>

#include "access/AyudaVentanas.h"
#include "compartidas/Anulaciones.h"
#include "comun/ControlReporte.h"
#include "comun/Textos.h"
#include "comun/Ventanas.h"
#include "platform/Reporte.h"
#include "purchasing/AyudaCompras.h"
#include "purchasing/Compras.h"
#include "purchasing/ComprasStore.h"
#include "purchasing/ImprimeOrdenCompra.h"
#include "support/Concurrencia.h"
#include "support/Conductor.h"

using namespace korva;
using namespace korva::prueba;

namespace {

class AnulaOrdenTest : public PruebaCompras {
  protected:
    void SetUp() override {
        PruebaCompras::SetUp();
        // If the base setup failed fatally, this returns with store still unset; googletest then
        // skips the test body, so nothing dereferences the null store.
        if (HasFatalFailure()) return;
        EscribeSetup(QStringLiteral("[TIPOS]\nREPUESTOS\n"));
        store = std::make_unique<ComprasStore>(db());
    }
    void TearDown() override {
        // The store is released first and the base class tears down afterwards, so the store is
        // gone before the database it was built over is torn down.
        store.reset();
        PruebaCompras::TearDown();
    }
    // Each test's order starts from this same entered header, with state "IN", supplier N1,
    // destination D7 and a fixed placement date. Only the number and the nacional flag vary
    // between tests.
    void abierta(int numero, int nacional = 1) {
        orden({.numero = numero,
               .proveedor = "N1",
               .destino = "D7",
               .colocado = "2024-03-04 00:00",
               .estado = "IN",
               .nacional = nacional});
    }
    // A missing order is recorded as a non-fatal failure, and a default DocumentoMostrado is
    // returned, so the test goes on to fail its own checks instead of crashing on an empty
    // optional.
    DocumentoMostrado lee(int numero) {
        const auto d = store->lee(numero);
        EXPECT_TRUE(d.has_value());
        return d.value_or(DocumentoMostrado{});
    }
    // Rows come back as strings, with several columns joined by ':', as in "0:AN"; a single column
    // gives the bare value.
    QStringList filas(const char* sql) { return Filas(db(), QString::fromLatin1(sql)); }
    std::unique_ptr<ComprasStore> store;
};

// One call to anula marks the header and all three lines with "AN" and moves requisition 88's
// header and every one of its lines to "AU". No requisition is left unlocated.
TEST_F(AnulaOrdenTest, TheAnnulmentSendsTheRequisitionBackToPlacementInOneGo) {
    rq(88, "D7", {"A1", "B2", "C3"}, "AC");
    // Forces the requisition header to "AC", so the "AU" checked below can only come from the
    // annulment.
    db().ejecuta(QStringLiteral("UPDATE Requisiciones SET Estado = 'AC' WHERE NumeroDoc = 88"));
    abierta(600);
    for (int i = 0; i < 3; ++i) linea(600, i, i == 0 ? "A1" : i == 1 ? "B2" : "C3", 5, 100, 0, "I19", 0, 88);
    const DocumentoMostrado d = lee(600);
    // d is kept: the same pre-annulment snapshot is passed again at the end.
    store->anula(d);
    EXPECT_TRUE(store->RequisicionesNoLocalizadas().isEmpty());
    EXPECT_EQ(filas("SELECT Estado FROM Compras WHERE NumeroDoc = 600"), QStringList{"AN"});
    EXPECT_EQ(filas("SELECT IdxId, Estado FROM ComprasDetalle WHERE NumeroDoc = 600 ORDER BY IdxId"),
              (QStringList{"0:AN", "1:AN", "2:AN"}));
    EXPECT_EQ(filas("SELECT Estado FROM Requisiciones WHERE NumeroDoc = 88"), QStringList{"AU"});
    EXPECT_EQ(filas("SELECT IdxId, Estado FROM RequisicionesDetalle WHERE NumeroDoc = 88 ORDER BY IdxId"),
              (QStringList{"0:AU", "1:AU", "2:AU"}));
    // A second one is refused: the order is no longer entered.
    EXPECT_THROW(store->anula(lee(600)), RegistroCambiado);
    // The stale snapshot still shows the order as entered, yet it is refused like the fresh read.
    // The store therefore checks the stored order, not only the copy it is handed.
    EXPECT_THROW(store->anula(d), RegistroCambiado);
}

// Two buyers annul one order at once, both from the order as shown: one
// annuls it and sends its requisition back once, the other is refused.
TEST_F(AnulaOrdenTest, TwoBuyersAnnulOneOrderAtOnce) {
    // Two connections to the same database. Each side below builds its own ComprasStore over the
    // Db it is given, and both annul the one snapshot in mostrado.
    Concurrencia con(2, db());
    DocumentoMostrado mostrado;
    // The inner lambda captures mostrado by reference, so each side annuls whatever the preparing
    // step last stored there.
    const auto lado = [&](const char* nombre) {
        return Lado{QString::fromLatin1(nombre), [&](Db& d) { ComprasStore(d).anula(mostrado); }};
    };
    // Both sides run under read-committed isolation. The checking lambda receives an Orden telling
    // which side went first (aPrimero) and each side's error text.
    DosOrdenes(
        con, lado("ana"), lado("luis"), Aislamiento::LecturaConfirmada,
        [&] {
            // Every order and requisition row is deleted before reseeding, so order 600 and
            // requisition 88 can be inserted again each time this step runs.
            db().ejecutaScript(
                QStringLiteral("DELETE FROM ComprasDetalle; DELETE FROM Compras;"
                               " DELETE FROM RequisicionesDetalle; DELETE FROM Requisiciones;"));
            rq(88, "D7", {"A1", "B2"}, "AC");
            db().ejecuta(QStringLiteral("UPDATE Requisiciones SET Estado = 'AC' WHERE NumeroDoc = 88"));
            abierta(600);
            linea(600, 0, "A1", 5, 100, 0, "I19", 0, 88);
            linea(600, 1, "B2", 5, 100, 0, "I19", 0, 88);
            // The snapshot is taken after seeding and before either side runs, so both annul from
            // the same entered order.
            mostrado = lee(600);
        },
        [&](const korva::prueba::Orden& o) {
            // The serial replay: the first annuls, the second finds the order changed.
            EXPECT_TRUE((o.aPrimero ? o.errorA : o.errorB).isEmpty());
            // Exactly one side fails. The end state below is that of a single annulment: the
            // header and both lines are "AN", and the requisition and its two lines are "AU".
            EXPECT_FALSE((o.aPrimero ? o.errorB : o.errorA).isEmpty());
            EXPECT_EQ(filas("SELECT Estado FROM Compras WHERE NumeroDoc = 600"), QStringList{"AN"});
            EXPECT_EQ(filas("SELECT Estado FROM ComprasDetalle WHERE NumeroDoc = 600 ORDER BY IdxId"),
                      (QStringList{"AN", "AN"}));
            EXPECT_EQ(filas("SELECT Estado FROM Requisiciones WHERE NumeroDoc = 88"), QStringList{"AU"});
            EXPECT_EQ(
                filas("SELECT IdxId, Estado FROM RequisicionesDetalle WHERE NumeroDoc = 88 ORDER BY IdxId"),
                (QStringList{"0:AU", "1:AU"}));
        });
}

TEST_F(AnulaOrdenTest, AMissingRequisitionIsReportedAndTheRestDone) {
    // Requisition 88 holds A1 on both of its lines, so the test can show that the one order line
    // on A1 returns only the first of them.
    rq(88, "D7", {"A1", "A1"}, "AC");
    abierta(601);
    linea(601, 0, "A1", 5, 100, 0, "I19", 0, 88);
    linea(601, 1, "B2", 5, 100, 0, "I19", 0, 77);
    store->anula(lee(601));
    EXPECT_EQ(store->RequisicionesNoLocalizadas(), QList<qint64>{77});
    EXPECT_EQ(filas("SELECT Estado FROM ComprasDetalle WHERE NumeroDoc = 601 ORDER BY IdxId"),
              (QStringList{"AN", "AN"}));
    // Only the first line of that requisition and item goes back.
    EXPECT_EQ(filas("SELECT IdxId, Estado FROM RequisicionesDetalle WHERE NumeroDoc = 88 ORDER BY IdxId"),
              (QStringList{"0:AU", "1:AC"}));
}

// Once anything has been received, annulment is refused both for the snapshot taken before the
// receipt and for a fresh read. The header and the requisition line keep their states.
TEST_F(AnulaOrdenTest, AnOrderWithSomethingReceivedOrChangedSinceShownIsNotAnnulled) {
    rq(88, "D7", {"A1"}, "AC");
    abierta(602);
    linea(602, 0, "A1", 5, 100, 0, "I19", 0, 88);
    const DocumentoMostrado d = lee(602);
    recepcion(602, "F1", "2024-03-10 00:00", {{0, "A1", 1}}, "IN");
    EXPECT_THROW(store->anula(d), RegistroCambiado);
    EXPECT_THROW(store->anula(lee(602)), RegistroCambiado);
    EXPECT_EQ(filas("SELECT Estado FROM Compras WHERE NumeroDoc = 602"), QStringList{"IN"});
    EXPECT_EQ(filas("SELECT Estado FROM RequisicionesDetalle WHERE NumeroDoc = 88"), QStringList{"AC"});
}

// Cancelling a line's pending rest sets its ordered quantity to what was received. It also writes
// a note on the requisition line of the same index, and it changes no state.
TEST_F(AnulaOrdenTest, TheCancellationLowersEachLineToWhatItReceived) {
    rq(88, "D7", {"A1", "B2", "C3"}, "AC");
    abierta(500);
    struct Caso {
        const char* item;
        double pedida, recibida, queda;
    };
    // Three cases. 10 ordered with 4 received leaves 4. 5 ordered with nothing received leaves 0.
    // 3 ordered with 5 received leaves 5, so a line is raised to its receipt when more arrived
    // than was ordered.
    const Caso casos[] = {{"A1", 10, 4, 4}, {"B2", 5, 0, 0}, {"C3", 3, 5, 5}};
    for (int i = 0; i < 3; ++i) linea(500, i, casos[i].item, casos[i].pedida, 100, 0, "I19", 0, 88);
    recepcion(500, "F1", "2024-03-10 00:00", {{0, "A1", 4}, {2, "C3", 5}}, "RE");
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(casos[i].item);
        // The order is re-read before each line, because the previous cancellation changed it and
        // a stale snapshot would be refused, as the next test shows.
        const DocumentoMostrado d = lee(500);
        // LineaPendiente holds for all three lines before cancelling, including C3, whose receipt
        // already exceeds its order.
        EXPECT_TRUE(ComprasStore::LineaPendiente(d, i));
        // True here because each line has a requisition line to annotate. The next test, with no
        // requisition, gets false.
        EXPECT_TRUE(store->CancelaPendiente(d, i));
        EXPECT_EQ(
            db().valor(QStringLiteral("SELECT CantidadPedida FROM ComprasDetalle WHERE NumeroDoc = 500 AND "
                                      "IdxId = ?"),
                       {i})
                .toDouble(),
            casos[i].queda);
        EXPECT_EQ(
            db().valor(QStringLiteral("SELECT Observaciones FROM RequisicionesDetalle WHERE NumeroDoc = 88 "
                                      "AND IdxId = ?"),
                       {i})
                .toString(),
            ComprasStore::TextoCancelacion(500, casos[i].recibida));
    }
    // The count follows two spaces after "con". The window test below expects the same form for
    // order 620.
    EXPECT_EQ(ComprasStore::TextoCancelacion(500, 4),
              QStringLiteral("La Compra No500 se Cancela con  4 Recibidas"));
    // With every line lowered to what arrived, the computed situation is Actualizado, while the
    // stored header state stays "IN", as checked next.
    EXPECT_EQ(ComprasStore::EstadoDe(lee(500)).situacion, ComprasStore::Situacion::Actualizado);
    // No state changes.
    EXPECT_EQ(filas("SELECT Estado FROM Compras WHERE NumeroDoc = 500"), QStringList{"IN"});
    EXPECT_EQ(filas("SELECT Estado FROM RequisicionesDetalle WHERE NumeroDoc = 88 ORDER BY IdxId"),
              (QStringList{"AC", "AC", "AC"}));
}

TEST_F(AnulaOrdenTest, ACancellationOfAnOrderReceivedSinceShownWritesNothing) {
    abierta(503);
    linea(503, 0, "A1", 10, 100, 0, "I19", 0, 88);
    recepcion(503, "F1", "2024-03-10 00:00", {{0, "A1", 4}}, "RE");
    const DocumentoMostrado d = lee(503);
    // A second receipt of 2 arrives after the snapshot, so d shows 4 received while 6 have now
    // arrived.
    recepcion(503, "F2", "2024-03-11 00:00", {{0, "A1", 2}}, "RE");
    // The stale snapshot is refused, and the ordered 10 is left untouched.
    EXPECT_THROW(store->CancelaPendiente(d, 0), RegistroCambiado);
    EXPECT_EQ(filas("SELECT CantidadPedida FROM ComprasDetalle WHERE NumeroDoc = 503"), QStringList{"10"});
    // Without the requisition line the order line is shortened all the same.
    EXPECT_FALSE(store->CancelaPendiente(lee(503), 0));
    EXPECT_EQ(filas("SELECT CantidadPedida FROM ComprasDetalle WHERE NumeroDoc = 503"), QStringList{"6"});
}

TEST_F(AnulaOrdenTest, ThePrintHoldsEveryLineOnceInTheLayoutOfTheStoredFlag) {
    // Both templates are installed, so either layout can be chosen below.
    for (const char* p : {"SQLOrdenCompra.Rpt", "SQLOrdenCompraIMP.Rpt"})
        ASSERT_TRUE(InstalaPlantilla(QString::fromLatin1(p), RutaReporte));
    // Two warehouses and three stock locations: A1 is in both, B2 only in 02. The window print
    // later expects A1's location E1-01 in its output.
    db().ejecutaScript(QStringLiteral(
        "INSERT INTO Bodegas (CodigoBodega, Descripcion) VALUES ('01', 'CENTRAL'), ('02', 'OBRA');"
        "INSERT INTO Existencias (CodigoItem, Bodega, Ubicacion) VALUES ('A1', '01', 'E1-01'), ('A1', '02', "
        "'X9'),"
        " ('B2', '02', 'Z1');"));
    abierta(700);
    linea(700, 0, "A1", 2, 1500, 10);
    linea(700, 1, "B2", 3, 200, 0, "I0");
    // Gives both lines of order 700 a non-zero second-currency value, so that column is exercised
    // in the printed table.
    db().ejecuta(QStringLiteral("UPDATE ComprasDetalle SET ValorSegundaMoneda = 7.5 WHERE NumeroDoc = 700"));
    // Order 701 has a single line, so the table after its print shows whether rows of the earlier
    // print remain.
    abierta(701);
    linea(701, 0, "C3", 1, 1);
    // The second argument picks the layout: true prints with SQLOrdenCompra.Rpt and false (below)
    // with SQLOrdenCompraIMP.Rpt.
    ASSERT_TRUE(ImprimeOrdenCompra(700, true)) << mensajes.ultimo().toStdString();
    EXPECT_TRUE(oCr().reportFileName().endsWith(QStringLiteral("SQLOrdenCompra.Rpt")));
    // IMP_ORDENCOMPRA is the table filled for the print. It is dumped in IdxId order and compared
    // with a stored reference text.
    const QString t = VolcadoTabla(db(), QStringLiteral("IMP_ORDENCOMPRA"), QStringLiteral("IdxId"));
    EXPECT_EQ(t.toStdString(), Referencia(QStringLiteral("imp_ordencompra.txt"), t).toStdString());
    // A saved copy is proposed under the order's number: the next order's
    // copy does not overwrite it.
    EXPECT_EQ(oCr().ultimo()->nombreArchivo(), QStringLiteral("OrdenCompra-700.pdf"));
    ASSERT_TRUE(ImprimeOrdenCompra(701, false));
    EXPECT_TRUE(oCr().reportFileName().endsWith(QStringLiteral("SQLOrdenCompraIMP.Rpt")));
    // The proposed file name follows the layout, "OrdenCompra-" or "OrdenCompraIMP-", then the
    // order number.
    EXPECT_EQ(oCr().ultimo()->nombreArchivo(), QStringLiteral("OrdenCompraIMP-701.pdf"));
    // After printing 701, only its one line remains, so the table holds the last printed order
    // alone and not the rows of 700.
    EXPECT_EQ(Filas(db(), QStringLiteral("SELECT NumeroDoc, CodigoItem FROM IMP_ORDENCOMPRA")),
              QStringList{"701:C3"});
    EXPECT_EQ(mensajes.cuenta(), 0) << mensajes.ultimo().toStdString();

    // The window prints by the stored flag, not the choice on screen.
    Conductor c(Ventanas::instancia<Compras>());
    c.llena(QStringLiteral("MemVar_1"), QStringLiteral("700"));
    // Option2 is chosen on screen, yet the report file printed is the one matching order 700's
    // stored flag.
    c.pulsa(QStringLiteral("Option2"));
    c.pulsa(QStringLiteral("Imprimir"));
    EXPECT_TRUE(oCr().reportFileName().endsWith(QStringLiteral("SQLOrdenCompra.Rpt")));
    // The print output holds E1-01, A1's location in warehouse 01 seeded above.
    EXPECT_TRUE(salida.texto().contains(QStringLiteral("E1-01")));

    // Without the stored query, a message naming it.
    db().ejecuta(QStringLiteral("DELETE FROM Query WHERE CodigoQuery = 'Compras'"));
    EXPECT_FALSE(ImprimeOrdenCompra(700, true));
    EXPECT_TRUE(mensajes.ultimo().contains(QStringLiteral("\"Compras\""))) << mensajes.ultimo().toStdString();
}

// ------------------------------------------------------------ through the window

TEST_F(AnulaOrdenTest, BorrarAnnulsAnOrderNothingArrivedOnAndItsReasonShows) {
    rq(88, "D7", {"A1", "B2"}, "AC");
    abierta(610);
    linea(610, 0, "A1", 5, 100, 0, "I19", 0, 88);
    linea(610, 1, "B2", 5, 100, 0, "I19", 0, 99);
    Conductor c(Ventanas::instancia<Compras>());
    EXPECT_TRUE(c.habilitado(QStringLiteral("Borrar")));
    // Queues Yes for the confirmation box shown before annulling.
    mensajes.responde(QMessageBox::Yes);
    // The cancellation log, handed the code and the number, closed without a reason.
    QString registro;
    // A zero-delay timer runs on a later pass of the event loop. If the Anulaciones window is
    // loaded by then, it reads its two fields and closes it with Salida, so no reason is recorded.
    QTimer::singleShot(0, [&] {
        if (auto* w = Ventanas::cargada<Anulaciones>()) {
            Conductor l(w);
            registro =
                l.texto(QStringLiteral("MemVar_1")) + QLatin1Char(':') + l.texto(QStringLiteral("MemVar_2"));
            l.pulsa(QStringLiteral("Salida"));
        }
    });
    c.pulsa(QStringLiteral("Borrar"));
    // The log was handed transaction code "CO" and order number 610.
    EXPECT_EQ(registro, QStringLiteral("CO:610"));
    // At least two messages are expected: the confirmation first, then the notice for requisition
    // 99.
    ASSERT_GE(mensajes.cuenta(), 2);
    EXPECT_EQ(
        mensajes.mostrados[0].texto,
        QStringLiteral("Esta seguro de Anular el Registro \r\nLas relaciones si las hay seran borradas"));
    EXPECT_EQ(mensajes.mostrados[0].titulo, QStringLiteral("Borrado de Registro"));
    EXPECT_TRUE(mensajes.contiene(QStringLiteral("No se localizo la RQ ==> 99")));
    // The window reloads the order: the status reads Anulada, and both Borrar and Grabar are
    // disabled.
    EXPECT_EQ(c.control<QLabel>(QStringLiteral("Estado"))->text(), QStringLiteral("ESTADO: Anulada"));
    EXPECT_FALSE(c.habilitado(QStringLiteral("Borrar")));
    EXPECT_FALSE(c.habilitado(QStringLiteral("Grabar")));
    EXPECT_EQ(filas("SELECT Estado FROM Requisiciones WHERE NumeroDoc = 88"), QStringList{"AU"});

    // The log closed without a reason: the label says so.
    mensajes.limpia();
    // With no Anulaciones row for CO 610, clicking the reason label shows "Sin Observaciones".
    // After a row is inserted, the same click shows that row's Observacion.
    QTest::mouseClick(c.control(QStringLiteral("Label15")), Qt::LeftButton);
    EXPECT_EQ(mensajes.ultimo(), QStringLiteral("Sin Observaciones"));
    db().ejecuta(
        QStringLiteral("INSERT INTO Anulaciones (Transaccion, NumeroDoc, Fecha, Observacion, Usuario) "
                       "VALUES ('CO', 610, ?, 'PRECIO ALTO', 'ana')"),
        {Momento("2024-03-12 10:00")});
    QTest::mouseClick(c.control(QStringLiteral("Label15")), Qt::LeftButton);
    EXPECT_EQ(mensajes.ultimo(), QStringLiteral("PRECIO ALTO"));
}

// Command1 walks the order's lines and asks once for each one still pending. Each Yes cancels that
// line's rest, and the order is shown again afterwards.
TEST_F(AnulaOrdenTest, CancelarOCOffersEachPendingLineAndShowsTheOrderAgain) {
    rq(88, "D7", {"A1", "B2"}, "AC");
    abierta(620);
    linea(620, 0, "A1", 10, 100, 0, "I19", 0, 88);
    linea(620, 1, "B2", 5, 100, 0, "I19", 0, 88);
    linea(620, 2, "C3", 2, 100, 0, "I19", 0, 88);
    recepcion(620, "F1", "2024-03-10 00:00", {{0, "A1", 4}, {2, "C3", 2}}, "RE");
    Conductor c(Ventanas::instancia<Compras>());
    EXPECT_TRUE(c.visible(QStringLiteral("Command1")));
    // "No" to every line changes nothing.
    mensajes.responde(QMessageBox::No);
    mensajes.responde(QMessageBox::No);
    c.pulsa(QStringLiteral("Command1"));
    // Two questions, for A1 and B2. C3 is fully received and is not offered.
    EXPECT_EQ(mensajes.cuenta(), 2);
    EXPECT_EQ(filas("SELECT CantidadPedida FROM ComprasDetalle ORDER BY IdxId"),
              (QStringList{"10", "5", "2"}));
    // Yes to the first, No to the second.
    mensajes.limpia();
    mensajes.responde(QMessageBox::Yes);
    mensajes.responde(QMessageBox::No);
    c.pulsa(QStringLiteral("Command1"));
    ASSERT_EQ(mensajes.cuenta(), 2);
    EXPECT_EQ(mensajes.mostrados[0].texto,
              QString::fromUtf8("Esta Seguro de Cancelar el Item A1\r\nLa Requisicion Será Liberada"));
    EXPECT_EQ(mensajes.mostrados[0].titulo, QStringLiteral("Cancelar Orden de Compra"));
    // Yes on A1 lowers its 10 to the 4 received; B2 keeps 5, and the status becomes Parcial.
    EXPECT_EQ(filas("SELECT CantidadPedida FROM ComprasDetalle ORDER BY IdxId"),
              (QStringList{"4", "5", "2"}));
    EXPECT_EQ(c.control<QLabel>(QStringLiteral("Estado"))->text(), QStringLiteral("ESTADO: Parcial"));
    // Then the last one: nothing is pending.
    mensajes.limpia();
    mensajes.responde(QMessageBox::Yes);
    // Only B2 is still pending, so one question is asked, and Yes lowers it to its 0 received.
    c.pulsa(QStringLiteral("Command1"));
    EXPECT_EQ(filas("SELECT CantidadPedida FROM ComprasDetalle ORDER BY IdxId"),
              (QStringList{"4", "0", "2"}));
    EXPECT_EQ(c.control<QLabel>(QStringLiteral("Estado"))->text(), QStringLiteral("ESTADO: Actualizado"));
    // Command1 is hidden once no line is pending.
    EXPECT_FALSE(c.visible(QStringLiteral("Command1")));
    EXPECT_EQ(filas("SELECT Observaciones FROM RequisicionesDetalle WHERE NumeroDoc = 88 ORDER BY IdxId"),
              (QStringList{"La Compra No620 se Cancela con  4 Recibidas",
                           "La Compra No620 se Cancela con  0 Recibidas"}));
}

}  // namespace
