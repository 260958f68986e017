#include "app/Pendientes.h"

#include <limits>

namespace korva {

qint64 LimitesDeMinuto(const QDateTime& desde, const QDateTime& hasta) {
    if (!desde.isValid()) return std::numeric_limits<qint64>::max();
    // Whole minutes since the epoch, rounded down, so seconds never count.
    auto minuto = [](const QDateTime& t) {
        const qint64 s = t.toSecsSinceEpoch() + t.offsetFromUtc();
        return s >= 0 ? s / 60 : (s - 59) / 60;
    };
    return minuto(hasta) - minuto(desde);
}

QString TextoPendientes(int n) {
    return QStringLiteral("Tiene -%1- Requisiciones para autorizar \r\nDesea hacerlo en este momento").arg(n);
}

}  // namespace korva
