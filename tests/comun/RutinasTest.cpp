// Record finder, permission check, stored queries, table test, left fill.
#include <gtest/gtest.h>

#include <QAction>
#include <QToolBar>

#include "comun/Estado.h"
#include "comun/Rutinas.h"
#include "support/BaseDatosPrueba.h"

using namespace korva;
using korva::prueba::PruebaBD;

namespace {

// Fixture: profile ALM with four rights rows, one for each mix of Acceso and Total, and the
// current profile set to it in lower case.
class RutinasTest : public PruebaBD {
protected:
    void SetUp() override {
        PruebaBD::SetUp();
        if (HasFatalFailure()) return;
        db().ejecuta(QStringLiteral("INSERT INTO NombrePerfiles (CodigoPerfil, Descripcion) VALUES ('ALM', 'Almacen')"));
        // Acceso true and Total false; Acceso Null; Acceso false.
        db().ejecuta(QStringLiteral("INSERT INTO Acceso (Usuario, IdxId, Programa, Acceso, Total) VALUES "
                                    "('ALM', 0, 'Frm001', 1, 0), ('ALM', 1, 'Frm002', NULL, NULL), "
                                    "('ALM', 2, 'Frm003', 0, 1), ('ALM', 3, 'Frm004', 1, 1)"));
        Perfil = QStringLiteral("alm");  // profile codes compare without case
    }
};

// One VerificaAcceso call: the program, the mode, the expected answer and the enabled states
// expected afterwards.
struct CasoAcceso {
    const char* programa;
    int modo;
    bool respuesta;
    bool control;  // control enabled afterwards (mode 1) / toolbar enabled (mode 2)
    bool grabar;   // "Grabar" enabled afterwards (mode 2)
};

// In mode 1 the answer is Acceso; a NULL or missing row answers false, and the control passed is
// enabled to match. In mode 2 the answer is Total. With a row but no Total, only Grabar and Borrar
// are disabled; with no row, the whole toolbar is disabled and its actions keep their own state.
// Mode 3 answers false for Frm001 and disables nothing.
TEST_F(RutinasTest, VerificaAccesoModes) {
    const CasoAcceso casos[] = {
        {"Frm001", 1, true, true, true},   {"Frm002", 1, false, false, true},  // Null counts as false
        {"Frm003", 1, false, false, true}, {"FrmXXX", 1, false, false, true},  // no row
        {"Frm001", 2, false, true, false},                                     // no Total: only Grabar/Borrar
        {"Frm004", 2, true, true, true},   {"FrmXXX", 2, false, false, true},  // no row: whole toolbar
        {"Frm001", 3, false, true, true},
    };
    for (const auto& c : casos) {
        // A fresh toolbar for each case, since every call changes enabled states.
        QToolBar barra;
        // The object names given here are the ones the expectations below refer to.
        barra.setObjectName(QStringLiteral("Tbar"));
        auto* grabar = barra.addAction(QStringLiteral("Grabar"));
        grabar->setObjectName(QStringLiteral("Grabar"));
        auto* borrar = barra.addAction(QStringLiteral("Borrar"));
        borrar->setObjectName(QStringLiteral("Borrar"));
        auto* salida = barra.addAction(QStringLiteral("Salida"));
        salida->setObjectName(QStringLiteral("Salida"));
        QAction item(QStringLiteral("item"));
        // The item starts in the opposite state to the one expected, so a call that left it alone
        // would fail.
        item.setEnabled(c.modo == 1 ? !c.control : true);  // mode 1 both enables and disables
        // Mode 1 gets the single action; modes 2 and 3 get the toolbar.
        QObject* control = c.modo == 1 ? static_cast<QObject*>(&item) : &barra;
        const bool r = VerificaAcceso(control, QString::fromLatin1(c.programa), c.modo);
        EXPECT_EQ(r, c.respuesta) << c.programa << " mode " << c.modo;
        if (c.modo == 1) {
            EXPECT_EQ(item.isEnabled(), c.control) << c.programa;
        } else {
            EXPECT_EQ(barra.isEnabled(), c.control) << c.programa;
            EXPECT_EQ(grabar->isEnabled(), c.grabar) << c.programa;
            EXPECT_EQ(borrar->isEnabled(), c.grabar) << c.programa;
            // Salida stays enabled in every toolbar case, even when Grabar and Borrar are turned
            // off.
            EXPECT_TRUE(salida->isEnabled());
        }
    }
}

// With a null control, mode 1 only answers the right. A program with no row answers false, and so
// does any program once the profile is empty.
TEST_F(RutinasTest, VerificaAccesoNamedRightWithoutControl) {
    EXPECT_TRUE(VerificaAcceso(nullptr, QStringLiteral("Frm001"), 1));
    EXPECT_FALSE(VerificaAcceso(nullptr, QStringLiteral("PuedeVerJD"), 1));
    Perfil.clear();  // before login nothing is allowed
    EXPECT_FALSE(VerificaAcceso(nullptr, QStringLiteral("Frm001"), 1));
}

// Full rights in mode 2 do not turn on a button that was already disabled. The toolbar here has no
// object name, and the call still answers true.
TEST_F(RutinasTest, VerificaAccesoTotalKeepsDisabledButtonsDisabled) {
    QToolBar barra;
    auto* grabar = barra.addAction(QStringLiteral("Grabar"));
    grabar->setObjectName(QStringLiteral("Grabar"));
    grabar->setEnabled(false);
    EXPECT_TRUE(VerificaAcceso(&barra, QStringLiteral("Frm004"), 2));
    EXPECT_FALSE(grabar->isEnabled());
}

// BuscaRegistro answers false when a row is found and true when none is. The condition is placed
// after WHERE and may carry an ORDER BY; its ? marks are bound from the list.
TEST_F(RutinasTest, BuscaRegistroFoundNoneAndFailing) {
    Consulta rs;
    EXPECT_FALSE(BuscaRegistro(rs, QStringLiteral("Acceso"), QStringLiteral("Usuario = ? ORDER BY IdxId DESC"),
                               {QStringLiteral("ALM")}));
    // rs is left before its first row, so next() reaches the row found.
    ASSERT_TRUE(rs.next());
    // With IdxId DESC the first row is the highest index, Frm004.
    EXPECT_EQ(rs.texto(QStringLiteral("Programa")), QStringLiteral("Frm004"));  // first in the order asked

    // The quote in "x'y" is bound as a value, so it only matches no user.
    EXPECT_TRUE(BuscaRegistro(rs, QStringLiteral("Acceso"), QStringLiteral("Usuario = ?"), {QStringLiteral("x'y")}));
    // A failing find is an error, never "no row".
    EXPECT_THROW(BuscaRegistro(rs, QStringLiteral("Acceso"), QStringLiteral("NoColumna = ?"), {1}), DbError);
    EXPECT_THROW(BuscaRegistro(rs, QStringLiteral("NoTabla"), QStringLiteral("1 = 1")), DbError);
}

// TraeQuery finds Q1 when asked for "q1", and answers an empty string for a code with no row.
TEST_F(RutinasTest, TraeQuery) {
    db().ejecuta(QStringLiteral("INSERT INTO Query (CodigoQuery, Descripcion, Texto, Tipo) VALUES (?, ?, ?, ?)"),
                 {QStringLiteral("Q1"), QStringLiteral("prueba"), QStringLiteral("SELECT * FROM Bodegas"),
                  QStringLiteral("R")});
    EXPECT_EQ(TraeQuery(QStringLiteral("q1")), QStringLiteral("SELECT * FROM Bodegas"));
    EXPECT_EQ(TraeQuery(QStringLiteral("Q2")), QString());
}

// ExisteTabla accepts tables, views and temporary tables in any case. A name with quotes and an OR
// is looked up as a plain name and is not found.
TEST_F(RutinasTest, ExisteTabla) {
    db().ejecuta(QStringLiteral("CREATE TEMP TABLE REP_PRUEBA (x INTEGER)"));
    db().ejecuta(QStringLiteral("CREATE VIEW V_PRUEBA AS SELECT 1 AS x"));
    struct {
        const char* nombre;
        bool existe;
    } casos[] = {{"Acceso", true}, {"acceso", true}, {"Usuarios", true},  {"V_PRUEBA", true},
                 {"REP_PRUEBA", true}, {"NoExiste", false}, {"x' OR '1'='1", false}};
    for (const auto& c : casos) EXPECT_EQ(ExisteTabla(QString::fromLatin1(c.nombre)), c.existe) << c.nombre;
}

// RellenaIzquierda appends (largo - length) copies of the fill string to the right and never
// shortens. "AB" with 4 and "xy" has 2 missing, so two copies give "ABxyxy". "ABCDEF" with 5 has
// none missing and stays as it is.
TEST(RellenaIzquierda, AppendsNeverCuts) {
    struct {
        const char* valor;
        int largo;
        const char* relleno;
        const char* esperado;
    } casos[] = {{"AB", 5, " ", "AB   "}, {"ABCDEF", 5, " ", "ABCDEF"}, {"AB", 4, "xy", "ABxyxy"},
                 {"AB", 2, " ", "AB"},    {"", 3, "0", "000"}};
    for (const auto& c : casos) {
        QString v = QString::fromLatin1(c.valor);
        EXPECT_EQ(RellenaIzquierda(v, c.largo, QString::fromLatin1(c.relleno)), QString::fromLatin1(c.esperado));
        EXPECT_EQ(v, QString::fromLatin1(c.esperado));  // changed in place
    }
}

}  // namespace
