// "Reporte Ajustes" driven as a user drives it: the period, direction, type,
// number and warehouses, the work table compared with its reference file and
// the print read back from the PDF.

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QLabel>
#include <QTreeWidget>

#include "AyudaAjustes.h"
#include "adjustments/RepAjustesDetallado.h"
#include "comun/MsgC.h"

using namespace korva;
using namespace korva::prueba;

namespace {

// Fixture that seeds a March period, three warehouses, two items and adjustments 57 to 63, so each
// test only has to drive the window and compare what comes out.
class RepAjustesDetalladoTest : public PruebaAjustes {
  protected:
    void SetUp() override {
        PruebaAjustes::SetUp();
        // HasFatalFailure is true when the base SetUp stopped on a fatal assertion; returning here
        // keeps the seeding from running on a half-built fixture.
        if (HasFatalFailure()) return;
        ASSERT_TRUE(InstalaPlantilla(QStringLiteral("SQLRepAjusteDetalle.Rpt"), RutaReporte));
        EscribeSetup(
            QStringLiteral("[SERVER]\nSQLITE\n[TIPOSAJUSTES]\nFALTANTE\nSOBRANTE\n[TIPOSREQ]\nNORMAL\n"));
        // The window opens on these two dates. Adjustment 58 at 23:59:30 on the 31st is still
        // listed, so the end date covers the whole last day.
        db().ejecuta(QStringLiteral("UPDATE Parametros SET FechaInicialProceso = ?, FechaFinalProceso = ?"),
                     {Momento("2026-03-01 00:00:00"), Momento("2026-03-31 00:00:00")});
        Bodega(QStringLiteral("01"), QStringLiteral("Central"));
        Bodega(QStringLiteral("02"), QStringLiteral("Taller"));
        Bodega(QStringLiteral("03"), QStringLiteral("Patio"));
        Item(QStringLiteral("A1"), QStringLiteral("Tornillo"));
        Item(QStringLiteral("A2"), QStringLiteral("Tuerca"));
        Existencia(QStringLiteral("A1"), QStringLiteral("01"));
        Existencia(QStringLiteral("A1"), QStringLiteral("02"));
        Existencia(QStringLiteral("A2"), QStringLiteral("01"));
        // Posted adjustment with one debit line in 01 and one credit line in 02, so the DEBITO and
        // CREDITO filters each keep a different line of it.
        Ajuste(57, QStringLiteral("AC"), Momento("2026-03-05 09:00:00"), QStringLiteral("FALTANTE"));
        LineaAjuste(57, 0, QStringLiteral("D"), QStringLiteral("A1"), QStringLiteral("01"), 3, 10);
        LineaAjuste(57, 1, QStringLiteral("C"), QStringLiteral("A1"), QStringLiteral("02"), 1, 10);
        // The last second of the period counts.
        Ajuste(58, QStringLiteral("AC"), Momento("2026-03-31 23:59:30"), QStringLiteral("SOBRANTE"));
        LineaAjuste(58, 0, QStringLiteral("D"), QStringLiteral("A2"), QStringLiteral("01"), 2, 5);
        // No row of A2 in 02: the line is left out.
        LineaAjuste(58, 1, QStringLiteral("D"), QStringLiteral("A2"), QStringLiteral("02"), 4, 5);
        // Entered, authorised, annulled and out of the period: never listed.
        int n = 59;
        // n runs 59, 60 and 61, one state each, and n++ moves it on after each line. The quantity
        // 100 would stand out in any reference that wrongly listed them.
        for (const char* estado : {"IN", "AU", "AN"}) {
            Ajuste(n, QLatin1String(estado), Momento("2026-03-06 10:00:00"), QStringLiteral("FALTANTE"));
            LineaAjuste(n++, 0, QStringLiteral("D"), QStringLiteral("A1"), QStringLiteral("01"), 100, 1);
        }
        // 62 falls on the first instant of April and 63 on the last second of February, just
        // outside each end of the period; quantities 200 and 300 tell them apart.
        Ajuste(62, QStringLiteral("AC"), Momento("2026-04-01 00:00:00"), QStringLiteral("FALTANTE"));
        LineaAjuste(62, 0, QStringLiteral("C"), QStringLiteral("A1"), QStringLiteral("01"), 200, 1);
        Ajuste(63, QStringLiteral("AC"), Momento("2026-02-28 23:59:59"), QStringLiteral("FALTANTE"));
        LineaAjuste(63, 0, QStringLiteral("C"), QStringLiteral("A1"), QStringLiteral("01"), 300, 1);
    }
    // Ticks each top-level row whose column 0 code is in bodegas and unticks the rest, so an empty
    // list clears every mark.
    static void marca(RepAjustesDetallado& w, const QStringList& bodegas) {
        for (int i = 0; i < w.ListView1->topLevelItemCount(); ++i) {
            QTreeWidgetItem* it = w.ListView1->topLevelItem(i);
            it->setCheckState(0, bodegas.contains(it->text(0)) ? Qt::Checked : Qt::Unchecked);
        }
    }
    // Text dump of REPAJUSTE, given the columns Numero, Referencia and Bodega; every table
    // comparison in this file goes through it.
    QString volcado() {
        return VolcadoTabla(db(), QStringLiteral("REPAJUSTE"), QStringLiteral("Numero, Referencia, Bodega"));
    }
    // The PDF path inside the test folder; tests read its text back or check that it was never
    // written.
    SalidaPdf salida{QDir(carpeta()).filePath(QStringLiteral("ajustes.pdf"))};
};

TEST_F(RepAjustesDetalladoTest, AbreConElPeriodoYTodoEnTodos) {
    RepAjustesDetallado w;
    Conductor c(&w);
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Reporte Ajustes"));
    EXPECT_EQ(c.control<QDateEdit>(QStringLiteral("oFechaInicial"))->date(), QDate(2026, 3, 1));
    EXPECT_EQ(c.control<QDateEdit>(QStringLiteral("oFechaFinal"))->date(), QDate(2026, 3, 31));
    EXPECT_EQ(c.texto(QStringLiteral("Combo1")), QStringLiteral("TODOS"));
    auto* combo1 = c.control<QComboBox>(QStringLiteral("Combo1"));
    ASSERT_EQ(combo1->count(), 3);
    EXPECT_EQ(combo1->itemText(1), QStringLiteral("DEBITO"));
    EXPECT_EQ(combo1->itemText(2), QStringLiteral("CREDITO"));
    auto* combo2 = c.control<QComboBox>(QStringLiteral("Combo2"));
    EXPECT_EQ(combo2->currentText(), QStringLiteral("TODOS"));
    ASSERT_EQ(combo2->count(), 3);
    EXPECT_EQ(combo2->itemText(2), QStringLiteral("SOBRANTE"));
    EXPECT_EQ(c.texto(QStringLiteral("Text1")), QStringLiteral("TODOS"));
    EXPECT_TRUE(w.Check1->isChecked());
    // While Check1 (all warehouses) is ticked the list is disabled; unticking it enables the list.
    EXPECT_FALSE(c.habilitado(QStringLiteral("ListView1")));
    c.fija(QStringLiteral("Check1"), false);
    EXPECT_TRUE(c.habilitado(QStringLiteral("ListView1")));
    // Opening must raise no message; on failure the last one is printed.
    EXPECT_EQ(mensajes.cuenta(), 0) << mensajes.ultimo().toStdString();
}

TEST_F(RepAjustesDetalladoTest, SinTiposEnElSetupAvisaYAbre) {
    EscribeSetup(QStringLiteral("[SERVER]\nSQLITE\n"));
    RepAjustesDetallado w;
    Conductor c(&w);
    ASSERT_EQ(mensajes.cuenta(), 1);
    // The text is matched exactly, including the full path of KORVA.TXT in the test folder.
    EXPECT_EQ(mensajes.ultimo(), QStringLiteral("Error al Cargar Setup AJSUTESTIPOS\nFalta la sección "
                                                "[TIPOSAJUSTES] en el archivo de configuración %1")
                                     .arg(QDir(carpeta()).filePath(QStringLiteral("KORVA.TXT"))));
    EXPECT_EQ(c.texto(QStringLiteral("Combo2")), QStringLiteral("TODOS"));
    EXPECT_TRUE(c.pulsa(QStringLiteral("SSCommand1")));
    EXPECT_EQ(volcado(), Referencia(QStringLiteral("repajuste_todos.txt"), volcado()));
}

// Each case sets all five inputs before running, so what an earlier case left in the window has no
// effect on the next one.
TEST_F(RepAjustesDetalladoTest, Filtros) {
    struct Caso {
        const char* combo1;
        const char* combo2;
        const char* text1;
        bool todas;
        QStringList bodegas;
        const char* referencia;
    } const casos[] = {
        {"TODOS", "TODOS", "TODOS", true, {}, "repajuste_todos.txt"},
        {"DEBITO", "TODOS", "TODOS", true, {}, "repajuste_debito.txt"},
        {"CREDITO", "TODOS", "TODOS", true, {}, "repajuste_credito.txt"},
        {"otro", "TODOS", "TODOS", true, {}, "repajuste_credito.txt"},  // any other text is the way out
        {"TODOS", "SOBRANTE", "TODOS", true, {}, "repajuste_sobrante.txt"},
        {"TODOS", "TODOS", "TODOS", false, {QStringLiteral("02")}, "repajuste_bodega_02.txt"},
        // A typed number lists that adjustment in every warehouse, whatever the list holds.
        {"TODOS", "TODOS", "57", false, {}, "repajuste_57.txt"},
        {"TODOS", "TODOS", "57", false, {QStringLiteral("01")}, "repajuste_57.txt"},
        {"TODOS", "TODOS", "62", true, {}, "repajuste_vacio.txt"},  // posted, out of the period
    };
    RepAjustesDetallado w;
    Conductor c(&w);
    for (const Caso& k : casos) {
        // Puts the reference file name in any failure message, so it is clear which case failed.
        SCOPED_TRACE(k.referencia);
        c.fija(QStringLiteral("Combo1"), QString::fromUtf8(k.combo1));
        c.fija(QStringLiteral("Combo2"), QString::fromUtf8(k.combo2));
        c.escribe(QStringLiteral("Text1"), QString::fromUtf8(k.text1));
        c.fija(QStringLiteral("Check1"), k.todas);
        marca(w, k.bodegas);
        EXPECT_TRUE(c.pulsa(QStringLiteral("SSCommand1")));
        EXPECT_EQ(mensajes.cuenta(), 0) << mensajes.ultimo().toStdString();
        const QString tabla = volcado();
        EXPECT_EQ(tabla.toStdString(), Referencia(QLatin1String(k.referencia), tabla).toStdString());
        // Cleared after each case so the zero-message check applies to that case alone.
        mensajes.limpia();
    }
}

// With "Todas" unticked, selected rows of the list choose the warehouses;
// ticking "Todas" again ignores the selection.
TEST_F(RepAjustesDetalladoTest, FilasSeleccionadas) {
    RepAjustesDetallado w;
    Conductor c(&w);
    c.fija(QStringLiteral("Check1"), false);
    // A plain click selects 02 alone, which matches the result of marking 02.
    c.clicFila(QStringLiteral("ListView1"), QStringLiteral("02"));
    EXPECT_TRUE(c.pulsa(QStringLiteral("SSCommand1")));
    EXPECT_EQ(mensajes.cuenta(), 0) << mensajes.ultimo().toStdString();
    QString tabla = volcado();
    EXPECT_EQ(tabla.toStdString(),
              Referencia(QStringLiteral("repajuste_bodega_02.txt"), tabla).toStdString());
    // With 01 added, the result matches the unfiltered run. Every listed line is in 01 or 02: 57
    // has lines in both, and 58 keeps only its 01 line. Warehouse 03 has no lines.
    c.clicFila(QStringLiteral("ListView1"), QStringLiteral("01"), Qt::ControlModifier);
    EXPECT_TRUE(c.pulsa(QStringLiteral("SSCommand1")));
    tabla = volcado();
    EXPECT_EQ(tabla.toStdString(), Referencia(QStringLiteral("repajuste_todos.txt"), tabla).toStdString());
    c.fija(QStringLiteral("Check1"), true);
    // Ticking Check1 keeps both rows selected, yet the run lists every warehouse.
    EXPECT_EQ(w.ListView1->selectedItems().size(), 2);
    EXPECT_TRUE(c.pulsa(QStringLiteral("SSCommand1")));
    tabla = volcado();
    EXPECT_EQ(tabla.toStdString(), Referencia(QStringLiteral("repajuste_todos.txt"), tabla).toStdString());
    EXPECT_EQ(mensajes.cuenta(), 0) << mensajes.ultimo().toStdString();
}

TEST_F(RepAjustesDetalladoTest, NegativasDejanLaTabla) {
    RepAjustesDetallado w;
    Conductor c(&w);
    // A valid run first, so there is a table to compare against and a PDF to delete.
    EXPECT_TRUE(c.pulsa(QStringLiteral("SSCommand1")));
    const QString antes = volcado();
    QFile::remove(salida.ruta);
    // No warehouse chosen with "Todas" clear and no number.
    c.fija(QStringLiteral("Check1"), false);
    EXPECT_TRUE(c.pulsa(QStringLiteral("SSCommand1")));
    ASSERT_EQ(mensajes.cuenta(), 1);
    EXPECT_EQ(mensajes.ultimo(), QStringLiteral(" Debe escoger una bodega para emitir el listado"));
    // A number that is not a whole number: the hint, no run, no message.
    c.fija(QStringLiteral("Check1"), true);
    for (const char* texto : {"5'7", "abc", "", "5.5", "todos"}) {
        SCOPED_TRACE(texto);
        c.escribe(QStringLiteral("Text1"), QString::fromUtf8(texto));
        EXPECT_TRUE(c.pulsa(QStringLiteral("SSCommand1")));
        ASSERT_NE(AvisoDe(&w), nullptr);
        EXPECT_EQ(AvisoDe(&w)->MsgText->text(), QStringLiteral("Valor para ese campo no valido"));
        // After the hint, focus goes back to Text1.
        EXPECT_EQ(c.foco(), c.control(QStringLiteral("Text1")));
        // Fires the hint's timer by hand before the next text is tried.
        AvisoDe(&w)->Timer1_Timer();
    }
    // Still only the warehouse warning: the hints are not counted among the messages.
    EXPECT_EQ(mensajes.cuenta(), 1);
    EXPECT_EQ(volcado(), antes);
    // None of the rejected runs wrote the PDF.
    EXPECT_FALSE(QFile::exists(salida.ruta));
}

TEST_F(RepAjustesDetalladoTest, ImpresoPorBodega) {
    RepAjustesDetallado w;
    Conductor c(&w);
    EXPECT_TRUE(c.pulsa(QStringLiteral("SSCommand1")));
    EXPECT_EQ(Tabular().toStdString(),
              Referencia(QStringLiteral("sqlrepajustedetalle_todos.txt"), Tabular()).toStdString());
    // The header spells the months out, unlike the numeric form used by the transfers report.
    ASSERT_NE(oCr().ultimo(), nullptr);
    EXPECT_EQ(oCr().ultimo()->encabezado,
              QStringList(QStringLiteral("Desde 01 marzo 2026 hasta 31 marzo 2026")));
    // Formulas 0 and 1 are left empty for this report.
    for (int i = 0; i <= 1; ++i) EXPECT_TRUE(oCr().formula(i).isEmpty()) << i;
    const QString t = salida.texto();
    for (const char* s :
         {"Ajustes de Inventario", "Bodega 01", "Bodega 02", "Tornillo", "Tuerca", "Total General"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(s))) << s << "\n" << t.toStdString();
}

}  // namespace
