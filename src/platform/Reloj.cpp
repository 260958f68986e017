/*
 * Shows the wait cursor for as long as a Reloj lives, and gives the program's time, which
 * FijaAhora may pin.
 */
#include "platform/Reloj.h"

#include <QCursor>
#include <QGuiApplication>

namespace korva {

namespace {
QDateTime& momentoFijo() {
    static QDateTime m;
    return m;
}
}  // namespace

Reloj::Reloj() { QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor)); }

Reloj::~Reloj() { QGuiApplication::restoreOverrideCursor(); }

// An invalid fixed moment falls back to the live clock.
QDateTime Ahora() { return momentoFijo().isValid() ? momentoFijo() : QDateTime::currentDateTime(); }

QDate Hoy() { return Ahora().date(); }

void FijaAhora(const QDateTime& momento) { momentoFijo() = momento; }

}  // namespace korva
