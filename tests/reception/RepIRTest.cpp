// "Informes IR": every reception the voucher would take, of every month,
// printed through "SQLIR.Rpt"; and the hidden replay of the item
// transactions of the voucher window.

#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>

#include "AyudaIR.h"
#include "reception/ComprobanteIR.h"
#include "reception/ComprobanteIRStore.h"
#include "reception/RepIR.h"
#include "support/TextoPdf.h"

using namespace korva;
using namespace korva::prueba;

namespace {

class RepIRTest : public PruebaIR {
  protected:
    void SetUp() override {
        PruebaIR::SetUp();
        if (HasFatalFailure()) return;
        ASSERT_TRUE(InstalaPlantilla(QStringLiteral("SQLIR.Rpt"), RutaReporte));
    }
};

TEST_F(RepIRTest, AbreConSuTitulo) {
    RepIR w;
    Conductor c(&w);
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Informes IR"));
    EXPECT_EQ(c.texto(QStringLiteral("Label1")), QStringLiteral("INFORMES DE RECEPCION -IR"));
    EXPECT_EQ(c.texto(QStringLiteral("SSCommand1")), QStringLiteral("Ejecutar"));
    EXPECT_EQ(c.texto(QStringLiteral("SSCommand2")), QStringLiteral("Salir"));
    EXPECT_TRUE(c.pulsa(QStringLiteral("SSCommand2")));
    EXPECT_FALSE(w.isVisible());
}

// Every month the view offers, without the other costs; a reception whose
// supplier is not on file is left out.
TEST_F(RepIRTest, TodosLosMesesSinOtros) {
    ordenEjemplo(12, "2024-03-15 09:30:00");
    ordenEjemplo(13, "2023-11-02 08:00:00");
    orden(14, "SIN-PROVEEDOR");
    recepcion({.numero = 14, .factura = "X", .llegada = "2024-03-15 09:30:00"});
    linea(14, "X", 0, "A", 1, 10);
    RepIR w;
    Conductor c(&w);
    SalidaPdf salida(carpeta() + QStringLiteral("/ir.pdf"));
    EXPECT_TRUE(c.pulsa(QStringLiteral("SSCommand1")));
    EXPECT_EQ(mensajes.cuenta(), 0) << mensajes.ultimo().toStdString();
    const QString t = VolcadoTabla(db(), QStringLiteral("CON_IR_FINAL"), QStringLiteral("NumeroDoc"));
    EXPECT_EQ(t.toStdString(),
              ReferenciaEn(QStringLiteral("reception"), QStringLiteral("repir.txt"), t).toStdString());
    EXPECT_FALSE(t.contains(QLatin1String("otros")));
    const QString pdf = salida.texto();
    EXPECT_TRUE(pdf.contains(QLatin1String("Informe IR")));
    EXPECT_TRUE(pdf.contains(QLatin1String("Orden 12")));
    EXPECT_TRUE(pdf.contains(QLatin1String("Orden 13")));
    EXPECT_FALSE(pdf.contains(QLatin1String("Orden 14")));
    EXPECT_TRUE(pdf.contains(QLatin1String("1.000.000,00")));
    EXPECT_TRUE(pdf.contains(QLatin1String("2.000.000,00")));  // the grand total
}

// After the report the voucher rebuilds its own table: the same file.
TEST_F(RepIRTest, ElComprobanteNoDependeDelReporte) {
    ordenEjemplo();
    procesa();
    const QByteArray antes = bytes();
    RepIR w;
    Conductor c(&w);
    SalidaPdf salida(carpeta() + QStringLiteral("/ir.pdf"));
    EXPECT_TRUE(c.pulsa(QStringLiteral("SSCommand1")));
    procesa();
    EXPECT_EQ(bytes(), antes);
}

// A failure building the table is shown under "Error de Datos" with the reason.
TEST_F(RepIRTest, ErrorDeDatos) {
    db().ejecuta(QStringLiteral("DROP VIEW CON_IR"));
    RepIR w;
    Conductor c(&w);
    EXPECT_TRUE(c.pulsa(QStringLiteral("SSCommand1")));
    ASSERT_EQ(mensajes.cuenta(), 1);
    EXPECT_EQ(mensajes.mostrados.last().titulo, QStringLiteral("Error de Datos"));
    EXPECT_TRUE(mensajes.ultimo().contains(QLatin1String("con_ir"), Qt::CaseInsensitive));
}

class ReplayTest : public PruebaIR {
  protected:
    void item(const char* codigo, double ne, double nv) {
        db().ejecuta(QStringLiteral("INSERT INTO Catalogo (CodigoItem, NE, NV) VALUES (?, ?, ?)"),
                     {QString::fromLatin1(codigo), ne, nv});
    }
    void tran(const char* codigo, const char* t, double cantidad, double valor = 0) {
        db().ejecuta(QStringLiteral("INSERT INTO Catalogo_Tran (CodigoItem, Transaccion, Cantidad, Valor)"
                                    " VALUES (?, ?, ?, ?)"),
                     {QString::fromLatin1(codigo), QString::fromLatin1(t), cantidad, valor});
    }
    void pulsa() {
        ComprobanteIR w;
        Conductor c(&w);
        mensajes.limpia();
        w.Command3->click();
    }
    QString ne(const char* codigo) {
        return Filas(db(), QStringLiteral("SELECT NE, NV FROM Catalogo WHERE CodigoItem = '%1'")
                               .arg(QString::fromLatin1(codigo)))
            .trimmed();
    }
};

TEST_F(ReplayTest, AplicaLosCodigosEnOrden) {
    item("R1", 10, 5);
    tran("R1", "01", 4);      // 14
    tran("R1", "02", 1, 99);  // 13: the value is ignored
    tran("R1", "03", 3, 2);   // NV = (13 x 5 - 3 x 2) / 10 = 5.9, NE 10
    tran("R1", "04", 2);      // 8
    tran("R1", "05", 1);      // 9
    tran("R1", "1", 100);     // unknown codes change nothing
    tran("R1", "06", 100);
    item("R2", 4, 10);
    tran("R2", "03", 4, 3);  // NE - Q = 0: divides by 1: 40 - 12 = 28, NE 0
    item("R3", 7, 2);        // no transactions
    tran("ZZ", "01", 5);     // not an item: never read
    pulsa();
    EXPECT_EQ(mensajes.textos(), QStringList{QStringLiteral("Ya termine todo")});
    EXPECT_EQ(ne("R1"), QStringLiteral("9|5.9"));
    EXPECT_EQ(ne("R2"), QStringLiteral("0|28"));
    EXPECT_EQ(ne("R3"), QStringLiteral("7|2"));
    // A second run adds again.
    pulsa();
    EXPECT_EQ(ne("R3"), QStringLiteral("7|2"));
    EXPECT_EQ(ne("R2").section(QLatin1Char('|'), 0, 0), QStringLiteral("-4"));
}

// A failure leaves every item as it was, and is shown with its reason.
TEST_F(ReplayTest, UnaFallaNoDejaNadaAMedias) {
    item("R1", 10, 5);
    tran("R1", "01", 4);
    item("R2", 1, 1);
    tran("R2", "01", 1);
    // The catalogue refuses the second item's update.
    if (EnPostgres()) {
        db().ejecuta(QStringLiteral(
            "CREATE FUNCTION falla_ne() RETURNS trigger AS $$ BEGIN RAISE EXCEPTION 'NE bloqueado'; END $$"
            " LANGUAGE plpgsql"));
        db().ejecuta(
            QStringLiteral("CREATE TRIGGER t_falla BEFORE UPDATE ON Catalogo FOR EACH ROW"
                           " WHEN (NEW.CodigoItem = 'R2') EXECUTE FUNCTION falla_ne()"));
    } else {
        db().ejecuta(
            QStringLiteral("CREATE TRIGGER t_falla BEFORE UPDATE ON Catalogo WHEN NEW.CodigoItem = 'R2'"
                           " BEGIN SELECT RAISE(ABORT, 'NE bloqueado'); END"));
    }
    pulsa();
    ASSERT_EQ(mensajes.cuenta(), 1);
    EXPECT_EQ(mensajes.mostrados.last().titulo, QStringLiteral("Error de Datos"));
    EXPECT_TRUE(mensajes.ultimo().contains(QLatin1String("NE bloqueado")));
    EXPECT_EQ(ne("R1"), QStringLiteral("10|5"));
}

}  // namespace
