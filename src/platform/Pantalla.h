#pragma once
// The screen area the program's windows must fit in, and where a window
// goes in it: whole on the screen, never larger than its available area (a
// window that would not fit is made smaller, down to what its own layout needs).

#include <QRect>

class QWidget;

namespace korva {

// The screen area windows must fit in: the available area of the screen of
// `principal` (or the primary screen). Tests may set another one (an empty
// rectangle: the real one).
QRect AreaPantalla(const QWidget* principal);
void FijaAreaPantalla(const QRect& area);

// The window's place and size for a screen area and the main window's working
// area: centred over the working area, moved and shrunk to lie whole inside
// the screen area. `minimo` is the least size the window's layout accepts.
QRect UbicacionVentana(const QSize& tamano, const QSize& minimo, const QRect& trabajo, const QRect& pantalla);

// Places a shown top-level window (its frame included) whole inside the screen
// area of `principal` (or its own), centred over `trabajo` (the whole area when empty).
void UbicaEnPantalla(QWidget* w, const QRect& trabajo = {}, const QWidget* principal = nullptr);

}  // namespace korva
