// "Querys Internos MSSQL": the stored-query editor.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QTest>

#include "app/Aperturas.h"
#include "compartidas/Querys.h"
#include "comun/Estado.h"
#include "comun/Rutinas.h"
#include "comun/Ventanas.h"
#include "support/BaseDatosPrueba.h"

using namespace korva;
using korva::prueba::Conductor;
using korva::prueba::PruebaBD;

namespace {

// Fixture for the stored-query window. Each test starts with an empty Query table, so navigation
// and counts see only the rows the test inserts. Windows are unloaded before the base teardown
// runs, so a test does not find a window left open by an earlier one.
class QuerysTest : public PruebaBD {
  protected:
    void SetUp() override {
        PruebaBD::SetUp();
        // gtest still calls TearDown after a fatal failure in the base setup, so this only skips
        // the delete, which would need a working db().
        if (HasFatalFailure()) return;
        db().ejecuta(QStringLiteral("DELETE FROM Query"));
    }
    void TearDown() override {
        Ventanas::descargaTodas();
        PruebaBD::TearDown();
    }
    // Number of rows in Query, used to show that a refused save added nothing and a copy added
    // one.
    int cuenta() { return db().valor(QStringLiteral("SELECT COUNT(*) FROM Query")).toInt(); }
};

// Walks the window from an empty table to a saved row. It checks the key path between fields, that
// Return in the text field adds a line, and that Return on the type combo saves. It then checks
// the stored columns and the lookup through TraeQuery.
TEST_F(QuerysTest, WritesAQueryFromAnEmptyTable) {
    // VentanaPorNombre is looked up by the name "Querys"; the assert stops the test before any
    // null window is used.
    QWidget* w = VentanaPorNombre(QStringLiteral("Querys"));
    ASSERT_NE(w, nullptr);
    Conductor c(w);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Querys Internos MSSQL"));
    // With no rows to show, the window opens in new-record mode, so okNew is visible.
    EXPECT_TRUE(c.visible(QStringLiteral("okNew")));
    EXPECT_EQ(c.texto(QStringLiteral("Combo1")), QStringLiteral("MSSQL"));
    c.llena(QStringLiteral("MemVar_1"), QStringLiteral("Rq"));
    // Return on the code field moves focus to the description rather than saving.
    c.tecla(QStringLiteral("MemVar_1"), Qt::Key_Return);
    EXPECT_EQ(c.foco(), c.control(QStringLiteral("MemVar_2")));
    c.escribe(QStringLiteral("MemVar_2"), QStringLiteral("Impresion requisicion"));
    // Down from the description skips straight to MemVar_4; no other field sits between them in
    // the focus path.
    c.tecla(QStringLiteral("MemVar_2"), Qt::Key_Down);
    EXPECT_EQ(c.foco(), c.control(QStringLiteral("MemVar_4")));
    // Enter starts a new line in the text.
    c.escribe(QStringLiteral("MemVar_4"), QStringLiteral("SELECT *"));
    c.tecla(QStringLiteral("MemVar_4"), Qt::Key_Return);
    // Ctrl+End puts the cursor after the new line break, so the typed text lands on the second
    // line and the field reads "SELECT *\nFROM Requisiciones".
    c.tecla(QStringLiteral("MemVar_4"), Qt::Key_End, Qt::ControlModifier);
    // keyClicks types at the cursor, so the first line typed before stays in place.
    QTest::keyClicks(c.control(QStringLiteral("MemVar_4")), QStringLiteral("FROM Requisiciones"));
    EXPECT_EQ(c.texto(QStringLiteral("MemVar_4")), QStringLiteral("SELECT *\nFROM Requisiciones"));
    c.fija(QStringLiteral("Combo1"), QStringLiteral("DB2"));
    // Up from the combo goes back to the description, two steps up the same path that Down took.
    c.tecla(QStringLiteral("Combo1"), Qt::Key_Up);
    EXPECT_EQ(c.foco(), c.control(QStringLiteral("MemVar_2")));
    c.tecla(QStringLiteral("Combo1"), Qt::Key_Return);  // the last field saves
    // No message may have been shown; if one was, its text is printed with the failure.
    EXPECT_EQ(mensajes.cuenta(), 0) << mensajes.ultimo().toStdString();
    // After a save the focus goes back to the code field, ready for the next record.
    EXPECT_EQ(c.foco(), c.control(QStringLiteral("MemVar_1")));
    // The code was typed as "Rq"; it is found here as "RQ" and below by TraeQuery as "rq", so
    // lookups do not depend on the case typed.
    Consulta rs = db().consulta(QStringLiteral("SELECT * FROM Query WHERE CodigoQuery = 'RQ'"));
    ASSERT_TRUE(rs.next());
    EXPECT_EQ(rs.texto(QStringLiteral("Descripcion")), QStringLiteral("Impresion requisicion"));
    EXPECT_EQ(rs.texto(QStringLiteral("Texto")), QStringLiteral("SELECT *\nFROM Requisiciones"));
    // The combo value chosen before saving, not the default MSSQL, is what is stored in Tipo.
    EXPECT_EQ(rs.texto(QStringLiteral("Tipo")), QStringLiteral("DB2"));
    EXPECT_EQ(TraeQuery(QStringLiteral("rq")), QStringLiteral("SELECT *\nFROM Requisiciones"));
}

// Moving past the last row puts the window in new-record mode with the last code still shown.
// Saving then collides with the existing key. Typing an unused code over a shown row and saving
// stores a copy under that code.
TEST_F(QuerysTest, PastTheLastCodeIsANewRecordAndAQueryCanBeCopied) {
    // Rows are given by position, in the column order CodigoQuery, Descripcion, Texto, Tipo. The
    // second row has NULL in every other column.
    db().ejecuta(
        QStringLiteral("INSERT INTO Query VALUES ('A1', 'Uno', 'SELECT 1', 'MSSQL'), "
                       "('B1', NULL, NULL, NULL)"));
    auto* w = Ventanas::instancia<Querys>();
    Conductor c(w);
    // The window opens on a row, not in new-record mode, when the table has rows.
    EXPECT_EQ(c.texto(QStringLiteral("MemVar_1")), QStringLiteral("A1"));
    c.pulsa(QStringLiteral("Proximo"));
    EXPECT_EQ(c.texto(QStringLiteral("MemVar_1")), QStringLiteral("B1"));
    EXPECT_TRUE(c.texto(QStringLiteral("MemVar_2")).isEmpty());  // Null columns show empty
    EXPECT_TRUE(c.texto(QStringLiteral("MemVar_4")).isEmpty());
    // A second Proximo past the last row keeps B1 on screen but switches to new-record mode.
    c.pulsa(QStringLiteral("Proximo"));
    EXPECT_EQ(c.texto(QStringLiteral("MemVar_1")), QStringLiteral("B1"));
    EXPECT_TRUE(c.visible(QStringLiteral("okNew")));
    // Saving now would add B1 again: the database refuses it.
    EXPECT_TRUE(c.pulsa(QStringLiteral("Grabar")));
    // The key violation is shown as a message with this title, not thrown out of the button
    // handler.
    EXPECT_EQ(mensajes.mostrados.last().titulo, QStringLiteral("Error de Datos"));
    // Still two rows: the duplicate B1 was not written.
    EXPECT_EQ(cuenta(), 2);
    // A1 shown, a new code typed: saving copies the query under it.
    c.pulsa(QStringLiteral("Top"));
    // Typing a code that is not in the table switches to new-record mode while the other fields
    // keep A1's values.
    c.llena(QStringLiteral("MemVar_1"), QStringLiteral("A2"));
    EXPECT_TRUE(c.visible(QStringLiteral("okNew")));
    EXPECT_EQ(c.texto(QStringLiteral("MemVar_4")), QStringLiteral("SELECT 1"));
    EXPECT_TRUE(c.pulsa(QStringLiteral("Grabar")));
    // A2 was added as a third row and A1 stays, so the save inserted a copy rather than renaming
    // A1.
    EXPECT_EQ(cuenta(), 3);
    EXPECT_EQ(TraeQuery(QStringLiteral("A2")), QStringLiteral("SELECT 1"));
    c.pulsa(QStringLiteral("Top"));
    // Moving back from the first row also enters new-record mode, as moving past the last does.
    c.pulsa(QStringLiteral("Previo"));
    EXPECT_TRUE(c.visible(QStringLiteral("okNew")));
}

// Profile VER has Acceso 1 and Total 0 for Querys. The window opens and accepts typing, but Return
// on the combo, which saves in the first test, leaves the row unchanged.
TEST_F(QuerysTest, EnterInTheListNeedsTheRightToSave) {
    db().ejecuta(QStringLiteral("INSERT INTO Query VALUES ('A1', 'Uno', 'SELECT 1', 'MSSQL')"));
    db().ejecuta(QStringLiteral("INSERT INTO NombrePerfiles VALUES ('VER', 'Consulta')"));
    db().ejecuta(
        QStringLiteral("INSERT INTO Acceso (Usuario, IdxId, Programa, Acceso, Total) "
                       "VALUES ('VER', 0, 'Querys', 1, 0)"));
    // The profile is set before the window is created.
    Perfil = QStringLiteral("VER");
    auto* w = Ventanas::instancia<Querys>();
    Conductor c(w);
    c.escribe(QStringLiteral("MemVar_2"), QStringLiteral("Cambio"));
    c.tecla(QStringLiteral("Combo1"), Qt::Key_Return);
    // Descripcion is still "Uno", not the "Cambio" typed above.
    EXPECT_EQ(db().valor(QStringLiteral("SELECT Descripcion FROM Query")).toString(), QStringLiteral("Uno"));
}

// The stored texts of a new database, completed as their windows complete
// them, run on the engine (the report ones make their work table).
class TextosGuardadosTest : public PruebaBD {};

// Each stored text a new database has must exist and run. Texts that a window completes with a
// condition are run as CREATE TEMP TABLE ... AS text plus suffix, the way a report builds its work
// table. The others run unchanged.
TEST_F(TextosGuardadosTest, EveryStoredTextRunsAsItsWindowCompletesIt) {
    struct Caso {
        const char* codigo;
        const char* resto;  // what the asking window appends; nullptr: run unchanged
    } casos[] = {
        {"Traslado", " Where Traslados.NumeroDoc=1 ORDER BY  Traslados.NumeroDoc;"},
        {"TrasladoDB", " Where TrasBodega.NumeroDoc=1"},
        {"AutAjuste", nullptr},
        {"AutCompra", nullptr},
        {"Rq", " WHERE  RequisicionesDetalle.NumeroDoc=1"},
        {"Compras", " WHERE Compras.NumeroDoc=1 ORDER BY ComprasDetalle.IdxId"},
        {"Recepcion", " WHERE RecepcionesDetalle.Factura='F1' ORDER BY RecepcionesDetalle.IdxId"},
        {"ComCot",
         " WHERE Compras.FechaColocado>='2026-01-01 00:00:00' And Requisiciones.Destino='D1' "
         "And Compras.Proveedor='900' And Cotizaciones.CodigoItem='A'"},
        {"QITEM",
         " WHERE Requisiciones.FechaProceso >='2026-01-01' AND Requisiciones.FechaProceso <='2026-01-31' "
         "And Catalogo.GrupoInventarioM ='01' And Compras.Numerodoc IS NOT NULL And Recepciones.Numerodoc IS "
         "NULL"},
        {"OS", " WHERE OT.NumeroDoc=1"},
        {"Cotos",
         " WHERE OT.FechaProceso>='2026-01-01 00:00:00' And RqOs.Destino='D1' And OT.Proveedor='900' "
         "And RQCotizacionesOS.NumeroRQOS=3"},
    };
    for (const auto& k : casos) {
        const QString texto = TraeQuery(QString::fromLatin1(k.codigo));
        // An empty text means the code is missing from the new database; the assert ends the test
        // there.
        ASSERT_FALSE(texto.isEmpty()) << k.codigo;
        try {
            if (k.resto) {
                // The work table has one fixed name, so it is dropped at once and the next case
                // can create it again.
                db().ejecuta(QStringLiteral("CREATE TEMP TABLE TrabajoPrueba AS ") + texto +
                             QString::fromLatin1(k.resto));
                db().ejecuta(QStringLiteral("DROP TABLE TrabajoPrueba"));
            } else {
                // Only preparing and running the text is checked; the rows are not read.
                db().consulta(texto);
            }
        } catch (const DbError& e) {
            // ADD_FAILURE is non-fatal, so one failing text is reported and the loop goes on with
            // the rest.
            ADD_FAILURE() << k.codigo << ": " << e.texto.toStdString();
        }
    }
}

// AutAjuste lists each line of an adjustment in state IN with the adjustment's total in Valort.
// Adjustment 3 is in AU and gives no row. Adjustment 1 totals 2*10 + 1*5 = 25 on both of its
// lines, so the C line adds its value too. Adjustment 2 totals 3*7 = 21.
TEST_F(TextosGuardadosTest, AdjustmentTreeGivesItsColumnsAndTotals) {
    // The three ? marks are bound in order, one date for each adjustment.
    db().ejecuta(QStringLiteral("INSERT INTO Ajustes (Numero, Usuario, FechaProceso, Estado) VALUES "
                                "(1, 'bea', ?, 'IN'), (2, 'ana', ?, 'IN'), (3, 'ana', ?, 'AU')"),
                 {QDateTime::currentDateTime(), QDateTime::currentDateTime(), QDateTime::currentDateTime()});
    db().ejecuta(QStringLiteral(
        "INSERT INTO AjustesDetalle (Numero, IdxId, Tipo, Referencia, Bodega, Cantidad, Valor) "
        "VALUES (1, 0, 'D', 'X', '01', 2, 10), (1, 1, 'C', 'Y', '01', 1, 5), "
        "(2, 0, 'D', 'X', '01', 3, 7), (3, 0, 'D', 'X', '01', 1, 1)"));
    Consulta rs = db().consulta(TraeQuery(QStringLiteral("AutAjuste")));
    QStringList filas;
    while (rs.next())
        filas << QStringLiteral("%1/%2/%3/%4/%5")
                     .arg(rs.texto(QStringLiteral("Usuario")), rs.texto(QStringLiteral("Numero")),
                          rs.texto(QStringLiteral("Valort")), rs.texto(QStringLiteral("Referencia")),
                          rs.texto(QStringLiteral("Cantidad")));
    // The expected list is in the order user, then number, then reference; the query must return
    // its rows in that order.
    EXPECT_EQ(filas, (QStringList{"ana/2/21/X/3", "bea/1/25/X/2", "bea/1/25/Y/1"}));
}

}  // namespace
