#pragma once
// The timing and text of the main window's pending-requisition reminder.

#include <QDateTime>
#include <QString>

namespace korva {

// Minute boundaries crossed from `desde` to `hasta` (10:00:30 to 11:01:00 is
// 61). An invalid `desde` (no reminder yet) lies before any time.
qint64 LimitesDeMinuto(const QDateTime& desde, const QDateTime& hasta);

// The reminder's text for `n` requisitions.
QString TextoPendientes(int n);

}  // namespace korva
