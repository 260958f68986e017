/*
 * Builds, in one transaction on the caller's connection, a chain of temporary per-machine tables
 * that ends in the table kTabla. Corre first fills the programmed, hour-meter, additional and
 * workshop hour-meter sums by date window. It then calls horasTaller, which cuts each workshop
 * stay to the period and fills in its total and deductible hours, and trabajosVarios, which places
 * each minor job in time and splits its hours against those stays. A final join gathers everything
 * per machine. horasTaller has to run before trabajosVarios, which reads the stays' cut exits, and
 * both use one DeduciblesMantenimiento for the deductible hours.
 */
#include "services/Disponibilidad.h"

#include <QHash>

#include "comun/HorasDeducibles.h"
#include "platform/Mantenimiento.h"

namespace korva {

namespace {

// A workshop stay as trabajosVarios reads it back from HORASTALLER; horasTaller rewrites only the
// exit there, so the entry keeps its uncut value.
struct Estadia {
    QDateTime entrada;  // the stay's real entry
    QDateTime salida;   // its exit cut to the period
};

// Whole minutes from one moment to another, seconds dropped.
qint64 minutosEntre(const QDateTime& a, const QDateTime& b) {
    // Counts minutes from a fixed origin through the Julian day, so spans across midnight or month
    // ends subtract directly: 23:50 of day J to 00:20 of day J+1 gives (J+1)*1440+20 −
    // (J*1440+1430) = 30.
    auto m = [](const QDateTime& f) {
        return f.date().toJulianDay() * 1440 + f.time().hour() * 60 + f.time().minute();
    };
    return m(b) - m(a);
}

// Minutes of the day of a stored time of day, as the statements compute them.
const char* const kMinutoInicio =
    "(CAST(strftime('%H', HoraInicio) AS INTEGER) * 60 + CAST(strftime('%M', HoraInicio) AS INTEGER))";
// Same count for HoraFin; a stored 07:45 gives 7*60+45 = 465. Both fragments are spliced into the
// gross-hours expression of trabajosVarios.
const char* const kMinutoFin =
    "(CAST(strftime('%H', HoraFin) AS INTEGER) * 60 + CAST(strftime('%M', HoraFin) AS INTEGER))";

}  // namespace

// The time of day of `fin` is dropped: day D at 15:30 and day D at 00:10 both give day D+1 at
// 06:00.
QDateTime Disponibilidad::FinPeriodo(const QDateTime& fin) {
    return QDateTime(fin.date().addDays(1), QTime(6, 0));
}

QStringList Disponibilidad::Companias() {
    QStringList l;
    for (const QVariantList& f :
         m_.db().filas(QStringLiteral("SELECT Descripcion FROM \"Compañias\" ORDER BY rowid")))
        l << f.value(0).toString();
    return l;
}

QStringList Disponibilidad::Clases() {
    QStringList l;
    for (const QVariantList& f :
         m_.db().filas(QStringLiteral("SELECT Descripcion FROM ClasesEquipo ORDER BY rowid")))
        l << f.value(0).toString();
    return l;
}

// Drops any earlier table of that name first, so a second run on the same connection rebuilds it
// instead of failing; the temp. prefix limits the drop to temporary tables. Only the ? markers of
// `seleccion` are bound, from `valores` in order; the name and the selection are spliced in as
// text.
void Disponibilidad::tabla(const QString& nombre, const QString& seleccion, const QVariantList& valores) {
    Db& db = m_.db();
    db.ejecuta(QStringLiteral("DROP TABLE IF EXISTS temp.%1").arg(nombre));
    db.ejecuta(QStringLiteral("CREATE TEMP TABLE %1 AS %2").arg(nombre, seleccion), valores);
}

void Disponibilidad::Corre(const QDateTime& S, const QDateTime& E, const std::optional<QString>& compania,
                           const std::optional<QString>& clase) {
    Db& db = m_.db();
    // E plus one day, with E's time kept: hour-meter and additional readings dated after S and up
    // to E1 fall in the period.
    const QDateTime E1 = E.addDays(1);
    const QDateTime s6(S.date(), QTime(6, 0));
    const QDateTime finPeriodo = FinPeriodo(E);
    // Built once and handed to both passes, so stays and minor jobs get their deductible hours
    // from the same object.
    DeduciblesMantenimiento deducibles(m_);
    // One transaction: the run reads one state of the file, and its work
    // tables are all made or none.
    Transaccion t(db, false);

    tabla(QStringLiteral("HOR_0"),
          QStringLiteral("SELECT CodigoMaquina, SUM(HorasProgramadas) AS HorasProgramadas FROM Horometros "
                         "WHERE Fecha >= ? AND Fecha <= ? GROUP BY CodigoMaquina"),
          {S, E});
    // Meter hours as the sum of each reading's rise, for readings after S up to E1.
    tabla(QStringLiteral("HOR_1"),
          QStringLiteral("SELECT CodigoMaquina, SUM(LecturaActual - LecturaAnterior) AS HorasHorometro "
                         "FROM Horometros WHERE Fecha > ? AND Fecha <= ? GROUP BY CodigoMaquina"),
          {S, E1});
    tabla(QStringLiteral("HOR_2"),
          QStringLiteral("SELECT CodigoMaquina, SUM(HorasTrabajadas) AS SumaDeHorasTrabajadas "
                         "FROM HorasAdicionales WHERE Fecha > ? AND Fecha <= ? GROUP BY CodigoMaquina"),
          {S, E1});
    // Must precede trabajosVarios, which reads HORASTALLER, and the final join, which reads the
    // R_HorasTaller view this pass creates.
    horasTaller(s6, finPeriodo, deducibles);
    // The first reading is the one before the earliest day of the range, the
    // last the one after its latest day.
    tabla(
        QStringLiteral("HOROMETROSINICIALES"),
        QStringLiteral(
            "SELECT H.CodigoMaquina, "
            "(SELECT A.LecturaAnterior FROM Horometros A WHERE A.CodigoMaquina = H.CodigoMaquina "
            "AND A.Fecha > ? AND A.Fecha <= ? ORDER BY A.Fecha, A.rowid LIMIT 1) AS PrimeroDeLecturaActual, "
            "(SELECT A.LecturaActual FROM Horometros A WHERE A.CodigoMaquina = H.CodigoMaquina "
            "AND A.Fecha > ? AND A.Fecha <= ? ORDER BY A.Fecha DESC, A.rowid DESC LIMIT 1) "
            "AS \"ÚltimoDeLecturaActual\" "
            "FROM Horometros H WHERE H.Fecha > ? AND H.Fecha <= ? GROUP BY H.CodigoMaquina"),
        {S, E1, S, E1, S, E1});
    // Additional hours of every date up to S, and below the meter hours up to S: what each machine
    // had gathered before the period.
    tabla(
        QStringLiteral("HOROMETROADICIONAL"),
        QStringLiteral("SELECT CodigoMaquina, SUM(HorasTrabajadas) AS HorasAdicionales FROM HorasAdicionales "
                       "WHERE Fecha <= ? GROUP BY CodigoMaquina"),
        {S});
    tabla(QStringLiteral("HOROMETROTOTALES"),
          QStringLiteral("SELECT CodigoMaquina, SUM(LecturaActual - LecturaAnterior) AS HORASREALES "
                         "FROM Horometros WHERE Fecha <= ? GROUP BY CodigoMaquina"),
          {S});
    tabla(QStringLiteral("HHT"),
          QStringLiteral("SELECT CodigoMaquina, SUM(Horas) AS HorasHtroTaller FROM HorasHtroTaller "
                         "WHERE Fecha >= ? AND Fecha <= ? GROUP BY CodigoMaquina"),
          {S, E});
    trabajosVarios(S, E, deducibles);

    // Each optional filter appends its own ? marker and its value in the same order, and these are
    // the only markers of the final statement. With both given the condition reads M.Estado = 'U'
    // AND M."Compañia" = ? AND CE.Descripcion = ?, with values {compania, clase}.
    QString condicion = QStringLiteral("M.Estado = 'U'");
    QVariantList valores;
    if (compania) {
        condicion += QStringLiteral(" AND M.\"Compañia\" = ?");
        valores << *compania;
    }
    if (clase) {
        condicion += QStringLiteral(" AND CE.Descripcion = ?");
        valores << *clase;
    }
    // Driven by HOROMETROSINICIALES, so only machines with a reading after S up to E1 appear, and
    // the inner join drops codes absent from Maquinas. Missing rows become 0 through COALESCE.
    // HorasHorometro is left as it is, because HOR_1 uses the same window and so always has a row.
    // HorasProgramadas is also left as it is and stays NULL for a machine without programmed hours
    // from S to E.
    tabla(
        kTabla,
        QStringLiteral(
            "SELECT CE.Descripcion, HI.CodigoMaquina, HI.PrimeroDeLecturaActual, "
            "HI.\"ÚltimoDeLecturaActual\", "
            "H1.HorasHorometro, COALESCE(H2.SumaDeHorasTrabajadas, 0) AS REALESMES, "
            "COALESCE(RT.HorasDeducibles, 0) AS HDEDU, COALESCE(RT.TotalHoras, 0) AS TOTALHORAS, "
            "COALESCE(TV.Horas, 0) AS HORASVARIAS, COALESCE(HT.HorasHtroTaller, 0) AS HHT, "
            "COALESCE(HA.HorasAdicionales, 0) AS HORASADICIONALES, "
            "COALESCE(TT.HORASREALES, 0) AS HOROMETROTOTAL, M.\"Compañia\", H0.HorasProgramadas, 1 AS Prome "
            "FROM HOROMETROSINICIALES HI "
            "INNER JOIN Maquinas M ON M.CoidigoMaquina = HI.CodigoMaquina "
            "LEFT JOIN ClasesEquipo CE ON CE.CodigoClase = M.CodigoClase "
            "LEFT JOIN HOR_1 H1 ON H1.CodigoMaquina = HI.CodigoMaquina "
            "LEFT JOIN HOR_2 H2 ON H2.CodigoMaquina = HI.CodigoMaquina "
            "LEFT JOIN TRABAJOSVARIOS TV ON TV.CodigoMaquina = HI.CodigoMaquina "
            "LEFT JOIN R_HorasTaller RT ON RT.CodigoMaquina = HI.CodigoMaquina "
            "LEFT JOIN HHT HT ON HT.CodigoMaquina = HI.CodigoMaquina "
            "LEFT JOIN HOROMETROADICIONAL HA ON HA.CodigoMaquina = HI.CodigoMaquina "
            "LEFT JOIN HOROMETROTOTALES TT ON TT.CodigoMaquina = HI.CodigoMaquina "
            "LEFT JOIN HOR_0 H0 ON H0.CodigoMaquina = HI.CodigoMaquina "
            "WHERE %1 ORDER BY HI.CodigoMaquina")
            .arg(condicion),
        valores);
    t.commit();
}

// The workshop stays touching the period, each with its hours within the
// period and its deductible hours; the exit is cut to the period.
void Disponibilidad::horasTaller(const QDateTime& s6, const QDateTime& finPeriodo,
                                 DeduciblesMantenimiento& d) {
    Db& db = m_.db();
    // A stay is kept when it entered within the period, is still open with no exit recorded and
    // entered by the period's end, left within the period, or entered by the end and left at or
    // after it. TotalHoras and HorasDeducibles start at 0.0 and are filled row by row below.
    tabla(QStringLiteral("HORASTALLER"),
          QStringLiteral("SELECT CodigoMaquina, FechaEntrada, FechaSalida, 0.0 AS TotalHoras, "
                         "0.0 AS HorasDeducibles FROM EntradaTaller "
                         "WHERE (FechaEntrada >= ? AND FechaEntrada <= ?) "
                         "OR (NULLIF(FechaSalida, '') IS NULL AND FechaEntrada <= ?) "
                         "OR (FechaSalida >= ? AND FechaSalida <= ?) "
                         "OR (FechaEntrada <= ? AND FechaSalida >= ?)"),
          {s6, finPeriodo, finPeriodo, s6, finPeriodo, finPeriodo, finPeriodo});
    // Read with rowid so each UPDATE below reaches exactly the row it was computed from.
    const QList<QVariantList> filas =
        db.filas(QStringLiteral("SELECT rowid, CodigoMaquina, FechaEntrada, FechaSalida FROM HORASTALLER"));
    for (const QVariantList& f : filas) {
        const QString maquina = f.value(1).toString();
        const QDateTime entradaReal = leeFecha(f.value(2));
        const QDateTime salidaReal = leeFecha(f.value(3));
        // The cut is for the hours: the exit written back is the cut one, the entry stays as
        // stored. A stay entered the day before S at 20:00 and left S+1 at 10:00 counts from S
        // 06:00 to S+1 10:00, 28 hours; an open stay runs to finPeriodo.
        const QDateTime entrada = entradaReal < s6 ? s6 : entradaReal;
        const QDateTime salida = !salidaReal.isValid() || salidaReal > finPeriodo ? finPeriodo : salidaReal;
        // An entry in the first hour of a date belongs to the working day before.
        const QDateTime dia = entrada.time() <= QTime(1, 0) ? entrada.addDays(-1) : entrada;
        db.ejecuta(
            QStringLiteral("UPDATE HORASTALLER SET FechaSalida = ?, TotalHoras = ?, HorasDeducibles = ? "
                           "WHERE rowid = ?"),
            {salida, minutosEntre(entrada, salida) / 60.0,
             d.HorasDeduciblesIntervalo(dia, entrada, salida, maquina), f.value(0)});
    }
    // The maintenance system's per-machine totals of the stays.
    db.ejecuta(QStringLiteral("DROP VIEW IF EXISTS temp.R_HorasTaller"));
    // Dropped first so a repeated run on the connection can recreate it; as a view it always sums
    // the current rows of HORASTALLER.
    db.ejecuta(
        QStringLiteral("CREATE TEMP VIEW R_HorasTaller AS SELECT CodigoMaquina, SUM(TotalHoras) AS "
                       "TotalHoras, SUM(HorasDeducibles) AS HorasDeducibles FROM HORASTALLER "
                       "GROUP BY CodigoMaquina"));
}

// The minor jobs of the period: hours inside a workshop stay (`Cruce`) or
// deductible by the calendar, then the totals per machine.
void Disponibilidad::trabajosVarios(const QDateTime& S, const QDateTime& E, DeduciblesMantenimiento& d) {
    Db& db = m_.db();
    // One row per job line of the sheets dated S to E; the loop below overwrites Deducibles and
    // Cruce on every row.
    tabla(QStringLiteral("TRABAJOSVARIOS_1"),
          QStringLiteral("SELECT D.CodigoMaquina, E.Fecha, D.HoraInicio, D.HoraFin, 0.6 AS Deducibles, "
                         "0.6 AS Cruce FROM TrabajosMenoresE E "
                         "INNER JOIN TrabajosMenoresD D ON E.NumeroPlanilla = D.NumeroPlanilla "
                         "WHERE E.Fecha >= ? AND E.Fecha <= ? ORDER BY D.CodigoMaquina"),
          {S, E});
    // The stays after their pass, by machine.
    QHash<QString, QList<Estadia>> estadias;
    // Codes are upper-cased here and at the lookup, so a stay and a job match regardless of letter
    // case.
    for (const QVariantList& f :
         db.filas(QStringLiteral("SELECT CodigoMaquina, FechaEntrada, FechaSalida FROM HORASTALLER")))
        estadias[f.value(0).toString().toUpper()] << Estadia{leeFecha(f.value(1)), leeFecha(f.value(2))};

    const QTime seis(6, 0);
    const QList<QVariantList> filas = db.filas(
        QStringLiteral("SELECT rowid, CodigoMaquina, Fecha, HoraInicio, HoraFin FROM TRABAJOSVARIOS_1"));
    for (const QVariantList& f : filas) {
        const QString maquina = f.value(1).toString();
        const QDate D = leeFecha(f.value(2)).date();
        const QTime s = leeFecha(f.value(3)).time();
        const QTime fin = leeFecha(f.value(4)).time();
        QDateTime inicio, termino;
        // Places the job from the sheet date D. A start before 06:00 puts both times on D+1, so
        // 03:00–05:00 runs from D+1 03:00 to D+1 05:00. An end after 06:00 keeps both on D, as
        // with 08:00–12:00. Otherwise the start is on D and the end on D+1, so 22:00–02:00 runs
        // from D 22:00 to D+1 02:00.
        if (s < seis) {
            // In the early morning after the sheet's date.
            inicio = QDateTime(D.addDays(1), s);
            termino = QDateTime(D.addDays(1), fin);
        } else if (fin > seis) {
            inicio = QDateTime(D, s);
            termino = QDateTime(D, fin);
        } else {
            // Past midnight.
            inicio = QDateTime(D, s);
            termino = QDateTime(D.addDays(1), fin);
        }
        // A job is in the workshop only when one stay starts strictly before it and ends strictly
        // after it; a partial overlap counts as outside.
        bool enTaller = false;
        for (const Estadia& e : estadias.value(maquina.toUpper()))
            if (e.entrada < inicio && e.salida > termino) {
                enTaller = true;
                break;
            }
        // Inside a stay the whole span is Cruce and nothing is deductible (22:00–02:00 gives Cruce
        // 4.0); outside, the deductible hours are computed with the sheet date at midnight as the
        // day.
        const double deducibles =
            enTaller ? 0.0 : d.HorasDeduciblesIntervalo(QDateTime(D, QTime(0, 0)), inicio, termino, maquina);
        const double cruce = enTaller ? minutosEntre(inicio, termino) / 60.0 : 0.0;
        db.ejecuta(QStringLiteral("UPDATE TRABAJOSVARIOS_1 SET Deducibles = ?, Cruce = ? WHERE rowid = ?"),
                   {deducibles, cruce, f.value(0)});
    }
    // Gross hours over the job's true span: a job past midnight, or in the
    // early morning, counts as the pass placed it.
    const QString bruto = QStringLiteral(
                              "(CASE WHEN time(HoraInicio) >= '06:00:00' AND time(HoraFin) <= '06:00:00' "
                              "THEN %2 - %1 + 1440 ELSE %2 - %1 END)")
                              .arg(QLatin1String(kMinutoInicio), QLatin1String(kMinutoFin));
    // Net hours per machine are gross minus deductible minus Cruce. For the gross hours,
    // 22:00–02:00 has a start at or after 06:00 and an end at or before it, so it takes 120 − 1320
    // + 1440 = 240 minutes, 4.0 hours; 03:00–05:00 takes the plain 300 − 180 = 120, 2.0 hours.
    tabla(
        QStringLiteral("TRABAJOSVARIOS"),
        QStringLiteral("SELECT CodigoMaquina, SUM(%1) / 60.0 AS HorasBrutas, SUM(Deducibles) AS Deducibles, "
                       "SUM(Cruce) AS Cruce, SUM(%1) / 60.0 - SUM(Deducibles) - SUM(Cruce) AS Horas "
                       "FROM TRABAJOSVARIOS_1 GROUP BY CodigoMaquina")
            .arg(bruto));
}

}  // namespace korva
