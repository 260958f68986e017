// The permissions window, and what a profile's rows grant after a new login.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QScrollBar>

#include "access/AyudaVentanas.h"
#include "access/ControlAccesos.h"
#include "access/UsuariosBodegas.h"
#include "access/UsuariosJerarquia.h"
#include "app/Aperturas.h"
#include "comun/Estado.h"
#include "app/Menu.h"
#include "comun/MsgC.h"
#include "comun/Rutinas.h"
#include "comun/Ventanas.h"
#include "support/BaseDatosPrueba.h"

using namespace korva;
using namespace korva::prueba;

namespace {

// Fixture for the permissions window over the test database. Each test starts with a stored VENTAS
// profile next to the ADMIN profile the window opens on. Every helper except acceso and filas goes
// through c, so abre must run first.
class ControlAccesosTest : public PruebaBD {
  protected:
    void SetUp() override {
        PruebaBD::SetUp();
        db().ejecuta(QStringLiteral(
            "INSERT INTO NombrePerfiles (CodigoPerfil, Descripcion) VALUES ('VENTAS', 'Ventas')"));
    }
    // Opens the window by its name and binds a fresh Conductor to it. The cast gives null if that
    // name builds another class, and the later c-> calls would then fail.
    ControlAccesos* abre() {
        auto* w = qobject_cast<ControlAccesos*>(VentanaPorNombre(QStringLiteral("ControlAccesos")));
        c = std::make_unique<Conductor>(w);
        return w;
    }
    // Stores one permission row directly, without the window. idx is the grid line the row is
    // shown on, a is the access flag and t the full-access flag; filas reads both back as 1 or 0.
    void acceso(const QString& perfil, int idx, const QString& programa, bool a, bool t) {
        db().ejecuta(
            QStringLiteral(
                "INSERT INTO Acceso (Usuario, IdxId, Programa, Acceso, Total) VALUES (?, ?, ?, ?, ?)"),
            {perfil, idx, programa, a, t});
    }
    // Reads a grid check box. MemVar_5(n) is line n's access flag and MemVar_6(n) its full-access
    // flag, as the tests use them.
    bool marcado(const QString& nombre) { return c->control<QCheckBox>(nombre)->isChecked(); }
    // Returns a profile's stored rows ordered by line, with each row's columns joined by colons.
    // For example IdxId 0, program Frm030, access on and full off reads "0:Frm030:1:0".
    QStringList filas(const QString& clave) {
        return Filas(
            db(),
            QStringLiteral(
                "SELECT IdxId, Programa, Acceso, Total FROM Acceso WHERE Usuario = ? ORDER BY IdxId"),
            {clave});
    }
    // Set by abre and held by the fixture, so the Conductor lives for the whole test body.
    std::unique_ptr<Conductor> c;
};

TEST_F(ControlAccesosTest, TheGridShowsSixteenLinesOfAHundred) {
    auto* w = abre();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Asignación de Permisos"));
    EXPECT_EQ(c->texto(QStringLiteral("SSCommand1")), QStringLiteral("Cargar Progarmas"));
    EXPECT_EQ(c->texto(QStringLiteral("MemVar_1")), QStringLiteral("ADMIN"));
    EXPECT_FALSE(c->texto(QStringLiteral("MemVar_4(0)")).isEmpty());
    EXPECT_TRUE(c->existe(QStringLiteral("MemVar_6(99)")));
    auto* barra = c->control<QScrollBar>(QStringLiteral("oMove"));
    EXPECT_EQ(barra->maximum(), 99);
    EXPECT_EQ(barra->singleStep(), 15);
    EXPECT_TRUE(c->visible(QStringLiteral("MemVar_4(15)")));
    EXPECT_FALSE(c->visible(QStringLiteral("MemVar_4(16)")));
    c->tecla(QStringLiteral("MemVar_4(14)"), Qt::Key_Down);
    EXPECT_EQ(barra->value(), 15);
    EXPECT_EQ(c->foco()->objectName(), QStringLiteral("MemVar_4(15)"));
    // Enter runs key, access box, full-access box, next key.
    barra->setValue(0);
    c->tecla(QStringLiteral("MemVar_4(2)"), Qt::Key_Return);
    EXPECT_EQ(c->foco()->objectName(), QStringLiteral("MemVar_5(2)"));
    c->tecla(QStringLiteral("MemVar_5(2)"), Qt::Key_Return);
    EXPECT_EQ(c->foco()->objectName(), QStringLiteral("MemVar_6(2)"));
    c->tecla(QStringLiteral("MemVar_6(2)"), Qt::Key_Return);
    EXPECT_EQ(c->foco()->objectName(), QStringLiteral("MemVar_4(3)"));
    // Space inverts a box.
    const bool antes = marcado(QStringLiteral("MemVar_5(2)"));
    // Space flips the box whatever its stored state, so the test compares against the value read
    // just before.
    c->tecla(QStringLiteral("MemVar_5(2)"), Qt::Key_Space);
    EXPECT_NE(marcado(QStringLiteral("MemVar_5(2)")), antes);
}

// Stores five more Frm030 rows (access only) than there are programs. Loading programs overwrites
// the first lines with the catalog and leaves the surplus lines as stored.
TEST_F(ControlAccesosTest, LoadingProgramsOverAProfileWithMoreLinesThanPrograms) {
    const int programas = db().valor(QStringLiteral("SELECT COUNT(*) FROM Con_Programas")).toInt();
    // The surplus must still fit in the hundred grid lines, or the lines checked after the last
    // program would not exist.
    ASSERT_LT(programas + 5, 100);
    for (int i = 0; i < programas + 5; ++i)
        acceso(QStringLiteral("VENTAS"), i, QStringLiteral("Frm030"), true, false);
    abre();
    // Filling the key box with a stored profile loads its description and its rows into the grid.
    c->llena(QStringLiteral("MemVar_1"), QStringLiteral("VENTAS"));
    EXPECT_EQ(c->texto(QStringLiteral("MemVar_2")), QStringLiteral("Ventas"));
    ASSERT_TRUE(c->pulsa(QStringLiteral("SSCommand1")));
    const QString primero =
        db().valor(QStringLiteral("SELECT Programa, Descripcion FROM Con_Programas")).toString();
    EXPECT_EQ(c->texto(QStringLiteral("MemVar_4(0)")), primero);
    EXPECT_FALSE(c->texto(QStringLiteral("SubLabel4(0)")).isEmpty());
    // Loaded programs arrive with both boxes checked, unlike the stored Frm030 rows, whose full
    // access was off.
    EXPECT_TRUE(marcado(QStringLiteral("MemVar_5(0)")));
    EXPECT_TRUE(marcado(QStringLiteral("MemVar_6(0)")));
    // Suffix of the first line past the catalog; with 57 programs, say, it is "(57)". That line
    // keeps its stored Frm030 row with full access off.
    const QString ultima = QStringLiteral("(%1)").arg(programas);
    EXPECT_EQ(c->texto(QStringLiteral("MemVar_4") + ultima), QStringLiteral("Frm030"));
    EXPECT_FALSE(marcado(QStringLiteral("MemVar_6") + ultima));
    // Nothing is stored until "Grabar".
    EXPECT_EQ(filas(QStringLiteral("VENTAS")).first(), QStringLiteral("0:Frm030:1:0"));
    // The save writes one row per filled line, numbered by line. The loaded programs take rows 0
    // to programas-1 and the five surplus Frm030 rows follow unchanged.
    ASSERT_TRUE(c->pulsa(QStringLiteral("Grabar")));
    EXPECT_EQ(mensajes.cuenta(), 0) << mensajes.ultimo().toStdString();
    const QStringList f = filas(QStringLiteral("VENTAS"));
    ASSERT_EQ(f.size(), programas + 5);
    EXPECT_EQ(f[0], QStringLiteral("0:%1:1:1").arg(primero));
    EXPECT_EQ(f[programas], QStringLiteral("%1:Frm030:1:0").arg(programas));
}

TEST_F(ControlAccesosTest, MoreProgramsOrStoredLinesThanTheGridHolds) {
    for (int i = 0; i < 40; ++i)
        db().ejecuta(QStringLiteral("INSERT INTO Programas (Programa, Descripcion) VALUES (?, 'Extra')"),
                     {QStringLiteral("Extra%1").arg(i)});
    for (int i = 0; i < 105; ++i) acceso(QStringLiteral("VENTAS"), i, QStringLiteral("Frm030"), true, false);
    abre();
    c->llena(QStringLiteral("MemVar_1"), QStringLiteral("VENTAS"));
    EXPECT_EQ(c->texto(QStringLiteral("MemVar_4(99)")), QStringLiteral("Frm030"));
    ASSERT_TRUE(c->pulsa(QStringLiteral("SSCommand1")));
    EXPECT_FALSE(c->texto(QStringLiteral("MemVar_4(99)")).isEmpty());
    EXPECT_NE(c->texto(QStringLiteral("MemVar_4(99)")), QStringLiteral("Frm030"));
    // The grid's hundred lines are what the profile keeps: no line is left
    // unseen behind them.
    ASSERT_TRUE(c->pulsa(QStringLiteral("Grabar")));
    // The save rewrites the profile from the grid, so rows 100 to 104 are dropped and exactly a
    // hundred remain.
    EXPECT_EQ(filas(QStringLiteral("VENTAS")).size(), 100);
}

TEST_F(ControlAccesosTest, CtrlDClosesAGapAndAnEmptiedMiddleLineIsRefused) {
    for (int i = 0; i < 10; ++i)
        acceso(QStringLiteral("VENTAS"), i, QStringLiteral("Frm0%1").arg(30 + i), i % 2, false);
    auto* w = abre();
    c->llena(QStringLiteral("MemVar_1"), QStringLiteral("VENTAS"));
    EXPECT_EQ(c->texto(QStringLiteral("MemVar_4(9)")), QStringLiteral("Frm039"));
    // Emptied in the middle: the save would hide the lines below; refused.
    c->escribe(QStringLiteral("MemVar_4(3)"), QString());
    ASSERT_TRUE(c->pulsa(QStringLiteral("Grabar")));
    // The blank-line check refuses the whole save, and the ten stored rows stay as they were.
    EXPECT_TRUE(AvisoVisible(w).startsWith(QStringLiteral("Se encontro una linea en Blanco")));
    EXPECT_EQ(filas(QStringLiteral("VENTAS")).size(), 10);
    // Ctrl+D removes the line: rows 3 to 8 are rewritten and row 9 goes.
    c->tecla(QStringLiteral("MemVar_4(3)"), Qt::Key_D, Qt::ControlModifier);
    EXPECT_EQ(c->texto(QStringLiteral("MemVar_4(3)")), QStringLiteral("Frm034"));
    // The save renumbers by line. Frm034 becomes row 3 with access off, Frm039 becomes row 8 with
    // access on, and nine rows remain.
    ASSERT_TRUE(c->pulsa(QStringLiteral("Grabar")));
    const QStringList f = filas(QStringLiteral("VENTAS"));
    ASSERT_EQ(f.size(), 9);
    EXPECT_EQ(f[3], QStringLiteral("3:Frm034:0:0"));
    EXPECT_EQ(f[8], QStringLiteral("8:Frm039:1:0"));
}

// VENTAS is loaded first so the grid holds its row; then an unknown key is typed over it.
TEST_F(ControlAccesosTest, AnUnknownProfileIsRefusedAndNothingIsStoredUnderIt) {
    acceso(QStringLiteral("VENTAS"), 0, QStringLiteral("Frm030"), true, true);
    auto* w = abre();
    c->llena(QStringLiteral("MemVar_1"), QStringLiteral("VENTAS"));
    c->llena(QStringLiteral("MemVar_1"), QStringLiteral("NOEXISTE"));
    EXPECT_EQ(AvisoVisible(w),
              QStringLiteral("Se requiere que el nombre de perfil este definido, Verifique"));
    // After the hint, focus is back in the key box.
    EXPECT_EQ(c->foco()->objectName(), QStringLiteral("MemVar_1"));
    ASSERT_TRUE(c->pulsa(QStringLiteral("Grabar")));
    // Saving after the refusal creates neither a permission row nor a profile row for the unknown
    // key.
    EXPECT_FALSE(db().existe(QStringLiteral("SELECT 1 FROM Acceso WHERE Usuario = 'NOEXISTE'")));
    EXPECT_FALSE(db().existe(QStringLiteral("SELECT 1 FROM NombrePerfiles WHERE CodigoPerfil = 'NOEXISTE'")));
    // The VENTAS row shown before the unknown key is untouched by that save.
    EXPECT_EQ(filas(QStringLiteral("VENTAS")), (QStringList{"0:Frm030:1:1"}));
    // A program key that is not a program: hint, focus back.
    c->llena(QStringLiteral("MemVar_1"), QStringLiteral("VENTAS"));
    // A program key is checked when its box is left, in the same way as the profile key.
    c->llena(QStringLiteral("MemVar_4(1)"), QStringLiteral("NoPrograma"));
    EXPECT_EQ(AvisoVisible(w), QStringLiteral("Se requiere valor existente, en tabla relacionada"));
    EXPECT_EQ(c->foco()->objectName(), QStringLiteral("MemVar_4(1)"));
}

// Proximo past the last profile switches to the new-record state with the key kept. Saving then
// updates VENTAS rather than adding a second row, and the new grid row is stored with both boxes
// off.
TEST_F(ControlAccesosTest, MovingPastTheLastProfileKeepsItAndBorrarDoesNothing) {
    abre();
    c->pulsa(QStringLiteral("Bottom"));
    EXPECT_EQ(c->texto(QStringLiteral("MemVar_1")), QStringLiteral("VENTAS"));
    c->pulsa(QStringLiteral("Proximo"));
    EXPECT_TRUE(c->visible(QStringLiteral("okNew")));
    EXPECT_EQ(c->texto(QStringLiteral("MemVar_1")), QStringLiteral("VENTAS"));
    c->llena(QStringLiteral("MemVar_2"), QStringLiteral("Ventas y mas"));
    c->llena(QStringLiteral("MemVar_4(0)"), QStringLiteral("Frm030"));
    ASSERT_TRUE(c->pulsa(QStringLiteral("Grabar")));
    // There is still one VENTAS profile, now with the description typed in the new-record state.
    EXPECT_EQ(db().valor(QStringLiteral("SELECT COUNT(*) FROM NombrePerfiles WHERE CodigoPerfil = 'VENTAS'"))
                  .toInt(),
              1);
    EXPECT_EQ(
        db().valor(QStringLiteral("SELECT Descripcion FROM NombrePerfiles WHERE CodigoPerfil = 'VENTAS'"))
            .toString(),
        QStringLiteral("Ventas y mas"));
    EXPECT_EQ(filas(QStringLiteral("VENTAS")), (QStringList{"0:Frm030:0:0"}));
    mensajes.limpia();
    // Borrar on this window shows no message and deletes nothing; the profile stays.
    ASSERT_TRUE(c->pulsa(QStringLiteral("Borrar")));
    EXPECT_EQ(mensajes.cuenta(), 0);
    EXPECT_TRUE(db().existe(QStringLiteral("SELECT 1 FROM NombrePerfiles WHERE CodigoPerfil = 'VENTAS'")));
}

// An administrator grants a profile, gives a user that profile with
// warehouses and requesters; the user's login then sees exactly those rights.
TEST_F(ControlAccesosTest, GrantsReachTheNextLoginOfAUserOfTheProfile) {
    // The warehouse that vende's warehouse line will point to.
    db().ejecuta(QStringLiteral("INSERT INTO Bodegas (CodigoBodega, Descripcion) VALUES ('01', 'Central')"));
    abre();
    // Grants to VENTAS: UsuariosBodegas with access only, Frm038 with access and full access, and
    // Autoriza stored with access off.
    c->llena(QStringLiteral("MemVar_1"), QStringLiteral("VENTAS"));
    c->llena(QStringLiteral("MemVar_4(0)"), QStringLiteral("UsuariosBodegas"));
    c->fija(QStringLiteral("MemVar_5(0)"), true);
    c->llena(QStringLiteral("MemVar_4(1)"), QStringLiteral("Frm038"));
    c->fija(QStringLiteral("MemVar_5(1)"), true);
    c->fija(QStringLiteral("MemVar_6(1)"), true);
    c->llena(QStringLiteral("MemVar_4(2)"), QStringLiteral("Autoriza"));
    c->fija(QStringLiteral("MemVar_5(2)"), false);
    ASSERT_TRUE(c->pulsa(QStringLiteral("Grabar")));
    // The streamed last message explains the failure if the save showed one.
    ASSERT_EQ(mensajes.cuenta(), 0) << mensajes.ultimo().toStdString();

    // The user, with the profile, a warehouse and a requester.
    auto* u = qobject_cast<UsuariosJerarquia*>(VentanaPorNombre(QStringLiteral("UsuariosJerarquia")));
    // Creates the user vende with profile VENTAS, password v1 and admin as requester, through the
    // users window.
    Conductor cu(u);
    cu.llena(QStringLiteral("MemVar_1"), QStringLiteral("vende"));
    cu.llena(QStringLiteral("MemVar_2"), QStringLiteral("Vendedor"));
    cu.llena(QStringLiteral("MemVar_3"), QStringLiteral("v1"));
    cu.fija(QStringLiteral("Combo1"), QStringLiteral("VENTAS"));
    cu.llena(QStringLiteral("MemVar_6(0)"), QStringLiteral("admin"));
    ASSERT_TRUE(cu.pulsa(QStringLiteral("Grabar")));
    ASSERT_EQ(mensajes.cuenta(), 0) << mensajes.ultimo().toStdString();
    auto* b = qobject_cast<UsuariosBodegas*>(VentanaPorNombre(QStringLiteral("UsuariosBodegas")));
    Conductor cb(b);
    cb.llena(QStringLiteral("MemVar_1"), QStringLiteral("vende"));
    cb.llena(QStringLiteral("MemVar_6(0)"), QStringLiteral("01"));
    ASSERT_TRUE(cb.pulsa(QStringLiteral("Grabar")));
    ASSERT_EQ(mensajes.cuenta(), 0) << mensajes.ultimo().toStdString();
    // Unloads every window, so the sign-in starts from the main window alone.
    Ventanas::descargaTodas();

    // He signs in on the main window with the password typed on his card.
    Login.clear();
    // With the login cleared, vende signs in by typing user and password and pressing Enter in
    // each box.
    auto* menu = Ventanas::instancia<Menu>();
    Conductor cm(menu);
    cm.escribe(QStringLiteral("oUsuario"), QStringLiteral("vende"));
    cm.tecla(QStringLiteral("oUsuario"), Qt::Key_Return);
    cm.escribe(QStringLiteral("oClave"), QStringLiteral("v1"));
    cm.tecla(QStringLiteral("oClave"), Qt::Key_Return);
    ASSERT_TRUE(menu->Ingresado()) << mensajes.textos().join(QLatin1Char('|')).toStdString();
    // The signed-in user's profile is now VENTAS, and the menu items below are checked against its
    // rows.
    EXPECT_EQ(Perfil, QStringLiteral("VENTAS"));
    struct Caso {
        const char* item;
        bool habilitado;
    };
    // An item is enabled only where VENTAS has a row with access on; a missing row leaves it
    // disabled.
    const Caso casos[] = {{"usb1", true},   // UsuariosBodegas
                          {"u55", true},    // Frm038
                          {"mc21", false},  // Frm088: no row
                          {"np11", false},  // Perfiles: no row
                          {"Ccl", true}};   // the password change: every profile
    for (const Caso& k : casos) EXPECT_EQ(cm.habilitado(QString::fromLatin1(k.item)), k.habilitado) << k.item;
    // A stored row with access off grants nothing, so VerificaAcceso returns false for Autoriza.
    EXPECT_FALSE(VerificaAcceso(nullptr, QStringLiteral("Autoriza"), 1));
    EXPECT_TRUE(db().existe(
        QStringLiteral("SELECT 1 FROM UsuariosBodegas WHERE Usuario = 'vende' AND Bodega = '01'")));
    EXPECT_TRUE(db().existe(
        QStringLiteral("SELECT 1 FROM UsuariosJerarquia WHERE Usuarios = 'vende' AND Autoriza = 'admin'")));
    // The warehouses window opens from his menu without saving and deleting.
    ASSERT_TRUE(cm.pulsa(QStringLiteral("usb1")));
    auto* b2 = Ventanas::cargada<UsuariosBodegas>();
    ASSERT_TRUE(b2 && b2->isVisible());
    Conductor cb2(b2);
    EXPECT_FALSE(cb2.habilitado(QStringLiteral("Grabar")));
    EXPECT_TRUE(cb2.habilitado(QStringLiteral("Top")));
    // The users window grants him everything.
    ASSERT_TRUE(cm.pulsa(QStringLiteral("u55")));
    auto* u2 = Ventanas::cargada<UsuariosJerarquia>();
    ASSERT_TRUE(u2 && u2->isVisible());
    EXPECT_TRUE(Conductor(u2).habilitado(QStringLiteral("Grabar")));
}

}  // namespace
