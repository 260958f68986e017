// Numbers a column cannot hold: not a number, infinities, sizes no double
// keeps to the cent, a negative exchange rate or price, a discount above 100 %,
// a whole number past 32 bits. Typed in a box, the box refuses them with the
// number rule's hint; reaching a store by any other way, the store refuses
// them before it writes; the liquidation prices no line with such a rate and
// sums no requests past what a column holds.

#include <QLineEdit>
#include <cmath>
#include <limits>

#include "AyudaImportaciones.h"
#include "comun/RangoValores.h"
#include "comun/Textos.h"
#include "imports/Importaciones.h"
#include "imports/ImportacionesStore.h"
#include "imports/LiquidacionStore.h"
#include "imports/PagosStore.h"
#include "patterns/RegistroTabla.h"

using namespace korva;
using namespace korva::prueba;

namespace {

const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();

class NumerosEnRangoTest : public PruebaImportaciones {
  protected:
    void SetUp() override {
        PruebaImportaciones::SetUp();
        if (HasFatalFailure()) return;
        concepto("FLETE", "FLETE MARITIMO");
        importacion(1, "IN");
        db().ejecuta(QStringLiteral(
            "UPDATE Importaciones SET TazaCambio = 2000, FormadePago = 'GIRO', CodigoAgente = '890'"));
        db().ejecuta(QStringLiteral("UPDATE ComprasDetalle SET ValorSegundaMoneda = 10, Valor = 1"));
        db().ejecuta(QStringLiteral("UPDATE Compras SET Otros = 75"));
        db().ejecuta(QStringLiteral("INSERT INTO Iva (CodigoIva, Porcentaje) VALUES ('16', 16)"));
    }
    QStringList fila(const char* sql) { return Filas(db(), QString::fromLatin1(sql)); }
    // Nothing liquidated: the order, its lines and the states as they were.
    void sinLiquidar() {
        EXPECT_EQ(fila("SELECT Otros FROM Compras WHERE NumeroDoc = 7"), QStringList{QStringLiteral("75")});
        EXPECT_EQ(fila("SELECT Valor FROM ComprasDetalle WHERE NumeroDoc = 7 ORDER BY IdxId"),
                  (QStringList{QStringLiteral("1"), QStringLiteral("1")}));
        EXPECT_EQ(fila("SELECT Estado FROM Importaciones"), QStringList{QStringLiteral("IN")});
        EXPECT_EQ(fila("SELECT COUNT(*) FROM PagosEncabezado WHERE Estado <> 'IN'"),
                  QStringList{QStringLiteral("0")});
    }
};

// The store's guard, for every table a store writes through the record core.
TEST_F(NumerosEnRangoTest, ElAlmacenNiegaLoQueLaColumnaNoGuarda) {
    const RegistroTabla imp(db(), QStringLiteral("Importaciones"), {QStringLiteral("NumeroDoc")});
    const RegistroTabla iva(db(), QStringLiteral("Iva"), {QStringLiteral("CodigoIva")});
    struct Caso {
        const char* nombre;
        const RegistroTabla& tabla;
        QVariant clave;
        const char* columna;
        QVariant valor;
        bool admitido;
    } casos[] = {
        {"NaN", imp, 1, "TazaCambio", kNaN, false},
        {"inf", imp, 1, "TazaCambio", kInf, false},
        {"-inf", imp, 1, "ValorDeclaracion", -kInf, false},
        {"1e308", imp, 1, "ValorDeclaracion", 1e308, false},
        {"1e15", imp, 1, "ValorDeclaracion", 1e15, false},
        {"tasa negativa", imp, 1, "TazaCambio", -2000.0, false},
        {"descuento de 101 %", iva, QStringLiteral("16"), "Porcentaje", 101.0, false},
        {"porcentaje negativo", iva, QStringLiteral("16"), "Porcentaje", -0.5, false},
        {"entero de 33 bits", imp, 1, "NumeroOc", qlonglong(3000000000LL), false},
        {"entero negativo de 33 bits", imp, 1, "NumeroOc", qlonglong(-2147483649LL), false},
        {"el mayor entero", imp, 1, "NumeroOc", qlonglong(2147483647LL), true},
        {"100 %", iva, QStringLiteral("16"), "Porcentaje", 100.0, true},
        {"tasa cero", imp, 1, "TazaCambio", 0.0, true},
        {"un valor grande que cabe", imp, 1, "ValorDeclaracion", 999999999999999.0, true},
        {"un valor negativo sin limite", imp, 1, "ValorDeclaracion", -5.0, true},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nombre);
        const QString columna = QString::fromLatin1(k.columna);
        const QString lee = QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?")
                                .arg(columna, k.tabla.tabla(), k.tabla.claves().value(0));
        const QVariant antes = db().valor(lee, {k.clave});
        try {
            k.tabla.escribe({k.clave}, {{columna, k.valor}});
            EXPECT_TRUE(k.admitido);
            EXPECT_EQ(db().valor(lee, {k.clave}).toDouble(), k.valor.toDouble());
        } catch (const ValorFueraDeRango& e) {
            EXPECT_FALSE(k.admitido);
            EXPECT_EQ(e.texto, textos::kValorNoValido);
            EXPECT_EQ(e.columna, columna);
            EXPECT_EQ(db().valor(lee, {k.clave}), antes);
        }
    }
    // A new row is refused the same way.
    EXPECT_THROW(iva.inserta({{QStringLiteral("CodigoIva"), QStringLiteral("X")},
                              {QStringLiteral("Porcentaje"), 250.0}}),
                 ValorFueraDeRango);
    EXPECT_EQ(fila("SELECT COUNT(*) FROM Iva"), QStringList{QStringLiteral("1")});
}

// The lines of a document (the payment request's amounts) go through the same guard.
TEST_F(NumerosEnRangoTest, UnaSolicitudDe1e308NoSeGraba) {
    pago(30, 1, {{"FLETE", 100}});
    PagosStore s(db());
    for (double v : {1e308, kInf, kNaN}) {
        SCOPED_TRACE(v);
        const DocumentoMostrado d = *s.lee(30);
        EXPECT_THROW(s.guarda(d, {}, {{QStringLiteral("FLETE"), v}}), ValorFueraDeRango);
        EXPECT_EQ(fila("SELECT Valor FROM PagosDetalle WHERE NumeroDoc = 30"),
                  QStringList{QStringLiteral("100")});
    }
}

TEST_F(NumerosEnRangoTest, LaCajaDeLaTasaNiegaLoQueNoCabe) {
    Importaciones w;
    Conductor c(&w);
    c.llena(QStringLiteral("MemVar_1"), QStringLiteral("1"));
    const QString grande = QStringLiteral("1") + QString(308, QLatin1Char('0'));
    for (const QString& malo : {QStringLiteral("-2000"), grande, QStringLiteral("1.000.000.000.000.000"),
                                QStringLiteral("nan"), QStringLiteral("inf"), QStringLiteral("-inf")}) {
        SCOPED_TRACE(malo.left(20).toStdString());
        c.llena(QStringLiteral("MemVar_4"), malo);
        EXPECT_TRUE(c.pulsa(QStringLiteral("Grabar")));
        EXPECT_EQ(AvisoVisible(&w), textos::kValorNoValido);
        EXPECT_EQ(c.foco(), c.control(QStringLiteral("MemVar_4")));
        EXPECT_EQ(fila("SELECT TazaCambio FROM Importaciones"), QStringList{QStringLiteral("2000")});
    }
    c.llena(QStringLiteral("MemVar_4"), QStringLiteral("3200,5"));
    EXPECT_TRUE(c.pulsa(QStringLiteral("Grabar")));
    EXPECT_EQ(fila("SELECT TazaCambio FROM Importaciones"), QStringList{QStringLiteral("3200.5")});
}

// A rate stored negative before this check (or by another program) prices
// nothing: the hint beside the rate, nothing written.
TEST_F(NumerosEnRangoTest, NoSeLiquidaConUnaTasaNegativa) {
    db().ejecuta(QStringLiteral("UPDATE Importaciones SET TazaCambio = -2000"));
    pago(30, 1, {{"FLETE", 100}});
    Importaciones w;
    Conductor c(&w);
    c.llena(QStringLiteral("MemVar_1"), QStringLiteral("1"));
    mensajes.limpia();
    EXPECT_TRUE(c.pulsa(QStringLiteral("Command2")));
    EXPECT_EQ(mensajes.cuenta(), 1);  // only the question
    EXPECT_EQ(AvisoVisible(&w), textos::kValorNoValido);
    EXPECT_EQ(c.foco(), c.control(QStringLiteral("MemVar_4")));
    sinLiquidar();
    // And without the window.
    EXPECT_THROW(LiquidacionStore(db()).Liquida(*ImportacionesStore(db()).lee(1), -2000, QString()),
                 ValorFueraDeRango);
    sinLiquidar();
}

// Requests each within range whose sum is not: the order's other costs never
// become infinite nor too large to keep.
TEST_F(NumerosEnRangoTest, SolicitudesQueJuntasNoCabenNoSeLiquidan) {
    pago(30, 1, {{"FLETE", 6e14}});
    pago(31, 1, {{"FLETE", 6e14}});
    Importaciones w;
    Conductor c(&w);
    c.llena(QStringLiteral("MemVar_1"), QStringLiteral("1"));
    mensajes.limpia();
    EXPECT_TRUE(c.pulsa(QStringLiteral("Command2")));
    EXPECT_EQ(mensajes.ultimo(), textos::kValorNoValido);
    sinLiquidar();
    // A rate that prices a line past what a column keeps.
    db().ejecutaScript(QStringLiteral("DELETE FROM PagosDetalle; DELETE FROM PagosEncabezado;"));
    db().ejecuta(QStringLiteral("UPDATE ComprasDetalle SET ValorSegundaMoneda = 1e12"));
    EXPECT_THROW(LiquidacionStore(db()).Liquida(*ImportacionesStore(db()).lee(1), 2000, QString()),
                 ValorFueraDeRango);
    sinLiquidar();
}

}  // namespace
