// The report control's formulas as the windows set and clear them.
#include <gtest/gtest.h>

#include "platform/Reporte.h"
#include "comun/ControlReporte.h"

using namespace korva;

namespace {

// LimpiaFormulas clears every formula from slot 0 up to and including the given index: -1 clears
// none, 0 clears slot 0 and leaves slot 1, and 21 clears slots 0 through 21.
TEST(LimpiaFormulas, HastaElIndiceDado) {
    // oCr() hands back one shared control, so Reset comes first to keep formulas set by other
    // tests out of these checks.
    ControlReporte& cr = oCr();
    cr.Reset();
    cr.setFormula(0, QStringLiteral("FI='1'"));
    cr.setFormula(1, QStringLiteral("FF='2'"));
    LimpiaFormulas(cr, -1);
    EXPECT_EQ(cr.formula(0), QStringLiteral("FI='1'"));
    LimpiaFormulas(cr, 0);
    EXPECT_TRUE(cr.formula(0).isEmpty());
    EXPECT_EQ(cr.formula(1), QStringLiteral("FF='2'"));
    LimpiaFormulas(cr, 21);
    for (int i = 0; i <= 21; ++i) EXPECT_TRUE(cr.formula(i).isEmpty()) << i;
}

// Reset must clear all three of the formulas, the report file name and the window text, so one
// report's setup does not carry into the next.
TEST(ControlReporte, ResetOlvidaFormulasArchivoYTexto) {
    ControlReporte& cr = oCr();
    cr.setFormula(2, QStringLiteral("BO='01'"));
    cr.setReportFileName(QStringLiteral("/x/SQLRepX.Rpt"));
    cr.setText(QStringLiteral("Solicitud de Cotización"));
    cr.Reset();
    EXPECT_TRUE(cr.formula(2).isEmpty());
    EXPECT_TRUE(cr.reportFileName().isEmpty());
    EXPECT_TRUE(cr.text().isEmpty());
}

}  // namespace
