// "Reporte Detallado Compras" as the purchasing office runs it: order 900
// received under two invoices, an order of a supplier with a seven-character
// Nit, an entered and an annulled reception; REPCOMDES compared with its
// reference, the layout chosen by the ticks, the periods to the second.
#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QPushButton>

#include "AyudaCompras.h"
#include "AyudaReportes.h"
#include "purchasing/RepComprasDestino.h"

using namespace korva;
using namespace korva::prueba;

namespace {

// Fixture for the detailed purchases report. It installs the three layouts and writes a setup file
// with two types and one currency. It then loads four orders and five receptions covering two
// invoices on one order, a seven-character Nit, a reception arriving after the period and an
// annulled one.
class RepComprasDestinoTest : public PruebaCompras {
  protected:
    void SetUp() override {
        PruebaCompras::SetUp();
        if (HasFatalFailure()) return;
        for (const char* p : {"SQLRepComprasDetallado.Rpt", "SQLRepComprasDetalladoResumen.Rpt",
                              "SQLRepComprasDetalladoResumenPro.Rpt"})
            ASSERT_TRUE(InstalaPlantilla(QString::fromLatin1(p), RutaReporte));
        EscribeSetup(QStringLiteral("[TIPOS]\nREPUESTOS\nSERVICIOS\n[MONEDAS]\nPESOS\n"));
        periodo("2024-03-01 00:00", "2024-03-31 00:00");
        // The supplier is marked inactive yet still appears in Combo2. Its Nit is seven characters
        // long.
        db().ejecutaScript(QStringLiteral(
            "INSERT INTO Proveedores_T (Nit, Razonsocial, Direccion, Telefono1, Telefono2, Inactivo) VALUES"
            " ('8001234', 'SIETE SAS', 'CALLE 7', '7777', '7778', 1);"));
        orden({.numero = 900, .proveedor = "N1", .destino = "D7", .colocado = "2024-03-02 10:00"});
        orden({.numero = 901, .proveedor = "8001234", .destino = "D7", .colocado = "2024-03-03 10:00"});
        orden({.numero = 902, .proveedor = "N2", .destino = "M1", .colocado = "2024-03-20 10:00"});
        orden({.numero = 903, .proveedor = "N1", .destino = "D7", .colocado = "2024-03-04 10:00"});
        // Order 900 under F1 (A and B; freight 100 and 20, other 5) and F2 (A; 60).
        Recepcion(900, "F1", "2024-03-05 08:00:00", "AC", 100, 20, 5,
                  {{"A1", 4, 10, "I19"}, {"B2", 2, 50, "I19"}});
        // The second invoice arrives at 09:30:15. The period cases cut one second either side of
        // this moment.
        Recepcion(900, "F2", "2024-03-06 09:30:15", "AC", 60, 0, 0, {{"A1", 6, 10, "I19"}});
        Recepcion(901, "F9", "2024-03-07 11:00:00", "AC", 0, 0, 0, {{"C3", 1, 7, "I0"}});
        // Entered, arriving after the period; annulled within it.
        Recepcion(902, "F3", "2024-04-10 08:00:00", "IN", 9, 0, 0, {{"A1", 3, 11, "I19"}});
        Recepcion(903, "F4", "2024-03-08 08:00:00", "AN", 0, 0, 0, {{"A1", 1, 10, "I19"}});
    }
    struct Linea {
        const char* item;
        double recibida, valor;
        const char* iva;
    };
    // Inserts one reception header, then its lines numbered from 0 in the given order. Every line
    // goes to warehouse 01, references requisition 100, has a 10 discount and an ordered quantity
    // one above the received one: 4 received gives 5 ordered.
    void Recepcion(int numero, const char* factura, const char* llegada, const char* estado, double fletePro,
                   double fleteTer, double otros, std::initializer_list<Linea> lineas) {
        db().ejecuta(
            QStringLiteral("INSERT INTO Recepciones (NumeroDoc, Factura, FechaLlegada, Estado,"
                           " ValorFleteProveedor, ValorFleteTerceros, Otros) VALUES (?, ?, ?, ?, ?, ?, ?)"),
            {numero, QString::fromLatin1(factura), Momento(llegada), QString::fromLatin1(estado), fletePro,
             fleteTer, otros});
        int idx = 0;
        for (const Linea& l : lineas)
            db().ejecuta(
                QStringLiteral("INSERT INTO RecepcionesDetalle (NumeroDoc, Factura, IdxId, CodigoItem,"
                               " Bodega, Requisicion, CantidadPedida, CantidadRecibida, Descuentos, Valor,"
                               " CodigoIva) VALUES (?, ?, ?, ?, '01', 100, ?, ?, 10, ?, ?)"),
                {numero, QString::fromLatin1(factura), idx++, QString::fromLatin1(l.item), l.recibida + 1,
                 l.recibida, l.valor, QString::fromLatin1(l.iva)});
    }
    // The default end is 23:59:59 of the 31st, so no case relies on the picker's own end-of-day
    // handling. A caller can pass any bounds to the second.
    RepComprasDestino* Abre(const char* desde = "2024-03-01 00:00:00",
                            const char* hasta = "2024-03-31 23:59:59") {
        auto* v = Ventanas::instancia<RepComprasDestino>();
        v->fechaIni()->setDateTime(Momento(desde).toDateTime());
        v->fechaFin()->setDateTime(Momento(hasta).toDateTime());
        return v;
    }
    // Joins the header lines of the last print with newlines. Returns an empty string when nothing
    // was printed yet.
    static QString encabezado() {
        return oCr().ultimo() ? oCr().ultimo()->encabezado.join(QLatin1Char('\n')) : QString();
    }
    // Rows come back as NumeroDoc:Factura:CodigoItem:Numero, ordered so that each reception's
    // lines appear by item code.
    QStringList Recibidas() {
        return Filas(db(), QStringLiteral("SELECT NumeroDoc, Factura, CodigoItem, Numero FROM REPCOMDES"
                                          " ORDER BY NumeroDoc, Factura, CodigoItem"));
    }
};

TEST_F(RepComprasDestinoTest, CostsAndNumeroOnEachReceptionsLineZero) {
    RepComprasDestino* v = Abre();
    Conductor c(v);
    EXPECT_EQ(v->windowTitle(), "Reporte Detallado Compras");
    EXPECT_EQ(mensajes.cuenta(), 0) << mensajes.ultimo().toStdString();
    for (const char* n : {"Combo1", "Combo2", "Combo3", "Combo4", "Combo5"})
        EXPECT_EQ(c.texto(QString::fromLatin1(n)), "TODOS") << n;
    EXPECT_EQ(v->filtro(QStringLiteral("Combo5"))->count(), 3);
    QComboBox* proveedores = v->filtro(QStringLiteral("Combo2"));
    // A seven-character Nit is followed by exactly two blanks, with no padding to a fixed width.
    EXPECT_EQ(proveedores->itemText(proveedores->findData(QStringLiteral("8001234"))), "8001234  SIETE SAS");
    EXPECT_EQ(c.texto(QStringLiteral("Check1")), "Resumido");
    EXPECT_EQ(c.texto(QStringLiteral("Check2")), "Envío Proveedor");
    ASSERT_TRUE(c.pulsa(QStringLiteral("SSCommand2")));
    EXPECT_EQ(mensajes.cuenta(), 0) << mensajes.ultimo().toStdString();
    const QString tabla =
        VolcadoTabla(db(), QStringLiteral("REPCOMDES"), QStringLiteral("NumeroDoc, Factura, CodigoItem"));
    EXPECT_EQ(tabla.toStdString(), Referencia(QStringLiteral("repcomdes_destinos.txt"), tabla).toStdString());
    EXPECT_EQ(
        Filas(db(), QStringLiteral("SELECT NumeroDoc, Factura, CodigoItem, Numero, ValorFleteProveedor,"
                                   " ValorFleteTerceros, Otros FROM REPCOMDES ORDER BY NumeroDoc, Factura, "
                                   "CodigoItem")),
        (QStringList{"900:F1:A1:1:100:20:5", "900:F1:B2:0:0:0:0", "900:F2:A1:1:60:0:0",
                     "901:F9:C3:1:0:0:0"}));
    EXPECT_TRUE(oCr().reportFileName().endsWith(QStringLiteral("SQLRepComprasDetallado.Rpt")));
    // The formulas were set for the run and cleared after it.
    EXPECT_EQ(encabezado(), "Desde 01/03/2024 hasta 31/03/2024 23:59:59  Estado TODOS");
    // Formulas 0 to 2 are cleared after the run.
    for (int i = 0; i <= 2; ++i) EXPECT_TRUE(oCr().formula(i).isEmpty()) << i;
}

TEST_F(RepComprasDestinoTest, TheTicksChooseTheLayout) {
    struct Caso {
        bool resumido, envio;
        const char* plantilla;
        const char* referencia;
    };
    // Check1 alone picks Resumen and both boxes pick ResumenPro. Check2 without Check1 changes
    // nothing, so two cases share one reference.
    const Caso casos[] = {
        {false, false, "SQLRepComprasDetallado.Rpt", "repcomdes_detallado.txt"},
        // "Envío Proveedor" alone prints the detailed layout.
        {false, true, "SQLRepComprasDetallado.Rpt", "repcomdes_detallado.txt"},
        {true, false, "SQLRepComprasDetalladoResumen.Rpt", "repcomdes_resumen.txt"},
        {true, true, "SQLRepComprasDetalladoResumenPro.Rpt", "repcomdes_resumenpro.txt"},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.plantilla);
        Conductor c(Abre());
        c.fija(QStringLiteral("Check1"), k.resumido);
        c.fija(QStringLiteral("Check2"), k.envio);
        ASSERT_TRUE(c.pulsa(QStringLiteral("SSCommand2")));
        EXPECT_EQ(mensajes.cuenta(), 0) << mensajes.ultimo().toStdString();
        EXPECT_TRUE(oCr().reportFileName().endsWith(QString::fromLatin1(k.plantilla)));
        const QString t = tabular();
        EXPECT_EQ(t.toStdString(), Referencia(QString::fromLatin1(k.referencia), t).toStdString());
    }
}

TEST_F(RepComprasDestinoTest, StateAndPeriod) {
    struct Caso {
        const char* estado;  // "" TODOS
        const char* desde;
        const char* hasta;
        QStringList filas;
    };
    const Caso casos[] = {
        // "IN" by the order's placement: the reception arriving in April is listed.
        {"IN", "2024-03-01 00:00:00", "2024-03-31 23:59:59", {"902:F3:A1:1"}},
        {"AC",
         "2024-03-01 00:00:00",
         "2024-03-31 23:59:59",
         {"900:F1:A1:1", "900:F1:B2:0", "900:F2:A1:1", "901:F9:C3:1"}},
        // The end picker's time counts to the second.
        {"", "2024-03-01 00:00:00", "2024-03-06 09:30:14", {"900:F1:A1:1", "900:F1:B2:0"}},
        {"", "2024-03-05 08:00:01", "2024-03-06 09:30:15", {"900:F2:A1:1"}},
        // An end at midnight leaves the rest of that day out.
        {"", "2024-03-01 00:00:00", "2024-03-07 00:00:00", {"900:F1:A1:1", "900:F1:B2:0", "900:F2:A1:1"}},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(std::string(k.estado) + " " + k.desde + " " + k.hasta);
        Conductor c(Abre(k.desde, k.hasta));
        c.fija(QStringLiteral("Combo3"), *k.estado ? QVariant(QString::fromLatin1(k.estado)) : QVariant(0));
        ASSERT_TRUE(c.pulsa(QStringLiteral("SSCommand2")));
        EXPECT_EQ(mensajes.cuenta(), 0) << mensajes.ultimo().toStdString();
        EXPECT_EQ(Recibidas(), k.filas);
        EXPECT_TRUE(encabezado().contains(QStringLiteral("Estado ") +
                                          QString::fromLatin1(*k.estado ? k.estado : "TODOS")))
            << encabezado().toStdString();
    }
}

TEST_F(RepComprasDestinoTest, FiltersCompareTheChosenCode) {
    struct Caso {
        const char* control;
        const char* codigo;
        QStringList filas;
    };
    // Combo1 M1 gives nothing because 902, the only M1 order, arrives in April. G2 keeps only the
    // B2 line. SERVICIOS matches no line, while REPUESTOS keeps all four.
    const Caso casos[] = {
        // A seven-character Nit, its name two blanks after it.
        {"Combo2", "8001234", {"901:F9:C3:1"}},
        {"Combo2", "N1", {"900:F1:A1:1", "900:F1:B2:0", "900:F2:A1:1"}},
        {"Combo1", "M1", {}},
        {"Combo4", "G2", {"900:F1:B2:0"}},
        {"Combo5", "SERVICIOS", {}},
        {"Combo5", "REPUESTOS", {"900:F1:A1:1", "900:F1:B2:0", "900:F2:A1:1", "901:F9:C3:1"}},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(std::string(k.control) + " " + k.codigo);
        RepComprasDestino* v = Abre();
        Conductor c(v);
        EligeFiltro(v, c, k.control, k.codigo);
        if (HasFatalFailure()) return;
        ASSERT_TRUE(c.pulsa(QStringLiteral("SSCommand2")));
        EXPECT_EQ(mensajes.cuenta(), 0) << mensajes.ultimo().toStdString();
        EXPECT_EQ(Recibidas(), k.filas);
        // An empty result still rebuilds the table and runs the template.
        if (k.filas.isEmpty()) {
            // When no row survives, the template still prints its no-data text.
            EXPECT_TRUE(tabular().contains(QStringLiteral("No Hay Datos Que Mostrar")));
        }
    }
}

TEST_F(RepComprasDestinoTest, WithoutTheTypesSectionTheListStaysEmpty) {
    // This replaces the file written in SetUp before the window opens, so the window loads a setup
    // with currencies but no types.
    EscribeSetup(QStringLiteral("[MONEDAS]\nPESOS\n"));
    RepComprasDestino* v = Abre();
    Conductor c(v);
    EXPECT_TRUE(mensajes.ultimo().startsWith(QStringLiteral("Error al Cargar Archivo de setup")))
        << mensajes.ultimo().toStdString();
    EXPECT_EQ(c.texto(QStringLiteral("Combo5")), "TODOS");
    EXPECT_EQ(v->filtro(QStringLiteral("Combo5"))->count(), 1);
    ASSERT_TRUE(c.pulsa(QStringLiteral("SSCommand2")));
    EXPECT_EQ(Recibidas().size(), 4);
}

}  // namespace
