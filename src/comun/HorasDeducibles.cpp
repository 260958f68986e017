/*
 * Measures the deductible minutes of a machine stoppage against the maintenance database's
 * calendar. The free functions open that database with AbreDatabaseM and hand it to a
 * DeduciblesMantenimiento, whose HorasDeduciblesIntervalo cuts a long stoppage into day parts and
 * sums MinutosDeducibles over them. Each part first checks the machine's scheduled hours for the
 * day (cuenta), then reads the day's calendar periods (dia). Both answers are cached in the
 * object, so one object used over a whole report reads each day, and each machine's day, once.
 */
#include "comun/HorasDeducibles.h"

#include <QDir>
#include <algorithm>

#include "comun/Estado.h"
#include "comun/HorasDeduciblesStore.h"
#include "comun/Setup.h"
#include "platform/Mantenimiento.h"
#include "platform/Mensajes.h"

namespace korva {

namespace {

// Whole minutes on one scale for every date-time: seconds are dropped, and
// the local clock's daylight-saving jumps do not count.
qint64 minutoDe(const QDateTime& f) {
    const QTime t = f.time();
    // Julian day times 1440 plus the minute of the day: day N at 10:30 and day N+1 at 10:29 are
    // 1439 minutes apart, whatever the local clock did in between.
    return f.date().toJulianDay() * 1440 + t.hour() * 60 + t.minute();
}

qint64 minutos(const QDateTime& desde, const QDateTime& hasta) { return minutoDe(hasta) - minutoDe(desde); }

// Minutes the span shares with one period of the calendar; a period with an
// empty bound, or one the span only touches, adds nothing.
qint64 minutosEnPeriodo(const QDateTime& desde, const QDateTime& hasta, const QDateTime& ini,
                        const QDateTime& fin) {
    if (!ini.isValid() || !fin.isValid()) return 0;
    // The overlap runs from the later start to the earlier end, clamped at 0: span 08:00-12:00
    // against period 10:00-14:00 gives 120; a span ending at 10:00 gives 0.
    const qint64 a = std::max(minutoDe(desde), minutoDe(ini));
    const qint64 b = std::min(minutoDe(hasta), minutoDe(fin));
    return std::max<qint64>(0, b - a);
}

qint64 minutosPeriodo(const QDateTime& a, const QDateTime& b) {
    // A period with an empty bound counts nothing instead of being measured.
    if (!a.isValid() || !b.isValid()) return 0;
    return minutos(a, b);
}

}  // namespace

const QList<DeduciblesMantenimiento::Periodos>& DeduciblesMantenimiento::dia(const QDate& d) {
    const qint64 k = d.toJulianDay();
    // Cached by Julian day, including days the calendar lacks (stored as an empty list), so a
    // missing day is queried only once.
    auto it = calendario_.find(k);
    if (it != calendario_.end()) return *it;
    QList<Periodos> filas;
    Consulta rs = CalendarioM(m_, d, d);
    while (rs.next())
        filas << Periodos{rs.fecha(QStringLiteral("PHoraInicial")), rs.fecha(QStringLiteral("PHoraFinal")),
                          rs.fecha(QStringLiteral("SHoraInicial")), rs.fecha(QStringLiteral("SHoraFinal"))};
    return *calendario_.insert(k, filas);
}

bool DeduciblesMantenimiento::cuenta(const QString& maquina, const QDate& d) {
    // Cached per machine and day; a missing Horometros row is cached as false like any other
    // answer.
    QHash<qint64, bool>& porDia = programadas_[maquina];
    const qint64 k = d.toJulianDay();
    auto it = porDia.find(k);
    if (it != porDia.end()) return *it;
    // The seek "=" on Horometros' primary key (machine, date).
    const QList<QVariantList> filas = m_.db().filas(
        QStringLiteral("SELECT HorasProgramadas FROM Horometros WHERE CodigoMaquina = ? AND Fecha = ? "
                       "ORDER BY CodigoMaquina, Fecha, rowid LIMIT 1"),
        {maquina, QDateTime(d, QTime(0, 0))});
    const QVariant v = filas.isEmpty() ? QVariant() : filas.first().value(0);
    // A missing row or a null value does not count; 8 scheduled hours counts, 24 does not.
    const bool si = !v.isNull() && v.toDouble() < 24;
    porDia.insert(k, si);
    return si;
}

double DeduciblesMantenimiento::MinutosDeducibles(const QString& xModo, const QDateTime& dDia,
                                                  const QDateTime& dDesde, const QDateTime& dHasta,
                                                  const QString& xMaquina) {
    // A machine that does not count for the day gives 0 before the calendar is read, so a day
    // missing from its calendar is never reported.
    if (!cuenta(xMaquina, dDia.date())) return 0;
    if (xModo == QLatin1String("P")) {
        const QList<Periodos>& d = dia(dDia.date());
        if (d.isEmpty()) {
            Mensaje(
                QStringLiteral("Modulo 1, Horas Deducibles, Error no se encontro la fecha en Calendario"));
            return 0;
        }
        // Mode P uses only the day's first calendar row: the span's overlap with its first period
        // plus its overlap with its second.
        const Periodos& p = d.first();
        return double(minutosEnPeriodo(dDesde, dHasta, p.pi, p.pf) +
                      minutosEnPeriodo(dDesde, dHasta, p.si, p.sf));
    }
    if (xModo == QLatin1String("C")) {
        qint64 total = 0;
        bool hay = false;
        // Mode C adds every period of every calendar row, whole, for each date in the range; only
        // the dates of dDesde and dHasta matter, not their times.
        for (QDate d = dDesde.date(); d <= dHasta.date(); d = d.addDays(1))
            for (const Periodos& p : dia(d)) {
                hay = true;
                total += minutosPeriodo(p.pi, p.pf) + minutosPeriodo(p.si, p.sf);
            }
        // Shown only when no date in the range has any row; missing days among found ones silently
        // count 0.
        if (!hay) {
            Mensaje(QStringLiteral("2-Error no se encontro la fecha en Calendario"));
            return 0;
        }
        return double(total);
    }
    // Any mode other than P or C gives 0.
    return 0;
}

double DeduciblesMantenimiento::HorasDeduciblesIntervalo(const QDateTime& dDia, const QDateTime& dDesde,
                                                         const QDateTime& dHasta, const QString& xMaquina) {
    const QString P = QStringLiteral("P");
    // The length in hours picks the split: 20 hours is one part, 30 hours two parts, 60 hours
    // three.
    const double horas = minutos(dDesde, dHasta) / 60.0;
    double total = 0;
    if (horas <= 24) {
        total = MinutosDeducibles(P, dDia, dDesde, dHasta, xMaquina);
    } else {
        const QDateTime t1(dDesde.date().addDays(1), QTime(6, 0));
        if (horas <= 48) {
            // Example: day N 20:00 to day N+2 02:00 is 30 hours: day N from 20:00 to N+1 06:00,
            // then N+1 06:00 to the end, measured with the scheduled hours and calendar of the day
            // after dDia.
            total = MinutosDeducibles(P, dDia, dDesde, t1, xMaquina) +
                    MinutosDeducibles(P, dDia.addDays(1), t1, dHasta, xMaquina);
        } else {
            // The first day's part, the whole days between, and the last
            // day's part from its 06:00, measured with that last day's own
            // calendar (the first day's periods can never overlap it).
            const QDateTime t2(dHasta.date().addDays(-1), QTime(23, 59));
            // Example: day N 20:00 to day N+3 10:00 is 62 hours: day N up to N+1 06:00, whole
            // calendar days N+1 and N+2 (t1 to t2, still checked against dDia's scheduled hours),
            // then day N+3 from 06:00 to 10:00.
            const QDateTime t3(dHasta.date(), QTime(6, 0));
            total = MinutosDeducibles(P, dDia, dDesde, t1, xMaquina) +
                    MinutosDeducibles(QStringLiteral("C"), dDia, t1, t2, xMaquina) +
                    MinutosDeducibles(P, QDateTime(dHasta.date(), QTime(0, 0)), t3, dHasta, xMaquina);
        }
    }
    // Minutes to hours: 90 deductible minutes give 1.5.
    return total / 60.0;
}

const QList<TablaLeida>& TablasHorasMaquinas() {
    // Built once on the first call and shared by every caller.
    static const QList<TablaLeida> tablas = {
        {QStringLiteral("ClasesEquipo"), {QStringLiteral("CodigoClase"), QStringLiteral("Descripcion")}},
        {QStringLiteral("Maquinas"),
         {QStringLiteral("CoidigoMaquina"), QStringLiteral("CodigoClase"), QStringLiteral("Estado"),
          QString::fromUtf8("Compañia")}},
        {QStringLiteral("Horometros"),
         {QStringLiteral("CodigoMaquina"), QStringLiteral("Fecha"), QStringLiteral("LecturaAnterior"),
          QStringLiteral("LecturaActual"), QStringLiteral("HorasProgramadas")}},
        {QStringLiteral("HorasAdicionales"),
         {QStringLiteral("CodigoMaquina"), QStringLiteral("Fecha"), QStringLiteral("HorasTrabajadas")}},
    };
    return tablas;
}

QString RutaDatabaseM() {
    // A blank or whitespace-only setting gives empty text, which AbreDatabaseM turns into an
    // error.
    if (DatabaseM.trimmed().isEmpty()) return {};
    // A relative name is resolved against the program's folder, not against the working directory.
    return QDir::isAbsolutePath(DatabaseM) ? DatabaseM : QDir(CarpetaPrograma()).absoluteFilePath(DatabaseM);
}

std::unique_ptr<BaseMantenimiento> AbreDatabaseM() {
    const QString seccion = QStringLiteral("[DATABASEM]");
    const QString ruta = RutaDatabaseM();
    if (ruta.isEmpty())
        throw DbError(TextoFallaSetup(
            QStringLiteral("No se ha indicado la base de datos del sistema de mantenimiento"), seccion));
    try {
        return std::make_unique<BaseMantenimiento>(ruta);
    } catch (const DbError& e) {
        // Keeps the database's own message and error code, adding where in the settings to mend
        // it.
        throw DbError(e.texto + QLatin1Char('\n') + TextoDondeSetup(seccion), e.codigo);
    }
}

double MinutosDeducibles(const QString& xModo, const QDateTime& dDia, const QDateTime& dDesde,
                         const QDateTime& dHasta, const QString& xMaquina) {
    // Opens a new database handle and a new, empty cache on each call, so nothing is reused
    // between calls.
    const auto m = AbreDatabaseM();
    return DeduciblesMantenimiento(*m).MinutosDeducibles(xModo, dDia, dDesde, dHasta, xMaquina);
}

double HorasDeduciblesIntervalo(const QDateTime& dDia, const QDateTime& dDesde, const QDateTime& dHasta,
                                const QString& xMaquina) {
    // One handle for the parts of one stoppage; nothing is kept between calls.
    const auto m = AbreDatabaseM();
    return DeduciblesMantenimiento(*m).HorasDeduciblesIntervalo(dDia, dDesde, dHasta, xMaquina);
}

// The handle is opened only for this check and closed when the call's expression ends.
bool ExisteTablaM(const QString& xNomTabla) { return AbreDatabaseM()->existeTabla(xNomTabla); }

}  // namespace korva
