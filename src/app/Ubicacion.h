#pragma once
// Where a window of the program opens: whole on the screen the main window
// is on, frame included, over the main window's working area, and never
// larger than that screen's available area (a window that would not fit is
// made smaller, down to what its own layout needs).

#include <QRect>

#include "platform/Pantalla.h"

class QWidget;

namespace korva {

// Places the main window `principal` and every window of the window table as
// each is shown for the first time, for the life of `principal`.
void UbicaVentanas(QWidget* principal);

}  // namespace korva
