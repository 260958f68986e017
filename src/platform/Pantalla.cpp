#include "platform/Pantalla.h"

#include <QApplication>
#include <QLayout>
#include <QPointer>
#include <QResizeEvent>
#include <QScreen>
#include <QWidget>
#include <QWindow>

namespace korva {

namespace {

QRect& areaFijada() {
    static QRect a;
    return a;
}

std::optional<QMargins>& marcoFijado() {
    static std::optional<QMargins> m;
    return m;
}

// Windows the window system draws no frame around.
bool sinMarco(const QWidget* w) {
    const Qt::WindowType tipo = w->windowType();
    return w->windowFlags().testFlag(Qt::FramelessWindowHint) || tipo == Qt::Popup || tipo == Qt::ToolTip ||
           tipo == Qt::SplashScreen;
}

// The frame the window system has put around `w` so far: none before it has
// framed the window (on X11 not before the window manager has taken it, some
// time after it was shown, at times only after it is on the screen). Asked
// of the window system's window: the widget's own record of it is only
// brought up to date at the window's next move or resize. A frame read while
// the window manager is still putting its frame around the window may come
// out negative: none known yet.
QMargins marcoPuesto(const QWidget* w) {
    if (marcoFijado()) return w->windowHandle() && !sinMarco(w) ? *marcoFijado() : QMargins();
    auto valido = [](const QMargins& m) {
        return m.left() >= 0 && m.top() >= 0 && m.right() >= 0 && m.bottom() >= 0 ? m : QMargins();
    };
    if (const QWindow* v = w->windowHandle()) {
        const QMargins m = valido(v->frameMargins());
        if (!m.isNull()) return m;
    }
    const QRect f = w->frameGeometry();
    const QRect g = w->geometry();
    return valido({g.left() - f.left(), g.top() - f.top(), f.right() - g.right(), f.bottom() - g.bottom()});
}

const char* const kVigia = "korvaVigiaPantalla";

// Places a window and then watches it for as long as it lives: the frame the
// window system really puts around it, once it has, and the window's growth
// when its contents need more room (a longer text, lines made when it first
// shows), which would otherwise push its far edges off the screen.
class Vigia : public QObject {
  public:
    explicit Vigia(QWidget* w) : QObject(w), w_(w) {
        setObjectName(QLatin1String(kVigia));
        w->installEventFilter(this);
    }

    static Vigia* de(QWidget* w) {
        if (auto* v = w->findChild<QObject*>(QLatin1String(kVigia), Qt::FindDirectChildrenOnly))
            return static_cast<Vigia*>(v);
        return new Vigia(w);
    }

    void ubica(const QRect& trabajo, const QWidget* principal) {
        trabajo_ = trabajo;
        principal_ = principal;
        // Until the window system tells its frame, the window is placed with
        // a frame foreseen, and placed again once the real one is known.
        porVer_ = marcoPuesto(w_).isNull() && !sinMarco(w_);
        coloca(trabajo_, AreaPantalla(principal ? principal : w_));
        vigilaVentana();
    }

    bool eventFilter(QObject* o, QEvent* e) override {
        if (o == w_) {
            if (e->type() == QEvent::Show)
                vigilaVentana();
            else if (e->type() == QEvent::Resize && creceSola(*static_cast<QResizeEvent*>(e)))
                corrige();
        } else if (porVer_ && !colocando_ && ventana_ && ventana_->isExposed() &&
                   (e->type() == QEvent::Expose || e->type() == QEvent::Move ||
                    e->type() == QEvent::Resize)) {
            // On the screen, or moved by the window system since: framed by
            // now, unless its frame is still unknown (then the next move tells).
            enmarcada();
        }
        return false;
    }

  private:
    // Its frame whole inside `area`, centred over `trabajo`, at size `tamano`
    // (its own when not given).
    void coloca(const QRect& trabajo, const QRect& area, QSize tamano = {}) {
        colocando_ = true;
        // The size its layout gives it once laid out, not the size it had before.
        if (QLayout* l = w_->layout()) l->activate();
        if (!w_->testAttribute(Qt::WA_Resized)) w_->adjustSize();
        if (!tamano.isValid()) tamano = w_->size();
        deseado_ = tamano;
        previsto_ = MarcoVentana(w_, principal_);
        const QRect r =
            UbicacionVentana(tamano, w_->minimumSize(), previsto_, trabajo.isEmpty() ? area : trabajo, area);
        // Also where nothing changes: a dialog given its place opens there,
        // not wherever the toolkit would centre it.
        w_->setGeometry(r);
        colocando_ = false;
    }

    // The window system has told the frame it put around the window, before
    // the user could have moved it: a frame other than the one it was
    // placed with places it again where it was meant to open, at the size it
    // was to have (a frame foreseen larger than the real one made it smaller).
    void enmarcada() {
        const QMargins real = marcoPuesto(w_);
        if (real.isNull()) return;
        porVer_ = false;
        if (w_->windowState() & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen)) return;
        if (real != previsto_)
            coloca(trabajo_, AreaPantalla(principal_ ? principal_.data() : w_), deseado_);
        else
            corrige();
    }

    // A frame that leaves the area is brought back: before the user has seen
    // the window, to where it was meant to open; afterwards, as near as it stands.
    void corrige() {
        if (colocando_ || !w_->isVisible() ||
            (w_->windowState() & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen)))
            return;
        const QRect area = AreaPantalla(porVer_ && principal_ ? principal_.data() : w_);
        const QRect marco = w_->geometry().marginsAdded(MarcoVentana(w_, principal_));
        if (area.contains(marco)) return;
        coloca(porVer_ ? trabajo_ : marco, area);
    }

    // Grown to a larger least size: its contents asked for the room. A size
    // the user or the program gives it is left alone.
    bool creceSola(const QResizeEvent& e) const {
        const QSize n = e.size();
        const QSize a = e.oldSize();
        const QSize m = w_->minimumSize();
        return a.isValid() && ((n.width() > a.width() && n.width() == m.width()) ||
                               (n.height() > a.height() && n.height() == m.height()));
    }

    // The window system's window of the widget exists once it is shown (and
    // is made anew when its kind changes): its exposure, and its moves after
    // that, tell when the frame is known.
    void vigilaVentana() {
        QWindow* v = w_->windowHandle();
        if (!v || v == ventana_) return;
        if (ventana_) ventana_->removeEventFilter(this);
        ventana_ = v;
        v->installEventFilter(this);
    }

    QWidget* w_;
    QPointer<QWindow> ventana_;
    QPointer<const QWidget> principal_;
    QRect trabajo_;
    QMargins previsto_;  // the frame it was placed with
    QSize deseado_;      // the size its last placement asked for
    bool porVer_ = false;
    bool colocando_ = false;
};

}  // namespace

QRect AreaPantalla(const QWidget* principal) {
    if (!areaFijada().isEmpty()) return areaFijada();
    const QScreen* s =
        principal && principal->screen() ? principal->screen() : QGuiApplication::primaryScreen();
    return s ? s->availableGeometry() : QRect(0, 0, 1366, 768);
}

void FijaAreaPantalla(const QRect& area) { areaFijada() = area; }

QMargins MarcoVentana(const QWidget* w, const QWidget* principal) {
    if (sinMarco(w)) return {};
    const QMargins propio = marcoPuesto(w);
    if (!propio.isNull()) return propio;
    auto enmarcada = [w](const QWidget* o) {
        return o && o != w && o->isWindow() && o->isVisible() && !sinMarco(o) && !marcoPuesto(o).isNull();
    };
    if (enmarcada(principal)) return marcoPuesto(principal);
    for (const QWidget* o : QApplication::topLevelWidgets())
        if (enmarcada(o)) return marcoPuesto(o);
    // Nothing framed yet: a frame assumed, rather than none, which would put
    // the title bar above the screen's top edge.
    return kMarcoSupuesto;
}

void FijaMarcoSistema(const std::optional<QMargins>& marco) { marcoFijado() = marco; }

QRect UbicacionVentana(const QSize& tamano, const QSize& minimo, const QMargins& marco, const QRect& trabajo,
                       const QRect& pantalla) {
    const QSize borde(marco.left() + marco.right(), marco.top() + marco.bottom());
    // The frame around the client area: both fit the screen area together.
    QRect r(QPoint(0, 0), tamano.boundedTo(pantalla.size() - borde).expandedTo(minimo) + borde);
    r.moveCenter(trabajo.center());
    // Whole on the screen: the right and bottom edges first, so that a
    // window larger than the screen keeps its top left corner (and its
    // title bar) in sight.
    if (r.right() > pantalla.right()) r.moveRight(pantalla.right());
    if (r.bottom() > pantalla.bottom()) r.moveBottom(pantalla.bottom());
    if (r.left() < pantalla.left()) r.moveLeft(pantalla.left());
    if (r.top() < pantalla.top()) r.moveTop(pantalla.top());
    return r.marginsRemoved(marco);
}

void UbicaEnPantalla(QWidget* w, const QRect& trabajo, const QWidget* principal) {
    Vigia::de(w)->ubica(trabajo, principal);
}

void MuestraSobreActiva(QWidget* w) {
    const QWidget* activa = QApplication::activeWindow();
    const bool otra = activa && activa != w;
    UbicaEnPantalla(w, otra ? activa->frameGeometry() : QRect(), otra ? activa : nullptr);
    w->show();
    w->raise();
}

}  // namespace korva
