/*
 * Reads the maintenance calendar for a date range, comparing Fecha with yyyy-MM-dd text bounds.
 */
#include "comun/HorasDeduciblesStore.h"

#include "platform/Mantenimiento.h"

namespace korva {

namespace {
QString textoDia(const QDate& d) { return d.toString(QStringLiteral("yyyy-MM-dd")); }
}  // namespace

Consulta CalendarioM(BaseMantenimiento& m, const QDate& desde, const QDate& hasta) {
    // The upper bound is the day after hasta, excluded: a row whose Fecha text carries a time of
    // day still sorts below the next day's text, so it is found.
    return m.db().consulta(
        QStringLiteral("SELECT Fecha, PHoraInicial, PHoraFinal, SHoraInicial, SHoraFinal "
                       "FROM HorasDeducibles WHERE Fecha >= ? AND Fecha < ? ORDER BY Fecha"),
        {textoDia(desde), textoDia(hasta.addDays(1))});
}

}  // namespace korva
