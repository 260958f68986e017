#include "platform/Reloj.h"

namespace korva {

namespace {
QDateTime& momentoFijo() {
    static QDateTime m;
    return m;
}
}  // namespace

QDateTime Ahora() { return momentoFijo().isValid() ? momentoFijo() : QDateTime::currentDateTime(); }

QDate Hoy() { return Ahora().date(); }

void FijaAhora(const QDateTime& momento) { momentoFijo() = momento; }

}  // namespace korva
