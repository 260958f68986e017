// The cost-centre window, driven as a user drives it.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>

#include "codetables/CentroCosto.h"
#include "app/Aperturas.h"
#include "comun/Estado.h"
#include "comun/Ventanas.h"
#include "support/BaseDatosPrueba.h"

using namespace korva;
using namespace korva::prueba;

namespace {

// Fixture that seeds five cost-centre rows before each test: "*", active A1 and C3, inactive B2,
// and inactive D4 stored with Null account and auxiliary. The window opens only when a test calls
// abre(), so a test can add rows of its own first.
class CentroCostoTest : public PruebaBD {
  protected:
    void SetUp() override {
        PruebaBD::SetUp();
        // The seed rows are inserted only if the base fixture's setup raised no fatal failure,
        // because a failed database setup leaves no table to insert into.
        if (HasFatalFailure()) return;
        db().ejecutaScript(QStringLiteral(
            "INSERT INTO CentroCosto_T (CentroCosto, Descripcion, CuentaContable, Auxiliar, Activo) VALUES "
            "('*', 'Varios', '', 0, 1), ('A1', 'Mina', '7205', 1, 1), ('B2', 'Planta vieja', '7210', 2, 0), "
            "('C3', 'Taller', '7215', 3, 1), ('D4', 'Bodega vieja', NULL, NULL, 0);"));
    }
    void TearDown() override {
        // The driver is dropped before the window is unloaded, so it never outlives the window it
        // drives. Unloading the window class makes the next test open a new window.
        c.reset();
        Ventanas::descarga<CentroCosto>();
        PruebaBD::TearDown();
    }
    CentroCosto* abre() {
        // Opens the window by its registered name, the way the application opens it. qobject_cast
        // leaves w null if that name yields another class, which the first test asserts against.
        w = qobject_cast<CentroCosto*>(VentanaPorNombre(QStringLiteral("CentroCosto")));
        c = std::make_unique<Conductor>(w);
        return w;
    }
    // Key shown in the code box MemVar_1. It needs abre() to have run, since c is null before
    // that.
    QString clave() const { return c->texto(QStringLiteral("MemVar_1")); }
    CentroCosto* w = nullptr;
    std::unique_ptr<Conductor> c;
};

TEST_F(CentroCostoTest, NavigationFollowsTheActiveFilterAndPassesOverTheStarOnlyAtTheEnds) {
    abre();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Centros de Costo"));
    EXPECT_EQ(c->texto(QStringLiteral("Combo1")), QStringLiteral("TODOS"));
    // One step of the walk: an optional filter choice, an optional key typed and left, then a
    // toolbar button, then the key expected on screen and whether the new-record state shows.
    struct Paso {
        const char* filtro;  // entry chosen first, or none
        const char* clave;   // key typed and left first, or none
        const char* tecla;
        const char* muestra;  // the key shown after it
        bool nuevo;
    };
    const Paso pasos[] = {
        {nullptr, nullptr, "Top", "A1", false},
        {nullptr, nullptr, "Bottom", "D4", false},
        {nullptr, "A1", "Previo", "*", false},  // "*" is A1's neighbour
        {"REGISTROS ACTIVOS", nullptr, "Bottom", "C3", false},
        {nullptr, "A1", "Proximo", "C3", false},
        // Past the last active one: a new record, the key as it was.
        {nullptr, nullptr, "Proximo", "C3", true},
        {"REGISTROS INACTIVOS", nullptr, "Top", "B2", false},
        {nullptr, "A1", "Proximo", "B2", false},
        {nullptr, nullptr, "Proximo", "D4", false},
        {nullptr, nullptr, "Previo", "B2", false},
        {"TODOS", nullptr, "Top", "A1", false},
    };
    for (const auto& p : pasos) {
        // Labels any failure with the step's filter, key and button; a null field prints as empty.
        SCOPED_TRACE(QStringLiteral("%1 %2 %3")
                         .arg(QLatin1String(p.filtro ? p.filtro : ""), QLatin1String(p.clave ? p.clave : ""),
                              QLatin1String(p.tecla))
                         .toStdString());
        if (p.filtro) {
            const QString antes = clave();
            c->fija(QStringLiteral("Combo1"), QString::fromLatin1(p.filtro));
            EXPECT_EQ(clave(), antes);  // choosing only sets the filter
        }
        if (p.clave) {
            c->llena(QStringLiteral("MemVar_1"), QString::fromLatin1(p.clave));
            EXPECT_TRUE(c->visible(QStringLiteral("okFind")));  // any code is found, whatever the filter
        }
        // ASSERT ends the walk if a button cannot be pressed, since each later step starts from
        // where this one left the window.
        ASSERT_TRUE(c->pulsa(QString::fromLatin1(p.tecla)));
        EXPECT_EQ(clave(), QString::fromLatin1(p.muestra));
        EXPECT_EQ(c->visible(QStringLiteral("okNew")), p.nuevo);
    }
    // No message box may appear during the whole walk; the streamed text names the last one if any
    // did.
    EXPECT_EQ(mensajes.cuenta(), 0) << mensajes.ultimo().toStdString();
}

TEST_F(CentroCostoTest, EverySaveStampsTheRowAndEnterInTheLastBoxSaves) {
    abre();
    // E5 is not stored, so leaving the key box puts the window in the new-record state, ready for
    // the fields below.
    c->llena(QStringLiteral("MemVar_1"), QStringLiteral("E5"));
    EXPECT_TRUE(c->visible(QStringLiteral("okNew")));
    c->escribe(QStringLiteral("MemVar_2"), QStringLiteral("Laboratorio"));
    c->escribe(QStringLiteral("MemVar_3"), QStringLiteral("7299"));
    c->escribe(QStringLiteral("MemVar_4"), QStringLiteral("5"));
    c->fija(QStringLiteral("xAct"), false);
    // The check box is passed over: Enter in the last box saves.
    c->tecla(QStringLiteral("MemVar_4"), Qt::Key_Return);
    // A save that succeeds raises no message box.
    EXPECT_EQ(mensajes.cuenta(), 0) << mensajes.ultimo().toStdString();
    Consulta rs = db().consulta(QStringLiteral("SELECT * FROM CentroCosto_T WHERE CentroCosto = 'E5'"));
    ASSERT_TRUE(rs.next());
    EXPECT_EQ(rs.texto(QStringLiteral("Descripcion")), QStringLiteral("Laboratorio"));
    EXPECT_EQ(rs.texto(QStringLiteral("CuentaContable")), QStringLiteral("7299"));
    EXPECT_EQ(rs.numero(QStringLiteral("Auxiliar")), 5.0);
    EXPECT_EQ(rs.entero(QStringLiteral("Activo")), 0);
    // The test never types Usuario or HoraUsuario: the save stamps them with the logged-in user
    // "admin" and a valid time.
    EXPECT_EQ(rs.texto(QStringLiteral("Usuario")), QStringLiteral("admin"));
    EXPECT_TRUE(rs.fecha(QStringLiteral("HoraUsuario")).isValid());
    // After the save the window shows the stored record and puts focus back on the key box for the
    // next entry.
    EXPECT_TRUE(c->visible(QStringLiteral("okFind")));
    EXPECT_EQ(c->foco(), c->control(QStringLiteral("MemVar_1")));

    // A row stored with Nulls shows empty boxes; an empty auxiliary number is 0.
    c->llena(QStringLiteral("MemVar_1"), QStringLiteral("D4"));
    EXPECT_EQ(c->texto(QStringLiteral("MemVar_3")), QString());
    EXPECT_FALSE(c->control<QCheckBox>(QStringLiteral("xAct"))->isChecked());
    // D4 is saved unchanged, so whatever the save writes comes from its Null fields and from the
    // stamp.
    ASSERT_TRUE(c->pulsa(QStringLiteral("Grabar")));
    EXPECT_EQ(
        db().valor(QStringLiteral("SELECT Auxiliar FROM CentroCosto_T WHERE CentroCosto = 'D4'")).toDouble(),
        0.0);
    EXPECT_EQ(
        db().valor(QStringLiteral("SELECT Usuario FROM CentroCosto_T WHERE CentroCosto = 'D4'")).toString(),
        QStringLiteral("admin"));
}

TEST_F(CentroCostoTest, ACostCentreInASplitIsNotDeleted) {
    // A split line in CentroDestino refers to C3. Deleting C3 shows the relation message and the
    // row stays; B2, which nothing refers to, is deleted.
    db().ejecutaScript(
        QStringLiteral("INSERT INTO Destinos_T (CodigoDestino, Descripcion) VALUES ('VQ01', 'Volqueta');"
                       "INSERT INTO CentroDestino (Destino, IdxId, CentroCosto, Porcentaje) VALUES ('VQ01', "
                       "0, 'C3', 100);"));
    abre();
    c->llena(QStringLiteral("MemVar_1"), QStringLiteral("C3"));
    ASSERT_TRUE(c->pulsa(QStringLiteral("Borrar")));
    EXPECT_EQ(
        mensajes.ultimo(),
        QStringLiteral("Error al borrar el registro, existe relaciones con otros archivos las cuales \r\n"
                       "             no permiten que se borre este registro, verifique"));
    EXPECT_TRUE(db().existe(QStringLiteral("SELECT 1 FROM CentroCosto_T WHERE CentroCosto = 'C3'")));

    c->llena(QStringLiteral("MemVar_1"), QStringLiteral("B2"));
    ASSERT_TRUE(c->pulsa(QStringLiteral("Borrar")));
    EXPECT_FALSE(db().existe(QStringLiteral("SELECT 1 FROM CentroCosto_T WHERE CentroCosto = 'B2'")));
}

}  // namespace
