// The main window opens the quotation window from "Ingreso Cotizaciones" and
// the toolbar key "Cotizaciones", modeless, as the profile's "Frm040" allows.
#include <gtest/gtest.h>

#include <QLineEdit>

#include "app/Menu.h"
#include "platform/Clave.h"
#include "purchasing/Cotizaciones.h"
#include "purchasing/PruebaCotizaciones.h"

using namespace korva;
using namespace korva::prueba;

namespace {

class MenuCotizacionesTest : public CotizacionesPrueba {
  protected:
    // The driver is dropped before the windows are unloaded, so it never outlives the Menu it was
    // built on, and only then does the base fixture tear down.
    void TearDown() override {
        menu_.reset();
        Ventanas::descargaTodas();
        CotizacionesPrueba::TearDown();
    }
    // A buyer of profile COM, with or without the quotation window's key.
    Conductor& entra(bool acceso) {
        // The profile row comes first because the access row and the user row both name 'COM'.
        // Frm040's Acceso is 1 or 0 as asked, and the password is stored hashed.
        db().ejecuta(
            QStringLiteral("INSERT INTO NombrePerfiles (CodigoPerfil, Descripcion) VALUES ('COM', 'Com')"));
        db().ejecuta(QStringLiteral("INSERT INTO Acceso (Usuario, IdxId, Programa, Acceso, Total) VALUES "
                                    "('COM', 0, 'Frm040', ?, 1)"),
                     {acceso ? 1 : 0});
        db().ejecuta(QStringLiteral("INSERT INTO Usuarios_T (Login, Descripcion, Password, Perfil) VALUES "
                                    "('ana', 'Ana', ?, 'COM')"),
                     {hashClave(QStringLiteral("clave"))});
        // Logs in as the Menu expects: user then password, each followed by Return.
        menu_ = std::make_unique<Conductor>(Ventanas::instancia<Menu>());
        menu_->escribe(QStringLiteral("oUsuario"), QStringLiteral("ana"));
        menu_->tecla(QStringLiteral("oUsuario"), Qt::Key_Return);
        menu_->escribe(QStringLiteral("oClave"), QStringLiteral("clave"));
        menu_->tecla(QStringLiteral("oClave"), Qt::Key_Return);
        return *menu_;
    }
    // Kept in the fixture so the reference that entra returns stays valid until TearDown.
    std::unique_ptr<Conductor> menu_;
};

TEST_F(MenuCotizacionesTest, TheItemAndTheKeyOpenTheWindowModeless) {
    Cotizacion(QStringLiteral("A1"), QStringLiteral("100"), QStringLiteral("Q-1"), 10);
    Conductor& m = entra(true);
    // The menu item and the toolbar key must each open the window. Each pass closes it and
    // delivers pending deferred deletions, so the next control is pressed with nothing left over
    // from the last pass.
    for (const char* control : {"Mc01", "Cotizaciones"}) {
        SCOPED_TRACE(control);
        ASSERT_TRUE(m.habilitado(QString::fromLatin1(control)));
        ASSERT_TRUE(m.pulsa(QString::fromLatin1(control)));
        auto* w = Ventanas::cargada<Cotizaciones>();
        ASSERT_NE(w, nullptr);
        EXPECT_TRUE(w->isVisible());
        EXPECT_EQ(w->windowModality(), Qt::NonModal);
        EXPECT_EQ(w->findChild<QLineEdit*>(QStringLiteral("MemVar_1"))->text(), QStringLiteral("A1"));
        w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(MenuCotizacionesTest, WithoutTheRightTheItemIsDisabled) {
    // With Acceso 0 for Frm040 the item stays disabled even though the user logs in.
    Conductor& m = entra(false);
    EXPECT_FALSE(m.habilitado(QStringLiteral("Mc01")));
}

}  // namespace
