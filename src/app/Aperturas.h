#pragma once
// The windows the program can open by name. The main window's menu items and
// toolbar keys, and the windows that open others, go through this table; a
// name without an entry has no window yet, and its menu item stays disabled.

#include <QString>
#include <QStringList>
#include <functional>

class QWidget;

namespace korva {

// The one instance of the window of that name (made when there is none, not
// shown); nullptr when the program has no window of that name.
QWidget* VentanaPorNombre(const QString& nombre);

// Whether the program has a window of that name.
bool ExisteVentana(const QString& nombre);

// Every window name the table knows, in its order.
QStringList NombresVentanas();

// Adds a window by name at run time, ahead of the table (an empty `crea`
// removes it again). Tests stand windows of their own in for windows the
// program does not have yet.
void RegistraVentana(const QString& nombre, std::function<QWidget*()> crea);

}  // namespace korva
