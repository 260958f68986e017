// The stock enquiry as a storekeeper uses it: an item and a warehouse typed,
// its figures, equivalences and latest movements read from the window.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include "Impresion.h"
#include "catalog/ConsultaExistencias.h"
#include "comun/BrowseCatalogo.h"
#include "comun/Estado.h"
#include "comun/Ventanas.h"
#include "stock/Documentos.h"
#include "support/BaseDatosPrueba.h"

using namespace korva;
using namespace korva::prueba;

namespace {

// Item code shared by the worked example and the tests. The window turns a typed "a" into this
// uppercase code.
const QString A = QStringLiteral("A");

// Each test gets a database with warehouses 01 to 03, destination D1 "Planta" and supplier P1
// "Aceros SA". The enquiry window is driven through `c`, which types, presses keys and reads
// controls by their object names.
class ConsultaExistenciasTest : public PruebaBD {
  protected:
    void SetUp() override {
        PruebaBD::SetUp();
        // A fatal failure in the base setup leaves no database, so nothing is built on it.
        if (HasFatalFailure()) return;
        doc = std::make_unique<Documentos>(db());
        // Warehouse 03 gets no stock row in the example. The not-found test uses it as a warehouse
        // that exists but holds none of the item.
        for (const char* b : {"01", "02", "03"}) doc->Bodega(QString::fromLatin1(b));
        db().ejecutaScript(
            QStringLiteral("INSERT INTO Destinos_T (CodigoDestino, Descripcion, Tipo, Activo) VALUES ('D1', "
                           "'Planta', 'CC', 1);"
                           "INSERT INTO Proveedores_T (Nit, RazonSocial) VALUES ('P1', 'Aceros SA');"));
        // `w` is the single enquiry window that `Ventanas` hands out, and `c` drives it.
        w = Ventanas::instancia<ConsultaExistencias>();
        c = std::make_unique<Conductor>(w);
    }
    void TearDown() override {
        // The driver built on `w` is released before every window is unloaded.
        c.reset();
        Ventanas::descargaTodas();
        PruebaBD::TearDown();
    }

    // The worked example of the stock figures: item A has 56 in 01 and 10 in
    // 02; vouchers 131 (issue of 6) and 135 (return of 2) wait for delivery.
    void Ejemplo() {
        doc->Item(A);
        doc->Existencia(A, QStringLiteral("01"));
        doc->Existencia(A, QStringLiteral("02"));
        // Only warehouse 01 gets a location, so the location box is empty when 02 is asked.
        db().ejecuta(QStringLiteral("UPDATE Existencias SET Ubicacion = 'E1-03' WHERE Bodega = '01'"));
        db().ejecuta(QStringLiteral("INSERT INTO Compras (NumeroDoc, Proveedor, Destino, FechaLlegada) "
                                    "VALUES (900, 'P1', 'D1', ?)"),
                     {F("2025-03-01 08:00:00")});
        doc->Recepcion(900, "F1", "AC", F("2025-03-01 08:00:00"));
        doc->LineaRecepcion(900, "F1", 0, A, "01", 100, 7.5);
        doc->Vale(10, "DV", "AC", F("2025-03-02 09:00:00"), "admin", F("2025-03-02 09:00:00"));
        doc->LineaVale(10, 0, A, "01", 5, 5);
        doc->Ajuste(20, "AC", F("2025-03-03 10:00:00"));
        doc->LineaAjuste(20, 0, "D", A, "01", 3, 7.6);
        doc->LineaAjuste(20, 1, "C", A, "01", 2, 7.6);
        doc->Traslado(30, "AC", F("2025-03-04 11:00:00"), "01", "02");
        doc->LineaTraslado(30, 0, A, 10, 7.6);
        doc->Vale(11, "VS", "AC", F("2025-03-05 12:00:00"), "admin", F("2025-03-05 12:00:00"));
        doc->LineaVale(11, 0, A, "01", 30, 25);
        doc->Vale(12, "VS", "AC", F("2025-03-06 13:00:00"), "admin", F("2025-03-06 13:00:00"));
        doc->LineaVale(12, 0, A, "01", 15, 15);
        // Pending vouchers in state EN carry a user name, which the pending box shows in brackets.
        doc->Vale(131, "VS", "EN", {}, QStringLiteral("almacen1"));
        doc->LineaVale(131, 0, A, "01", 6, 0);
        doc->Vale(135, "DV", "EN", {}, QStringLiteral("almacen2"));
        doc->LineaVale(135, 0, A, "01", 2, 0);
        // Every movement goes to the known destination, so each voucher is listed with "Planta".
        db().ejecuta(QStringLiteral("UPDATE MovimientoEncabezado SET Destino = 'D1'"));
        // A unit value of 7.6 gives the value column of the issues list, for example 15 x 7.6 =
        // 114 for voucher 12.
        db().ejecuta(QStringLiteral("UPDATE MovimientoDetalle SET Valor = 7.6"));
        // Still to come: an order line and a requisition line.
        db().ejecutaScript(QStringLiteral(
            "INSERT INTO ComprasDetalle (NumeroDoc, IdxId, CodigoItem, CantidadPedida, Estado) "
            "VALUES (901, 0, 'A', 20, 'IN');"
            "INSERT INTO Requisiciones (NumeroDoc, Estado) VALUES (5, 'AU');"
            "INSERT INTO RequisicionesDetalle (NumeroDoc, IdxId, CodigoItem, Cantidad, Estado) "
            "VALUES (5, 0, 'A', 7, 'AU');"));
    }

    // Types the item and the warehouse and leaves each box, as a user does.
    void Consulta(const QString& item, const QString& bodega) {
        // Return leaves each box, which runs the lookup just as a user's Enter would.
        c->escribe(QStringLiteral("Text1"), item);
        c->tecla(QStringLiteral("Text1"), Qt::Key_Return);
        c->escribe(QStringLiteral("Text8"), bodega);
        c->tecla(QStringLiteral("Text8"), Qt::Key_Return);
    }

    // Returns every column's text of top-level row `i`. A missing list or an out-of-range row
    // gives an empty list, so a comparison fails rather than crashes.
    QStringList fila(const QString& lista, int i) const {
        auto* l = c->control<QTreeWidget>(lista);
        QStringList celdas;
        if (!l || i >= l->topLevelItemCount()) return celdas;
        for (int k = 0; k < l->columnCount(); ++k) celdas << l->topLevelItem(i)->text(k);
        return celdas;
    }
    // Unlike `fila`, this dereferences the list without a check.
    int filas(const QString& lista) const { return c->control<QTreeWidget>(lista)->topLevelItemCount(); }

    std::unique_ptr<Documentos> doc;
    ConsultaExistencias* w = nullptr;
    std::unique_ptr<Conductor> c;
};

TEST_F(ConsultaExistenciasTest, WorkedExampleInBothWarehouses) {
    Ejemplo();
    // The item is typed in lowercase to show the box stores it uppercase.
    Consulta(QStringLiteral("a"), QStringLiteral("01"));
    EXPECT_EQ(c->texto("Text1"), A);
    EXPECT_EQ(c->texto("Label6"), QStringLiteral("ITEM A"));
    EXPECT_EQ(c->texto("Label9"), QStringLiteral("ITEM A"));
    // Label2 is the "NO EXISTE" flag, hidden while the item is found.
    EXPECT_FALSE(c->control("Label2")->isVisibleTo(w));
    EXPECT_EQ(c->texto("Label5"), QStringLiteral("BODEGA 01"));
    EXPECT_EQ(c->texto("Text2"), QStringLiteral("ITEM A"));
    EXPECT_EQ(c->texto("Text3"), QStringLiteral("56,00"));
    // The second figure is the stock after pending deliveries: 56 less the 6 of voucher 131, plus
    // the 2 returned by voucher 135.
    EXPECT_EQ(c->texto("Text4"), QStringLiteral("52,00"));
    EXPECT_EQ(c->texto("Text5"), QStringLiteral("E1-03"));
    // Each pending voucher appears as type, number, quantity and user, separated by commas.
    EXPECT_EQ(c->texto("xApartados"), QStringLiteral("VS 131==> 6 (almacen1), VS 135==> 2 (almacen2)"));
    EXPECT_EQ(c->texto("Text6"), QStringLiteral("OC 901==> 20"));
    EXPECT_EQ(c->control("Text6")->toolTip(), QStringLiteral("OC 901==> 20"));
    EXPECT_EQ(c->texto("Text7"), QStringLiteral("RQ 5==> 7"));
    // After a successful enquiry the focus moves on to SSCommand2.
    EXPECT_EQ(c->foco(), c->control("SSCommand2"));

    // Newest first; the issues list picks by processing date and shows the delivery date.
    ASSERT_EQ(filas("ListView1"), 3);
    // The columns are number, type, quantity, value (15 x 7.6 = 114), destination name, delivery
    // date and warehouse.
    EXPECT_EQ(fila("ListView1", 0),
              QStringList({"12", "VS", "15", "114", "Planta", "2025/03/06 13:00", "01"}));
    // The return voucher 10 is the oldest row, so returns share the list with issues.
    EXPECT_EQ(fila("ListView1", 2)[1], QStringLiteral("DV"));
    // The amount lines up on the right; the texts and the date on the left.
    {
        QTreeWidgetItem* primera = c->control<QTreeWidget>(QStringLiteral("ListView1"))->topLevelItem(0);
        EXPECT_TRUE(primera->textAlignment(3) & Qt::AlignRight);
        for (int k : {1, 4, 5, 6}) EXPECT_FALSE(primera->textAlignment(k) & Qt::AlignRight) << k;
    }
    EXPECT_EQ(filas("ListView2"), 0);
    // The receptions list shows the order number, quantity, arrival date, supplier name from
    // Proveedores_T and invoice F1.
    EXPECT_EQ(fila("ListView3(0)", 0),
              QStringList({"900", "CO", "100", "", "2025/03/01 08:00", "Aceros SA", "F1", "0", "0"}));
    ASSERT_EQ(filas("ListView4"), 2);
    EXPECT_EQ(fila("ListView4", 1),
              QStringList({"20", "C", "", "2", "", "01", "2025/03/03 10:00", "0", "0"}));
    // The transfer shows origin, target and a quantity with one decimal.
    EXPECT_EQ(fila("ListView5", 0), QStringList({"30", "01", "02", "10,0", "", "2025/03/04 11:00"}));

    // Only the figures are of the warehouse: the lists are the item's in every one.
    Consulta(A, QStringLiteral("02"));
    EXPECT_EQ(c->texto("Label5"), QStringLiteral("BODEGA 02"));
    EXPECT_EQ(c->texto("Text3"), QStringLiteral("10,00"));
    EXPECT_EQ(c->texto("Text4"), QStringLiteral("10,00"));
    EXPECT_EQ(c->texto("xApartados"), QString());
    EXPECT_EQ(c->texto("Text5"), QString());
    EXPECT_EQ(filas("ListView1"), 3);
    // The whole enquiry must raise no message box.
    EXPECT_EQ(mensajes.cuenta(), 0) << mensajes.ultimo().toStdString();
}

TEST_F(ConsultaExistenciasTest, ReplacingCodeBecomesTheItemOthersStay) {
    Ejemplo();
    // The three flag values cover replacing (1), informative (0) and NULL.
    db().ejecutaScript(QStringLiteral(
        "INSERT INTO Equivalencias (CodigoItem, IdxId, Equivalencia, Fabricante, Reemplaza) VALUES "
        "('A', 0, 'OLD-A', 'Acme', 1), ('A', 1, 'INF-A', 'Bosch', 0), ('A', 2, 'NUL-A', 'Otro', NULL);"));
    c->escribe(QStringLiteral("Text1"), QStringLiteral("old-a"));
    // Leaving the box with an equivalent code that replaces the item puts the item's own code in
    // its place.
    c->sale(QStringLiteral("Text1"));
    EXPECT_EQ(c->texto("Text1"), A);
    EXPECT_EQ(c->texto("Label6"), QStringLiteral("ITEM A"));
    ASSERT_EQ(filas("ListView6"), 3);
    // The third column reads "Si" only for Reemplaza = 1. Both 0 and NULL read "No".
    EXPECT_EQ(fila("ListView6", 0), QStringList({"OLD-A", "Acme", "Si"}));
    EXPECT_EQ(fila("ListView6", 1), QStringList({"INF-A", "Bosch", "No"}));
    EXPECT_EQ(fila("ListView6", 2), QStringList({"NUL-A", "Otro", "No"}));

    // An informative code is looked up as it is, and is no item.
    c->escribe(QStringLiteral("Text1"), QStringLiteral("inf-a"));
    c->sale(QStringLiteral("Text1"));
    EXPECT_EQ(c->texto("Text1"), QStringLiteral("INF-A"));
    EXPECT_TRUE(c->visible("Label2"));
    EXPECT_EQ(filas("ListView6"), 0);
}

// Whatever is not found, the previous enquiry's figures never stay beside the new codes.
TEST_F(ConsultaExistenciasTest, NoExisteEmptiesThePreviousFigures) {
    Ejemplo();
    struct Caso {
        const char* nombre;
        const char* item;
        const char* bodega;
        const char* nombreBodega;
    };
    // Each case names a warehouse description expected in Label5. An unknown item clears it just
    // as an unknown warehouse does.
    const Caso casos[] = {
        {"item not found", "ZZZ", "01", ""},
        {"warehouse not in Bodegas", "A", "99", ""},
        {"item without a row in the warehouse", "A", "03", "BODEGA 03"},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nombre);
        // A successful enquiry first fills every box and list, so the case shows they are cleared
        // rather than never filled.
        Consulta(A, QStringLiteral("01"));
        ASSERT_EQ(c->texto("Text3"), QStringLiteral("56,00"));
        ASSERT_FALSE(c->visible("Label2"));
        Consulta(QString::fromLatin1(k.item), QString::fromLatin1(k.bodega));
        EXPECT_TRUE(c->visible("Label2"));
        EXPECT_EQ(c->texto("Label2"), QStringLiteral("NO EXISTE"));
        EXPECT_EQ(c->texto("Label5"), QString::fromLatin1(k.nombreBodega));
        // Every figure and text box must be empty after a miss.
        for (const char* caja : {"Text2", "Text3", "Text4", "Text5", "Text6", "Text7", "xApartados"})
            EXPECT_EQ(c->texto(QString::fromLatin1(caja)), QString()) << caja;
        // The movement lists are emptied too, though they belong to the item and not the
        // warehouse.
        for (const char* lista : {"ListView1", "ListView2", "ListView3(0)", "ListView4", "ListView5"})
            EXPECT_EQ(filas(QString::fromLatin1(lista)), 0) << lista;
    }
    // A code that is not found keeps the focus in the item box.
    c->escribe(QStringLiteral("Text1"), QStringLiteral("ZZZ"));
    c->tecla(QStringLiteral("Text1"), Qt::Key_Return);
    EXPECT_EQ(c->foco(), c->control("Text1"));
    EXPECT_EQ(mensajes.cuenta(), 0) << mensajes.ultimo().toStdString();
}

TEST_F(ConsultaExistenciasTest, FortyNewestIssuesByProcessingDate) {
    doc->Item(A);
    doc->Existencia(A, QStringLiteral("01"));
    // Processing dates rise with the number while delivery dates fall.
    for (int i = 1; i <= 41; ++i) {
        // Voucher i is delivered i days before 30 June and processed i days after 1 January.
        // Processing order and delivery order are therefore opposite.
        doc->Vale(i, "VS", "AC", F("2025-06-30 12:00:00").addDays(-i), "admin",
                  F("2025-01-01 08:00:00").addDays(i));
        doc->LineaVale(i, 0, A, "01", 1, 1);
    }
    db().ejecuta(QStringLiteral("UPDATE MovimientoEncabezado SET Destino = 'D1'"));
    // A posted voucher without a delivery date and a line without a value.
    doc->Vale(50, "VS", "AC", {}, "admin", F("2024-12-01 08:00:00"));
    doc->LineaVale(50, 0, A, "01", 1, 1);
    db().ejecuta(QStringLiteral(
        "UPDATE MovimientoEncabezado SET Destino = 'D1', Transaccion = NULL WHERE NumeroDoc = 50"));
    db().ejecuta(QStringLiteral("UPDATE MovimientoDetalle SET Valor = NULL WHERE NumeroDoc = 50"));

    // The newest of all, but of a destination that is not known: not listed.
    doc->Vale(60, "VS", "AC", F("2025-07-01 08:00:00"), "admin", F("2025-12-31 08:00:00"));
    doc->LineaVale(60, 0, A, "01", 1, 1);
    // ZZ is not in Destinos_T, so voucher 60 is left out even though it is the newest processed.
    db().ejecuta(QStringLiteral("UPDATE MovimientoEncabezado SET Destino = 'ZZ' WHERE NumeroDoc = 60"));

    Consulta(A, QStringLiteral("01"));
    // Of the 41 listed candidates only the 40 most recently processed appear: 41 down to 2.
    // Voucher 1 and voucher 50 drop out.
    ASSERT_EQ(filas("ListView1"), 40);
    EXPECT_EQ(fila("ListView1", 0)[0], QStringLiteral("41"));
    // The date column is delivery: for voucher 41, 30 June minus 41 days = 20 May.
    EXPECT_EQ(fila("ListView1", 0)[5], QStringLiteral("2025/05/20 12:00"));
    EXPECT_EQ(fila("ListView1", 39)[0], QStringLiteral("2"));

    // The oldest by processing date drop out: here the undated voucher shows its nulls.
    db().ejecuta(QStringLiteral("UPDATE MovimientoEncabezado SET FechaProceso = ? WHERE NumeroDoc = 50"),
                 {F("2025-12-01 08:00:00")});
    Consulta(A, QStringLiteral("01"));
    EXPECT_EQ(fila("ListView1", 0), QStringList({"50", "", "1", "", "Planta", "", "01"}));
}

TEST_F(ConsultaExistenciasTest, ReceptionsNewestByTheirOwnArrival) {
    doc->Item(A);
    doc->Existencia(A, QStringLiteral("01"));
    // The order's date says 901 is newer; the receptions say 900 is.
    db().ejecuta(QStringLiteral("INSERT INTO Compras (NumeroDoc, Proveedor, Destino, FechaLlegada) VALUES "
                                "(900, 'P1', 'D1', ?), (901, 'P1', 'D1', ?), (902, 'P9', 'D1', ?)"),
                 {F("2025-01-01 00:00:00"), F("2025-05-01 00:00:00"), F("2025-05-01 00:00:00")});
    doc->Recepcion(900, "F1", "AC", F("2025-04-01 10:00:00"));
    doc->LineaRecepcion(900, "F1", 0, A, "01", 4, 1);
    doc->Recepcion(901, "F2", "AC", F("2025-02-01 10:00:00"));
    doc->LineaRecepcion(901, "F2", 0, A, "01", 6, 1);
    // An order of an unknown supplier is not listed.
    doc->Recepcion(902, "F3", "AC", F("2025-04-15 10:00:00"));
    doc->LineaRecepcion(902, "F3", 0, A, "01", 9, 1);
    Consulta(A, QStringLiteral("01"));
    // The two known-supplier receptions sort by reception date: 900 on 1 April before 901 on 1
    // February, against the orders' own arrival dates.
    ASSERT_EQ(filas("ListView3(0)"), 2);
    EXPECT_EQ(fila("ListView3(0)", 0)[0], QStringLiteral("900"));
    EXPECT_EQ(fila("ListView3(0)", 0)[4], QStringLiteral("2025/04/01 10:00"));
    EXPECT_EQ(fila("ListView3(0)", 1)[0], QStringLiteral("901"));
}

TEST_F(ConsultaExistenciasTest, PopupEntryGivesItsCodeAndWarehouseWhole) {
    doc->Item(A);
    doc->Existencia(A, QStringLiteral("01"));
    // A warehouse with its own description, which Label5 shows instead of the "BODEGA" default.
    doc->Bodega(QStringLiteral("BOD10"), QStringLiteral("Patio de chatarra"));
    doc->Item(QStringLiteral("EQ-1"));
    doc->Existencia(QStringLiteral("EQ-1"), QStringLiteral("BOD10"));
    doc->Ajuste(1, "AC", F("2025-01-01 00:00:00"));
    doc->LineaAjuste(1, 0, "D", QStringLiteral("EQ-1"), QStringLiteral("BOD10"), 4, 2);
    db().ejecuta(
        QStringLiteral("INSERT INTO Equivalencias (CodigoItem, IdxId, Equivalencia, Fabricante, Reemplaza)"
                       " VALUES ('A', 0, 'EQ-1', 'Acme', 0)"));
    c->escribe(QStringLiteral("Text1"), A);
    // A double-click in the item box opens the popup `ePop`, with one entry per place the item or
    // its equivalences are stocked.
    QTest::mouseDClick(c->control("Text1"), Qt::LeftButton);
    QApplication::processEvents();
    auto* entrada = c->control<QObject>("eQ(2)");
    ASSERT_NE(entrada, nullptr);
    EXPECT_TRUE(qobject_cast<QAction*>(entrada)->isVisible());
    // The entry text starts with the code and the warehouse in full, padded into columns.
    EXPECT_TRUE(c->texto("eQ(2)").startsWith(QStringLiteral("EQ-1           BOD10")));
    w->ePop->close();
    // Triggering the entry fills both boxes and runs the enquiry. The 4 debited by the adjustment
    // give "4,00".
    qobject_cast<QAction*>(entrada)->trigger();
    QApplication::processEvents();
    EXPECT_EQ(c->texto("Text1"), QStringLiteral("EQ-1"));
    EXPECT_EQ(c->texto("Text8"), QStringLiteral("BOD10"));
    EXPECT_EQ(c->texto("Label5"), QStringLiteral("Patio de chatarra"));
    EXPECT_EQ(c->texto("Text3"), QStringLiteral("4,00"));
    EXPECT_EQ(c->foco(), c->control("SSCommand2"));
}

TEST_F(ConsultaExistenciasTest, F4LooksUpItemsAndWarehouses) {
    doc->Item(A);
    struct Caso {
        const char* caja;
        const char* tabla;
    };
    // F4 in the item box browses Catalogo, and in the warehouse box Bodegas.
    for (const Caso& k : {Caso{"Text1", "Catalogo"}, Caso{"Text8", "Bodegas"}}) {
        SCOPED_TRACE(k.caja);
        // The lookup is modal: a timer answers it once it shows.
        QString vista;
        QTimer espera;
        espera.setInterval(5);
        // Every 5 ms the timer checks for the browse window. Once the window is visible, the timer
        // records which table it shows and closes it, which lets the key press return.
        QObject::connect(&espera, &QTimer::timeout, [&] {
            auto* b = Ventanas::cargada<BrowseCatalogo>();
            if (!b || !b->isVisible()) return;
            espera.stop();
            vista = b->xtabla;
            b->close();
        });
        espera.start();
        c->tecla(QString::fromLatin1(k.caja), Qt::Key_F4);
        EXPECT_EQ(vista, QString::fromLatin1(k.tabla));
    }
}

TEST_F(ConsultaExistenciasTest, DatabaseFailureIsShown) {
    Ejemplo();
    // Without the ExCatalogo view the enquiry query fails. The failure reaches the message box
    // under the window's title.
    db().ejecuta(QStringLiteral("DROP VIEW ExCatalogo"));
    Consulta(A, QStringLiteral("01"));
    ASSERT_GE(mensajes.cuenta(), 1);
    EXPECT_EQ(mensajes.mostrados.first().titulo, QStringLiteral("Consultas Existencias"));

    // Coming back to the window after the message puts the focus in the item
    // box without running the failing enquiry again.
    c->enfoca(QStringLiteral("Text8"));
    mensajes.limpia();
    // Reactivating the window moves the focus back to the item box. Cleared messages that stay at
    // zero show the failing enquiry is not run again.
    QEvent activa(QEvent::ActivationChange);
    QApplication::sendEvent(w, &activa);
    QApplication::processEvents();
    EXPECT_EQ(c->foco(), c->control("Text1"));
    EXPECT_EQ(mensajes.cuenta(), 0) << mensajes.ultimo().toStdString();
}

}  // namespace
