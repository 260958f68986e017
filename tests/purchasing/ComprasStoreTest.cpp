// The purchase order's store without windows: the state an order shows from
// its quantities, and the save by position that keeps each line's unseen
// columns with it and never moves a received line.
#include <gtest/gtest.h>

#include "access/AyudaVentanas.h"
#include "comun/Textos.h"
#include "purchasing/AyudaCompras.h"
#include "purchasing/ComprasStore.h"

using namespace korva;
using namespace korva::prueba;

namespace {

using Situacion = ComprasStore::Situacion;

// Fixture over the purchasing base fixture: each test gets a fresh ComprasStore built on the
// base's database. The helpers below seed orders, mark lines and read lines back as colon-joined
// strings.
class ComprasStoreTest : public PruebaCompras {
  protected:
    void SetUp() override {
        PruebaCompras::SetUp();
        // If the base setup failed fatally, the store is never built and gtest does not run the
        // test body.
        if (HasFatalFailure()) return;
        store = std::make_unique<ComprasStore>(db());
    }
    void TearDown() override {
        // The store is released before the base tears down, so it never outlives the database it
        // was built on.
        store.reset();
        PruebaCompras::TearDown();
    }
    // Opens order numero in state IN for provider N1. nacional defaults to 1, and only the
    // unit-value test passes 0.
    void abierta(int numero, int nacional = 1) {
        orden({.numero = numero,
               .proveedor = "N1",
               .destino = "D7",
               .colocado = "2024-03-04 00:00",
               .estado = "IN",
               .nacional = nacional});
    }
    // Unseen columns of a line, distinct per position.
    void marca(int numero, int idx) {
        // Writes values derived from idx so each line's unseen columns can be recognised after a
        // move. For example, idx 3 gives ExistenciaPrevia 30, Componente K3, CostoGasto 1, Bodega
        // 03, Moneda USD3 and CostoSegundaMoneda 300.
        db().ejecuta(QStringLiteral(
                         "UPDATE ComprasDetalle SET ExistenciaPrevia = ?, Componente = ?, CostoGasto = ?,"
                         " Bodega = ?, Moneda = ?, CostoSegundaMoneda = ? WHERE NumeroDoc = ? AND IdxId = ?"),
                     {idx * 10, QStringLiteral("K%1").arg(idx), idx % 2, QStringLiteral("0%1").arg(idx),
                      QStringLiteral("USD%1").arg(idx), idx * 100, numero, idx});
    }
    // A row as the grid hands it over: item, requisition, quantity,
    // discount, VAT, unit value, and the position it came from ("" new).
    static QVariantList fila(const char* item, double cantidad, double valor, const QString& origen,
                             const char* iva = "I19", double descuento = 0) {
        // Sized kIdx + 1 so every column index up to the origin slot exists. Slots not assigned
        // stay as null QVariants.
        QVariantList l(ComprasStore::kIdx + 1);
        l[ComprasStore::kItem] = QString::fromLatin1(item);
        l[ComprasStore::kRequisicion] = 0;
        l[ComprasStore::kCantidad] = cantidad;
        l[ComprasStore::kDescuento] = descuento;
        l[ComprasStore::kIva] = QString::fromLatin1(iva);
        l[ComprasStore::kValor] = valor;
        // An empty origin marks a row that has no stored line yet.
        l[ComprasStore::kIdx] = origen;
        return l;
    }
    // With the columns in this order, each expected string reads: position, item, ordered, Valor,
    // ValorSegundaMoneda, received, then the six columns marca writes, then the line's Estado.
    QStringList lineas(int numero) {
        return Filas(db(),
                     QStringLiteral(
                         "SELECT IdxId, CodigoItem, CantidadPedida, Valor, ValorSegundaMoneda, "
                         "CantidadRecibida, ExistenciaPrevia, Componente, CostoGasto, Bodega, Moneda, "
                         "CostoSegundaMoneda, Estado FROM ComprasDetalle WHERE NumeroDoc = ? ORDER BY IdxId"),
                     {numero});
    }
    // Records a failure when the order can't be read, but still returns a default document so the
    // rest of the test runs and reports.
    DocumentoMostrado lee(int numero) {
        const auto d = store->lee(numero);
        EXPECT_TRUE(d.has_value());
        return d.value_or(DocumentoMostrado{});
    }
    std::unique_ptr<ComprasStore> store;
};

TEST_F(ComprasStoreTest, TheShownStateComesFromOrderedAndReceivedQuantities) {
    // One scenario: the order's lines, the reception lines written against them, the Estado stored
    // on the header, and what EstadoDe must return.
    struct Caso {
        const char* nombre;
        std::vector<std::pair<const char*, double>> lineas;  // item, ordered
        // Reception lines as position, item and received quantity.
        std::vector<std::tuple<int, const char*, double>> recibidas;
        const char* estado;
        Situacion situacion;
        const char* panel;
        // Expected action flags. Across these cases imprimir is always on, borrar only for
        // Ingresada, grabar for Ingresada and Parcial, and cancelar only for Parcial.
        bool imprimir, borrar, grabar, cancelar;
    };
    const std::vector<Caso> casos = {
        {"nothing received",
         {{"A1", 10}},
         {},
         "IN",
         Situacion::Ingresada,
         "ESTADO: Ingresada",
         true,
         true,
         true,
         false},
        {"4 of 10",
         {{"A1", 10}},
         {{0, "A1", 4}},
         "RE",
         Situacion::Parcial,
         "ESTADO: Parcial",
         true,
         false,
         true,
         true},
        {"all",
         {{"A1", 10}, {"B2", 5}},
         {{0, "A1", 10}, {1, "B2", 5}},
         "AC",
         Situacion::Actualizado,
         "ESTADO: Actualizado",
         true,
         false,
         false,
         false},
        {"2.5 of 2.5",
         {{"A1", 2.5}},
         {{0, "A1", 2.5}},
         "RE",
         Situacion::Actualizado,
         "ESTADO: Actualizado",
         true,
         false,
         false,
         false},
        // Each reception line counts once, not once per line of its item.
        {"two lines of one item",
         {{"A1", 5}, {"A1", 5}},
         {{0, "A1", 5}},
         "RE",
         Situacion::Parcial,
         "ESTADO: Parcial",
         true,
         false,
         true,
         true},
        {"more received than ordered",
         {{"A1", 10}},
         {{0, "A1", 12}},
         "RE",
         Situacion::Actualizado,
         "ESTADO: Actualizado",
         true,
         false,
         false,
         false},
        {"no lines", {}, {}, "IN", Situacion::Actualizado, "ESTADO: Actualizado", true, false, false, false},
        {"AN", {{"A1", 10}}, {}, "AN", Situacion::Anulada, "ESTADO: Anulada", true, false, false, false},
    };
    // Each case gets its own order, starting at 101, so one case's receptions never touch
    // another's lines.
    int numero = 100;
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nombre);
        ++numero;
        abierta(numero);
        // The stored header Estado is not what decides the state. "4 of 10" stores RE and reads
        // Parcial, and "no lines" stores IN yet reads Actualizado because nothing is pending. AN
        // is the one stored value here that overrides the quantities.
        db().ejecuta(QStringLiteral("UPDATE Compras SET Estado = ? WHERE NumeroDoc = ?"),
                     {QString::fromLatin1(k.estado), numero});
        int idx = 0;
        // Lines take consecutive positions from 0, all with unit value 1000.
        for (const auto& [item, pedida] : k.lineas) linea(numero, idx++, item, pedida, 1000);
        // A reception header is written only when the case has received lines; its detail rows
        // point at order lines by position.
        if (!k.recibidas.empty()) {
            db().ejecuta(
                QStringLiteral("INSERT INTO Recepciones (NumeroDoc, Factura, Estado) VALUES (?, 'F1', 'IN')"),
                {numero});
            // In "two lines of one item", 5 + 5 are ordered and 5 received, giving Parcial.
            // Counting that reception line under both A1 lines would reach 10 of 10 and read
            // Actualizado.
            for (const auto& [i, item, cantidad] : k.recibidas)
                db().ejecuta(
                    QStringLiteral("INSERT INTO RecepcionesDetalle (NumeroDoc, Factura, IdxId, CodigoItem, "
                                   "CantidadRecibida) VALUES (?, 'F1', ?, ?, ?)"),
                    {numero, i, QString::fromLatin1(item), cantidad});
        }
        // EstadoDe is static and works only from the document read here.
        const ComprasStore::EstadoOrden e = ComprasStore::EstadoDe(lee(numero));
        EXPECT_EQ(e.situacion, k.situacion);
        EXPECT_EQ(e.texto, QString::fromLatin1(k.panel));
        EXPECT_EQ(e.imprimir, k.imprimir);
        EXPECT_EQ(e.borrar, k.borrar);
        EXPECT_EQ(e.grabar, k.grabar);
        EXPECT_EQ(e.cancelar, k.cancelar);
    }
}

// Five lines carry distinct unseen columns. The grid drops row 2, so positions 3 and 4 are saved
// as 2 and 3 carrying K3 and K4, and the old position 4 is deleted.
TEST_F(ComprasStoreTest, ASaveByPositionMovesEachLineWithItsUnseenColumnsAndDeletesTheLastOne) {
    abierta(500);
    const char* items[] = {"A1", "B2", "C3", "A1", "B2"};
    for (int i = 0; i < 5; ++i) {
        linea(500, i, items[i], 10 + i, 100 + i);
        marca(500, i);
    }
    const DocumentoMostrado d = lee(500);
    // Row 2 removed: rows 3 and 4 move up with the positions they came from.
    const Lineas filas = {fila("A1", 10, 100, QStringLiteral("0")), fila("B2", 11, 101, QStringLiteral("1")),
                          fila("A1", 13, 103, QStringLiteral("3")), fila("B2", 14, 104, QStringLiteral("4"))};
    // The map carries header fields written along with the lines. Compranacional 1 puts the typed
    // values in Valor, so ValorSegundaMoneda reads 0.
    store->guarda(d, {{QStringLiteral("Compranacional"), 1}}, filas);
    EXPECT_EQ(lineas(500), (QStringList{
                               "0:A1:10:100:0:0:0:K0:0:00:USD0:0:IN",
                               "1:B2:11:101:0:0:10:K1:1:01:USD1:100:IN",
                               "2:A1:13:103:0:0:30:K3:1:03:USD3:300:IN",
                               "3:B2:14:104:0:0:40:K4:0:04:USD4:400:IN",
                           }));
}

// A row with empty origin, inserted second, is stored at position 1 with default unseen columns.
// B2 shifts to 2 keeping the marked values of position 1, and the item typed as c3 is saved as C3.
TEST_F(ComprasStoreTest, ALineAddedHereIsPlacedAndAnInsertedRowRenumbersTheRest) {
    abierta(501);
    linea(501, 0, "A1", 1, 10);
    linea(501, 1, "B2", 2, 20);
    marca(501, 1);
    const DocumentoMostrado d = lee(501);
    const Lineas filas = {fila("A1", 1, 10, QStringLiteral("0")), fila("c3", 7, 70, QString()),
                          fila("B2", 2, 20, QStringLiteral("1"))};
    store->guarda(d, {{QStringLiteral("Compranacional"), 1}}, filas);
    EXPECT_EQ(lineas(501), (QStringList{
                               "0:A1:1:10:0:0:0::0:::0:IN",
                               "1:C3:7:70:0:0:0::0:::0:IN",
                               "2:B2:2:20:0:0:10:K1:1:01:USD1:100:IN",
                           }));
}

TEST_F(ComprasStoreTest, AReceivedLineNeverMovesNorChangesItsItem) {
    abierta(502);
    for (int i = 0; i < 3; ++i) linea(502, i, i == 1 ? "B2" : "A1", 10, 100);
    recepcion(502, "F9", "2024-03-10 00:00", {{1, "B2", 4}}, "RE");
    const DocumentoMostrado d = lee(502);
    EXPECT_FALSE(ComprasStore::LineaRecibida(d, 0));
    EXPECT_TRUE(ComprasStore::LineaRecibida(d, 1));
    const QStringList antes = lineas(502);
    // Returns the DbError's text, or an empty string when the save goes through, so each refused
    // layout can be checked against kLineaNoPendiente.
    const auto intenta = [&](const Lineas& filas) {
        try {
            store->guarda(d, {}, filas);
        } catch (const DbError& e) {
            return e.texto;
        }
        return QString();
    };
    // Row 0 removed: the received line would become line 0.
    EXPECT_EQ(intenta({fila("B2", 10, 100, QStringLiteral("1")), fila("A1", 10, 100, QStringLiteral("2"))}),
              textos::kLineaNoPendiente);
    // Its item changed in place.
    EXPECT_EQ(intenta({fila("A1", 10, 100, QStringLiteral("0")), fila("C3", 10, 100, QStringLiteral("1")),
                       fila("A1", 10, 100, QStringLiteral("2"))}),
              textos::kLineaNoPendiente);
    // Removed from the end.
    EXPECT_EQ(intenta({fila("A1", 10, 100, QStringLiteral("0"))}), textos::kLineaNoPendiente);
    // Each refusal left every line as it was read.
    EXPECT_EQ(lineas(502), antes);
    // A line another step moved on ("RE") counts as received too.
    db().ejecuta(
        QStringLiteral("UPDATE ComprasDetalle SET Estado = 'RE' WHERE NumeroDoc = 502 AND IdxId = 2"));
    // Re-read so the document sees the RE estado written directly to the line.
    const DocumentoMostrado d2 = lee(502);
    EXPECT_TRUE(ComprasStore::LineaRecibida(d2, 2));
    // Dropping position 2, now counted as received, is refused as well.
    EXPECT_THROW(
        store->guarda(d2, {},
                      {fila("A1", 10, 100, QStringLiteral("0")), fila("B2", 10, 100, QStringLiteral("1"))}),
        DbError);
    // Its quantity and value are still corrected in place.
    store->guarda(d2, {},
                  {fila("A1", 10, 100, QStringLiteral("0")), fila("B2", 12, 150, QStringLiteral("1")),
                   fila("A1", 10, 100, QStringLiteral("2"))});
    // A received line keeps its place and item, but its ordered quantity and unit value may
    // change: 12 and 150 replace 10 and 100.
    EXPECT_EQ(lineas(502)[1], QStringLiteral("1:B2:12:150:0:0:0::0:::0:IN"));
    // Position 2 is rewritten with the same values and keeps its RE estado.
    EXPECT_EQ(lineas(502)[2], QStringLiteral("2:A1:10:100:0:0:0::0:::0:RE"));
}

// The document is read before another reception arrives. The save then throws RegistroCambiado and
// writes neither the lines nor the header's Proveedor.
TEST_F(ComprasStoreTest, AReceptionSinceTheDisplayRefusesTheSaveWhole) {
    abierta(503);
    linea(503, 0, "A1", 10, 100);
    linea(503, 1, "B2", 10, 100);
    const DocumentoMostrado d = lee(503);
    const QStringList antes = lineas(503);
    // Another workstation receives line 1 (its line untouched).
    recepcion(503, "F1", "2024-03-10 00:00", {{1, "B2", 3}}, "IN");
    EXPECT_THROW(store->guarda(d, {{QStringLiteral("Proveedor"), QStringLiteral("N2")}},
                               {fila("A1", 10, 100, QStringLiteral("0"))}),
                 RegistroCambiado);
    // Lines are exactly as before: nothing of the refused save was written.
    EXPECT_EQ(lineas(503), antes);
    EXPECT_EQ(db().valor(QStringLiteral("SELECT Proveedor FROM Compras WHERE NumeroDoc = 503")).toString(),
              QStringLiteral("N1"));
}

TEST_F(ComprasStoreTest, TheUnitValueGoesToTheColumnOfThePurchaseKind) {
    // An import keeps the local value its liquidation wrote; a line added gets 0.
    abierta(504, 0);
    linea(504, 0, "A1", 1, 5000);
    // With Compranacional 0, the typed 12.5 goes to ValorSegundaMoneda and Valor keeps 5000. The
    // new B2 line gets Valor 0 and ValorSegundaMoneda 7.
    store->guarda(lee(504), {{QStringLiteral("Compranacional"), 0}},
                  {fila("A1", 1, 12.5, QStringLiteral("0")), fila("B2", 2, 7, QString())});
    EXPECT_EQ(Filas(db(), QStringLiteral("SELECT IdxId, Valor, ValorSegundaMoneda FROM ComprasDetalle WHERE "
                                         "NumeroDoc = 504 ORDER BY IdxId")),
              (QStringList{"0:5000:12.5", "1:0:7"}));
    // Switched to national: the typed values into Valor, the foreign ones to 0.
    store->guarda(lee(504), {{QStringLiteral("Compranacional"), 1}},
                  {fila("A1", 1, 4800, QStringLiteral("0")), fila("B2", 2, 3000, QStringLiteral("1"))});
    EXPECT_EQ(Filas(db(), QStringLiteral("SELECT IdxId, Valor, ValorSegundaMoneda FROM ComprasDetalle WHERE "
                                         "NumeroDoc = 504 ORDER BY IdxId")),
              (QStringList{"0:4800:0", "1:3000:0"}));
    // The header field passed in the map is stored as well.
    EXPECT_EQ(db().valor(QStringLiteral("SELECT Compranacional FROM Compras WHERE NumeroDoc = 504")).toInt(),
              1);
}

// Three refusals, each RegistroCambiado: order 505 fully received, 506 annulled, and 507 holding a
// line at position 101.
TEST_F(ComprasStoreTest, AFullyReceivedAnnulledOrOverlongOrderIsNotSaved) {
    abierta(505);
    linea(505, 0, "A1", 2, 100);
    recepcion(505, "F1", "2024-03-10 00:00", {{0, "A1", 2}});
    // Two of two received leaves nothing pending, so even an unchanged row is refused.
    EXPECT_THROW(store->guarda(lee(505), {}, {fila("A1", 2, 100, QStringLiteral("0"))}), RegistroCambiado);
    abierta(506);
    linea(506, 0, "A1", 2, 100);
    db().ejecuta(QStringLiteral("UPDATE Compras SET Estado = 'AN' WHERE NumeroDoc = 506"));
    // Raising the quantity to 3 on the annulled order is refused.
    EXPECT_THROW(store->guarda(lee(506), {}, {fila("A1", 3, 100, QStringLiteral("0"))}), RegistroCambiado);
    // A line beyond the grid's last row would be deleted by a save.
    abierta(507);
    linea(507, 0, "A1", 2, 100);
    linea(507, 101, "B2", 2, 100);
    const DocumentoMostrado d = lee(507);
    // A stored line at position 101 sets MasLineasQueGrilla on the read document.
    EXPECT_TRUE(ComprasStore::MasLineasQueGrilla(d));
    EXPECT_THROW(store->guarda(d, {}, {fila("A1", 3, 100, QStringLiteral("0"))}), RegistroCambiado);
    // Confirms the attempted quantity 3 never landed: the one line of 506 and both lines of 507
    // still hold 2.
    EXPECT_EQ(
        Filas(db(), QStringLiteral("SELECT CantidadPedida FROM ComprasDetalle WHERE NumeroDoc IN (506, 507) "
                                   "ORDER BY NumeroDoc, IdxId")),
        (QStringList{"2", "2", "2"}));
}

}  // namespace
