// "Nombre Perfiles": the profiles window as a user drives it.
#include <gtest/gtest.h>

#include "access/Perfiles.h"
#include "app/Aperturas.h"
#include "comun/Estado.h"
#include "comun/Ventanas.h"
#include "support/BaseDatosPrueba.h"

using namespace korva;
using korva::prueba::Conductor;
using korva::prueba::PruebaBD;

namespace {

// Fixture for the profiles window. TearDown unloads every window, so a window and the record it
// shows never carry over into the next test.
class PerfilesTest : public PruebaBD {
  protected:
    void TearDown() override {
        Ventanas::descargaTodas();
        PruebaBD::TearDown();
    }
    // Counts all stored profiles, to show that a save or a delete changed exactly one row.
    int perfiles() { return db().valor(QStringLiteral("SELECT COUNT(*) FROM NombrePerfiles")).toInt(); }
};

TEST_F(PerfilesTest, OpensFromItsNameOnTheFirstProfile) {
    // Opened by name, the window shows the first profile by key, ADMIN, in the found-record state.
    QWidget* w = VentanaPorNombre(QStringLiteral("Perfiles"));
    ASSERT_NE(w, nullptr);
    Conductor c(w);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Nombre Perfiles"));
    EXPECT_EQ(c.texto(QStringLiteral("MemVar_1")), QStringLiteral("ADMIN"));
    EXPECT_EQ(c.texto(QStringLiteral("MemVar_2")), QStringLiteral("Administrador"));
    EXPECT_EQ(c.texto(QStringLiteral("Label1")), QStringLiteral("Código"));
    EXPECT_EQ(c.texto(QStringLiteral("Label2")), QStringLiteral("Descripción"));
    EXPECT_TRUE(c.visible(QStringLiteral("okFind")));
}

TEST_F(PerfilesTest, AddsAProfileAndStaysAtTheEnds) {
    auto* w = Ventanas::instancia<Perfiles>();
    Conductor c(w);
    // BODEGA is not stored, so leaving its key switches the window to the new-record state.
    c.llena(QStringLiteral("MemVar_1"), QStringLiteral("BODEGA"));
    EXPECT_TRUE(c.visible(QStringLiteral("okNew")));
    c.escribe(QStringLiteral("MemVar_2"), QStringLiteral("Bodeguero"));
    c.tecla(QStringLiteral("MemVar_2"), Qt::Key_Return);  // the last field saves
    EXPECT_EQ(
        db().valor(QStringLiteral("SELECT Descripcion FROM NombrePerfiles WHERE CodigoPerfil = 'BODEGA'"))
            .toString(),
        QStringLiteral("Bodeguero"));
    // After the save, focus returns to the key box for the next record.
    EXPECT_EQ(c.foco(), c.control(QStringLiteral("MemVar_1")));
    c.pulsa(QStringLiteral("Top"));
    EXPECT_EQ(c.texto(QStringLiteral("MemVar_1")), QStringLiteral("ADMIN"));
    // Previo at the first profile and Proximo at the last both stay where they are.
    c.pulsa(QStringLiteral("Previo"));
    EXPECT_EQ(c.texto(QStringLiteral("MemVar_1")), QStringLiteral("ADMIN"));
    c.pulsa(QStringLiteral("Proximo"));
    EXPECT_EQ(c.texto(QStringLiteral("MemVar_1")), QStringLiteral("BODEGA"));
    c.pulsa(QStringLiteral("Proximo"));
    EXPECT_EQ(c.texto(QStringLiteral("MemVar_1")), QStringLiteral("BODEGA"));
    EXPECT_EQ(perfiles(), 2);
    EXPECT_EQ(mensajes.cuenta(), 0);
}

TEST_F(PerfilesTest, AProfileInUseCannotBeDeleted) {
    db().ejecuta(QStringLiteral("INSERT INTO NombrePerfiles VALUES ('LIBRE', 'Sin usuarios')"));
    auto* w = Ventanas::instancia<Perfiles>();
    Conductor c(w);
    // ADMIN is carried by users and permission rows, so its delete fails with the common delete
    // error and both profiles remain.
    EXPECT_TRUE(c.pulsa(QStringLiteral("Borrar")));  // ADMIN: users and permissions carry it
    EXPECT_EQ(perfiles(), 2);
    EXPECT_EQ(mensajes.ultimo(), VentanaTablaCodigos::ErrorBorradoComun());
    // Typed in lower case, "libre" still finds LIBRE, and the key box then shows the stored key.
    c.llena(QStringLiteral("MemVar_1"), QStringLiteral("libre"));
    mensajes.limpia();
    EXPECT_TRUE(c.pulsa(QStringLiteral("Borrar")));
    EXPECT_EQ(perfiles(), 1);
    // Exactly one message comes with the successful delete.
    EXPECT_EQ(mensajes.cuenta(), 1);
    // The deleted profile stays in the boxes as a new record.
    EXPECT_EQ(c.texto(QStringLiteral("MemVar_1")), QStringLiteral("LIBRE"));
    EXPECT_TRUE(c.visible(QStringLiteral("okNew")));
}

// VER has a Perfiles row with access but not full access.
TEST_F(PerfilesTest, WithoutTotalRightTheKeysToSaveAndDeleteAreOff) {
    db().ejecuta(QStringLiteral("INSERT INTO NombrePerfiles VALUES ('VER', 'Consulta')"));
    db().ejecuta(
        QStringLiteral("INSERT INTO Acceso (Usuario, IdxId, Programa, Acceso, Total) "
                       "VALUES ('VER', 0, 'Perfiles', 1, 0)"));
    // Set before the window is created, so the window built next sees profile VER.
    Perfil = QStringLiteral("VER");
    auto* w = Ventanas::instancia<Perfiles>();
    Conductor c(w);
    EXPECT_FALSE(c.habilitado(QStringLiteral("Grabar")));
    EXPECT_FALSE(c.habilitado(QStringLiteral("Borrar")));
    EXPECT_TRUE(c.habilitado(QStringLiteral("Proximo")));
    c.escribe(QStringLiteral("MemVar_2"), QStringLiteral("Cambiado"));
    // Enter in the last field saves nothing here: ADMIN's description stays as stored.
    c.tecla(QStringLiteral("MemVar_2"), Qt::Key_Return);
    EXPECT_EQ(
        db().valor(QStringLiteral("SELECT Descripcion FROM NombrePerfiles WHERE CodigoPerfil = 'ADMIN'"))
            .toString(),
        QStringLiteral("Administrador"));
}

}  // namespace
