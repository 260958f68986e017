// The entry window as a storekeeper uses it: typing lines with their checks,
// saving and posting at weighted average cost, and what it refuses.
#include <gtest/gtest.h>

#include <QDir>
#include <QLabel>
#include <QWidget>

#include "AyudaTraslados.h"
#include "adjustments/TrasladosEntrada.h"
#include "stock/Existencias.h"
#include "support/TextoPdf.h"

using namespace korva;
using namespace korva::prueba;

namespace {

class TrasladosEntradaTest : public PruebaTraslados {};

// Typed, saved and posted: S 10 at C 100 with Q 5 at V 130 gives 110; a
// negative S counts as 0 and gives V. The stock counts the entry from its
// date on, never before it nor while it was entered.
TEST_F(TrasladosEntradaTest, TypedSavedAndPosted) {
    TrasladosEntrada* v = Abre<TrasladosEntrada>();
    Conductor c(v);
    EXPECT_EQ(c.texto(QStringLiteral("Combo5")), "TODAS");
    const qint64 n = Nueva(c);
    ASSERT_GT(n, 0);
    EXPECT_EQ(c.texto(QStringLiteral("Estado")), "ESTADO: IN");
    c.llena(F("MemVar_4", 0), QStringLiteral("a1"));
    c.llena(F("MemVar_6", 0), QStringLiteral("01"));
    EXPECT_EQ(c.texto(F("MemVar_4", 0)), "A1");
    EXPECT_EQ(c.texto(F("SubLabel4", 0)), "ITEM A1");
    EXPECT_EQ(c.texto(F("SubLabel6", 0)), "BODEGA 01");
    EXPECT_EQ(LeeNumero(c.texto(F("MemVar_7", 0))).value_or(-1), 100.0);  // proposed: the current cost
    c.llena(F("MemVar_5", 0), QStringLiteral("5"));
    c.llena(F("MemVar_7", 0), QStringLiteral("130"));
    Linea(c, 1, QStringLiteral("B2"), QStringLiteral("01"), QStringLiteral("5"), QStringLiteral("130"));
    c.llena(QStringLiteral("MemVar_3"), QStringLiteral("VALE 7"));
    c.pulsa(QStringLiteral("Grabar"));
    EXPECT_EQ(mensajes.cuenta(), 0) << mensajes.ultimo().toStdString();
    EXPECT_EQ(Guardadas(n), QStringList({"0:A1/01/5/130/0", "1:B2/01/5/130/0"}));
    EXPECT_EQ(Columna(n, "DocumentoDos").toString(), "VALE 7");
    EXPECT_EQ(Columna(n, "Usuario").toString(), "ana");
    EXPECT_EQ(ExistenciaFecha(QStringLiteral("A1"), QStringLiteral("01"), QDateTime::currentDateTime()),
              10.0);

    ASSERT_TRUE(c.habilitado(QStringLiteral("SSCommand3")));
    c.pulsa(QStringLiteral("SSCommand3"));
    EXPECT_EQ(mensajes.cuenta(), 0) << mensajes.ultimo().toStdString();
    EXPECT_EQ(Columna(n, "Estado").toString(), "AC");
    EXPECT_EQ(Guardadas(n), QStringList({"0:A1/01/5/130/110", "1:B2/01/5/130/130"}));
    EXPECT_EQ(Columna(n, "Autorizo").toString(), "ana");
    EXPECT_FALSE(Columna(n, "FechaAutorizo").isNull());
    EXPECT_EQ(c.texto(QStringLiteral("Estado")), "ESTADO: AC");
    for (const char* b : {"Grabar", "Borrar", "SSCommand3"})
        EXPECT_FALSE(c.habilitado(QString::fromLatin1(b))) << b;
    const QDateTime fecha = leeFecha(Columna(n, "Fecha"));
    EXPECT_EQ(ExistenciaFecha(QStringLiteral("A1"), QStringLiteral("01"), fecha.addSecs(1)), 15.0);
    EXPECT_EQ(ExistenciaFecha(QStringLiteral("A1"), QStringLiteral("01"), fecha.addSecs(-60)), 10.0);
}

// A grid that differs from the stored lines is not posted.
TEST_F(TrasladosEntradaTest, ChangesNotSavedAreNotPosted) {
    TrasladosEntrada* v = Abre<TrasladosEntrada>();
    Conductor c(v);
    const qint64 n = Nueva(c);
    Linea(c, 0, QStringLiteral("A1"), QStringLiteral("01"), QStringLiteral("5"), QStringLiteral("130"));
    c.pulsa(QStringLiteral("Grabar"));
    c.llena(F("MemVar_5", 0), QStringLiteral("50"));
    c.pulsa(QStringLiteral("SSCommand3"));
    EXPECT_EQ(mensajes.ultimo(), "Existen cambios sin Grabar, Verifique");
    EXPECT_EQ(Columna(n, "Estado").toString(), "IN");
    EXPECT_EQ(Guardadas(n), QStringList({"0:A1/01/5/130/0"}));
}

// "Nuevo" offers the login's newest entry while it is blank; once it holds a
// line, another is made.
TEST_F(TrasladosEntradaTest, NuevoUsesTheBlankEntryFirst) {
    TrasladosEntrada* v = Abre<TrasladosEntrada>();
    Conductor c(v);
    const qint64 n = Nueva(c);
    c.pulsa(QStringLiteral("Grabar"));
    c.pulsa(QStringLiteral("oNuevo"));
    EXPECT_EQ(c.texto(QStringLiteral("MemVar_1")).toLongLong(), n);
    EXPECT_EQ(Aviso(v), "Utilice el vale que se encuentra en blanco pulse la tecla ENTER");
    c.tecla(QStringLiteral("MemVar_1"), Qt::Key_Return);
    Linea(c, 0, QStringLiteral("A1"), QStringLiteral("01"), QStringLiteral("1"));
    c.pulsa(QStringLiteral("Grabar"));
    EXPECT_GT(Nueva(c), n);
}

// An item typed twice empties the later row and sends the cursor to the
// earlier one, without a message; a save with an item the row's warehouse
// lacks is refused with the hint.
TEST_F(TrasladosEntradaTest, DuplicateJumpAndItemWithoutWarehouseRow) {
    TrasladosEntrada* v = Abre<TrasladosEntrada>();
    Conductor c(v);
    const qint64 n = Nueva(c);
    Linea(c, 0, QStringLiteral("A1"), QStringLiteral("01"), QStringLiteral("1"));
    c.llena(F("MemVar_4", 1), QStringLiteral("A1"));
    EXPECT_EQ(c.texto(F("MemVar_4", 1)), "");
    EXPECT_EQ(c.foco(), c.control<QWidget>(F("MemVar_4", 0)));
    EXPECT_EQ(mensajes.cuenta(), 0);
    c.llena(F("MemVar_4", 1), QStringLiteral("C3"));
    c.escribe(F("MemVar_6", 1), QStringLiteral("01"));
    c.pulsa(QStringLiteral("Grabar"));
    EXPECT_EQ(Aviso(v), "El Item en la Bodega especificada no existe, Verifique");
    EXPECT_TRUE(Guardadas(n).isEmpty());
}

// "Imprimir" in any state: the shown entry's lines into REPTRASLADO and
// through its template, with its number and state.
TEST_F(TrasladosEntradaTest, PrintsTheShownEntry) {
    ASSERT_TRUE(InstalaPlantilla(QStringLiteral("SQLReptraslados.Rpt"), RutaReporte));
    SalidaPdf salida{QDir(carpeta()).filePath(QStringLiteral("entrada.pdf"))};
    TrasladosEntrada* v = Abre<TrasladosEntrada>();
    Conductor c(v);
    const qint64 n = Nueva(c);
    Linea(c, 0, QStringLiteral("A1"), QStringLiteral("01"), QStringLiteral("3"), QStringLiteral("7"));
    c.pulsa(QStringLiteral("Grabar"));
    ASSERT_TRUE(c.pulsa(QStringLiteral("Imprimir")));
    EXPECT_EQ(mensajes.cuenta(), 0) << mensajes.ultimo().toStdString();
    EXPECT_EQ(db().valor(QStringLiteral("SELECT COUNT(*) FROM REPTRASLADO WHERE NumeroDoc = ?"), {n}).toInt(),
              1);
    const QString texto = salida.texto();
    EXPECT_TRUE(texto.contains(QStringLiteral("ITEM A1"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("Entrada %1").arg(n))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("Estado IN"))) << texto.toStdString();
}

}  // namespace
