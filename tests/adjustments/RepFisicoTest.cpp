// "Reporte Físico" driven as a storekeeper drives it: a range of shelf
// locations, surpluses or shortages, the work table compared with its
// reference file and the print read back from the PDF.

#include <QLineEdit>
#include <QRadioButton>

#include "AyudaAjustes.h"
#include "adjustments/RepFisico.h"

using namespace korva;
using namespace korva::prueba;

namespace {

class RepFisicoTest : public PruebaAjustes {
  protected:
    void SetUp() override {
        PruebaAjustes::SetUp();
        if (HasFatalFailure()) return;
        ASSERT_TRUE(InstalaPlantilla(QStringLiteral("SQLFisico.Rpt"), RutaReporte));
        Bodega(QStringLiteral("01"), QStringLiteral("Central"));
        Bodega(QStringLiteral("02"), QStringLiteral("Taller"));
        struct {
            const char *codigo, *descripcion;
            QVariant ubicacion;
        } const items[] = {
            {"A1", "Tornillo", QStringLiteral("1")},
            {"A10", "Tuerca", QStringLiteral("10")},
            {"A2", "Arandela", QStringLiteral("2")},
            {"A3", "Perno", QStringLiteral("3")},
            {"B2", "Grasa", QString()},
            {"C1", "Cable", QStringLiteral("1")},
            {"Q1", "Filtro", QStringLiteral("1'")},
        };
        for (const auto& i : items) {
            Item(QLatin1String(i.codigo), QLatin1String(i.descripcion));
            Existencia(QLatin1String(i.codigo), QStringLiteral("01"), i.ubicacion);
        }
        // B1 has no row in the main warehouse: no location at all. Its location
        // in another warehouse is not the one the count goes by.
        Item(QStringLiteral("B1"), QStringLiteral("Aceite"));
        Existencia(QStringLiteral("B1"), QStringLiteral("02"), QStringLiteral("2"));
        // A1 was entered at 7.50 in the main warehouse and 9.00 in the other.
        Entrada(1, QStringLiteral("AC"), Momento("2026-03-02 08:00:00"));
        LineaEntrada(1, 0, QStringLiteral("A1"), QStringLiteral("01"), 10, 7.5);
        LineaEntrada(1, 1, QStringLiteral("A1"), QStringLiteral("02"), 4, 9);
        Conteo(QStringLiteral("A1"), 10, 12, Momento("2026-03-20 00:00:00"));
        Conteo(QStringLiteral("A10"), 5, 3, Momento("2026-03-20 00:00:00"));
        Conteo(QStringLiteral("A2"), 4, 4, Momento("2026-03-21 00:00:00"));
        Conteo(QStringLiteral("B1"), 1, 2, Momento("2026-03-21 00:00:00"));
        Conteo(QStringLiteral("Q1"), 6, 1, Momento("2026-03-22 00:00:00"));
    }
    SalidaPdf salida{QDir(carpeta()).filePath(QStringLiteral("fisico.pdf"))};
};

TEST_F(RepFisicoTest, AbreConSobranteYLosCamposVacios) {
    RepFisico w;
    Conductor c(&w);
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Reporte Físico"));
    EXPECT_TRUE(w.Option1->isChecked());
    EXPECT_EQ(w.Option1->text(), QStringLiteral("Sobrante"));
    EXPECT_EQ(w.Option2->text(), QStringLiteral("Faltante"));
    EXPECT_EQ(c.texto(QStringLiteral("xEstIni")), QString());
    EXPECT_EQ(c.texto(QStringLiteral("xEstFin")), QString());
    EXPECT_EQ(c.texto(QStringLiteral("SSCommand1")), QStringLiteral("Ejecutar"));
    EXPECT_EQ(c.texto(QStringLiteral("SSCommand2")), QStringLiteral("Salir"));
    EXPECT_FALSE(c.existe(QStringLiteral("ListView1")));
    // Enter walks from the first location to the last and on to "Ejecutar"; Up goes back.
    c.tecla(QStringLiteral("xEstIni"), Qt::Key_Return);
    EXPECT_EQ(c.foco(), w.xEstFin);
    c.tecla(QStringLiteral("xEstFin"), Qt::Key_Up);
    EXPECT_EQ(c.foco(), w.xEstIni);
    c.tecla(QStringLiteral("xEstIni"), Qt::Key_Down);
    c.tecla(QStringLiteral("xEstFin"), Qt::Key_Return);
    EXPECT_EQ(c.foco(), c.control(QStringLiteral("SSCommand1")));
}

TEST_F(RepFisicoTest, RangosDeEstantes) {
    struct Caso {
        const char* ini;
        const char* fin;
        const char* referencia;
    } const casos[] = {
        {"1", "2", "repfisico_1_2.txt"},          // "10" lies between "1" and "2"; C1 never counted
        {"3", "1", "repfisico_vacio.txt"},        // first above last: nothing
        {"", "", "repfisico_sin_ubicacion.txt"},  // only items without a location
        {"1'", "2", "repfisico_comilla.txt"},     // a quote is a character of the location
    };
    RepFisico w;
    Conductor c(&w);
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.referencia);
        c.escribe(QStringLiteral("xEstIni"), QString::fromUtf8(k.ini));
        c.escribe(QStringLiteral("xEstFin"), QString::fromUtf8(k.fin));
        EXPECT_TRUE(c.pulsa(QStringLiteral("SSCommand1")));
        EXPECT_EQ(mensajes.cuenta(), 0) << mensajes.ultimo().toStdString();
        const QString tabla = VolcadoTabla(db(), QStringLiteral("REPFISICO"),
                                           QStringLiteral("COALESCE(Ubicacion, ''), CodigoItem"));
        EXPECT_EQ(tabla.toStdString(), Referencia(QLatin1String(k.referencia), tabla).toStdString());
    }
}

TEST_F(RepFisicoTest, SobrantesYFaltantesImpresos) {
    RepFisico w;
    Conductor c(&w);
    c.escribe(QStringLiteral("xEstIni"), QStringLiteral("1"));
    c.escribe(QStringLiteral("xEstFin"), QStringLiteral("3"));
    EXPECT_TRUE(c.pulsa(QStringLiteral("SSCommand1")));
    EXPECT_EQ(Tabular().toStdString(),
              Referencia(QStringLiteral("sqlfisico_sobrante.txt"), Tabular()).toStdString());
    QString t = salida.texto();
    EXPECT_TRUE(t.contains(QStringLiteral("Sobrantes"))) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("Tornillo")));
    EXPECT_FALSE(t.contains(QStringLiteral("Tuerca")));
    for (int i = 0; i <= 1; ++i) EXPECT_TRUE(oCr().formula(i).isEmpty()) << i;

    // "Faltante" after a "Sobrante" run: the formula is F, the surplus is gone.
    c.fija(QStringLiteral("Option2"), true);
    EXPECT_TRUE(c.pulsa(QStringLiteral("SSCommand1")));
    EXPECT_EQ(Tabular().toStdString(),
              Referencia(QStringLiteral("sqlfisico_faltante.txt"), Tabular()).toStdString());
    t = salida.texto();
    EXPECT_TRUE(t.contains(QStringLiteral("Faltantes"))) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("Tuerca")));
    EXPECT_TRUE(t.contains(QStringLiteral("Filtro")));
    EXPECT_FALSE(t.contains(QStringLiteral("Tornillo")));
    EXPECT_FALSE(t.contains(QStringLiteral("Arandela")));  // counted as booked
    for (int i = 0; i <= 1; ++i) EXPECT_TRUE(oCr().formula(i).isEmpty()) << i;
    EXPECT_EQ(mensajes.cuenta(), 0) << mensajes.ultimo().toStdString();
    EXPECT_TRUE(w.isVisible());  // the window stays open after a run
    EXPECT_TRUE(c.pulsa(QStringLiteral("SSCommand2")));
    EXPECT_FALSE(w.isVisible());
}

}  // namespace
