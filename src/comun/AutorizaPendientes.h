#pragma once
// The typed call the main window makes on the requisition authorisation
// window when the user asks to see what waits for him: that window
// implements this interface (besides being a QWidget), and the main window
// reaches it through the window table, never by a control's or a routine's
// name.

#include <QString>

namespace korva {

class AutorizaPendientes {
  public:
    virtual ~AutorizaPendientes() = default;
    // Names `autorizador` in the window's authoriser list and rebuilds its
    // tree for him.
    virtual void MuestraPendientesDe(const QString& autorizador) = 0;
};

}  // namespace korva
