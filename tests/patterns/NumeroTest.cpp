// The one number rule of every box, as a table of typed texts.
#include <gtest/gtest.h>

#include "patterns/Campo.h"
#include "patterns/Numero.h"

using namespace korva;

TEST(NumeroTest, TheSpanishRuleReadsNumbersAndRefusesTheRest) {
    struct Caso {
        const char* texto;
        std::optional<double> valor;
    };
    const Caso casos[] = {
        {"1.234.567", 1234567},
        {"1.234,5", 1234.5},
        {"19,5", 19.5},
        {"1.234", 1234},
        {"2.5", 2.5},
        {"0.125", 0.125},
        {"1234.567", 1234.567},
        {"0,125", 0.125},
        {"1.234,567", 1234.567},
        {"-5", -5},
        {" 7 ", 7},
        {"12", 12},
        {"", std::nullopt},
        {"1e3", std::nullopt},
        {"abc", std::nullopt},
        {"12abc", std::nullopt},
        {"1.2.3", std::nullopt},
        {"1,2,3", std::nullopt},
        {"1,2.5", std::nullopt},
        {"1.23,4.5", std::nullopt},
        {"16,5%", std::nullopt},
        {"12.34.567", std::nullopt},
        {"-", std::nullopt},
        {",5", std::nullopt},
        {"5,", std::nullopt},
        {"1 234", std::nullopt},
    };
    for (const Caso& k : casos) EXPECT_EQ(LeeNumero(QString::fromLatin1(k.texto)), k.valor) << k.texto;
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
