// The report preview opens whole inside the screen's available area, its
// frame and title bar included, wherever the window that printed stands.

#include <gtest/gtest.h>

#include <QApplication>
#include <QPointer>
#include <QTimer>

#include "comun/ControlReporte.h"
#include "comun/Estado.h"
#include "platform/Pantalla.h"
#include "platform/Reporte.h"
#include "platform/VistaReporte.h"
#include "support/BaseDatosPrueba.h"
#include "support/TextoPdf.h"
#include "support/VistasReporte.h"

using namespace korva;
using namespace korva::prueba;

namespace {

// The available area of a 1366 x 768 screen under a 32 px desktop panel.
const QRect kPantalla(0, 32, 1366, 736);

// Where the window that prints may stand: over the whole screen, partly off
// its top left corner, partly off its bottom right one.
const QRect kImprime[] = {QRect(0, 0, 1366, 768), QRect(-40, -6, 600, 400), QRect(1200, 700, 500, 300)};

std::string donde(const QRect& r) {
    return QStringLiteral("at %1,%2 size %3x%4")
        .arg(r.x())
        .arg(r.y())
        .arg(r.width())
        .arg(r.height())
        .toStdString();
}

TEST(VistaEnPantalla, AbreDentroDelAreaDisponible) {
    FijaAreaPantalla(kPantalla);
    for (const QRect& imprime : kImprime) {
        SCOPED_TRACE(donde(imprime));
        QWidget ventana;
        ventana.setGeometry(imprime);
        ventana.show();
        QApplication::setActiveWindow(&ventana);
        auto doc = std::make_shared<DocumentoReporte>();
        doc->titulo = QStringLiteral("Prueba");
        QPointer<QWidget> v = MuestraVistaPrevia(doc);
        ASSERT_NE(v, nullptr);
        QApplication::processEvents();
        EXPECT_TRUE(kPantalla.contains(v->frameGeometry())) << donde(v->frameGeometry());
        delete v;
    }
    FijaAreaPantalla(QRect());
}

// A window about to be shown has no frame yet: the frame of a window already
// framed stands for it, so that it is placed frame included from the start.
TEST(VistaEnPantalla, UnaVentanaSinMostrarTomaElMarcoDeOtraEnmarcada) {
    QWidget nueva;
    QWidget principal;
    principal.show();
    QApplication::processEvents();
    const QMargins marco = MarcoVentana(&principal);
    ASSERT_FALSE(marco.isNull()) << "the platform draws no frame";
    EXPECT_EQ(nueva.frameGeometry(), nueva.geometry());
    EXPECT_EQ(MarcoVentana(&nueva, &principal), marco);
    EXPECT_EQ(MarcoVentana(&nueva), marco);
    // A window drawn without a frame has none.
    QWidget sinMarco(nullptr, Qt::FramelessWindowHint);
    EXPECT_EQ(MarcoVentana(&sinMarco, &principal), QMargins());
}

class VistaEnPantallaBD : public PruebaBD {
  protected:
    void SetUp() override {
        PruebaBD::SetUp();
        if (HasFatalFailure()) return;
        FijaAreaPantalla(kPantalla);
        FijaDestinoReportes(DestinoReporte::Pantalla);
        ASSERT_TRUE(InstalaPlantilla(QStringLiteral("SQLRepConsumosDes.Rpt"), RutaReporte));
        db().ejecuta(QStringLiteral(
            "CREATE TEMP TABLE INF_CON_SAL (Descripcion TEXT, Destino TEXT, DesDescripcion TEXT, "
            "CodigoItem TEXT, CatDescripcion TEXT, SumaDeCanDespachada DOUBLE PRECISION, "
            "VALOR DOUBLE PRECISION)"));
    }
    void TearDown() override {
        FijaAreaPantalla(QRect());
        FijaDestinoReportes(DestinoReporte::Plantilla);
        CierraVistasReporte();
        PruebaBD::TearDown();
    }
    void consumos(int filas) {
        db().ejecuta(QStringLiteral("DELETE FROM INF_CON_SAL"));
        Transaccion t(db());
        for (int i = 0; i < filas; ++i)
            db().ejecuta(
                QStringLiteral("INSERT INTO INF_CON_SAL VALUES ('REPUESTOS', ?, 'MOTONIVELADORA', ?, "
                               "'FILTRO DE ACEITE', 2, 45000)"),
                {QStringLiteral("MQ%1").arg(i % 7, 3, 10, QLatin1Char('0')),
                 QStringLiteral("FIL-%1").arg(i, 6, 10, QLatin1Char('0'))});
        t.commit();
    }
    static QWidget* vista() { return VistaReporteAbierta(); }
};

// "Consumos por Destino" run through the report control: a short run shows
// its preview at the end, a long one at its first report of progress, where
// the preview is at its widest ("Generando reporte… N páginas" and
// "Cancelar" beside the page buttons) and grows as the count does. Either
// way, printed from anywhere, it opens over the window that printed and its
// frame lies inside the area, during the run and after it.
TEST_F(VistaEnPantallaBD, ConsumosPorDestinoAbreDentroDelAreaDisponible) {
    for (const int filas : {3, 1600}) {
        consumos(filas);
        for (const QRect& imprime : kImprime) {
            SCOPED_TRACE(QStringLiteral("%1 rows, printed from %2")
                             .arg(filas)
                             .arg(QString::fromStdString(donde(imprime)))
                             .toStdString());
            QWidget ventana;
            ventana.setGeometry(imprime);
            ventana.show();
            QApplication::setActiveWindow(&ventana);
            // Where the preview stands each time the run lets events through.
            QList<QRect> durante;
            QTimer mira;
            QObject::connect(&mira, &QTimer::timeout, [&] {
                if (QWidget* v = vista()) durante << v->frameGeometry();
            });
            mira.start(0);
            ASSERT_TRUE(
                ImprimeReporte(QStringLiteral("SQLRepConsumosDes.Rpt"),
                               {QStringLiteral("FI='01 marzo 2026'"), QStringLiteral("FF='31 marzo 2026'")}))
                << mensajes.ultimo().toStdString();
            mira.stop();
            QApplication::processEvents();
            QPointer<QWidget> v = vista();
            ASSERT_NE(v, nullptr);
            EXPECT_EQ(durante.isEmpty(), filas < 500) << "the preview up during the run";
            for (const QRect& r : durante)
                EXPECT_TRUE(kPantalla.contains(r)) << "during the run " << donde(r);
            EXPECT_TRUE(kPantalla.contains(v->frameGeometry())) << donde(v->frameGeometry());
            EXPECT_TRUE(v->frameGeometry().intersects(imprime)) << "not over the window that printed";
            v->close();
            QApplication::processEvents();
        }
    }
    EXPECT_EQ(mensajes.cuenta(), 0) << mensajes.ultimo().toStdString();
}

}  // namespace
