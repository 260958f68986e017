// Login on the main window: the user lookup, the password check against the
// stored hash, and what a completed login sets.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

#include "MenuPrueba.h"

using namespace korva;
using namespace korva::prueba;

namespace {

const QString kNoRegistrado = QStringLiteral("Usuario no Registrado en la Base de Datos");
const QString kClaveErrada = QStringLiteral("La clave esta errada, vuelva a intentarlo");

// Pastes `texto` over what the box holds, as a user does with Ctrl+V.
void Pega(QLineEdit* caja, const QString& texto) {
    QGuiApplication::clipboard()->setText(texto);
    caja->setFocus();
    caja->selectAll();
    QTest::keyClick(caja, Qt::Key_V, Qt::ControlModifier);
    QApplication::processEvents();
}

class MenuIngresoTest : public MenuPrueba {
  protected:
    void SetUp() override {
        MenuPrueba::SetUp();
        CreaUsuario(QStringLiteral("jperez"), QStringLiteral("secreto"), QStringLiteral("BODEGA"), 7, 1500,
                    2500);
        Login = QStringLiteral("operador");  // the system user's name the box proposes
        Perfil.clear();
        AbreMenu();
    }
    bool MenusHabilitados() {
        for (const char* m : {"mn01", "m01", "Au1", "C01", "em1", "mp98", "o01"})
            if (c().habilitado(QString::fromLatin1(m))) return true;
        for (const auto& b : menu::Botones())
            if (c().habilitado(QString::fromLatin1(b.clave))) return true;
        return false;
    }
};

TEST_F(MenuIngresoTest, TheLoginBoxProposesTheSystemUserAndTheMenusStartDisabled) {
    EXPECT_EQ(c().texto(QStringLiteral("oUsuario")), QStringLiteral("operador"));
    EXPECT_TRUE(c().visible(QStringLiteral("SSPanel2")));
    EXPECT_EQ(c().control<QLineEdit>(QStringLiteral("oClave"))->echoMode(), QLineEdit::Password);
    EXPECT_FALSE(MenusHabilitados());
    EXPECT_FALSE(menu_->Timer1->isActive());
}

TEST_F(MenuIngresoTest, LookupAndPasswordCases) {
    const QChar nul(0);
    struct Caso {
        QString login;  // pasted when it holds a NUL (typing one puts nothing in the box)
        const char* clave;
        QString mensaje;  // the one message expected, "" for none
        bool entra;
        QString enCaja;  // the login box's text after the lookup
    } casos[] = {
        {QStringLiteral("  JPerez "), "secreto", "", true, QStringLiteral("jperez")},
        {QStringLiteral("jperez"), "secreto", "", true, QStringLiteral("jperez")},
        {QStringLiteral("nadie"), "secreto", kNoRegistrado, false, QStringLiteral("nadie")},
        {QStringLiteral("o'brien"), "x", kNoRegistrado, false, QStringLiteral("o'brien")},
        {QStringLiteral("jperez' OR '1'='1"), "x", kNoRegistrado, false, QStringLiteral("jperez' or '1'='1")},
        // A login that no stored one can match, alike on both engines.
        {QStringLiteral("JPerez") + nul, "secreto", kNoRegistrado, false, QStringLiteral("jperez") + nul},
        {QStringLiteral(" jp") + nul + QStringLiteral("erez "), "secreto", kNoRegistrado, false,
         QStringLiteral("jp") + nul + QStringLiteral("erez")},
        {QStringLiteral("jperez"), "Secreto", kClaveErrada, false, QStringLiteral("jperez")},
        {QStringLiteral("jperez"), "secreto ", kClaveErrada, false, QStringLiteral("jperez")},
        {QStringLiteral("jperez"), "", kClaveErrada, false, QStringLiteral("jperez")},
    };
    for (const Caso& k : casos) {
        QString visible = k.login;
        visible.replace(nul, QStringLiteral("\\0"));
        SCOPED_TRACE(visible.toStdString() + " / " + k.clave);
        // A new main window for each case; deleted, not closed, so the
        // connection stays open.
        conductor_.reset();
        delete menu_.data();
        Login = QStringLiteral("operador");
        Perfil.clear();
        mensajes.limpia();
        AbreMenu();

        if (k.login.contains(nul))
            Pega(c().control<QLineEdit>(QStringLiteral("oUsuario")), k.login);
        else
            c().escribe(QStringLiteral("oUsuario"), k.login);
        c().tecla(QStringLiteral("oUsuario"), Qt::Key_Return);
        EXPECT_EQ(c().texto(QStringLiteral("oUsuario")), k.enCaja);
        if (k.mensaje == kNoRegistrado) {
            EXPECT_EQ(c().foco(), c().control(QStringLiteral("oUsuario")));
            EXPECT_TRUE(Login.isEmpty());  // no user pending
        } else {
            EXPECT_EQ(c().foco(), c().control(QStringLiteral("oClave")));
            EXPECT_EQ(Login, QStringLiteral("jperez"));
            EXPECT_EQ(Perfil, QStringLiteral("BODEGA"));
        }
        c().escribe(QStringLiteral("oClave"), QString::fromUtf8(k.clave));
        c().tecla(QStringLiteral("oClave"), Qt::Key_Return);

        if (k.mensaje.isEmpty()) {
            EXPECT_EQ(mensajes.cuenta(), 0) << mensajes.textos().join(QLatin1Char('|')).toStdString();
        } else {
            ASSERT_GE(mensajes.cuenta(), 1);
            EXPECT_EQ(mensajes.mostrados.first().texto, k.mensaje);
            EXPECT_EQ(mensajes.mostrados.first().titulo, QStringLiteral("KORVA"));
            EXPECT_EQ(mensajes.mostrados.first().botones, QMessageBox::Ok);
        }
        EXPECT_EQ(menu_->Ingresado(), k.entra);
        EXPECT_EQ(c().visible(QStringLiteral("SSPanel2")), !k.entra);
        EXPECT_EQ(menu_->Timer1->isActive(), k.entra);
        EXPECT_EQ(c().habilitado(QStringLiteral("mn01")), k.entra);
        EXPECT_EQ(c().habilitado(QStringLiteral("ms65")), k.entra);
    }
}

TEST_F(MenuIngresoTest, AWrongPasswordKeepsTheUserFoundAndMayBeRetried) {
    c().escribe(QStringLiteral("oUsuario"), QStringLiteral("JPEREZ"));
    c().sale(QStringLiteral("oUsuario"));
    for (const char* mala : {"SECRETO", "secret", "secreto1"}) {
        c().escribe(QStringLiteral("oClave"), QString::fromLatin1(mala));
        c().tecla(QStringLiteral("oClave"), Qt::Key_Return);
        EXPECT_EQ(mensajes.ultimo(), kClaveErrada);
        EXPECT_EQ(c().foco(), c().control(QStringLiteral("oClave")));
        EXPECT_EQ(c().texto(QStringLiteral("oClave")), QString::fromLatin1(mala));  // the typed text stays
        EXPECT_FALSE(MenusHabilitados());
        EXPECT_TRUE(c().visible(QStringLiteral("SSPanel2")));
        // The program-wide state already holds the user found.
        EXPECT_EQ(Login, QStringLiteral("jperez"));
        EXPECT_EQ(NivelUsuario, 7);
        EXPECT_EQ(MontoMaximoSalidas, 1500);
        EXPECT_EQ(MontoMaximoCompras, 2500);
        EXPECT_EQ(Perfil, QStringLiteral("BODEGA"));
        // The pause after a wrong password has passed.
        menu_->TimerClave->stop();
    }
    c().escribe(QStringLiteral("oClave"), QStringLiteral("secreto"));
    c().tecla(QStringLiteral("oClave"), Qt::Key_Return);
    EXPECT_TRUE(menu_->Ingresado());
    EXPECT_EQ(mensajes.cuenta(), 3);
}

TEST_F(MenuIngresoTest, EachWrongPasswordIsFollowedByALongerPauseWithoutChecks) {
    c().escribe(QStringLiteral("oUsuario"), QStringLiteral("jperez"));
    c().sale(QStringLiteral("oUsuario"));
    QTimer* pausa = menu_->TimerClave;
    EXPECT_FALSE(pausa->isActive());
    for (int espera : {1000, 2000, 4000, 8000, 16000, 30000, 30000}) {
        c().escribe(QStringLiteral("oClave"), QStringLiteral("mala"));
        c().tecla(QStringLiteral("oClave"), Qt::Key_Return);
        EXPECT_EQ(mensajes.ultimo(), kClaveErrada);
        ASSERT_TRUE(pausa->isActive());
        EXPECT_EQ(pausa->interval(), espera);
        // During the pause even the right password is not checked.
        const int vistos = mensajes.cuenta();
        c().escribe(QStringLiteral("oClave"), QStringLiteral("secreto"));
        c().tecla(QStringLiteral("oClave"), Qt::Key_Return);
        EXPECT_FALSE(menu_->Ingresado());
        EXPECT_EQ(mensajes.cuenta(), vistos);
        pausa->stop();  // the pause has passed
    }
    c().escribe(QStringLiteral("oClave"), QStringLiteral("secreto"));
    c().tecla(QStringLiteral("oClave"), Qt::Key_Return);
    EXPECT_TRUE(menu_->Ingresado());
}

// An Enter with the right password during the pause after a wrong one is
// not dropped: the password in the box is checked when the pause ends.
TEST_F(MenuIngresoTest, UnEnterDuranteLaPausaSeAtiendeAlTerminarla) {
    c().escribe(QStringLiteral("oUsuario"), QStringLiteral("jperez"));
    c().sale(QStringLiteral("oUsuario"));
    QTimer* pausa = menu_->TimerClave;
    c().escribe(QStringLiteral("oClave"), QStringLiteral("mala"));
    c().tecla(QStringLiteral("oClave"), Qt::Key_Return);
    ASSERT_TRUE(pausa->isActive());
    c().escribe(QStringLiteral("oClave"), QStringLiteral("secreto"));
    c().tecla(QStringLiteral("oClave"), Qt::Key_Return);
    EXPECT_FALSE(menu_->Ingresado());
    EXPECT_EQ(mensajes.cuenta(), 1);
    // The pause ends.
    pausa->stop();
    QMetaObject::invokeMethod(pausa, "timeout");
    EXPECT_TRUE(menu_->Ingresado());
    EXPECT_EQ(mensajes.cuenta(), 1);
}

// A pause that ends with no Enter pending checks nothing.
TEST_F(MenuIngresoTest, ElFinDeLaPausaSinEnterNoRevisaNada) {
    c().escribe(QStringLiteral("oUsuario"), QStringLiteral("jperez"));
    c().sale(QStringLiteral("oUsuario"));
    c().escribe(QStringLiteral("oClave"), QStringLiteral("mala"));
    c().tecla(QStringLiteral("oClave"), Qt::Key_Return);
    c().escribe(QStringLiteral("oClave"), QStringLiteral("secreto"));
    menu_->TimerClave->stop();
    QMetaObject::invokeMethod(menu_->TimerClave, "timeout");
    EXPECT_FALSE(menu_->Ingresado());
    EXPECT_EQ(mensajes.cuenta(), 1);
}

// The password box signs in only the user shown: an unknown login looked up
// after a known one leaves no user pending, and a box changed without a lookup
// matches no password.
TEST_F(MenuIngresoTest, ThePasswordSignsInOnlyTheUserShown) {
    CreaUsuario(QStringLiteral("ana"), QStringLiteral("clave1"), QStringLiteral("COMPRAS"), 3, 10, 20);
    c().escribe(QStringLiteral("oUsuario"), QStringLiteral("jperez"));
    c().sale(QStringLiteral("oUsuario"));
    ASSERT_EQ(Login, QStringLiteral("jperez"));
    c().escribe(QStringLiteral("oUsuario"), QStringLiteral("nadie"));
    c().sale(QStringLiteral("oUsuario"));
    EXPECT_EQ(mensajes.ultimo(), kNoRegistrado);
    EXPECT_TRUE(Login.isEmpty());
    EXPECT_TRUE(menu_->xClave.isEmpty());
    EXPECT_EQ(NivelUsuario, 1);
    EXPECT_EQ(MontoMaximoSalidas, 0);
    EXPECT_EQ(MontoMaximoCompras, 0);
    EXPECT_TRUE(Perfil.isEmpty());
    mensajes.limpia();
    c().escribe(QStringLiteral("oClave"), QStringLiteral("secreto"));
    c().tecla(QStringLiteral("oClave"), Qt::Key_Return);
    EXPECT_TRUE(mensajes.contiene(kClaveErrada));
    EXPECT_FALSE(menu_->Ingresado());

    // Ana found, then the box shows jperez without a lookup: neither password works.
    c().escribe(QStringLiteral("oUsuario"), QStringLiteral("ana"));
    c().sale(QStringLiteral("oUsuario"));
    ASSERT_EQ(Perfil, QStringLiteral("COMPRAS"));
    c().control<QLineEdit>(QStringLiteral("oUsuario"))->setText(QStringLiteral("jperez"));
    for (const char* clave : {"clave1", "secreto"}) {
        mensajes.limpia();
        menu_->TimerClave->stop();  // the pause after the last wrong password has passed
        c().escribe(QStringLiteral("oClave"), QString::fromLatin1(clave));
        c().tecla(QStringLiteral("oClave"), Qt::Key_Return);
        EXPECT_TRUE(mensajes.contiene(kClaveErrada));
        EXPECT_FALSE(menu_->Ingresado());
    }
    // Looked up, jperez signs in with his own password.
    menu_->TimerClave->stop();
    c().escribe(QStringLiteral("oUsuario"), QStringLiteral("jperez"));
    c().sale(QStringLiteral("oUsuario"));
    c().escribe(QStringLiteral("oClave"), QStringLiteral("secreto"));
    c().tecla(QStringLiteral("oClave"), Qt::Key_Return);
    EXPECT_TRUE(menu_->Ingresado());
    EXPECT_EQ(Login, QStringLiteral("jperez"));
    EXPECT_EQ(Perfil, QStringLiteral("BODEGA"));
}

TEST_F(MenuIngresoTest, APasswordBeforeAnyLookupIsRefused) {
    // The proposed name is no user: leaving the box says so, and the
    // password box then has no hash to match, not even an empty password.
    c().escribe(QStringLiteral("oClave"), QString());
    c().tecla(QStringLiteral("oClave"), Qt::Key_Return);
    EXPECT_TRUE(mensajes.contiene(kNoRegistrado));
    EXPECT_TRUE(mensajes.contiene(kClaveErrada));
    EXPECT_FALSE(menu_->Ingresado());
    EXPECT_TRUE(menu_->xClave.isEmpty());
}

TEST_F(MenuIngresoTest, CompletedLoginSetsTheCaptionTimerAndHidesThePanelForGood) {
    db().ejecuta(QStringLiteral("UPDATE Parametros SET NombreCompañia = ?"),
                 {QStringLiteral("Minera Andina S.A.")});
    Ingresa(QStringLiteral(" jperez"), QStringLiteral("secreto"));
    ASSERT_TRUE(menu_->Ingresado()) << mensajes.textos().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(menu_->windowTitle(),
              QStringLiteral("Menu Principal  ALMACEN-KORVA MP®   jperez   Minera Andina S.A."));
    EXPECT_TRUE(menu_->Timer1->isActive());
    EXPECT_EQ(menu_->Timer1->interval(), 10000);
    EXPECT_FALSE(c().visible(QStringLiteral("SSPanel2")));
    for (const char* m : {"mn01", "m01", "Au1", "C01", "em1", "mp98", "o01"})
        EXPECT_TRUE(c().habilitado(QString::fromLatin1(m))) << m;

    // No second login: the panel's events do nothing any more.
    menu_->BuscaUsuario();
    menu_->VerificaClave();
    EXPECT_EQ(Login, QStringLiteral("jperez"));
    EXPECT_EQ(mensajes.cuenta(), 0);
}

TEST_F(MenuIngresoTest, AUserRowTheProgramCannotUseIsRefusedWithItsReason) {
    struct Caso {
        const char* login;
        const char* cambio;  // UPDATE ... SET <cambio> for that user
        const char* columna;
    } casos[] = {
        {"sinclave", "Password = NULL", "Password"},
        {"sinperfil", "Perfil = NULL", "Perfil"},
        {"sinnivel", "NivelUsuario = NULL", "NivelUsuario"},
        {"nivel300", "NivelUsuario = 300", "NivelUsuario"},
        {"nivelneg", "NivelUsuario = -1", "NivelUsuario"},
        {"sinmonto", "MontoMaximoSalidas = NULL", "MontoMaximoSalidas"},
        {"montoalto", "MontoMaximoCompras = 1e12", "MontoMaximoCompras"},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.login);
        CreaUsuario(QString::fromLatin1(k.login), QStringLiteral("clave"), QStringLiteral("BODEGA"));
        db().ejecuta(
            QStringLiteral("UPDATE Usuarios_T SET %1 WHERE Login = ?").arg(QString::fromLatin1(k.cambio)),
            {QString::fromLatin1(k.login)});
        // The pause after the previous case's refused password, and the Enter
        // it holds, are not this case's.
        menu_->TimerClave->stop();
        mensajes.limpia();
        Ingresa(QString::fromLatin1(k.login), QStringLiteral("clave"));
        ASSERT_GE(mensajes.cuenta(), 1);
        EXPECT_TRUE(mensajes.mostrados.first().texto.contains(QStringLiteral("no puede ingresar")))
            << mensajes.textos().join(QLatin1Char('|')).toStdString();
        EXPECT_TRUE(mensajes.mostrados.first().texto.contains(QString::fromLatin1(k.columna)));
        EXPECT_FALSE(menu_->Ingresado());
        EXPECT_TRUE(Login.isEmpty());
    }
}

}  // namespace
