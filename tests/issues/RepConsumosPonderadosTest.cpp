// "Consumos Ponderados" driven as a user drives it: six months of net
// deliveries per item from posted vouchers, compared with reference files.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>

#include "PruebaConsumos.h"
#include "comun/Rutinas.h"
#include "issues/ConsumosStore.h"
#include "issues/RepConsumosPonderados.h"

using namespace korva;
using namespace korva::prueba;

namespace {

// Fixture for weighted consumption. It installs the template, sets the period from November 2025
// to April 2026, and posts vouchers on each edge of the filters. These cover a return netted
// against an issue, types and states that are not consumption, the afternoon of the end day, codes
// without rows, dates just outside the range and a November one year earlier.
class RepConsumosPonderadosTest : public PruebaConsumos {
  protected:
    void SetUp() override {
        PruebaConsumos::SetUp();
        if (HasFatalFailure()) return;
        ASSERT_TRUE(InstalaPlantilla(QStringLiteral("SQLRepPromediosPonderados.Rpt"), RutaReporte));
        periodo(QDate(2025, 11, 1), QDate(2026, 4, 30));
        // An issue of 10 and a return of 4 in November: 6.
        vale("VS", "AC", "VQ01", "2025-11-10 10:00:00", {{"A1", "01", 10, 5}});
        vale("DV", "AC", "VQ01", "2025-11-20 08:00:00", {{"A1", "01", 4, 6}});
        // Not consumption: a transfer out, vouchers not posted.
        vale("TS", "AC", "VQ01", "2025-12-05 09:00:00", {{"A1", "01", 100, 5}});
        // States EN and ER are not counted, and the TS is a transfer, so December has nothing for
        // A1 and MES2 stays Null.
        vale("VS", "EN", "VQ01", "2025-12-06 09:00:00", {{"A1", "01", 50, 5}});
        vale("VS", "ER", "VQ01", "2025-12-07 09:00:00", {{"A1", "01", 60, 5}});
        // Delivered in the afternoon of the end day.
        vale("VS", "AC", "ADM", "2026-04-30 15:30:00", {{"A1", "02", 3, 7}});
        // B1 in January, the third of the six months from November, feeds MES3 with 200.
        vale("VS", "AC", "CG02", "2026-01-15 11:00:00", {{"B1", "01", 200, 2}});
        // A destination and an item without a row.
        vale("VS", "AC", "XX99", "2026-01-16 11:00:00", {{"A1", "01", 1000, 5}});
        vale("VS", "AC", "VQ01", "2026-01-17 11:00:00", {{"ZZ", "01", 1000, 5}});
        // Outside the range, on both sides; November a year earlier.
        vale("VS", "AC", "VQ01", "2026-05-01 00:00:00", {{"A1", "01", 7, 5}});
        vale("VS", "AC", "VQ01", "2025-10-31 23:59:59", {{"A2", "01", 9, 5}});
        // This is the same month number as November 2025 but another year.
        // MasDeUnAnioNoSumaMesesDeAniosDistintos checks it is not added to that November.
        vale("VS", "AC", "VQ01", "2024-11-15 10:00:00", {{"A1", "01", 500, 5}});
        // Beyond the six months, inside a longer range.
        vale("VS", "AC", "VQ01", "2026-06-10 10:00:00", {{"A2", "02", 11, 5}});
    }
};

TEST_F(RepConsumosPonderadosTest, CargaConLosNombresDeSusControles) {
    // The group row is inserted before the window is built, so it must show up in Combo3 when the
    // window loads.
    db().ejecuta(
        QStringLiteral("INSERT INTO GrupoContable (GrupoContab, Detalle) VALUES ('LUBRICANTES', 'Aceites')"));
    RepConsumosPonderados w;
    Conductor c(&w);
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Consumos Ponderados"));
    EXPECT_EQ(c.control<QDateEdit>(QStringLiteral("xFecIni"))->date(), QDate(2025, 11, 1));
    EXPECT_EQ(c.control<QDateEdit>(QStringLiteral("xFecFin"))->date(), QDate(2026, 4, 30));
    auto* columna = c.control<QComboBox>(QStringLiteral("Combo4"));
    ASSERT_NE(columna, nullptr);
    EXPECT_EQ(columna->currentText(), QStringLiteral("TODAS"));
    EXPECT_EQ(columna->itemText(2), QStringLiteral("2  Combustible Flota"));
    auto* grupo = c.control<QComboBox>(QStringLiteral("Combo3"));
    ASSERT_NE(grupo, nullptr);
    EXPECT_EQ(grupo->currentText(), QStringLiteral("TODOS"));
    // Combo3 entries pad the group code to a fixed width before the description; Combo4 uses a
    // shorter gap.
    EXPECT_EQ(grupo->itemText(1), QStringLiteral("G1             Repuestos"));
    EXPECT_EQ(grupo->itemText(3), QStringLiteral("LUBRICANTES    Aceites"));
    EXPECT_EQ(c.texto(QStringLiteral("Text1")), QStringLiteral("TODOS"));
    EXPECT_EQ(c.texto(QStringLiteral("Text2")), QStringLiteral("TODAS"));
    // Here SSCommand2 executes and SSCommand1 exits, the reverse of RepConsumoHtro.
    EXPECT_EQ(c.texto(QStringLiteral("SSCommand2")), QStringLiteral("Ejecutar"));
    EXPECT_EQ(c.texto(QStringLiteral("SSCommand1")), QStringLiteral("Salir"));
    EXPECT_FALSE(c.existe(QStringLiteral("Check1")));
    EXPECT_TRUE(c.habilitado(QStringLiteral("ListView1")));
    ASSERT_EQ(w.ListView1->topLevelItemCount(), 2);
    EXPECT_EQ(w.ListView1->topLevelItem(1)->text(1), QStringLiteral("Taller"));
    // Salir hides the window.
    EXPECT_TRUE(c.pulsa(QStringLiteral("SSCommand1")));
    EXPECT_FALSE(w.isVisible());
}

// No warehouse is checked in ListView1. The run gives a single message, and neither the work table
// nor the PDF is created.
TEST_F(RepConsumosPonderadosTest, SinBodegaAvisaYNoConstruyeNada) {
    RepConsumosPonderados w;
    Conductor c(&w);
    EXPECT_TRUE(c.pulsa(QStringLiteral("SSCommand2")));
    ASSERT_EQ(mensajes.cuenta(), 1);
    EXPECT_EQ(mensajes.ultimo(),
              QStringLiteral("Debe escoger al menos una Bodega para poder emitir el Listado"));
    EXPECT_FALSE(ExisteTabla(QStringLiteral("INF_CON_CPP")));
    EXPECT_FALSE(QFile::exists(pdf()));
}

TEST_F(RepConsumosPonderadosTest, SeisMesesDesdeNoviembre) {
    RepConsumosPonderados w;
    Conductor c(&w);
    // Checks warehouses 01 and 02 and makes 02 the current entry; that entry is what lands in the
    // Bodega column.
    marca(w, {QStringLiteral("01"), QStringLiteral("02")}, QStringLiteral("02"));
    EXPECT_TRUE(c.pulsa(QStringLiteral("SSCommand2")));
    EXPECT_EQ(mensajes.cuenta(), 0) << mensajes.ultimo().toStdString();
    comparaReferencia("SQLRepPromediosPonderados.txt");
    // The work table itself: Null where a month had nothing, the current entry in Bodega.
    Consulta rs = db().consulta(QStringLiteral("SELECT * FROM INF_CON_CPP ORDER BY CodigoItem"));
    ASSERT_TRUE(rs.next());
    EXPECT_EQ(rs.texto(QStringLiteral("CodigoItem")), QStringLiteral("A1"));
    // 10 issued less 4 returned.
    EXPECT_DOUBLE_EQ(rs.numero(QStringLiteral("MES1")), 6);
    EXPECT_TRUE(rs.isNull(QStringLiteral("MES2")));
    // The ADM voucher at 15:30 on April 30 gives 3, so the end day counts whole.
    EXPECT_DOUBLE_EQ(rs.numero(QStringLiteral("MES6")), 3);
    EXPECT_EQ(rs.texto(QStringLiteral("Bodega")), QStringLiteral("02"));
    ASSERT_TRUE(rs.next());
    EXPECT_EQ(rs.texto(QStringLiteral("CodigoItem")), QStringLiteral("B1"));
    // Only A1 and B1 get rows. XX99, ZZ and A2 (dated one second before the start) bring none.
    EXPECT_FALSE(rs.next());
    // The stock history covers every warehouse, whatever the list.
    EXPECT_TRUE(db().existe(QStringLiteral("SELECT 1 FROM CG_REPEXT WHERE Bodega = '02'")));
    // Formulas 0 to 6 stay empty.
    for (int i = 0; i <= 6; ++i) EXPECT_TRUE(oCr().formula(i).isEmpty()) << i;
    const QString t = TextoPdf(pdf());
    for (const char* s : {"Consumos Ponderados", "Filtro aceite", "ACPM", "nov", "abr", "200,00"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(s))) << s << "\n" << t.toStdString();
}

TEST_F(RepConsumosPonderadosTest, FiltrosYColumnas) {
    // One entry per run of the window: the filter inputs and the item codes the work table must
    // end with.
    struct Caso {
        const char* que;
        const char* columna;  // Combo4 entry index, as text
        int grupo;            // Combo3 index
        const char* item;
        const char* nombre;
        QStringList filas;  // item codes of the work table
    };
    const Caso casos[] = {
        {"una bodega", "0", 0, "TODOS", "TODAS", {"A1", "B1"}},
        {"grupo G2", "0", 2, "TODOS", "TODAS", {"B1"}},
        {"item", "0", 0, "A1", "TODAS", {"A1"}},
        {"una comilla en el item", "0", 0, "A1'", "TODAS", {}},
        {"todos en minusculas es un codigo", "0", 0, "todos", "TODAS", {}},
        {"nombre sin importar mayusculas", "0", 0, "TODOS", "aceITE", {"A1"}},
        {"nombre con comilla", "0", 0, "TODOS", "3/4'", {}},
        {"nombre con comodin", "0", 0, "TODOS", "%", {}},
        // A chosen column drops the group, item and name filters.
        {"columna 1", "1", 0, "TODOS", "TODAS", {"A1"}},
        {"columna 2", "2", 1, "A1", "aceite", {"B1"}},
    };
    // Each case builds a new window with only warehouse 01 checked, so nothing carries over
    // between cases.
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.que);
        RepConsumosPonderados w;
        Conductor c(&w);
        marca(w, {QStringLiteral("01")}, QStringLiteral("01"));
        c.fija(QStringLiteral("Combo4"), QString::fromLatin1(k.columna).toInt());
        c.fija(QStringLiteral("Combo3"), k.grupo);
        c.llena(QStringLiteral("Text1"), QString::fromLatin1(k.item));
        c.llena(QStringLiteral("Text2"), QString::fromLatin1(k.nombre));
        EXPECT_TRUE(c.pulsa(QStringLiteral("SSCommand2")));
        EXPECT_EQ(mensajes.cuenta(), 0) << mensajes.ultimo().toStdString();
        QStringList filas;
        Consulta rs = db().consulta(QStringLiteral("SELECT CodigoItem FROM INF_CON_CPP ORDER BY CodigoItem"));
        while (rs.next()) filas << rs.texto(QStringLiteral("CodigoItem"));
        EXPECT_EQ(filas, k.filas);
        // Messages are cleared so the next case starts its count at zero.
        mensajes.limpia();
    }
    // B1 counted once, though its group stands twice in column 2.
    EXPECT_DOUBLE_EQ(
        db().valor(QStringLiteral("SELECT MES3 FROM INF_CON_CPP WHERE CodigoItem = 'B1'")).toDouble(), 200);
}

// Over November 2024 to June 2026 the months are still told apart by year. The 500 of November
// 2024 must not join the 6 of November 2025, and June 2026 now falls inside the range; the
// reference file holds the result.
TEST_F(RepConsumosPonderadosTest, MasDeUnAnioNoSumaMesesDeAniosDistintos) {
    RepConsumosPonderados w;
    Conductor c(&w);
    marca(w, {QStringLiteral("01"), QStringLiteral("02")}, QStringLiteral("01"));
    c.fija(QStringLiteral("xFecIni"), QDate(2024, 11, 1));
    c.fija(QStringLiteral("xFecFin"), QDate(2026, 6, 30));
    EXPECT_TRUE(c.pulsa(QStringLiteral("SSCommand2")));
    EXPECT_EQ(mensajes.cuenta(), 0) << mensajes.ultimo().toStdString();
    comparaReferencia("SQLRepPromediosPonderados-dos-anios.txt");
}

// Leaving Text1 swaps an equivalent code for its item (diesel → B1) and keeps a real code as
// typed.
TEST_F(RepConsumosPonderadosTest, EquivalenciaAlSalirDelItem) {
    RepConsumosPonderados w;
    Conductor c(&w);
    c.enfoca(QStringLiteral("Text1"));
    c.llena(QStringLiteral("Text1"), QStringLiteral("diesel"));
    EXPECT_EQ(c.texto(QStringLiteral("Text1")), QStringLiteral("B1"));
    c.enfoca(QStringLiteral("Text1"));
    c.llena(QStringLiteral("Text1"), QStringLiteral("A1"));
    EXPECT_EQ(c.texto(QStringLiteral("Text1")), QStringLiteral("A1"));
}

// Meses starts at the first day of the month of any date and steps one calendar month at a time,
// so January 31 gives February 1 next, not a day past the month's end. NombreMes turns a month
// number into its three-letter Spanish name.
TEST(ConsumosStoreMeses, SeisMesesCalendarioYSusNombres) {
    struct Caso {
        QDate ini;
        QList<QDate> meses;
        QStringList nombres;
    };
    const Caso casos[] = {
        {QDate(2025, 11, 17),
         {QDate(2025, 11, 1), QDate(2025, 12, 1), QDate(2026, 1, 1), QDate(2026, 2, 1), QDate(2026, 3, 1),
          QDate(2026, 4, 1)},
         {"nov", "dic", "ene", "feb", "mar", "abr"}},
        {QDate(2026, 1, 31),
         {QDate(2026, 1, 1), QDate(2026, 2, 1), QDate(2026, 3, 1), QDate(2026, 4, 1), QDate(2026, 5, 1),
          QDate(2026, 6, 1)},
         {"ene", "feb", "mar", "abr", "may", "jun"}},
    };
    for (const Caso& k : casos) {
        const QList<QDate> meses = ConsumosStore::Meses(k.ini);
        EXPECT_EQ(meses, k.meses);
        QStringList nombres;
        for (const QDate& m : meses) nombres << ConsumosStore::NombreMes(m.month());
        EXPECT_EQ(nombres, k.nombres);
    }
}

}  // namespace
