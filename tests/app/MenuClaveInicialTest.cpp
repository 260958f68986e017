// The administrator of a new database signs in with the initial password once:
// the password change opens and nothing else can be reached until a new
// password is saved. The demo company's users keep their documented passwords.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTemporaryDir>
#include <QTimer>

#include "MenuPrueba.h"
#include "app/Conexion.h"

using namespace korva;
using namespace korva::prueba;

namespace {

const QString kClavePendiente =
    QStringLiteral("Se requiere Cambiar la Clave para habilitar los demas Menus, Verifique");

TEST(ClaveInicial, ANewDatabaseAsksTheAdministratorForANewPasswordTheDemoDoesNot) {
    QTemporaryDir dir;
    auto nueva = Db::abrirSQLite(dir.filePath(QStringLiteral("nueva.db")));
    EXPECT_TRUE(
        nueva->existe(QStringLiteral("SELECT 1 FROM Usuarios_T WHERE Login = 'admin' AND CambiarClave = 1")));
    CargaDemo(*nueva);
    EXPECT_FALSE(nueva->existe(QStringLiteral("SELECT 1 FROM Usuarios_T WHERE CambiarClave = 1")));
}

class MenuClaveInicialTest : public MenuPrueba {
  protected:
    void SetUp() override {
        MenuPrueba::SetUp();
        if (HasFatalFailure()) return;
        db().ejecuta(QStringLiteral("UPDATE Usuarios_T SET CambiarClave = 1 WHERE Login = 'admin'"));
        FalsasParaTodo();
        RegistraVentana(QStringLiteral("CambioClave"), {});  // the real window
        AbreMenu();
    }
    QWidget* cambioClave() {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == QLatin1String("CambioClave") && w->isVisible()) return w;
        return nullptr;
    }
};

TEST_F(MenuClaveInicialTest, OnlyThePasswordChangeIsReachableUntilANewPasswordIsSaved) {
    Ingresa(QStringLiteral("admin"), QString::fromLatin1(kClaveInicialAdmin));
    ASSERT_TRUE(menu_->Ingresado());
    ASSERT_NE(cambioClave(), nullptr);
    for (const char* n : {"mn011", "m02", "u55", "Catalogo", "Vales"})
        EXPECT_FALSE(c().habilitado(QString::fromLatin1(n))) << n;
    for (const char* n : {"mn01", "Ccl", "ms65"}) EXPECT_TRUE(c().habilitado(QString::fromLatin1(n))) << n;
    EXPECT_FALSE(menu_->Timer1->isActive());

    // Closed without a new password: still nothing else, and the user is told why.
    mensajes.limpia();
    cambioClave()->close();
    QApplication::processEvents();
    EXPECT_FALSE(c().habilitado(QStringLiteral("mn011")));
    EXPECT_EQ(mensajes.textos(), QStringList{kClavePendiente});
    EXPECT_EQ(mensajes.mostrados.value(0).titulo, QString::fromLatin1(kTituloPrograma));

    // Opened again from its menu item, a new password saved, then closed.
    c().pulsa(QStringLiteral("Ccl"));
    QWidget* w = cambioClave();
    ASSERT_NE(w, nullptr);
    Conductor cc(w);
    cc.escribe(QStringLiteral("Text1"), QStringLiteral("nueva1"));
    cc.escribe(QStringLiteral("Text2"), QStringLiteral("nueva1"));
    cc.pulsa(QStringLiteral("Command1"));
    EXPECT_TRUE(mensajes.contiene(QStringLiteral("La clave fue Cambiada con Exito")));
    mensajes.limpia();
    cc.pulsa(QStringLiteral("Command2"));
    QApplication::processEvents();
    EXPECT_EQ(mensajes.cuenta(), 0) << mensajes.ultimo().toStdString();

    EXPECT_TRUE(c().habilitado(QStringLiteral("mn011")));
    EXPECT_TRUE(c().habilitado(QStringLiteral("Catalogo")));
    EXPECT_TRUE(menu_->Timer1->isActive());
    EXPECT_FALSE(menu_->ClaveInicialPendiente());
    EXPECT_TRUE(verificaClave(
        QStringLiteral("nueva1"),
        db().valor(QStringLiteral("SELECT Password FROM Usuarios_T WHERE Login = 'admin'")).toString()));
}

TEST_F(MenuClaveInicialTest, LeavingTheProgramWithThePasswordChangeOpenSaysNothing) {
    Ingresa(QStringLiteral("admin"), QString::fromLatin1(kClaveInicialAdmin));
    ASSERT_NE(cambioClave(), nullptr);
    mensajes.limpia();
    c().pulsa(QStringLiteral("ms65"));
    QApplication::processEvents();
    EXPECT_FALSE(mensajes.textos().contains(kClavePendiente)) << mensajes.textos().join(" | ").toStdString();
}

TEST_F(MenuClaveInicialTest, ADatabaseThatCannotAnswerKeepsThePasswordChangeAhead) {
    db().ejecuta(QStringLiteral("UPDATE Usuarios_T SET CambiarClave = 0 WHERE Login = 'admin'"));
    EXPECT_FALSE(menu_->ClaveInicialPendiente());
    // No answer is no permission to pass: the check fails closed.
    auto guardada = std::move(Cn);
    EXPECT_TRUE(menu_->ClaveInicialPendiente());
    Cn = std::move(guardada);
}

}  // namespace
