// "Gestión de Compras" on a 1366 x 768 screen: the window, its title bar and
// borders fit the screen's height, and the window table opens it whole there.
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

// What a window system's title bar and borders add to a window's height.
constexpr int kMarco = 38;

class ComprasPantallaTest : public PruebaCompras {
  protected:
    void SetUp() override {
        PruebaCompras::SetUp();
        if (HasFatalFailure()) return;
        EscribeSetup(QStringLiteral("[TIPOS]\nREPUESTOS\nSERVICIOS\n"));
    }
    void TearDown() override {
        Ventanas::descargaTodas();
        PruebaCompras::TearDown();
    }
};

TEST_F(ComprasPantallaTest, CabeEnUnaPantallaDe1366x768) {
    auto* w = Ventanas::instancia<Compras>();
    Conductor c(w);
    const QSize minimo = w->minimumSizeHint().expandedTo(w->minimumSize());
    EXPECT_LE(minimo.height() + kMarco, 768) << "least height " << minimo.height();
    EXPECT_LE(minimo.width(), 1366) << "least width " << minimo.width();
    // Placed on a screen of that size, it lies whole inside it.
    FijaAreaPantalla(QRect(0, 0, 1366, 768 - kMarco));
    UbicaEnPantalla(w);
    EXPECT_TRUE(QRect(0, 0, 1366, 768 - kMarco).contains(w->frameGeometry()));
    FijaAreaPantalla(QRect());
}

}  // namespace
