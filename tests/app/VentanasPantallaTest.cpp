// Every window of the window table on a 1366 x 768 screen: it fits the
// screen's available area and opens whole on it, over the main window's
// working area.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMoveEvent>
#include <QWindow>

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

// At the program's first start no window is framed yet, so no frame is known
// to place the main window with: a frame is assumed, large enough that the
// real frame of common window managers, title bar included, lies whole on
// the screen. With no frame at all, the title bar of the reported window
// manager (33 px) stood 14 px above the screen's top edge.
TEST(UbicacionVentana, SinMarcoConocidoSeSuponeUno) {
    FijaMarcoSistema(QMargins());  // nothing framed yet
    QWidget nueva;
    EXPECT_EQ(MarcoVentana(&nueva), kMarcoSupuesto);
    QWidget sinMarco(nullptr, Qt::FramelessWindowHint);
    EXPECT_EQ(MarcoVentana(&sinMarco), QMargins());
    FijaMarcoSistema(std::nullopt);

    const QRect pantalla(0, 0, 1366, 768);
    const QSize principal(1120, 730);
    const QSize minimo(800, 560);
    const QRect sinSuponer = UbicacionVentana(principal, minimo, QMargins(), pantalla, pantalla);
    EXPECT_LT(sinSuponer.top() - 33, pantalla.top());
    const QRect r = UbicacionVentana(principal, minimo, kMarcoSupuesto, pantalla, pantalla);
    for (const QMargins real : {QMargins(1, 20, 1, 5), QMargins(1, 33, 1, 4), QMargins(0, 0, 0, 0),
                                QMargins(4, 30, 4, 4), kMarcoSupuesto})
        EXPECT_TRUE(pantalla.contains(r.marginsAdded(real)))
            << real.top() << " " << real.bottom() << ": from " << r.top() - real.top() << " to "
            << r.bottom() + real.bottom();
}

// The main window at the program's first start, as X11 frames it: shown
// before any window of the program has a frame, then framed by the window
// manager once on the screen (told at the window's next move). It opens with
// the frame assumed, and once the real frame is told it is placed again,
// centred and whole on the screen, at the size it was meant to have.
class PrimerArranqueTest : public MenuPrueba {
  protected:
    void TearDown() override {
        FijaMarcoSistema(std::nullopt);
        FijaAreaPantalla(QRect());
        MenuPrueba::TearDown();
    }
};

TEST_F(PrimerArranqueTest, LaPrincipalQuedaEnPantallaCuandoSeConoceSuMarco) {
    const QRect pantalla(0, 0, 1366, 768);
    FijaAreaPantalla(pantalla);
    FijaMarcoSistema(QMargins());
    Menu* m = AbreMenu();
    QApplication::processEvents();
    ASSERT_TRUE(m->isVisible());
    ASSERT_NE(m->windowHandle(), nullptr);
    EXPECT_TRUE(pantalla.contains(m->geometry().marginsAdded(kMarcoSupuesto)))
        << "at " << m->geometry().x() << "," << m->geometry().y();
    const QSize tamano = m->size();

    // On the screen, moved by the window system, its frame still unknown: it stays.
    const QRect antes = m->geometry();
    QMoveEvent movida(m->windowHandle()->position(), m->windowHandle()->position());
    QCoreApplication::sendEvent(m->windowHandle(), &movida);
    EXPECT_EQ(m->geometry(), antes);

    // The window manager has framed it, and tells so with the window's next move.
    const QMargins real(1, 33, 1, 4);
    FijaMarcoSistema(real);
    QMoveEvent enmarcada(m->windowHandle()->position(), m->windowHandle()->position());
    QCoreApplication::sendEvent(m->windowHandle(), &enmarcada);
    QApplication::processEvents();
    const QRect marco = m->geometry().marginsAdded(real);
    EXPECT_TRUE(pantalla.contains(marco))
        << "frame at " << marco.x() << "," << marco.y() << " size " << marco.width() << "x" << marco.height();
    EXPECT_LE(std::abs(marco.center().y() - pantalla.center().y()), 1) << "frame at " << marco.y();
    EXPECT_LE(std::abs(marco.center().x() - pantalla.center().x()), 1) << "frame at " << marco.x();
    EXPECT_GE(m->height(), tamano.height());

    // Placed once: a later move (the user's) is left alone.
    m->move(m->pos() + QPoint(40, 30));
    QApplication::processEvents();
    const QPoint puesta = m->pos();
    QMoveEvent otra(m->windowHandle()->position(), m->windowHandle()->position());
    QCoreApplication::sendEvent(m->windowHandle(), &otra);
    EXPECT_EQ(m->pos(), puesta);
}

}  // namespace
