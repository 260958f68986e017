#pragma once
// Deductible hours of machine stoppages, from the maintenance system's hour
// meters and calendar (the database `DatabaseM` of the settings file), for
// the machine availability report. A database that cannot be opened, or a
// table it lacks, is a DbError the report shows.

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>
#include <memory>

namespace korva {

class BaseMantenimiento;
struct TablaLeida;

// The same routines on a maintenance database the caller holds open, for a
// run that measures many stoppages (the availability report): one
// connection for the whole run, each machine's scheduled hours of a day and
// each calendar day read once. Nothing is written.
class DeduciblesMantenimiento {
  public:
    explicit DeduciblesMantenimiento(BaseMantenimiento& m) : m_(m) {}
    double HorasDeduciblesIntervalo(const QDateTime& dDia, const QDateTime& dDesde, const QDateTime& dHasta,
                                    const QString& xMaquina);
    double MinutosDeducibles(const QString& xModo, const QDateTime& dDia, const QDateTime& dDesde,
                             const QDateTime& dHasta, const QString& xMaquina);

  private:
    struct Periodos {
        QDateTime pi, pf, si, sf;
    };
    // The calendar rows of a day (none when the calendar lacks it).
    const QList<Periodos>& dia(const QDate& d);
    // Whether the machine has a scheduled-hours row for the day, with a
    // value under 24: only then does anything count.
    bool cuenta(const QString& maquina, const QDate& d);
    BaseMantenimiento& m_;
    QHash<qint64, QList<Periodos>> calendario_;
    QHash<QString, QHash<qint64, bool>> programadas_;
};

// Each call below opens the maintenance database `DatabaseM` names.

// Deductible hours of the stoppage from `dDesde` to `dHasta` of machine
// `xMaquina`, with the scheduled hours and calendar of the day `dDia` (only
// its date counts). Stoppages longer than a day are cut at 06:00; above two
// days the last day's part is measured with that day's own calendar.
double HorasDeduciblesIntervalo(const QDateTime& dDia, const QDateTime& dDesde, const QDateTime& dHasta,
                                const QString& xMaquina);

// Deductible minutes of one part of a stoppage: `xModo` "P" a part of the day
// `dDia`, "C" a run of whole calendar days from `dDesde`'s date to `dHasta`'s.
// 0 when the machine has no scheduled-hours row for `dDia` or is scheduled 24
// hours or more, and for any other mode; a day missing from the calendar is
// shown and counts 0.
double MinutosDeducibles(const QString& xModo, const QDateTime& dDia, const QDateTime& dDesde,
                         const QDateTime& dHasta, const QString& xMaquina);

// Whether the maintenance database holds a table of that name (any case).
bool ExisteTablaM(const QString& xNomTabla);

// The tables and columns of the maintenance file that every reader of the
// machines' hours (the consumption by hour meter, the availability) reads:
// classes, machines, hour-meter readings and additional hours.
const QList<TablaLeida>& TablasHorasMaquinas();

// The file the section [DATABASEM] names (`DatabaseM`), relative paths taken
// from the program's folder; empty when none is given.
QString RutaDatabaseM();

// The maintenance database the section [DATABASEM] names (RutaDatabaseM),
// opened. Not given, missing, or no database: a DbError that says so and
// names the section and the settings file to mend.
std::unique_ptr<BaseMantenimiento> AbreDatabaseM();

}  // namespace korva
