// "Nombre Informes Múltiples": the names of the multiple reports as a manager
// keeps them, through the window.
#include <gtest/gtest.h>

#include <QApplication>

#include "comun/BrowseCatalogo.h"
#include "comun/Estado.h"
#include "comun/Ventanas.h"
#include "platform/Reloj.h"
#include "reports/NombreInformes.h"
#include "support/BaseDatosPrueba.h"
#include "support/Documentos.h"

using namespace korva;
using namespace korva::prueba;

namespace {

// Fixture over the test database with the clock fixed, so the user and moment stamped by a save
// can be compared as exact text.
class NombreInformesTest : public PruebaBD {
  protected:
    void SetUp() override {
        PruebaBD::SetUp();
        if (HasFatalFailure()) return;
        FijaAhora(F("2024-06-01 10:20:30"));
    }
    void TearDown() override {
        Ventanas::descargaTodas();
        // An empty value releases the fixed clock so it does not carry over into later tests.
        FijaAhora({});
        PruebaBD::TearDown();
    }
    // Rows inserted here carry no Usuario or HoraUsuario, so they show as empty fields in filas().
    void nombre(const char* codigo, const char* descripcion) {
        db().ejecuta(QStringLiteral("INSERT INTO NombreInformes (CodigoNombre, Descripcion) VALUES (?, ?)"),
                     {QString::fromLatin1(codigo), QString::fromLatin1(descripcion)});
    }
    // Dumps NombreInformes as one "code|description|user|moment" line per row, ordered by code.
    QString filas() {
        QString out;
        for (const QVariantList& f :
             db().filas(QStringLiteral("SELECT CodigoNombre, Descripcion, Usuario, HoraUsuario FROM "
                                       "NombreInformes ORDER BY CodigoNombre"))) {
            QStringList v;
            // A moment may come back as a QDateTime or as 19-character text, depending on the
            // driver; both are printed in one format, and other values go through toString.
            for (const QVariant& x : f)
                v << (x.typeId() == QMetaType::QDateTime
                          ? x.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))
                      : leeFecha(x).isValid() && x.toString().size() == 19
                          ? leeFecha(x).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))
                          : x.toString());
            out += v.join(QLatin1Char('|')) + QLatin1Char('\n');
        }
        return out;
    }
};

TEST_F(NombreInformesTest, AbreConSusCampos) {
    nombre("B10", "Consumos");
    auto* w = Ventanas::instancia<NombreInformes>();
    Conductor c(w);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Nombre Informes Múltiples"));
    EXPECT_EQ(c.texto(QStringLiteral("Label1")), QStringLiteral("Código"));
    EXPECT_EQ(c.texto(QStringLiteral("Label2")), QStringLiteral("Descripción"));
    EXPECT_EQ(c.control(QStringLiteral("MemVar_1"))->toolTip(),
              QStringLiteral("Pulse \"F4\" Para buscar Los Codigos "));
    // With one stored name, the window opens showing it and the find mark.
    EXPECT_EQ(c.texto(QStringLiteral("MemVar_1")), QStringLiteral("B10"));
    EXPECT_TRUE(c.visible(QStringLiteral("okFind")));
}

// A new code keeps the description shown; the save stamps user and moment;
// a long code is stored as typed.
TEST_F(NombreInformesTest, NuevoCodigoConservaLaDescripcion) {
    nombre("A1", "Primero");
    auto* w = Ventanas::instancia<NombreInformes>();
    Conductor c(w);
    // A code with no stored row shows the new mark and keeps the description already on screen.
    c.llena(QStringLiteral("MemVar_1"), QStringLiteral("Codigo-Largo-15"));
    EXPECT_TRUE(c.visible(QStringLiteral("okNew")));
    EXPECT_EQ(c.texto(QStringLiteral("MemVar_2")), QStringLiteral("Primero"));
    EXPECT_TRUE(c.pulsa(QStringLiteral("Grabar")));
    EXPECT_EQ(mensajes.cuenta(), 0) << mensajes.ultimo().toStdString();
    // The long code is stored as typed; only the saved row gets the user admin and the fixed
    // moment, while A1 keeps its empty stamp fields.
    EXPECT_EQ(filas(), QStringLiteral("A1|Primero||\nCodigo-Largo-15|Primero|admin|2024-06-01 10:20:30\n"));
}

// A code changed on a stored row is searched first and saved as a new report:
// the stored one keeps its code and definitions.
TEST_F(NombreInformesTest, CodigoCambiadoSeGrabaComoNuevo) {
    nombre("A1", "Primero");
    db().ejecuta(QStringLiteral(
        "INSERT INTO InformeMultiple (CodigoInforme, Columna, NombreColumna) VALUES ('A1', 1, 'X')"));
    auto* w = Ventanas::instancia<NombreInformes>();
    Conductor c(w);
    // Setting the code without leaving the box, then Grabar, still saves a new row A2; the A1 row
    // keeps its code.
    c.escribe(QStringLiteral("MemVar_1"), QStringLiteral("A2"));
    EXPECT_TRUE(c.pulsa(QStringLiteral("Grabar")));
    EXPECT_EQ(filas(), QStringLiteral("A1|Primero||\nA2|Primero|admin|2024-06-01 10:20:30\n"));
    // The InformeMultiple definition stays under A1.
    EXPECT_EQ(db().valor(QStringLiteral("SELECT CodigoInforme FROM InformeMultiple")).toString(),
              QStringLiteral("A1"));
}

// "Proximo" on the last code and "Previo" on the first stay.
TEST_F(NombreInformesTest, NavegacionSeQuedaEnLosExtremos) {
    nombre("B", "Dos");
    nombre("A", "Uno");
    nombre("C", "Tres");
    auto* w = Ventanas::instancia<NombreInformes>();
    Conductor c(w);
    const struct {
        const char* tecla;
        const char* codigo;
    } pasos[] = {{"Top", "A"},     {"Previo", "A"}, {"Proximo", "B"}, {"Proximo", "C"},
                 {"Proximo", "C"}, {"Bottom", "C"}, {"Previo", "B"}};
    for (const auto& p : pasos) {
        EXPECT_TRUE(c.pulsa(QString::fromLatin1(p.tecla)));
        EXPECT_EQ(c.texto(QStringLiteral("MemVar_1")), QString::fromLatin1(p.codigo)) << p.tecla;
        EXPECT_TRUE(c.visible(QStringLiteral("okFind")));
    }
}

// Deleting a name asks, and leaves the report's definitions.
TEST_F(NombreInformesTest, BorrarDejaLasDefiniciones) {
    nombre("A1", "Primero");
    db().ejecuta(QStringLiteral(
        "INSERT INTO InformeMultiple (CodigoInforme, Columna, NombreColumna) VALUES ('A1', 1, 'X')"));
    auto* w = Ventanas::instancia<NombreInformes>();
    Conductor c(w);
    // The question is answered No, so nothing is removed by the first press.
    mensajes.responde(QMessageBox::No);
    EXPECT_TRUE(c.pulsa(QStringLiteral("Borrar")));
    EXPECT_EQ(mensajes.ultimo(), VentanaTablaCodigos::PreguntaBorrado());
    EXPECT_EQ(db().valor(QStringLiteral("SELECT COUNT(*) FROM NombreInformes")).toInt(), 1);
    EXPECT_TRUE(c.pulsa(QStringLiteral("Borrar")));
    EXPECT_EQ(db().valor(QStringLiteral("SELECT COUNT(*) FROM NombreInformes")).toInt(), 0);
    // The name is gone, but its InformeMultiple row remains.
    EXPECT_EQ(db().valor(QStringLiteral("SELECT COUNT(*) FROM InformeMultiple")).toInt(), 1);
}

// F4 in the code lists the report names; Enter in the description saves and
// goes back to the code.
TEST_F(NombreInformesTest, LasTeclasDeLosCampos) {
    nombre("A1", "Uno");
    auto* w = Ventanas::instancia<NombreInformes>();
    Conductor c(w);
    // F4 opens a catalog browser; processEvents lets it appear before it is looked up.
    c.tecla(QStringLiteral("MemVar_1"), Qt::Key_F4);
    QApplication::processEvents();
    BrowseCatalogo* b = Ventanas::cargada<BrowseCatalogo>();
    ASSERT_TRUE(b);
    // The browser lists the NombreInformes table.
    EXPECT_EQ(b->xtabla, QStringLiteral("NombreInformes"));
    b->close();
    QApplication::processEvents();
    c.llena(QStringLiteral("MemVar_1"), QStringLiteral("Q7"));
    c.escribe(QStringLiteral("MemVar_2"), QStringLiteral("Por Enter"));
    // Return in the description saves Q7 with the stamp and moves focus back to the code box.
    c.tecla(QStringLiteral("MemVar_2"), Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(filas(), QStringLiteral("A1|Uno||\nQ7|Por Enter|admin|2024-06-01 10:20:30\n"));
    EXPECT_EQ(c.foco(), c.control(QStringLiteral("MemVar_1")));
}

}  // namespace
