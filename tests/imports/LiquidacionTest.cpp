// The liquidation of an import, without windows: the sum of the requests
// less the excluded concept into the order's other costs, the order's lines
// at the rate, the states, and every refusal that writes nothing; then two
// workstations liquidating one import at once.

#include "AyudaImportaciones.h"
#include "imports/ImportacionesStore.h"
#include "imports/LiquidacionStore.h"
#include "support/Concurrencia.h"

using namespace korva;
using namespace korva::prueba;

namespace {

// Fixture for the liquidation tests: SetUp adds the two concepts once, and datos() rebuilds every
// import, order line and payment request, so each case can start again from the same rows.
class LiquidacionTest : public PruebaImportaciones {
  protected:
    void SetUp() override {
        PruebaImportaciones::SetUp();
        // Stops if the base setup failed fatally, so no concepts or rows are written to a database
        // that never got ready.
        if (HasFatalFailure()) return;
        concepto("FLETE", "FLETE MARITIMO");
        // IVAIMP is the concept most tests pass to Liquida as the excluded one.
        concepto("IVAIMP", "IVA IMPORTACION");
        datos();
    }
    // Import 1 of order 7 (other costs 75, lines of 10 and 2.5 in two states),
    // with requests of 100 (ordinary) and 50 (the VAT concept).
    void datos() {
        // datos() runs again at the start of each table case, so it first clears whatever SetUp or
        // an earlier case left behind.
        db().ejecutaScript(
            QStringLiteral("DELETE FROM PagosDetalle; DELETE FROM PagosEncabezado;"
                           " DELETE FROM Importaciones; DELETE FROM ComprasDetalle;"));
        // Every order starts with other costs of 75, so a refused liquidation shows up as 75 left
        // in place.
        db().ejecuta(QStringLiteral("UPDATE Compras SET Otros = 75"));
        // Order 7's lines hold second-currency values 10 and 2.5 with Valor 1, so at rate 2000
        // they become 20000 and 5000. Order 8's line is a bystander that must keep its Valor of 7.
        db().ejecutaScript(QStringLiteral(
            "INSERT INTO ComprasDetalle (NumeroDoc, IdxId, CodigoItem, CantidadPedida, ValorSegundaMoneda, "
            "Valor,"
            " Estado) VALUES (7, 0, 'ITEM-A', 10, 10, 1, 'IN'), (7, 1, 'ITEM-B', 5, 2.5, 1, 'AC'),"
            " (8, 0, 'ITEM-A', 1, 3, 7, 'IN');"));
        importacion(1, "IN");
        // The stored rate of 1999 differs from the 2000 passed to Liquida, so the tests can show
        // which rate is used and that the stored one is left alone.
        db().ejecuta(QStringLiteral("UPDATE Importaciones SET TazaCambio = 1999"));
        pago(30, 1, {{"FLETE", 100}});
        // Request 30 carries 100 of an ordinary concept and request 31 carries 50 of IVAIMP.
        // Excluding IVAIMP gives 100; excluding nothing gives 150.
        pago(31, 1, {{"IVAIMP", 50}});
    }
    // Reads the import as the window would show it. The result is dereferenced, so import n must
    // exist. The snapshot is later compared by Liquida to detect changes.
    DocumentoMostrado mostrado(int n = 1) { return *ImportacionesStore(db()).lee(n); }
    double otros(int orden = 7) {
        return db()
            .valor(QStringLiteral("SELECT Otros FROM Compras WHERE NumeroDoc = ?"), {orden})
            .toDouble();
    }
    // Builds entries such as "I1AC" or "P30AC": a letter for the table, then the Filas row "1:AC"
    // with its colon removed.
    QStringList estados() {
        QStringList out;
        for (const QString& f : Filas(db(), QStringLiteral("SELECT NumeroDoc, Estado FROM Importaciones")))
            out << QStringLiteral("I") + QString(f).remove(QLatin1Char(':'));
        for (const QString& f :
             Filas(db(), QStringLiteral("SELECT NumeroDoc, Estado FROM PagosEncabezado ORDER BY NumeroDoc")))
            out << QStringLiteral("P") + QString(f).remove(QLatin1Char(':'));
        return out;
    }
    // Valor of an order's lines as text, ordered by IdxId, for example "20000" and "5000" after a
    // liquidation at 2000.
    QStringList valores(int orden = 7) {
        return Filas(db(),
                     QStringLiteral("SELECT Valor FROM ComprasDetalle WHERE NumeroDoc = ? ORDER BY IdxId"),
                     {orden});
    }
};

// Revisa returns the first failing check, in the order rate, payment form, agent. The case (0, "",
// "") therefore reports only the rate. An agent of a single space counts as blank, and an empty
// text means the data pass.
TEST_F(LiquidacionTest, LasRevisionesDeLaVentana) {
    struct Caso {
        double tasa;
        const char* forma;
        const char* agente;
        const char* mensaje;
    } casos[] = {
        {0, "GIRO", "890", "Debe escribir la taza de cambio de la moneda origen a Pesos"},
        {0, "", "", "Debe escribir la taza de cambio de la moneda origen a Pesos"},
        {2000, "", "", "Debe escribir la forma de pago"},
        {2000, "GIRO", " ", "Debe escribir el agente de aduanas"},
        {-5, "GIRO", "890", ""},
        {3200.5, "GIRO", "890", ""},
    };
    // The rate is streamed into the failure message so a failing row can be identified.
    for (const Caso& k : casos)
        EXPECT_EQ(
            LiquidacionStore::Revisa(k.tasa, QString::fromLatin1(k.forma), QString::fromLatin1(k.agente)),
            QString::fromLatin1(k.mensaje))
            << k.tasa;
}

TEST_F(LiquidacionTest, LosCostosVanAlPedidoSinElConceptoExcluido) {
    // 100 + 50 less the excluded 50 gives 100. Otros ends at 100 rather than 75 + 100, so the
    // total replaces the order's other costs instead of adding to them.
    EXPECT_EQ(LiquidacionStore(db()).Liquida(mostrado(), 2000, QStringLiteral("IVAIMP")), 100);
    EXPECT_EQ(otros(), 100);
    EXPECT_EQ(estados(),
              (QStringList{QStringLiteral("I1AC"), QStringLiteral("P30AC"), QStringLiteral("P31AC")}));
    // Each line's Valor is its second-currency value times the passed rate: 10 × 2000 = 20000 and
    // 2.5 × 2000 = 5000.
    EXPECT_EQ(valores(), (QStringList{QStringLiteral("20000"), QStringLiteral("5000")}));
    // Another order's lines and the import's stored rate stay as they were.
    EXPECT_EQ(valores(8), QStringList{QStringLiteral("7")});
    EXPECT_EQ(db().valor(QStringLiteral("SELECT TazaCambio FROM Importaciones")).toDouble(), 1999);
    // REPPAGOS lists the excluded request 31 with 0, not with its 50.
    EXPECT_EQ(Filas(db(), QStringLiteral("SELECT NumeroDoc, Valor FROM REPPAGOS ORDER BY NumeroDoc")),
              (QStringList{QStringLiteral("30:100"), QStringLiteral("31:0")}));
}

// Each case rebuilds the data, applies its own extra rows, then checks both the returned total and
// Otros against the same figure.
TEST_F(LiquidacionTest, CasosDeLaSuma) {
    struct Caso {
        const char* nombre;
        std::function<void()> prepara;
        const char* excluido;
        double total;
        QStringList estados;
    } casos[] = {
        {"sin concepto excluido",
         [] {},
         "",
         150,
         {QStringLiteral("I1AC"), QStringLiteral("P30AC"), QStringLiteral("P31AC")}},
        {"sin solicitudes",
         [&] {
             db().ejecutaScript(QStringLiteral("DELETE FROM PagosDetalle; DELETE FROM PagosEncabezado;"));
         },
         "IVAIMP",
         0,
         {QStringLiteral("I1AC")}},
        {"una solicitud sin lineas sigue IN",
         [&] { pago(32, 1, {}); },
         "IVAIMP",
         100,
         {QStringLiteral("I1AC"), QStringLiteral("P30AC"), QStringLiteral("P31AC"), QStringLiteral("P32IN")}},
        {"cuatro decimales",
         [&] {
             // 100 + 0.00004 + 10.00002 = 110.00006, expected as 110.0001, so rounding to four
             // decimals happens after summing. Rounding line by line would give 110.
             pago(33, 1, {{"FLETE", 0.00004}, {"FLETE", 10.00002}});
         },
         "IVAIMP",
         110.0001,
         {QStringLiteral("I1AC"), QStringLiteral("P30AC"), QStringLiteral("P31AC"), QStringLiteral("P33AC")}},
        {"una solicitud bajo cero que el total cubre",
         [&] {
             // Request 35 sums 40 − 140 = −100. A request below zero is accepted because the
             // total, 100 − 100 = 0, is not below zero.
             pago(35, 1, {{"FLETE", 40}, {"FLETE", -140}});
         },
         "IVAIMP",
         0,
         {QStringLiteral("I1AC"), QStringLiteral("P30AC"), QStringLiteral("P31AC"), QStringLiteral("P35AC")}},
        {"la solicitud de otra importacion no cuenta",
         [&] {
             // The request belongs to import 9, so it is not counted and stays IN.
             pago(34, 9, {{"FLETE", 1000}});
         },
         "IVAIMP",
         100,
         {QStringLiteral("I1AC"), QStringLiteral("P30AC"), QStringLiteral("P31AC"), QStringLiteral("P34IN")}},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nombre);
        // datos() runs before prepara() so each case's extra rows are added to a fresh base.
        datos();
        k.prepara();
        // EXPECT_NEAR absorbs floating-point error in four-decimal sums such as 110.0001.
        EXPECT_NEAR(LiquidacionStore(db()).Liquida(mostrado(), 2000, QString::fromLatin1(k.excluido)),
                    k.total, 1e-9);
        EXPECT_NEAR(otros(), k.total, 1e-9);
        EXPECT_EQ(estados(), k.estados);
    }
}

// Each refusal names its reason and writes nothing.
TEST_F(LiquidacionTest, LoQueSeNiegaNoEscribeNada) {
    struct Caso {
        const char* nombre;
        std::function<void()> prepara;
        QString mensaje;  // empty: refused as changed ("Error de Datos")
    } casos[] = {
        {"orden inexistente", [&] { db().ejecuta(QStringLiteral("UPDATE Importaciones SET NumeroOc = 99")); },
         QStringLiteral("Esta Orden de Compra No se Localiza, Verifique")},
        {"orden nacional", [&] { db().ejecuta(QStringLiteral("UPDATE Importaciones SET NumeroOc = 8")); },
         QStringLiteral("Esta Orden de Compra no es de Importacion, Verifique")},
        {"proveedor desconocido",
         [&] {
             // The fourth argument names the request's provider; NOHAY is absent, so the refusal
             // names request 35.
             pago(35, 1, {{"FLETE", 5}}, "NOHAY");
         },
         QStringLiteral("La solicitud de pago 35: el proveedor NOHAY no existe, Verifique")},
        {"concepto desconocido",
         [&] {
             pago(36, 1, {{"FLETE", 5}, {"RARO", 1}});
         },
         QStringLiteral("La solicitud de pago 36: el concepto RARO no existe, Verifique")},
        {"otros costos bajo cero",
         [&] {
             // 20 − 170.5 = −150.5 for request 37. The total is 100 + 0 (the excluded 31) − 150.5
             // = −50.5. The message lists each request's sum with comma decimals.
             pago(37, 1, {{"FLETE", 20}, {"FLETE", -170.5}});
         },
         QStringLiteral("Las solicitudes de pago 30 (100), 31 (0) y 37 (-150,5) suman -50,5: los otros "
                        "costos de la Orden de Compra no pueden quedar por debajo de cero, Verifique")},
        {"una sola solicitud bajo cero",
         [&] {
             db().ejecutaScript(QStringLiteral("DELETE FROM PagosDetalle; DELETE FROM PagosEncabezado;"));
             // With only this request, even −0.0001 is refused, and the message switches to the
             // single-request wording.
             pago(38, 1, {{"FLETE", -0.0001}});
         },
         QStringLiteral("La solicitud de pago 38 (-0,0001) suma -0,0001: los otros costos de la Orden de "
                        "Compra no pueden quedar por debajo de cero, Verifique")},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nombre);
        datos();
        k.prepara();
        // The snapshot is taken after prepara(), so each refusal comes from the data itself and
        // not from the change check.
        const DocumentoMostrado d = mostrado();
        try {
            LiquidacionStore(db()).Liquida(d, 2000, QStringLiteral("IVAIMP"));
            // Reached only when Liquida returned instead of throwing LiquidacionNegada.
            ADD_FAILURE() << "liquidated";
        } catch (const LiquidacionNegada& e) {
            EXPECT_EQ(e.texto, k.mensaje);
        }
        // Each refusal must leave other costs, line values, request states and the import state
        // exactly as datos() wrote them.
        EXPECT_EQ(otros(), 75);
        EXPECT_EQ(valores(), (QStringList{QStringLiteral("1"), QStringLiteral("1")}));
        EXPECT_EQ(Filas(db(), QStringLiteral("SELECT COUNT(*) FROM PagosEncabezado WHERE Estado = 'AC'")),
                  QStringList{QStringLiteral("0")});
        EXPECT_EQ(Filas(db(), QStringLiteral("SELECT Estado FROM Importaciones")),
                  QStringList{QStringLiteral("IN")});
    }
}

TEST_F(LiquidacionTest, UnaImportacionCambiadaOLiquidadaSeRechaza) {
    const DocumentoMostrado d = mostrado();
    // Editing the import after it was shown makes Liquida throw RegistroCambiado before anything
    // is written.
    db().ejecuta(QStringLiteral("UPDATE Importaciones SET FormadePago = 'OTRA'"));
    EXPECT_THROW(LiquidacionStore(db()).Liquida(d, 2000, QString()), RegistroCambiado);
    EXPECT_EQ(otros(), 75);
    const DocumentoMostrado e = mostrado();
    LiquidacionStore(db()).Liquida(e, 2000, QString());
    // A second click with the import as it was shown.
    db().ejecuta(QStringLiteral("UPDATE Compras SET Otros = 1"));
    // The already-liquidated import is refused even with its fresh snapshot. Otros stays 1, and
    // the lines keep the 2000-rate values rather than 3000's.
    EXPECT_THROW(LiquidacionStore(db()).Liquida(e, 3000, QString()), RegistroCambiado);
    EXPECT_EQ(otros(), 1);
    EXPECT_EQ(valores(), (QStringList{QStringLiteral("20000"), QStringLiteral("5000")}));
}

// Two workstations liquidate one import at once: one writes, the other is
// refused, whichever goes first.
TEST_F(LiquidacionTest, DosEstacionesALaVez) {
    // The concurrency run needs PostgreSQL; other databases skip the test.
    if (!db().esPostgres()) GTEST_SKIP() << "PostgreSQL only";
    Concurrencia c(2, db());
    DocumentoMostrado d;
    // Each job captures d by reference, so it uses the snapshot refreshed in the preparation
    // lambda, and it captures its rate by value.
    auto liquida = [&](double tasa) {
        return [&, tasa](Db& base) { LiquidacionStore(base).Liquida(d, tasa, QStringLiteral("IVAIMP")); };
    };
    DosOrdenes(
        c, {QStringLiteral("A"), liquida(2000)}, {QStringLiteral("B"), liquida(3000)},
        Aislamiento::LecturaConfirmada,
        [&] {
            datos();
            d = mostrado();
        },
        [&](const Orden& o) {
            // The station that went first must succeed and the other must report an error.
            const QString perdedor = o.aPrimero ? o.errorB : o.errorA;
            const QString ganador = o.aPrimero ? o.errorA : o.errorB;
            EXPECT_TRUE(ganador.isEmpty()) << ganador.toStdString();
            EXPECT_FALSE(perdedor.isEmpty()) << o.nombre().toStdString();
            EXPECT_EQ(otros(), 100);
            EXPECT_EQ(valores().value(0), o.aPrimero ? QStringLiteral("20000") : QStringLiteral("30000"));
            EXPECT_EQ(estados(), (QStringList{QStringLiteral("I1AC"), QStringLiteral("P30AC"),
                                              QStringLiteral("P31AC")}));
        });
}

}  // namespace
