// The supplier activities, driven as a buyer drives them.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QLineEdit>
#include <QScrollBar>

#include "app/Aperturas.h"
#include "comun/BrowseCatalogo.h"
#include "comun/ControlReporte.h"
#include "comun/Estado.h"
#include "patterns/EstadoRegistro.h"
#include "suppliers/PruebaProveedores.h"
#include "support/TextoPdf.h"

using namespace korva;
using namespace korva::prueba;

namespace {

// Warning expected whenever a typed activity code or Nit is not found: when a grid cell is left,
// when Grabar is pressed with an unknown code, and when the Nit names no supplier.
const QString kRelacion = QStringLiteral("Se requiere valor existente, en tabla relacionada");
// Hint expected beside the grid when Grabar meets an empty row with filled rows after it; the save
// is then refused and the table is left as it was.
const QString kBlanco = QStringLiteral(
    "Se encontro una linea en Blanco, por favor Borrar con CTRL + D, de lo contrario los registros "
    "siguientes no se grabaran, Verifique");

// Builds the object name of the code box in grid row i, so fila(3) is "MemVar_6(3)"; the matching
// description label is "SubLabel6(3)".
QString fila(int i) { return QStringLiteral("MemVar_6(%1)").arg(i); }

// Drives the ProveedoresActividad window through its widgets by name, over the supplier data the
// base fixture loads plus twenty extra activity types.
class ProveedoresActividadTest : public ProveedoresPrueba {
  protected:
    void SetUp() override {
        ProveedoresPrueba::SetUp();
        // A fatal failure in the base setup leaves no usable database, so the inserts are skipped
        // rather than run against it.
        if (HasFatalFailure()) return;
        // Twenty activity types A00 .. A19.
        for (int i = 0; i < 20; ++i)
            db().ejecuta(
                QStringLiteral("INSERT INTO TipoActividad (TipoActividad, Descripcion) VALUES (?, ?)"),
                {QStringLiteral("A%1").arg(i, 2, 10, QLatin1Char('0')), QStringLiteral("Tipo %1").arg(i)});
    }
    // Unloads any catalog browser an F4 press left open before the base fixture tears the rest
    // down.
    void TearDown() override {
        Ventanas::descarga<BrowseCatalogo>();
        ProveedoresPrueba::TearDown();
    }
    // Opens the window by its program name, the way the menu does, and wraps it in a fresh
    // Conductor; every test calls this before touching c or w, and qobject_cast leaves w null if
    // the window is of another type.
    ProveedoresActividad* abre() {
        w = qobject_cast<ProveedoresActividad*>(VentanaPorNombre(QStringLiteral("ProveedoresActividad")));
        c = std::make_unique<Conductor>(w);
        return w;
    }
    // Types the codes into rows 0, 1, ... going down with Enter, as a user does.
    void llenaFilas(const QStringList& codigos) {
        // Scrolls the grid back to the top so row 0 is on screen before typing; Enter on the last
        // visible row scrolls by five.
        c->control<QScrollBar>(QStringLiteral("oMove"))->setValue(0);
        for (int i = 0; i < codigos.size(); ++i) {
            c->escribe(fila(i), codigos[i]);
            // The last row is left upwards: past it lies the key box, whose
            // leaving reads the supplier again.
            c->tecla(fila(i), i < 19 ? Qt::Key_Return : Qt::Key_Up);
        }
    }
    // Builds the "index:code" form that actividades returns, e.g. {"A01","A02"} gives
    // {"0:A01","1:A02"}.
    QStringList esperadas(const QStringList& codigos) {
        QStringList l;
        for (int i = 0; i < codigos.size(); ++i) l << QStringLiteral("%1:%2").arg(i).arg(codigos[i]);
        return l;
    }
    // Codes in reverse order, so element 0 is A19 and element 19 is A00; zero padding keeps 7 as
    // "A07".
    QStringList veinte() {
        QStringList l;
        for (int i = 0; i < 20; ++i) l << QStringLiteral("A%1").arg(19 - i, 2, 10, QLatin1Char('0'));
        return l;
    }
    // Set by abre; null until a test opens the window.
    ProveedoresActividad* w = nullptr;
};

TEST_F(ProveedoresActividadTest, OpenedFromTheMenuItShowsTheFirstSupplierReadOnly) {
    abre();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Actividades Proveedores"));
    // The supplier "*" sorts first and is shown on opening.
    EXPECT_EQ(c->texto(QStringLiteral("MemVar_1")), QStringLiteral("*"));
    ASSERT_TRUE(c->pulsa(QStringLiteral("Proximo")));
    EXPECT_EQ(c->texto(QStringLiteral("MemVar_1")), QStringLiteral("100"));
    EXPECT_EQ(c->texto(QStringLiteral("MemVar_2")), QStringLiteral("Ferreteria Central"));
    EXPECT_EQ(c->texto(QStringLiteral("MemVar_3")), QStringLiteral("Calle 1"));
    EXPECT_EQ(c->texto(QStringLiteral("MemVar_4")), QStringLiteral("5551"));
    EXPECT_EQ(c->texto(QStringLiteral("MemVar_5")), QStringLiteral("Ana"));
    EXPECT_EQ(c->texto(QStringLiteral("xCargo")), QStringLiteral("Gerente"));
    // The checkbox is checked and its caption reads "Desactivado"; both are asserted separately.
    EXPECT_TRUE(c->control<QCheckBox>(QStringLiteral("MemVar_7"))->isChecked());
    EXPECT_EQ(c->texto(QStringLiteral("MemVar_7")), QStringLiteral("Desactivado"));
    EXPECT_TRUE(c->control<QLineEdit>(QStringLiteral("MemVar_2"))->isReadOnly());
    EXPECT_EQ(c->texto(fila(0)), QStringLiteral("FER"));
    EXPECT_EQ(c->texto(QStringLiteral("SubLabel6(0)")), QStringLiteral("Ferreteria"));
    EXPECT_EQ(c->texto(QStringLiteral("LabelGrilla")), QStringLiteral("Actividades"));
    // Six rows on screen.
    EXPECT_TRUE(c->visible(fila(5)));
    // Rows 0 to 5 are on screen; row 6 needs scrolling.
    EXPECT_FALSE(c->visible(fila(6)));

    // Navigation runs over every supplier, "*" included, and stays at the ends.
    ASSERT_TRUE(c->pulsa(QStringLiteral("Bottom")));
    EXPECT_EQ(c->texto(QStringLiteral("MemVar_1")), QStringLiteral("200"));
    ASSERT_TRUE(c->pulsa(QStringLiteral("Proximo")));
    // Proximo on the last supplier keeps 200 instead of wrapping.
    EXPECT_EQ(c->texto(QStringLiteral("MemVar_1")), QStringLiteral("200"));
    // Supplier 200 has two stored rows, EL then FER.
    EXPECT_EQ(c->texto(fila(1)), QStringLiteral("FER"));
    ASSERT_TRUE(c->pulsa(QStringLiteral("Top")));
    EXPECT_EQ(c->texto(QStringLiteral("MemVar_1")), QStringLiteral("*"));
    ASSERT_TRUE(c->pulsa(QStringLiteral("Previo")));
    // Previo on the first supplier likewise stays put.
    EXPECT_EQ(c->texto(QStringLiteral("MemVar_1")), QStringLiteral("*"));
    EXPECT_TRUE(c->visible(QStringLiteral("okFind")));
    EXPECT_EQ(mensajes.cuenta(), 0) << mensajes.ultimo().toStdString();
}

TEST_F(ProveedoresActividadTest, RowsAreSavedWithoutGaps) {
    abre();
    // A supplier without rows: three rows become 0, 1, 2; the same code may stand twice.
    llenaFilas({QStringLiteral("A01"), QStringLiteral("EL"), QStringLiteral("A01")});
    // The description appears once the row has been left with Enter.
    EXPECT_EQ(c->texto(QStringLiteral("SubLabel6(1)")), QStringLiteral("Electricos"));
    ASSERT_TRUE(c->pulsa(QStringLiteral("Grabar")));
    EXPECT_EQ(mensajes.cuenta(), 0) << mensajes.ultimo().toStdString();
    EXPECT_EQ(actividades(QStringLiteral("*")),
              QStringList({QStringLiteral("0:A01"), QStringLiteral("1:EL"), QStringLiteral("2:A01")}));

    // A gap: the hint beside row 0, nothing written.
    c->llena(fila(1), QString());
    ASSERT_TRUE(c->pulsa(QStringLiteral("Grabar")));
    EXPECT_EQ(AvisoVisible(w), kBlanco);
    // The refused save leaves all three stored rows untouched.
    EXPECT_EQ(actividades(QStringLiteral("*")).size(), 3);

    // Five stored, the last two emptied: rows 3 and 4 go, 0 to 2 stay. The
    // refused gap is an unsaved edit: reading the supplier again asks first
    // (answered No).
    mensajes.limpia();
    // Reading "*" again raises the unsaved-changes question because the emptied row is still
    // pending.
    c->llena(QStringLiteral("MemVar_1"), QStringLiteral("*"));
    EXPECT_EQ(mensajes.textos(), QStringList{kPreguntaCambios});
    mensajes.limpia();
    llenaFilas({QStringLiteral("A01"), QStringLiteral("A02"), QStringLiteral("A03"), QStringLiteral("A04"),
                QStringLiteral("A05")});
    ASSERT_TRUE(c->pulsa(QStringLiteral("Grabar")));
    EXPECT_EQ(actividades(QStringLiteral("*")).size(), 5);
    // Empty trailing rows are not a gap: saving them deletes rows 3 and 4 and keeps 0 to 2.
    c->llena(fila(3), QString());
    c->llena(fila(4), QString());
    ASSERT_TRUE(c->pulsa(QStringLiteral("Grabar")));
    EXPECT_EQ(actividades(QStringLiteral("*")),
              esperadas({QStringLiteral("A01"), QStringLiteral("A02"), QStringLiteral("A03")}));

    // Twenty rows: IdxId 0 to 19.
    llenaFilas(veinte());
    ASSERT_TRUE(c->pulsa(QStringLiteral("Grabar")));

    EXPECT_EQ(actividades(QStringLiteral("*")), esperadas(veinte()));
    EXPECT_EQ(mensajes.cuenta(), 0) << mensajes.ultimo().toStdString();
    // Read again from the table.
    ASSERT_TRUE(c->pulsa(QStringLiteral("Proximo")));
    ASSERT_TRUE(c->pulsa(QStringLiteral("Top")));
    // Row 19 holds the last element of veinte, A00, with its description "Tipo 0".
    EXPECT_EQ(c->texto(fila(19)), QStringLiteral("A00"));
    EXPECT_EQ(c->texto(QStringLiteral("SubLabel6(19)")), QStringLiteral("Tipo 0"));
}

TEST_F(ProveedoresActividadTest, CtrlDMovesRowsUpAndEmptiesTheLast) {
    abre();
    c->llena(QStringLiteral("MemVar_1"), QStringLiteral("*"));
    llenaFilas({QStringLiteral("A01"), QStringLiteral("A02"), QStringLiteral("A03")});
    ASSERT_TRUE(c->pulsa(QStringLiteral("Grabar")));
    // Ctrl+D on row 0 deletes it on screen: A02 and A03 move up one row and row 2 is emptied.
    c->tecla(fila(0), Qt::Key_D, Qt::ControlModifier);
    EXPECT_EQ(c->texto(fila(0)), QStringLiteral("A02"));
    EXPECT_EQ(c->texto(QStringLiteral("SubLabel6(0)")), QStringLiteral("Tipo 2"));
    EXPECT_EQ(c->texto(fila(1)), QStringLiteral("A03"));
    EXPECT_EQ(c->texto(fila(2)), QString());
    ASSERT_TRUE(c->pulsa(QStringLiteral("Grabar")));
    // After the save the table holds the two shifted rows from index 0.
    EXPECT_EQ(actividades(QStringLiteral("*")), esperadas({QStringLiteral("A02"), QStringLiteral("A03")}));

    // On a full grid the last code does not stand twice.
    llenaFilas(veinte());
    ASSERT_TRUE(c->visible(fila(15)));
    // Row 15 held veinte()[15], A04; after Ctrl+D it shows A03, rows 16 to 19 move up one, and row
    // 19 is emptied rather than keeping A00 twice.
    c->tecla(fila(15), Qt::Key_D, Qt::ControlModifier);
    EXPECT_EQ(c->texto(fila(15)), QStringLiteral("A03"));
    EXPECT_EQ(c->texto(fila(18)), QStringLiteral("A00"));
    EXPECT_EQ(c->texto(fila(19)), QString());
    ASSERT_TRUE(c->pulsa(QStringLiteral("Grabar")));
    QStringList resto = veinte();
    // The expected list is veinte with index 15 removed, renumbered from 0.
    resto.removeAt(15);
    EXPECT_EQ(actividades(QStringLiteral("*")), esperadas(resto));
}

TEST_F(ProveedoresActividadTest, UnknownCodesAreRefusedWhenLeftAndWhenSaved) {
    abre();
    c->llena(QStringLiteral("MemVar_1"), QStringLiteral("100"));
    c->llena(fila(1), QStringLiteral("ZZZ"));
    // Lets the queued handling of leaving the cell run before the warning is checked.
    QApplication::processEvents();
    EXPECT_EQ(AvisoVisible(w), kRelacion);
    // Focus stays on the refused cell and no description is filled in.
    EXPECT_EQ(c->foco(), c->control(fila(1)));
    EXPECT_EQ(c->texto(QStringLiteral("SubLabel6(1)")), QString());
    // Typed and not left: the toolbar's "Grabar" looks it up too.
    c->llena(fila(1), QStringLiteral("EL"));
    // escribe types without leaving the cell, so only Grabar's own lookup can catch XX.
    c->escribe(fila(2), QStringLiteral("XX"));
    ASSERT_TRUE(c->pulsa(QStringLiteral("Grabar")));
    EXPECT_EQ(AvisoVisible(w), kRelacion);
    // The refused save writes nothing for supplier 100, not even the valid EL typed in row 1.
    EXPECT_EQ(actividades(QStringLiteral("100")), QStringList(QStringLiteral("0:FER")));
}

TEST_F(ProveedoresActividadTest, OnlyTheSupplierShownIsSaved) {
    abre();
    c->llena(QStringLiteral("MemVar_1"), QStringLiteral("100"));
    c->llena(fila(1), QStringLiteral("EL"));
    // The master puts another Nit in while the window is open: loaded at once.
    w->MuestraClave(QStringLiteral("200"));
    EXPECT_EQ(c->texto(QStringLiteral("MemVar_2")), QStringLiteral("Electricos del Sur"));
    EXPECT_EQ(c->texto(fila(0)), QStringLiteral("EL"));
    EXPECT_EQ(c->texto(fila(1)), QStringLiteral("FER"));

    // A Nit typed and not left is looked up before the save: the grid of 100
    // is never written under it.
    c->llena(fila(2), QStringLiteral("A05"));
    // The Nit is typed without leaving the key box while A05 sits in 200's grid.
    c->escribe(QStringLiteral("MemVar_1"), QStringLiteral("100"));
    ASSERT_TRUE(c->pulsa(QStringLiteral("Grabar")));
    // Grabar reads supplier 100 first, so A05 is written under neither supplier and both keep
    // their stored rows.
    EXPECT_EQ(actividades(QStringLiteral("100")), QStringList(QStringLiteral("0:FER")));
    EXPECT_EQ(actividades(QStringLiteral("200")),
              QStringList({QStringLiteral("0:EL"), QStringLiteral("1:FER")}));
    EXPECT_EQ(c->texto(QStringLiteral("MemVar_2")), QStringLiteral("Ferreteria Central"));

    // A Nit that is no supplier: refused, nothing written.
    c->llena(QStringLiteral("MemVar_1"), QStringLiteral("555"));
    // An unknown Nit shows okNew instead of okFind.
    EXPECT_TRUE(c->visible(QStringLiteral("okNew")));
    c->llena(fila(0), QStringLiteral("EL"));
    ASSERT_TRUE(c->pulsa(QStringLiteral("Grabar")));
    EXPECT_EQ(AvisoVisible(w), kRelacion);
    // Nothing is stored under an unknown Nit.
    EXPECT_TRUE(actividades(QStringLiteral("555")).isEmpty());
}

TEST_F(ProveedoresActividadTest, ANitWithAQuoteIsJustAKey) {
    // The quote is doubled inside the SQL literal so the stored Nit is O'Brien.
    db().ejecuta(
        QStringLiteral("INSERT INTO Proveedores_T (Nit, Razonsocial) VALUES ('O''Brien', 'Irlandes')"));
    abre();
    c->llena(QStringLiteral("MemVar_1"), QStringLiteral("O'Brien"));
    EXPECT_EQ(c->texto(QStringLiteral("MemVar_2")), QStringLiteral("Irlandes"));
    c->llena(fila(0), QStringLiteral("FER"));
    ASSERT_TRUE(c->pulsa(QStringLiteral("Grabar")));
    EXPECT_EQ(actividades(QStringLiteral("O'Brien")), QStringList(QStringLiteral("0:FER")));
    // Previo from O'Brien lands on 200, so O'Brien sorts after it; Proximo brings it back with its
    // saved row.
    ASSERT_TRUE(c->pulsa(QStringLiteral("Previo")));
    EXPECT_EQ(c->texto(QStringLiteral("MemVar_1")), QStringLiteral("200"));
    ASSERT_TRUE(c->pulsa(QStringLiteral("Proximo")));
    EXPECT_EQ(c->texto(QStringLiteral("MemVar_1")), QStringLiteral("O'Brien"));
    EXPECT_EQ(c->texto(fila(0)), QStringLiteral("FER"));
}

TEST_F(ProveedoresActividadTest, BorrarReloadsTheSupplierShownAndDeletesNothing) {
    abre();
    c->llena(QStringLiteral("MemVar_1"), QStringLiteral("200"));
    c->llena(fila(0), QStringLiteral("A07"));
    // Answers No to the messages that follow.
    mensajes.responde(QMessageBox::No);
    ASSERT_TRUE(c->pulsa(QStringLiteral("Borrar")));
    // The first Borrar leaves the unsaved A07 on screen.
    EXPECT_EQ(c->texto(fila(0)), QStringLiteral("A07"));
    ASSERT_TRUE(c->pulsa(QStringLiteral("Borrar")));
    // Two messages were shown in all, one per Borrar press; the second is the delete confirmation
    // checked below.
    ASSERT_EQ(mensajes.cuenta(), 2);
    EXPECT_EQ(
        mensajes.mostrados[1].texto,
        QStringLiteral("Esta seguro de Borrar el Registro \r\nLas relaciones si las hay seran borradas"));
    EXPECT_EQ(mensajes.mostrados[1].titulo, QStringLiteral("Borrado de Registro"));
    EXPECT_EQ(c->texto(QStringLiteral("MemVar_1")), QStringLiteral("200"));
    // Row 0 shows the stored EL again, so the unsaved A07 is dropped by the reload.
    EXPECT_EQ(c->texto(fila(0)), QStringLiteral("EL"));
    EXPECT_EQ(actividades(QStringLiteral("200")),
              QStringList({QStringLiteral("0:EL"), QStringLiteral("1:FER")}));
    // Neither the activity rows nor the supplier itself are deleted.
    EXPECT_FALSE(proveedor(QStringLiteral("200")).isEmpty());
}

TEST_F(ProveedoresActividadTest, EnterScrollsByFiveRows) {
    abre();
    // Enter on row 4 scrolls oMove by five and moves focus to row 5, leaving rows 5 to 10 on
    // screen.
    c->tecla(fila(4), Qt::Key_Return);
    EXPECT_EQ(c->control<QScrollBar>(QStringLiteral("oMove"))->value(), 5);
    EXPECT_EQ(c->foco(), c->control(fila(5)));
    EXPECT_TRUE(c->visible(fila(10)));
    EXPECT_FALSE(c->visible(fila(4)));
    // Down from the key goes to row 0.
    c->tecla(QStringLiteral("MemVar_1"), Qt::Key_Down);
    EXPECT_EQ(c->foco(), c->control(fila(0)));
}

TEST_F(ProveedoresActividadTest, WithoutTotalAccessTheGridLookupIsInert) {
    abre();
    // With full access, F4 in a grid row opens the catalog browser over TipoActividad.
    c->tecla(fila(0), Qt::Key_F4);
    ASSERT_NE(Ventanas::cargada<BrowseCatalogo>(), nullptr);
    EXPECT_EQ(Ventanas::cargada<BrowseCatalogo>()->xtabla, QStringLiteral("TipoActividad"));
    Ventanas::descarga<BrowseCatalogo>();
    // The Conductor is dropped before its window is unloaded, and pending events are processed so
    // the unload completes before reopening.
    c.reset();
    Ventanas::descarga<ProveedoresActividad>();
    QApplication::processEvents();

    // Revokes total access for ADMIN on this program before the window is opened again.
    db().ejecuta(QStringLiteral(
        "UPDATE Acceso SET Total = 0 WHERE Usuario = 'ADMIN' AND Programa = 'ProveedoresActividad'"));
    abre();
    EXPECT_FALSE(c->habilitado(QStringLiteral("Grabar")));
    EXPECT_FALSE(c->habilitado(QStringLiteral("Borrar")));
    // Without that access, F4 in the grid opens no browser, while F4 on the key still browses
    // suppliers.
    c->tecla(fila(0), Qt::Key_F4);
    EXPECT_EQ(Ventanas::cargada<BrowseCatalogo>(), nullptr);
    c->tecla(QStringLiteral("MemVar_1"), Qt::Key_F4);
    ASSERT_NE(Ventanas::cargada<BrowseCatalogo>(), nullptr);
    EXPECT_EQ(Ventanas::cargada<BrowseCatalogo>()->xtabla, QStringLiteral("Proveedores"));
}

TEST_F(ProveedoresActividadTest, PrintsEachSupplierWithItsActivities) {
    // Sends the printed output to a PDF in the test folder so its text can be read back.
    const SalidaPdf pdf(QDir(carpeta()).filePath(QStringLiteral("actividades.pdf")));
    ASSERT_TRUE(InstalaPlantilla(QStringLiteral("SQLRepProvAct.Rpt"), RutaReporte));
    abre();
    ASSERT_TRUE(c->pulsa(QStringLiteral("Imprimir")));
    EXPECT_EQ(mensajes.cuenta(), 0) << mensajes.ultimo().toStdString();
    // The report file name joins RutaReporte and the template name installed above.
    EXPECT_EQ(oCr().reportFileName(), RutaReporte + QStringLiteral("SQLRepProvAct.Rpt"));
    ASSERT_NE(oCr().ultimo(), nullptr);
    const QString tabla = oCr().ultimo()->textoTabular();
    EXPECT_TRUE(
        tabla.contains(QStringLiteral("G1\tProveedor 200 Electricos del Sur\nD\tEL\tElectricos\nD\tFER\t"
                                      "Ferreteria\n")))
        << tabla.toStdString();
    const QString texto = pdf.texto();
    for (const char* t :
         {"Proveedor 100 Ferreteria Central", "Electricos del Sur", "Ferreteria", "Electricos"})
        EXPECT_TRUE(texto.contains(QString::fromLatin1(t))) << t << "\n" << texto.toStdString();
}

}  // namespace
