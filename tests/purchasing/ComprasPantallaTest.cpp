// "Gestión de Compras" on a 1366 x 768 screen: the window with the title bar
// and borders the window system draws around it fits the screen, and opens
// whole there.
#include <gtest/gtest.h>

#include <QApplication>

#include "comun/Ventanas.h"
#include "platform/Pantalla.h"
#include "purchasing/AyudaCompras.h"
#include "purchasing/Compras.h"
#include "support/Conductor.h"

using namespace korva;
using namespace korva::prueba;

namespace {

const QRect kPantalla(0, 0, 1366, 768);
// A window manager's title bar and borders: a tall title bar, as some draw.
const QMargins kMarco(4, 34, 4, 4);

class ComprasPantallaTest : public PruebaCompras {
  protected:
    void SetUp() override {
        PruebaCompras::SetUp();
        if (HasFatalFailure()) return;
        EscribeSetup(QStringLiteral("[TIPOS]\nREPUESTOS\nSERVICIOS\n"));
    }
    void TearDown() override {
        FijaAreaPantalla(QRect());
        Ventanas::descargaTodas();
        PruebaCompras::TearDown();
    }
};

TEST_F(ComprasPantallaTest, CabeConSuMarcoEnUnaPantallaDe1366x768) {
    auto* w = Ventanas::instancia<Compras>();
    Conductor c(w);
    QApplication::processEvents();
    const QSize minimo = w->minimumSize();
    EXPECT_LE(minimo.height() + kMarco.top() + kMarco.bottom(), kPantalla.height())
        << "least height " << minimo.height();
    EXPECT_LE(minimo.width() + kMarco.left() + kMarco.right(), kPantalla.width())
        << "least width " << minimo.width();
    // Over the working area of a main window that fills the screen, at its
    // own size and at the screen's, framed so it lies whole on the screen.
    const QRect trabajo(4, 160, 1358, 604);
    for (const QSize tamano : {w->size(), kPantalla.size()}) {
        const QRect r = UbicacionVentana(tamano, minimo, kMarco, trabajo, kPantalla);
        EXPECT_TRUE(kPantalla.contains(r.marginsAdded(kMarco)))
            << "frame from " << r.y() - kMarco.top() << " to " << r.bottom() + kMarco.bottom();
    }
    // Placed by the routine every window goes through, with this platform's
    // frame, it lies whole on the screen as well.
    FijaAreaPantalla(kPantalla);
    UbicaEnPantalla(w, trabajo);
    QApplication::processEvents();
    EXPECT_TRUE(kPantalla.contains(w->frameGeometry()));
}

}  // namespace
