// The code-table window pattern, driven through a member over a table of its
// own: key search, navigation, save, delete, related fields, the value check,
// the toolbar check and the mends of the pattern.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include "access/AyudaVentanas.h"
#include "comun/BrowseCatalogo.h"
#include "comun/Estado.h"
#include "comun/MsgC.h"
#include "comun/Ventanas.h"
#include "patterns/BarraRegistro.h"
#include "patterns/CasosNumero.h"
#include "patterns/VentanaTablaCodigos.h"
#include "support/BaseDatosPrueba.h"
#include "support/SinEdicion.h"

using namespace korva;
using korva::prueba::Conductor;
using korva::prueba::PruebaBD;

namespace {

// Five fields that the window shows as MemVar_1 to MemVar_5 in this order: Codigo, Nombre, Valor,
// Perfil and Fecha. Perfil is checked against NombrePerfiles, and its description appears in
// SubLabel4. Valor uses kCampoByte, which CheckingValueTestKeepsTheFocusWithItsHint probes at 255
// and 256. Only the navigation mode and the value check vary between the windows below.
ConfigTablaCodigos configPrueba(Navegacion nav, bool validaTipos) {
    return {
        .ventana = QStringLiteral("PruebaCodigos"),
        .titulo = QStringLiteral("Prueba"),
        .tabla = QStringLiteral("PruebaCodigos"),
        .claves = {QStringLiteral("Codigo")},
        .permiso = QStringLiteral("PruebaCodigos"),
        .campos = {{.columna = QStringLiteral("Codigo"), .titulo = QStringLiteral("Código"), .largo = 10},
                   {.columna = QStringLiteral("Nombre"), .titulo = QStringLiteral("Nombre"), .largo = 40},
                   {.columna = QStringLiteral("Valor"),
                    .titulo = QStringLiteral("Valor"),
                    .control = TipoControl::Mascara,
                    .dato = TipoDato::Numero,
                    .tipo = kCampoByte},
                   {.columna = QStringLiteral("Perfil"),
                    .titulo = QStringLiteral("Perfil"),
                    .largo = 15,
                    .tablaRelacionada = QStringLiteral("NombrePerfiles"),
                    .claveRelacionada = QStringLiteral("CodigoPerfil"),
                    .descripcionRelacionada = QStringLiteral("Descripcion")},
                   {.columna = QStringLiteral("Fecha"),
                    .titulo = QStringLiteral("Fecha"),
                    .control = TipoControl::Mascara,
                    .dato = TipoDato::Fecha,
                    .tipo = kCampoFecha}},
        .navegacion = nav,
        .validaTipos = validaTipos,
    };
}

class PruebaCodigos : public VentanaTablaCodigos {
  public:
    PruebaCodigos() : VentanaTablaCodigos(configPrueba(Navegacion::Reabre, false)) {}
};
// With SinSegundaConsulta, a move past either end leaves the new-record state with the boxes as
// typed, instead of showing a stored row.
class PruebaSinSegunda : public VentanaTablaCodigos {
  public:
    PruebaSinSegunda() : VentanaTablaCodigos(configPrueba(Navegacion::SinSegundaConsulta, false)) {}
};
// Turns on the value check as a box is left, so a bad figure or date keeps the focus with its
// hint.
class PruebaValida : public VentanaTablaCodigos {
  public:
    PruebaValida() : VentanaTablaCodigos(configPrueba(Navegacion::Reabre, true)) {}
};

// A member whose save hook fails.
class PruebaFalla : public VentanaTablaCodigos {
  public:
    PruebaFalla() : VentanaTablaCodigos(configPrueba(Navegacion::Reabre, false)) {}

  protected:
    // Throws from inside the save. AFailingHookIsShownAndRestoresThePointer expects the text under
    // "Error de Datos", the wait cursor cleared and the row unchanged.
    bool PreparaGrabacion(QVariantMap&) override { throw std::runtime_error("falla del miembro"); }
};

// A member that, as the physical count does, proposes a figure of the moment
// for the key left and refuses a key it does not admit.
class PruebaPropone : public VentanaTablaCodigos {
  public:
    PruebaPropone() : VentanaTablaCodigos(configPrueba(Navegacion::Reabre, false)) {}

  protected:
    // Acts only on the key box (field 0). A key starting with 'X' is refused with a hint and the
    // focus goes back; any other key gets 7 proposed in Valor. The "no question" tests expect
    // neither to count as an edit by the user.
    void CampoDejado(int i) override {
        if (i != 0) return;
        if (texto(0).startsWith(QLatin1Char('X'))) {
            MuestraAviso(this, campo(0), QStringLiteral("Codigo no admitido"));
            devuelveFoco(0);
            return;
        }
        ponValor(2, 7);
    }
};

class VentanaTablaCodigosTest : public PruebaBD {
  protected:
    void SetUp() override {
        PruebaBD::SetUp();
        if (HasFatalFailure()) return;
        // The fixture builds its own table, with Usuario and HoraUsuario, which a save fills (see
        // KeySearchAndSaveOfANewAndAFoundRow). HijaPrueba references it, so a deletion can be
        // refused.
        db().ejecutaScript(
            QStringLiteral("CREATE TABLE PruebaCodigos (Codigo {TEXT(10)} NOT NULL PRIMARY KEY, Nombre "
                           "{TEXT(40)}, Valor {REAL}, "
                           "Perfil {TEXT(15)} REFERENCES NombrePerfiles(CodigoPerfil), Fecha {DATETIME}, "
                           "Usuario {TEXT(10)}, HoraUsuario {DATETIME});"
                           "CREATE TABLE HijaPrueba (Id {INT} PRIMARY KEY, Codigo {TEXT(10)} REFERENCES "
                           "PruebaCodigos(Codigo))"));
        // Grants ADMIN full access to the PruebaCodigos program.
        // KeyboardSavesOnlyWhereTheProfileMaySave adds a read-only row for another profile.
        db().ejecuta(
            QStringLiteral("INSERT INTO Acceso (Usuario, IdxId, Programa, Acceso, Total) "
                           "VALUES ('ADMIN', 900, 'PruebaCodigos', 1, 1)"));
    }
    // Unloads every window before the base teardown. The loops below do the same between cases, so
    // each case opens a window of its own.
    void TearDown() override {
        Ventanas::descargaTodas();
        PruebaBD::TearDown();
    }
    // Each code gets Nombre "Nombre <code>" and Valor 1, with Perfil and Fecha left null.
    void filas(std::initializer_list<const char*> codigos) {
        for (const char* c : codigos)
            db().ejecuta(QStringLiteral("INSERT INTO PruebaCodigos (Codigo, Nombre, Valor) VALUES (?, ?, 1)"),
                         {QString::fromLatin1(c), QStringLiteral("Nombre ") + QString::fromLatin1(c)});
    }
    // The condition is pasted as raw SQL after WHERE; the default 1=1 counts every row.
    int cuenta(const QString& condicion = QStringLiteral("1=1")) {
        return db().valor(QStringLiteral("SELECT COUNT(*) FROM PruebaCodigos WHERE ") + condicion).toInt();
    }
    // A missing row yields an invalid value, read here as an empty string.
    QString nombreDe(const QString& codigo) {
        return db()
            .valor(QStringLiteral("SELECT Nombre FROM PruebaCodigos WHERE Codigo = ?"), {codigo})
            .toString();
    }
    template <class T = PruebaCodigos>
    T* abre() {
        return Ventanas::instancia<T>();
    }
};

// With no rows, the window opens as a new record with Delete disabled, and every move keeps it
// there without a message.
TEST_F(VentanaTablaCodigosTest, EmptyTableOpensAsANewRecord) {
    auto* w = abre();
    Conductor c(w);
    EXPECT_EQ(w->objectName(), QStringLiteral("PruebaCodigos"));
    EXPECT_TRUE(c.visible(QStringLiteral("okNew")));
    EXPECT_FALSE(c.visible(QStringLiteral("okFind")));
    EXPECT_TRUE(w->NuevoRegistro());
    EXPECT_TRUE(c.texto(QStringLiteral("MemVar_1")).isEmpty());
    EXPECT_TRUE(c.habilitado(QStringLiteral("Grabar")));
    EXPECT_FALSE(c.habilitado(QStringLiteral("Borrar")));
    for (const char* k : {"Top", "Proximo", "Previo", "Bottom"}) {
        c.pulsa(QString::fromLatin1(k));
        EXPECT_TRUE(c.visible(QStringLiteral("okNew"))) << k;
    }
    EXPECT_EQ(mensajes.cuenta(), 0);
}

// Rows go in as B, A, C, but the first one shown is A, the lowest key.
TEST_F(VentanaTablaCodigosTest, FirstShowingShowsTheFirstRowByKey) {
    filas({"B", "A", "C"});
    auto* w = abre();
    Conductor c(w);
    EXPECT_EQ(c.texto(QStringLiteral("MemVar_1")), QStringLiteral("A"));
    EXPECT_EQ(c.texto(QStringLiteral("MemVar_2")), QStringLiteral("Nombre A"));
    EXPECT_EQ(c.texto(QStringLiteral("MemVar_3")), QStringLiteral("1"));
    EXPECT_TRUE(c.visible(QStringLiteral("okFind")));
    EXPECT_FALSE(c.visible(QStringLiteral("okNew")));
    EXPECT_TRUE(c.habilitado(QStringLiteral("Borrar")));
}

// One navigation case: the key typed before the move, the toolbar key pressed and the key expected
// after it.
struct CasoNavega {
    const char* desde;  // key typed before the move ("" empty)
    const char* tecla;
    const char* llega;  // "" : new-record state
};

TEST_F(VentanaTablaCodigosTest, NavigationAtBothEnds) {
    filas({"A", "B", "C"});
    // Each target is the nearest stored key on that side of what was typed. "BB" goes to C forward
    // and to B back, the empty key goes forward to A, and "a" equals A, so forward gives B. With
    // Reabre, the ends stay put: C forward stays C and A back stays A.
    const CasoNavega reabre[] = {
        {"A", "Bottom", "C"},  {"C", "Top", "A"},     {"A", "Proximo", "B"}, {"C", "Proximo", "C"},
        {"A", "Previo", "A"},  {"C", "Previo", "B"},  {"", "Proximo", "A"},  {"BB", "Proximo", "C"},
        {"BB", "Previo", "B"}, {"a", "Proximo", "B"},  // keys compare without case
    };
    for (const auto& k : reabre) {
        auto* w = abre();
        Conductor c(w);
        // Puts text in the key box without leaving it, so the move itself must read the typed key.
        w->ponTexto(0, QString::fromLatin1(k.desde));
        c.pulsa(QString::fromLatin1(k.tecla));
        EXPECT_EQ(c.texto(QStringLiteral("MemVar_1")), QString::fromLatin1(k.llega))
            << k.desde << " " << k.tecla;
        EXPECT_TRUE(c.visible(QStringLiteral("okFind")));
        Ventanas::descargaTodas();
    }
    // Without the second query, past either end shows a new record and keeps the fields.
    const CasoNavega sinSegunda[] = {{"C", "Proximo", ""}, {"A", "Previo", ""}, {"A", "Proximo", "B"}};
    for (const auto& k : sinSegunda) {
        auto* w = abre<PruebaSinSegunda>();
        Conductor c(w);
        w->ponTexto(0, QString::fromLatin1(k.desde));
        c.pulsa(QString::fromLatin1(k.tecla));
        // An empty llega means the new-record state is expected, with the typed key still in the
        // box.
        if (*k.llega) {
            EXPECT_EQ(c.texto(QStringLiteral("MemVar_1")), QString::fromLatin1(k.llega));
            EXPECT_TRUE(c.visible(QStringLiteral("okFind")));
        } else {
            EXPECT_EQ(c.texto(QStringLiteral("MemVar_1")), QString::fromLatin1(k.desde));
            EXPECT_TRUE(c.visible(QStringLiteral("okNew")));
            EXPECT_TRUE(w->NuevoRegistro());
            EXPECT_FALSE(c.habilitado(QStringLiteral("Borrar")));
        }
        Ventanas::descargaTodas();
    }
}

TEST_F(VentanaTablaCodigosTest, KeySearchAndSaveOfANewAndAFoundRow) {
    filas({"A", "B"});
    auto* w = abre();
    Conductor c(w);
    // An existing key shows its row.
    c.llena(QStringLiteral("MemVar_1"), QStringLiteral("b"));
    EXPECT_EQ(c.texto(QStringLiteral("MemVar_2")), QStringLiteral("Nombre B"));
    EXPECT_TRUE(c.visible(QStringLiteral("okFind")));
    // A new key keeps the other fields as the template of the new row.
    c.llena(QStringLiteral("MemVar_1"), QStringLiteral("N1"));
    EXPECT_TRUE(c.visible(QStringLiteral("okNew")));
    EXPECT_FALSE(c.visible(QStringLiteral("okFind")));
    EXPECT_EQ(c.texto(QStringLiteral("MemVar_2")), QStringLiteral("Nombre B"));
    EXPECT_FALSE(c.habilitado(QStringLiteral("Borrar")));
    // A decimal comma is read as a decimal point, so "16,5" is stored as 16.5, and "2026/03/04" is
    // stored as 4 March 2026.
    c.llena(QStringLiteral("MemVar_3"), QStringLiteral("16,5"));
    c.llena(QStringLiteral("MemVar_5"), QStringLiteral("2026/03/04"));
    EXPECT_TRUE(c.pulsa(QStringLiteral("Grabar")));
    EXPECT_EQ(mensajes.cuenta(), 0) << mensajes.ultimo().toStdString();
    Consulta rs = db().consulta(QStringLiteral("SELECT * FROM PruebaCodigos WHERE Codigo = 'N1'"));
    ASSERT_TRUE(rs.next());
    EXPECT_EQ(rs.texto(QStringLiteral("Nombre")), QStringLiteral("Nombre B"));
    EXPECT_DOUBLE_EQ(rs.numero(QStringLiteral("Valor")), 16.5);
    EXPECT_EQ(rs.fecha(QStringLiteral("Fecha")).date(), QDate(2026, 3, 4));
    // The save stamps the user who logged in and a valid time.
    EXPECT_EQ(rs.texto(QStringLiteral("Usuario")), Login);
    EXPECT_TRUE(rs.fecha(QStringLiteral("HoraUsuario")).isValid());
    EXPECT_TRUE(c.visible(QStringLiteral("okFind")));
    EXPECT_FALSE(w->NuevoRegistro());
    EXPECT_TRUE(c.habilitado(QStringLiteral("Borrar")));
    // The found row is updated, not added again.
    c.llena(QStringLiteral("MemVar_2"), QStringLiteral("Cambiado"));
    EXPECT_TRUE(c.pulsa(QStringLiteral("Grabar")));
    EXPECT_EQ(cuenta(), 3);
    EXPECT_EQ(nombreDe(QStringLiteral("N1")), QStringLiteral("Cambiado"));
    EXPECT_EQ(nombreDe(QStringLiteral("B")), QStringLiteral("Nombre B"));
    // An empty key saves nothing, silently.
    c.llena(QStringLiteral("MemVar_1"), QString());
    EXPECT_TRUE(c.pulsa(QStringLiteral("Grabar")));
    EXPECT_EQ(cuenta(), 3);
    EXPECT_EQ(mensajes.cuenta(), 0);
}

// Each case puts one bad value in a box of row A and also types a new name. Finding "Nombre A"
// afterwards proves nothing was written at all. The boxes are reset after each case so the next
// case fails only on its own value.
TEST_F(VentanaTablaCodigosTest, SaveErrorsShowUnderErrorDeDatosAndWriteNothing) {
    filas({"A"});
    auto* w = abre();
    Conductor c(w);
    struct {
        const char* campo;
        const char* texto;
        const char* mensaje;
    } casos[] = {
        {"MemVar_5", "2026/02/30", "Fecha no valida"},
        {"MemVar_3", "16,5%", "Valor para ese campo no valido"},
        {"MemVar_4", "NOEXISTE", ""},  // the database refuses the reference: its own text
    };
    for (const auto& k : casos) {
        mensajes.limpia();
        c.llena(QStringLiteral("MemVar_1"), QStringLiteral("A"));
        c.escribe(QString::fromLatin1(k.campo), QString::fromLatin1(k.texto));
        c.escribe(QStringLiteral("MemVar_2"), QStringLiteral("No debe quedar"));
        EXPECT_TRUE(c.pulsa(QStringLiteral("Grabar")));
        ASSERT_GE(mensajes.cuenta(), 1) << k.campo;
        EXPECT_EQ(mensajes.mostrados.last().titulo, QStringLiteral("Error de Datos")) << k.campo;
        if (*k.mensaje) {
            EXPECT_EQ(mensajes.ultimo(), QString::fromLatin1(k.mensaje));
        }
        EXPECT_EQ(nombreDe(QStringLiteral("A")), QStringLiteral("Nombre A")) << k.campo;
        w->ponTexto(w->indice(QStringLiteral("Perfil")), QString());
        w->ponTexto(w->indice(QStringLiteral("Valor")), QStringLiteral("1"));
        w->ponTexto(w->indice(QStringLiteral("Fecha")), QString());
    }
}

TEST_F(VentanaTablaCodigosTest, ARowChangedElsewhereSinceShownIsNotOverwritten) {
    filas({"A"});
    auto* w = abre();
    Conductor c(w);
    // Another workstation saves the row while the user edits it here.
    c.enfoca(QStringLiteral("MemVar_2"));
    db().ejecuta(QStringLiteral("UPDATE PruebaCodigos SET Nombre = 'De otra estacion' WHERE Codigo = 'A'"));
    c.escribe(QStringLiteral("MemVar_2"), QStringLiteral("Mio"));
    EXPECT_TRUE(c.pulsa(QStringLiteral("Grabar")));
    ASSERT_EQ(mensajes.cuenta(), 1);
    EXPECT_EQ(mensajes.mostrados.last().titulo, QStringLiteral("Error de Datos"));
    EXPECT_EQ(nombreDe(QStringLiteral("A")), QStringLiteral("De otra estacion"));
    // Shown again, the row saves.
    c.pulsa(QStringLiteral("Top"));
    EXPECT_EQ(c.texto(QStringLiteral("MemVar_2")), QStringLiteral("De otra estacion"));
    c.llena(QStringLiteral("MemVar_2"), QStringLiteral("Mio"));
    EXPECT_TRUE(c.pulsa(QStringLiteral("Grabar")));
    EXPECT_EQ(nombreDe(QStringLiteral("A")), QStringLiteral("Mio"));
    // Deleted elsewhere: the save says so and adds nothing.
    c.enfoca(QStringLiteral("MemVar_2"));
    // With the row gone, the save reports an error under "Error de Datos" rather than inserting it
    // anew; the count stays 0.
    db().ejecuta(QStringLiteral("DELETE FROM PruebaCodigos"));
    mensajes.limpia();
    c.escribe(QStringLiteral("MemVar_2"), QStringLiteral("Otra vez"));
    EXPECT_TRUE(c.pulsa(QStringLiteral("Grabar")));
    ASSERT_EQ(mensajes.cuenta(), 1);
    EXPECT_EQ(mensajes.mostrados.last().titulo, QStringLiteral("Error de Datos"));
    EXPECT_EQ(cuenta(), 0);
}

// A key with a quote is stored and found as plain text. "o'b" finds "O'B" without regard to case,
// and moving forward from the only row stays on it.
TEST_F(VentanaTablaCodigosTest, KeysWithAQuoteAreJustText) {
    auto* w = abre();
    Conductor c(w);
    c.llena(QStringLiteral("MemVar_1"), QStringLiteral("O'B"));
    EXPECT_TRUE(c.visible(QStringLiteral("okNew")));
    c.llena(QStringLiteral("MemVar_2"), QStringLiteral("Con comilla"));
    EXPECT_TRUE(c.pulsa(QStringLiteral("Grabar")));
    EXPECT_EQ(nombreDe(QStringLiteral("O'B")), QStringLiteral("Con comilla"));
    c.llena(QStringLiteral("MemVar_1"), QStringLiteral("o'b"));
    EXPECT_TRUE(c.visible(QStringLiteral("okFind")));
    c.pulsa(QStringLiteral("Proximo"));
    EXPECT_EQ(c.texto(QStringLiteral("MemVar_1")), QStringLiteral("O'B"));
    EXPECT_EQ(mensajes.cuenta(), 0);
}

TEST_F(VentanaTablaCodigosTest, KeyboardSavesOnlyWhereTheProfileMaySave) {
    filas({"A"});
    db().ejecuta(
        QStringLiteral("INSERT INTO NombrePerfiles VALUES ('LECTOR', 'Solo lectura'), ('NADIE', 'Nada')"));
    db().ejecuta(
        QStringLiteral("INSERT INTO Acceso (Usuario, IdxId, Programa, Acceso, Total) "
                       "VALUES ('LECTOR', 0, 'PruebaCodigos', 1, 0)"));
    // Per profile: whether the toolbar is enabled, whether Save and Delete are enabled, and
    // whether Return in the last box saves. ADMIN has full access, LECTOR has a row with Total 0,
    // and NADIE has no row, so its toolbar is off too.
    struct {
        const char* perfil;
        bool barra, grabar, graba;
    } casos[] = {{"ADMIN", true, true, true}, {"LECTOR", true, false, false}, {"NADIE", false, false, false}};
    for (const auto& k : casos) {
        Perfil = QString::fromLatin1(k.perfil);
        // Puts the name back before each profile, so a save by an earlier case cannot pass for
        // this one.
        db().ejecuta(QStringLiteral("UPDATE PruebaCodigos SET Nombre = 'Nombre A'"));
        auto* w = abre();
        Conductor c(w);
        EXPECT_EQ(w->Tbar->isEnabled(), k.barra) << k.perfil;
        EXPECT_EQ(c.habilitado(QStringLiteral("Grabar")), k.grabar) << k.perfil;
        EXPECT_EQ(c.habilitado(QStringLiteral("Borrar")), k.grabar) << k.perfil;
        EXPECT_EQ(c.habilitado(QStringLiteral("Top")), k.barra) << k.perfil;
        c.escribe(QStringLiteral("MemVar_2"), QStringLiteral("Por teclado"));
        // Return in the last box saves when the profile may save, and the focus then goes back to
        // the key box.
        c.tecla(QStringLiteral("MemVar_5"), Qt::Key_Return);
        EXPECT_EQ(nombreDe(QStringLiteral("A")),
                  k.graba ? QStringLiteral("Por teclado") : QStringLiteral("Nombre A"))
            << k.perfil;
        if (k.graba) {
            EXPECT_EQ(c.foco(), c.control(QStringLiteral("MemVar_1")));
        }
        Ventanas::descargaTodas();
    }
}

// Return and Down move to the next box and Up to the previous one. Up in the first box stays
// there.
TEST_F(VentanaTablaCodigosTest, FieldKeysMoveBetweenFields) {
    filas({"A"});
    auto* w = abre();
    Conductor c(w);
    c.tecla(QStringLiteral("MemVar_1"), Qt::Key_Return);
    EXPECT_EQ(c.foco(), c.control(QStringLiteral("MemVar_2")));
    c.tecla(QStringLiteral("MemVar_2"), Qt::Key_Down);
    EXPECT_EQ(c.foco(), c.control(QStringLiteral("MemVar_3")));
    c.tecla(QStringLiteral("MemVar_3"), Qt::Key_Up);
    EXPECT_EQ(c.foco(), c.control(QStringLiteral("MemVar_2")));
    c.tecla(QStringLiteral("MemVar_1"), Qt::Key_Up);
    EXPECT_EQ(c.foco(), c.control(QStringLiteral("MemVar_1")));
}

// Save with the key box still focused searches the typed key first. A new key Z becomes a new row
// with the other boxes as its template, and A is never renamed. A stored key B just shows B, and
// nothing is written.
TEST_F(VentanaTablaCodigosTest, GrabarWithAnEditedKeyStillFocusedSearchesFirst) {
    filas({"A", "B"});
    auto* w = abre();
    Conductor c(w);
    // Row A shown; its key overtyped with a new code, the box never left.
    c.escribe(QStringLiteral("MemVar_2"), QStringLiteral("Copia"));
    c.escribe(QStringLiteral("MemVar_1"), QStringLiteral("Z"));
    ASSERT_EQ(c.foco(), c.control(QStringLiteral("MemVar_1")));
    EXPECT_TRUE(c.pulsa(QStringLiteral("Grabar")));
    EXPECT_EQ(cuenta(), 3);
    EXPECT_EQ(nombreDe(QStringLiteral("A")), QStringLiteral("Nombre A"));  // never renamed
    EXPECT_EQ(nombreDe(QStringLiteral("Z")), QStringLiteral("Copia"));
    // Overtyped with a stored code: that row is shown, nothing written.
    c.escribe(QStringLiteral("MemVar_2"), QStringLiteral("Otro"));
    c.escribe(QStringLiteral("MemVar_1"), QStringLiteral("B"));
    EXPECT_TRUE(c.pulsa(QStringLiteral("Grabar")));
    EXPECT_EQ(c.texto(QStringLiteral("MemVar_2")), QStringLiteral("Nombre B"));
    EXPECT_EQ(nombreDe(QStringLiteral("Z")), QStringLiteral("Copia"));
    EXPECT_EQ(nombreDe(QStringLiteral("B")), QStringLiteral("Nombre B"));
    EXPECT_EQ(cuenta(), 3);
}

// Delete works only on a stored row that is shown. A key not found disables it. Answered No,
// nothing goes. With another key typed since, that key is searched first, and the row it shows is
// the one deleted.
TEST_F(VentanaTablaCodigosTest, BorrarActsOnlyOnTheStoredRowShown) {
    filas({"A", "B", "C"});
    auto* w = abre();
    Conductor c(w);
    c.llena(QStringLiteral("MemVar_1"), QStringLiteral("QQ"));  // not found
    EXPECT_FALSE(c.habilitado(QStringLiteral("Borrar")));
    EXPECT_FALSE(c.pulsa(QStringLiteral("Borrar")));
    EXPECT_EQ(cuenta(), 3);
    // Answered No: nothing.
    c.llena(QStringLiteral("MemVar_1"), QStringLiteral("B"));
    // The answer given to the next question; No here keeps B.
    mensajes.responde(QMessageBox::No);
    EXPECT_TRUE(c.pulsa(QStringLiteral("Borrar")));
    EXPECT_EQ(cuenta(), 3);
    ASSERT_EQ(mensajes.cuenta(), 1);
    EXPECT_EQ(
        mensajes.ultimo(),
        QStringLiteral("Esta seguro de Borrar el Registro \r\nLas relaciones si las hay seran borradas"));
    EXPECT_EQ(mensajes.mostrados.last().titulo, QStringLiteral("Borrado de Registro"));
    EXPECT_EQ(mensajes.mostrados.last().botones, QMessageBox::Yes | QMessageBox::No);
    // Yes with another key typed since: that key is searched first and its
    // row, now shown, is the one that goes.
    c.escribe(QStringLiteral("MemVar_1"), QStringLiteral("C"));
    mensajes.limpia();
    EXPECT_TRUE(c.pulsa(QStringLiteral("Borrar")));
    EXPECT_EQ(cuenta(QStringLiteral("Codigo = 'C'")), 0);
    EXPECT_EQ(cuenta(), 2);
    EXPECT_EQ(mensajes.cuenta(), 1);  // the question only
}

// With no answer set, the question goes through as the deletion shows. The boxes keep the deleted
// row as a new record, so Save can store it again.
TEST_F(VentanaTablaCodigosTest, AfterBorrarTheDeletedRowStaysOnScreenAsANewRecord) {
    filas({"A", "B", "C"});
    auto* w = abre();
    Conductor c(w);
    c.llena(QStringLiteral("MemVar_1"), QStringLiteral("B"));
    EXPECT_TRUE(c.pulsa(QStringLiteral("Borrar")));
    EXPECT_EQ(cuenta(QStringLiteral("Codigo = 'B'")), 0);
    EXPECT_EQ(c.texto(QStringLiteral("MemVar_1")), QStringLiteral("B"));
    EXPECT_EQ(c.texto(QStringLiteral("MemVar_2")), QStringLiteral("Nombre B"));
    EXPECT_TRUE(c.visible(QStringLiteral("okNew")));
    EXPECT_TRUE(w->NuevoRegistro());
    EXPECT_FALSE(c.habilitado(QStringLiteral("Borrar")));
    // A second "Borrar" answered Yes deletes nothing else.
    mensajes.limpia();
    mensajes.responde(QMessageBox::Yes);
    // Delete is disabled in the new-record state, so even a Yes removes nothing more.
    c.pulsa(QStringLiteral("Borrar"));
    EXPECT_EQ(cuenta(), 2);
    // "Grabar" stores the row again from the boxes.
    EXPECT_TRUE(c.pulsa(QStringLiteral("Grabar")));
    EXPECT_EQ(nombreDe(QStringLiteral("B")), QStringLiteral("Nombre B"));
}

TEST_F(VentanaTablaCodigosTest, DeletingTheLastRowReportsNoFailure) {
    filas({"A"});
    auto* w = abre();
    Conductor c(w);
    EXPECT_TRUE(c.pulsa(QStringLiteral("Borrar")));
    EXPECT_EQ(cuenta(), 0);
    EXPECT_EQ(mensajes.cuenta(), 1);  // the question, no error
    EXPECT_TRUE(c.visible(QStringLiteral("okNew")));
    EXPECT_FALSE(c.habilitado(QStringLiteral("Borrar")));
}

// The HijaPrueba row referencing A makes the database refuse the deletion. Two messages follow,
// the question and then the common delete error, and A stays on screen.
TEST_F(VentanaTablaCodigosTest, ARefusedDeleteShowsTheDeleteErrorAndKeepsTheRow) {
    filas({"A"});
    db().ejecuta(QStringLiteral("INSERT INTO HijaPrueba VALUES (1, 'A')"));
    auto* w = abre();
    Conductor c(w);
    EXPECT_TRUE(c.pulsa(QStringLiteral("Borrar")));
    EXPECT_EQ(cuenta(), 1);
    ASSERT_EQ(mensajes.cuenta(), 2);
    EXPECT_EQ(mensajes.ultimo(), VentanaTablaCodigos::ErrorBorradoComun());
    EXPECT_TRUE(mensajes.ultimo().endsWith(
        QStringLiteral("\r\n             no permiten que se borre este registro, verifique")));
    EXPECT_EQ(c.texto(QStringLiteral("MemVar_1")), QStringLiteral("A"));
}

// From the unfound key X, Previo shows B, the nearest lower key. Showing it leaves the new-record
// state, so the save updates B instead of adding a row.
TEST_F(VentanaTablaCodigosTest, ShowingAStoredRowClearsTheNewRecordState) {
    filas({"A", "B"});
    auto* w = abre();
    Conductor c(w);
    c.llena(QStringLiteral("MemVar_1"), QStringLiteral("X"));  // not found: new record
    EXPECT_TRUE(w->NuevoRegistro());
    c.pulsa(QStringLiteral("Previo"));  // shows B
    EXPECT_EQ(c.texto(QStringLiteral("MemVar_1")), QStringLiteral("B"));
    EXPECT_FALSE(w->NuevoRegistro());
    c.escribe(QStringLiteral("MemVar_2"), QStringLiteral("B editado"));
    EXPECT_TRUE(c.pulsa(QStringLiteral("Grabar")));
    EXPECT_EQ(mensajes.cuenta(), 0) << mensajes.ultimo().toStdString();
    EXPECT_EQ(cuenta(), 2);
    EXPECT_EQ(nombreDe(QStringLiteral("B")), QStringLiteral("B editado"));
}

// A Perfil with no row in NombrePerfiles shows the MsgC hint, keeps the focus and leaves SubLabel4
// blank. Calling Timer1_Timer stands in for the hint's timer. Lowercase "admin" is then accepted
// and shows its description, and the stored code is compared in upper case.
TEST_F(VentanaTablaCodigosTest, RelatedFieldNeedsAnExistingValue) {
    filas({"A"});
    auto* w = abre();
    Conductor c(w);
    c.llena(QStringLiteral("MemVar_4"), QStringLiteral("NOEXISTE"));
    MsgC* aviso = AvisoDe(w);
    ASSERT_NE(aviso, nullptr);
    EXPECT_TRUE(aviso->isVisible());
    EXPECT_EQ(aviso->MsgText->text(), QStringLiteral("Se requiere valor existente, en tabla relacionada"));
    EXPECT_EQ(c.foco(), c.control(QStringLiteral("MemVar_4")));
    EXPECT_TRUE(c.texto(QStringLiteral("SubLabel4")).isEmpty());
    aviso->Timer1_Timer();
    c.llena(QStringLiteral("MemVar_4"), QStringLiteral("admin"));
    EXPECT_EQ(c.texto(QStringLiteral("SubLabel4")), QStringLiteral("Administrador"));
    EXPECT_FALSE(aviso->isVisible());
    EXPECT_TRUE(c.pulsa(QStringLiteral("Grabar")));
    EXPECT_EQ(db().valor(QStringLiteral("SELECT Perfil FROM PruebaCodigos")).toString().toUpper(),
              QStringLiteral("ADMIN"));
}

// With validaTipos, 256 is refused for the byte field and 255 passes. An empty date is refused as
// "Fecha no valida".
TEST_F(VentanaTablaCodigosTest, CheckingValueTestKeepsTheFocusWithItsHint) {
    filas({"A"});
    auto* w = abre<PruebaValida>();
    Conductor c(w);
    c.llena(QStringLiteral("MemVar_3"), QStringLiteral("256"));
    EXPECT_EQ(c.foco(), c.control(QStringLiteral("MemVar_3")));
    ASSERT_NE(AvisoDe(w), nullptr);
    EXPECT_EQ(AvisoDe(w)->MsgText->text(), QStringLiteral("Valor para ese campo no valido"));
    c.llena(QStringLiteral("MemVar_3"), QStringLiteral("255"));
    EXPECT_NE(c.foco(), c.control(QStringLiteral("MemVar_3")));
    c.llena(QStringLiteral("MemVar_5"), QString());
    EXPECT_EQ(c.foco(), c.control(QStringLiteral("MemVar_5")));
    EXPECT_EQ(AvisoDe(w)->MsgText->text(), QStringLiteral("Fecha no valida"));
    // The plain members take anything (the save then judges it).
    Ventanas::descargaTodas();
    auto* p = abre();
    Conductor cp(p);
    cp.llena(QStringLiteral("MemVar_3"), QStringLiteral("256"));
    EXPECT_NE(cp.foco(), cp.control(QStringLiteral("MemVar_3")));
}

// The catalog opens only from the key box: Browse from the name box shows nothing, while F4 in the
// key box opens it for this table with x_Tipo 1. Return in its key box copies the key back and
// returns the focus. The row is read only when the key box is left.
TEST_F(VentanaTablaCodigosTest, BrowseOnlyFromTheKeyField) {
    filas({"A", "B"});
    auto* w = abre();
    Conductor c(w);
    c.enfoca(QStringLiteral("MemVar_2"));
    c.pulsa(QStringLiteral("Browse"));
    BrowseCatalogo* b = Ventanas::cargada<BrowseCatalogo>();
    EXPECT_TRUE(b == nullptr || !b->isVisible());
    c.enfoca(QStringLiteral("MemVar_1"));
    c.tecla(QStringLiteral("MemVar_1"), Qt::Key_F4);
    b = Ventanas::cargada<BrowseCatalogo>();
    ASSERT_NE(b, nullptr);
    ASSERT_TRUE(b->isVisible());
    EXPECT_EQ(b->xtabla, QStringLiteral("PruebaCodigos"));
    EXPECT_EQ(b->x_Tipo, 1);
    Conductor cb(b);
    cb.escribe(QStringLiteral("ollave"), QStringLiteral("B"));
    cb.tecla(QStringLiteral("ollave"), Qt::Key_Return);
    EXPECT_EQ(c.texto(QStringLiteral("MemVar_1")), QStringLiteral("B"));
    EXPECT_EQ(c.foco(), c.control(QStringLiteral("MemVar_1")));
    c.sale(QStringLiteral("MemVar_1"));  // leaving the key field runs the search
    EXPECT_EQ(c.texto(QStringLiteral("MemVar_2")), QStringLiteral("Nombre B"));
}

// A NUL pasted into a box (typing one puts nothing there) can match no stored
// text and reaches no engine: the lookup ("Buscar"), the key box's search and
// a related field's check find nothing, with no message, as for any code not
// stored; a save of it is refused in the program's words, the same on both
// engines, and nothing is stored.
TEST_F(VentanaTablaCodigosTest, ANulPastedIntoABoxFindsNothingAndIsNeverStored) {
    const QString nul = QStringLiteral("Nombre") + QChar(0) + QStringLiteral("X");
    const QString kConNulo = QStringLiteral(
        "Un texto de la operación tiene un carácter nulo, que la base de datos no guarda ni busca, "
        "Verifique");
    // Pastes through the clipboard with Ctrl+V over the whole text, because a typed NUL puts
    // nothing in the box. processEvents lets the paste land before the checks.
    const auto pega = [](QWidget* caja, const QString& texto) {
        QGuiApplication::clipboard()->setText(texto);
        caja->setFocus();
        qobject_cast<QLineEdit*>(caja)->selectAll();
        QTest::keyClick(caja, Qt::Key_V, Qt::ControlModifier);
        QApplication::processEvents();
    };
    filas({"A", "B"});
    auto* w = abre();
    Conductor c(w);
    ASSERT_EQ(c.texto(QStringLiteral("MemVar_2")), QStringLiteral("Nombre A"));
    // The lookup: the pasted key finds nothing and comes back as it was.
    c.enfoca(QStringLiteral("MemVar_1"));
    c.tecla(QStringLiteral("MemVar_1"), Qt::Key_F4);
    BrowseCatalogo* b = Ventanas::cargada<BrowseCatalogo>();
    ASSERT_TRUE(b && b->isVisible());
    pega(b->ollave, QStringLiteral("B") + QChar(0));
    // The catalog keeps both rows listed: the pasted key filters nothing out.
    EXPECT_EQ(b->ListView1->topLevelItemCount(), 2);
    Conductor(b).tecla(QStringLiteral("ollave"), Qt::Key_Return);
    // The key comes back with its NUL as typed.
    EXPECT_EQ(c.texto(QStringLiteral("MemVar_1")), QStringLiteral("B") + QChar(0));
    EXPECT_EQ(mensajes.cuenta(), 0) << mensajes.textos().join(QLatin1Char('|')).toStdString();
    // The key box's search with it: a key not stored, the other boxes kept
    // as a template for the new record.
    c.sale(QStringLiteral("MemVar_1"));
    EXPECT_EQ(mensajes.cuenta(), 0) << mensajes.textos().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(c.visible(QStringLiteral("okNew")));
    EXPECT_FALSE(c.visible(QStringLiteral("okFind")));
    EXPECT_EQ(c.texto(QStringLiteral("MemVar_2")), QStringLiteral("Nombre A"));
    // Its save.
    EXPECT_TRUE(c.pulsa(QStringLiteral("Grabar")));
    ASSERT_EQ(mensajes.cuenta(), 1) << mensajes.textos().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(mensajes.mostrados.last().titulo, QStringLiteral("Error de Datos"));
    EXPECT_EQ(mensajes.ultimo(), kConNulo);
    EXPECT_TRUE(c.visible(QStringLiteral("okNew")));
    EXPECT_EQ(cuenta(), 2);
    // A save of a description with one.
    mensajes.limpia();
    c.llena(QStringLiteral("MemVar_1"), QStringLiteral("A"));
    EXPECT_TRUE(c.visible(QStringLiteral("okFind")));
    pega(c.control(QStringLiteral("MemVar_2")), nul);
    EXPECT_EQ(c.texto(QStringLiteral("MemVar_2")), nul);
    EXPECT_TRUE(c.pulsa(QStringLiteral("Grabar")));
    ASSERT_EQ(mensajes.cuenta(), 1) << mensajes.textos().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(mensajes.mostrados.last().titulo, QStringLiteral("Error de Datos"));
    EXPECT_EQ(mensajes.ultimo(), kConNulo);
    EXPECT_EQ(nombreDe(QStringLiteral("A")), QStringLiteral("Nombre A"));
    EXPECT_EQ(c.texto(QStringLiteral("MemVar_2")), nul);  // the box keeps what was typed
    EXPECT_EQ(cuenta(), 2);
    // A related field with one: the hint of a code not stored, the focus back.
    mensajes.limpia();
    pega(c.control(QStringLiteral("MemVar_4")), QStringLiteral("ADMIN") + QChar(0));
    c.sale(QStringLiteral("MemVar_4"));
    EXPECT_EQ(mensajes.cuenta(), 0) << mensajes.textos().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(prueba::AvisoVisible(w), QStringLiteral("Se requiere valor existente, en tabla relacionada"));
    EXPECT_EQ(c.foco(), c.control(QStringLiteral("MemVar_4")));
    EXPECT_TRUE(c.texto(QStringLiteral("SubLabel4")).isEmpty());
    // No row got a Perfil, so the pasted code was never stored.
    EXPECT_EQ(cuenta(QStringLiteral("Perfil IS NOT NULL")), 0);
}

// "Proximo" and "Previo" from a key holding a NUL (pasted, not stored): it
// stands right after its text up to the NUL, alike on both engines, with no
// message; past either end the window stays in the new-record state, as
// from any key beyond the stored ones.
TEST_F(VentanaTablaCodigosTest, NavigationFromAKeyWithANulGoesByTheTextBeforeIt) {
    filas({"A", "B"});
    const QChar nul(0);
    // Traced by the text before the NUL. "A\0Z" sorts right after A, so forward gives B. "A\0"
    // back gives A. "B\0" forward is past the end. "\0A" has nothing before its NUL, so forward
    // gives A and back is past the start.
    const struct {
        QString clave;
        const char* accion;
        const char* muestra;  // the key shown after it, "" for the new-record state
    } casos[] = {
        {QStringLiteral("A") + nul + QStringLiteral("Z"), "Proximo", "B"},
        {QStringLiteral("A") + nul, "Previo", "A"},
        {QStringLiteral("B") + nul, "Proximo", ""},
        {nul + QStringLiteral("A"), "Proximo", "A"},
        {nul + QStringLiteral("A"), "Previo", ""},
    };
    for (const auto& k : casos) {
        // NULs are shown as "\0" so the trace is readable.
        SCOPED_TRACE(QString(k.clave).replace(nul, QStringLiteral("\\0")).toStdString() + " " + k.accion);
        mensajes.limpia();
        auto* w = abre();
        Conductor c(w);
        auto* caja = c.control<QLineEdit>(QStringLiteral("MemVar_1"));
        c.enfoca(QStringLiteral("MemVar_1"));
        QGuiApplication::clipboard()->setText(k.clave);
        caja->selectAll();
        QTest::keyClick(caja, Qt::Key_V, Qt::ControlModifier);
        c.sale(QStringLiteral("MemVar_1"));
        // The pasted key is never stored, so each case starts in the new-record state.
        ASSERT_TRUE(c.visible(QStringLiteral("okNew")));
        c.pulsa(QString::fromLatin1(k.accion));
        EXPECT_EQ(mensajes.cuenta(), 0) << mensajes.textos().join(QLatin1Char('|')).toStdString();
        const QString muestra = QString::fromLatin1(k.muestra);
        EXPECT_EQ(c.visible(QStringLiteral("okFind")), !muestra.isEmpty());
        // In the new-record state the pasted key stays in the box.
        EXPECT_EQ(c.texto(QStringLiteral("MemVar_1")), muestra.isEmpty() ? k.clave : muestra);
        if (!muestra.isEmpty()) {
            EXPECT_EQ(c.texto(QStringLiteral("MemVar_2")), QStringLiteral("Nombre ") + muestra);
        }
        Ventanas::descargaTodas();
    }
}

TEST_F(VentanaTablaCodigosTest, ExitUnloadsTheWindow) {
    auto* w = abre();
    Conductor c(w);
    c.pulsa(QStringLiteral("Salida"));
    EXPECT_EQ(Ventanas::cargada<PruebaCodigos>(), nullptr);
}

}  // namespace

namespace {

// Every entry of kCasosNumero is saved under its own key K1, K2 and so on. A value the rule
// refuses leaves no row and shows the hint and the message. An accepted value is stored as the
// number given, with no message.
TEST_F(VentanaTablaCodigosTest, NumberBoxesReadOneRuleAndRefuseTheRest) {
    db().ejecutaScript(
        QStringLiteral("CREATE TABLE PruebaNumeros (Codigo {TEXT(10)} NOT NULL PRIMARY KEY, Valor {REAL})"));
    // The table has no Usuario or HoraUsuario columns, which Sellos::Ninguno matches.
    struct Numeros : VentanaTablaCodigos {
        Numeros()
            : VentanaTablaCodigos({.ventana = QStringLiteral("PruebaNumeros"),
                                   .tabla = QStringLiteral("PruebaNumeros"),
                                   .claves = {QStringLiteral("Codigo")},
                                   .sellos = Sellos::Ninguno,
                                   .campos = {{.columna = QStringLiteral("Codigo"), .largo = 10},
                                              {.columna = QStringLiteral("Valor"),
                                               .control = TipoControl::Mascara,
                                               .dato = TipoDato::Numero}}}) {}
    };
    auto* w = Ventanas::instancia<Numeros>();
    Conductor c(w);
    int n = 0;
    for (const auto& k : korva::prueba::kCasosNumero) {
        const QString clave = QStringLiteral("K%1").arg(++n);
        c.llena(QStringLiteral("MemVar_1"), clave);
        c.llena(QStringLiteral("MemVar_2"), QString::fromLatin1(k.texto));
        mensajes.limpia();
        c.pulsa(QStringLiteral("Grabar"));
        const QVariant v =
            db().valor(QStringLiteral("SELECT Valor FROM PruebaNumeros WHERE Codigo = ?"), {clave});
        if (!k.valor) {
            EXPECT_FALSE(v.isValid()) << k.texto;  // nothing saved
            EXPECT_EQ(korva::prueba::AvisoVisible(w), QStringLiteral("Valor para ese campo no valido"))
                << k.texto;
            EXPECT_EQ(mensajes.ultimo(), QStringLiteral("Valor para ese campo no valido")) << k.texto;
        } else {
            EXPECT_DOUBLE_EQ(v.toDouble(), *k.valor) << k.texto;
            EXPECT_EQ(mensajes.cuenta(), 0) << k.texto;
        }
    }
}

// Leaving the unchanged key box does not read the row again. The save is therefore judged against
// the row first shown, refused, and followed by showing the stored row.
TEST_F(VentanaTablaCodigosTest, TheSaveComparesWithTheRowShownNotWithOneReadAgainSilently) {
    filas({"A"});
    auto* w = abre();
    Conductor c(w);
    c.llena(QStringLiteral("MemVar_2"), QStringLiteral("Mio"));
    db().ejecuta(QStringLiteral("UPDATE PruebaCodigos SET Nombre = 'De otra estacion' WHERE Codigo = 'A'"));
    // Passing through the key box without changing it reads nothing again.
    c.enfoca(QStringLiteral("MemVar_1"));
    c.sale(QStringLiteral("MemVar_1"));
    EXPECT_EQ(c.texto(QStringLiteral("MemVar_2")), QStringLiteral("Mio"));
    EXPECT_TRUE(c.pulsa(QStringLiteral("Grabar")));
    EXPECT_EQ(mensajes.mostrados.last().titulo, QStringLiteral("Error de Datos"));
    EXPECT_EQ(nombreDe(QStringLiteral("A")), QStringLiteral("De otra estacion"));
    // The stored row is shown again.
    EXPECT_EQ(c.texto(QStringLiteral("MemVar_2")), QStringLiteral("De otra estacion"));
}

TEST_F(VentanaTablaCodigosTest, TwoWorkstationsOnOneRow) {
    filas({"A"});
    auto* w = abre();
    Conductor c(w);
    // A second connection plays the other workstation. Its change makes the first save fail, and
    // the row shown afterwards lets the repeated edit save.
    std::unique_ptr<Db> otra = korva::prueba::OtraEstacion(db());
    c.llena(QStringLiteral("MemVar_2"), QStringLiteral("Mio"));
    otra->ejecuta(QStringLiteral("UPDATE PruebaCodigos SET Nombre = 'Suyo' WHERE Codigo = 'A'"));
    EXPECT_TRUE(c.pulsa(QStringLiteral("Grabar")));
    EXPECT_EQ(mensajes.mostrados.last().titulo, QStringLiteral("Error de Datos"));
    EXPECT_EQ(nombreDe(QStringLiteral("A")), QStringLiteral("Suyo"));
    c.llena(QStringLiteral("MemVar_2"), QStringLiteral("Mio"));
    EXPECT_TRUE(c.pulsa(QStringLiteral("Grabar")));
    EXPECT_EQ(nombreDe(QStringLiteral("A")), QStringLiteral("Mio"));
    otra->cerrar();
}

TEST_F(VentanaTablaCodigosTest, AFailingHookIsShownAndRestoresThePointer) {
    filas({"A"});
    auto* w = abre<PruebaFalla>();
    Conductor c(w);
    c.llena(QStringLiteral("MemVar_2"), QStringLiteral("Mio"));
    EXPECT_TRUE(c.pulsa(QStringLiteral("Grabar")));
    ASSERT_EQ(mensajes.cuenta(), 1);
    EXPECT_EQ(mensajes.ultimo(), QStringLiteral("falla del miembro"));
    EXPECT_EQ(mensajes.mostrados.last().titulo, QStringLiteral("Error de Datos"));
    // No override cursor is left after the hook throws.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(nombreDe(QStringLiteral("A")), QStringLiteral("Nombre A"));
}

// The settings file gives a [TIPOS] section with UNO and DOS, which ends at [OTRA]. Nombre lists
// its fixed entry FIJA first, then the section's lines. Perfil takes the CodigoPerfil values of
// NombrePerfiles, named as table.column.
TEST_F(VentanaTablaCodigosTest, ListFieldsTakeTheirEntriesFromATableAndFromTheSettings) {
    EscribeSetup(QStringLiteral("[SERVER],SQLITE\n[TIPOS]\nUNO\nDOS\n[OTRA],x\n"));
    db().ejecuta(
        QStringLiteral("INSERT INTO NombrePerfiles (CodigoPerfil, Descripcion) VALUES ('ZETA', 'Zeta')"));
    struct Listas : VentanaTablaCodigos {
        Listas()
            : VentanaTablaCodigos(
                  {.ventana = QStringLiteral("PruebaListas"),
                   .tabla = QStringLiteral("PruebaCodigos"),
                   .claves = {QStringLiteral("Codigo")},
                   .campos = {{.columna = QStringLiteral("Codigo"), .largo = 10},
                              {.columna = QStringLiteral("Nombre"),
                               .control = TipoControl::Lista,
                               .lista = {QStringLiteral("FIJA")},
                               .listaSeccion = QStringLiteral("[TIPOS]")},
                              {.columna = QStringLiteral("Perfil"),
                               .control = TipoControl::Lista,
                               .listaTabla = QStringLiteral("NombrePerfiles.CodigoPerfil")}}}) {}
    };
    auto* w = Ventanas::instancia<Listas>();
    Conductor c(w);
    // Collects every entry of the named combo in order.
    auto entradas = [&](const char* nombre) {
        QStringList l;
        auto* cb = c.control<QComboBox>(QString::fromLatin1(nombre));
        for (int i = 0; i < cb->count(); ++i) l << cb->itemText(i);
        return l;
    };
    EXPECT_EQ(entradas("MemVar_2"), (QStringList{"FIJA", "UNO", "DOS"}));
    EXPECT_TRUE(entradas("MemVar_3").contains(QStringLiteral("ZETA")));
    EXPECT_TRUE(entradas("MemVar_3").contains(QStringLiteral("ADMIN")));
}

}  // namespace

// Edits of the row shown are asked about before they are lost: a move,
// closing the window or a stored key typed. Yes saves, No drops them, Cancel
// stays. A new key keeps them as its template: nothing is asked.
TEST_F(VentanaTablaCodigosTest, LosCambiosSinGrabarSePreguntan) {
    struct Caso {
        const char* accion;  // a toolbar key, "cierra", or a key typed
        QMessageBox::StandardButton respuesta;
        bool pregunta;
    };
    // Each move on the edited row A (Proximo, closing, or typing the stored key B) asks once with
    // each of the three answers. Typing the new key Z asks nothing.
    const Caso casos[] = {
        {"Proximo", QMessageBox::Cancel, true}, {"Proximo", QMessageBox::No, true},
        {"Proximo", QMessageBox::Yes, true},    {"cierra", QMessageBox::Cancel, true},
        {"cierra", QMessageBox::No, true},      {"cierra", QMessageBox::Yes, true},
        {"B", QMessageBox::Cancel, true},       {"B", QMessageBox::No, true},
        {"B", QMessageBox::Yes, true},          {"Z", QMessageBox::Yes, false},
    };
    for (const Caso& caso : casos) {
        const QString accion = QString::fromLatin1(caso.accion);
        SCOPED_TRACE(accion.toStdString() + " " + std::to_string(caso.respuesta));
        // Starts each case from rows A and B with their original names.
        db().ejecuta(QStringLiteral("DELETE FROM PruebaCodigos"));
        filas({"A", "B"});
        auto* w = abre();
        Conductor c(w);
        ASSERT_EQ(c.texto(QStringLiteral("MemVar_1")), QStringLiteral("A"));
        c.llena(QStringLiteral("MemVar_2"), QStringLiteral("EDITADO"));
        mensajes.limpia();
        mensajes.responde(caso.respuesta);
        if (accion == QLatin1String("cierra")) {
            w->close();
        } else if (accion.size() == 1) {
            c.llena(QStringLiteral("MemVar_1"), accion);
        } else {
            c.pulsa(accion);
        }
        EXPECT_EQ(mensajes.contiene(kPreguntaCambios), caso.pregunta);
        // A is saved as EDITADO only when the question was asked and answered Yes. B is never
        // touched.
        EXPECT_EQ(nombreDe(QStringLiteral("A")), caso.pregunta && caso.respuesta == QMessageBox::Yes
                                                     ? QStringLiteral("EDITADO")
                                                     : QStringLiteral("Nombre A"));
        EXPECT_EQ(nombreDe(QStringLiteral("B")), QStringLiteral("Nombre B"));
        if (caso.respuesta == QMessageBox::Cancel) {
            EXPECT_TRUE(w->isVisible());
            EXPECT_EQ(c.texto(QStringLiteral("MemVar_1")), QStringLiteral("A"));
            EXPECT_EQ(c.texto(QStringLiteral("MemVar_2")), QStringLiteral("EDITADO"));
        }
        if (!caso.pregunta) {
            // The new key carries the edits as its template.
            EXPECT_EQ(c.texto(QStringLiteral("MemVar_2")), QStringLiteral("EDITADO"));
            EXPECT_TRUE(c.visible(QStringLiteral("okNew")));
        }
        // The unload that follows would ask about the edits still shown, so it is answered No and
        // the fixed answer is cleared before the next case.
        mensajes.respondeSiempre(kPreguntaCambios, QMessageBox::No);
        Ventanas::descargaTodas();
        mensajes.fijas.clear();
    }
}

// A key typed, found, refused or not found, and the navigation keys are no
// edit: nothing is asked, and the user ends where he went or, refused, back
// in the key box.
TEST_F(VentanaTablaCodigosTest, SinEdicionNadaSePregunta) {
    filas({"A", "B", "C"});
    // Each case gives a name, the keys or moves done in turn, and the box expected to hold the
    // focus. X1 is refused by PruebaPropone, while Z is not stored.
    const prueba::CasoSinEdicion casos[] = {
        {"rechazada y otra", {"X1", "B"}, "MemVar_2"},
        {"rechazada", {"X1"}, "MemVar_1"},
        {"no hallada y otra", {"Z", "B"}, "MemVar_2"},
        {"hallada y otra", {"B", "A"}, "MemVar_2"},
        {"navegacion", {"Proximo", "Previo", "Bottom", "Top"}, "MemVar_1"},
        {"no hallada y navegacion", {"Z", "Proximo", "Previo"}, "MemVar_2"},
    };
    for (const auto& k : casos)
        prueba::SinPregunta(
            mensajes, [this] { return abre<PruebaPropone>(); }, "MemVar_1", k);
}

// An edit is asked about once, whatever key follows; after the answer the
// user is where he went, or back in the key box when he stays.
TEST_F(VentanaTablaCodigosTest, UnaEdicionSePreguntaUnaVez) {
    filas({"A", "B"});
    // Each case gives the answer to the one question, the keys typed after editing A, the key
    // expected on screen and the box that should hold the focus. Answered Cancel, the user stays
    // on A in the key box.
    const prueba::CasoEdicion casos[] = {
        {QMessageBox::No, {"B", "X1"}, "X1", "MemVar_1"},
        {QMessageBox::No, {"B", "A"}, "A", "MemVar_2"},
        {QMessageBox::Cancel, {"B"}, "A", "MemVar_1"},
    };
    for (const auto& k : casos)
        prueba::UnaPregunta(
            mensajes, [this] { return abre<PruebaPropone>(); },
            [](Conductor& c) { c.llena(QStringLiteral("MemVar_2"), QStringLiteral("EDITADO")); }, "MemVar_1",
            k);
}
