#include "platform/Pantalla.h"

#include <QApplication>
#include <QLayout>
#include <QScreen>
#include <QWidget>

namespace korva {

namespace {

QRect& areaFijada() {
    static QRect a;
    return a;
}

}  // namespace

QRect AreaPantalla(const QWidget* principal) {
    if (!areaFijada().isEmpty()) return areaFijada();
    const QScreen* s =
        principal && principal->screen() ? principal->screen() : QGuiApplication::primaryScreen();
    return s ? s->availableGeometry() : QRect(0, 0, 1366, 768);
}

void FijaAreaPantalla(const QRect& area) { areaFijada() = area; }

QRect UbicacionVentana(const QSize& tamano, const QSize& minimo, const QRect& trabajo,
                       const QRect& pantalla) {
    QSize t = tamano.boundedTo(pantalla.size()).expandedTo(minimo);
    QRect r(QPoint(0, 0), t);
    r.moveCenter(trabajo.center());
    // Whole on the screen: the right and bottom edges first, so that a
    // window larger than the screen keeps its top left corner (and its
    // title bar) in sight.
    if (r.right() > pantalla.right()) r.moveRight(pantalla.right());
    if (r.bottom() > pantalla.bottom()) r.moveBottom(pantalla.bottom());
    if (r.left() < pantalla.left()) r.moveLeft(pantalla.left());
    if (r.top() < pantalla.top()) r.moveTop(pantalla.top());
    return r;
}

void UbicaEnPantalla(QWidget* w, const QRect& trabajo, const QWidget* principal) {
    const QRect pantalla = AreaPantalla(principal ? principal : w);
    // The size its layout gives it once laid out, not the size it had before.
    if (QLayout* l = w->layout()) l->activate();
    // The frame the window system adds counts against the screen.
    const QSize marco = w->frameGeometry().size() - w->geometry().size();
    const QSize minimo = w->minimumSizeHint().expandedTo(w->minimumSize());
    const QRect r = UbicacionVentana(w->frameGeometry().size(), minimo + marco,
                                     trabajo.isEmpty() ? pantalla : trabajo, pantalla);
    if (r.size() != w->frameGeometry().size()) w->resize(r.size() - marco);
    w->move(r.topLeft());
}

}  // namespace korva
