// "Reportes Traslados Entradas" driven as a user drives it: the proposed
// range, the warehouses marked, the work table compared with its reference
// file and the print read back from the PDF.

#include <QApplication>
#include <QDateTimeEdit>
#include <QTreeWidget>

#include "AyudaAjustes.h"
#include "adjustments/RepTraslados.h"

using namespace korva;
using namespace korva::prueba;

namespace {

// Fixture with three warehouses, two items and five entries placed around the opening moment 15
// March 10:20:45.
class RepTrasladosTest : public PruebaAjustes {
  protected:
    void SetUp() override {
        PruebaAjustes::SetUp();
        if (HasFatalFailure()) return;
        ASSERT_TRUE(InstalaPlantilla(QStringLiteral("SQLRepTrasladosDetalle.Rpt"), RutaReporte));
        Bodega(QStringLiteral("01"), QStringLiteral("Central"));
        Bodega(QStringLiteral("02"), QStringLiteral("Taller"));
        Bodega(QStringLiteral("03"), QStringLiteral("Patio"));
        Item(QStringLiteral("A1"), QStringLiteral("Tornillo"));
        Item(QStringLiteral("A2"), QStringLiteral("Tuerca"));
        // Entered, posted and annulled entries all count; so does the very
        // first moment of the month and the last second before the opening.
        Entrada(1, QStringLiteral("IN"), Momento("2026-03-01 00:00:00"), QStringLiteral("TS 10"));
        // Entry 1 lies only in 01, so a run limited to 03 leaves it out.
        LineaEntrada(1, 0, QStringLiteral("A1"), QStringLiteral("01"), 2, 3);
        Entrada(2, QStringLiteral("AC"), Momento("2026-03-10 08:00:00"));
        // Entry 2 puts A2 in 03 at 4.25, which the PDF shows as "4,25".
        LineaEntrada(2, 0, QStringLiteral("A2"), QStringLiteral("03"), 1, 4.25);
        LineaEntrada(2, 1, QStringLiteral("A1"), QStringLiteral("02"), 5, 3);
        // Annulled, and 15 seconds before the opening, so it still counts.
        Entrada(3, QStringLiteral("AN"), Momento("2026-03-15 10:20:30"));
        LineaEntrada(3, 0, QStringLiteral("A1"), QStringLiteral("03"), 7, 1);
        // After the opening and before the month: outside.
        Entrada(4, QStringLiteral("AC"), Momento("2026-03-15 11:00:00"));
        LineaEntrada(4, 0, QStringLiteral("A1"), QStringLiteral("01"), 9, 9);
        Entrada(5, QStringLiteral("AC"), Momento("2026-02-28 23:59:59"));
        LineaEntrada(5, 0, QStringLiteral("A1"), QStringLiteral("01"), 8, 8);
    }
    static void marca(RepTraslados& w, const QStringList& bodegas) {
        for (int i = 0; i < w.ListView1->topLevelItemCount(); ++i) {
            QTreeWidgetItem* it = w.ListView1->topLevelItem(i);
            it->setCheckState(0, bodegas.contains(it->text(0)) ? Qt::Checked : Qt::Unchecked);
        }
    }
    SalidaPdf salida{QDir(carpeta()).filePath(QStringLiteral("entradas.pdf"))};
    // The moment passed to ProponeFechas, so results do not depend on the clock.
    const QDateTime apertura = Momento("2026-03-15 10:20:45");
};

TEST_F(RepTrasladosTest, ProponeElMesHastaLaApertura) {
    RepTraslados w;
    Conductor c(&w);
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Reportes Traslados Entradas"));
    // Opened now: from the first of this month at 00:00 to this moment.
    const QDate hoy = QDate::currentDate();
    EXPECT_EQ(c.control<QDateTimeEdit>(QStringLiteral("xFecIni"))->dateTime(),
              QDateTime(QDate(hoy.year(), hoy.month(), 1), QTime(0, 0)));
    EXPECT_LE(qAbs(c.control<QDateTimeEdit>(QStringLiteral("xFecFin"))
                       ->dateTime()
                       .secsTo(QDateTime::currentDateTime())),
              5);
    w.ProponeFechas(apertura);
    // The program's date-time form; the end keeps its seconds for the comparison.
    EXPECT_EQ(c.texto(QStringLiteral("xFecIni")), QStringLiteral("2026/03/01 00:00"));
    EXPECT_EQ(c.texto(QStringLiteral("xFecFin")), QStringLiteral("2026/03/15 10:20"));
    EXPECT_EQ(c.control<QDateTimeEdit>(QStringLiteral("xFecFin"))->dateTime(), apertura);
    // This window has no "all warehouses" box; the list is enabled from the start.
    EXPECT_FALSE(c.existe(QStringLiteral("Check1")));
    EXPECT_TRUE(c.habilitado(QStringLiteral("ListView1")));
    ASSERT_EQ(w.ListView1->topLevelItemCount(), 3);
    EXPECT_EQ(w.ListView1->topLevelItem(2)->text(1), QStringLiteral("Patio"));
    // The buttons are the other way round from the other reports: SSCommand2 runs and SSCommand1
    // exits.
    EXPECT_EQ(c.texto(QStringLiteral("SSCommand2")), QStringLiteral("Ejecutar"));
    EXPECT_EQ(c.texto(QStringLiteral("SSCommand1")), QStringLiteral("Salir"));
}

TEST_F(RepTrasladosTest, BodegasMarcadas) {
    struct Caso {
        QStringList bodegas;
        const char* referencia;
    } const casos[] = {
        {{QStringLiteral("01"), QStringLiteral("03")}, "reptraslado_01_03.txt"},
        {{QStringLiteral("03")}, "reptraslado_03.txt"},
    };
    RepTraslados w;
    Conductor c(&w);
    w.ProponeFechas(apertura);
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.referencia);
        marca(w, k.bodegas);
        // The marks from the previous case are replaced by marca before each run.
        EXPECT_TRUE(c.pulsa(QStringLiteral("SSCommand2")));
        EXPECT_EQ(mensajes.cuenta(), 0) << mensajes.ultimo().toStdString();
        const QString tabla =
            VolcadoTabla(db(), QStringLiteral("REPTRASLADO"), QStringLiteral("NumeroDoc, IdxId"));
        EXPECT_EQ(tabla.toStdString(), Referencia(QLatin1String(k.referencia), tabla).toStdString());
        // FI is the date alone at midnight, FF carries the time of opening; TR is 0.
        ASSERT_NE(oCr().ultimo(), nullptr);
        EXPECT_EQ(oCr().ultimo()->encabezado,
                  QStringList(QStringLiteral("Desde 01/03/2026 hasta 15/03/2026 10:20:45")));
        // Formulas 0 to 3 are left empty; the dates reach the print only through the header.
        for (int i = 0; i <= 3; ++i) EXPECT_TRUE(oCr().formula(i).isEmpty()) << i;
    }
    // Read after the loop, so it reflects the last run, the one limited to 03.
    EXPECT_EQ(Tabular().toStdString(),
              Referencia(QStringLiteral("sqlreptrasladosdetalle_03.txt"), Tabular()).toStdString());
    const QString t = salida.texto();
    // The 03 run prints entries 2 and 3, both of which have lines in 03.
    for (const char* s :
         {"Entradas sin Orden de Compra", "Entrada 2", "Entrada 3", "Tuerca", "4,25", "Total General"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(s))) << s << "\n" << t.toStdString();
    EXPECT_FALSE(t.contains(QStringLiteral("Entrada 1"))) << t.toStdString();
}

// The list is one of several selected rows: clicked rows (Ctrl adds one)
// choose the warehouses as the check marks do.
TEST_F(RepTrasladosTest, FilasSeleccionadas) {
    RepTraslados w;
    Conductor c(&w);
    w.ProponeFechas(apertura);
    // The second click uses Ctrl, so 03 is added and 01 stays selected.
    c.clicFila(QStringLiteral("ListView1"), QStringLiteral("01"));
    c.clicFila(QStringLiteral("ListView1"), QStringLiteral("03"), Qt::ControlModifier);
    EXPECT_EQ(w.ListView1->selectedItems().size(), 2);
    EXPECT_TRUE(c.pulsa(QStringLiteral("SSCommand2")));
    EXPECT_EQ(mensajes.cuenta(), 0) << mensajes.ultimo().toStdString();
    QString tabla = VolcadoTabla(db(), QStringLiteral("REPTRASLADO"), QStringLiteral("NumeroDoc, IdxId"));
    EXPECT_EQ(tabla.toStdString(), Referencia(QStringLiteral("reptraslado_01_03.txt"), tabla).toStdString());
    // A plain click chooses that row alone.
    c.clicFila(QStringLiteral("ListView1"), QStringLiteral("03"));
    EXPECT_TRUE(c.pulsa(QStringLiteral("SSCommand2")));
    EXPECT_EQ(mensajes.cuenta(), 0) << mensajes.ultimo().toStdString();
    tabla = VolcadoTabla(db(), QStringLiteral("REPTRASLADO"), QStringLiteral("NumeroDoc, IdxId"));
    EXPECT_EQ(tabla.toStdString(), Referencia(QStringLiteral("reptraslado_03.txt"), tabla).toStdString());
    // Ctrl+click on the selected row lets it go: nothing chosen, the warning.
    c.clicFila(QStringLiteral("ListView1"), QStringLiteral("03"), Qt::ControlModifier);
    EXPECT_TRUE(w.ListView1->selectedItems().isEmpty());
    EXPECT_TRUE(c.pulsa(QStringLiteral("SSCommand2")));
    EXPECT_EQ(mensajes.textos(),
              QStringList(QStringLiteral("Debe escoger al menos una Bodega para poder emitir el Listado")));
}

TEST_F(RepTrasladosTest, SinBodegaAvisaYDejaLaTabla) {
    RepTraslados w;
    Conductor c(&w);
    w.ProponeFechas(apertura);
    // A valid run limited to 02 sets the baseline table.
    marca(w, {QStringLiteral("02")});
    EXPECT_TRUE(c.pulsa(QStringLiteral("SSCommand2")));
    const QString antes =
        VolcadoTabla(db(), QStringLiteral("REPTRASLADO"), QStringLiteral("NumeroDoc, IdxId"));
    QFile::remove(salida.ruta);
    // Clearing every mark, with no row selected, leaves no warehouse chosen.
    marca(w, {});
    EXPECT_TRUE(c.pulsa(QStringLiteral("SSCommand2")));
    ASSERT_EQ(mensajes.cuenta(), 1);
    EXPECT_EQ(mensajes.ultimo(),
              QStringLiteral("Debe escoger al menos una Bodega para poder emitir el Listado"));
    EXPECT_EQ(VolcadoTabla(db(), QStringLiteral("REPTRASLADO"), QStringLiteral("NumeroDoc, IdxId")), antes);
    EXPECT_FALSE(QFile::exists(salida.ruta));
    // No override cursor may be left behind when the run stops at the warning.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

// Midnight gives the date alone; any other time adds hours, minutes and seconds.
TEST(RepTrasladosMomento, FechaSolaAMedianoche) {
    EXPECT_EQ(RepTraslados::TextoMomento(Momento("2026-03-01 00:00:00")), QStringLiteral("01/03/2026"));
    EXPECT_EQ(RepTraslados::TextoMomento(Momento("2026-03-15 10:20:45")),
              QStringLiteral("15/03/2026 10:20:45"));
}

}  // namespace
