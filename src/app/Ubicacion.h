#pragma once
// Where a window of the program opens: whole on the screen the main window
// is on, over the main window's working area, and never larger than that
// screen's available area (a window that would not fit is made smaller, down
// to what its own layout needs).

#include <QRect>

class QWidget;

namespace korva {

// Places every window of the window table as it is shown for the first time
// (the main window itself excepted), for the life of `principal`.
void UbicaVentanas(QWidget* principal);

// The screen area windows must fit in: the available area of the main
// window's screen. Tests may set another one (an empty rectangle: the real one).
QRect AreaPantalla(const QWidget* principal);
void FijaAreaPantalla(const QRect& area);

// The window's place and size for a screen area and the main window's working
// area: centred over the working area, moved and shrunk to lie whole inside
// the screen area. `minimo` is the least size the window's layout accepts.
QRect UbicacionVentana(const QSize& tamano, const QSize& minimo, const QRect& trabajo, const QRect& pantalla);

}  // namespace korva
