// "Reporte Compras " driven as the purchasing office drives it: the choice
// of report by its boxes, each work table compared with its reference file,
// the received figures taken from the receptions, and the prints read back.

#include <QApplication>
#include <QCheckBox>
#include <QDateTimeEdit>
#include <QPushButton>
#include <cstring>

#include "AyudaCompras.h"
#include "app/Aperturas.h"
#include "app/MenuTablas.h"
#include "purchasing/RepCompras.h"
#include "purchasing/RepComprasStore.h"

using namespace korva;
using namespace korva::prueba;

namespace {

class RepComprasTest : public PruebaCompras {
  protected:
    void SetUp() override {
        PruebaCompras::SetUp();
        if (HasFatalFailure()) return;
        for (const char* p : {"SQLRepCompras.Rpt", "SQLRepIR.Rpt", "SQLIR.Rpt", "SQLRepFinMes.Rpt"})
            ASSERT_TRUE(InstalaPlantilla(QString::fromLatin1(p), RutaReporte));
        periodo("2024-03-01 00:00", "2024-03-31 00:00");
        rq(100, "D7", {"A1", "B2"});
        // 500: posted, arrived in March on the order itself (legacy loader):
        // 10 x 100 less 10 % and 5 x 200 received, freight 50 / 30, others 20;
        // its lines fall under two accounting groups.
        orden({.numero = 500,
               .proveedor = "N1",
               .destino = "D7",
               .colocado = "2024-03-05 09:00",
               .llegada = "2024-03-10 08:00",
               .factura = "F500",
               .fletePro = 50,
               .fleteTer = 30,
               .otros = 20,
               .tercero = "N3"});
        linea(500, 0, "A1", 10, 100, 10, "I19", 10, 100, "AC");
        linea(500, 1, "B2", 5, 200, 0, "I19", 5, 100, "AC");
        // 501: received but not posted (RE): left out of the supplier report.
        orden({.numero = 501,
               .proveedor = "N1",
               .destino = "D7",
               .colocado = "2024-03-06 09:00",
               .estado = "RE",
               .llegada = "2024-03-11 08:00",
               .factura = "F501"});
        linea(501, 0, "A1", 3, 1000, 0, "I19", 3);
        // 502: received through a reception window: the order carries neither
        // arrival, invoice nor received quantity; its reception does.
        orden({.numero = 502, .proveedor = "N2", .destino = "D7", .colocado = "2024-03-07 09:00"});
        linea(502, 0, "C3", 4, 50, 0, "I0");
        recepcion(502, "R1", "2024-03-12 10:00", {{0, "C3", 4}});
        // 503: posted, arrived in May: outside the period, yet not in a voucher file.
        orden({.numero = 503,
               .proveedor = "N2",
               .destino = "M1",
               .colocado = "2024-02-20 09:00",
               .llegada = "2024-05-01 08:00",
               .factura = "F503",
               .nacional = 0});
        linea(503, 0, "A1", 1, 10, 0, "I19", 1);
        // 504: posted in April and already in a voucher file.
        orden({.numero = 504,
               .proveedor = "N1",
               .destino = "D7",
               .colocado = "2024-03-08 09:00",
               .llegada = "2024-04-09 08:00",
               .factura = "F504",
               .procesadoIR = 1});
        linea(504, 0, "A1", 2, 10, 0, "I19", 2, 100);
        // 505: placed in February for requisition 100: not in March's status.
        orden({.numero = 505,
               .proveedor = "N2",
               .destino = "D7",
               .colocado = "2024-02-15 09:00",
               .estado = "IN"});
        linea(505, 0, "A1", 1, 80, 0, "I19", 0, 100);
    }
    QString volcado(const char* tabla, const char* orden) {
        return VolcadoTabla(db(), QString::fromLatin1(tabla), QString::fromLatin1(orden));
    }
    void compara(const char* tabla, const char* orden, const char* referencia) {
        const QString t = volcado(tabla, orden);
        EXPECT_EQ(t.toStdString(), Referencia(QString::fromLatin1(referencia), t).toStdString());
    }
    double valor(const QString& sql) { return db().valor(sql).toDouble(); }
};

TEST_F(RepComprasTest, AbreConElPeriodoYSusCasillas) {
    RepCompras w;
    Conductor c(&w);
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Reporte Compras "));
    EXPECT_EQ(c.control<QDateTimeEdit>(QStringLiteral("xFecIni"))->dateTime(),
              QDateTime(QDate(2024, 3, 1), QTime(0, 0)));
    EXPECT_EQ(c.control<QDateTimeEdit>(QStringLiteral("xFecFin"))->dateTime(),
              QDateTime(QDate(2024, 3, 31), QTime(0, 0)));
    EXPECT_EQ(c.texto(QStringLiteral("Check3")), QStringLiteral("Informe Mensual"));
    EXPECT_EQ(c.texto(QStringLiteral("Check1")), QStringLiteral("Control de IR"));
    EXPECT_EQ(c.texto(QStringLiteral("Check2")), QStringLiteral("Informe IR "));
    EXPECT_EQ(c.texto(QStringLiteral("SSCommand2")), QStringLiteral("Ejecutar"));
    EXPECT_EQ(c.texto(QStringLiteral("SSCommand1")), QStringLiteral("Salir"));
    EXPECT_EQ(w.Eleccion(), 'A');
    EXPECT_TRUE(c.pulsa(QStringLiteral("SSCommand1")));
    EXPECT_FALSE(w.isVisible());
}

TEST_F(RepComprasTest, LaEleccionVaEnOrdenDByCa) {
    const struct {
        bool mensual, control, informe;
        char reporte;
    } casos[] = {
        {false, false, false, 'A'}, {false, false, true, 'C'}, {false, true, false, 'B'},
        {false, true, true, 'B'},   {true, true, true, 'D'},   {true, false, false, 'D'},
    };
    RepCompras w;
    Conductor c(&w);
    for (const auto& k : casos) {
        w.Check3->setChecked(k.mensual);
        w.Check1IR->setChecked(k.control);
        w.Check2->setChecked(k.informe);
        EXPECT_EQ(w.Eleccion(), k.reporte) << k.mensual << k.control << k.informe;
    }
}

// Report A: the received value at the discounted price without VAT; the
// freights and other costs of an order once, however many lines it has.
TEST_F(RepComprasTest, ComprasPorProveedorDesdeLoRecibido) {
    RepCompras w;
    Conductor c(&w);
    EXPECT_TRUE(c.pulsa(QStringLiteral("SSCommand2")));
    EXPECT_EQ(mensajes.cuenta(), 0) << mensajes.ultimo().toStdString();
    compara("REPCOMP", "SumaDeValor DESC, Proveedor", "repcomp.txt");
    // 10 x 100 less 10 % + 5 x 200.
    EXPECT_DOUBLE_EQ(valor(QStringLiteral("SELECT SumaDeValor FROM REPCOMP WHERE Proveedor = 'N1'")), 1900);
    EXPECT_DOUBLE_EQ(valor(QStringLiteral("SELECT ValorFleteProveedor FROM REPCOMP WHERE Proveedor = 'N1'")),
                     50);
    EXPECT_DOUBLE_EQ(valor(QStringLiteral("SELECT ValorFleteTerceros FROM REPCOMP WHERE Proveedor = 'N1'")),
                     30);
    EXPECT_DOUBLE_EQ(valor(QStringLiteral("SELECT Otros FROM REPCOMP WHERE Proveedor = 'N1'")), 20);
    // The order received through a reception counts: 4 x 50.
    EXPECT_DOUBLE_EQ(valor(QStringLiteral("SELECT SumaDeValor FROM REPCOMP WHERE Proveedor = 'N2'")), 200);
    EXPECT_EQ(oCr().reportFileName(), RutaReporte + QStringLiteral("SQLRepCompras.Rpt"));
    const QString t = salida.texto();
    for (const char* s : {"Compras por Proveedor", "Recibido desde 01 marzo 2024 hasta 31 marzo 2024",
                          "ACME LTDA", "1.900,00", "BETA SA", "200,00", "Total General", "2.100,00"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(s))) << s << "\n" << t.toStdString();
    for (int i = 0; i <= 1; ++i) EXPECT_TRUE(oCr().formula(i).isEmpty()) << i;
}

// The bounds are the pickers' moments, to the second and both included.
TEST_F(RepComprasTest, LosLimitesDelPeriodoVanAlSegundo) {
    RepCompras w;
    Conductor c(&w);
    c.control<QDateTimeEdit>(QStringLiteral("xFecIni"))
        ->setDateTime(QDateTime(QDate(2024, 3, 10), QTime(8, 0, 1)));
    c.control<QDateTimeEdit>(QStringLiteral("xFecFin"))
        ->setDateTime(QDateTime(QDate(2024, 3, 12), QTime(10, 0, 0)));
    EXPECT_TRUE(c.pulsa(QStringLiteral("SSCommand2")));
    // 500 arrived at 08:00:00, a second before the start; 502 at the end itself.
    EXPECT_EQ(Filas(db(), QStringLiteral("SELECT Proveedor, SumaDeValor FROM REPCOMP")),
              QStringList{QStringLiteral("N2:200")});
}

TEST_F(RepComprasTest, UnaOrdenSinLineasNoSumaFletes) {
    orden({.numero = 506,
           .proveedor = "N2",
           .destino = "D7",
           .colocado = "2024-03-08 09:00",
           .llegada = "2024-03-20 08:00",
           .factura = "F506",
           .fletePro = 999,
           .otros = 7});
    RepCompras w;
    Conductor c(&w);
    EXPECT_TRUE(c.pulsa(QStringLiteral("SSCommand2")));
    EXPECT_EQ(
        Filas(db(), QStringLiteral("SELECT Proveedor, SumaDeValor, ValorFleteProveedor, Otros FROM REPCOMP"
                                   " WHERE Proveedor = 'N2'")),
        QStringList{QStringLiteral("N2:200:0:0")});
}

// Report B: every posted line not yet in a voucher file, whatever the dates;
// the period goes only into the formulas.
TEST_F(RepComprasTest, ControlDeIRIgnoraLasFechas) {
    RepCompras w;
    Conductor c(&w);
    c.fija(QStringLiteral("Check1"), true);
    EXPECT_TRUE(c.pulsa(QStringLiteral("SSCommand2")));
    EXPECT_EQ(mensajes.cuenta(), 0) << mensajes.ultimo().toStdString();
    compara("REPCOMDES", "NumeroDoc, CodigoItem", "repcomdes.txt");
    c.control<QDateTimeEdit>(QStringLiteral("xFecIni"))
        ->setDateTime(QDateTime(QDate(2030, 1, 1), QTime(0, 0)));
    c.control<QDateTimeEdit>(QStringLiteral("xFecFin"))
        ->setDateTime(QDateTime(QDate(2030, 1, 2), QTime(0, 0)));
    EXPECT_TRUE(c.pulsa(QStringLiteral("SSCommand2")));
    compara("REPCOMDES", "NumeroDoc, CodigoItem", "repcomdes.txt");
    // The order of a reception window shows its reception's invoice, arrival and quantity.
    EXPECT_EQ(
        Filas(db(), QStringLiteral("SELECT Factura, CantidadRecibida FROM REPCOMDES WHERE NumeroDoc = 502")),
        QStringList{QStringLiteral("R1:4")});
    EXPECT_EQ(oCr().reportFileName(), RutaReporte + QStringLiteral("SQLRepIR.Rpt"));
    EXPECT_TRUE(salida.texto().contains(QStringLiteral("Periodo 01/01/2030 a 02/01/2030")));
}

// Report C: one row per order and pair of accounts, each with the order's
// whole freight; CON_IR_FINAL in the one layout every maker uses.
TEST_F(RepComprasTest, InformeIRPorParDeCuentas) {
    RepCompras w;
    Conductor c(&w);
    c.fija(QStringLiteral("Check2"), true);
    EXPECT_TRUE(c.pulsa(QStringLiteral("SSCommand2")));
    EXPECT_EQ(mensajes.cuenta(), 0) << mensajes.ultimo().toStdString();
    compara("CONIRDE", "NumeroDoc, CtaContable, CuentaContable", "conirde.txt");
    compara("CON_IR_FINAL", "NumeroDoc, CtaContable, CuentaContable", "con_ir_final.txt");
    EXPECT_EQ(Filas(db(), QStringLiteral("SELECT CtaContable, Valor, FletePro, FleteTer FROM CON_IR_FINAL"
                                         " WHERE NumeroDoc = 500 ORDER BY CtaContable")),
              (QStringList{QStringLiteral("143505:900:50:30"), QStringLiteral("145505:1000:50:30")}));
    EXPECT_EQ(oCr().reportFileName(), RutaReporte + QStringLiteral("SQLIR.Rpt"));
    EXPECT_TRUE(salida.texto().contains(QStringLiteral("Informe IR")));
}

// Report D: the requisition lines of orders placed in the period.
TEST_F(RepComprasTest, InformeMensualYSusCasillas) {
    RepCompras w;
    Conductor c(&w);
    EXPECT_TRUE(c.pulsa(QStringLiteral("Check3")));
    EXPECT_FALSE(c.habilitado(QStringLiteral("Check1")));
    EXPECT_FALSE(c.habilitado(QStringLiteral("Check2")));
    // Unticked by hand: the IR boxes stay disabled until a month-end run.
    EXPECT_TRUE(c.pulsa(QStringLiteral("Check3")));
    EXPECT_FALSE(c.habilitado(QStringLiteral("Check1")));
    EXPECT_TRUE(c.pulsa(QStringLiteral("Check3")));
    EXPECT_TRUE(c.pulsa(QStringLiteral("SSCommand2")));
    EXPECT_EQ(mensajes.cuenta(), 0) << mensajes.ultimo().toStdString();
    compara("Consulta_Estado_Pedidos", "REQNUM, CodigoItem, NumeroDoc", "finmes.txt");
    EXPECT_EQ(Filas(db(), QStringLiteral(
                              "SELECT DISTINCT NumeroDoc FROM Consulta_Estado_Pedidos ORDER BY NumeroDoc")),
              (QStringList{QStringLiteral("500"), QStringLiteral("504")}));
    EXPECT_EQ(oCr().reportFileName(), RutaReporte + QStringLiteral("SQLRepFinMes.Rpt"));
    EXPECT_FALSE(c.control<QCheckBox>(QStringLiteral("Check3"))->isChecked());
    EXPECT_TRUE(c.habilitado(QStringLiteral("Check1")));
    EXPECT_TRUE(c.habilitado(QStringLiteral("Check2")));
}

TEST_F(RepComprasTest, UnaPlantillaQueFaltaSeInforma) {
    QFile::remove(RutaReporte + QStringLiteral("SQLRepCompras.Rpt"));
    RepCompras w;
    Conductor c(&w);
    EXPECT_TRUE(c.pulsa(QStringLiteral("SSCommand2")));
    EXPECT_EQ(mensajes.cuenta(), 1);
    EXPECT_TRUE(mensajes.ultimo().contains(QStringLiteral("SQLRepCompras.Rpt")))
        << mensajes.ultimo().toStdString();
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(RepComprasTest, ElMenuMuestraElReporteDetallado) {
    const menu::EntradaMenu* entrada = nullptr;
    for (const menu::EntradaMenu& e : menu::Arbol())
        if (e.nombre && std::strcmp(e.nombre, "mnco12") == 0) entrada = &e;
    ASSERT_NE(entrada, nullptr);
    EXPECT_STREQ(entrada->texto, "Reporte Compras Detallado");
    EXPECT_STREQ(entrada->ventana, "RepCompras");
    EXPECT_FALSE(entrada->oculto);
    ASSERT_TRUE(ExisteVentana(QStringLiteral("RepCompras")));
    QWidget* v = VentanaPorNombre(QStringLiteral("RepCompras"));
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->windowTitle(), QStringLiteral("Reporte Compras "));
}

}  // namespace
