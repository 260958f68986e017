#pragma once
// The right of an action that writes, asked where the action runs.

#include <QString>

class QWidget;

namespace korva {

// Which flag of the profile's row for a program key an action asks.
// `Acceso`: what a menu key grants (a window opened from the menu, such as
// the placement window) and what a named right grants ("PuedeComprar").
// `Total`: the full right of a window whose toolbar is checked against its
// key, the one "Grabar" and "Borrar" ask.
enum class Alcance { Acceso, Total };

// The logged-in profile's right `alcance` to program key `programa`, read
// anew at each call. Refused: the window shows the refusal and the answer is
// false. A disabled button or menu item is not enough: a key, or a window
// opened before the profile changed, would still reach the action.
bool PideDerecho(QWidget* ventana, const QString& programa, Alcance alcance);

}  // namespace korva
