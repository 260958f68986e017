#pragma once
// The screen area the program's windows must fit in, and where a window
// goes in it: whole on the screen with the frame the window system draws
// around it (title bar and borders), never larger than the available area (a
// window that would not fit is made smaller, down to what its own layout needs).

#include <QMargins>
#include <QRect>
#include <optional>

class QWidget;

namespace korva {

// The screen area windows must fit in: the available area of the screen of
// `principal` (or the primary screen). Tests may set another one (an empty
// rectangle: the real one).
QRect AreaPantalla(const QWidget* principal);
void FijaAreaPantalla(const QRect& area);

// The frame the window system draws around window `w`: its own once the
// window system has framed it. Until then (a window about to be shown, or
// just shown) the frame of a window already framed, `principal` first,
// stands for it: the window system frames the program's windows alike. When
// no window is framed yet (the first one the program shows, the main window
// at start), `kMarcoSupuesto`.
QMargins MarcoVentana(const QWidget* w, const QWidget* principal = nullptr);

// A frame as window managers commonly draw one (a title bar and thin
// borders), on the generous side: placed with it, a window's title bar is on
// the screen under any of them until its real frame is known.
inline constexpr QMargins kMarcoSupuesto(8, 36, 8, 8);

// Tests: the frame the window system reports for every framed window (an
// empty optional: the platform's own; a null frame: none known yet, as
// before the window manager has framed a window).
void FijaMarcoSistema(const std::optional<QMargins>& marco);

// Where a window of client size `tamano` goes (its client area, as
// QWidget::setGeometry takes it) so that, with the frame `marco` around it,
// it lies whole inside the screen area `pantalla`, centred over `trabajo`:
// moved and shrunk as needed, never below `minimo`, the least client size its
// layout accepts (a window that cannot fit keeps its title bar in sight).
QRect UbicacionVentana(const QSize& tamano, const QSize& minimo, const QMargins& marco, const QRect& trabajo,
                       const QRect& pantalla);

// Places the top-level window `w`, shown or about to be shown, with its frame
// whole inside the screen area of `principal` (or its own), centred over
// `trabajo` (the whole area when empty). Every window of the program is
// placed through here. The window is then watched: as soon as the window
// system tells its real frame (on X11 that may come after the window is on
// the screen, at a later move), a frame other than the one foreseen places
// it again, as meant, and when it grows because its contents need more room
// it is kept inside the area.
void UbicaEnPantalla(QWidget* w, const QRect& trabajo = {}, const QWidget* principal = nullptr);

// Shows the window `w` not shown yet (a report's preview), placed first over
// the window active now (the one that opened it), or over the whole area.
void MuestraSobreActiva(QWidget* w);

}  // namespace korva
