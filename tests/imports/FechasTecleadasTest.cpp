// A year typed over a date picker of a document, as a user types it: after a
// click in the year of a date shown, and into a picker that shows no date yet.

#include <QDateTimeEdit>
#include <QLineEdit>
#include <QTest>

#include "AyudaImportaciones.h"
#include "imports/Importaciones.h"

using namespace korva;
using namespace korva::prueba;

namespace {

using FechasTecleadasTest = PruebaImportaciones;

// A click near the left end of a picker's text: its first section, the year.
void ClicEnElAno(QDateTimeEdit* f) {
    QLineEdit* e = f->findChild<QLineEdit*>();
    ASSERT_NE(e, nullptr);
    QTest::mouseClick(e, Qt::LeftButton, {}, QPoint(8, e->height() / 2));
    QApplication::processEvents();
}

TEST_F(FechasTecleadasTest, ElAnoTecleadoSobreElSelectorQueda) {
    importacion(1, "IN");
    db().ejecuta(QStringLiteral("UPDATE Importaciones SET FechaGuia = ?"),
                 {QDateTime(QDate(2024, 3, 1), QTime(0, 0))});
    Importaciones w;
    Conductor c(&w);
    c.llena(QStringLiteral("MemVar_1"), QStringLiteral("1"));
    auto* guia = c.control<QDateTimeEdit>(QStringLiteral("MemVar_11"));
    ASSERT_NE(guia, nullptr);
    ASSERT_EQ(guia->date(), QDate(2024, 3, 1));
    guia->setFocus(Qt::MouseFocusReason);
    ClicEnElAno(guia);
    QTest::keyClicks(guia, QStringLiteral("2025"));
    EXPECT_EQ(guia->date(), QDate(2025, 3, 1)) << guia->text().toStdString();
    // A picker with no date takes the program's date with the year typed.
    auto* llegada = c.control<QDateTimeEdit>(QStringLiteral("MemVar_7"));
    ASSERT_NE(llegada, nullptr);
    llegada->setFocus(Qt::MouseFocusReason);
    ClicEnElAno(llegada);
    QTest::keyClicks(llegada, QStringLiteral("2025"));
    EXPECT_EQ(llegada->date(), QDate(2025, 3, 14)) << llegada->text().toStdString();
    // The whole text selected: the year typed first, then the rest.
    llegada->findChild<QLineEdit*>()->selectAll();
    QTest::keyClicks(llegada, QStringLiteral("2023/07/15"));
    EXPECT_EQ(llegada->date(), QDate(2023, 7, 15)) << llegada->text().toStdString();
    EXPECT_TRUE(c.pulsa(QStringLiteral("Grabar")));
    EXPECT_EQ(leeFecha(db().valor(QStringLiteral("SELECT FechaGuia FROM Importaciones"))).date(),
              QDate(2025, 3, 1));
    EXPECT_EQ(leeFecha(db().valor(QStringLiteral("SELECT FechallegadaPto FROM Importaciones"))).date(),
              QDate(2023, 7, 15));
}

}  // namespace
