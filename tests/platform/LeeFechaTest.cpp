// Dates read back from the database layer's text form, and from the other
// forms it meets, to the second; anything else is no date.
#include <gtest/gtest.h>

#include <QDateTime>

#include "platform/Db.h"

using namespace korva;

namespace {

TEST(LeeFecha, TheStoredFormAndItsNeighbours) {
    const QDateTime momento(QDate(2024, 3, 5), QTime(9, 30, 15));
    const std::pair<const char*, QDateTime> casos[] = {
        {"2024-03-05 09:30:15", momento},
        {" 2024-03-05 09:30:15 ", momento},
        {"2024-03-05", QDateTime(QDate(2024, 3, 5), QTime(0, 0))},
        // An hour out of range keeps its day, as the general reader did.
        {"2024-03-05 24:00:00", QDateTime(QDate(2024, 3, 5), QTime(0, 0))},
        {"2024-02-30 10:00:00", QDateTime()},
        {"2024-0a-05 09:30:15", QDateTime()},
        {"", QDateTime()},
    };
    for (const auto& [texto, esperado] : casos) {
        const QDateTime f = leeFecha(QString::fromLatin1(texto));
        EXPECT_EQ(f.isValid(), esperado.isValid()) << texto;
        if (esperado.isValid()) {
            EXPECT_EQ(f, esperado) << texto;
        }
    }
}

}  // namespace
