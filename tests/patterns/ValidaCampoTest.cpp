// The typed-value check, the number and date conversions, and the record
// toolbar shared by the window patterns.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>

#include "patterns/BarraRegistro.h"
#include "patterns/ValidaCampo.h"
#include "comun/MsgC.h"
#include "support/Conductor.h"

using namespace korva;

namespace {

// One row of the type-code table: the text typed, its type code, the expected result and the
// notice.
struct CasoValida {
    const char* texto;
    int tipo;
    bool valido;
    const char* aviso;  // hint shown, "" none
};

// The table expects code 2 to take 0..255, code 3 to take -32768..32767, code 4 to refuse
// -2147483649, code 8 to refuse empty or impossible dates, codes 6, 7, 10 and 90 to take anything,
// and codes 5 and 0 to refuse.
TEST(ValidaCampoTest, TypeCodesAndTheirHints) {
    const CasoValida casos[] = {
        {"255", 2, true, ""},
        {"256", 2, false, "Valor para ese campo no valido"},
        {"-1", 2, false, "Valor para ese campo no valido"},
        {"0", 2, true, ""},
        {" 1 2", 2, true, ""},  // blanks are skipped: 12
        {"32767", 3, true, ""},
        {"32768", 3, false, "Valor para ese campo no valido"},
        {"-32768", 3, true, ""},
        {"2147483647", 4, true, ""},
        {"-2147483649", 4, false, "Valor para ese campo no valido"},
        {"abc", 4, true, ""},  // no number: 0
        {"", 8, false, "Fecha no valida"},
        {"2026/02/30", 8, false, "Fecha no valida"},
        {"2026/02/28", 8, true, ""},
        {"28/02/2026 13:45", 8, true, ""},
        {"lo que sea", 10, true, ""},
        {"", 90, true, ""},
        {"x", 6, true, ""},
        {"x", 7, true, ""},
        {"1", 5, false, "Valor para ese campo no valido"},
        {"1", 0, false, "Valor para ese campo no valido"},
    };
    for (const auto& k : casos) {
        // A fresh window for each case, so no notice from an earlier case is seen in a later one.
        QWidget w;
        // The box is a child of w, so AvisoDe(&w) finds any notice ValidaCampo raised for it.
        auto* campo = new QLineEdit(&w);
        prueba::Conductor c(&w);
        const bool r = ValidaCampo(QString::fromUtf8(k.texto), k.tipo, campo);
        EXPECT_EQ(r, k.valido) << k.texto << " / " << k.tipo;
        MsgC* aviso = AvisoDe(&w);
        // An empty aviso means no notice at all or a hidden one.
        if (*k.aviso) {
            ASSERT_NE(aviso, nullptr) << k.texto;
            EXPECT_TRUE(aviso->isVisible());
            EXPECT_EQ(aviso->MsgText->text(), QString::fromUtf8(k.aviso)) << k.texto << " / " << k.tipo;
        } else {
            EXPECT_TRUE(aviso == nullptr || !aviso->isVisible()) << k.texto << " / " << k.tipo;
        }
    }
}

TEST(ValidaCampoTest, NumericValueOfAText) {
    // ValorNumerico reads only a leading number: "16,5" stops at the comma and gives 16.
    EXPECT_DOUBLE_EQ(ValorNumerico(QStringLiteral("16.5")), 16.5);
    EXPECT_DOUBLE_EQ(ValorNumerico(QStringLiteral("16,5")), 16);  // the check's own reading
    // Leading blanks are skipped and trailing text is ignored; an exponent is read; no leading
    // number gives 0.
    EXPECT_DOUBLE_EQ(ValorNumerico(QStringLiteral("  -3.25abc")), -3.25);
    EXPECT_DOUBLE_EQ(ValorNumerico(QStringLiteral("1e3")), 1000);
    EXPECT_DOUBLE_EQ(ValorNumerico(QStringLiteral("")), 0);
    EXPECT_DOUBLE_EQ(ValorNumerico(QStringLiteral("x1")), 0);
}

TEST(ValidaCampoTest, TypedNumbersKeepTheirDecimals) {
    // LeeNumero takes a comma or a dot as the decimal mark and trims blanks.
    EXPECT_EQ(LeeNumero(QStringLiteral("16,5")), 16.5);
    EXPECT_EQ(LeeNumero(QStringLiteral("16.5")), 16.5);
    EXPECT_EQ(LeeNumero(QStringLiteral(" 19 ")), 19.0);
    EXPECT_EQ(LeeNumero(QStringLiteral("-0,25")), -0.25);
    EXPECT_FALSE(LeeNumero(QStringLiteral("")).has_value());
    // Any trailing text refuses the whole box, unlike ValorNumerico.
    EXPECT_FALSE(LeeNumero(QStringLiteral("16,5%")).has_value());
    EXPECT_EQ(LeeNumero(QStringLiteral("1.234,5")), 1234.5);  // the program's Spanish form
    EXPECT_FALSE(LeeNumero(QStringLiteral("abc")).has_value());
}

TEST(ValidaCampoTest, TypedDates) {
    // Year-first dates with a slash or a dash, and day-first dates with seconds, are read; a bare
    // date gets midnight.
    EXPECT_EQ(LeeFechaTexto(QStringLiteral("2026/03/01")), QDateTime(QDate(2026, 3, 1), QTime(0, 0)));
    EXPECT_EQ(LeeFechaTexto(QStringLiteral("2026-03-01 17:30")), QDateTime(QDate(2026, 3, 1), QTime(17, 30)));
    EXPECT_EQ(LeeFechaTexto(QStringLiteral("01/03/2026 17:30:05")),
              QDateTime(QDate(2026, 3, 1), QTime(17, 30, 5)));
    // Month 13 and words give an invalid QDateTime instead of a date.
    EXPECT_FALSE(LeeFechaTexto(QStringLiteral("2026/13/01")).isValid());
    EXPECT_FALSE(LeeFechaTexto(QStringLiteral("ayer")).isValid());
}

TEST(BarraRegistroTest, KeysTooltipsAndTheWholeBarDisabled) {
    QMainWindow w;
    auto* barra = new BarraRegistro(&w);
    w.addToolBar(barra);
    prueba::Conductor c(&w);
    const QStringList claves = {"Grabar", "Browse",  "Borrar", "Imprimir", "Top",
                                "Previo", "Proximo", "Bottom", "Foto",     "Salida"};
    QStringList enBarra;
    for (QAction* a : barra->actions()) enBarra << a->objectName();
    // The default bar holds exactly these ten keys, in this order.
    EXPECT_EQ(enBarra, claves);
    EXPECT_EQ(barra->objectName(), QStringLiteral("Tbar"));
    EXPECT_EQ(barra->boton(QStringLiteral("Bottom"))->toolTip(), QStringLiteral("Ultmo Registro"));
    EXPECT_EQ(barra->boton(QStringLiteral("Proximo"))->toolTip(), QStringLiteral("Próximo Registro"));
    EXPECT_EQ(barra->boton(QStringLiteral("Foto"))->toolTip(), QStringLiteral("Insetar Imagen"));

    QStringList pulsadas;
    // ButtonClick carries the key of the button pressed.
    QObject::connect(barra, &BarraRegistro::ButtonClick, [&](const QString& k) { pulsadas << k; });
    EXPECT_TRUE(c.pulsa(QStringLiteral("Top")));
    barra->boton(QStringLiteral("Grabar"))->setEnabled(false);
    // pulsa returns false for a disabled button, and no click is emitted.
    EXPECT_FALSE(c.pulsa(QStringLiteral("Grabar")));
    // The whole bar disabled: no key acts; enabled again, each key is as it was.
    barra->setEnabled(false);
    // Disabling the whole bar blocks a key whose own button is enabled.
    EXPECT_FALSE(c.pulsa(QStringLiteral("Salida")));
    barra->setEnabled(true);
    EXPECT_TRUE(c.pulsa(QStringLiteral("Salida")));
    // Enabling the bar again leaves Grabar disabled, as it was set alone.
    EXPECT_FALSE(c.habilitado(QStringLiteral("Grabar")));
    // Only the presses that acted were emitted.
    EXPECT_EQ(pulsadas, (QStringList{"Top", "Salida"}));

    // A bar built with its own keys holds only those.
    BarraRegistro propia(nullptr, {QStringLiteral("Grabar"), QStringLiteral("Salida")});
    // agrega places the new key before the key named last, Salida here.
    propia.agrega(QStringLiteral("Autorizar"), QStringLiteral("Autorizar Documento"),
                  QStringLiteral("Salida"));
    QStringList l;
    for (QAction* a : propia.actions()) l << a->objectName();
    EXPECT_EQ(l, (QStringList{"Grabar", "Autorizar", "Salida"}));
}

}  // namespace
