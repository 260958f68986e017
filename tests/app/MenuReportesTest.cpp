// The two main-menu items that print or choose the printer instead of opening
// a window.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "MenuPrueba.h"
#include "platform/Reporte.h"
#include "comun/ControlReporte.h"
#include "support/TextoPdf.h"

using namespace korva;
using namespace korva::prueba;

namespace {

class MenuReportesTest : public MenuPrueba {
  protected:
    void SetUp() override {
        MenuPrueba::SetUp();
        EntraAdministrador();
    }
    // The tests read what the report run printed from this file.
    SalidaPdf salida{QDir(carpeta()).filePath(QStringLiteral("prefiltros.pdf"))};
    const QString pdf = salida.ruta;
};

TEST_F(MenuReportesTest, PresupuestoFiltrosSinPlantillaAvisaYSigue) {
    // A formula left from another report lets the test check that the run clears it first.
    oCr().setFormula(0, QStringLiteral("FI='de otro reporte'"));
    // With no template file installed, the run shows one message naming the missing path and
    // prints nothing.
    ASSERT_TRUE(c().pulsa(QStringLiteral("PreF2")));
    ASSERT_EQ(mensajes.cuenta(), 1);
    EXPECT_EQ(mensajes.ultimo(), QStringLiteral("No se encuentra el archivo de reporte ") + RutaReporte +
                                     QStringLiteral("SQLRepPreFiltros.Rpt"));
    EXPECT_TRUE(oCr().formula(0).isEmpty());  // the run starts with a reset
    EXPECT_FALSE(QFile::exists(pdf));
    EXPECT_TRUE(menu_->isVisible());
}

TEST_F(MenuReportesTest, PresupuestoFiltrosConPlantillaInstaladaImprime) {
    QFile f(RutaReporte + QStringLiteral("SQLRepPreFiltros.Rpt"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // A minimal template: a query over Bodegas, one column and a title. The title must appear in
    // the printed PDF.
    f.write(
        R"({"titulo": "Presupuesto Filtros", "origen": {"consulta": "SELECT CodigoBodega, Descripcion FROM Bodegas"},
               "columnas": [{"campo": "CodigoBodega", "titulo": "Bodega"}], "sinDatos": "Sin filtros"})");
    f.close();
    ASSERT_TRUE(c().pulsa(QStringLiteral("PreF2")));
    EXPECT_EQ(mensajes.cuenta(), 0) << mensajes.ultimo().toStdString();
    EXPECT_TRUE(TextoPdf(pdf).contains(QStringLiteral("Presupuesto Filtros")));
}

TEST_F(MenuReportesTest, EstablecerImpresoraMuestraElDialogoDeImpresora) {
    // This item only shows the printer dialog, with no message and no window.
    ASSERT_TRUE(c().pulsa(QStringLiteral("ep98")));
    ASSERT_EQ(dialogos.mostrados.size(), 1);
    EXPECT_EQ(dialogos.mostrados[0].tipo, TipoDialogo::Impresora);
    EXPECT_EQ(mensajes.cuenta(), 0);
}

}  // namespace
