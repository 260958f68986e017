// The users window: the user card and the grid of requesters.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

#include "access/AyudaVentanas.h"
#include "access/UsuariosJerarquia.h"
#include "app/Aperturas.h"
#include "comun/Estado.h"
#include "comun/MsgC.h"
#include "comun/Ventanas.h"
#include "platform/Clave.h"
#include "support/BaseDatosPrueba.h"

using namespace korva;
using namespace korva::prueba;

namespace {

// Fixture with profile BODEGA and two users under it, luis and maria. Each has cargo Jefe, an
// email, ceilings 1500 and 2500, and state on.
class UsuariosJerarquiaTest : public PruebaBD {
  protected:
    void SetUp() override {
        PruebaBD::SetUp();
        db().ejecuta(QStringLiteral(
            "INSERT INTO NombrePerfiles (CodigoPerfil, Descripcion) VALUES ('BODEGA', 'Bodeguero')"));
        usuario(QStringLiteral("luis"), QStringLiteral("Luis Lara"), QStringLiteral("clave1"));
        usuario(QStringLiteral("maria"), QStringLiteral("Maria Mar"), QStringLiteral("clave2"));
        // admin's password is stored as a hash, like the users added below.
        db().ejecuta(QStringLiteral("UPDATE Usuarios_T SET Password = ? WHERE Login = 'admin'"),
                     {hashClave("admin")});
    }
    // Inserts a user with a hashed password, so the tests compare hashes and use verificaClave
    // instead of reading a password back.
    void usuario(const QString& login, const QString& nombre, const QString& clave) {
        db().ejecuta(
            QStringLiteral(
                "INSERT INTO Usuarios_T (Login, Descripcion, Password, Cargo, Email, MontoMaximoSalidas, "
                "MontoMaximoCompras, Perfil, Estado) VALUES (?, ?, ?, 'Jefe', 'a@b.c', 1500, 2500, 'BODEGA', "
                "1)"),
            {login, nombre, hashClave(clave)});
    }
    UsuariosJerarquia* abre() {
        auto* w = qobject_cast<UsuariosJerarquia*>(VentanaPorNombre(QStringLiteral("UsuariosJerarquia")));
        c = std::make_unique<Conductor>(w);
        return w;
    }
    // Reads a user's stored hash, to compare it before and after a save.
    QString hash(const QString& login) {
        return db()
            .valor(QStringLiteral("SELECT Password FROM Usuarios_T WHERE Login = ?"), {login})
            .toString();
    }
    // A user's requester rows in line order, as "line:login".
    QStringList requeridos(const QString& clave) {
        return Filas(
            db(),
            QStringLiteral("SELECT IdxId, Autoriza FROM UsuariosJerarquia WHERE Usuarios = ? ORDER BY IdxId"),
            {clave});
    }
    std::unique_ptr<Conductor> c;
};

TEST_F(UsuariosJerarquiaTest, TheCardShowsTheUserButNeverThePassword) {
    abre();
    c->llena(QStringLiteral("MemVar_1"), QStringLiteral("luis"));
    EXPECT_TRUE(c->visible(QStringLiteral("okFind")));
    EXPECT_EQ(c->texto(QStringLiteral("MemVar_2")), QStringLiteral("Luis Lara"));
    // The password box stays empty for a stored user. It takes at most 8 characters and masks what
    // is typed.
    EXPECT_EQ(c->texto(QStringLiteral("MemVar_3")), QString());
    EXPECT_EQ(c->control<QLineEdit>(QStringLiteral("MemVar_3"))->maxLength(), 8);
    EXPECT_EQ(c->control<QLineEdit>(QStringLiteral("MemVar_3"))->echoMode(), QLineEdit::Password);
    EXPECT_EQ(c->texto(QStringLiteral("MemVar_4")), QStringLiteral("Jefe"));
    EXPECT_EQ(c->texto(QStringLiteral("xEmail")), QStringLiteral("a@b.c"));
    // Amounts in the program's one form: a point groups thousands.
    EXPECT_EQ(c->texto(QStringLiteral("xMonto")), QStringLiteral("1.500"));
    EXPECT_EQ(c->texto(QStringLiteral("xMontoC")), QStringLiteral("2.500"));
    EXPECT_EQ(c->texto(QStringLiteral("Combo1")), QStringLiteral("BODEGA"));
    EXPECT_TRUE(c->control<QCheckBox>(QStringLiteral("MemVar_5"))->isChecked());
    // A profile made after the list was read is shown and kept by a save.
    db().ejecuta(
        QStringLiteral("INSERT INTO NombrePerfiles (CodigoPerfil, Descripcion) VALUES ('TARDE', 'Tarde')"));
    // Moves maria to TARDE, a profile added after the window read its list. The combo must still
    // show TARDE, and a save must keep it.
    db().ejecuta(QStringLiteral("UPDATE Usuarios_T SET Perfil = 'TARDE' WHERE Login = 'maria'"));
    c->llena(QStringLiteral("MemVar_1"), QStringLiteral("maria"));
    EXPECT_EQ(c->texto(QStringLiteral("Combo1")), QStringLiteral("TARDE"));
    ASSERT_TRUE(c->pulsa(QStringLiteral("Grabar")));
    EXPECT_EQ(db().valor(QStringLiteral("SELECT Perfil FROM Usuarios_T WHERE Login = 'maria'")).toString(),
              QStringLiteral("TARDE"));
}

TEST_F(UsuariosJerarquiaTest, AnEmptyPasswordBoxKeepsTheStoredHashAndATypedOneReplacesIt) {
    abre();
    c->llena(QStringLiteral("MemVar_1"), QStringLiteral("luis"));
    const QString antes = hash(QStringLiteral("luis"));
    // Saving with the password box empty keeps the stored hash and changes only the other fields.
    c->llena(QStringLiteral("MemVar_4"), QStringLiteral("Gerente"));
    ASSERT_TRUE(c->pulsa(QStringLiteral("Grabar")));
    EXPECT_EQ(mensajes.cuenta(), 0) << mensajes.ultimo().toStdString();
    EXPECT_EQ(hash(QStringLiteral("luis")), antes);
    EXPECT_EQ(db().valor(QStringLiteral("SELECT Cargo FROM Usuarios_T WHERE Login = 'luis'")).toString(),
              QStringLiteral("Gerente"));
    // The Usuario column holds the login that saved the card, here admin.
    EXPECT_EQ(db().valor(QStringLiteral("SELECT Usuario FROM Usuarios_T WHERE Login = 'luis'")).toString(),
              QStringLiteral("admin"));
    // Right after the save, the Usuario label is either empty or starts with "USUARIO"; once the
    // card is shown again it carries admin, as checked below.
    EXPECT_TRUE(c->texto(QStringLiteral("Usuario")).isEmpty() ||
                c->texto(QStringLiteral("Usuario")).startsWith("USUARIO"));

    c->llena(QStringLiteral("MemVar_3"), QStringLiteral("nueva123456"));  // the box takes 8 characters
    ASSERT_TRUE(c->pulsa(QStringLiteral("Grabar")));
    const QString nuevo = hash(QStringLiteral("luis"));
    // The new hash differs from the old one and has none of the typed text in it; only the first
    // eight characters, "nueva123", verify against it.
    EXPECT_NE(nuevo, antes);
    EXPECT_FALSE(nuevo.contains(QStringLiteral("nueva")));
    EXPECT_TRUE(verificaClave(QStringLiteral("nueva123"), nuevo));
    // Shown again, the box is empty.
    c->pulsa(QStringLiteral("Top"));
    c->llena(QStringLiteral("MemVar_1"), QStringLiteral("luis"));
    EXPECT_EQ(c->texto(QStringLiteral("MemVar_3")), QString());
    EXPECT_TRUE(c->texto(QStringLiteral("Usuario")).startsWith(QStringLiteral("USUARIO  admin ")));
}

// Signed in as admin, the global ceilings change only when the card saved is admin's own.
TEST_F(UsuariosJerarquiaTest, TheRunningCeilingsFollowOnlyTheLoggedInUsersOwnCard) {
    EntraComo(QStringLiteral("admin"));
    const qint32 salidas = MontoMaximoSalidas, compras = MontoMaximoCompras;
    abre();
    // Another user's card: the running program keeps its ceilings.
    c->llena(QStringLiteral("MemVar_1"), QStringLiteral("luis"));
    // luis's amounts are stored, but the running ceilings keep the values read before the window
    // opened.
    c->llena(QStringLiteral("xMonto"), QStringLiteral("500"));
    c->llena(QStringLiteral("xMontoC"), QStringLiteral("900"));
    ASSERT_TRUE(c->pulsa(QStringLiteral("Grabar")));
    EXPECT_EQ(db().valor(QStringLiteral("SELECT MontoMaximoSalidas FROM Usuarios_T WHERE Login = 'luis'"))
                  .toDouble(),
              500);
    EXPECT_EQ(db().valor(QStringLiteral("SELECT MontoMaximoCompras FROM Usuarios_T WHERE Login = 'luis'"))
                  .toDouble(),
              900);
    EXPECT_EQ(MontoMaximoSalidas, salidas);
    EXPECT_EQ(MontoMaximoCompras, compras);
    // One's own card (the login typed in capitals is the same user).
    c->llena(QStringLiteral("MemVar_1"), QStringLiteral("ADMIN"));
    EXPECT_TRUE(c->visible(QStringLiteral("okFind")));
    // "1.234,6" is read with a point for thousands and a comma for decimals, giving 1234.6, which
    // rounds to 1235 in the running ceiling.
    c->llena(QStringLiteral("xMonto"), QStringLiteral("1.234,6"));
    c->llena(QStringLiteral("xMontoC"), QStringLiteral("900"));
    ASSERT_TRUE(c->pulsa(QStringLiteral("Grabar")));
    EXPECT_EQ(MontoMaximoSalidas, 1235);
    EXPECT_EQ(MontoMaximoCompras, 900);
}

TEST_F(UsuariosJerarquiaTest, ANewUserKeepsTheCardShownExceptThePasswordAndAnEmptyLoginIsRefused) {
    auto* w = abre();
    c->llena(QStringLiteral("MemVar_1"), QStringLiteral("luis"));
    // Typing a new login over luis keeps luis's card, except the password, in the new-record
    // state.
    c->llena(QStringLiteral("MemVar_1"), QStringLiteral("Nuevo"));
    EXPECT_TRUE(c->visible(QStringLiteral("okNew")));
    EXPECT_EQ(c->texto(QStringLiteral("MemVar_2")), QStringLiteral("Luis Lara"));
    c->llena(QStringLiteral("MemVar_3"), QStringLiteral("secreto"));
    ASSERT_TRUE(c->pulsa(QStringLiteral("Grabar")));
    EXPECT_EQ(mensajes.cuenta(), 0) << mensajes.ultimo().toStdString();
    EXPECT_TRUE(c->visible(QStringLiteral("okFind")));
    // The query with 'nuevo' finds the row stored as 'Nuevo', so the table compares logins without
    // regard to case.
    Consulta rs = db().consulta(QStringLiteral("SELECT * FROM Usuarios_T WHERE Login = 'nuevo'"));
    ASSERT_TRUE(rs.next());
    EXPECT_EQ(rs.texto(QStringLiteral("Login")), QStringLiteral("Nuevo"));  // stored as typed
    EXPECT_EQ(rs.texto(QStringLiteral("Descripcion")), QStringLiteral("Luis Lara"));
    EXPECT_EQ(rs.texto(QStringLiteral("Perfil")), QStringLiteral("BODEGA"));
    EXPECT_EQ(rs.numero(QStringLiteral("MontoMaximoSalidas")), 1500);
    EXPECT_TRUE(verificaClave(QStringLiteral("secreto"), rs.texto(QStringLiteral("Password"))));
    // Drops the open result before the next save uses the database.
    rs = Consulta();
    // Saved again: still one row.
    ASSERT_TRUE(c->pulsa(QStringLiteral("Grabar")));
    // The second save updates the row it just created instead of adding another.
    EXPECT_EQ(db().valor(QStringLiteral("SELECT COUNT(*) FROM Usuarios_T WHERE Login = 'nuevo'")).toInt(), 1);

    const int usuarios = db().valor(QStringLiteral("SELECT COUNT(*) FROM Usuarios_T")).toInt();
    // An empty login is refused with a hint, and no user row is added.
    c->llena(QStringLiteral("MemVar_1"), QString());
    EXPECT_TRUE(c->visible(QStringLiteral("okNew")));
    ASSERT_TRUE(c->pulsa(QStringLiteral("Grabar")));
    EXPECT_EQ(AvisoVisible(w), QStringLiteral("Valor para ese campo no valido"));
    EXPECT_EQ(db().valor(QStringLiteral("SELECT COUNT(*) FROM Usuarios_T")).toInt(), usuarios);
}

TEST_F(UsuariosJerarquiaTest, TheRequesterGridSavesWithoutGaps) {
    auto* w = abre();
    c->llena(QStringLiteral("MemVar_1"), QStringLiteral("luis"));
    // Leaving a requester line shows that user's name in its label.
    c->llena(QStringLiteral("MemVar_6(0)"), QStringLiteral("maria"));
    EXPECT_EQ(c->texto(QStringLiteral("SubLabel6(0)")), QStringLiteral("Maria Mar"));
    // Any stored login is accepted, the card's own user included, and the same user twice in
    // different case is stored as typed.
    c->llena(QStringLiteral("MemVar_6(1)"), QStringLiteral("luis"));   // himself: accepted
    c->llena(QStringLiteral("MemVar_6(2)"), QStringLiteral("MARIA"));  // twice, as typed
    // An unknown login gets a hint and keeps focus in its line.
    c->llena(QStringLiteral("MemVar_6(3)"), QStringLiteral("nadie"));
    EXPECT_EQ(AvisoVisible(w), QStringLiteral("Se requiere valor existente, en tabla relacionada"));
    EXPECT_EQ(c->foco()->objectName(), QStringLiteral("MemVar_6(3)"));
    c->llena(QStringLiteral("MemVar_6(3)"), QString());
    ASSERT_TRUE(c->pulsa(QStringLiteral("Grabar")));
    EXPECT_EQ(requeridos(QStringLiteral("luis")), (QStringList{"0:maria", "1:luis", "2:MARIA"}));
    // Ctrl+D on the last of three removes line 2.
    c->tecla(QStringLiteral("MemVar_6(2)"), Qt::Key_D, Qt::ControlModifier);
    ASSERT_TRUE(c->pulsa(QStringLiteral("Grabar")));
    EXPECT_EQ(requeridos(QStringLiteral("luis")), (QStringList{"0:maria", "1:luis"}));
    // A requester typed and not left is checked by the save too.
    c->escribe(QStringLiteral("MemVar_6(2)"), QStringLiteral("nadie"));
    ASSERT_TRUE(c->pulsa(QStringLiteral("Grabar")));
    EXPECT_EQ(AvisoVisible(w), QStringLiteral("Se requiere valor existente, en tabla relacionada"));
    EXPECT_EQ(requeridos(QStringLiteral("luis")), (QStringList{"0:maria", "1:luis"}));
    c->escribe(QStringLiteral("MemVar_6(2)"), QString());
    // A gap refuses the whole save, card included.
    c->llena(QStringLiteral("MemVar_4"), QStringLiteral("Otro"));
    c->llena(QStringLiteral("MemVar_6(3)"), QStringLiteral("admin"));
    ASSERT_TRUE(c->pulsa(QStringLiteral("Grabar")));
    EXPECT_TRUE(AvisoVisible(w).startsWith(QStringLiteral("Se encontro una linea en Blanco")));
    // Cargo stays Jefe: the refusal also keeps the change to Otro from being written.
    EXPECT_EQ(db().valor(QStringLiteral("SELECT Cargo FROM Usuarios_T WHERE Login = 'luis'")).toString(),
              QStringLiteral("Jefe"));
}

TEST_F(UsuariosJerarquiaTest, AUserOtherRowsReferToIsNotDeleted) {
    db().ejecuta(QStringLiteral(
        "INSERT INTO UsuariosJerarquia (Usuarios, IdxId, Autoriza) VALUES ('luis', 0, 'maria')"));
    abre();
    // maria is luis's requester: refused, nothing changes.
    c->llena(QStringLiteral("MemVar_1"), QStringLiteral("maria"));
    ASSERT_TRUE(c->pulsa(QStringLiteral("Borrar")));
    EXPECT_TRUE(mensajes.ultimo().startsWith(
        QStringLiteral("Error al borrar el registro, existe relaciones con otros archivos")));
    EXPECT_TRUE(db().existe(QStringLiteral("SELECT 1 FROM Usuarios_T WHERE Login = 'maria'")));
    EXPECT_EQ(requeridos(QStringLiteral("luis")), (QStringList{"0:maria"}));
    // Once no row refers to her, she goes.
    db().ejecuta(QStringLiteral("DELETE FROM UsuariosJerarquia"));
    mensajes.limpia();
    // With no row naming her, the delete goes through, and the window moves to admin.
    ASSERT_TRUE(c->pulsa(QStringLiteral("Borrar")));
    EXPECT_EQ(mensajes.cuenta(), 1);  // the question only
    EXPECT_FALSE(db().existe(QStringLiteral("SELECT 1 FROM Usuarios_T WHERE Login = 'maria'")));
    EXPECT_EQ(c->texto(QStringLiteral("MemVar_1")), QStringLiteral("admin"));
}

TEST_F(UsuariosJerarquiaTest, HeaderKeysFollowTheCardOrder) {
    abre();
    // The order in which Enter walks the card fields.
    const char* orden[] = {"MemVar_1", "MemVar_2", "MemVar_3", "MemVar_4",
                           "xEmail",   "xMonto",   "xMontoC",  "Combo1"};
    // Eight names give seven steps; the last one checked is xMontoC to Combo1.
    for (int i = 0; i + 1 < 8; ++i) {
        c->tecla(QString::fromLatin1(orden[i]), Qt::Key_Return);
        EXPECT_EQ(c->foco()->objectName(), QString::fromLatin1(orden[i + 1]));
    }
    c->tecla(QStringLiteral("Combo1"), Qt::Key_Down);
    EXPECT_EQ(c->foco()->objectName(), QStringLiteral("MemVar_6(0)"));
    c->tecla(QStringLiteral("MemVar_5"), Qt::Key_Up);
    EXPECT_EQ(c->foco()->objectName(), QStringLiteral("MemVar_4"));
}

TEST_F(UsuariosJerarquiaTest, WithoutFullAccessTheSaveAndDeleteAreDisabled) {
    // The users window checks its rights under Frm038, so turning full access off there disables
    // save and delete.
    db().ejecuta(
        QStringLiteral("UPDATE Acceso SET Total = 0 WHERE Usuario = 'ADMIN' AND Programa = 'Frm038'"));
    abre();
    EXPECT_FALSE(c->habilitado(QStringLiteral("Grabar")));
    EXPECT_FALSE(c->habilitado(QStringLiteral("Borrar")));
    EXPECT_TRUE(c->habilitado(QStringLiteral("Top")));
}

}  // namespace
