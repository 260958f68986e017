// The main window opens the three item windows, each enabled by its own
// permission key of the profile.
#include <gtest/gtest.h>

#include <QLineEdit>

#include "CatalogoPrueba.h"
#include "app/Menu.h"
#include "catalog/Catalogo.h"
#include "catalog/Equivalencias.h"
#include "catalog/Ubicaciones.h"
#include "platform/Clave.h"

using namespace korva;
using namespace korva::prueba;

namespace {

// Fixture for one logged-in menu per case. TearDown unloads every window before the base teardown
// runs, so no window opened by a click in one case is still loaded when the next case checks
// Ventanas::cargada.
class MenuCatalogoTest : public CatalogoPrueba {
  protected:
    void TearDown() override {
        Ventanas::descargaTodas();
        CatalogoPrueba::TearDown();
    }
    // A user of profile ALM with the given rights (program key, Acceso).
    Conductor& entra(const QList<QPair<const char*, bool>>& derechos) {
        // The ALM profile goes in first, then one Acceso row per right, then user pepe. The stored
        // password is hashClave of "clave", the same text typed at login below.
        db().ejecuta(
            QStringLiteral("INSERT INTO NombrePerfiles (CodigoPerfil, Descripcion) VALUES ('ALM', 'Alm')"));
        // IdxId counts 0, 1, 2… so each right gets its own position within the profile.
        int i = 0;
        for (const auto& [programa, acceso] : derechos)
            db().ejecuta(QStringLiteral("INSERT INTO Acceso (Usuario, IdxId, Programa, Acceso, Total) VALUES "
                                        "('ALM', ?, ?, ?, 1)"),
                         {i++, QString::fromLatin1(programa), acceso ? 1 : 0});
        db().ejecuta(QStringLiteral("INSERT INTO Usuarios_T (Login, Descripcion, Password, Perfil) VALUES "
                                    "('pepe', 'Pepe', ?, 'ALM')"),
                     {hashClave(QStringLiteral("clave"))});
        // Logs in the way a user does, typing the login and pressing Return, then the key and
        // Return; after that the profile's rights decide which menu items are enabled.
        menu_ = std::make_unique<Conductor>(Ventanas::instancia<Menu>());
        menu_->escribe(QStringLiteral("oUsuario"), QStringLiteral("pepe"));
        menu_->tecla(QStringLiteral("oUsuario"), Qt::Key_Return);
        menu_->escribe(QStringLiteral("oClave"), QStringLiteral("clave"));
        menu_->tecla(QStringLiteral("oClave"), Qt::Key_Return);
        return *menu_;
    }
    // Kept in the fixture so the driver outlives entra and is released with the test.
    std::unique_ptr<Conductor> menu_;
};

// One profile setup: the rights stored in Acceso, and whether each of the three item windows
// should be enabled and open.
struct Caso {
    QList<QPair<const char*, bool>> derechos;
    bool catalogo, equivalencias, ubicaciones;
};

class PorDerechos : public MenuCatalogoTest, public ::testing::WithParamInterface<Caso> {};

TEST_P(PorDerechos, EachItemWindowFollowsItsOwnPermissionKey) {
    const Caso& k = GetParam();
    Conductor& m = entra(k.derechos);
    // pulsa answers whether the click happened, so a disabled item must give false and leave its
    // window unloaded.
    EXPECT_EQ(m.habilitado(QStringLiteral("mn011")), k.catalogo);
    // The "Catalogo" control follows the same key as mn011.
    EXPECT_EQ(m.habilitado(QStringLiteral("Catalogo")), k.catalogo);
    EXPECT_EQ(m.habilitado(QStringLiteral("mn103")), k.equivalencias);
    EXPECT_EQ(m.habilitado(QStringLiteral("crf45")), k.ubicaciones);
    EXPECT_EQ(m.pulsa(QStringLiteral("mn011")), k.catalogo);
    EXPECT_EQ(Ventanas::cargada<Catalogo>() != nullptr, k.catalogo);
    EXPECT_EQ(m.pulsa(QStringLiteral("mn103")), k.equivalencias);
    EXPECT_EQ(Ventanas::cargada<Equivalencias>() != nullptr, k.equivalencias);
    EXPECT_EQ(m.pulsa(QStringLiteral("crf45")), k.ubicaciones);
    EXPECT_EQ(Ventanas::cargada<Ubicaciones>() != nullptr, k.ubicaciones);
    // Only when locations opened: it must be non-modal and, opened without a preset, its key box
    // shows the first item, A1.
    if (auto* u = Ventanas::cargada<Ubicaciones>()) {
        EXPECT_TRUE(u->isVisible());
        EXPECT_EQ(u->windowModality(), Qt::NonModal);
        EXPECT_EQ(u->claveEdit()->text(), QStringLiteral("A1"));  // no preset: the first item
    }
}

// Frm030 drives the catalogue, Frm032 the equivalences and "Ubicaciones" the locations. The second
// case has no Ubicaciones row at all, so a missing key must count as no right.
INSTANTIATE_TEST_SUITE_P(
    Menu, PorDerechos,
    ::testing::Values(Caso{{{"Frm030", true}, {"Frm032", false}, {"Ubicaciones", true}}, true, false, true},
                      Caso{{{"Frm030", false}, {"Frm032", true}}, false, true, false}));

}  // namespace
