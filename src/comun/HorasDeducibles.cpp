#include "comun/HorasDeducibles.h"

#include <QDateTime>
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
    return f.date().toJulianDay() * 1440 + t.hour() * 60 + t.minute();
}

qint64 minutos(const QDateTime& desde, const QDateTime& hasta) { return minutoDe(hasta) - minutoDe(desde); }

// Minutes the span shares with one period of the calendar; a period with an
// empty bound, or one the span only touches, adds nothing.
qint64 minutosEnPeriodo(const QDateTime& desde, const QDateTime& hasta, const QDateTime& ini,
                        const QDateTime& fin) {
    if (!ini.isValid() || !fin.isValid()) return 0;
    const qint64 a = std::max(minutoDe(desde), minutoDe(ini));
    const qint64 b = std::min(minutoDe(hasta), minutoDe(fin));
    return std::max<qint64>(0, b - a);
}

qint64 minutosPeriodo(const Consulta& rs, const char* ini, const char* fin) {
    const QDateTime a = rs.fecha(QLatin1String(ini));
    const QDateTime b = rs.fecha(QLatin1String(fin));
    if (!a.isValid() || !b.isValid()) return 0;
    return minutos(a, b);
}

double minutosDeducibles(BaseMantenimiento& m, const QString& xModo, const QDateTime& dDia,
                         const QDateTime& dDesde, const QDateTime& dHasta, const QString& xMaquina) {
    Consulta horometro;
    if (!m.busca(horometro, QStringLiteral("Horometros"), QStringLiteral("PrimaryKey"),
                 {xMaquina, QDateTime(dDia.date(), QTime(0, 0))}))
        return 0;
    horometro.next();
    if (horometro.isNull(QStringLiteral("HorasProgramadas")) ||
        horometro.numero(QStringLiteral("HorasProgramadas")) >= 24)
        return 0;

    if (xModo == QLatin1String("P")) {
        Consulta rs = CalendarioM(m, dDia.date(), dDia.date());
        if (!rs.next()) {
            Mensaje(
                QStringLiteral("Modulo 1, Horas Deducibles, Error no se encontro la fecha en Calendario"));
            return 0;
        }
        return double(minutosEnPeriodo(dDesde, dHasta, rs.fecha(QStringLiteral("PHoraInicial")),
                                       rs.fecha(QStringLiteral("PHoraFinal"))) +
                      minutosEnPeriodo(dDesde, dHasta, rs.fecha(QStringLiteral("SHoraInicial")),
                                       rs.fecha(QStringLiteral("SHoraFinal"))));
    }
    if (xModo == QLatin1String("C")) {
        Consulta rs = CalendarioM(m, dDesde.date(), dHasta.date());
        qint64 total = 0;
        bool hay = false;
        while (rs.next()) {
            hay = true;
            total += minutosPeriodo(rs, "PHoraInicial", "PHoraFinal") +
                     minutosPeriodo(rs, "SHoraInicial", "SHoraFinal");
        }
        if (!hay) {
            Mensaje(QStringLiteral("2-Error no se encontro la fecha en Calendario"));
            return 0;
        }
        return double(total);
    }
    return 0;
}

}  // namespace

QString RutaDatabaseM() {
    if (DatabaseM.trimmed().isEmpty() || QDir::isAbsolutePath(DatabaseM)) return DatabaseM;
    return QDir(CarpetaPrograma()).absoluteFilePath(DatabaseM);
}

double MinutosDeducibles(const QString& xModo, const QDateTime& dDia, const QDateTime& dDesde,
                         const QDateTime& dHasta, const QString& xMaquina) {
    BaseMantenimiento m(RutaDatabaseM());
    return minutosDeducibles(m, xModo, dDia, dDesde, dHasta, xMaquina);
}

double HorasDeduciblesIntervalo(const QDateTime& dDia, const QDateTime& dDesde, const QDateTime& dHasta,
                                const QString& xMaquina) {
    // One handle for the parts of one stoppage; nothing is kept between calls.
    BaseMantenimiento m(RutaDatabaseM());
    const QString P = QStringLiteral("P");
    const double horas = minutos(dDesde, dHasta) / 60.0;
    double total = 0;
    if (horas <= 24) {
        total = minutosDeducibles(m, P, dDia, dDesde, dHasta, xMaquina);
    } else {
        const QDateTime t1(dDesde.date().addDays(1), QTime(6, 0));
        if (horas <= 48) {
            total = minutosDeducibles(m, P, dDia, dDesde, t1, xMaquina) +
                    minutosDeducibles(m, P, dDia.addDays(1), t1, dHasta, xMaquina);
        } else {
            const QDateTime t2(dHasta.date().addDays(-1), QTime(23, 59));
            const QDateTime t3(dHasta.date(), QTime(6, 0));
            total = minutosDeducibles(m, P, dDia, dDesde, t1, xMaquina) +
                    minutosDeducibles(m, QStringLiteral("C"), dDia, t1, t2, xMaquina) +
                    minutosDeducibles(m, P, dDia, t3, dHasta, xMaquina);
        }
    }
    return total / 60.0;
}

bool ExisteTablaM(const QString& xNomTabla) {
    BaseMantenimiento m(RutaDatabaseM());
    return m.existeTabla(xNomTabla);
}

}  // namespace korva
