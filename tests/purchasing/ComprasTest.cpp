// The purchase-order window as a buyer drives it: the state filter, a typed
// number, the shown state, corrections of the grid and their save, on the
// real window; then the rows.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

#include "access/AyudaVentanas.h"
#include "comun/Ventanas.h"
#include "patterns/EstadoRegistro.h"
#include "purchasing/AyudaCompras.h"
#include "purchasing/Compras.h"
#include "support/Conductor.h"

using namespace korva;
using namespace korva::prueba;

namespace {

// Builds the name of one grid cell control: the box name, then the row in parentheses.
// F("MemVar_9", 2) gives "MemVar_9(2)", the form every grid lookup below uses.
QString F(const char* nombre, int i) { return QStringLiteral("%1(%2)").arg(QLatin1String(nombre)).arg(i); }

// Fixture on PruebaCompras: its helpers seed orders through the base builders, open the window
// through the Ventanas registry, and read stored order lines back for comparison.
class ComprasTest : public PruebaCompras {
  protected:
    void SetUp() override {
        PruebaCompras::SetUp();
        // A fatal failure in the base setup stops here, so no setup file is written onto a
        // half-built fixture.
        if (HasFatalFailure()) return;
        // Two purchase types; REPUESTOS, the first listed, is what Combo1 shows when the window
        // opens.
        EscribeSetup(QStringLiteral("[TIPOS]\nREPUESTOS\nSERVICIOS\n"));
    }
    // An order in IN of supplier N1, its authorisation and its lines (item, ordered).
    void pedida(int numero, int autorizado, std::initializer_list<std::pair<const char*, double>> lineas = {},
                const char* estado = "IN", int nacional = 1) {
        // Only number, state and purchase kind vary. Supplier N1, destination D7 and the placing
        // date are the same for every seeded order, and nacional defaults to 1.
        orden({.numero = numero,
               .proveedor = "N1",
               .destino = "D7",
               .colocado = "2024-03-04 00:00",
               .estado = estado,
               .nacional = nacional});
        // Authorisation and user are set apart from the builder. User 'ana' is what the Usuario
        // label check reads.
        db().ejecuta(QStringLiteral("UPDATE Compras SET Autorizado = ?, Usuario = 'ana' WHERE NumeroDoc = ?"),
                     {autorizado, numero});
        // Each line's position is its index in the list and its value is 1001 plus that index. For
        // example, the second line stores Valor 1002, as "1:B2:6:1002:..." below shows.
        int i = 0;
        for (const auto& [item, cantidad] : lineas) {
            linea(numero, i, item, cantidad, 1001 + i);
            ++i;
        }
    }
    // Every test opens the window through the shared Ventanas registry rather than constructing
    // it.
    Conductor abre() { return Conductor(Ventanas::instancia<Compras>()); }
    // Typing a number into MemVar_1 looks the order up whatever the state filter holds.
    void muestra(Conductor& c, int numero) { c.llena(QStringLiteral("MemVar_1"), QString::number(numero)); }
    QString estado(Conductor& c) { return c.control<QLabel>(QStringLiteral("Estado"))->text(); }
    // One string per line, in position order, with the columns joined by colons. A null Componente
    // comes out empty, hence the trailing colon in "0:A1:10:1001:0:IN:0:".
    QStringList lineas(int numero) {
        return Filas(
            db(),
            QStringLiteral("SELECT IdxId, CodigoItem, CantidadPedida, Valor, ValorSegundaMoneda, Estado, "
                           "ExistenciaPrevia, Componente FROM ComprasDetalle WHERE NumeroDoc = ? ORDER BY "
                           "IdxId"),
            {numero});
    }
};

TEST_F(ComprasTest, TheFilterBindsNavigationButATypedNumberFindsAnyOrder) {
    // Order 1 is unauthorised and order 3 received; orders 2 and 4 are authorised and still in IN.
    pedida(1, 0, {{"A1", 1}});
    pedida(2, 1, {{"A1", 1}});
    pedida(3, 1, {{"A1", 1}}, "RE");
    pedida(4, 1, {{"A1", 1}});
    Conductor c = abre();
    EXPECT_EQ(c.ventana()->windowTitle(), QStringLiteral("Compras"));
    // The window opens on order 4, the highest number.
    EXPECT_EQ(c.texto(QStringLiteral("MemVar_1")), QStringLiteral("4"));
    EXPECT_EQ(c.texto(QStringLiteral("Combo2")), QStringLiteral("TODAS"));
    EXPECT_EQ(c.texto(QStringLiteral("Combo1")), QStringLiteral("REPUESTOS"));
    EXPECT_FALSE(c.existe(QStringLiteral("oNuevo")) && c.visible(QStringLiteral("oNuevo")));

    // The authorised orders still in IN: the received one is skipped, and
    // "Proximo" on the last shows it again.
    c.fija(QStringLiteral("Combo2"), QStringLiteral("AUTORIZADAS"));
    // AUTORIZADAS leaves orders 2 and 4, and the window moves to 2.
    EXPECT_EQ(c.texto(QStringLiteral("MemVar_1")), QStringLiteral("2"));
    c.pulsa(QStringLiteral("Proximo"));
    EXPECT_EQ(c.texto(QStringLiteral("MemVar_1")), QStringLiteral("4"));
    c.pulsa(QStringLiteral("Proximo"));
    // Proximo on order 4, the last match, keeps 4 shown.
    EXPECT_EQ(c.texto(QStringLiteral("MemVar_1")), QStringLiteral("4"));
    c.fija(QStringLiteral("Combo2"), QStringLiteral("SIN AUTORIZAR"));
    // SIN AUTORIZAR leaves only order 1.
    EXPECT_EQ(c.texto(QStringLiteral("MemVar_1")), QStringLiteral("1"));
    EXPECT_TRUE(c.visible(QStringLiteral("Picture2")));
    EXPECT_FALSE(c.visible(QStringLiteral("Picture1")));
    // Typing 3 shows the received order even though the current filter excludes it.
    muestra(c, 3);
    EXPECT_EQ(c.texto(QStringLiteral("MemVar_1")), QStringLiteral("3"));
    EXPECT_TRUE(c.visible(QStringLiteral("Picture1")));

    // Reopened, it starts again with every order.
    c.ventana()->close();
    // Processes deferred deletions so the closed window is gone before the next abre. The reopened
    // window then starts from TODAS.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    Conductor d = abre();
    EXPECT_EQ(d.texto(QStringLiteral("Combo2")), QStringLiteral("TODAS"));
    EXPECT_EQ(d.texto(QStringLiteral("MemVar_1")), QStringLiteral("4"));
    d.pulsa(QStringLiteral("Previo"));
    // Under TODAS, Previo from order 4 reaches order 3, which the authorised filter had skipped.
    EXPECT_EQ(d.texto(QStringLiteral("MemVar_1")), QStringLiteral("3"));
}

TEST_F(ComprasTest, ANumberNotFoundKeepsTheOrderShownAndGrabarWritesNothing) {
    pedida(7, 0, {{"A1", 5}});
    Conductor c = abre();
    // Changing the supplier to N2 shows its name at once; the quantity edit on row 0 adds a second
    // unsaved change.
    c.llena(QStringLiteral("MemVar_2"), QStringLiteral("N2"));
    EXPECT_EQ(c.texto(QStringLiteral("SubLabel2")), QStringLiteral("BETA SA"));
    c.escribe(F("MemVar_11", 0), QStringLiteral("9"));
    // Asked whether to save the edits before another number is looked up: not now.
    mensajes.respondeSiempre(kPreguntaCambios, QMessageBox::No);
    // Order 99 does not exist. Before the lookup runs, the window asks about the pending edits.
    c.llena(QStringLiteral("MemVar_1"), QStringLiteral("99"));
    EXPECT_TRUE(mensajes.contiene(kPreguntaCambios));
    EXPECT_EQ(AvisoVisible(c.ventana()),
              QStringLiteral("El Documento no se encuentra Registrado, Verifique"));
    // After the miss, the cursor is back in the number box.
    EXPECT_EQ(c.foco(), c.control(QStringLiteral("MemVar_1")));
    // The edits declined are gone from the screen: the order shows as stored.
    EXPECT_EQ(c.texto(QStringLiteral("MemVar_2")), QStringLiteral("N1"));
    EXPECT_EQ(c.texto(F("MemVar_11", 0)), QStringLiteral("5"));
    // Grabar now writes nothing, because the edits were discarded: the supplier and the quantity
    // stay as stored.
    c.pulsa(QStringLiteral("Grabar"));
    EXPECT_EQ(Filas(db(), QStringLiteral("SELECT Proveedor FROM Compras")), QStringList{"N1"});
    EXPECT_EQ(Filas(db(), QStringLiteral("SELECT CantidadPedida FROM ComprasDetalle")), QStringList{"5"});
}

// An order-number box left empty is looked up as order 0, which none has:
// the hint and the focus back in the box, with or without an order shown,
// left by a click on another box, by Tab or by Enter; an order shown stays.
TEST_F(ComprasTest, AnEmptyOrderNumberIsSearchedAsZeroAndNotFound) {
    // The six cases cover every pairing of an order shown or not with the three ways of leaving
    // the box.
    enum Salida { Clic, Tab, Enter };
    struct Caso {
        bool conOrden;
        Salida salida;
    };
    const Caso casos[] = {{false, Clic}, {false, Tab}, {false, Enter},
                          {true, Clic},  {true, Tab},  {true, Enter}};
    for (const Caso& k : casos) {
        // The way of leaving is printed as its enum value: 0 Clic, 1 Tab, 2 Enter.
        SCOPED_TRACE(testing::Message() << (k.conOrden ? "order shown" : "no order") << ", way " << k.salida);
        // Each round starts from empty tables, so a case without an order really has none.
        db().ejecuta(QStringLiteral("DELETE FROM ComprasDetalle"));
        db().ejecuta(QStringLiteral("DELETE FROM Compras"));
        if (k.conOrden) pedida(7, 0, {{"A1", 5}});
        Conductor c = abre();
        // An ASSERT inside the loop ends the whole test, not just this round, when the window did
        // not open as expected.
        ASSERT_EQ(c.texto(QStringLiteral("MemVar_1")), k.conOrden ? QStringLiteral("7") : QString());
        // escribe clears the box without leaving it; one of the three branches below then leaves
        // it.
        c.escribe(QStringLiteral("MemVar_1"), QString());
        if (k.salida == Clic) c.enfoca(QStringLiteral("MemVar_2"));
        if (k.salida == Tab) c.sale(QStringLiteral("MemVar_1"));
        if (k.salida == Enter) c.tecla(QStringLiteral("MemVar_1"), Qt::Key_Return);
        EXPECT_EQ(AvisoVisible(c.ventana()),
                  QStringLiteral("El Documento no se encuentra Registrado, Verifique"));
        EXPECT_EQ(c.foco(), c.control(QStringLiteral("MemVar_1")));
        EXPECT_EQ(c.texto(QStringLiteral("MemVar_1")), QString());
        // When an order was shown, its header and grid stay on screen after the failed lookup.
        EXPECT_EQ(c.texto(QStringLiteral("MemVar_2")), k.conOrden ? QStringLiteral("N1") : QString());
        EXPECT_EQ(c.texto(F("MemVar_9", 0)), k.conOrden ? QStringLiteral("A1") : QString());
        // No message box is raised; the hint is the only notice. On failure, the last message is
        // printed.
        EXPECT_EQ(mensajes.cuenta(), 0) << mensajes.ultimo().toStdString();
        // Unloads every window, so the next round's abre builds a new one.
        Ventanas::descargaTodas();
    }
}

TEST_F(ComprasTest, APartlyReceivedOrderKeepsItsReceivedLineInPlace) {
    // Three lines of 10 each. The reception records 4 of B2 against order position 1, so the order
    // is partly received.
    pedida(8, 1, {{"A1", 10}, {"B2", 10}, {"C3", 10}}, "RE");
    recepcion(8, "F1", "2024-03-10 00:00", {{1, "B2", 4}}, "RE");
    Conductor c = abre();
    EXPECT_EQ(estado(c), QStringLiteral("ESTADO: Parcial"));
    EXPECT_TRUE(c.visible(QStringLiteral("Command1")));
    EXPECT_TRUE(c.habilitado(QStringLiteral("Grabar")));
    EXPECT_FALSE(c.habilitado(QStringLiteral("Borrar")));
    EXPECT_TRUE(c.habilitado(QStringLiteral("Imprimir")));
    // The label carries the order's user, set by pedida.
    EXPECT_TRUE(
        c.control<QLabel>(QStringLiteral("Usuario"))->text().startsWith(QStringLiteral("USUARIO: ana")));
    EXPECT_EQ(c.texto(F("SubLabel9", 1)), QStringLiteral("ACEITE"));
    EXPECT_EQ(c.texto(F("SubLabel13", 1)), QStringLiteral("GENERAL"));

    // Its item takes no typing, and no row insertion or removal above it.
    EXPECT_TRUE(c.control<QLineEdit>(F("MemVar_9", 1))->isReadOnly());
    EXPECT_FALSE(c.control<QLineEdit>(F("MemVar_9", 2))->isReadOnly());
    EXPECT_FALSE(c.control<QLineEdit>(F("MemVar_11", 1))->isReadOnly());
    // Deleting row 0, or inserting at row 0 or 1, would shift B2 off row 1; deleting row 1 would
    // remove it. All four are refused, and B2 stays in place.
    for (const auto& [fila, tecla] :
         {std::pair{0, Qt::Key_D}, {1, Qt::Key_D}, {0, Qt::Key_I}, {1, Qt::Key_I}}) {
        c.tecla(F("MemVar_11", fila), tecla, Qt::ControlModifier);
        EXPECT_EQ(AvisoVisible(c.ventana()), textos::kLineaNoPendiente);
        EXPECT_EQ(c.texto(F("MemVar_9", 1)), QStringLiteral("B2"));
    }
    // Below it rows move; its ordered quantity is corrected in place.
    c.tecla(F("MemVar_9", 2), Qt::Key_D, Qt::ControlModifier);
    EXPECT_EQ(c.texto(F("MemVar_9", 2)), QString());
    c.escribe(F("MemVar_11", 1), QStringLiteral("6"));
    // Leaving the fixed item does not empty it as a duplicate of another row.
    c.llena(F("MemVar_9", 0), QStringLiteral("B2"));
    c.enfoca(F("MemVar_9", 1));
    c.sale(F("MemVar_9", 1));
    EXPECT_EQ(c.texto(F("MemVar_9", 1)), QStringLiteral("B2"));
    c.llena(F("MemVar_9", 0), QStringLiteral("A1"));
    c.pulsa(QStringLiteral("Grabar"));
    EXPECT_EQ(mensajes.cuenta(), 0) << mensajes.ultimo().toStdString();
    // C3 is gone. B2 keeps position 1 and value 1002, with its corrected quantity of 6.
    EXPECT_EQ(lineas(8), (QStringList{"0:A1:10:1001:0:IN:0:", "1:B2:6:1002:0:IN:0:"}));
    // No redisplay: the screen stays as typed, and a second save compares with the stored order.
    c.escribe(F("MemVar_11", 0), QStringLiteral("11"));
    c.pulsa(QStringLiteral("Grabar"));
    EXPECT_EQ(mensajes.cuenta(), 0) << mensajes.ultimo().toStdString();
    EXPECT_EQ(lineas(8)[0], QStringLiteral("0:A1:11:1001:0:IN:0:"));
}

// A reception line counts on the order line it recorded, not on the order
// line at its own position: A1 received whole at position 0 and C3 at
// position 1 leave only B2 pending.
TEST_F(ComprasTest, ReceivedQuantitiesStandOnTheOrderLineEachReceptionLineRecorded) {
    pedida(136, 1, {{"A1", 10}, {"B2", 5}, {"C3", 8}}, "RE");
    // The reception lines sit at positions 0 and 1.
    recepcion(136, "F1", "2024-03-10 00:00", {{0, "A1", 10}, {1, "C3", 8}}, "RE");
    db().ejecuta(
        QStringLiteral("UPDATE RecepcionesDetalle SET IdxIdCompra = CASE IdxId WHEN 0 THEN 0 ELSE 2 "
                       "END WHERE NumeroDoc = 136"));
    Conductor c = abre();
    ASSERT_EQ(c.texto(QStringLiteral("MemVar_1")), QStringLiteral("136"));
    EXPECT_EQ(estado(c), QStringLiteral("ESTADO: Parcial"));
    // The received lines keep their item; B2, of which nothing came, does not.
    EXPECT_TRUE(c.control<QLineEdit>(F("MemVar_9", 0))->isReadOnly());
    EXPECT_FALSE(c.control<QLineEdit>(F("MemVar_9", 1))->isReadOnly());
    EXPECT_TRUE(c.control<QLineEdit>(F("MemVar_9", 2))->isReadOnly());

    mensajes.limpia();
    // Command1 asks once for each item it offers to cancel.
    ASSERT_TRUE(c.pulsa(QStringLiteral("Command1")));
    QStringList ofrecidas;
    for (const QString& t : mensajes.textos())
        if (t.startsWith(QStringLiteral("Esta Seguro de Cancelar el Item "))) ofrecidas << t.mid(32, 2);
    EXPECT_EQ(ofrecidas, QStringList{QStringLiteral("B2")});
    QStringList pedidas;
    for (const QVariantList& f : db().filas(QStringLiteral(
             "SELECT CantidadPedida FROM ComprasDetalle WHERE NumeroDoc = 136 ORDER BY IdxId")))
        pedidas << QString::number(f.value(0).toDouble());
    // Only B2's ordered quantity drops to 0. A1 and C3 keep 10 and 8.
    EXPECT_EQ(pedidas.join(QLatin1Char('/')), QStringLiteral("10/0/8"));
    // With nothing left pending, the state becomes Actualizado.
    EXPECT_EQ(estado(c), QStringLiteral("ESTADO: Actualizado"));
}

TEST_F(ComprasTest, CtrlDMovesTheUnseenColumnsWithTheirRowsAndCtrlIThenGrabarGivesTheBlankRowHint) {
    pedida(9, 0, {{"A1", 1}, {"B2", 2}, {"C3", 3}, {"A1", 4}, {"B2", 5}});
    // Gives each line values the grid does not show: ExistenciaPrevia i*10 and Componente K<i>.
    // The check below can then see whether these travel with their rows.
    for (int i = 0; i < 5; ++i)
        db().ejecuta(QStringLiteral("UPDATE ComprasDetalle SET ExistenciaPrevia = ?, Componente = ? WHERE "
                                    "NumeroDoc = 9 AND IdxId = ?"),
                     {i * 10, QStringLiteral("K%1").arg(i), i});
    Conductor c = abre();
    EXPECT_EQ(estado(c), QStringLiteral("ESTADO: Ingresada"));
    EXPECT_TRUE(c.habilitado(QStringLiteral("Borrar")));
    EXPECT_FALSE(c.visible(QStringLiteral("Command1")));
    // Ctrl+D on row 2 removes C3.
    c.tecla(F("MemVar_9", 2), Qt::Key_D, Qt::ControlModifier);
    c.pulsa(QStringLiteral("Grabar"));
    // The lines are renumbered 0 to 3, and each keeps its own hidden values. For example, old
    // position 3 is now position 2 and still holds 30 and K3.
    EXPECT_EQ(lineas(9), (QStringList{"0:A1:1:1001:0:IN:0:K0", "1:B2:2:1002:0:IN:10:K1",
                                      "2:A1:4:1004:0:IN:30:K3", "3:B2:5:1005:0:IN:40:K4"}));

    c.tecla(F("MemVar_9", 1), Qt::Key_I, Qt::ControlModifier);
    EXPECT_EQ(c.texto(F("MemVar_9", 1)), QString());
    EXPECT_EQ(c.texto(F("MemVar_9", 2)), QStringLiteral("B2"));
    c.pulsa(QStringLiteral("Grabar"));
    // The save is refused while a blank row sits between filled ones; the store still holds 4
    // lines.
    EXPECT_EQ(AvisoVisible(c.ventana()), textos::kLineaEnBlanco);
    EXPECT_EQ(lineas(9).size(), 4);
    // Filled, the new row is a placed line at its position.
    c.llena(F("MemVar_9", 1), QStringLiteral("c3"));
    EXPECT_EQ(c.texto(F("MemVar_9", 1)), QStringLiteral("C3"));
    EXPECT_EQ(c.texto(F("SubLabel9", 1)), QStringLiteral("PERNO"));
    c.llena(F("MemVar_11", 1), QStringLiteral("7"));
    c.llena(F("MemVar_14", 1), QStringLiteral("70"));
    c.pulsa(QStringLiteral("Grabar"));
    // Joins every message shown, so an unexpected one appears in the failure output.
    EXPECT_EQ(mensajes.textos().join(QLatin1Char('|')).toStdString(), "");
    // The new line takes position 1 with empty hidden columns. The lines after it shift down and
    // keep theirs.
    EXPECT_EQ(lineas(9), (QStringList{"0:A1:1:1001:0:IN:0:K0", "1:C3:7:70:0:IN:0:", "2:B2:2:1002:0:IN:10:K1",
                                      "3:A1:4:1004:0:IN:30:K3", "4:B2:5:1005:0:IN:40:K4"}));
}

TEST_F(ComprasTest, TheUnitValueIsTheOneOfTheOrdersPurchaseKind) {
    // Purchase kind 0 with both value columns filled: the grid must show ValorSegundaMoneda, 12.5,
    // not Valor, 5000.
    pedida(10, 0, {{"A1", 1}}, "IN", 0);
    db().ejecuta(QStringLiteral(
        "UPDATE ComprasDetalle SET Valor = 5000, ValorSegundaMoneda = 12.5 WHERE NumeroDoc = 10"));
    Conductor c = abre();
    EXPECT_TRUE(c.control<QRadioButton>(QStringLiteral("Option2"))->isChecked());
    // value_or(-1) makes an unreadable number fail the comparison instead of passing.
    EXPECT_EQ(LeeNumero(c.texto(F("MemVar_14", 0))).value_or(-1), 12.5);
    c.llena(F("MemVar_14", 0), QStringLiteral("13"));
    c.llena(F("MemVar_9", 1), QStringLiteral("B2"));
    c.llena(F("MemVar_11", 1), QStringLiteral("2"));
    c.llena(F("MemVar_14", 1), QStringLiteral("8"));
    c.pulsa(QStringLiteral("Grabar"));
    // Typed values go to ValorSegundaMoneda. The old row keeps Valor 5000, and the new row gets
    // Valor 0.
    EXPECT_EQ(
        Filas(db(), QStringLiteral("SELECT Valor, ValorSegundaMoneda FROM ComprasDetalle ORDER BY IdxId")),
        (QStringList{"5000:13", "0:8"}));
    // Switched to national, the typed values go to Valor.
    c.pulsa(QStringLiteral("Option1"));
    c.pulsa(QStringLiteral("Grabar"));
    // After switching to national, the typed 13 and 8 move into Valor and ValorSegundaMoneda
    // becomes 0.
    EXPECT_EQ(
        Filas(db(), QStringLiteral("SELECT Valor, ValorSegundaMoneda FROM ComprasDetalle ORDER BY IdxId")),
        (QStringList{"13:0", "8:0"}));
    EXPECT_EQ(Filas(db(), QStringLiteral("SELECT Compranacional FROM Compras")), QStringList{"1"});
}

TEST_F(ComprasTest, AReceptionByAnotherWorkstationBetweenDisplayAndGrabarRefusesTheSave) {
    pedida(11, 1, {{"A1", 10}, {"B2", 10}});
    Conductor c = abre();
    EXPECT_EQ(estado(c), QStringLiteral("ESTADO: Ingresada"));
    // Two screen edits, a quantity change and a row deletion, are pending when the other station
    // writes.
    c.escribe(F("MemVar_11", 0), QStringLiteral("12"));
    c.tecla(F("MemVar_9", 0), Qt::Key_D, Qt::ControlModifier);
    {
        // The scope ends the other connection before the save; the reception and line state it
        // writes are committed first.
        auto otra = OtraEstacion(db());
        otra->ejecuta(
            QStringLiteral("INSERT INTO Recepciones (NumeroDoc, Factura, Estado) VALUES (11, 'F7', 'RE')"));
        otra->ejecuta(
            QStringLiteral("INSERT INTO RecepcionesDetalle (NumeroDoc, Factura, IdxId, CodigoItem, "
                           "CantidadRecibida) VALUES (11, 'F7', 0, 'A1', 3)"));
        otra->ejecuta(
            QStringLiteral("UPDATE ComprasDetalle SET Estado = 'RE' WHERE NumeroDoc = 11 AND IdxId = 0"));
    }
    c.pulsa(QStringLiteral("Grabar"));
    // Exactly one message, titled as a data error.
    ASSERT_EQ(mensajes.cuenta(), 1);
    EXPECT_EQ(mensajes.mostrados.last().titulo, textos::kErrorDatos);
    EXPECT_EQ(
        Filas(db(), QStringLiteral("SELECT IdxId, CodigoItem, CantidadPedida, Estado FROM ComprasDetalle "
                                   "ORDER BY IdxId")),
        (QStringList{"0:A1:10:RE", "1:B2:10:IN"}));
    // The order is shown again as stored.
    EXPECT_EQ(estado(c), QStringLiteral("ESTADO: Parcial"));
    // The redisplay shows A1 again at row 0, now locked as received.
    EXPECT_EQ(c.texto(F("MemVar_9", 0)), QStringLiteral("A1"));
    EXPECT_TRUE(c.control<QLineEdit>(F("MemVar_9", 0))->isReadOnly());
}

TEST_F(ComprasTest, TheSaveChecksCodesAndNumbersAgainAtTheFirstFaultyRow) {
    pedida(12, 0, {{"A1", 1}, {"B2", 2}});
    db().ejecuta(QStringLiteral("UPDATE ComprasDetalle SET Descuentos = 5 WHERE IdxId = 1"));
    Conductor c = abre();
    // A snapshot of the stored lines, taken before any edit. Every refused save is compared
    // against it.
    const QStringList antes = lineas(12);
    struct Caso {
        const char* campo;
        const char* texto;
        QString aviso;
    };
    // Each case puts one bad value into row 1. An unknown item or VAT code needs a related record;
    // an empty quantity, an empty value or the discount "1,2,3" is not a valid number.
    for (const Caso& k :
         {Caso{"MemVar_9", "ZZ9", textos::kRequiereRelacionado},
          Caso{"MemVar_13", "XX", textos::kRequiereRelacionado},
          Caso{"MemVar_11", "", textos::kValorNoValido}, Caso{"MemVar_14", "", textos::kValorNoValido},
          Caso{"MemVar_12", "1,2,3", textos::kValorNoValido}}) {
        SCOPED_TRACE(k.campo);
        c.pulsa(QStringLiteral("Top"));
        c.escribe(F(k.campo, 1), QString::fromLatin1(k.texto));
        c.pulsa(QStringLiteral("Grabar"));
        EXPECT_EQ(AvisoVisible(c.ventana()), k.aviso);
        // The cursor is left on the faulty cell.
        EXPECT_EQ(c.foco(), c.control(F(k.campo, 1)));
        // The save is refused whole; the stored lines match the snapshot.
        EXPECT_EQ(lineas(12), antes);
    }
    // An empty discount is 0.
    c.pulsa(QStringLiteral("Top"));
    c.escribe(F("MemVar_12", 1), QString());
    c.pulsa(QStringLiteral("Grabar"));
    // An empty discount is stored as 0, not refused.
    EXPECT_EQ(Filas(db(), QStringLiteral("SELECT Descuentos FROM ComprasDetalle WHERE IdxId = 1")),
              QStringList{"0"});
}

TEST_F(ComprasTest, ItemRulesWhenARowIsLeft) {
    pedida(13, 0, {{"A1", 1}});
    // C3 is marked with Categoria 1, which later gives the deactivated-item hint. OLD2 is recorded
    // as an equivalent of B2 with Reemplaza set.
    db().ejecuta(QStringLiteral("UPDATE Catalogo SET Categoria = 1 WHERE CodigoItem = 'C3'"));
    db().ejecuta(
        QStringLiteral("INSERT INTO Equivalencias (CodigoItem, IdxId, Equivalencia, Reemplaza) VALUES ('B2', "
                       "0, 'OLD2', 1)"));
    Conductor c = abre();
    // A VAT code that does not exist.
    c.llena(F("MemVar_13", 0), QStringLiteral("Q"));
    EXPECT_EQ(AvisoVisible(c.ventana()), textos::kRequiereRelacionado);
    EXPECT_EQ(c.texto(F("SubLabel13", 0)), QString());
    c.llena(F("MemVar_13", 0), QStringLiteral("I0"));
    EXPECT_EQ(c.texto(F("SubLabel13", 0)), QStringLiteral("EXENTO"));
    // The same text as an earlier row: emptied, the cursor to that row, no word.
    c.llena(F("MemVar_9", 1), QStringLiteral("A1"));
    // A repeat of row 0's exact text is emptied silently, and the cursor goes to the row that
    // already holds it.
    EXPECT_EQ(c.texto(F("MemVar_9", 1)), QString());
    EXPECT_EQ(c.foco(), c.control(F("MemVar_9", 0)));
    EXPECT_EQ(mensajes.cuenta(), 0);
    // Typed otherwise it is not the same text.
    c.llena(F("MemVar_9", 1), QStringLiteral("a1"));
    EXPECT_EQ(c.texto(F("MemVar_9", 1)), QStringLiteral("A1"));
    // An equivalent that replaces an item becomes that item.
    c.llena(F("MemVar_9", 2), QStringLiteral("old2"));
    EXPECT_EQ(c.texto(F("MemVar_9", 2)), QStringLiteral("B2"));
    EXPECT_EQ(c.texto(F("SubLabel9", 2)), QStringLiteral("ACEITE"));
    // A deactivated item is a hint only.
    c.llena(F("MemVar_9", 3), QStringLiteral("C3"));
    EXPECT_EQ(AvisoVisible(c.ventana()), textos::kItemDesactivado);
    // The deactivated item stays in the cell and the cursor stays on it; only the hint is shown.
    EXPECT_EQ(c.texto(F("MemVar_9", 3)), QStringLiteral("C3"));
    EXPECT_EQ(c.foco(), c.control(F("MemVar_9", 3)));
}

TEST_F(ComprasTest, UpAndDownInTheHeaderAndFotoDoesNothing) {
    pedida(12, 0, {{"A1", 1}});
    Conductor c = abre();
    // Each case gives the box the key starts from, the key pressed, and the box that should
    // receive focus.
    const struct {
        const char* caja;
        int tecla;
        QString destino;
    } casos[] = {
        {"MemVar_2", Qt::Key_Up, QStringLiteral("MemVar_1")},
        {"MemVar_3", Qt::Key_Up, QStringLiteral("MemVar_2")},
        {"MemVar_4", Qt::Key_Up, QStringLiteral("MemVar_3")},
        {"MemVar_8", Qt::Key_Up, QStringLiteral("MemVar_4")},
        // The associated document goes back past the freight.
        {"MemVar_15", Qt::Key_Up, QStringLiteral("MemVar_4")},
        {"MemVar_4", Qt::Key_Down, QStringLiteral("MemVar_8")},
        {"MemVar_8", Qt::Key_Return, QStringLiteral("MemVar_15")},
        {"MemVar_15", Qt::Key_Down, F("MemVar_9", 0)},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(std::string(k.caja) + " -> " + k.destino.toStdString());
        const QString caja = QString::fromLatin1(k.caja);
        // Focus is set first so the key acts from that box.
        c.enfoca(caja);
        c.tecla(caja, k.tecla);
        EXPECT_EQ(c.foco(), c.control(k.destino));
    }
    // An order keeps no picture: no file dialog, nothing stored.
    ASSERT_TRUE(c.pulsa(QStringLiteral("Foto")));
    EXPECT_TRUE(dialogos.mostrados.isEmpty());
    EXPECT_EQ(mensajes.cuenta(), 0) << mensajes.ultimo().toStdString();
    EXPECT_EQ(Filas(db(), QStringLiteral("SELECT COUNT(*) FROM Imagenes")), QStringList{"0"});
}

TEST_F(ComprasTest, AnOrderLongerThanTheGridCannotBeSaved) {
    pedida(14, 0, {{"A1", 1}});
    // A second line at position 101, far past the grid's rows.
    linea(14, 101, "B2", 1, 10);
    Conductor c = abre();
    // Opening such an order shows the kMasLineas hint and disables Grabar.
    EXPECT_EQ(AvisoVisible(c.ventana()), Compras::kMasLineas);
    EXPECT_FALSE(c.habilitado(QStringLiteral("Grabar")));
    // Both lines are still stored; the display deletes nothing.
    EXPECT_EQ(Filas(db(), QStringLiteral("SELECT COUNT(*) FROM ComprasDetalle")), QStringList{"2"});
}

TEST_F(ComprasTest, AFullyReceivedOrderIsPrintedOnlyAndAnAnnulledOneNotSaved) {
    pedida(15, 0, {{"A1", 2.5}});
    // All 2.5 of order 15 is received. Order 16, with a higher number, is annulled and is the one
    // the window opens on.
    recepcion(15, "F1", "2024-03-10 00:00", {{0, "A1", 2.5}});
    pedida(16, 0, {{"A1", 2}}, "AN");
    Conductor c = abre();
    EXPECT_EQ(estado(c), QStringLiteral("ESTADO: Anulada"));
    EXPECT_FALSE(c.habilitado(QStringLiteral("Grabar")));
    // The annulled order's quantities are locked.
    EXPECT_TRUE(c.control<QLineEdit>(F("MemVar_11", 0))->isReadOnly());
    // The fully received order can only be printed: Grabar and Borrar are disabled and Command1 is
    // hidden.
    c.pulsa(QStringLiteral("Previo"));
    EXPECT_EQ(c.texto(QStringLiteral("MemVar_1")), QStringLiteral("15"));
    EXPECT_EQ(estado(c), QStringLiteral("ESTADO: Actualizado"));
    EXPECT_FALSE(c.habilitado(QStringLiteral("Grabar")));
    EXPECT_FALSE(c.habilitado(QStringLiteral("Borrar")));
    EXPECT_TRUE(c.habilitado(QStringLiteral("Imprimir")));
    EXPECT_FALSE(c.visible(QStringLiteral("Command1")));
}

}  // namespace
