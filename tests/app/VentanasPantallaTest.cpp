// Every window of the window table on a 1366 x 768 screen: it fits the
// screen's available area and opens whole on it, over the main window's
// working area.
#include <gtest/gtest.h>

#include <QApplication>

#include "MenuPrueba.h"
#include "app/Ubicacion.h"

using namespace korva;
using namespace korva::prueba;

namespace {

// The available area of a 1366 x 768 screen under a 32 px desktop panel.
const QRect kPantalla(0, 32, 1366, 736);

class VentanasPantallaTest : public MenuPrueba {
  protected:
    void SetUp() override {
        MenuPrueba::SetUp();
        if (HasFatalFailure()) return;
        FijaAreaPantalla(kPantalla);
        AbreMenu();
        Ingresa(QStringLiteral("admin"), QString::fromLatin1(kClaveInicialAdmin));
        ASSERT_TRUE(menu_->Ingresado()) << mensajes.textos().join(QLatin1Char('|')).toStdString();
        mensajes.limpia();
    }
    void TearDown() override {
        FijaAreaPantalla(QRect());
        MenuPrueba::TearDown();
    }
};

TEST_F(VentanasPantallaTest, CadaVentanaCabeYAbreSobreLaPrincipal) {
    Menu* m = Ventanas::cargada<Menu>();
    ASSERT_NE(m, nullptr);
    m->setGeometry(kPantalla);
    QApplication::processEvents();
    const QRect trabajo(m->centralWidget()->mapToGlobal(QPoint(0, 0)), m->centralWidget()->size());
    int vistas = 0;
    for (const QString& nombre : NombresVentanas()) {
        if (nombre == QLatin1String("Menu")) continue;
        SCOPED_TRACE(nombre.toStdString());
        TransaccionVale = QStringLiteral("VS");
        ModoOT = 1;
        QWidget* w = VentanaPorNombre(nombre);
        if (!w) continue;
        w->show();
        QApplication::processEvents();
        if (w->isVisible()) {
            ++vistas;
            const QRect r = w->frameGeometry();
            EXPECT_TRUE(kPantalla.contains(r))
                << "at " << r.x() << "," << r.y() << " size " << r.width() << "x" << r.height();
            EXPECT_TRUE(trabajo.contains(r.center()))
                << "centre " << r.center().x() << "," << r.center().y() << " outside the working area";
        }
        Ventanas::descargaTodas(m);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        mensajes.limpia();
    }
    EXPECT_GT(vistas, 20);
}

// The placement itself: centred over the working area, moved and shrunk to
// lie whole on the screen, never below the window's own minimum.
TEST(UbicacionVentana, CentradaMovidaYAchicada) {
    const QRect pantalla(0, 0, 1366, 768);
    const QRect trabajo(100, 100, 800, 600);
    struct Caso {
        QSize tamano, minimo;
        QRect esperado;
    } const casos[] = {
        {{400, 300}, {100, 100}, QRect(300, 250, 400, 300)},
        {{1000, 770}, {200, 200}, QRect(0, 0, 1000, 768)},    // too tall: shrunk, moved up
        {{1400, 500}, {200, 200}, QRect(0, 150, 1366, 500)},  // too wide
        {{800, 700}, {800, 700}, QRect(100, 50, 800, 700)},   // taller than the working area
        {{300, 200}, {900, 800}, QRect(50, 0, 900, 800)},     // its minimum wins, the top in sight
    };
    for (const Caso& k : casos) {
        const QRect r = UbicacionVentana(k.tamano, k.minimo, trabajo, pantalla);
        EXPECT_EQ(r, k.esperado) << k.tamano.width() << "x" << k.tamano.height();
    }
}

}  // namespace
