// Qt's own texts in Spanish: the buttons of every question.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <QTranslator>

#include "platform/Idioma.h"
#include "platform/Mensajes.h"

using namespace korva;

namespace {

// Removes the '&' that marks a button's keyboard shortcut, so only the visible text is compared.
QString sinAtajo(QString t) { return t.remove(QLatin1Char('&')); }

TEST(IdiomaTest, AQuestionAnswersSiOrNo) {
    // The caller owns the returned translator and deletes it below.
    QTranslator* espanol = CargaTraduccionesQt();
    ASSERT_NE(espanol, nullptr) << "Qt's Spanish catalogue is missing (Debian qt6-translations-l10n)";
    // A real question box, as a user sees it: read while it is open, then
    // answered with No.
    QStringList si, no;
    // Pregunta blocks in the question box's own event loop, so this zero-delay timer fires once
    // the box is open and modal; a failed ASSERT here leaves only the lambda.
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        si << sinAtajo(box->button(QMessageBox::Yes)->text());
        no << sinAtajo(box->button(QMessageBox::No)->text());
        // Clicking No closes the box and makes Pregunta return false.
        box->button(QMessageBox::No)->click();
    });
    EXPECT_FALSE(Pregunta(QStringLiteral("¿Desea borrar el registro?"), QStringLiteral("Borrar")));
    EXPECT_EQ(si, QStringList{QStringLiteral("Sí")});
    EXPECT_EQ(no, QStringList{QStringLiteral("No")});

    QMessageBox box(QMessageBox::Information, QStringLiteral("KORVA"), QStringLiteral("x"),
                    QMessageBox::Ok | QMessageBox::Cancel);
    EXPECT_EQ(sinAtajo(box.button(QMessageBox::Ok)->text()), QStringLiteral("Aceptar"));
    EXPECT_EQ(sinAtajo(box.button(QMessageBox::Cancel)->text()), QStringLiteral("Cancelar"));
    // Deleting the translator takes it out of the application, so a new box shows Qt's English
    // text again.
    delete espanol;
    EXPECT_EQ(sinAtajo(QMessageBox(QMessageBox::Question, QString(), QString(), QMessageBox::Yes)
                           .button(QMessageBox::Yes)
                           ->text()),
              QStringLiteral("Yes"));
}

}  // namespace
