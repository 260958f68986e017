#pragma once
// The typed texts of the one number rule with what each stands for; every
// number box is tested against the same table.

#include <optional>

namespace korva::prueba {

struct CasoNumero {
    const char* texto;
    std::optional<double> valor;  // none: refused
};

inline constexpr CasoNumero kCasosNumero[] = {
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
    // No box takes a number a double no longer keeps to the cent.
    {"999.999.999.999.999", 999999999999999.0},
    {"1.000.000.000.000.000", std::nullopt},
    {"-1000000000000000", std::nullopt},
    {"nan", std::nullopt},
    {"inf", std::nullopt},
};

}  // namespace korva::prueba
