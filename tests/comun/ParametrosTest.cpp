// "Parámetros": the one-row editor.
#include <gtest/gtest.h>

#include "app/Aperturas.h"
#include "compartidas/Parametros.h"
#include "comun/Estado.h"
#include "comun/Ventanas.h"
#include "support/BaseDatosPrueba.h"

using namespace korva;
using korva::prueba::Conductor;
using korva::prueba::PruebaBD;

namespace {

// Sets the single Parametros row to a known Nit, freight VAT percentage and process dates, and
// unloads every window after each test, so each test opens a fresh editor.
class ParametrosTest : public PruebaBD {
  protected:
    void SetUp() override {
        PruebaBD::SetUp();
        // If the base SetUp failed fatally, there is no database to update.
        if (HasFatalFailure()) return;
        db().ejecuta(
            QStringLiteral("UPDATE Parametros SET Nit = '900', PorcentajeIvaFlete = 19, "
                           "FechaInicialProceso = ?, FechaFinalProceso = ?"),
            {QDateTime(QDate(2026, 1, 1), QTime(0, 0)), QDateTime(QDate(2026, 1, 31), QTime(23, 59))});
    }
    void TearDown() override {
        Ventanas::descargaTodas();
        PruebaBD::TearDown();
    }
    // Returns the query already moved to the first row, and records a failure if the table is
    // empty.
    Consulta fila() {
        Consulta rs = db().consulta(QStringLiteral("SELECT * FROM Parametros"));
        EXPECT_TRUE(rs.next());
        return rs;
    }
    int filas() { return db().valor(QStringLiteral("SELECT COUNT(*) FROM Parametros")).toInt(); }
};

// The start date is shown as yyyy/MM/dd and the end date adds hh:mm; Borrar is disabled so the one
// row cannot be deleted.
TEST_F(ParametrosTest, ShowsTheRow) {
    QWidget* w = VentanaPorNombre(QStringLiteral("Parametros"));
    ASSERT_NE(w, nullptr);
    Conductor c(w);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Parámetros"));
    EXPECT_EQ(c.texto(QStringLiteral("MemVar_1")), QStringLiteral("EMPRESA"));
    EXPECT_EQ(c.texto(QStringLiteral("MemVar_2")), QStringLiteral("900"));
    EXPECT_EQ(c.texto(QStringLiteral("MemVar_3")), QStringLiteral("19"));
    EXPECT_EQ(c.texto(QStringLiteral("MemVar_4")), QStringLiteral("2026/01/01"));
    EXPECT_EQ(c.texto(QStringLiteral("MemVar_5")), QStringLiteral("2026/01/31 23:59"));
    EXPECT_FALSE(c.habilitado(QStringLiteral("Borrar")));  // the one row stays
    EXPECT_TRUE(c.habilitado(QStringLiteral("Grabar")));
}

// The comma in "16,5" is read as a decimal point, stored as 16.5 and shown again with a point; the
// second save, through Grabar, updates the row and does not add one.
TEST_F(ParametrosTest, SavesTheOneRowAndRenamesTheCompany) {
    auto* w = Ventanas::instancia<Parametros>();
    Conductor c(w);
    c.llena(QStringLiteral("MemVar_1"), QStringLiteral("Industrias Korva S.A."));
    EXPECT_FALSE(c.visible(QStringLiteral("okNew")));  // a plain field, no key search
    c.llena(QStringLiteral("MemVar_2"), QStringLiteral("900123456-7"));
    c.llena(QStringLiteral("MemVar_3"), QStringLiteral("16,5"));
    c.llena(QStringLiteral("MemVar_4"), QStringLiteral("2026/03/01"));
    c.escribe(QStringLiteral("MemVar_5"), QStringLiteral("2026/02/28 18:30"));  // later start: kept as typed
    // Return in the last field saves without leaving it.
    c.tecla(QStringLiteral("MemVar_5"), Qt::Key_Return);
    EXPECT_EQ(mensajes.cuenta(), 0) << mensajes.ultimo().toStdString();
    EXPECT_EQ(filas(), 1);
    Consulta rs = fila();
    EXPECT_EQ(rs.texto(QStringLiteral("NombreCompañia")), QStringLiteral("Industrias Korva S.A."));
    EXPECT_EQ(rs.texto(QStringLiteral("Nit")), QStringLiteral("900123456-7"));
    EXPECT_DOUBLE_EQ(rs.numero(QStringLiteral("PorcentajeIvaFlete")), 16.5);
    EXPECT_EQ(rs.fecha(QStringLiteral("FechaInicialProceso")), QDateTime(QDate(2026, 3, 1), QTime(0, 0)));
    EXPECT_EQ(rs.fecha(QStringLiteral("FechaFinalProceso")), QDateTime(QDate(2026, 2, 28), QTime(18, 30)));
    EXPECT_EQ(c.foco(), c.control(QStringLiteral("MemVar_5")));  // the focus stays
    EXPECT_EQ(c.texto(QStringLiteral("MemVar_3")), QStringLiteral("16.5"));
    // Saved again under the new name: still one row.
    c.llena(QStringLiteral("MemVar_2"), QStringLiteral("1"));
    EXPECT_TRUE(c.pulsa(QStringLiteral("Grabar")));
    EXPECT_EQ(filas(), 1);
    EXPECT_EQ(fila().texto(QStringLiteral("Nit")), QStringLiteral("1"));
}

struct CasoMalo {
    const char* campo;
    const char* texto;
    const char* mensaje;
};

// Each bad value is refused with one "Error de Datos" message, and the Nit change made in the same
// edit is not saved either; windows are unloaded on each pass, so every case starts from the
// stored row.
TEST_F(ParametrosTest, BadValuesAreRefusedAndTheRowStays) {
    const CasoMalo casos[] = {
        {"MemVar_3", "16,5%", "Valor para ese campo no valido"},
        {"MemVar_3", "1.234,5", "Valor para ese campo no valido"},
        {"MemVar_4", "2026/02/30", "Fecha no valida"},
        {"MemVar_5", "fin de mes", "Fecha no valida"},
    };
    for (const auto& k : casos) {
        auto* w = Ventanas::instancia<Parametros>();
        Conductor c(w);
        mensajes.limpia();
        c.llena(QStringLiteral("MemVar_2"), QStringLiteral("otro"));
        c.llena(QString::fromLatin1(k.campo), QString::fromLatin1(k.texto));
        EXPECT_TRUE(c.pulsa(QStringLiteral("Grabar")));
        ASSERT_EQ(mensajes.cuenta(), 1) << k.texto;
        EXPECT_EQ(mensajes.ultimo(), QString::fromLatin1(k.mensaje));
        EXPECT_EQ(mensajes.mostrados.last().titulo, QStringLiteral("Error de Datos"));
        EXPECT_EQ(fila().texto(QStringLiteral("Nit")), QStringLiteral("900")) << k.texto;
        EXPECT_DOUBLE_EQ(fila().numero(QStringLiteral("PorcentajeIvaFlete")), 19);
        Ventanas::descargaTodas();
    }
}

// An empty company name makes Grabar save nothing, and it shows no message.
TEST_F(ParametrosTest, AnEmptyCompanyNameSavesNothing) {
    auto* w = Ventanas::instancia<Parametros>();
    Conductor c(w);
    c.llena(QStringLiteral("MemVar_1"), QString());
    c.llena(QStringLiteral("MemVar_2"), QStringLiteral("otro"));
    EXPECT_TRUE(c.pulsa(QStringLiteral("Grabar")));
    EXPECT_EQ(mensajes.cuenta(), 0);
    EXPECT_EQ(fila().texto(QStringLiteral("Nit")), QStringLiteral("900"));
}

// The VER profile gets an Acceso row for Frm044 with Acceso 1 and Total 0; with it, Grabar is
// disabled and the Return key saves nothing either.
TEST_F(ParametrosTest, KeyboardSaveNeedsTheRightToSave) {
    db().ejecuta(QStringLiteral("INSERT INTO NombrePerfiles VALUES ('VER', 'Consulta')"));
    db().ejecuta(
        QStringLiteral("INSERT INTO Acceso (Usuario, IdxId, Programa, Acceso, Total) "
                       "VALUES ('VER', 0, 'Frm044', 1, 0)"));
    Perfil = QStringLiteral("VER");
    auto* w = Ventanas::instancia<Parametros>();
    Conductor c(w);
    EXPECT_FALSE(c.habilitado(QStringLiteral("Grabar")));
    c.llena(QStringLiteral("MemVar_2"), QStringLiteral("otro"));
    c.tecla(QStringLiteral("MemVar_5"), Qt::Key_Return);
    EXPECT_EQ(fila().texto(QStringLiteral("Nit")), QStringLiteral("900"));
}

// The navigation buttons keep the single row in view. With the table emptied, a new editor shows
// okNew, Proximo does nothing and says nothing, and Grabar inserts the row back.
TEST_F(ParametrosTest, NavigationStaysOnTheRowAndAnEmptyTableGetsItsRowBack) {
    auto* w = Ventanas::instancia<Parametros>();
    Conductor c(w);
    for (const char* k : {"Proximo", "Previo", "Top", "Bottom"}) {
        c.pulsa(QString::fromLatin1(k));
        EXPECT_EQ(c.texto(QStringLiteral("MemVar_1")), QStringLiteral("EMPRESA")) << k;
    }
    Ventanas::descargaTodas();
    db().ejecuta(QStringLiteral("DELETE FROM Parametros"));
    w = Ventanas::instancia<Parametros>();
    Conductor c2(w);
    EXPECT_TRUE(c2.visible(QStringLiteral("okNew")));
    c2.pulsa(QStringLiteral("Proximo"));  // nothing to move within
    EXPECT_EQ(mensajes.cuenta(), 0);
    c2.llena(QStringLiteral("MemVar_1"), QStringLiteral("NUEVA"));
    c2.llena(QStringLiteral("MemVar_3"), QStringLiteral("5"));
    EXPECT_TRUE(c2.pulsa(QStringLiteral("Grabar")));
    EXPECT_EQ(filas(), 1);
    EXPECT_EQ(fila().texto(QStringLiteral("NombreCompañia")), QStringLiteral("NUEVA"));
}

}  // namespace
