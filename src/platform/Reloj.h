#pragma once
// The hourglass pointer while a step runs, back to normal however it ends;
// and the program's clock, which a test may stop at a moment of its own.

#include <QDateTime>

namespace korva {

class Reloj {
  public:
    Reloj();
    ~Reloj();
    Reloj(const Reloj&) = delete;
    Reloj& operator=(const Reloj&) = delete;
};

// The current date and time: the workstation's, or the moment fixed by
// FijaAhora.
QDateTime Ahora();
QDate Hoy();
// Fixes the clock at `momento`; an invalid one gives the real clock back.
void FijaAhora(const QDateTime& momento);

}  // namespace korva
