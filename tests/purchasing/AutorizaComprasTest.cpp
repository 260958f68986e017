// The order authorisation tree as an authoriser uses it: the nodes of the
// stored query, the purchase ceiling at the click, authorising, rejecting
// and printing an order, and an order another workstation decided meanwhile.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include "access/AyudaVentanas.h"
#include "compartidas/Anulaciones.h"
#include "comun/ControlReporte.h"
#include "comun/Ventanas.h"
#include "purchasing/AutorizaCompras.h"
#include "purchasing/AyudaCompras.h"
#include "support/Conductor.h"

using namespace korva;
using namespace korva::prueba;

namespace {

// The refusal shown when an order's total exceeds the logged-in user's MontoMaximoCompras. The
// tests expect it at the click on an order node, and again at the decision when the stored total
// has grown.
const QString kTope =
    QStringLiteral("El Valor de la Orden de Compra Sobrepasa el Valor Maximo para Usted Asignado, Verifique");

// Fixture: user jefe, with a ceiling of 5000000, logs in, and four orders entered by ana wait for
// authorisation. The window is built after they exist, so its tree holds them.
class AutorizaComprasTest : public PruebaCompras {
  protected:
    void SetUp() override {
        PruebaCompras::SetUp();
        if (HasFatalFailure()) return;
        db().ejecuta(
            QStringLiteral("INSERT INTO Usuarios_T (Login, Descripcion, MontoMaximoCompras, Perfil) VALUES "
                           "('jefe', 'JEFE', 5000000, 'ADMIN')"));
        rq(88, "D7", {"A1", "B2"}, "AC");
        // 123 worth the ceiling exactly, 124 nothing, 125 one above, 126 within.
        pedida(123, "N1", {{"A1", 10, 500000}});
        pedida(124, "N1", {{"B2", 1, 0}});
        pedida(125, "N2", {{"A1", 1, 5000001}});
        pedida(126, "N2", {{"B2", 2, 10}});
        // The login happens before the window is built; the ceilings checked in these tests are
        // jefe's.
        EntraComo(QStringLiteral("jefe"));
        w = Ventanas::instancia<AutorizaCompras>();
        c = std::make_unique<Conductor>(w);
    }
    void TearDown() override {
        c.reset();
        PruebaCompras::TearDown();
    }
    struct Linea {
        const char* item;
        double cantidad, valor;
    };
    void pedida(int numero, const char* proveedor, std::initializer_list<Linea> lineas) {
        orden({.numero = numero,
               .proveedor = proveedor,
               .destino = "D7",
               .colocado = "2024-03-04 00:00",
               .estado = "IN"});
        // Each order is recorded as entered by ana and not authorised. The tree groups it under
        // ana, then under its supplier.
        db().ejecuta(QStringLiteral("UPDATE Compras SET Usuario = 'ana', Autorizado = 0 WHERE NumeroDoc = ?"),
                     {numero});
        int i = 0;
        for (const Linea& l : lineas) linea(numero, i++, l.item, l.cantidad, l.valor, 0, "I0", 0, 88);
    }
    // Walks the whole tree and returns the document node with that number, or null once the node
    // has been removed.
    QTreeWidgetItem* nodo(qint64 numero) {
        for (QTreeWidgetItemIterator it(w->oTree); *it; ++it)
            if (w->EsDocumento(*it) && w->Documento(*it).numero == numero) return *it;
        return nullptr;
    }
    // Scrolls first so the item lies inside the viewport, clicks its center, then processes events
    // so the window's handler has run before the test checks anything.
    void clic(QTreeWidgetItem* n) {
        ASSERT_NE(n, nullptr);
        w->oTree->scrollToItem(n);
        QTest::mouseClick(w->oTree->viewport(), Qt::LeftButton, {}, w->oTree->visualItemRect(n).center());
        QApplication::processEvents();
    }
    // A click on an order node that passes the ceiling shows the a1 menu. The entry then picks the
    // decision: a2 authorises, a4 rejects and a5 prints.
    void elige(qint64 numero, const char* entrada) {
        clic(nodo(numero));
        ASSERT_TRUE(w->a1->isVisible());
        c->pulsa(QString::fromLatin1(entrada));
    }
    // Returns the order's Estado, Autorizado and Autorizo joined by ':', for example "IN:1:jefe"
    // after authorising; an empty Autorizo reads as "".
    QString compra(qint64 numero) {
        return Filas(db(),
                     QStringLiteral("SELECT Estado, Autorizado, Autorizo FROM Compras WHERE NumeroDoc = ?"),
                     {numero})
            .value(0);
    }

    AutorizaCompras* w = nullptr;
    std::unique_ptr<Conductor> c;
};

TEST_F(AutorizaComprasTest, TheTreeOfUsersSuppliersOrdersAndItems) {
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Autoriza Compras"));
    EXPECT_TRUE(c->existe(QStringLiteral("Command1")));
    EXPECT_EQ(c->texto(QStringLiteral("Command1")), QStringLiteral("Refrescar"));
    EXPECT_EQ(c->texto(QStringLiteral("osale")), QStringLiteral("Salir"));
    QTreeWidgetItem* raiz = w->oTree->topLevelItem(0);
    ASSERT_NE(raiz, nullptr);
    EXPECT_EQ(raiz->text(0), QStringLiteral("Usuarios"));
    ASSERT_EQ(raiz->childCount(), 1);
    QTreeWidgetItem* ana = raiz->child(0);
    EXPECT_EQ(ana->text(0), QStringLiteral("ana"));
    ASSERT_EQ(ana->childCount(), 2);
    EXPECT_EQ(ana->child(0)->text(0), QStringLiteral("ACME LTDA"));
    EXPECT_EQ(ana->child(1)->text(0), QStringLiteral("BETA SA"));
    // Node keys: "B" plus user plus supplier for a supplier node, and "C" plus user, supplier and
    // number for an order node, giving "BanaN1" and "CanaN1123".
    EXPECT_EQ(VentanaAutorizacion::Clave(ana->child(0)), QStringLiteral("BanaN1"));
    QTreeWidgetItem* n = nodo(123);
    ASSERT_NE(n, nullptr);
    EXPECT_EQ(VentanaAutorizacion::Clave(n), QStringLiteral("CanaN1123"));
    // The order label pads the number to seven digits, then shows the placement date and the total
    // with dots between thousands. 124, worth 0, shows nothing after the arrow.
    EXPECT_TRUE(n->text(0).startsWith(QStringLiteral("0000123 Fecha Colocado 04 ")))
        << n->text(0).toStdString();
    EXPECT_TRUE(n->text(0).endsWith(QStringLiteral(" 2024 Valor Total==>5.000.000")))
        << n->text(0).toStdString();
    EXPECT_TRUE(nodo(124)->text(0).endsWith(QStringLiteral(" Valor Total==>")))
        << nodo(124)->text(0).toStdString();
    ASSERT_EQ(n->childCount(), 1);
    // An item node shows the item, its description and the ordered quantity.
    EXPECT_EQ(n->child(0)->text(0), QStringLiteral("A1 FILTRO ==> 10"));
    EXPECT_EQ(VentanaAutorizacion::Imagen(n->child(0)), 7);
    // Other nodes: nothing.
    clic(ana);
    clic(n->child(0));
    EXPECT_FALSE(w->a1->isVisible());
    EXPECT_EQ(mensajes.cuenta(), 0);
}

// 125, at 5000001, is refused with kTope and no menu. 123, at exactly 5000000, opens the menu, and
// the message count stays at 1.
TEST_F(AutorizaComprasTest, TheCeilingAtEqualAndOneAbove) {
    clic(nodo(125));
    EXPECT_FALSE(w->a1->isVisible());
    EXPECT_EQ(mensajes.textos(), QStringList{kTope});
    clic(nodo(123));
    EXPECT_TRUE(w->a1->isVisible());
    EXPECT_EQ(mensajes.cuenta(), 1);
    w->a1->hide();
}

TEST_F(AutorizaComprasTest, AuthorisingKeepsTheOrderEnteredAndRemovesItsNode) {
    // Authorising keeps state "IN", sets Autorizado to 1, records jefe and a date, and removes the
    // node.
    elige(123, "a2");
    EXPECT_EQ(compra(123), QStringLiteral("IN:1:jefe"));
    EXPECT_FALSE(
        db().valor(QStringLiteral("SELECT FechaAutorizo FROM Compras WHERE NumeroDoc = 123")).isNull());
    EXPECT_EQ(nodo(123), nullptr);
    EXPECT_EQ(mensajes.cuenta(), 0);
    // The emptied supplier node stays until "Refrescar".
    elige(124, "a2");
    ASSERT_EQ(w->oTree->topLevelItem(0)->child(0)->childCount(), 2);
    EXPECT_EQ(w->oTree->topLevelItem(0)->child(0)->child(0)->childCount(), 0);
    c->pulsa(QStringLiteral("Command1"));
    EXPECT_EQ(w->oTree->topLevelItem(0)->child(0)->childCount(), 1);
}

TEST_F(AutorizaComprasTest, RejectingAnnulsTheHeaderOnly) {
    QString codigo;
    clic(nodo(124));
    // The log is read and closed with no reason given. Here it is handed the code "OC", not the
    // "CO" the Compras window passes.
    QTimer::singleShot(0, [&] {
        if (auto* a = Ventanas::cargada<Anulaciones>()) {
            Conductor log(a);
            codigo = log.texto(QStringLiteral("MemVar_1")) + QLatin1Char(':') +
                     log.texto(QStringLiteral("MemVar_2"));
            log.pulsa(QStringLiteral("Salida"));
        }
    });
    c->pulsa(QStringLiteral("a4"));
    ASSERT_GE(mensajes.cuenta(), 1);
    EXPECT_EQ(mensajes.mostrados[0].texto,
              QString::fromUtf8(
                  "Está seguro de Borrar el Registro \r\nLas relaciones, si las hay, serán borradas"));
    EXPECT_EQ(mensajes.mostrados[0].titulo, QStringLiteral("Borrado de Registro"));
    EXPECT_EQ(codigo, QStringLiteral("OC:124"));
    // Rejecting sets the header to "AN" and still records the authoriser with Autorizado 1.
    EXPECT_EQ(compra(124), QStringLiteral("AN:1:jefe"));
    EXPECT_EQ(nodo(124), nullptr);
    // Lines and requisition untouched.
    EXPECT_EQ(Filas(db(), QStringLiteral("SELECT Estado FROM ComprasDetalle WHERE NumeroDoc = 124")),
              QStringList{"IN"});
    EXPECT_EQ(Filas(db(), QStringLiteral("SELECT Estado FROM RequisicionesDetalle ORDER BY IdxId")),
              (QStringList{"AC", "AC"}));
}

TEST_F(AutorizaComprasTest, AnOrderAnnulledElsewhereAfterTheBuildIsLeftAlone) {
    {
        // Another workstation's connection annuls 126 after the tree was built. The scope closes
        // that connection before the click.
        auto otra = OtraEstacion(db());
        otra->ejecuta(QStringLiteral("UPDATE Compras SET Estado = 'AN' WHERE NumeroDoc = 126"));
    }
    // The decision leaves the order as the other station set it, drops the node and shows a single
    // message ending in 126.
    elige(126, "a2");
    EXPECT_EQ(compra(126), QStringLiteral("AN:0:"));
    EXPECT_EQ(nodo(126), nullptr);
    ASSERT_EQ(mensajes.cuenta(), 1);
    EXPECT_TRUE(mensajes.ultimo().endsWith(QStringLiteral("126"))) << mensajes.ultimo().toStdString();
    // A line added elsewhere raising the total above the ceiling refuses the decision.
    db().ejecuta(
        QStringLiteral("INSERT INTO ComprasDetalle (NumeroDoc, IdxId, CodigoItem, CantidadPedida, Valor, "
                       "CodigoIva, Estado) VALUES (123, 1, 'B2', 1, 1, 'I0', 'IN')"));
    mensajes.limpia();
    elige(123, "a2");
    EXPECT_EQ(compra(123), QStringLiteral("IN:0:"));
    EXPECT_EQ(mensajes.textos(), QStringList{kTope});
}

// Printing from the tree follows each order's stored Compranacional: 123 keeps the flag as created
// and prints with SQLOrdenCompra, while 126, set to 0, prints with SQLOrdenCompraIMP. Printing
// neither removes the node nor authorises the order.
TEST_F(AutorizaComprasTest, VerOrdenPrintsTheOrderInItsLayout) {
    for (const char* p : {"SQLOrdenCompra.Rpt", "SQLOrdenCompraIMP.Rpt"})
        ASSERT_TRUE(InstalaPlantilla(QString::fromLatin1(p), RutaReporte));
    db().ejecuta(QStringLiteral("UPDATE Compras SET Compranacional = 0 WHERE NumeroDoc = 126"));
    elige(123, "a5");
    EXPECT_TRUE(oCr().reportFileName().endsWith(QStringLiteral("SQLOrdenCompra.Rpt")));
    EXPECT_NE(nodo(123), nullptr);
    elige(126, "a5");
    EXPECT_TRUE(oCr().reportFileName().endsWith(QStringLiteral("SQLOrdenCompraIMP.Rpt")));
    EXPECT_EQ(mensajes.cuenta(), 0) << mensajes.ultimo().toStdString();
    EXPECT_EQ(compra(126), QStringLiteral("IN:0:"));
}

}  // namespace
