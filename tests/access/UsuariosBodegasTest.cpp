// The user-warehouse window, the model of the line-grid pattern.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QScrollBar>

#include "access/AyudaVentanas.h"
#include "access/UsuariosBodegas.h"
#include "app/Aperturas.h"
#include "comun/BrowseCatalogo.h"
#include "comun/Estado.h"
#include "comun/MsgC.h"
#include "comun/Ventanas.h"
#include "support/BaseDatosPrueba.h"

using namespace korva;
using namespace korva::prueba;

namespace {

// Fixture with twenty warehouses and a user pedro of profile ADMIN. abre must run before any c->
// call.
class UsuariosBodegasTest : public PruebaBD {
  protected:
    void SetUp() override {
        PruebaBD::SetUp();
        // Codes are zero-padded to two digits, so i = 3 gives B03 with the description "Bodega 3".
        for (int i = 1; i <= 20; ++i)
            db().ejecuta(
                QStringLiteral("INSERT INTO Bodegas (CodigoBodega, Descripcion) VALUES (?, ?)"),
                {QStringLiteral("B%1").arg(i, 2, 10, QLatin1Char('0')), QStringLiteral("Bodega %1").arg(i)});
        db().ejecuta(QStringLiteral(
            "INSERT INTO Usuarios_T (Login, Descripcion, Perfil) VALUES ('pedro', 'Pedro Paz', 'ADMIN')"));
    }
    void TearDown() override {
        // Only the lookup window is unloaded here, since F4 in a test can leave it open.
        Ventanas::descarga<BrowseCatalogo>();
        PruebaBD::TearDown();
    }
    UsuariosBodegas* abre() {
        auto* w = qobject_cast<UsuariosBodegas*>(VentanaPorNombre(QStringLiteral("UsuariosBodegas")));
        c = std::make_unique<Conductor>(w);
        return w;
    }
    // A user's warehouse rows in line order, as "line:warehouse", for example "0:B20".
    QStringList bodegas(const QString& clave) {
        return Filas(
            db(),
            QStringLiteral("SELECT IdxId, Bodega FROM UsuariosBodegas WHERE Usuario = ? ORDER BY IdxId"),
            {clave});
    }
    std::unique_ptr<Conductor> c;
};

TEST_F(UsuariosBodegasTest, TwentyWarehousesAreSavedAsLinesZeroToNineteen) {
    auto* w = abre();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Usuarios Bodegas"));
    EXPECT_EQ(c->texto(QStringLiteral("Combo5")), QStringLiteral("TODAS"));
    c->llena(QStringLiteral("MemVar_1"), QStringLiteral("pedro"));
    EXPECT_EQ(c->texto(QStringLiteral("MemVar_2")), QStringLiteral("Pedro Paz"));
    auto* barra = c->control<QScrollBar>(QStringLiteral("oMove"));
    for (int i = 0; i <= 19; ++i) {
        if (i == 10) barra->setValue(10);
        c->llena(QStringLiteral("MemVar_6(%1)").arg(i),
                 QStringLiteral("B%1").arg(20 - i, 2, 10, QLatin1Char('0')));
    }
    EXPECT_EQ(c->texto(QStringLiteral("SubLabel6(19)")), QStringLiteral("Bodega 1"));
    ASSERT_TRUE(c->pulsa(QStringLiteral("Grabar")));
    EXPECT_EQ(mensajes.cuenta(), 0) << mensajes.ultimo().toStdString();
    const QStringList l = bodegas(QStringLiteral("pedro"));
    ASSERT_EQ(l.size(), 20);
    EXPECT_EQ(l.first(), QStringLiteral("0:B20"));
    EXPECT_EQ(l.last(), QStringLiteral("19:B01"));
    // Shown again from the table.
    c->pulsa(QStringLiteral("Top"));
    c->llena(QStringLiteral("MemVar_1"), QStringLiteral("pedro"));
    EXPECT_EQ(c->texto(QStringLiteral("MemVar_6(0)")), QStringLiteral("B20"));
    EXPECT_EQ(c->texto(QStringLiteral("SubLabel6(0)")), QStringLiteral("Bodega 20"));
}

// The same warehouse on two lines is stored twice. The global ceilings 77 and 88 survive the save
// of the user's card.
TEST_F(UsuariosBodegasTest, TheSameWarehouseTwiceIsKeptAndTheLimitsStay) {
    MontoMaximoSalidas = 77;
    MontoMaximoCompras = 88;
    abre();
    c->llena(QStringLiteral("MemVar_1"), QStringLiteral("pedro"));
    c->llena(QStringLiteral("MemVar_2"), QStringLiteral("Pedro P."));
    c->llena(QStringLiteral("MemVar_6(0)"), QStringLiteral("B03"));
    c->llena(QStringLiteral("MemVar_6(1)"), QStringLiteral("B03"));
    ASSERT_TRUE(c->pulsa(QStringLiteral("Grabar")));
    EXPECT_EQ(bodegas(QStringLiteral("pedro")), (QStringList{"0:B03", "1:B03"}));
    EXPECT_EQ(
        db().valor(QStringLiteral("SELECT Descripcion FROM Usuarios_T WHERE Login = 'pedro'")).toString(),
        QStringLiteral("Pedro P."));
    EXPECT_EQ(MontoMaximoSalidas, 77);
    EXPECT_EQ(MontoMaximoCompras, 88);
    // The last row emptied goes; a row emptied in the middle is refused.
    c->llena(QStringLiteral("MemVar_6(2)"), QStringLiteral("B04"));
    c->llena(QStringLiteral("MemVar_6(1)"), QString());
    auto* w = Ventanas::cargada<UsuariosBodegas>();
    ASSERT_TRUE(c->pulsa(QStringLiteral("Grabar")));
    EXPECT_TRUE(AvisoVisible(w).startsWith(QStringLiteral("Se encontro una linea en Blanco")));
    EXPECT_EQ(bodegas(QStringLiteral("pedro")), (QStringList{"0:B03", "1:B03"}));
    c->llena(QStringLiteral("MemVar_6(2)"), QString());
    ASSERT_TRUE(c->pulsa(QStringLiteral("Grabar")));
    EXPECT_EQ(bodegas(QStringLiteral("pedro")), (QStringList{"0:B03"}));
}

// Borrar asks first, in a message titled "Borrado de Registro". It then removes only pedro's
// warehouse rows: admin's row and pedro's user row remain.
TEST_F(UsuariosBodegasTest, BorrarTakesTheLinesAwayAndKeepsTheUser) {
    db().ejecuta(
        QStringLiteral("INSERT INTO UsuariosBodegas (Usuario, IdxId, Bodega) VALUES ('pedro', 0, 'B01')"));
    db().ejecuta(
        QStringLiteral("INSERT INTO UsuariosBodegas (Usuario, IdxId, Bodega) VALUES ('admin', 0, 'B02')"));
    abre();
    c->llena(QStringLiteral("MemVar_1"), QStringLiteral("pedro"));
    ASSERT_TRUE(c->pulsa(QStringLiteral("Borrar")));
    ASSERT_GE(mensajes.cuenta(), 1);
    EXPECT_EQ(mensajes.mostrados[0].titulo, QStringLiteral("Borrado de Registro"));
    EXPECT_TRUE(bodegas(QStringLiteral("pedro")).isEmpty());
    EXPECT_EQ(bodegas(QStringLiteral("admin")), (QStringList{"0:B02"}));
    EXPECT_TRUE(db().existe(QStringLiteral("SELECT 1 FROM Usuarios_T WHERE Login = 'pedro'")));
}

// A login with no user row opens as a new record with empty lines. The save is refused because the
// user must exist, and no user row is created.
TEST_F(UsuariosBodegasTest, ALoginWithoutAUserGetsNoLines) {
    auto* w = abre();
    c->llena(QStringLiteral("MemVar_1"), QStringLiteral("nadie"));
    EXPECT_TRUE(c->visible(QStringLiteral("okNew")));
    EXPECT_EQ(c->texto(QStringLiteral("MemVar_6(0)")), QString());
    c->llena(QStringLiteral("MemVar_2"), QStringLiteral("Nadie"));
    c->llena(QStringLiteral("MemVar_6(0)"), QStringLiteral("B01"));
    ASSERT_TRUE(c->pulsa(QStringLiteral("Grabar")));
    EXPECT_EQ(AvisoVisible(w), QStringLiteral("Se requiere valor existente, en tabla relacionada"));
    EXPECT_TRUE(bodegas(QStringLiteral("nadie")).isEmpty());
    EXPECT_FALSE(db().existe(QStringLiteral("SELECT 1 FROM Usuarios_T WHERE Login = 'nadie'")));
    // No other user got the name either.
    EXPECT_FALSE(db().existe(QStringLiteral("SELECT 1 FROM Usuarios_T WHERE Descripcion = 'Nadie'")));
}

// The window opens on admin, and Bottom followed by Proximo stays on pedro.
TEST_F(UsuariosBodegasTest, NavigationAndTheWarehouseList) {
    abre();
    EXPECT_EQ(c->texto(QStringLiteral("MemVar_1")), QStringLiteral("admin"));
    c->pulsa(QStringLiteral("Bottom"));
    EXPECT_EQ(c->texto(QStringLiteral("MemVar_1")), QStringLiteral("pedro"));
    c->pulsa(QStringLiteral("Proximo"));
    EXPECT_EQ(c->texto(QStringLiteral("MemVar_1")), QStringLiteral("pedro"));
    auto* combo = c->control<QComboBox>(QStringLiteral("Combo5"));
    ASSERT_EQ(combo->count(), 20);
    // Each list item is a code and description, and choosing one does not change the shown user.
    EXPECT_EQ(combo->itemText(0), QStringLiteral("B01 Bodega 1"));
    combo->setCurrentIndex(4);
    // Emitted by hand, since setCurrentIndex does not emit activated.
    emit combo->activated(4);
    EXPECT_EQ(c->texto(QStringLiteral("MemVar_1")), QStringLiteral("admin"));
}

TEST_F(UsuariosBodegasTest, F4InAWarehouseRowOpensTheLookupOnWarehouses) {
    abre();
    // F4 on the name box opens no lookup; F4 on a warehouse line opens one on Bodegas.
    c->tecla(QStringLiteral("MemVar_2"), Qt::Key_F4);  // no lookup from the name
    EXPECT_FALSE(Ventanas::cargada<BrowseCatalogo>() && Ventanas::cargada<BrowseCatalogo>()->isVisible());
    c->tecla(QStringLiteral("MemVar_6(0)"), Qt::Key_F4);
    // Processes pending events so the lookup is shown before it is checked.
    QApplication::processEvents();
    BrowseCatalogo* b = Ventanas::cargada<BrowseCatalogo>();
    ASSERT_TRUE(b && b->isVisible());
    EXPECT_EQ(b->xtabla, QStringLiteral("Bodegas"));
    Conductor(b).pulsa(QStringLiteral("osale"));
    EXPECT_EQ(c->texto(QStringLiteral("MemVar_6(0)")), QStringLiteral("B01"));
}

TEST_F(UsuariosBodegasTest, WithoutFullAccessTheSaveAndDeleteAreDisabled) {
    // Turning full access off in ADMIN's UsuariosBodegas row disables save and delete, while
    // navigation keeps working.
    db().ejecuta(QStringLiteral(
        "UPDATE Acceso SET Total = 0 WHERE Usuario = 'ADMIN' AND Programa = 'UsuariosBodegas'"));
    abre();
    EXPECT_FALSE(c->habilitado(QStringLiteral("Grabar")));
    EXPECT_FALSE(c->habilitado(QStringLiteral("Borrar")));
    EXPECT_TRUE(c->habilitado(QStringLiteral("Proximo")));
}

}  // namespace
