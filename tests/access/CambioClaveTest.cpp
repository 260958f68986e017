// The password change of the logged-in user.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>

#include "access/CambioClave.h"
#include "platform/Clave.h"
#include "app/Aperturas.h"
#include "comun/Estado.h"
#include "comun/Ventanas.h"
#include "support/BaseDatosPrueba.h"

using namespace korva;
using namespace korva::prueba;

namespace {

// The exact text the window shows when the confirmation differs.
const QString kDistinta = QStringLiteral("La confirmación no es igual a la CLave, Verifiauqe");

class CambioClaveTest : public PruebaBD {
  protected:
    // Before each test a user Ana exists, with "vieja" stored as a hash, and is signed in.
    void SetUp() override {
        PruebaBD::SetUp();
        db().ejecuta(QStringLiteral("INSERT INTO Usuarios_T (Login, Descripcion, Password, Perfil) VALUES "
                                    "('Ana', 'Ana', ?, 'ADMIN')"),
                     {hashClave(QStringLiteral("vieja"))});
        EntraComo(QStringLiteral("Ana"));  // the sign-in lower-cases the login
    }
    CambioClave* abre() {
        auto* w = qobject_cast<CambioClave*>(VentanaPorNombre(QStringLiteral("CambioClave")));
        c = std::make_unique<Conductor>(w);
        return w;
    }
    QString hash() {
        // Queries 'ana', the login as stored after sign-in.
        return db().valor(QStringLiteral("SELECT Password FROM Usuarios_T WHERE Login = 'ana'")).toString();
    }
    std::unique_ptr<Conductor> c;
};

TEST_F(CambioClaveTest, TheConfirmationMustMatchExactly) {
    auto* w = abre();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Cambio de Clave"));
    EXPECT_FALSE(c->habilitado(QStringLiteral("Command1")));
    struct Caso {
        const char *nueva, *confirma;
        bool igual;
    };
    // Case counts: "Secreto" differs from "secreto". Text2 holds at most 8 characters, so
    // "123456789" is cut to "12345678" and no longer matches. The space in "a b" is kept on both
    // sides.
    const Caso casos[] = {{"Secreto", "secreto", false},
                          {"abc", "abc", true},
                          {"123456789", "123456789", false},
                          {"a b", "a b", true}};
    for (const Caso& k : casos) {
        c->escribe(QStringLiteral("Text1"), QString::fromUtf8(k.nueva));
        // Text2 still holds the previous case's confirmation, or nothing, which never equals the
        // new text, so the button stays off.
        EXPECT_FALSE(c->habilitado(QStringLiteral("Command1")));
        c->escribe(QStringLiteral("Text2"), QString::fromUtf8(k.confirma));
        EXPECT_EQ(c->habilitado(QStringLiteral("Command1")), k.igual) << k.nueva;
        // Cleared so the count below sees only this Return.
        mensajes.limpia();
        c->tecla(QStringLiteral("Text2"), Qt::Key_Return);
        // On a match, Return moves to the button without a message. On a mismatch, it shows the
        // message and goes back to Text1.
        if (k.igual) {
            EXPECT_EQ(c->foco()->objectName(), QStringLiteral("Command1"));
            EXPECT_EQ(mensajes.cuenta(), 0);
        } else {
            EXPECT_EQ(mensajes.ultimo(), kDistinta) << k.nueva;
            EXPECT_EQ(c->foco()->objectName(), QStringLiteral("Text1"));
        }
    }
    EXPECT_EQ(c->control<QLineEdit>(QStringLiteral("Text2"))->maxLength(), 8);
}

TEST_F(CambioClaveTest, TheNewPasswordIsStoredAsAHash) {
    abre();
    c->escribe(QStringLiteral("Text1"), QStringLiteral("nueva 1"));
    c->tecla(QStringLiteral("Text1"), Qt::Key_Return);
    EXPECT_EQ(c->foco()->objectName(), QStringLiteral("Text2"));
    c->escribe(QStringLiteral("Text2"), QStringLiteral("nueva 1"));
    ASSERT_TRUE(c->pulsa(QStringLiteral("Command1")));
    EXPECT_EQ(mensajes.ultimo(), QStringLiteral("La clave fue Cambiada con Exito"));
    const QString h = hash();
    // The stored value never contains the typed text; only verificaClave recognizes it.
    EXPECT_FALSE(h.contains(QStringLiteral("nueva")));
    EXPECT_TRUE(verificaClave(QStringLiteral("nueva 1"), h));
    EXPECT_FALSE(verificaClave(QStringLiteral("vieja"), h));
    // The window stays, its boxes as typed.
    EXPECT_EQ(c->texto(QStringLiteral("Text1")), QStringLiteral("nueva 1"));
}

TEST_F(CambioClaveTest, AnEmptyNewPasswordIsRefused) {
    abre();
    const QString antes = hash();
    c->escribe(QStringLiteral("Text2"), QStringLiteral("x"));
    c->escribe(QStringLiteral("Text2"), QString());  // typed and erased: both empty, "Ejecutar" enabled
    ASSERT_TRUE(c->habilitado(QStringLiteral("Command1")));
    ASSERT_TRUE(c->pulsa(QStringLiteral("Command1")));
    EXPECT_EQ(mensajes.ultimo(), QStringLiteral("La clave no puede quedar en blanco, Verifique"));
    EXPECT_EQ(hash(), antes);
}

TEST_F(CambioClaveTest, AMissingUserRowIsReported) {
    // A login with no row in Usuarios_T. The change must report it and must not create the row.
    Login = QStringLiteral("fantasma");
    abre();
    c->escribe(QStringLiteral("Text1"), QStringLiteral("abc"));
    c->escribe(QStringLiteral("Text2"), QStringLiteral("abc"));
    ASSERT_TRUE(c->pulsa(QStringLiteral("Command1")));
    EXPECT_EQ(mensajes.ultimo(), QStringLiteral("Error al localizar Usuario"));
    EXPECT_FALSE(db().existe(QStringLiteral("SELECT 1 FROM Usuarios_T WHERE Login = 'fantasma'")));
}

}  // namespace
