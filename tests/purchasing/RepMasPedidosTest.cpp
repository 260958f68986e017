// The item movement ranking as a buyer runs it: warehouses 01 and 02 chosen,
// February 2024, every kind of posted document counted over whole days.
#include <gtest/gtest.h>

#include <QDateTimeEdit>
#include <QPushButton>
#include <QTreeWidget>

#include "AyudaCompras.h"
#include "purchasing/RepMasPedidos.h"
#include "support/Documentos.h"

using namespace korva;
using namespace korva::prueba;

namespace {

// Fixture for the most-requested items report. It creates warehouses 01 to 03 and item stocks,
// then posts transfers, issues, a return, a reception, an entry and two adjustments, mostly in
// February 2024. Each kind lands in its own column of REP10MAS.
class RepMasPedidosTest : public PruebaCompras {
  protected:
    void SetUp() override {
        PruebaCompras::SetUp();
        if (HasFatalFailure()) return;
        ASSERT_TRUE(InstalaPlantilla(QStringLiteral("SQLRepItemMas.Rpt"), RutaReporte));
        Documentos d(db());
        d.Bodega(QStringLiteral("01"));
        d.Bodega(QStringLiteral("02"));
        d.Bodega(QStringLiteral("03"));
        // Each string splits into item and warehouse: "C3/02" gives left(2) = C3 and mid(3) = 02,
        // so C3 is stocked only in 02.
        for (const char* e : {"A1/01", "B2/01", "C3/02", "A1/02"})
            d.Existencia(QString::fromLatin1(e).left(2), QString::fromLatin1(e).mid(3));
        // A posted transfer 01 -> 02 of 5 A1; an entered one is left out.
        d.Traslado(1, QStringLiteral("AC"), F("2024-02-10 09:00:00"), QStringLiteral("01"),
                   QStringLiteral("02"));
        d.LineaTraslado(1, 0, QStringLiteral("A1"), 5, 1);
        d.Traslado(2, QStringLiteral("IN"), F("2024-02-10 09:00:00"), QStringLiteral("01"),
                   QStringLiteral("02"));
        // Transfer 2 is entered but not posted. Its 50 units must not reach the transfer columns,
        // which stay at 5.
        d.LineaTraslado(2, 0, QStringLiteral("A1"), 50, 1);
        // Issues of A1 from 01: the last day at 23:30 counts, the day after at 00:00 does not;
        // the first day at 00:00 counts; one from warehouse 03 does not.
        d.Vale(10, QStringLiteral("VS"), QStringLiteral("AC"), F("2024-02-29 23:30:00"));
        // Issue 10 sits 30 minutes before the end of February 29 and counts. Issue 11, at 00:00 on
        // March 1, does not count.
        d.LineaVale(10, 0, QStringLiteral("A1"), QStringLiteral("01"), 3, 3);
        d.Vale(11, QStringLiteral("VS"), QStringLiteral("AC"), F("2024-03-01 00:00:00"));
        d.LineaVale(11, 0, QStringLiteral("A1"), QStringLiteral("01"), 7, 7);
        // This TS from warehouse 02 at the first instant of the period adds 1 to A1's VS column.
        // Warehouse 03's issue 13 adds nothing because 03 is not chosen.
        d.Vale(12, QStringLiteral("TS"), QStringLiteral("AC"), F("2024-02-01 00:00:00"));
        d.LineaVale(12, 0, QStringLiteral("A1"), QStringLiteral("02"), 1, 1);
        d.Vale(13, QStringLiteral("VS"), QStringLiteral("AC"), F("2024-02-15 10:00:00"));
        d.LineaVale(13, 0, QStringLiteral("A1"), QStringLiteral("03"), 40, 40);
        // A return of 2 B2.
        d.Vale(14, QStringLiteral("DV"), QStringLiteral("AC"), F("2024-02-20 10:00:00"));
        d.LineaVale(14, 0, QStringLiteral("B2"), QStringLiteral("01"), 2, 2);
        // A posted reception of 4 A1, an entry of 6 B2, adjustments D 8 and C 1 of A1.
        d.Recepcion(900, QStringLiteral("F1"), QStringLiteral("AC"), F("2024-02-05 08:00:00"));
        d.LineaRecepcion(900, QStringLiteral("F1"), 0, QStringLiteral("A1"), QStringLiteral("02"), 4, 10);
        d.Entrada(20, QStringLiteral("AC"), F("2024-02-06 08:00:00"));
        d.LineaEntrada(20, 0, QStringLiteral("B2"), QStringLiteral("01"), 6, 10);
        d.Ajuste(30, QStringLiteral("AC"), F("2024-02-07 08:00:00"));
        // The D adjustment of 8 in 01 and the C adjustment of 1 in 02 fill the JD and JC columns
        // of A1.
        d.LineaAjuste(30, 0, QStringLiteral("D"), QStringLiteral("A1"), QStringLiteral("01"), 8, 1);
        d.LineaAjuste(30, 1, QStringLiteral("C"), QStringLiteral("A1"), QStringLiteral("02"), 1, 1);
    }
    RepMasPedidos* Abre() {
        auto* v = Ventanas::instancia<RepMasPedidos>();
        // Only dates are set, and the report counts whole days from February 1 to February 29.
        v->fechaIni()->setDate(QDate(2024, 2, 1));
        v->fechaFin()->setDate(QDate(2024, 2, 29));
        return v;
    }
    // Selects every warehouse whose code is in the list and deselects all the others, so a call
    // fully replaces the earlier choice.
    static void Elige(RepMasPedidos* v, const QStringList& bodegas) {
        for (int i = 0; i < v->ListView1->topLevelItemCount(); ++i)
            v->ListView1->topLevelItem(i)->setSelected(
                bodegas.contains(v->ListView1->topLevelItem(i)->text(0)));
    }
};

TEST_F(RepMasPedidosTest, CountsEveryKindOverWholeDays) {
    RepMasPedidos* v = Abre();
    Conductor c(v);
    EXPECT_EQ(v->windowTitle(), "Reporte más Pedidos");
    EXPECT_EQ(c.texto(QStringLiteral("Combo4")), "TODOS");
    Elige(v, {QStringLiteral("01"), QStringLiteral("02")});
    ASSERT_TRUE(c.pulsa(QStringLiteral("Command1")));
    EXPECT_EQ(mensajes.cuenta(), 0) << mensajes.ultimo().toStdString();
    // The items of 01 only; movements of 01 and 02.
    const QString tabla = VolcadoTabla(db(), QStringLiteral("REP10MAS"), QStringLiteral("CodigoItem"));
    EXPECT_EQ(tabla, Referencia(QStringLiteral("rep10mas.txt"), tabla));
    // For A1, VS is 3 (issue 10) plus 1 (issue 12), giving 4. CO 4 comes from reception 900, and
    // BS and BE are both 5 from transfer 1. FecIni stores the second before the start: 01/31/2024
    // 23:59:59. B2 gets its return of 2 and its entry of 6.
    EXPECT_EQ(
        Filas(db(), QStringLiteral("SELECT CodigoItem, FecIni, Bodega, VS, DV, CO, TE, BS, BE, JD, JC FROM "
                                   "REP10MAS ORDER BY CodigoItem")),
        (QStringList{"A1:01/31/2024 23:59:59:01:4:0:4:0:5:5:8:1",
                     "B2:01/31/2024 23:59:59:01:0:2:0:6:0:0:0:0"}));
}

TEST_F(RepMasPedidosTest, NoWarehouseLeavesTheTable) {
    RepMasPedidos* v = Abre();
    Conductor c(v);
    // With only 02 chosen, the rows list the items stocked in 02: A1 and C3.
    Elige(v, {QStringLiteral("02")});
    ASSERT_TRUE(c.pulsa(QStringLiteral("Command1")));
    EXPECT_EQ(Filas(db(), QStringLiteral("SELECT CodigoItem, Bodega FROM REP10MAS ORDER BY CodigoItem")),
              (QStringList{"A1:02", "C3:02"}));
    // Running with nothing selected shows the message and leaves the previous run's rows in
    // REP10MAS unchanged.
    Elige(v, {});
    ASSERT_TRUE(c.pulsa(QStringLiteral("Command1")));
    EXPECT_EQ(mensajes.ultimo(), "Debe Escoger al menos Una Bodega");
    EXPECT_EQ(Filas(db(), QStringLiteral("SELECT CodigoItem, Bodega FROM REP10MAS ORDER BY CodigoItem")),
              (QStringList{"A1:02", "C3:02"}));
    EXPECT_TRUE(c.habilitado(QStringLiteral("Command1")));
}

}  // namespace
