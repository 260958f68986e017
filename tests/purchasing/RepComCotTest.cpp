// "Reporte Seguimiento Compras" as an auditor runs it: the orders placed in
// March set against their requisitions and quotations, narrowed by
// destination, supplier and item; IMP_COMCOT compared with its reference.
#include <QApplication>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QPushButton>
#include <cstring>

#include "AyudaCompras.h"
#include "AyudaReportes.h"
#include "app/Aperturas.h"
#include "app/MenuTablas.h"
#include "purchasing/RepComCot.h"

using namespace korva;
using namespace korva::prueba;

namespace {

// Fixture for the purchasing-follow-up report. It installs the report's template and sets the
// period to March. It then loads one destination, three quotations, two requisitions and four
// one-line orders, so that only orders 600 and 601 fall inside the period.
class RepComCotTest : public PruebaCompras {
  protected:
    void SetUp() override {
        PruebaCompras::SetUp();
        if (HasFatalFailure()) return;
        ASSERT_TRUE(InstalaPlantilla(QStringLiteral("SQLRepComCot.Rpt"), RutaReporte));
        periodo("2024-03-01 00:00", "2024-03-31 00:00");
        // D12 gives order 601 a three-character destination. Both the padded Combo1 label and the
        // Combo1 filter cases read it.
        db().ejecutaScript(QStringLiteral(
            "INSERT INTO Destinos_T (CodigoDestino, Descripcion, Tipo) VALUES ('D12', 'PLANTA', 'CC');"
            "INSERT INTO Cotizaciones (CodigoItem, Nit, NoCotizacion, ValorCotizado, Moneda, Fecha) VALUES"
            " ('A1', 'N1', 'Q1', 95, 'PESOS', '2024-02-20 00:00:00'),"
            " ('B2', 'N2', 'Q2', 40, 'PESOS', '2024-02-21 00:00:00'),"
            " ('B2', 'N1', 'Q9', 41, 'PESOS', '2024-02-21 00:00:00');"));
        // Requisition 100 is for D7 with item A1, and 101 is for D12 with item B2. The last
        // argument of each linea call below repeats one of these two numbers.
        rq(100, "D7", {"A1"});
        rq(101, "D12", {"B2"});
        // 600: placed on the last day in the afternoon; 601 for the three-character destination;
        // 602 the day after the period, 603 the minute before it.
        const Orden ordenes[] = {
            {.numero = 600, .proveedor = "N1", .destino = "D7", .colocado = "2024-03-31 15:00"},
            {.numero = 601, .proveedor = "N2", .destino = "D12", .colocado = "2024-03-10 09:00"},
            {.numero = 602, .proveedor = "N1", .destino = "D7", .colocado = "2024-04-01 00:00"},
            {.numero = 603, .proveedor = "N2", .destino = "D7", .colocado = "2024-02-29 23:59"}};
        for (const Orden& o : ordenes) orden(o);
        linea(600, 0, "A1", 10, 96, 0, "I19", 0, 100);
        linea(601, 0, "B2", 5, 40, 0, "I19", 0, 101);
        linea(602, 0, "A1", 1, 96, 0, "I19", 0, 100);
        linea(603, 0, "B2", 1, 40, 0, "I19", 0, 101);
        // Each order takes a quotation from its own supplier: orders of N1 get Q1 and all others
        // get Q2. So IMP_COMCOT reads Q1 for order 600 and Q2 for order 601.
        db().ejecuta(
            QStringLiteral("UPDATE Compras SET Cotizacion = CASE WHEN Proveedor = 'N1' THEN 'Q1' "
                           "ELSE 'Q2' END"));
    }
    RepComCot* Abre() { return Ventanas::instancia<RepComCot>(); }
    // Looks an entry up by its data code, since the visible labels carry padding and the supplier
    // or destination name. Returns -1 when no entry has that code.
    static int Entrada(QComboBox* cb, const char* codigo) {
        return cb->findData(QString::fromLatin1(codigo));
    }
    // Each row comes back as NumeroDoc:CodigoItem:NoCotizacion in order and line order, e.g.
    // "600:A1:Q1". An empty list means the run wrote no rows.
    QStringList Ordenes() {
        return Filas(db(),
                     QStringLiteral("SELECT NumeroDoc, CodigoItem, NoCotizacion FROM IMP_COMCOT ORDER BY "
                                    "NumeroDoc, IdxId"));
    }
};

TEST_F(RepComCotTest, TheWholeLastDayAndNoFormula) {
    RepComCot* v = Abre();
    Conductor c(v);
    EXPECT_EQ(v->windowTitle(), "Reporte Seguimiento Compras");
    // Both pickers open on the period set in SetUp. The end shows March 31 even though the period
    // was given as 00:00 of that day.
    EXPECT_EQ(v->fechaIni()->date(), QDate(2024, 3, 1));
    EXPECT_EQ(v->fechaFin()->date(), QDate(2024, 3, 31));
    for (const char* n : {"Combo1", "Combo2", "xCodItem"})
        EXPECT_EQ(c.texto(QString::fromLatin1(n)), "TODOS");
    EXPECT_EQ(c.texto(QStringLiteral("SSCommand2")), "Ejecutar");
    EXPECT_EQ(c.texto(QStringLiteral("SSCommand1")), "Salir");
    // Destinations padded to 10 and a blank; suppliers padded to 15 and two blanks.
    EXPECT_EQ(
        v->filtro(QStringLiteral("Combo1"))->itemText(Entrada(v->filtro(QStringLiteral("Combo1")), "D12")),
        "D12        PLANTA");
    EXPECT_EQ(v->filtro(QStringLiteral("Combo2"))->itemText(1), "N1               ACME LTDA");
    ASSERT_TRUE(c.pulsa(QStringLiteral("SSCommand2")));
    EXPECT_EQ(mensajes.cuenta(), 0) << mensajes.ultimo().toStdString();
    const QString tabla =
        VolcadoTabla(db(), QStringLiteral("IMP_COMCOT"), QStringLiteral("NumeroDoc, IdxId"));
    EXPECT_EQ(tabla.toStdString(), Referencia(QStringLiteral("imp_comcot.txt"), tabla).toStdString());
    // Order 600, placed at 15:00 on the 31st, is kept, so the last day counts whole. Order 602
    // (April 1, 00:00) and order 603 (February 29, 23:59) fall one minute either side of the
    // period.
    EXPECT_EQ(Ordenes(), (QStringList{"600:A1:Q1", "601:B2:Q2"}));
    // No formula is set.
    EXPECT_TRUE(oCr().reportFileName().endsWith(QStringLiteral("SQLRepComCot.Rpt")));
    // The template runs with no formula set, unlike the detailed report, which sets and later
    // clears three.
    EXPECT_EQ(oCr().cuentaFormulas(), 0);
    EXPECT_TRUE(tabular().contains(QStringLiteral("Orden 600"))) << tabular().toStdString();
    // The run hands Ejecutar back enabled, so the report can be run again from the same window.
    EXPECT_TRUE(c.habilitado(QStringLiteral("SSCommand2")));
}

TEST_F(RepComCotTest, EachFilterComparesTheChosenCode) {
    struct Caso {
        const char* control;
        const char* codigo;  // an entry's code, or the typed item
        QStringList filas;
    };
    const Caso casos[] = {
        {"Combo1", "D12", {"601:B2:Q2"}},  {"Combo1", "D7", {"600:A1:Q1"}},
        {"Combo2", "N2", {"601:B2:Q2"}},   {"xCodItem", "A1", {"600:A1:Q1"}},
        {"xCodItem", "b2", {"601:B2:Q2"}}, {"xCodItem", "A1' OR '1'='1", {}},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(std::string(k.control) + " " + k.codigo);
        RepComCot* v = Abre();
        Conductor c(v);
        // If choosing the code fails fatally, the check below ends the test instead of running
        // with a stale filter.
        EligeFiltro(v, c, k.control, k.codigo);
        if (HasFatalFailure()) return;
        ASSERT_TRUE(c.pulsa(QStringLiteral("SSCommand2")));
        EXPECT_EQ(mensajes.cuenta(), 0) << mensajes.ultimo().toStdString();
        EXPECT_EQ(Ordenes(), k.filas);
    }
}

TEST_F(RepComCotTest, AMissingStoredQueryIsNamed) {
    // Removing the stored query named ComCot makes the run stop before IMP_COMCOT is created.
    db().ejecuta(QStringLiteral("DELETE FROM Query WHERE CodigoQuery = 'ComCot'"));
    RepComCot* v = Abre();
    Conductor c(v);
    ASSERT_TRUE(c.pulsa(QStringLiteral("SSCommand2")));
    EXPECT_EQ(mensajes.cuenta(), 1);
    // The single message quotes the missing query's code.
    EXPECT_TRUE(mensajes.ultimo().contains(QStringLiteral("\"ComCot\""))) << mensajes.ultimo().toStdString();
    EXPECT_FALSE(db().existeTabla(QStringLiteral("IMP_COMCOT")));
    // The run must restore the cursor and re-enable Ejecutar on this failure path as well.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_TRUE(c.habilitado(QStringLiteral("SSCommand2")));
}

// The three purchasing reports open from their menu entries under their captions.
TEST_F(RepComCotTest, TheMenuOpensEachReport) {
    const std::tuple<const char*, const char*, const char*> ventanas[] = {
        {"RepComCot", "Auditoria Ordenes de Compras", "Reporte Seguimiento Compras"},
        {"RepQuery", "Query de item por RQ CO IR", "Reporte de Querys de Item con RQ CO IR"},
        {"RepComprasDestino", "Compras Detalladas por Destinos", "Reporte Detallado Compras"}};
    for (const auto& [nombre, menu, titulo] : ventanas) {
        const menu::EntradaMenu* entrada = nullptr;
        for (const menu::EntradaMenu& e : menu::Arbol())
            if (e.ventana && std::strcmp(e.ventana, nombre) == 0) entrada = &e;
        ASSERT_NE(entrada, nullptr) << nombre;
        EXPECT_STREQ(entrada->texto, menu);
        EXPECT_FALSE(entrada->oculto);
        ASSERT_TRUE(ExisteVentana(QString::fromLatin1(nombre))) << nombre;
        QWidget* w = VentanaPorNombre(QString::fromLatin1(nombre));
        ASSERT_NE(w, nullptr) << nombre;
        EXPECT_EQ(w->objectName(), QString::fromLatin1(nombre));
        EXPECT_EQ(w->windowTitle(), QString::fromUtf8(titulo));
    }
}

}  // namespace
