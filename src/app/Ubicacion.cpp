/*
 * Installs one application-wide event filter that places each window the first time it is shown:
 * the main window itself, and any window in the loaded-window table, gets a dynamic property so
 * later shows are not placed again, and is passed to UbicaEnPantalla with the main window's
 * central area as its target.
 */
#include "app/Ubicacion.h"

#include <QApplication>
#include <QEvent>
#include <QMainWindow>
#include <QPointer>
#include <QWidget>

#include "comun/Ventanas.h"
#include "platform/Pantalla.h"

namespace korva {

namespace {

const char* const kUbicada = "korvaUbicada";

class Ubicador : public QObject {
  public:
    explicit Ubicador(QWidget* principal) : QObject(principal), principal_(principal) {}

    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() != QEvent::Show || !o->isWidgetType()) return false;
        auto* w = static_cast<QWidget*>(o);
        if (!w->isWindow() || w->property(kUbicada).toBool()) return false;
        if (w != principal_ && !Ventanas::cargadas().contains(w)) return false;
        w->setProperty(kUbicada, true);
        ubica(w);
        return false;
    }

  private:
    // The main window over the whole area, every other window over the main
    // window's working area.
    void ubica(QWidget* w) const {
        QRect trabajo;
        // The target stays an empty rectangle when the main window itself is being placed, or when
        // the main window is gone or hidden.
        if (w != principal_ && principal_ && principal_->isVisible()) {
            const auto* mw = qobject_cast<QMainWindow*>(principal_.data());
            const QWidget* centro = mw && mw->centralWidget() ? mw->centralWidget() : principal_.data();
            trabajo = QRect(centro->mapToGlobal(QPoint(0, 0)), centro->size());
        }
        UbicaEnPantalla(w, trabajo, principal_);
    }

    QPointer<QWidget> principal_;
};

}  // namespace

void UbicaVentanas(QWidget* principal) { qApp->installEventFilter(new Ubicador(principal)); }

}  // namespace korva
