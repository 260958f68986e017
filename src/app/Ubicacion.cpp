#include "app/Ubicacion.h"

#include <QApplication>
#include <QEvent>
#include <QMainWindow>
#include <QPointer>
#include <QScreen>
#include <QWidget>

#include "comun/Ventanas.h"

namespace korva {

namespace {

QRect& areaFijada() {
    static QRect a;
    return a;
}

const char* const kUbicada = "korvaUbicada";

class Ubicador : public QObject {
  public:
    explicit Ubicador(QWidget* principal) : QObject(principal), principal_(principal) {}

    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() != QEvent::Show || !o->isWidgetType()) return false;
        auto* w = static_cast<QWidget*>(o);
        if (!w->isWindow() || w == principal_ || w->property(kUbicada).toBool()) return false;
        if (!Ventanas::cargadas().contains(w)) return false;
        w->setProperty(kUbicada, true);
        ubica(w);
        return false;
    }

  private:
    void ubica(QWidget* w) const {
        const QRect pantalla = AreaPantalla(principal_);
        QRect trabajo = pantalla;
        if (principal_ && principal_->isVisible()) {
            const auto* mw = qobject_cast<QMainWindow*>(principal_.data());
            const QWidget* centro = mw && mw->centralWidget() ? mw->centralWidget() : principal_.data();
            trabajo = QRect(centro->mapToGlobal(QPoint(0, 0)), centro->size());
        }
        // The frame the window system adds counts against the screen.
        const QSize marco = w->frameGeometry().size() - w->geometry().size();
        const QSize minimo = w->minimumSizeHint().expandedTo(w->minimumSize());
        const QRect r = UbicacionVentana(w->frameGeometry().size(), minimo + marco, trabajo, pantalla);
        if (r.size() != w->frameGeometry().size()) w->resize(r.size() - marco);
        w->move(r.topLeft());
    }

    QPointer<QWidget> principal_;
};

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

void UbicaVentanas(QWidget* principal) { qApp->installEventFilter(new Ubicador(principal)); }

}  // namespace korva
