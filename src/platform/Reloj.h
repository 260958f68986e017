#pragma once
// The hourglass pointer while a step runs, back to normal however it ends.

#include <QApplication>

namespace korva {

class Reloj {
  public:
    Reloj() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~Reloj() { QApplication::restoreOverrideCursor(); }
    Reloj(const Reloj&) = delete;
    Reloj& operator=(const Reloj&) = delete;
};

}  // namespace korva
