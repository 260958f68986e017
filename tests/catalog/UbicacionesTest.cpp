// The bin-location window: rows found by warehouse, the save of rows with
// gaps, Ctrl+D on a warehouse with and without stock, the replacing code in
// the key box, the delete and the rights.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QScrollBar>

#include "CatalogoPrueba.h"
#include "catalog/Ubicaciones.h"
#include "comun/Estado.h"

using namespace korva;
using namespace korva::prueba;

namespace {

// Exact text of the refusal Ctrl+D gives when a warehouse row still has stock. It is compared
// whole, so the leading space must match too.
const QString kConStock =
    QStringLiteral(" No se puede borrar una localizacion hasta ponerle Existencias a Cero");

// Builds the name of one box in a row array, in the form Conductor looks it up: Fila("MemVar_3",
// 2) gives "MemVar_3(2)".
QString Fila(const char* arreglo, int i) {
    return QStringLiteral("%1(%2)").arg(QLatin1String(arreglo)).arg(i);
}

class UbicacionesTest : public CatalogoPrueba {
  protected:
    // Adds warehouses 04 to 14 after the base setup. Codes are padded to two digits and
    // descriptions are not: i = 4 gives code "04" and "BODEGA 4". Tests that type codes such as
    // "14" into a warehouse box need these rows, or the box shows its unknown-warehouse hint.
    void SetUp() override {
        CatalogoPrueba::SetUp();
        for (int i = 4; i <= 14; ++i)
            db().ejecuta(
                QStringLiteral("INSERT INTO Bodegas (CodigoBodega, Descripcion) VALUES (?, ?)"),
                {QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0')), QStringLiteral("BODEGA %1").arg(i)});
    }
    // Opens the window and, unless item is empty, types the code into the key box MemVar_1, which
    // is what loads the item's rows. An empty item leaves the window as it opened.
    Conductor& abre(const QString& item = QStringLiteral("A1")) {
        Conductor& c = Abre(QStringLiteral("Ubicaciones"));
        if (!item.isEmpty()) c.llena(QStringLiteral("MemVar_1"), item);
        return c;
    }
    // Returns the item's stored rows in warehouse order, read back in the "Bodega:Ubicacion" form
    // the expectations use, such as "01:A-2". A row with no location reads as "01:".
    QStringList guardadas(const QString& item = QStringLiteral("A1")) {
        return Filas(
            db(),
            QStringLiteral("SELECT Bodega, Ubicacion FROM Existencias WHERE CodigoItem = ? ORDER BY Bodega"),
            {item});
    }
    // Scrolls so row i is on screen before typing into it: rows 0 to 7 use scroll value 0 and a
    // later row uses i - 7, so row 12 gets 5. The location is typed only when one is given, so an
    // empty ubicacion leaves that box as it was.
    void escribeFila(Conductor& c, int i, const QString& bodega, const QString& ubicacion = {}) {
        qobject_cast<VentanaLineas*>(c.ventana())->oMove->setValue(i < 8 ? 0 : i - 7);
        c.llena(Fila("MemVar_3", i), bodega);
        if (!ubicacion.isEmpty()) c.llena(Fila("MemVar_4", i), ubicacion);
    }
};

// Row 0 comes from the stored row of warehouse 01. Saving twice after editing it and adding 02
// still leaves exactly two rows, so a save updates the row it finds by warehouse instead of
// inserting it again.
TEST_F(UbicacionesTest, RowsOfTheItemByWarehouseAreShownAndSavedByWarehouse) {
    db().ejecuta(QStringLiteral("UPDATE Existencias SET Ubicacion = 'A-1' WHERE CodigoItem = 'A1'"));
    Conductor& c = abre();
    EXPECT_EQ(c.ventana()->windowTitle(), QStringLiteral("Ubicación por Bodega"));
    EXPECT_EQ(c.texto(Fila("MemVar_3", 0)), QStringLiteral("01"));
    EXPECT_EQ(c.texto(Fila("SubLabel3", 0)), QStringLiteral("BODEGA 01"));
    EXPECT_EQ(c.texto(Fila("MemVar_4", 0)), QStringLiteral("A-1"));
    EXPECT_FALSE(c.visible(QStringLiteral("Foto")));
    escribeFila(c, 0, QStringLiteral("01"), QStringLiteral("A-2"));
    escribeFila(c, 1, QStringLiteral("02"), QStringLiteral("B-7"));
    EXPECT_EQ(c.texto(Fila("SubLabel3", 1)), QStringLiteral("BODEGA 02"));
    ASSERT_TRUE(c.pulsa(QStringLiteral("Grabar")));
    ASSERT_TRUE(c.pulsa(QStringLiteral("Grabar")));  // twice: found by warehouse, nothing added
    EXPECT_EQ(guardadas(), (QStringList{QStringLiteral("01:A-2"), QStringLiteral("02:B-7")}));
    // A cleared warehouse box leaves its stored row alone.
    escribeFila(c, 1, QString());
    ASSERT_TRUE(c.pulsa(QStringLiteral("Grabar")));
    // Two rows remain after saving with 02's warehouse box cleared: a blank box is skipped, not
    // deleted.
    EXPECT_EQ(guardadas().size(), 2);
    EXPECT_EQ(Cuenta(QStringLiteral("SELECT COUNT(*) FROM Catalogo")), 2);  // the item is not written
    EXPECT_EQ(mensajes.cuenta(), 0) << mensajes.ultimo().toStdString();
}

// Each case types warehouse i + 2 with location "U<i>" into the listed rows, so row 12 gets "14"
// and "U12". Only gaps among rows 0 to 7 count: rows 0 to 5 followed by row 12 are accepted, while
// a blank row 3 with rows 4 and 5 filled refuses the whole save.
TEST_F(UbicacionesTest, BlankRowCheckLooksAtRowsZeroToSeven) {
    struct Caso {
        const char* nombre;
        QList<int> filas;
        bool graba;
    } casos[] = {
        {"rows 0 to 5 and 12: seven saved", {0, 1, 2, 3, 4, 5, 12}, true},
        {"blank row 3 before row 5: refused", {0, 1, 2, 4, 5}, false},
        {"eight filled rows", {0, 1, 2, 3, 4, 5, 6, 7}, true},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nombre);
        // Starting each case with no stored rows for B2 means the count after saving is only what
        // this case typed.
        db().ejecuta(QStringLiteral("DELETE FROM Existencias WHERE CodigoItem = 'B2'"));
        Conductor& c = abre(QStringLiteral("B2"));
        escribeFila(c, 0, QString());  // B2's own row 01 off the screen
        for (int i : k.filas)
            escribeFila(c, i, QStringLiteral("%1").arg(i + 2, 2, 10, QLatin1Char('0')),
                        QStringLiteral("U%1").arg(i));
        ASSERT_TRUE(c.pulsa(QStringLiteral("Grabar")));
        // An accepted case stores one row per typed row, seven for the first case. A refused one
        // stores none at all.
        EXPECT_EQ(guardadas(QStringLiteral("B2")).size(), k.graba ? k.filas.size() : 0);
        // A hint on screen marks a refusal, and an accepted save leaves none.
        EXPECT_EQ(AvisoVisible(c.ventana()).isEmpty(), k.graba);
        // Closing and then running pending deferred deletes keeps the closed window from lingering
        // when the next case opens one.
        c.ventana()->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// Typing an unregistered warehouse code shows the hint and keeps focus in that box.
TEST_F(UbicacionesTest, UnknownWarehouseGetsItsHint) {
    Conductor& c = abre();
    c.llena(Fila("MemVar_3", 1), QStringLiteral("99"));
    EXPECT_EQ(AvisoVisible(c.ventana()),
              QStringLiteral("Este codigo de Bodega no esta Registrado, Verifique"));
    EXPECT_EQ(c.foco(), c.control(Fila("MemVar_3", 1)));
}

// Stock in warehouse 02 is what the case posts with Ajuste, "D" adding and "C" taking away. So 5
// in and 5 out gives 0 and is deleted, while 5 in alone (5) and 5 out alone (-5) are both refused.
// When the box is 01's, 01 is the item's only row: 3 posted into 01 blocks it, while 2 in and 2
// out posted to 02 still lets it go.
TEST_F(UbicacionesTest, CtrlDInAWarehouseBoxDeletesOnlyARowWithoutStock) {
    struct Caso {
        const char* nombre;
        double entra, sale;  // posted in warehouse 02
        double otra;         // posted in warehouse 01
        const char* borrar;  // warehouse whose box gets Ctrl+D
        bool borra;
    } casos[] = {
        {"stock 0", 5, 5, 1, "02", true},
        {"stock 5", 5, 0, 0, "02", false},
        {"stock -5", 0, 5, 0, "02", false},
        {"last row, stock elsewhere", 0, 0, 3, "01", false},
        {"last row, no stock anywhere", 2, 2, 0, "01", true},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nombre);
        // Clearing adjustments and the item's rows makes each case's stock and rows only what it
        // posts itself.
        db().ejecuta(QStringLiteral("DELETE FROM AjustesDetalle"));
        db().ejecuta(QStringLiteral("DELETE FROM Existencias WHERE CodigoItem = 'A1'"));
        // With 01 as the target only its row is inserted, so it sits in row 0. Otherwise both 01
        // and 02 exist, and the assert below checks that the target is in row 1.
        const bool ultima = QLatin1String(k.borrar) == QLatin1String("01");
        db().ejecuta(QStringLiteral("INSERT INTO Existencias (CodigoItem, Bodega) VALUES ('A1', '01')"));
        if (!ultima)
            db().ejecuta(QStringLiteral("INSERT INTO Existencias (CodigoItem, Bodega) VALUES ('A1', '02')"));
        if (k.entra) Ajuste(QStringLiteral("A1"), QStringLiteral("02"), QStringLiteral("D"), k.entra);
        if (k.sale) Ajuste(QStringLiteral("A1"), QStringLiteral("02"), QStringLiteral("C"), k.sale);
        if (k.otra) Ajuste(QStringLiteral("A1"), QStringLiteral("01"), QStringLiteral("D"), k.otra);
        // Drops messages from the setup so the counts below see only what Ctrl+D showed.
        mensajes.limpia();
        Conductor& c = abre();
        const int fila = ultima ? 0 : 1;
        ASSERT_EQ(c.texto(Fila("MemVar_3", fila)), QString::fromLatin1(k.borrar));
        // An unsaved row typed before Ctrl+D lets the success branch tell whether the window
        // reread its rows from the table.
        escribeFila(c, 2, QStringLiteral("03"), QStringLiteral("SIN-GRABAR"));
        c.tecla(Fila("MemVar_3", fila), Qt::Key_D, Qt::ControlModifier);
        const int quedan =
            Cuenta(QStringLiteral("SELECT COUNT(*) FROM Existencias WHERE CodigoItem = 'A1' AND "
                                  "Bodega = ?"),
                   {QString::fromLatin1(k.borrar)});
        // The target warehouse's stored row is gone exactly when the case expects a delete.
        EXPECT_EQ(quedan, k.borra ? 0 : 1);
        if (k.borra) {
            EXPECT_EQ(mensajes.cuenta(), 0) << mensajes.ultimo().toStdString();
            // Read again: the typed row is gone with the deleted one.
            EXPECT_NE(c.texto(Fila("MemVar_3", 1)), QStringLiteral("03"));
        } else {
            // A refusal shows only the stock message, sends focus to the key box and leaves the
            // row on screen as it was.
            ASSERT_EQ(mensajes.cuenta(), 1);
            EXPECT_EQ(mensajes.ultimo(), kConStock);
            EXPECT_EQ(c.foco(), c.control(QStringLiteral("MemVar_1")));
            EXPECT_EQ(c.texto(Fila("MemVar_3", fila)), QString::fromLatin1(k.borrar));
        }
        c.ventana()->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// Row 2 holds only a typed 03, so Ctrl+D there just clears the box, and Ctrl+D in a location box
// leaves its row alone. Saving then stores 01 with no location and 02 with B, so neither key press
// wrote to the table.
TEST_F(UbicacionesTest, CtrlDOfAnUnsavedRowOrInALocationBoxIsScreenOnly) {
    db().ejecuta(
        QStringLiteral("INSERT INTO Existencias (CodigoItem, Bodega, Ubicacion) VALUES ('A1', '02', 'B')"));
    Conductor& c = abre();
    escribeFila(c, 2, QStringLiteral("03"));
    c.tecla(Fila("MemVar_3", 2), Qt::Key_D, Qt::ControlModifier);
    EXPECT_EQ(c.texto(Fila("MemVar_3", 2)), QString());
    c.tecla(Fila("MemVar_4", 0), Qt::Key_D, Qt::ControlModifier);
    EXPECT_EQ(c.texto(Fila("MemVar_3", 0)), QStringLiteral("02"));
    ASSERT_TRUE(c.pulsa(QStringLiteral("Grabar")));
    EXPECT_EQ(guardadas(), (QStringList{QStringLiteral("01:"), QStringLiteral("02:B")}));
    EXPECT_EQ(mensajes.cuenta(), 0) << mensajes.ultimo().toStdString();
}

// Equivalencia makes "viejo" stand for B2, so typing it loads B2 and shows B2 in the key box.
// Lowercase "a1" becomes "A1". A code that is no item shows the hint and keeps A1 on screen, and a
// later save writes nothing under that code.
TEST_F(UbicacionesTest, KeyBoxTakesAReplacingCodeAndRefusesANonItem) {
    Equivalencia(QStringLiteral("B2"), 0, QStringLiteral("viejo"), true);
    Conductor& c = abre(QStringLiteral("viejo"));
    EXPECT_EQ(c.texto(QStringLiteral("MemVar_1")), QStringLiteral("B2"));
    EXPECT_EQ(c.texto(QStringLiteral("MemVar_2")), QStringLiteral("ITEM B2"));
    c.llena(QStringLiteral("MemVar_1"), QStringLiteral("a1"));
    EXPECT_EQ(c.texto(QStringLiteral("MemVar_1")), QStringLiteral("A1"));
    c.llena(QStringLiteral("MemVar_1"), QStringLiteral("NOITEM"));
    EXPECT_EQ(AvisoVisible(c.ventana()),
              QStringLiteral("El Documento no se encuentra Registrado, Verifique"));
    EXPECT_EQ(c.texto(QStringLiteral("MemVar_2")), QStringLiteral("ITEM A1"));
    escribeFila(c, 1, QStringLiteral("02"));
    c.pulsa(QStringLiteral("Grabar"));
    EXPECT_EQ(Cuenta(QStringLiteral("SELECT COUNT(*) FROM Existencias WHERE CodigoItem = 'NOITEM'")), 0);
    EXPECT_EQ(Cuenta(QStringLiteral("SELECT COUNT(*) FROM Catalogo WHERE CodigoItem = 'NOITEM'")), 0);
}

// A1 ends with 22 rows: its row 01, plus 02 to 14 (13 rows), plus 15 to 22 (8 rows, each with a
// new warehouse). Row 19 shows the twentieth warehouse, "20", and saving keeps all 22, including
// the two that are not shown.
TEST_F(UbicacionesTest, MoreThanTwentyRowsShowTheFirstTwentyAndKeepTheRest) {
    for (int i = 2; i <= 14; ++i)
        db().ejecuta(QStringLiteral("INSERT INTO Existencias (CodigoItem, Bodega) VALUES ('A1', ?)"),
                     {QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0'))});
    for (const char* b : {"15", "16", "17", "18", "19", "20", "21", "22"}) {
        db().ejecuta(QStringLiteral("INSERT INTO Bodegas (CodigoBodega, Descripcion) VALUES (?, 'X')"),
                     {QString::fromLatin1(b)});
        db().ejecuta(QStringLiteral("INSERT INTO Existencias (CodigoItem, Bodega) VALUES ('A1', ?)"),
                     {QString::fromLatin1(b)});
    }
    Conductor& c = abre();
    EXPECT_EQ(c.texto(Fila("MemVar_3", 19)), QStringLiteral("20"));
    ASSERT_TRUE(c.pulsa(QStringLiteral("Grabar")));
    EXPECT_EQ(guardadas().size(), 22);
}

// One unit posted into 01 gives A1 stock, so Borrar is refused after its question and the row
// stays. B2 has none, so both its item and its rows are removed.
TEST_F(UbicacionesTest, DeleteAndRights) {
    Ajuste(QStringLiteral("A1"), QStringLiteral("01"), QStringLiteral("D"), 1);
    Conductor& c = abre(QStringLiteral("A1"));
    ASSERT_TRUE(c.pulsa(QStringLiteral("Borrar")));
    ASSERT_EQ(mensajes.cuenta(), 2);  // the question, then the refusal
    EXPECT_TRUE(mensajes.ultimo().startsWith(QStringLiteral("Error al borrar el registro")));
    EXPECT_EQ(guardadas(), QStringList{QStringLiteral("01:")});
    c.llena(QStringLiteral("MemVar_1"), QStringLiteral("B2"));
    ASSERT_TRUE(c.pulsa(QStringLiteral("Borrar")));
    EXPECT_EQ(Cuenta(QStringLiteral("SELECT COUNT(*) FROM Catalogo WHERE CodigoItem = 'B2'")), 0);
    EXPECT_EQ(Cuenta(QStringLiteral("SELECT COUNT(*) FROM Existencias WHERE CodigoItem = 'B2'")), 0);
    c.ventana()->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // Profile LEE gets an Acceso row for this window with Acceso 1 and Total 0, which still allows
    // Top but disables Grabar and Borrar. NADIE, with no Acceso row, gets Top disabled as well.
    db().ejecuta(
        QStringLiteral("INSERT INTO NombrePerfiles (CodigoPerfil, Descripcion) VALUES ('LEE', 'Lee')"));
    db().ejecuta(
        QStringLiteral("INSERT INTO Acceso (Usuario, IdxId, Programa, Acceso, Total) VALUES "
                       "('LEE', 0, 'Ubicaciones', 1, 0)"));
    Perfil = QStringLiteral("LEE");
    Conductor& d = abre();
    EXPECT_FALSE(d.habilitado(QStringLiteral("Grabar")));
    EXPECT_FALSE(d.habilitado(QStringLiteral("Borrar")));
    EXPECT_TRUE(d.habilitado(QStringLiteral("Top")));
    d.ventana()->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    Perfil = QStringLiteral("NADIE");
    Conductor& e = abre();
    EXPECT_FALSE(e.habilitado(QStringLiteral("Top")));
}

// With Niega on warehouse 03 in Existencias the save ends in one data error. Afterwards only the
// original 01 row with no location remains, so the new location for 01 and the 02 row were not
// kept either.
TEST_F(UbicacionesTest, TheRowsOfASaveAreWrittenAllOrNone) {
    Niega(QStringLiteral("Existencias"), QStringLiteral("Bodega"), QStringLiteral("03"));
    Conductor& c = abre();
    escribeFila(c, 0, QStringLiteral("01"), QStringLiteral("NUEVA"));
    escribeFila(c, 1, QStringLiteral("02"), QStringLiteral("B-1"));
    escribeFila(c, 2, QStringLiteral("03"), QStringLiteral("C-1"));
    c.pulsa(QStringLiteral("Grabar"));
    ASSERT_EQ(mensajes.cuenta(), 1);
    EXPECT_EQ(mensajes.mostrados[0].titulo, QStringLiteral("Error de Datos"));
    EXPECT_EQ(guardadas(), QStringList{QStringLiteral("01:")});
}

// F4 in the key box opens the browse over ExCatalogo, and F4 or Ctrl+F4 in a warehouse box opens
// it over Bodegas. F4 in a location box shows none. dControl must be the box the key was pressed
// in.
TEST_F(UbicacionesTest, LookupsOfTheKeyAndOfAWarehouseBox) {
    Conductor& c = abre();
    struct Caso {
        const char* control;
        Qt::KeyboardModifiers mods;
        const char* fuente;  // "" none
    } casos[] = {{"MemVar_1", Qt::NoModifier, "ExCatalogo"},
                 {"MemVar_3(1)", Qt::NoModifier, "Bodegas"},
                 {"MemVar_3(1)", Qt::ControlModifier, "Bodegas"},
                 {"MemVar_4(1)", Qt::NoModifier, ""}};
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.control);
        // Unloads any browse left from the previous case, so cargada afterwards sees only what
        // this key opened.
        Ventanas::descarga<BrowseCatalogo>();
        c.enfoca(QString::fromLatin1(k.control));
        c.tecla(QString::fromLatin1(k.control), Qt::Key_F4, k.mods);
        auto* b = Ventanas::cargada<BrowseCatalogo>();
        if (*k.fuente) {
            ASSERT_NE(b, nullptr);
            EXPECT_TRUE(b->isVisible());
            EXPECT_EQ(b->xtabla, QString::fromLatin1(k.fuente));
            EXPECT_EQ(b->dControl, c.control(QString::fromLatin1(k.control)));
        } else {
            EXPECT_TRUE(!b || !b->isVisible());
        }
    }
}

}  // namespace
