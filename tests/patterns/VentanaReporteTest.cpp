// The report window pattern driven as a user drives it: a small report window
// of movements by warehouse, printed to a PDF and read back.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QTreeWidget>

#include "patterns/VentanaReporte.h"
#include "platform/Reporte.h"
#include "comun/ControlReporte.h"
#include "comun/Estado.h"
#include "comun/Rutinas.h"
#include "support/BaseDatosPrueba.h"
#include "support/TextoPdf.h"

using namespace korva;
using namespace korva::prueba;

namespace {

// What a report window of a later subsystem looks like: a declaration.
class RepMovPrueba : public VentanaReporte {
  public:
    // A report window built entirely from the declaration below, with the default button layout
    // (SSCommand1 runs, SSCommand2 exits) and a "Todas" box over the warehouse list.
    RepMovPrueba() : VentanaReporte(definicion()) {}
    static Definicion definicion() {
        Definicion d;
        d.nombre = QStringLiteral("RepMovPrueba");
        d.titulo = QStringLiteral("Movimientos por Bodega");
        d.tablaTrabajo = QStringLiteral("INF_MOVPRUEBA");
        d.seleccion = QStringLiteral(
            "SELECT M.Bodega, B.Descripcion AS NombreBodega, M.Fecha, M.Codigo, M.Valor "
            "FROM MovPrueba M LEFT JOIN Bodegas B ON B.CodigoBodega = M.Bodega");
        d.columnaFecha = QStringLiteral("M.Fecha");
        d.columnaBodega = QStringLiteral("M.Bodega");
        // Filters are given positionally: control, label, word for "all", query, code width,
        // filtered column and fixed entries. Combo1 takes its entries from GrupoContable, padded
        // to 15. Combo2 has no query and offers the fixed VS, DV and TS, matched on M.Transaccion.
        d.filtros = {{QStringLiteral("Combo1"),
                      QStringLiteral("Grupo Contable"),
                      QStringLiteral("TODOS"),
                      QStringLiteral("SELECT GrupoContab, Detalle FROM GrupoContable ORDER BY GrupoContab"),
                      15,
                      QStringLiteral("M.GrupoContab"),
                      {}},
                     {QStringLiteral("Combo2"),
                      QStringLiteral("Transacción"),
                      QStringLiteral("TODAS"),
                      QString(),
                      2,
                      QStringLiteral("M.Transaccion"),
                      {QStringLiteral("VS"), QStringLiteral("DV"), QStringLiteral("TS")}}};
        d.plantilla = QStringLiteral("SQLRepMovPrueba.Rpt");
        // DosBodegasMarcadasFiltranLasFilas checks that formulas 0 to 3 are empty after a run, so
        // the window clears formulas up to this index.
        d.ultimaFormula = 3;
        return d;
    }
};

// {FI} and {FF} in the heading are filled with the period dates written as FechaFormula gives
// them. Rows are grouped by Bodega with a footer per group, and Valor is totalled with the format
// shown. The expected PDF text shows it with a decimal comma and thousands dots, as in "1.099,00".
const char* kPlantilla = R"({
  "titulo": "Movimientos por Bodega",
  "origen": {"tabla": "INF_MOVPRUEBA"},
  "orden": ["Bodega", "Codigo"],
  "encabezado": ["Desde {FI} hasta {FF}"],
  "columnas": [
    {"campo": "Codigo", "titulo": "Código", "ancho": 30},
    {"campo": "Fecha", "titulo": "Fecha", "ancho": 30, "formato": "dd/MM/yyyy"},
    {"campo": "Valor", "titulo": "Valor", "ancho": 40, "alineacion": "derecha", "formato": "###,###,##0.00", "total": true}
  ],
  "grupos": [{"campo": "Bodega", "encabezado": "Bodega {Bodega} {NombreBodega}", "pie": "Total Bodega {Bodega}"}],
  "total": "Total General"
})";

class VentanaReporteTest : public PruebaBD {
  protected:
    void SetUp() override {
        PruebaBD::SetUp();
        QFile f(RutaReporte + QStringLiteral("SQLRepMovPrueba.Rpt"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(kPlantilla);
        f.close();
        Db& d = db();
        d.ejecuta(
            QStringLiteral("INSERT INTO Bodegas (CodigoBodega, Descripcion) VALUES ('01', 'Central'), "
                           "('02', 'Taller'), ('03', 'Patio')"));
        d.ejecuta(
            QStringLiteral("INSERT INTO GrupoContable (GrupoContab, Detalle) VALUES ('G1', 'Repuestos'), "
                           "('G2', 'Combustibles')"));
        // The period is 1 to 31 March 2026, ending at 23:59:59, which sets the defaults of the two
        // date pickers.
        d.ejecuta(
            QStringLiteral("UPDATE Parametros SET FechaInicialProceso = ?, FechaFinalProceso = ?"),
            {QDateTime(QDate(2026, 3, 1), QTime(0, 0)), QDateTime(QDate(2026, 3, 31), QTime(23, 59, 59))});
        d.ejecuta(d.traduce(
            QStringLiteral("CREATE TABLE MovPrueba (Bodega {TEXT}, Fecha {DATETIME}, "
                           "GrupoContab {TEXT}, Codigo {TEXT}, Valor {REAL}, Transaccion {TEXT})")));
        // Five movements: A1 (01, 5 March, G1, 100), B1 (02, 31 March 18:00, G2, 250.5), C1 (03,
        // 10 March, G1, 999, DV), A9 (01, 1 April, 5000) and B0 (02, 28 February, 7777). The last
        // two fall outside March.
        mov(QStringLiteral("01"), QDateTime(QDate(2026, 3, 5), QTime(8, 0)), QStringLiteral("G1"),
            QStringLiteral("A1"), 100);
        mov(QStringLiteral("02"), QDateTime(QDate(2026, 3, 31), QTime(18, 0)), QStringLiteral("G2"),
            QStringLiteral("B1"), 250.5);
        mov(QStringLiteral("03"), QDateTime(QDate(2026, 3, 10), QTime(9, 0)), QStringLiteral("G1"),
            QStringLiteral("C1"), 999, QStringLiteral("DV"));
        mov(QStringLiteral("01"), QDateTime(QDate(2026, 4, 1), QTime(0, 0)), QStringLiteral("G1"),
            QStringLiteral("A9"), 5000);
        mov(QStringLiteral("02"), QDateTime(QDate(2026, 2, 28), QTime(23, 0)), QStringLiteral("G1"),
            QStringLiteral("B0"), 7777);
    }
    // Inserts one movement, with transaction "VS" unless another is given.
    void mov(const QString& b, const QDateTime& f, const QString& g, const QString& c, double v,
             const QString& t = QStringLiteral("VS")) {
        db().ejecuta(QStringLiteral("INSERT INTO MovPrueba VALUES (?, ?, ?, ?, ?, ?)"), {b, f, g, c, v, t});
    }
    // Checks every warehouse whose code is in column 0. A code that is not listed checks nothing.
    void marca(RepMovPrueba& w, const QString& bodega) {
        for (int i = 0; i < w.ListView1->topLevelItemCount(); ++i)
            if (w.ListView1->topLevelItem(i)->text(0) == bodega)
                w.ListView1->topLevelItem(i)->setCheckState(0, Qt::Checked);
    }
    SalidaPdf salida{QDir(carpeta()).filePath(QStringLiteral("rep.pdf"))};
    const QString pdf = salida.ruta;
};

TEST_F(VentanaReporteTest, CargaProponeElPeriodoYTodasLasBodegas) {
    RepMovPrueba w;
    Conductor c(&w);
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Movimientos por Bodega"));
    EXPECT_EQ(w.oFecIni->date(), QDate(2026, 3, 1));
    EXPECT_EQ(w.oFecFin->date(), QDate(2026, 3, 31));
    auto* combo = c.control<QComboBox>(QStringLiteral("Combo1"));
    ASSERT_NE(combo, nullptr);
    EXPECT_EQ(combo->currentText(), QStringLiteral("TODOS"));
    ASSERT_EQ(combo->count(), 3);
    EXPECT_EQ(combo->itemText(1), QStringLiteral("G1              Repuestos"));  // code padded to 15, a blank
    EXPECT_TRUE(w.Check1->isChecked());
    EXPECT_EQ(w.Check1->text(), QStringLiteral("Todas"));
    EXPECT_FALSE(c.habilitado(QStringLiteral("ListView1")));
    ASSERT_EQ(w.ListView1->topLevelItemCount(), 3);
    EXPECT_EQ(w.ListView1->topLevelItem(1)->text(1), QStringLiteral("Taller"));
    EXPECT_EQ(w.ListView1->headerItem()->text(0), QStringLiteral("Bodega"));
    EXPECT_EQ(w.ListView1->headerItem()->text(1), QStringLiteral("Nombre"));
    c.fija(QStringLiteral("Check1"), false);
    EXPECT_TRUE(c.habilitado(QStringLiteral("ListView1")));
    c.fija(QStringLiteral("Check1"), true);
    EXPECT_FALSE(c.habilitado(QStringLiteral("ListView1")));
    // Without ejecutarEsSSCommand2, SSCommand1 is the Execute button and SSCommand2 exits.
    EXPECT_EQ(c.texto(QStringLiteral("SSCommand1")), QStringLiteral("Ejecutar"));
    EXPECT_EQ(c.texto(QStringLiteral("SSCommand2")), QStringLiteral("Salir"));
}

// With "Todas" cleared and no warehouse checked, the run warns with an Ok-only box. It leaves the
// earlier work table untouched and writes no PDF.
TEST_F(VentanaReporteTest, SinBodegaMarcadaAvisaYNoCambiaNada) {
    // A work table from an earlier run of this workstation stays as it was.
    db().ejecuta(QStringLiteral("CREATE TEMP TABLE INF_MOVPRUEBA AS SELECT 'anterior' AS Codigo"));
    RepMovPrueba w;
    Conductor c(&w);
    c.fija(QStringLiteral("Check1"), false);
    EXPECT_TRUE(c.pulsa(QStringLiteral("SSCommand1")));
    ASSERT_EQ(mensajes.cuenta(), 1);
    EXPECT_EQ(mensajes.ultimo(),
              QStringLiteral("Debe escoger al menos una Bodega para poder emitir el Listado"));
    EXPECT_EQ(mensajes.mostrados[0].botones, QMessageBox::Ok);
    EXPECT_EQ(db().valor(QStringLiteral("SELECT Codigo FROM INF_MOVPRUEBA")).toString(),
              QStringLiteral("anterior"));
    EXPECT_FALSE(QFile::exists(pdf));
}

TEST_F(VentanaReporteTest, DosBodegasMarcadasFiltranLasFilas) {
    // The work table is absent before the first run, so the run must cope with having nothing to
    // drop.
    ASSERT_FALSE(ExisteTabla(QStringLiteral("INF_MOVPRUEBA")));  // first run: nothing to drop
    RepMovPrueba w;
    Conductor c(&w);
    c.fija(QStringLiteral("Check1"), false);
    marca(w, QStringLiteral("01"));
    marca(w, QStringLiteral("02"));
    EXPECT_TRUE(c.pulsa(QStringLiteral("SSCommand1")));
    EXPECT_EQ(mensajes.cuenta(), 0) << mensajes.ultimo().toStdString();
    const QString t = TextoPdf(pdf);
    // Warehouses 01 and 02 within March give A1 with 100 and B1 with 250.50, so the general total
    // is 100 + 250.50 = 350,50.
    for (const char* s :
         {"Movimientos por Bodega", "Desde 01 marzo 2026 hasta 31 marzo 2026", "Bodega 01 Central", "A1",
          "05/03/2026", "100,00", "Total Bodega 01", "Bodega 02 Taller", "B1", "31/03/2026", "250,50",
          "Total General", "350,50", "Página 1 de 1"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(s))) << s << "\n" << t.toStdString();
    // C1 is excluded because warehouse 03 is not checked, A9 and B0 because of their dates, and
    // Patio because it is never printed.
    for (const char* s : {"C1", "A9", "B0", "Patio"}) EXPECT_FALSE(t.contains(QString::fromUtf8(s))) << s;
    // The run clears the formulas it set.
    for (int i = 0; i <= 3; ++i) EXPECT_TRUE(oCr().formula(i).isEmpty()) << i;
    // The work table is this connection's temporary table.
    EXPECT_EQ(db().valor(QStringLiteral("SELECT COUNT(*) FROM INF_MOVPRUEBA")).toInt(), 2);
}

TEST_F(VentanaReporteTest, FiltroDeGrupoYSegundaEjecucion) {
    RepMovPrueba w;
    Conductor c(&w);
    c.fija(QStringLiteral("Combo1"), 1);  // G1
    EXPECT_TRUE(c.pulsa(QStringLiteral("SSCommand1")));
    QString t = TextoPdf(pdf);
    EXPECT_TRUE(t.contains(QStringLiteral("A1")));
    EXPECT_TRUE(t.contains(QStringLiteral("C1")));
    EXPECT_FALSE(t.contains(QStringLiteral("B1")));
    EXPECT_TRUE(t.contains(QStringLiteral("1.099,00"))) << t.toStdString();
    // A second run drops the table it made and makes it afresh.
    c.fija(QStringLiteral("Combo1"), 0);
    c.fija(QStringLiteral("oFecFin"), QDate(2026, 4, 30));
    EXPECT_TRUE(c.pulsa(QStringLiteral("SSCommand1")));
    EXPECT_EQ(mensajes.cuenta(), 0) << mensajes.ultimo().toStdString();
    t = TextoPdf(pdf);
    EXPECT_TRUE(t.contains(QStringLiteral("Desde 01 marzo 2026 hasta 30 abril 2026")));
    EXPECT_TRUE(t.contains(QStringLiteral("A9")));
    EXPECT_TRUE(t.contains(QStringLiteral("6.349,50"))) << t.toStdString();
}

TEST_F(VentanaReporteTest, FiltroDeListaFija) {
    RepMovPrueba w;
    Conductor c(&w);
    auto* combo = c.control<QComboBox>(QStringLiteral("Combo2"));
    ASSERT_NE(combo, nullptr);
    EXPECT_EQ(combo->currentText(), QStringLiteral("TODAS"));
    // TODAS plus the three fixed entries.
    ASSERT_EQ(combo->count(), 4);
    // Chosen by text; only C1 carries DV.
    c.fija(QStringLiteral("Combo2"), QStringLiteral("DV"));
    EXPECT_TRUE(c.pulsa(QStringLiteral("SSCommand1")));
    const QString t = TextoPdf(pdf);
    EXPECT_TRUE(t.contains(QStringLiteral("C1")));
    EXPECT_FALSE(t.contains(QStringLiteral("A1")));
    EXPECT_FALSE(t.contains(QStringLiteral("B1")));
}

// A missing template is reported by its file name and the window stays open, so the user can still
// exit through SSCommand2.
TEST_F(VentanaReporteTest, PlantillaQueFaltaDejaLaVentanaAbierta) {
    QFile::remove(RutaReporte + QStringLiteral("SQLRepMovPrueba.Rpt"));
    RepMovPrueba w;
    Conductor c(&w);
    EXPECT_TRUE(c.pulsa(QStringLiteral("SSCommand1")));
    ASSERT_EQ(mensajes.cuenta(), 1);
    EXPECT_TRUE(mensajes.ultimo().contains(QStringLiteral("SQLRepMovPrueba.Rpt")));
    EXPECT_TRUE(w.isVisible());
    EXPECT_TRUE(c.pulsa(QStringLiteral("SSCommand2")));
    EXPECT_FALSE(w.isVisible());
}

// Writes the day with two digits, the month in Spanish words in lower case, and the four-digit
// year.
TEST(FechaFormula, DiaMesEnLetrasYAnio) {
    EXPECT_EQ(VentanaReporte::FechaFormula(QDate(2026, 3, 5)), QStringLiteral("05 marzo 2026"));
    EXPECT_EQ(VentanaReporte::FechaFormula(QDate(2006, 12, 31)), QStringLiteral("31 diciembre 2006"));
}

}  // namespace
