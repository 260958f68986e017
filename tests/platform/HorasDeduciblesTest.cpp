// Deductible hours of machine stoppages against a small maintenance file.
#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>

#include "platform/Mantenimiento.h"
#include "comun/Estado.h"
#include "comun/HorasDeducibles.h"
#include "support/BaseDatosPrueba.h"

using namespace korva;

namespace {

const QDate D(2026, 3, 2);

QDateTime en(int dias, int h, int min, int seg = 0) { return QDateTime(D.addDays(dias), QTime(h, min, seg)); }

// The calendar and hour meters: day D has its periods 12-13 and 18-19, day
// D+1 06:00-06:30 and 12:00-13:00, day D+2 12-13 and 18-19, day D+3 08-09
// and 14-15, day D+4 the same, day D+20 only a first period 08:00-09:00.
// Machine M-01 is scheduled 16 hours on each of them but D+4, and on D+5 and
// D+10, which the calendar lacks.
class HorasDeduciblesTest : public prueba::PruebaBD {
  protected:
    void SetUp() override {
        PruebaBD::SetUp();
        if (HasFatalFailure()) return;
        DatabaseM = QStringLiteral("mant/Mantenimiento.db");  // relative to the program's folder
        BaseMantenimiento::crea(QDir(carpeta()).filePath(DatabaseM));
        BaseMantenimiento m(QDir(carpeta()).filePath(DatabaseM));
        auto dia = [&](int d, QVariant pi, QVariant pf, QVariant si, QVariant sf) {
            m.db().ejecuta(
                QStringLiteral("INSERT INTO HorasDeducibles (Fecha, PHoraInicial, PHoraFinal, SHoraInicial, "
                               "SHoraFinal) VALUES (?, ?, ?, ?, ?)"),
                {en(d, 0, 0), pi, pf, si, sf});
        };
        dia(0, en(0, 12, 0), en(0, 13, 0), en(0, 18, 0), en(0, 19, 0));
        dia(1, en(1, 6, 0), en(1, 6, 30), en(1, 12, 0), en(1, 13, 0));
        dia(2, en(2, 12, 0), en(2, 13, 0), en(2, 18, 0), en(2, 19, 0));
        dia(3, en(3, 8, 0), en(3, 9, 0), en(3, 14, 0), en(3, 15, 0));
        dia(4, en(4, 8, 0), en(4, 9, 0), en(4, 14, 0), en(4, 15, 0));
        dia(20, en(20, 8, 0), en(20, 9, 0), QVariant(), QVariant());
        auto horas = [&](const QString& maquina, int d, QVariant programadas) {
            m.db().ejecuta(QStringLiteral("INSERT INTO Horometros (CodigoMaquina, Fecha, HorasProgramadas) "
                                          "VALUES (?, ?, ?)"),
                           {maquina, en(d, 0, 0), programadas});
        };
        for (int d : {0, 1, 2, 3, 5, 10, 20}) horas(QStringLiteral("M-01"), d, 16);
        horas(QStringLiteral("M-24"), 0, 24);
        horas(QStringLiteral("M-00"), 0, QVariant());
    }
};

TEST_F(HorasDeduciblesTest, StoppagesOfEveryLength) {
    struct Caso {
        const char* que;
        int dia;
        QDateTime desde, hasta;
        const char* maquina;
        double horas;
        const char* mensaje;  // the one message expected, or none
    };
    const Caso casos[] = {
        {"worked example: both periods whole", 0, en(0, 7, 0), en(0, 23, 0), "M-01", 2.0, nullptr},
        {"half of each period", 0, en(0, 12, 30), en(0, 18, 30), "M-01", 1.0, nullptr},
        {"between the periods, touching both", 0, en(0, 13, 0), en(0, 18, 0), "M-01", 0.0, nullptr},
        {"inside the first, past the second", 0, en(0, 12, 15), en(0, 20, 0), "M-01", 1.75, nullptr},
        {"ends exactly when the first ends", 0, en(0, 10, 0), en(0, 13, 0), "M-01", 1.0, nullptr},
        {"seconds are dropped", 0, en(0, 12, 0, 59), en(0, 12, 30, 10), "M-01", 0.5, nullptr},
        {"machine code in another case", 0, en(0, 7, 0), en(0, 23, 0), "m-01", 2.0, nullptr},
        // Exactly 24 hours is one part of day D; a minute more is cut at 06:00
        // of D+1 and D+1's first period counts.
        {"exactly 24 hours", 0, en(0, 7, 0), en(1, 7, 0), "M-01", 2.0, nullptr},
        {"24 hours and a minute", 0, en(0, 7, 0), en(1, 7, 1), "M-01", 2.5, nullptr},
        // 48 hours: D from the start to 06:00, then D+1's calendar to the end.
        {"exactly 48 hours", 0, en(0, 7, 0), en(2, 7, 0), "M-01", 3.5, nullptr},
        // Above 48 hours: D's part (2), the whole days D+1 and D+2 (3.5), and
        // the last part from 06:00 of D+3 measured with D+3's own calendar (1).
        {"above 48 hours", 0, en(0, 7, 0), en(3, 10, 0), "M-01", 6.5, nullptr},
        // D+4 has no scheduled-hours row: its last part counts nothing.
        {"above 48 hours, last day not scheduled", 1, en(1, 7, 0), en(4, 10, 0), "M-01", 5.0, nullptr},
        {"a period with an empty bound adds nothing", 20, en(20, 0, 0), en(20, 23, 0), "M-01", 1.0, nullptr},
        {"end before start", 0, en(0, 19, 0), en(0, 12, 0), "M-01", 0.0, nullptr},
        {"machine without scheduled hours", 0, en(0, 7, 0), en(0, 23, 0), "M-09", 0.0, nullptr},
        {"scheduled 24 hours", 0, en(0, 7, 0), en(0, 23, 0), "M-24", 0.0, nullptr},
        {"scheduled hours empty", 0, en(0, 7, 0), en(0, 23, 0), "M-00", 0.0, nullptr},
        {"day missing from the calendar", 5, en(5, 7, 0), en(5, 23, 0), "M-01", 0.0,
         "Modulo 1, Horas Deducibles, Error no se encontro la fecha en Calendario"},
        {"whole days missing from the calendar", 0, en(10, 7, 0), en(13, 10, 0), "M-01", 0.0,
         "2-Error no se encontro la fecha en Calendario"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.que);
        mensajes.limpia();
        EXPECT_DOUBLE_EQ(HorasDeduciblesIntervalo(QDateTime(D.addDays(c.dia), QTime(0, 0)), c.desde, c.hasta,
                                                  QString::fromLatin1(c.maquina)),
                         c.horas);
        if (c.mensaje) {
            EXPECT_EQ(mensajes.textos(), QStringList(QString::fromLatin1(c.mensaje)));
        } else {
            EXPECT_EQ(mensajes.cuenta(), 0) << mensajes.ultimo().toStdString();
        }
    }
}

// A workshop stay of three days and seven hours: each calendar day of it
// is measured with its own day's periods, the last day too.
TEST_F(HorasDeduciblesTest, EachDayOfALongStayWithItsOwnCalendar) {
    {
        BaseMantenimiento m(QDir(carpeta()).filePath(DatabaseM));
        auto h = [](int dia, int hora) { return QDateTime(QDate(2026, 4, dia), QTime(hora, 0)); };
        for (int dia = 6; dia <= 9; ++dia) {
            // 10-11 every day; 16-17 on the first and the last.
            const bool dos = dia == 6 || dia == 9;
            m.db().ejecuta(
                QStringLiteral("INSERT INTO HorasDeducibles (Fecha, PHoraInicial, PHoraFinal, SHoraInicial, "
                               "SHoraFinal) VALUES (?, ?, ?, ?, ?)"),
                {h(dia, 0), h(dia, 10), h(dia, 11), dos ? QVariant(h(dia, 16)) : QVariant(),
                 dos ? QVariant(h(dia, 17)) : QVariant()});
            m.db().ejecuta(QStringLiteral("INSERT INTO Horometros (CodigoMaquina, Fecha, HorasProgramadas) "
                                          "VALUES ('M-07', ?, 16)"),
                           {h(dia, 0)});
        }
    }
    // 6 April 08:00 to 9 April 15:00: 2 on the 6th, 1 + 1 on the whole 7th
    // and 8th, 1 on the 9th up to 15:00.
    EXPECT_DOUBLE_EQ(HorasDeduciblesIntervalo(
                         QDateTime(QDate(2026, 4, 6), QTime(0, 0)), QDateTime(QDate(2026, 4, 6), QTime(8, 0)),
                         QDateTime(QDate(2026, 4, 9), QTime(15, 0)), QStringLiteral("M-07")),
                     5.0);
    EXPECT_EQ(mensajes.cuenta(), 0) << mensajes.ultimo().toStdString();
}

TEST_F(HorasDeduciblesTest, MinutesByMode) {
    const QDateTime dia(D, QTime(0, 0));
    // The run of whole days counts both periods of every day from the
    // start's date to the end's date.
    EXPECT_DOUBLE_EQ(
        MinutosDeducibles(QStringLiteral("C"), dia, en(0, 20, 0), en(2, 1, 0), QStringLiteral("M-01")),
        120 + 90 + 120);
    EXPECT_DOUBLE_EQ(
        MinutosDeducibles(QStringLiteral("P"), dia, en(0, 0, 0), en(0, 23, 59), QStringLiteral("M-01")), 120);
    // Modes compare with their case; any other mode counts nothing.
    EXPECT_DOUBLE_EQ(
        MinutosDeducibles(QStringLiteral("p"), dia, en(0, 0, 0), en(0, 23, 59), QStringLiteral("M-01")), 0);
    EXPECT_DOUBLE_EQ(
        MinutosDeducibles(QStringLiteral("X"), dia, en(0, 0, 0), en(0, 23, 59), QStringLiteral("M-01")), 0);
    EXPECT_EQ(mensajes.cuenta(), 0);
}

TEST_F(HorasDeduciblesTest, TablesOfTheMaintenanceFile) {
    EXPECT_TRUE(ExisteTablaM(QStringLiteral("horometros")));
    EXPECT_TRUE(ExisteTablaM(QStringLiteral("HorasDeducibles")));
    EXPECT_FALSE(ExisteTablaM(QStringLiteral("HOR_0")));
}

TEST_F(HorasDeduciblesTest, AMissingFileReachesTheCallerAsAnError) {
    DatabaseM = QStringLiteral("otra/Mantenimiento.db");
    try {
        HorasDeduciblesIntervalo(QDateTime(D, QTime(0, 0)), en(0, 7, 0), en(0, 23, 0),
                                 QStringLiteral("M-01"));
        ADD_FAILURE() << "no error";
    } catch (const DbError& e) {
        EXPECT_TRUE(
            e.texto.contains(QStringLiteral("No existe la base de datos del sistema de mantenimiento")));
        EXPECT_TRUE(e.texto.contains(QStringLiteral("Mantenimiento.db")));
    }
    EXPECT_THROW(ExisteTablaM(QStringLiteral("Horometros")), DbError);
    EXPECT_FALSE(QDir(carpeta()).exists(QStringLiteral("otra")));
}

}  // namespace
