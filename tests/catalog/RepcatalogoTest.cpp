// The catalogue reports as a user runs them: choices made in the window, then
// the work table, the stock history tables and the printed lines checked.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDateEdit>
#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QRadioButton>
#include <QTreeWidget>

#include "Impresion.h"
#include "catalog/Repcatalogo.h"
#include "comun/ControlReporte.h"
#include "comun/Estado.h"
#include "platform/Reporte.h"
#include "support/BaseDatosPrueba.h"
#include "support/Documentos.h"
#include "support/TextoPdf.h"

using namespace korva;
using namespace korva::prueba;

namespace {

// The window, with the formulas of its last run in view.
class RepcatalogoVisto : public Repcatalogo {
  public:
    using Repcatalogo::formulas;
};

// Reports are written to a PDF in the test folder, from four installed templates. Existencias
// stores 999 everywhere, a value the reports must never show; the real stock comes from the
// adjustments below. Item C has no unit.
class RepcatalogoTest : public PruebaBD {
  protected:
    void SetUp() override {
        PruebaBD::SetUp();
        if (HasFatalFailure()) return;
        pdf = QDir(carpeta()).filePath(QStringLiteral("catalogo.pdf"));
        FijaDestinoReportes(DestinoReporte::Archivo, pdf);
        // An assertion failure here returns from SetUp, leaving w and c unset.
        for (const char* p :
             {"SQLCatalogo.Rpt", "SQLCatalogo_Resumen.Rpt", "SQLCatalogoMinimo.Rpt", "SQLCatalogoFisi.Rpt"})
            ASSERT_TRUE(InstalaPlantilla(QString::fromLatin1(p), RutaReporte));
        Documentos doc(db());
        for (const char* b : {"01", "02", "03"}) doc.Bodega(QString::fromLatin1(b));
        // Accounting groups of 7 characters, as the demo company keeps them.
        db().ejecutaScript(QStringLiteral(
            "INSERT INTO Unidades (CodigoUnidad, Descripcion) VALUES ('UN', 'Unidad');"
            "INSERT INTO GrupoM (GrupoM, Detalle) VALUES ('M1', 'Mecanicos'), ('M2', 'Electricos');"
            "INSERT INTO GrupoS (GrupoS, Detalle) VALUES ('S1', 'General');"
            "INSERT INTO GrupoD (GrupoD, Detalle) VALUES ('D1', 'Varios');"
            "INSERT INTO GrupoContable (GrupoContab, Detalle) VALUES ('1435001', 'Repuestos'), "
            "('1435002', 'Lubricantes');"
            "INSERT INTO Catalogo (CodigoItem, Descripcion, Unidad, Minimo, GrupoInventarioM, "
            "GrupoInventarioS,"
            " GrupoInventarioD, GrupoContable) VALUES "
            "('A', 'Rodamiento', 'UN', 100, 'M1', 'S1', 'D1', '1435001'),"
            "('B', 'Aceite', 'UN', 0, 'M2', 'S1', 'D1', '1435002'),"
            "('C', 'Sin unidad', NULL, 5, 'M1', 'S1', 'D1', '1435001');"
            "INSERT INTO Existencias (CodigoItem, Bodega, Ubicacion, Existencia) VALUES "
            "('A', '01', 'A1', 999), ('A', '02', 'A10', 999), ('A', '03', 'B1', 999),"
            "('B', '01', 'A2', 999), ('B', '02', 'A3', 999), ('C', '01', 'A1', 999);"
            "INSERT INTO Equivalencias (CodigoItem, IdxId, Equivalencia, Reemplaza) VALUES ('A', 0, 'SKF-1', "
            "0),"
            " ('A', 1, 'FAG-1', 1);"));
        // Adjustment lines carry a quantity and a cost: A gets 30 in 01 at 2.5 (worth 75) and B
        // gets 5 in 01 at 10 (worth 50).
        doc.Ajuste(1, "AC", F("2025-01-10 09:00:00"));
        doc.LineaAjuste(1, 0, "D", "A", "01", 30, 2.5);
        doc.LineaAjuste(1, 1, "D", "B", "01", 5, 10);
        // Dated March, so a cut-off of 1 February leaves A's 7 in 02 at 3 (worth 21) out.
        doc.Ajuste(2, "AC", F("2025-03-10 09:00:00"));
        doc.LineaAjuste(2, 0, "D", "A", "02", 7, 3);
        // The driver is reset before the window in TearDown, so it never outlives the window it
        // points at.
        w = std::make_unique<RepcatalogoVisto>();
        c = std::make_unique<Conductor>(w.get());
    }
    void TearDown() override {
        c.reset();
        w.reset();
        FijaDestinoReportes(DestinoReporte::Plantilla);
        // Resets the default locale, which one test changes to German.
        QLocale::setDefault(QLocale::c());
        PruebaBD::TearDown();
    }

    // Selects exactly the listed warehouses and deselects the rest; an empty list selects none.
    void Selecciona(const QStringList& bodegas) {
        for (int i = 0; i < w->ListView1->topLevelItemCount(); ++i) {
            QTreeWidgetItem* it = w->ListView1->topLevelItem(i);
            it->setSelected(bodegas.contains(it->text(0)));
        }
    }
    bool Ejecuta() {
        mensajes.limpia();
        // True only when the click happened, no message box appeared and a report was produced.
        return c->pulsa(QStringLiteral("SSCommand1")) && mensajes.cuenta() == 0 && oCr().ultimo();
    }
    // Item/warehouse rows of the work table, with the stock and cost now.
    QStringList Trabajo() {
        QStringList filas;
        Consulta rs =
            db().consulta(QStringLiteral("SELECT CodigoItem, Bodega, Existencia, Disponibles, ValorPromedio, "
                                         "GDetalle, Eq FROM CON_CATALOGO_T "
                                         "ORDER BY CodigoItem, Bodega"));
        while (rs.next())
            filas << QStringLiteral("%1/%2 %3 %4 %5 %6 %7")
                         .arg(rs.texto(QStringLiteral("CodigoItem")), rs.texto(QStringLiteral("Bodega")),
                              TextoNumero(rs.numero(QStringLiteral("Existencia"))),
                              TextoNumero(rs.numero(QStringLiteral("Disponibles"))),
                              TextoNumero(rs.numero(QStringLiteral("ValorPromedio"))),
                              rs.texto(QStringLiteral("GDetalle")), rs.texto(QStringLiteral("Eq")));
        return filas;
    }
    QStringList ItemsTrabajo() {
        QStringList filas;
        Consulta rs = db().consulta(
            QStringLiteral("SELECT CodigoItem, Bodega FROM CON_CATALOGO_T ORDER BY CodigoItem, Bodega"));
        while (rs.next())
            filas << rs.texto(QStringLiteral("CodigoItem")) + QLatin1Char('/') +
                         rs.texto(QStringLiteral("Bodega"));
        return filas;
    }
    // The distinct warehouses written to CG_REPEXT by the last run.
    QStringList BodegasHistoria() {
        QStringList b;
        Consulta rs = db().consulta(QStringLiteral("SELECT DISTINCT Bodega FROM CG_REPEXT ORDER BY Bodega"));
        while (rs.next()) b << rs.texto(QStringLiteral("Bodega"));
        return b;
    }
    QString Plantilla() const {
        // The template's file name, or an empty string when nothing was printed.
        return oCr().ultimo() ? QFileInfo(oCr().ultimo()->plantilla.archivo).fileName() : QString();
    }
    QStringList Detalles() const {
        QStringList out;
        if (!oCr().ultimo()) return out;
        // Keeps only the detail lines of the tabular text, the ones beginning "D\t".
        for (const QString& l : oCr().ultimo()->textoTabular().split(QLatin1Char('\n')))
            if (l.startsWith(QLatin1String("D\t"))) out << l;
        return out;
    }

    QString pdf;
    std::unique_ptr<RepcatalogoVisto> w;
    std::unique_ptr<Conductor> c;
};

TEST_F(RepcatalogoTest, NoWarehouseMeansAllOfThem) {
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Reporte Catálogo"));
    // Defaults: today's date, SSOption3 chosen and every accounting group.
    EXPECT_EQ(w->xFecha->date(), QDate::currentDate());
    EXPECT_TRUE(w->SSOption3->isChecked());
    EXPECT_EQ(c->texto("Combo4"), QStringLiteral("TODOS"));
    ASSERT_TRUE(Ejecuta()) << mensajes.ultimo().toStdString();
    // Stock and cost now, not the stored 999; C has no unit and stays out.
    EXPECT_EQ(Trabajo(),
              QStringList({"A/01 30 30 2.5 Repuestos SKF-1, FAG-1", "A/02 7 7 3 Repuestos SKF-1, FAG-1",
                           "A/03 0 0 0 Repuestos SKF-1, FAG-1", "B/01 5 5 10 Lubricantes ",
                           "B/02 0 0 0 Lubricantes "}));
    // Only 01 and 02 have movements, so 03 has no history rows.
    EXPECT_EQ(BodegasHistoria(), QStringList({"01", "02"}));
    EXPECT_TRUE(w->Check2->isChecked());
    EXPECT_EQ(Plantilla(), QStringLiteral("SQLCatalogo.Rpt"));
    // The date formula uses Spanish month names in dd-MMM-yyyy form.
    const QString hoy =
        QLocale(QLocale::Spanish).toString(QDate::currentDate(), QStringLiteral("dd-MMM-yyyy"));
    EXPECT_EQ(w->formulas(), QStringList({"EX='True'", "FE='" + hoy + "'", "GC=''"}));
    // Items with stock only, valued at their latest cost.
    EXPECT_EQ(Detalles(), QStringList({"D\tA\tRodamiento\tUnidad\tA1\t30,00\t75,00\tSKF-1, FAG-1",
                                       "D\tB\tAceite\tUnidad\tA2\t5,00\t50,00\t",
                                       "D\tA\tRodamiento\tUnidad\tA10\t7,00\t21,00\tSKF-1, FAG-1"}));
    EXPECT_TRUE(TextoPdf(pdf).contains(QStringLiteral("Rodamiento")));
}

TEST_F(RepcatalogoTest, TwoWarehousesAndACutOffInThePast) {
    // Selects 01 and 03, sets a cut-off of 1 February 2025 and picks SSOption2.
    Selecciona({"01", "03"});
    c->fija(QStringLiteral("xFecha"), QDate(2025, 2, 1));
    c->fija(QStringLiteral("SSOption2"), true);
    ASSERT_TRUE(Ejecuta()) << mensajes.ultimo().toStdString();
    EXPECT_EQ(ItemsTrabajo(), QStringList({"A/01", "A/03", "B/01"}));
    // 03 has no movement at all, so only 01 reaches the history table.
    EXPECT_EQ(BodegasHistoria(), QStringList({"01"}));
    EXPECT_FALSE(w->Check2->isChecked());
    EXPECT_EQ(w->formulas()[0], QStringLiteral("EX='False'"));
    EXPECT_EQ(
        w->formulas()[1],
        "FE='" + QLocale(QLocale::Spanish).toString(QDate(2025, 2, 1), QStringLiteral("dd-MMM-yyyy")) + "'");
    // "Todos" prints the items without stock too; the cut-off leaves out March.
    EXPECT_EQ(Detalles().size(), 3);

    // A second run replaces the work table. Warehouse 02's only movement is after the cut-off, so
    // its history is empty.
    Selecciona({"02"});
    ASSERT_TRUE(Ejecuta());
    EXPECT_EQ(ItemsTrabajo(), QStringList({"A/02", "B/02"}));
    EXPECT_EQ(db().valor(QStringLiteral("SELECT COUNT(*) FROM CG_REPEXT")).toInt(), 0);
}

TEST_F(RepcatalogoTest, SevenCharacterGroupFiltersOnItsWholeCode) {
    // Runs under a non-C default locale.
    QLocale::setDefault(QLocale(QLocale::German));
    c->escribe(QStringLiteral("Combo4"), QStringLiteral("1435001 Repuestos"));
    ASSERT_TRUE(Ejecuta()) << mensajes.ultimo().toStdString();
    // Only A is in group 1435001: B is elsewhere, and C, though in the group, has no unit.
    EXPECT_EQ(ItemsTrabajo(), QStringList({"A/01", "A/02", "A/03"}));
    EXPECT_EQ(w->formulas()[0], QStringLiteral("EX='True'"));
    EXPECT_EQ(w->formulas()[2], QStringLiteral("GC='Repuestos'"));
    // The report header names the group by its description.
    EXPECT_EQ(oCr().ultimo()->encabezado.value(1), QStringLiteral("Grupo Contable: Repuestos"));

    // Filters combine: M2 together with 1435001 matches no item.
    c->escribe(QStringLiteral("Combo1"), QStringLiteral("M2 Electricos"));
    ASSERT_TRUE(Ejecuta());
    EXPECT_TRUE(ItemsTrabajo().isEmpty());
}

TEST_F(RepcatalogoTest, SummaryIgnoresGroupMinimumAndLocation) {
    // Each of these (group, minimum flag, location range Z1 to Z9) would shrink the list if it
    // applied. The summary ignores them and lists every selected row.
    c->escribe(QStringLiteral("Combo4"), QStringLiteral("1435002 Lubricantes"));
    c->fija(QStringLiteral("Check1"), true);
    c->escribe(QStringLiteral("oUbicacionInicial"), QStringLiteral("Z1"));
    c->escribe(QStringLiteral("oUbicacionFinal"), QStringLiteral("Z9"));
    c->fija(QStringLiteral("xResumen"), true);
    Selecciona({"01", "02"});
    ASSERT_TRUE(Ejecuta()) << mensajes.ultimo().toStdString();
    EXPECT_EQ(ItemsTrabajo(), QStringList({"A/01", "A/02", "B/01", "B/02"}));
    EXPECT_EQ(Plantilla(), QStringLiteral("SQLCatalogo_Resumen.Rpt"));
    EXPECT_EQ(w->formulas().size(), 2);
    // One line per detail row with its group code, description, a count of 1 and the value: 75, 50
    // and 21.
    EXPECT_EQ(Detalles(), QStringList({"D\t1435001\tRepuestos\t1\t75,00", "D\t1435002\tLubricantes\t1\t50,00",
                                       "D\t1435001\tRepuestos\t1\t21,00"}));

    // With the minimum list too, the minimum list prints over the unfiltered table.
    c->fija(QStringLiteral("xMin"), true);
    ASSERT_TRUE(Ejecuta());
    EXPECT_EQ(Plantilla(), QStringLiteral("SQLCatalogoMinimo.Rpt"));
    EXPECT_TRUE(w->formulas().isEmpty());
    // The minimum list prints over the unfiltered table, all four rows of 01 and 02.
    EXPECT_EQ(ItemsTrabajo().size(), 4);
}

TEST_F(RepcatalogoTest, MinimumListTakesTheStockNow) {
    c->fija(QStringLiteral("xMin"), true);
    ASSERT_TRUE(Ejecuta()) << mensajes.ultimo().toStdString();
    // B has no minimum; A is under 100 everywhere, whatever the stored 999 says.
    EXPECT_EQ(ItemsTrabajo(), QStringList({"A/01", "A/02", "A/03"}));
    EXPECT_EQ(Plantilla(), QStringLiteral("SQLCatalogoMinimo.Rpt"));
    // Minimum 100, stock 30, shortfall 70.
    EXPECT_EQ(Detalles().first(), QStringLiteral("D\tA\tRodamiento\tUnidad\tA1\t100,00\t30,00\t70,00"));
}

TEST_F(RepcatalogoTest, LocationRangeComparesAsText) {
    EXPECT_TRUE(c->habilitado(QStringLiteral("oUbicacionInicial")));
    c->fija(QStringLiteral("Check1"), true);
    c->escribe(QStringLiteral("oUbicacionInicial"), QStringLiteral("A1"));
    c->escribe(QStringLiteral("oUbicacionFinal"), QStringLiteral("A2"));
    c->fija(QStringLiteral("xFis"), true);
    ASSERT_TRUE(Ejecuta()) << mensajes.ultimo().toStdString();
    // A10 lies between A1 and A2.
    EXPECT_EQ(ItemsTrabajo(), QStringList({"A/01", "A/02", "B/01"}));
    EXPECT_EQ(Plantilla(), QStringLiteral("SQLCatalogoFisi.Rpt"));
    EXPECT_EQ(w->formulas(), QStringList({"EX='True'"}));
    // The physical-count template ends with a count column.
    EXPECT_EQ(oCr().ultimo()->plantilla.columnas.last().titulo, QStringLiteral("Conteo Físico"));

    c->fija(QStringLiteral("Check1"), false);
    // Unchecking Check1 disables the range and drops its filter, so all five rows return.
    EXPECT_FALSE(c->habilitado(QStringLiteral("oUbicacionInicial")));
    ASSERT_TRUE(Ejecuta());
    EXPECT_EQ(ItemsTrabajo().size(), 5);
}

TEST_F(RepcatalogoTest, FailureIsShown) {
    // Without GrupoD the run fails, and the window must report the failure in a single box under
    // its own title.
    db().ejecuta(QStringLiteral("DROP TABLE GrupoD"));
    mensajes.limpia();
    c->pulsa(QStringLiteral("SSCommand1"));
    ASSERT_EQ(mensajes.cuenta(), 1);
    EXPECT_EQ(mensajes.mostrados.first().titulo, QStringLiteral("Reporte Catálogo"));
}

}  // namespace
