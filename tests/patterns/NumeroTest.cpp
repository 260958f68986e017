// The one number rule of every box, as a table of typed texts.
#include <gtest/gtest.h>

#include "patterns/Campo.h"
#include "patterns/CasosNumero.h"
#include "platform/Numero.h"

using namespace korva;

TEST(NumeroTest, TheSpanishRuleReadsNumbersAndRefusesTheRest) {
    for (const auto& k : prueba::kCasosNumero)
        EXPECT_EQ(LeeNumero(QString::fromLatin1(k.texto)), k.valor) << k.texto;
    EXPECT_FALSE(LeeNumero(QString()).has_value());  // an empty box holds no number
}

TEST(NumeroTest, OneDisplayFormPerKindThatReadsBackTheSame) {
    struct Caso {
        double valor;
        ClaseNumero clase;
        const char* texto;
    };
    const Caso casos[] = {
        {1234567, ClaseNumero::Importe, "1.234.567"},
        {1234.5, ClaseNumero::Importe, "1.234,50"},
        {-1500, ClaseNumero::Importe, "-1.500"},
        {1500.25, ClaseNumero::Cantidad, "1.500,25"},
        {3, ClaseNumero::Cantidad, "3"},
        {19.5, ClaseNumero::Porcentaje, "19,5"},
        {1234.567, ClaseNumero::Simple, "1234,567"},
        {0.125, ClaseNumero::Porcentaje, "0,13"},
    };
    for (const Caso& k : casos) {
        const QString t = TextoNumeroCampo(k.valor, k.clase);
        EXPECT_EQ(t, QString::fromLatin1(k.texto)) << k.valor;
        // What a box shows, typed again, is the same number (percentages round to two places).
        if (k.clase != ClaseNumero::Porcentaje) {
            EXPECT_DOUBLE_EQ(LeeNumero(t).value_or(-1), k.valor) << k.valor;
        }
    }
    // A stored decimal shown in a plain box reads back as itself.
    const Campo c{.dato = TipoDato::Numero};
    for (double v : {1.234, 2.5, 16.5, 1234567.0, 0.001}) EXPECT_EQ(LeeNumero(TextoValorCampo(c, v)), v) << v;
}

// A box refuses what its column cannot hold, whatever the window declares:
// percentages and discounts above 100 or below 0, a negative exchange rate,
// a whole number past 32 bits.
TEST(NumeroTest, UnaCajaNiegaLoQueSuColumnaNoGuarda) {
    struct Caso {
        Campo campo;
        const char* texto;
        bool valido;
    };
    const Caso casos[] = {
        {{.columna = QStringLiteral("Descuentos"), .dato = TipoDato::Numero}, "101", false},
        {{.columna = QStringLiteral("Descuentos"), .dato = TipoDato::Numero}, "100", true},
        {{.columna = QStringLiteral("Porcentaje"), .dato = TipoDato::Numero}, "-1", false},
        {{.columna = QStringLiteral("TazaCambio"), .dato = TipoDato::Numero}, "-2.000", false},
        {{.columna = QStringLiteral("TazaCambio"), .dato = TipoDato::Numero}, "2.981,7", true},
        {{.columna = QStringLiteral("Valor"), .dato = TipoDato::Numero}, "-2.000", true},
        {{.columna = QStringLiteral("NumeroOc"), .dato = TipoDato::Numero, .entero = true},
         "2147483648",
         false},
        {{.columna = QStringLiteral("NumeroOc"), .dato = TipoDato::Numero, .entero = true},
         "2147483647",
         true},
        {{.columna = QStringLiteral("Valor"), .dato = TipoDato::Numero}, "1.000.000.000.000.000", false},
    };
    for (const Caso& k : casos) {
        bool ok = false;
        LeeValorCampo(k.campo, QString::fromLatin1(k.texto), &ok);
        EXPECT_EQ(ok, k.valido) << k.campo.columna.toStdString() << " " << k.texto;
    }
}
