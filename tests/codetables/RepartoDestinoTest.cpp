// The rule the percentages of a destination's split over cost centres keep.
#include <gtest/gtest.h>

#include "codetables/RepartoDestino.h"

using namespace korva;

namespace {

// Checks SumaRepartoCorrecta against a table of splits: filas turns (cost centre, percentage)
// pairs into LineaReparto rows, reading each name as Latin-1, and each case states whether the
// split passes.
QList<LineaReparto> filas(std::initializer_list<std::pair<const char*, double>> l) {
    QList<LineaReparto> out;
    for (const auto& [cc, p] : l) out.append({QString::fromLatin1(cc), p});
    return out;
}

TEST(SumaReparto, ExactSumOfRowsWithACostCentre) {
    struct Caso {
        const char* que;
        QList<LineaReparto> filas;
        bool valida;
    };
    // The cases bound the rule: 50.4 + 50.4 = 100.8 fails even though each half rounds to 50, 60 +
    // 39.99 = 99.99 fails while 60 + 39.996 passes, and a row with an empty cost centre neither
    // counts against the sum nor makes it up.
    const Caso casos[] = {
        {"thirds with one decimal", filas({{"A", 33.3}, {"B", 33.3}, {"C", 33.4}}), true},
        {"halves rounding up to 100", filas({{"A", 50.4}, {"B", 50.4}}), false},
        {"eighths", filas({{"A", 12.5}, {"B", 12.5}, {"C", 75}}), true},
        {"halves that round down", filas({{"A", 50.5}, {"B", 49.5}}), true},
        {"one row of 100", filas({{"A", 100}}), true},
        {"short by a hundredth", filas({{"A", 60}, {"B", 39.99}}), false},
        {"within half a hundredth", filas({{"A", 60}, {"B", 39.996}}), true},
        {"a row without a cost centre is ignored", filas({{"A", 60}, {"", 10}, {"B", 40}}), true},
        {"nor does it make up the sum", filas({{"A", 60}, {"", 40}}), false},
        {"no cost centre at all: the split is removed", filas({{"", 0}, {"", 30}}), true},
        {"a cost centre at 0 percent", filas({{"A", 0}}), false},
    };
    // The case text goes into the failure message, so a failing row names itself.
    for (const auto& c : casos) EXPECT_EQ(SumaRepartoCorrecta(c.filas), c.valida) << c.que;
}

}  // namespace
