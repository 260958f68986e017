#pragma once
// What the deductible hours read of the maintenance database's calendar.

#include <QDate>

#include "platform/Db.h"

namespace korva {

class BaseMantenimiento;

// The calendar rows (Fecha, PHoraInicial, PHoraFinal, SHoraInicial,
// SHoraFinal) of the days from `desde` to `hasta`, both included, by date; a
// day stored with or without its time of day is found alike.
Consulta CalendarioM(BaseMantenimiento& m, const QDate& desde, const QDate& hasta);

}  // namespace korva
