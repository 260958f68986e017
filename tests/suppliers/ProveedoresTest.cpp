// The supplier master, driven as a buyer drives it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>

#include "app/Aperturas.h"
#include "comun/BrowseCatalogo.h"
#include "comun/ControlReporte.h"
#include "comun/Estado.h"
#include "suppliers/PruebaProveedores.h"
#include "support/TextoPdf.h"

using namespace korva;
using namespace korva::prueba;

namespace {

// Warning text shown when a department or city code has no row in its lookup table.
// DepartmentAndCityMustExist expects AvisoVisible to return exactly this text after a code such as
// "99" is entered.
const QString kRelacion = QStringLiteral("Se requiere valor existente, en tabla relacionada");
// Text of a refused number. refusado accepts it either as the warning beside the box or as a shown
// message, so a test passes whichever way the window reports it.
const QString kNoValido = QStringLiteral("Valor para ese campo no valido");

// Adds the opened master window w to the shared fixture, with helpers that read the shown key, the
// check boxes and the activities window. Every test calls abre before it uses c or w.
class ProveedoresTest : public ProveedoresPrueba {
  protected:
    // Unloads any BrowseCatalogo lookup before the base TearDown runs.
    // AMilajeNeverStoredShowsZeroAndHasNoLookup leaves one open with F4. The base then drops the
    // Conductor and unloads the activities and master windows.
    void TearDown() override {
        Ventanas::descarga<BrowseCatalogo>();
        ProveedoresPrueba::TearDown();
    }
    // Fetches the window by name and creates a new Conductor bound to it. qobject_cast gives null
    // if the object is not a Proveedores. ClosingAndOpeningAgainShowsEverySupplier calls this a
    // second time after an unload, so each Conductor belongs to the window that exists at that
    // moment.
    Proveedores* abre() {
        w = qobject_cast<Proveedores*>(VentanaPorNombre(QStringLiteral("Proveedores")));
        c = std::make_unique<Conductor>(w);
        return w;
    }
    // The key box MemVar_1 tells the tests which supplier record is on screen.
    QString nit() const { return c->texto(QStringLiteral("MemVar_1")); }
    // "xDes" is the box captioned "Desactivar Proveedor" and reflects the Inactivo column.
    // MemVar_14 reflects AutoRetenedor.
    bool marcado(const QString& nombre) const { return c->control<QCheckBox>(nombre)->isChecked(); }
    // The activities window, when the master has shown it.
    ProveedoresActividad* actividadesMostradas() const {
        // Returns null both when no activities window is loaded and when one is loaded but hidden.
        // Tests can therefore compare the result with nullptr, or with an earlier pointer to see
        // that the same window is reused.
        auto* a = Ventanas::cargada<ProveedoresActividad>();
        return a && a->isVisible() ? a : nullptr;
    }
    // The refusal of a number: beside the box or in a message.
    bool refusado() const { return AvisoVisible(w) == kNoValido || mensajes.contiene(kNoValido); }
    // Null until abre sets it.
    Proveedores* w = nullptr;
};

// The fixture keys are "*", "100" and "200". Top and Bottom land on 100 and 200, skipping "*".
// Previo from 100 does reach "*", and a second Previo stays there. Proximo on 200 stays on 200.
TEST_F(ProveedoresTest, TopAndBottomSkipTheStarWhilePreviousAndNextReachIt) {
    abre();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Proveedores"));
    // A freshly opened window starts with the activity filter set to "TODAS".
    EXPECT_EQ(c->texto(QStringLiteral("Combo3")), QStringLiteral("TODAS"));
    ASSERT_TRUE(c->pulsa(QStringLiteral("Top")));
    EXPECT_EQ(nit(), QStringLiteral("100"));
    EXPECT_EQ(c->texto(QStringLiteral("MemVar_2")), QStringLiteral("Ferreteria Central"));
    // Supplier 100 has department '11' and city '01'. Both labels show names looked up from those
    // codes.
    EXPECT_EQ(c->texto(QStringLiteral("SubLabel4")), QStringLiteral("BOGOTA D.C."));
    EXPECT_EQ(c->texto(QStringLiteral("SubLabel5")), QStringLiteral("BOGOTA D.C."));
    EXPECT_TRUE(marcado(QStringLiteral("MemVar_14")));
    EXPECT_TRUE(marcado(QStringLiteral("xDes")));
    // Milaje 7 from the fixture row.
    EXPECT_EQ(c->texto(QStringLiteral("MemVar_16")), QStringLiteral("7"));
    // okFind marks a record found in the table; okNew marks a key that is not there.
    EXPECT_TRUE(c->visible(QStringLiteral("okFind")));
    ASSERT_TRUE(c->pulsa(QStringLiteral("Previo")));
    EXPECT_EQ(nit(), QStringLiteral("*"));
    ASSERT_TRUE(c->pulsa(QStringLiteral("Previo")));  // the first stays
    EXPECT_EQ(nit(), QStringLiteral("*"));
    ASSERT_TRUE(c->pulsa(QStringLiteral("Bottom")));
    EXPECT_EQ(nit(), QStringLiteral("200"));
    // Supplier 200 was seeded with Inactivo 0, so its box is clear.
    EXPECT_FALSE(marcado(QStringLiteral("xDes")));
    ASSERT_TRUE(c->pulsa(QStringLiteral("Proximo")));  // the last stays
    EXPECT_EQ(nit(), QStringLiteral("200"));
    EXPECT_TRUE(c->visible(QStringLiteral("okFind")));
    // mensajes records each message box. Zero means no navigation step showed one; on failure the
    // last text is printed.
    EXPECT_EQ(mensajes.cuenta(), 0) << mensajes.ultimo().toStdString();
}

TEST_F(ProveedoresTest, TheActivityFilterComparesTheWholeCodeAndLimitsOnlyNavigation) {
    // Adds 150, whose only activity is ELEC, and 300, which has none. With filter EL, a prefix
    // match would wrongly take in 150, while a whole-code match leaves only 200.
    db().ejecutaScript(QStringLiteral(
        "INSERT INTO Proveedores_T (Nit, Razonsocial) VALUES ('150', 'Electronica Norte'), "
        "('300', 'Sin Actividad');"
        "INSERT INTO ProveedorActividad (Proveedor, IdxId, Actividad) VALUES ('150', 0, 'ELEC');"));
    abre();
    auto* combo = c->control<QComboBox>(QStringLiteral("Combo3"));
    // TODAS plus one entry per TipoActividad row (EL, ELEC, FER) gives 4 items. Each entry is the
    // code, two spaces, then the description. ELEC is at index 2.
    ASSERT_EQ(combo->count(), 4);
    EXPECT_EQ(combo->itemText(0), QStringLiteral("TODAS"));
    EXPECT_EQ(combo->itemText(1), QStringLiteral("EL  Electricos"));
    EXPECT_EQ(combo->itemText(3), QStringLiteral("FER  Ferreteria"));

    // A three-character code.
    c->fija(QStringLiteral("Combo3"), QStringLiteral("FER  Ferreteria"));
    // Choosing FER moves the window to the first matching supplier, 100. Proximo reaches 200,
    // which has EL and FER. A further Proximo stays, because 300 has no activity.
    EXPECT_EQ(nit(), QStringLiteral("100"));
    ASSERT_TRUE(c->pulsa(QStringLiteral("Proximo")));
    EXPECT_EQ(nit(), QStringLiteral("200"));
    ASSERT_TRUE(c->pulsa(QStringLiteral("Proximo")));
    EXPECT_EQ(nit(), QStringLiteral("200"));

    // A two-character code is not the start of a longer one.
    c->fija(QStringLiteral("Combo3"), QStringLiteral("EL  Electricos"));
    // Under EL only 200 matches, so choosing it, Previo and Bottom all stay on 200.
    EXPECT_EQ(nit(), QStringLiteral("200"));
    ASSERT_TRUE(c->pulsa(QStringLiteral("Previo")));
    EXPECT_EQ(nit(), QStringLiteral("200"));
    ASSERT_TRUE(c->pulsa(QStringLiteral("Bottom")));
    EXPECT_EQ(nit(), QStringLiteral("200"));

    // Under the filter the key of a supplier with no activity is found, and
    // its save updates it.
    c->llena(QStringLiteral("MemVar_1"), QStringLiteral("300"));
    // Typing a key finds 300 even under a filter it does not match. The filter limits navigation,
    // not lookup by key.
    EXPECT_TRUE(c->visible(QStringLiteral("okFind")));
    EXPECT_EQ(c->texto(QStringLiteral("MemVar_2")), QStringLiteral("Sin Actividad"));
    c->escribe(QStringLiteral("MemVar_2"), QStringLiteral("Sin Actividad Ltda"));
    ASSERT_TRUE(c->pulsa(QStringLiteral("Grabar")));
    EXPECT_EQ(mensajes.cuenta(), 0) << mensajes.ultimo().toStdString();
    // proveedor returns the stored columns joined by ':'; only the key and new name are checked
    // here.
    EXPECT_TRUE(proveedor(QStringLiteral("300")).startsWith(QStringLiteral("300:Sin Actividad Ltda:")));
    // 3 fixture rows plus 150 and 300 gives 5. The save updated 300 rather than inserting a second
    // row.
    EXPECT_EQ(Filas(db(), QStringLiteral("SELECT COUNT(*) FROM Proveedores_T")),
              QStringList(QStringLiteral("5")));

    // "TODAS": the whole table again.
    c->fija(QStringLiteral("Combo3"), QStringLiteral("TODAS"));
    // Back on TODAS, Top gives 100 again, Proximo gives 150 (now reachable), and Bottom gives 300.
    EXPECT_EQ(nit(), QStringLiteral("100"));
    ASSERT_TRUE(c->pulsa(QStringLiteral("Proximo")));
    EXPECT_EQ(nit(), QStringLiteral("150"));
    ASSERT_TRUE(c->pulsa(QStringLiteral("Bottom")));
    EXPECT_EQ(nit(), QStringLiteral("300"));
}

TEST_F(ProveedoresTest, ClosingAndOpeningAgainShowsEverySupplier) {
    abre();
    c->fija(QStringLiteral("Combo3"), QStringLiteral("EL  Electricos"));
    EXPECT_EQ(nit(), QStringLiteral("200"));
    // The Conductor is dropped before the window it drives is unloaded. processEvents runs pending
    // events before the window is asked for again.
    c.reset();
    Ventanas::descarga<Proveedores>();
    QApplication::processEvents();
    abre();
    // The EL filter chosen before closing is not kept; the new window shows TODAS.
    EXPECT_EQ(c->texto(QStringLiteral("Combo3")), QStringLiteral("TODAS"));
    ASSERT_TRUE(c->pulsa(QStringLiteral("Top")));
    EXPECT_EQ(nit(), QStringLiteral("100"));
}

TEST_F(ProveedoresTest, ANewSupplierStartsFromTheOneShownAndGoesOnToItsActivities) {
    abre();
    // Showing 100 first supplies the values the new record starts from, including a marked xDes.
    c->llena(QStringLiteral("MemVar_1"), QStringLiteral("100"));
    EXPECT_TRUE(marcado(QStringLiteral("xDes")));
    // 900 is not in the table, so the window goes to new-record mode with Borrar disabled. It
    // keeps 100's values except the inactive flag.
    c->llena(QStringLiteral("MemVar_1"), QStringLiteral("900"));
    EXPECT_TRUE(c->visible(QStringLiteral("okNew")));
    EXPECT_FALSE(c->visible(QStringLiteral("okFind")));
    EXPECT_FALSE(c->habilitado(QStringLiteral("Borrar")));
    // The previous supplier's values stay; "Desactivar Proveedor" does not.
    EXPECT_EQ(c->texto(QStringLiteral("MemVar_2")), QStringLiteral("Ferreteria Central"));
    EXPECT_FALSE(marcado(QStringLiteral("xDes")));
    c->escribe(QStringLiteral("MemVar_2"), QStringLiteral("Nuevo Proveedor"));
    // Enter in the last box saves.
    c->tecla(QStringLiteral("MemVar_18"), Qt::Key_Return);
    EXPECT_EQ(mensajes.cuenta(), 0) << mensajes.ultimo().toStdString();
    // Carried over from 100: department 11, city 01, regime S, AutoRetenedor 1, GranContribuyente
    // 0, Milaje 7, PorReteIva 75 and account 2205. Inactivo is 0 because xDes was cleared. Usuario
    // is the session login, admin.
    EXPECT_EQ(proveedor(QStringLiteral("900")),
              QStringLiteral("900:Nuevo Proveedor:11:01:S:1:0:7:75:2205:0:admin"));
    // The save also stamps HoraUsuario, which proveedor does not read.
    EXPECT_EQ(Filas(db(), QStringLiteral("SELECT COUNT(*) FROM Proveedores_T WHERE Nit = '900' AND "
                                         "HoraUsuario IS NOT NULL")),
              QStringList(QStringLiteral("1")));
    EXPECT_TRUE(c->visible(QStringLiteral("okFind")));
    // The master is minimised and the activities of that Nit are shown.
    EXPECT_TRUE(w->isMinimized());
    ProveedoresActividad* a = actividadesMostradas();
    ASSERT_NE(a, nullptr);
    Conductor ca(a);
    EXPECT_EQ(ca.texto(QStringLiteral("MemVar_1")), QStringLiteral("900"));
    EXPECT_EQ(ca.texto(QStringLiteral("MemVar_2")), QStringLiteral("Nuevo Proveedor"));
    EXPECT_TRUE(ca.visible(QStringLiteral("okFind")));
    EXPECT_EQ(ca.texto(QStringLiteral("MemVar_6(0)")), QString());

    // Saving another supplier shows its activities in the same window.
    w->showNormal();
    c->llena(QStringLiteral("MemVar_1"), QStringLiteral("200"));
    ASSERT_TRUE(c->pulsa(QStringLiteral("Grabar")));
    EXPECT_EQ(actividadesMostradas(), a);
    EXPECT_EQ(ca.texto(QStringLiteral("MemVar_1")), QStringLiteral("200"));
    EXPECT_EQ(ca.texto(QStringLiteral("MemVar_2")), QStringLiteral("Electricos del Sur"));
    EXPECT_EQ(ca.texto(QStringLiteral("MemVar_6(0)")), QStringLiteral("EL"));
    EXPECT_EQ(ca.texto(QStringLiteral("SubLabel6(1)")), QStringLiteral("Ferreteria"));
}

TEST_F(ProveedoresTest, TheFirstSupplierOfAnEmptyTable) {
    // Activities are deleted first, then suppliers, leaving the master with no rows at all.
    db().ejecutaScript(QStringLiteral("DELETE FROM ProveedorActividad; DELETE FROM Proveedores_T;"));
    abre();
    // An empty table opens straight into new-record mode with an empty key, and Top cannot leave
    // it.
    EXPECT_TRUE(c->visible(QStringLiteral("okNew")));
    EXPECT_EQ(nit(), QString());
    ASSERT_TRUE(c->pulsa(QStringLiteral("Top")));
    EXPECT_TRUE(c->visible(QStringLiteral("okNew")));
    c->llena(QStringLiteral("MemVar_1"), QStringLiteral("800"));
    c->escribe(QStringLiteral("MemVar_2"), QStringLiteral("Primero"));
    ASSERT_TRUE(c->pulsa(QStringLiteral("Grabar")));
    EXPECT_EQ(mensajes.cuenta(), 0) << mensajes.ultimo().toStdString();
    // With no earlier supplier to copy from, every unset column is stored as an empty string or 0.
    EXPECT_EQ(proveedor(QStringLiteral("800")), QStringLiteral("800:Primero::::0:0:0:0::0:admin"));
    ASSERT_NE(actividadesMostradas(), nullptr);
}

TEST_F(ProveedoresTest, ARefusedSaveKeepsTheWindowAndOpensNothing) {
    abre();
    // An empty key writes nothing and opens nothing.
    c->llena(QStringLiteral("MemVar_1"), QString());
    ASSERT_TRUE(c->pulsa(QStringLiteral("Grabar")));
    EXPECT_EQ(actividadesMostradas(), nullptr);
    EXPECT_FALSE(w->isMinimized());
    EXPECT_EQ(Filas(db(), QStringLiteral("SELECT COUNT(*) FROM Proveedores_T")),
              QStringList(QStringLiteral("3")));

    // Another workstation changed the supplier since it was shown.
    c->llena(QStringLiteral("MemVar_1"), QStringLiteral("200"));
    // Changes 200 behind the window after it was shown. The save must then report "Error de Datos"
    // in exactly one message and keep 'Cambiado'.
    db().ejecuta(QStringLiteral("UPDATE Proveedores_T SET Razonsocial = 'Cambiado' WHERE Nit = '200'"));
    c->escribe(QStringLiteral("MemVar_2"), QStringLiteral("Mio"));
    ASSERT_TRUE(c->pulsa(QStringLiteral("Grabar")));
    ASSERT_EQ(mensajes.cuenta(), 1);
    EXPECT_EQ(mensajes.mostrados.last().titulo, QStringLiteral("Error de Datos"));
    EXPECT_TRUE(proveedor(QStringLiteral("200")).startsWith(QStringLiteral("200:Cambiado:")));
    EXPECT_EQ(actividadesMostradas(), nullptr);
    EXPECT_FALSE(w->isMinimized());

    // A value the column cannot take: refused, the text left for correcting.
    ASSERT_TRUE(c->pulsa(QStringLiteral("Top")));
    c->llena(QStringLiteral("MemVar_1"), QStringLiteral("200"));
    // MemVar_17 holds PorReteIva. "abc" is refused, and the text stays in the box for correction.
    c->escribe(QStringLiteral("MemVar_17"), QStringLiteral("abc"));
    ASSERT_TRUE(c->pulsa(QStringLiteral("Grabar")));
    EXPECT_TRUE(refusado());
    EXPECT_EQ(c->texto(QStringLiteral("MemVar_17")), QStringLiteral("abc"));
    EXPECT_EQ(actividadesMostradas(), nullptr);
    EXPECT_FALSE(w->isMinimized());
}

// One table-driven case: the texts typed into the Milaje and PorReteIva boxes and the stored
// result expected.
struct CasoNumeros {
    const char* milaje;
    const char* reteIva;
    const char* guardado;  // "Milaje:PorReteIva" stored, "" refused
};

TEST_F(ProveedoresTest, MilajeAndReteIvaTakeNumbersOnly) {
    // "05" stores 5. A comma is taken as the decimal point, so "15,5" stores 15.5. Empty boxes
    // store 0. Any trailing or extra character ("7a", "75%", "1,2,3") is refused.
    const CasoNumeros casos[] = {
        {"7", "75", "7:75"},     {"", "", "0:0"},  {"05", "15,5", "5:15.5"},
        {"3", "15.5", "3:15.5"}, {"x", "75", ""},  {"7a", "75", ""},
        {"7", "abc", ""},        {"7", "75%", ""}, {"7", "1,2,3", ""},
    };
    abre();
    for (const CasoNumeros& k : casos) {
        SCOPED_TRACE(std::string(k.milaje) + " / " + k.reteIva);
        // Resets both columns to 1 and 2 before each case, so a refusal shows as an unchanged
        // "1:2".
        db().ejecuta(QStringLiteral("UPDATE Proveedores_T SET Milaje = 1, PorReteIva = 2 WHERE Nit = '200'"));
        // Shown afresh: another supplier, then 200 again.
        ASSERT_TRUE(c->pulsa(QStringLiteral("Top")));
        c->llena(QStringLiteral("MemVar_1"), QStringLiteral("200"));
        // Clears the messages so refusado sees only this case's messages.
        mensajes.limpia();
        c->escribe(QStringLiteral("MemVar_16"), QString::fromLatin1(k.milaje));
        c->escribe(QStringLiteral("MemVar_17"), QString::fromLatin1(k.reteIva));
        ASSERT_TRUE(c->pulsa(QStringLiteral("Grabar")));
        const QStringList f =
            Filas(db(), QStringLiteral("SELECT Milaje, PorReteIva FROM Proveedores_T WHERE Nit = '200'"));
        // An empty expected string marks a case that must be refused.
        if (*k.guardado) {
            EXPECT_FALSE(refusado());
            EXPECT_EQ(f, QStringList(QString::fromLatin1(k.guardado)));
        } else {
            EXPECT_TRUE(refusado());
            EXPECT_EQ(f, QStringList(QStringLiteral("1:2")));
        }
        // Undoes what an accepted save does: the activities window is unloaded and the master
        // restored, so each case starts from the same state.
        Ventanas::descarga<ProveedoresActividad>();
        w->showNormal();
    }
}

TEST_F(ProveedoresTest, AMilajeNeverStoredShowsZeroAndHasNoLookup) {
    // A NULL Milaje must show as 0, not as an empty box.
    db().ejecuta(QStringLiteral("UPDATE Proveedores_T SET Milaje = NULL WHERE Nit = '200'"));
    abre();
    c->llena(QStringLiteral("MemVar_1"), QStringLiteral("200"));
    EXPECT_EQ(c->texto(QStringLiteral("MemVar_16")), QStringLiteral("0"));
    // F4 in the Milaje box opens no lookup and leaves SubLabel16 empty. F4 in the department box
    // does open BrowseCatalogo, which TearDown then unloads.
    c->tecla(QStringLiteral("MemVar_16"), Qt::Key_F4);
    EXPECT_EQ(Ventanas::cargada<BrowseCatalogo>(), nullptr);
    EXPECT_EQ(c->texto(QStringLiteral("SubLabel16")), QString());
    // The department box does open its lookup.
    c->tecla(QStringLiteral("MemVar_4"), Qt::Key_F4);
    EXPECT_NE(Ventanas::cargada<BrowseCatalogo>(), nullptr);
}

TEST_F(ProveedoresTest, DepartmentAndCityMustExist) {
    abre();
    c->llena(QStringLiteral("MemVar_1"), QStringLiteral("200"));
    // Supplier 200 has department '05' and city '02'.
    EXPECT_EQ(c->texto(QStringLiteral("SubLabel4")), QStringLiteral("ANTIOQUIA"));
    EXPECT_EQ(c->texto(QStringLiteral("SubLabel5")), QStringLiteral("MEDELLIN"));
    for (const QString& caja : {QStringLiteral("MemVar_4"), QStringLiteral("MemVar_5")}) {
        SCOPED_TRACE(caja.toStdString());
        const QString etiqueta =
            caja == QLatin1String("MemVar_4") ? QStringLiteral("SubLabel4") : QStringLiteral("SubLabel5");
        // "99" matches no row. The window shows kRelacion, keeps focus in the box and clears the
        // name label. processEvents lets the warning and the focus change settle before they are
        // read.
        c->llena(caja, QStringLiteral("99"));
        QApplication::processEvents();
        EXPECT_EQ(AvisoVisible(w), kRelacion);
        EXPECT_EQ(c->foco(), c->control(caja));
        EXPECT_EQ(c->texto(etiqueta), QString());
        // Clearing the box is accepted, and the label stays empty.
        c->llena(caja, QString());  // empty is accepted
        QApplication::processEvents();
        EXPECT_EQ(c->texto(etiqueta), QString());
    }
    // Valid codes fill the labels again: department 25 and city 03.
    c->llena(QStringLiteral("MemVar_4"), QStringLiteral("25"));
    EXPECT_EQ(c->texto(QStringLiteral("SubLabel4")), QStringLiteral("CUNDINAMARCA"));
    c->llena(QStringLiteral("MemVar_5"), QStringLiteral("03"));
    EXPECT_EQ(c->texto(QStringLiteral("SubLabel5")), QStringLiteral("CALI"));
}

TEST_F(ProveedoresTest, ASupplierNamedByAnOrderQuotationOrServiceOrderIsNotDeleted) {
    // Three kinds of document, each naming supplier 200: an order, a quotation and a service
    // order.
    const QString orden = QStringLiteral("INSERT INTO Compras (Proveedor) VALUES ('200')");
    const QString cotizacion =
        QStringLiteral("INSERT INTO Cotizaciones (CodigoItem, Nit, NoCotizacion) VALUES ('I1', '200', 'C1')");
    const QString servicio = QStringLiteral("INSERT INTO OT (Proveedor) VALUES ('200')");
    abre();
    for (const QString& documento : {orden, cotizacion, servicio}) {
        SCOPED_TRACE(documento.toStdString());
        // All three document tables are emptied, so only the current case's row refers to 200.
        db().ejecutaScript(QStringLiteral("DELETE FROM Compras; DELETE FROM Cotizaciones; DELETE FROM OT;"));
        db().ejecuta(documento);
        c->llena(QStringLiteral("MemVar_1"), QStringLiteral("200"));
        mensajes.limpia();
        // Two messages are expected: the confirmation, then the error. The second one shows that
        // the confirmation was accepted and the delete went on to find the relation.
        ASSERT_TRUE(c->pulsa(QStringLiteral("Borrar")));
        ASSERT_EQ(mensajes.cuenta(), 2);
        EXPECT_EQ(
            mensajes.mostrados[0].texto,
            QStringLiteral("Esta seguro de Borrar el Registro.\r\nLas relaciones si las hay seran borradas"));
        EXPECT_EQ(mensajes.mostrados[0].titulo, QStringLiteral("Borrado de Registro"));
        EXPECT_EQ(
            mensajes.mostrados[1].texto,
            QStringLiteral("Error al borrar el registro. Existe relaciones con otros archivos las cuales "
                           "\r\n             no permiten que se borre este registro. Verifique"));
        // Both the supplier and its two activity rows remain.
        EXPECT_FALSE(proveedor(QStringLiteral("200")).isEmpty());
        EXPECT_EQ(actividades(QStringLiteral("200")),
                  QStringList({QStringLiteral("0:EL"), QStringLiteral("1:FER")}));
    }
}

TEST_F(ProveedoresTest, DeletingASupplierTakesItsActivitiesOnly) {
    abre();
    c->llena(QStringLiteral("MemVar_1"), QStringLiteral("200"));
    // Only the first confirmation is answered No, so that Borrar deletes nothing. The second
    // Borrar goes ahead.
    mensajes.responde(QMessageBox::No);
    ASSERT_TRUE(c->pulsa(QStringLiteral("Borrar")));
    EXPECT_FALSE(proveedor(QStringLiteral("200")).isEmpty());
    ASSERT_TRUE(c->pulsa(QStringLiteral("Borrar")));
    // Deleting 200 removes its ProveedorActividad rows and leaves 100's row and activity alone.
    EXPECT_EQ(proveedor(QStringLiteral("200")), QString());
    EXPECT_TRUE(actividades(QStringLiteral("200")).isEmpty());
    EXPECT_EQ(actividades(QStringLiteral("100")), QStringList(QStringLiteral("0:FER")));
    EXPECT_FALSE(proveedor(QStringLiteral("100")).isEmpty());
}

TEST_F(ProveedoresTest, AKeyWithAQuoteIsJustAKey) {
    abre();
    // The quote is taken as a literal character of the key. O'Brien is unknown, so the window
    // offers a new record.
    c->llena(QStringLiteral("MemVar_1"), QStringLiteral("O'Brien"));
    EXPECT_TRUE(c->visible(QStringLiteral("okNew")));
    c->escribe(QStringLiteral("MemVar_2"), QStringLiteral("O'Brien & Cia"));
    ASSERT_TRUE(c->pulsa(QStringLiteral("Grabar")));
    EXPECT_EQ(mensajes.cuenta(), 0) << mensajes.ultimo().toStdString();
    EXPECT_TRUE(proveedor(QStringLiteral("O'Brien")).startsWith(QStringLiteral("O'Brien:O'Brien & Cia:")));
    // Undoes the post-save state (activities window shown, master minimised) before navigating.
    Ventanas::descarga<ProveedoresActividad>();
    w->showNormal();
    // In key order O'Brien comes right after 200, so Previo and Proximo move between them.
    ASSERT_TRUE(c->pulsa(QStringLiteral("Previo")));
    EXPECT_EQ(nit(), QStringLiteral("200"));
    ASSERT_TRUE(c->pulsa(QStringLiteral("Proximo")));
    EXPECT_EQ(nit(), QStringLiteral("O'Brien"));
    // The lower-case key still finds the record, so lookup by key ignores case.
    c->llena(QStringLiteral("MemVar_1"), QStringLiteral("o'brien"));
    EXPECT_TRUE(c->visible(QStringLiteral("okFind")));
}

TEST_F(ProveedoresTest, TheKeyBoxExplainsItself) {
    abre();
    // The key box tooltip carries several sentences. Each is checked for separately rather than as
    // one exact string.
    const QString ayuda = c->control(QStringLiteral("MemVar_1"))->toolTip();
    EXPECT_TRUE(ayuda.contains(QStringLiteral("ToolTip normal")));
    EXPECT_TRUE(ayuda.contains(QStringLiteral(
        "Este ToolTip tiene un fondo sólido, sin ícono, con el color de fondo por defecto y el estilo.")));
    EXPECT_TRUE(ayuda.contains(QStringLiteral("del contorno es redondeado.")));
    EXPECT_EQ(c->texto(QStringLiteral("xDes")), QStringLiteral("Desactivar Proveedor"));
    EXPECT_EQ(c->texto(QStringLiteral("Label16")), QStringLiteral("Milaje ICA"));
}

TEST_F(ProveedoresTest, EnterAndUpRunThroughTheTaxFieldsCheckBoxesIncluded) {
    abre();
    // Return and Down move forward and Up moves back through the tax fields. MemVar_14 and
    // MemVar_15 are stepped through like the text boxes. Up in the key box has nowhere to go, so
    // focus stays there.
    c->tecla(QStringLiteral("MemVar_13"), Qt::Key_Return);
    EXPECT_EQ(c->foco(), c->control(QStringLiteral("MemVar_14")));
    c->tecla(QStringLiteral("MemVar_14"), Qt::Key_Down);
    EXPECT_EQ(c->foco(), c->control(QStringLiteral("MemVar_15")));
    c->tecla(QStringLiteral("MemVar_15"), Qt::Key_Return);
    EXPECT_EQ(c->foco(), c->control(QStringLiteral("MemVar_16")));
    c->tecla(QStringLiteral("MemVar_16"), Qt::Key_Up);
    EXPECT_EQ(c->foco(), c->control(QStringLiteral("MemVar_15")));
    c->tecla(QStringLiteral("MemVar_1"), Qt::Key_Up);  // nothing above the key
    EXPECT_EQ(c->foco(), c->control(QStringLiteral("MemVar_1")));
}

TEST_F(ProveedoresTest, PrintsEverySupplier) {
    // The report output goes to a PDF in the test folder. InstalaPlantilla puts the template under
    // RutaReporte, where the window must look for it.
    const SalidaPdf pdf(QDir(carpeta()).filePath(QStringLiteral("proveedores.pdf")));
    ASSERT_TRUE(InstalaPlantilla(QStringLiteral("SQLProveedores.Rpt"), RutaReporte));
    abre();
    ASSERT_TRUE(c->pulsa(QStringLiteral("Imprimir")));
    EXPECT_EQ(mensajes.cuenta(), 0) << mensajes.ultimo().toStdString();
    // The report file name is RutaReporte followed by the template name.
    EXPECT_EQ(oCr().reportFileName(), RutaReporte + QStringLiteral("SQLProveedores.Rpt"));
    const QString texto = pdf.texto();
    // Values from all three suppliers must appear, including "*"'s name Varios.
    for (const char* t : {"Ferreteria Central", "Electricos del Sur", "Varios", "MEDELLIN", "Luis", "5551"})
        EXPECT_TRUE(texto.contains(QString::fromLatin1(t))) << t << "\n" << texto.toStdString();
    // The inactive flag: 100 is inactive, 200 is not.
    ASSERT_NE(oCr().ultimo(), nullptr);
    // In the tab-separated row, Inactivo 1/0 prints as Si/No and the city shows by name. The
    // columns run Nit, name, city, phone, contact, regime, inactive.
    const QString tabla = oCr().ultimo()->textoTabular();
    EXPECT_TRUE(tabla.contains(QStringLiteral("100\tFerreteria Central\tBOGOTA D.C.\t5551\tAna\tS\tSi")))
        << tabla.toStdString();
    EXPECT_TRUE(tabla.contains(QStringLiteral("200\tElectricos del Sur\tMEDELLIN\t5552\tLuis\tC\tNo")))
        << tabla.toStdString();
}

}  // namespace
