// "Reporte Consumos Destinos" driven as a user drives it: detail by class,
// destination and item, and the summary by calendar years.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>

#include "PruebaConsumos.h"
#include "comun/Rutinas.h"
#include "issues/RepConsumoDes.h"

using namespace korva;
using namespace korva::prueba;

namespace {

class RepConsumoDesTest : public PruebaConsumos {
  protected:
    void SetUp() override {
        PruebaConsumos::SetUp();
        if (HasFatalFailure()) return;
        // Both designs, detail and summary, must be installed before the window runs, or the test
        // stops here.
        ASSERT_TRUE(InstalaPlantilla(QStringLiteral("SQLRepConsumosDes.Rpt"), RutaReporte));
        ASSERT_TRUE(InstalaPlantilla(QStringLiteral("SQLRepConsumosDesRes.Rpt"), RutaReporte));
        // The detail run covers March 2006. Vouchers dated outside it serve only the summary.
        periodo(QDate(2006, 3, 1), QDate(2006, 3, 31));
        // Issued at 5, returned at 6: 10 × 5 − 4 × 6 = 26.
        vale("VS", "AC", "VQ01", "2006-03-02 10:00:00", {{"A1", "01", 10, 5}, {"B1", "02", 100, 2}});
        // A return. It subtracts 4 at 6 from VQ01's A1, leaving 26.
        vale("DV", "AC", "VQ01", "2006-03-09 10:00:00", {{"A1", "01", 4, 6}});
        // A destination that stands for no machine; delivered late on the end day.
        vale("VS", "AC", "ADM", "2006-03-31 15:30:00", {{"A2", "01", 2, 8.5}});
        // Delivered from warehouse 02. It appears only when 02 is ticked.
        vale("VS", "AC", "CG02", "2006-03-20 10:00:00", {{"A1", "02", 1, 5}});
        // Not counted.
        vale("TS", "AC", "VQ01", "2006-03-03 10:00:00", {{"A1", "01", 30, 5}});
        // State "IN", not "AC": excluded although type, destination and date match.
        vale("VS", "IN", "VQ01", "2006-03-04 10:00:00", {{"A1", "01", 40, 5}});
        // A destination absent from Destinos_T: excluded.
        vale("VS", "AC", "NOEXISTE", "2006-03-05 10:00:00", {{"A1", "01", 50, 5}});
        // Other years, for the summary: after the end date within 2006, the
        // first instant of 2001, the last of 2000, and 2007.
        vale("VS", "AC", "VQ01", "2006-12-31 23:00:00", {{"A1", "01", 7, 5}});
        // A return in 2001, shown in the summary as -3,00 for A2.
        vale("DV", "AC", "ADM", "2001-01-01 00:00:00", {{"A2", "01", 3, 8}});
        vale("VS", "AC", "VQ01", "2003-06-15 10:00:00", {{"B1", "01", 70, 2}});
        // One second before 2001, so it falls outside the six years counted back from 2006.
        vale("VS", "AC", "VQ01", "2000-12-31 23:59:59", {{"A1", "01", 900, 5}});
        vale("VS", "AC", "VQ01", "2007-01-01 00:00:00", {{"A1", "01", 800, 5}});
    }
};

TEST_F(RepConsumoDesTest, CargaConLosNombresDeSusControles) {
    RepConsumoDes w;
    // The Conductor reaches every control by its object name.
    Conductor c(&w);
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Reporte Consumos Destinos"));
    EXPECT_EQ(c.control<QDateEdit>(QStringLiteral("xFecIni"))->date(), QDate(2006, 3, 1));
    auto* destino = c.control<QComboBox>(QStringLiteral("Combo1"));
    ASSERT_NE(destino, nullptr);
    EXPECT_EQ(destino->currentText(), QStringLiteral("TODOS"));
    EXPECT_EQ(destino->itemText(1), QStringLiteral("ADM         Oficina"));
    EXPECT_EQ(c.control<QComboBox>(QStringLiteral("Combo3"))->itemText(2),
              QStringLiteral("G2              Combustibles"));
    EXPECT_EQ(c.control<QComboBox>(QStringLiteral("Combo4"))->currentText(), QStringLiteral("TODAS"));
    EXPECT_EQ(c.texto(QStringLiteral("Text1")), QStringLiteral("TODOS"));
    auto* resumido = c.control<QCheckBox>(QStringLiteral("Check1"));
    ASSERT_NE(resumido, nullptr);
    EXPECT_EQ(resumido->text(), QStringLiteral("Resumido"));
    EXPECT_FALSE(resumido->isChecked());
    EXPECT_EQ(c.texto(QStringLiteral("SSCommand2")), QStringLiteral("Ejecutar"));
    EXPECT_EQ(c.texto(QStringLiteral("SSCommand1")), QStringLiteral("Salir"));
}

TEST_F(RepConsumoDesTest, SinBodegaSuPropioAviso) {
    RepConsumoDes w;
    Conductor c(&w);
    // No warehouse is ticked, in either mode.
    for (bool resumido : {false, true}) {
        c.fija(QStringLiteral("Check1"), resumido);
        EXPECT_TRUE(c.pulsa(QStringLiteral("SSCommand2")));
        EXPECT_EQ(mensajes.ultimo(),
                  QStringLiteral(" Debe seleccionar al menos una Bodega para emitir el listado"));
    }
    // One message per press, and neither work table was created.
    EXPECT_EQ(mensajes.cuenta(), 2);
    EXPECT_FALSE(ExisteTabla(QStringLiteral("INF_CON_SAL")));
    EXPECT_FALSE(ExisteTabla(QStringLiteral("INF_CON_SAL_RES")));
}

TEST_F(RepConsumoDesTest, DetallePorClaseDestinoEItem) {
    RepConsumoDes w;
    Conductor c(&w);
    // Both warehouses are ticked, with 01 current.
    marca(w, {QStringLiteral("01"), QStringLiteral("02")}, QStringLiteral("01"));
    EXPECT_TRUE(c.pulsa(QStringLiteral("SSCommand2")));
    EXPECT_EQ(mensajes.cuenta(), 0) << mensajes.ultimo().toStdString();
    comparaReferencia("SQLRepConsumosDes.txt");
    ASSERT_NE(oCr().ultimo(), nullptr);
    EXPECT_EQ(oCr().ultimo()->encabezado,
              QStringList(QStringLiteral("Desde 01 marzo 2006 hasta 31 marzo 2006")));
    // The class of a destination without a machine is Null in the work table.
    EXPECT_TRUE(db().existe(
        QStringLiteral("SELECT 1 FROM INF_CON_SAL WHERE Destino = 'ADM' AND Descripcion IS NULL")));
    // A1 for VQ01 nets to 26. The transfer, the "IN" voucher and the unknown-destination voucher
    // add nothing.
    EXPECT_DOUBLE_EQ(
        db().valor(
                QStringLiteral("SELECT VALOR FROM INF_CON_SAL WHERE Destino = 'VQ01' AND CodigoItem = 'A1'"))
            .toDouble(),
        26);
    const QString t = TextoPdf(pdf());
    for (const char* s :
         {"Consumos por Destino", "SIN CLASE", "Volquetas", "Destino VQ01 Volqueta 1", "26,00"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(s))) << s << "\n" << t.toStdString();
}

TEST_F(RepConsumoDesTest, FiltrosDelDetalle) {
    struct Caso {
        const char* que;
        // Combo indices: destination 3 is VQ01, group 2 is G2. Column 1 is "Repuestos" (G1) and
        // column 2 is "Combustible" (G2); 0 is the "all" entry in each.
        int destino, grupo, columna;
        const char* item;
        QStringList bodegas;
        QStringList filas;  // destination/item of the work table
    };
    // In "una comilla" the item text carries a quote. It must match nothing, without raising any
    // message.
    const Caso casos[] = {
        {"un destino", 3, 0, 0, "TODOS", {"01", "02"}, {"VQ01/A1", "VQ01/B1"}},
        {"un grupo", 0, 2, 0, "TODOS", {"01", "02"}, {"VQ01/B1"}},
        {"un item", 0, 0, 0, "A2", {"01", "02"}, {"ADM/A2"}},
        {"una comilla", 0, 0, 0, "A1'", {"01", "02"}, {}},
        {"una bodega", 0, 0, 0, "TODOS", {"02"}, {"CG02/A1", "VQ01/B1"}},
        // A column drops group and item, not the destination.
        {"columna con destino", 3, 2, 1, "A2", {"01", "02"}, {"VQ01/A1"}},
        {"columna dos", 0, 0, 2, "TODOS", {"01", "02"}, {"VQ01/B1"}},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.que);
        RepConsumoDes v;
        Conductor c(&v);
        // The first listed warehouse is made current as well as ticked.
        marca(v, k.bodegas, k.bodegas.first());
        c.fija(QStringLiteral("Combo1"), k.destino);
        c.fija(QStringLiteral("Combo3"), k.grupo);
        c.fija(QStringLiteral("Combo4"), k.columna);
        c.llena(QStringLiteral("Text1"), QString::fromLatin1(k.item));
        EXPECT_TRUE(c.pulsa(QStringLiteral("SSCommand2")));
        EXPECT_EQ(mensajes.cuenta(), 0) << mensajes.ultimo().toStdString();
        QStringList filas;
        Consulta rs = db().consulta(
            QStringLiteral("SELECT Destino, CodigoItem FROM INF_CON_SAL ORDER BY Destino, CodigoItem"));
        while (rs.next())
            filas << rs.texto(QStringLiteral("Destino")) + QLatin1Char('/') +
                         rs.texto(QStringLiteral("CodigoItem"));
        EXPECT_EQ(filas, k.filas);
        // Cleared so the next case's message count starts at zero.
        mensajes.limpia();
    }
}

TEST_F(RepConsumoDesTest, ResumenDeSeisAniosCompletos) {
    RepConsumoDes w;
    Conductor c(&w);
    marca(w, {QStringLiteral("01"), QStringLiteral("02")}, QStringLiteral("01"));
    c.fija(QStringLiteral("Check1"), true);
    c.fija(QStringLiteral("xFecIni"), QDate(2006, 12, 1));  // changes nothing but FI
    // An end date earlier than the start date is accepted here; the summary heading uses only the
    // end date.
    c.fija(QStringLiteral("xFecFin"), QDate(2006, 6, 30));
    // The connection's time-out setting is read now, to be compared after the run.
    const QVariant antes = db().valor(db().esPostgres() ? QStringLiteral("SHOW statement_timeout")
                                                        : QStringLiteral("PRAGMA busy_timeout"));
    EXPECT_TRUE(c.pulsa(QStringLiteral("SSCommand2")));
    EXPECT_EQ(mensajes.cuenta(), 0) << mensajes.ultimo().toStdString();
    comparaReferencia("SQLRepConsumosDesRes.txt");
    ASSERT_NE(oCr().ultimo(), nullptr);
    EXPECT_EQ(oCr().ultimo()->encabezado, QStringList(QStringLiteral("Años completos hasta 30 junio 2006")));
    // The summary run leaves report formulas 0 to 7 empty.
    for (int i = 0; i <= 7; ++i) EXPECT_TRUE(oCr().formula(i).isEmpty()) << i;
    // The connection keeps its time-out for every later statement.
    EXPECT_EQ(db().valor(db().esPostgres() ? QStringLiteral("SHOW statement_timeout")
                                           : QStringLiteral("PRAGMA busy_timeout")),
              antes);
    const QString t = TextoPdf(pdf());
    for (const char* s : {"Consumos por Año", "2006", "2001", "-3,00"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(s))) << s << "\n" << t.toStdString();
    // The detail table is not touched by a summary run.
    EXPECT_FALSE(ExisteTabla(QStringLiteral("INF_CON_SAL")));

    // One destination: the vouchers of VQ01 alone (A1 issued 10 and 7,
    // returned 4 in 2006; B1 100 in 2006 and 70 in 2003).
    c.fija(QStringLiteral("Combo1"), 3);
    EXPECT_TRUE(c.pulsa(QStringLiteral("SSCommand2")));
    EXPECT_EQ(mensajes.cuenta(), 0) << mensajes.ultimo().toStdString();
    QStringList filas;
    // With the end date in 2006, AÑO1 holds 2006 and AÑO4 holds 2003. Columns count back one year
    // each.
    Consulta rs = db().consulta(
        QString::fromUtf8("SELECT CodigoItem, AÑO1, AÑO4 FROM INF_CON_SAL_RES ORDER BY CodigoItem"));
    while (rs.next())
        filas << QStringLiteral("%1 %2 %3")
                     .arg(rs.texto(QStringLiteral("CodigoItem")))
                     .arg(rs.value(1).toDouble())
                     .arg(rs.value(2).toDouble());
    // A1 in 2006 is 10 + 7 − 4 = 13, including the December voucher past the end date. The 2000
    // and 2007 vouchers are absent. B1's 100 comes from warehouse 02.
    EXPECT_EQ(filas, (QStringList{QStringLiteral("A1 13 0"), QStringLiteral("B1 100 70")}));
}

}  // namespace
