#include "platform/Reloj.h"

#include <QApplication>

namespace korva {

namespace {
QDateTime& momentoFijo() {
    static QDateTime m;
    return m;
}
}  // namespace

Reloj::Reloj() { QApplication::setOverrideCursor(Qt::WaitCursor); }

Reloj::~Reloj() { QApplication::restoreOverrideCursor(); }

QDateTime Ahora() { return momentoFijo().isValid() ? momentoFijo() : QDateTime::currentDateTime(); }

QDate Hoy() { return Ahora().date(); }

void FijaAhora(const QDateTime& momento) { momentoFijo() = momento; }

}  // namespace korva
