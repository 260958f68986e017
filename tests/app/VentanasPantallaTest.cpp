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
    // The main window itself opened whole on the area, its frame included.
    const QRect principal = m->frameGeometry();
    EXPECT_TRUE(kPantalla.contains(principal)) << "main window at " << principal.x() << "," << principal.y()
                                               << " size " << principal.width() << "x" << principal.height();
    m->setGeometry(kPantalla.marginsRemoved(MarcoVentana(m)));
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

// The placement itself: the window with the frame the window system draws
// around it (a title bar and borders) centred over the working area, moved
// and shrunk to lie whole on the screen, never below the window's own minimum.
TEST(UbicacionVentana, CentradaMovidaYAchicadaConSuMarco) {
    const QRect pantalla(0, 0, 1366, 768);
    const QRect trabajo(100, 100, 800, 600);
    const QMargins marco(4, 30, 4, 4);
    const QMargins delgado(1, 20, 1, 5);  // the window manager's of the fault
    struct Caso {
        QSize tamano, minimo;
        QMargins marco;
        QRect trabajo, esperado;
    } const casos[] = {
        {{400, 300}, {100, 100}, {}, trabajo, QRect(300, 250, 400, 300)},
        {{1000, 770}, {200, 200}, {}, trabajo, QRect(0, 0, 1000, 768)},    // too tall: shrunk, moved up
        {{1400, 500}, {200, 200}, {}, trabajo, QRect(0, 150, 1366, 500)},  // too wide
        {{800, 700}, {800, 700}, {}, trabajo, QRect(100, 50, 800, 700)},   // taller than the working area
        {{300, 200}, {900, 800}, {}, trabajo, QRect(50, 0, 900, 800)},  // its minimum wins, the top in sight
        // Framed: the frame is centred, the client area lies inside it.
        {{400, 300}, {100, 100}, marco, trabajo, QRect(300, 263, 400, 300)},
        // As tall as the screen: shrunk by the frame's height, the title bar on the top edge.
        {{1000, 768}, {200, 200}, marco, trabajo, QRect(4, 30, 1000, 734)},
        // The widest preview, printed from a window at the right: moved left
        // until its right border is on the screen's edge.
        {{1328, 700}, {1328, 300}, delgado, QRect(900, 300, 640, 480), QRect(37, 63, 1328, 700)},
        // "Gestión de Compras" over the main window's working area: its lower
        // border on the screen's bottom edge, not 5 px below it.
        {{1048, 645}, {1000, 600}, delgado, QRect(123, 160, 1120, 600), QRect(159, 118, 1048, 645)},
        {{300, 200}, {1400, 800}, marco, trabajo, QRect(4, 30, 1400, 800)},  // the title bar in sight
    };
    for (const Caso& k : casos) {
        const QRect r = UbicacionVentana(k.tamano, k.minimo, k.marco, k.trabajo, pantalla);
        EXPECT_EQ(r, k.esperado) << k.tamano.width() << "x" << k.tamano.height();
        const bool cabe = k.minimo.width() + k.marco.left() + k.marco.right() <= pantalla.width() &&
                          k.minimo.height() + k.marco.top() + k.marco.bottom() <= pantalla.height();
        EXPECT_EQ(pantalla.contains(r.marginsAdded(k.marco)), cabe)
            << k.tamano.width() << "x" << k.tamano.height();
    }
}

}  // namespace
