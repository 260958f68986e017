// A follow-up report whose statement fails shows the database's reason under
// its own title, prints nothing and keeps the work table of the last run.

#include <QFile>
#include <functional>
#include <memory>

#include "AyudaSeguimiento.h"
#include "requisitions/RepEstadoPedidos.h"
#include "requisitions/RepIndicadorOportunidad.h"

using namespace korva;
using namespace korva::prueba;

namespace {

// Fixture rows: requisition 100 of user ana for D7 with item A1, and purchase order 500 with a
// line for A1. This gives each report something to put in its work table on the first run.
class SeguimientoFallasTest : public PruebaSeguimiento {
  protected:
    void SetUp() override {
        PruebaSeguimiento::SetUp();
        // If the base SetUp failed fatally, the database may not be prepared, so no rows are
        // written.
        if (HasFatalFailure()) return;
        periodo("2024-03-01 00:00", "2024-03-31 00:00");
        rq(100, "ana", "D7", "2024-03-01 00:00", "2024-03-04 10:00", {"A1"});
        orden(500, "N1", "2024-03-10 00:00");
        lineaOrden(500, 0, "A1", 100, 10);
    }
};

// Each case pairs a report template and its work table with a factory for the report's window. The
// same two runs are checked for both reports.
TEST_F(SeguimientoFallasTest, UnaCorridaFallidaDejaLaTablaAnterior) {
    const struct {
        const char* plantilla;
        const char* tabla;
        std::function<VentanaReporte*()> abre;
    } casos[] = {
        {"SQLRepEstadoPedidos.Rpt", "Consulta_Estado_Pedidos", [] { return new RepEstadoPedidos; }},
        {"SQLRepIndiceOportunidad.Rpt", "REP_INDOPO", [] { return new RepIndicadorOportunidad; }},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.tabla);
        ASSERT_TRUE(InstalaPlantilla(QLatin1String(k.plantilla), RutaReporte));
        std::unique_ptr<VentanaReporte> w(k.abre());
        // The first press must end with no message, so the work table holds the A1 rows. That dump
        // is the baseline the failed run is compared with.
        Conductor c(w.get());
        EXPECT_TRUE(c.pulsa(QStringLiteral("SSCommand1")));
        ASSERT_EQ(mensajes.cuenta(), 0) << mensajes.ultimo().toStdString();
        // The dump is ordered by its first column, so two dumps of the same rows compare equal as
        // text.
        const QString orden = QStringLiteral("1");
        const QString antes = VolcadoTabla(db(), QLatin1String(k.tabla), orden);
        EXPECT_TRUE(antes.contains(QStringLiteral("A1"))) << antes.toStdString();
        // The first run wrote the output file, since removing it must succeed. If the file exists
        // after the second run, that run printed.
        ASSERT_TRUE(QFile::remove(salida.ruta));
        // The purchase orders are out of reach: the statement fails.
        db().ejecuta(QStringLiteral("ALTER TABLE Compras RENAME TO ComprasFuera"));
        // The click still counts as handled; the failure shows up only as one message, titled like
        // the window.
        EXPECT_TRUE(c.pulsa(QStringLiteral("SSCommand1")));
        ASSERT_EQ(mensajes.cuenta(), 1);
        EXPECT_EQ(mensajes.mostrados[0].titulo, w->windowTitle());
        EXPECT_FALSE(mensajes.ultimo().isEmpty());
        EXPECT_FALSE(QFile::exists(salida.ruta));
        EXPECT_EQ(VolcadoTabla(db(), QLatin1String(k.tabla), orden), antes);
        // Compras is renamed back and the messages are cleared before the next case. Otherwise the
        // next report's first run would fail and its message count would not start at zero.
        db().ejecuta(QStringLiteral("ALTER TABLE ComprasFuera RENAME TO Compras"));
        mensajes.limpia();
    }
}

}  // namespace
