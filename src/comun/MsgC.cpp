#include "comun/MsgC.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

namespace korva {

namespace {
constexpr int kCuerpo = 135;  // height of the balloon's body, the pointer below it
constexpr int kPuntaX = 96;   // the pointer's tip, from the left edge
constexpr int kLineaBotones = 102;

// The balloon's outline: a rounded body with the pointer below it.
QPainterPath globo() {
    QPainterPath cuerpo;
    cuerpo.addRoundedRect(QRectF(0.5, 0.5, MsgC::kAncho - 1, kCuerpo), 14, 14);
    QPainterPath puntero;
    puntero.moveTo(kPuntaX - 6, kCuerpo - 1);
    puntero.lineTo(kPuntaX + 6, kCuerpo - 1);
    puntero.lineTo(kPuntaX, MsgC::kAlto - 1);
    puntero.closeSubpath();
    return cuerpo.united(puntero);
}
}  // namespace

MsgC::MsgC(QWidget* dueno)
    : QWidget(dueno, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                         Qt::WindowDoesNotAcceptFocus) {
    setObjectName(QStringLiteral("MsgC"));
    // A tool window that never activates: the caller's field keeps the caret.
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFocusPolicy(Qt::NoFocus);
    setFixedSize(kAncho, kAlto);
    // A shaped window, not a translucent one: without a compositor a
    // translucent window shows black where it should show the screen, while
    // a shape needs nothing of the desktop. The balloon is drawn opaque.
    setMask(QRegion(globo().toFillPolygon().toPolygon(), Qt::WindingFill));

    MsgText = new QLabel(this);
    MsgText->setObjectName(QStringLiteral("MsgText"));
    MsgText->setFont(QFont(QStringLiteral("Arial"), 9));
    MsgText->setWordWrap(true);
    MsgText->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    MsgText->setGeometry(8, 8, 281, 89);

    const int izquierda[3] = {8, 108, 206};
    for (int i = 0; i < 3; ++i) {
        Btn[i] = new QPushButton(this);
        Btn[i]->setObjectName(QStringLiteral("Btn(%1)").arg(i));
        Btn[i]->setFocusPolicy(Qt::NoFocus);
        Btn[i]->setFlat(true);
        Btn[i]->setGeometry(izquierda[i], 109, 87, 20);
        Btn[i]->hide();
        connect(Btn[i], &QPushButton::clicked, this, [this, i] { pulsado(i); });
    }

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(kIntervalo);
    Timer1->setSingleShot(true);
    connect(Timer1, &QTimer::timeout, this, &MsgC::Timer1_Timer);
}

void MsgC::SetPos(QWidget* dForm, QWidget* dControl, const QString& sMsg, int TypeOfButton,
                  QWidget* dcontrolAux) {
    Q_UNUSED(dcontrolAux);
    // A fresh hint each time: buttons hidden, the clock stopped.
    Timer1->stop();
    for (QPushButton* b : Btn) b->hide();

    // The pointer's tip touches the control's upper left part; the balloon
    // stands above it, and never leaves the screen's upper left edge.
    QPoint p;
    if (dControl)
        p = dControl->mapToGlobal(QPoint(0, 0));
    else if (dForm)
        p = dForm->mapToGlobal(QPoint(0, 0));
    int x = p.x() + 8 - kPuntaX;
    int y = p.y() + 4 - kAlto;
    if (x < 0) x = 0;
    if (y < 0) y = 0;
    move(x, y);

    tipo_ = TypeOfButton;
    if (TypeOfButton == 99) {
        Btn[2]->setText(QStringLiteral("&Cerrar"));
        Btn[2]->show();
    } else {
        if (TypeOfButton & 4) {
            Btn[0]->setText(QStringLiteral("&Si"));
            Btn[1]->setText(QStringLiteral("&No"));
            Btn[0]->show();
            Btn[1]->show();
        }
        Timer1->start();
    }
    MsgText->setText(sMsg);
    show();
    raise();
    update();
}

void MsgC::Timer1_Timer() {
    Timer1->stop();
    close();
}

void MsgC::pulsado(int i) {
    if (i == 2) {
        Response = 2;
    } else {
        if (!(tipo_ & 4)) return;
        Response = i == 0 ? 6 : 7;
    }
    Timer1->stop();
    close();
}

void MsgC::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(QColor(255, 255, 200));
    p.drawPath(globo());
    if (Btn[0]->isVisible() || Btn[2]->isVisible()) {
        p.setPen(QPen(QColor(160, 160, 160), 1));
        p.drawLine(8, kLineaBotones, kAncho - 8, kLineaBotones);
    }
}

MsgC* AvisoDe(QWidget* dForm) {
    if (!dForm) return nullptr;
    return dForm->findChild<MsgC*>(QStringLiteral("MsgC"), Qt::FindDirectChildrenOnly);
}

void MuestraAviso(QWidget* dForm, QWidget* dControl, const QString& sMsg, int TypeOfButton,
                  QWidget* dcontrolAux) {
    if (!dForm && dControl) dForm = dControl->window();
    if (!dForm) return;
    MsgC* aviso = AvisoDe(dForm);
    if (!aviso) aviso = new MsgC(dForm);
    aviso->SetPos(dForm, dControl, sMsg, TypeOfButton, dcontrolAux);
}

}  // namespace korva
