#pragma once
// The right of an action that writes, asked where the action runs.

#include <QString>

class QWidget;

namespace korva {

// The logged-in profile's right to program key `programa` (`total`: the full
// right, the one "Grabar" asks). Refused: the window shows the refusal and the
// answer is false. A disabled button or menu item is not enough: a key, or a
// window opened before the profile changed, would still reach the action.
bool PideDerecho(QWidget* ventana, const QString& programa, bool total = true);

}  // namespace korva
