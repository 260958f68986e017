// The engine forms of the dialect give one answer on both engines, for
// stored moments and for bound ones.
#include <gtest/gtest.h>

#include "comun/Estado.h"
#include "platform/Db.h"
#include "platform/Dialecto.h"
#include "support/BaseDatosPrueba.h"

using namespace korva;
using korva::prueba::PruebaBD;

namespace {

// Each test adds a Momentos table whose two moments may be null, on whichever engine PruebaBD
// opens.
class DialectoTest : public PruebaBD {
  protected:
    void SetUp() override {
        PruebaBD::SetUp();
        if (HasFatalFailure()) return;
        db().ejecutaScript(
            QStringLiteral("CREATE TABLE Momentos (Id {INT}, Desde {DATETIME}, Hasta {DATETIME});"));
    }
};

QVariant M(const char* texto) {
    // An empty text gives a null that still has the QDateTime type, so it binds as a null moment
    // rather than a value of no type.
    if (!*texto) return QVariant(QMetaType(QMetaType::QDateTime));
    // Any other text must match this format exactly; a mismatch gives an invalid QDateTime.
    return QDateTime::fromString(QString::fromLatin1(texto), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

// The expected values count midnights crossed from Desde to Hasta, not whole 24-hour spans: 09:00
// on the 10th to 08:00 on the 20th is under ten days but crosses ten midnights.
TEST_F(DialectoTest, DiasEntreCuentaMedianochesCruzadas) {
    struct Caso {
        const char* desde;
        const char* hasta;
        // A null expected value means the result must be null, not zero; this happens when either
        // moment is missing.
        QVariant dias;  // null: no value
    } const casos[] = {
        {"2024-03-01 00:00:00", "2024-03-04 16:30:00", 3},
        {"2024-03-10 09:00:00", "2024-03-20 08:00:00", 10},  // under ten whole days, ten midnights
        {"2024-03-04 23:59:59", "2024-03-05 00:00:01", 1},
        {"2024-03-05 00:00:00", "2024-03-05 23:59:59", 0},
        {"2024-03-10 00:00:00", "2024-03-08 12:00:00", -2},
        {"2024-02-28 12:00:00", "2024-03-01 00:00:00", 2},  // a leap year
        {"2023-12-31 23:00:00", "2024-01-01 01:00:00", 1},
        {"2024-03-01 00:00:00", "", QVariant()},
        {"", "2024-03-01 00:00:00", QVariant()},
    };
    // The same dialect expression is built twice, once over the stored columns and once over two
    // placeholders, so both stored and bound moments are checked.
    const QString expresion = DiasEntre(db(), QStringLiteral("Desde"), QStringLiteral("Hasta"));
    const QString ligada = DiasEntre(db(), QStringLiteral("?"), QStringLiteral("?"));
    int id = 0;
    for (const Caso& k : casos) {
        SCOPED_TRACE(std::string(k.desde) + " -> " + k.hasta);
        // Each case gets its own row through the rising Id, and the stored expression reads only
        // that row.
        db().ejecuta(QStringLiteral("INSERT INTO Momentos (Id, Desde, Hasta) VALUES (?, ?, ?)"),
                     {++id, M(k.desde), M(k.hasta)});
        const QVariant guardada =
            db().valor(QStringLiteral("SELECT %1 FROM Momentos WHERE Id = ?").arg(expresion), {id});
        const QVariant directa =
            db().valor(QStringLiteral("SELECT %1").arg(ligada), {M(k.desde), M(k.hasta)});
        for (const QVariant& v : {guardada, directa}) {
            EXPECT_EQ(v.isNull(), k.dias.isNull());
            if (!k.dias.isNull()) {
                EXPECT_EQ(v.toInt(), k.dias.toInt());
            }
        }
    }
}

TEST_F(DialectoTest, MesDeUnMomento) {
    for (const char* texto : {"2024-01-01 00:00:00", "2024-07-15 12:00:00", "2024-12-31 23:59:59"}) {
        SCOPED_TRACE(texto);
        // The table is emptied on each pass, so the unfiltered SELECT below reads the single row
        // just inserted.
        db().ejecuta(QStringLiteral("DELETE FROM Momentos"));
        db().ejecuta(QStringLiteral("INSERT INTO Momentos (Id, Desde) VALUES (1, ?)"), {M(texto)});
        // MesDe must give the month as Qt numbers it, 1 to 12, checked at both ends of the year
        // and in the middle.
        EXPECT_EQ(
            db().valor(QStringLiteral("SELECT %1 FROM Momentos").arg(MesDe(db(), QStringLiteral("Desde"))))
                .toInt(),
            M(texto).toDateTime().date().month());
    }
}

}  // namespace
