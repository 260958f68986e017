// The balloon hint: placement, focus, buttons and its own clock.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "comun/MsgC.h"
#include "support/Conductor.h"

using namespace korva;
using korva::prueba::Conductor;

namespace {

// A test window with two named line edits; each hint points at one of them.
struct Ventana : QWidget {
    Ventana() {
        setObjectName(QStringLiteral("Prueba"));
        auto* l = new QVBoxLayout(this);
        campo = new QLineEdit(this);
        campo->setObjectName(QStringLiteral("MemVar_1"));
        otro = new QLineEdit(this);
        otro->setObjectName(QStringLiteral("MemVar_2"));
        l->addWidget(campo);
        l->addWidget(otro);
    }
    QLineEdit* campo;
    QLineEdit* otro;
};

// A plain hint shows the text with no buttons, runs a 2500 ms timer and leaves focus in the field,
// so the user can keep typing; the timer's tick hides it, and the next hint for the same window
// reuses the same MsgC found through AvisoDe.
TEST(MsgCTest, PlainHintKeepsFocusAndClosesOnItsClock) {
    Ventana v;
    v.move(400, 400);
    Conductor c(&v);
    c.escribe(QStringLiteral("MemVar_1"), QStringLiteral("ab"));
    MuestraAviso(&v, v.campo, QStringLiteral("Se requiere valor existente, en tabla relacionada"));
    // Lets the queued show and placement events run before the checks.
    QApplication::processEvents();
    MsgC* aviso = AvisoDe(&v);
    ASSERT_NE(aviso, nullptr);
    EXPECT_TRUE(aviso->isVisible());
    EXPECT_EQ(aviso->MsgText->text(), QStringLiteral("Se requiere valor existente, en tabla relacionada"));
    EXPECT_EQ(aviso->Timer1->interval(), 2500);
    EXPECT_TRUE(aviso->Timer1->isActive());
    for (QPushButton* b : aviso->Btn) EXPECT_FALSE(b->isVisible());
    // The user goes on typing in the field.
    EXPECT_EQ(QApplication::focusWidget(), v.campo);
    c.escribe(QStringLiteral("MemVar_1"), QStringLiteral("xyz"));
    EXPECT_EQ(v.campo->text(), QStringLiteral("xyz"));
    EXPECT_TRUE(aviso->isVisible());
    aviso->Timer1_Timer();  // the 2500 ms tick
    QApplication::processEvents();
    EXPECT_FALSE(aviso->isVisible());
    // The next hint of the same window reuses its own hint window.
    MuestraAviso(&v, v.otro, QStringLiteral("Fecha no valida"));
    EXPECT_EQ(AvisoDe(&v), aviso);
    EXPECT_TRUE(aviso->isVisible());
    EXPECT_EQ(aviso->MsgText->text(), QStringLiteral("Fecha no valida"));
}

// With the owner window at the screen origin, the hint's position must still be zero or more on
// both axes.
TEST(MsgCTest, NearTheScreenCornerStartsAtZero) {
    Ventana v;
    v.move(0, 0);
    Conductor c(&v);
    MuestraAviso(&v, v.campo, QStringLiteral("x"));
    MsgC* aviso = AvisoDe(&v);
    ASSERT_NE(aviso, nullptr);
    EXPECT_GE(aviso->x(), 0);
    EXPECT_GE(aviso->y(), 0);
}

// AvisoDe keeps one hint per owner window, so two windows get two separate hints, each showing its
// own text.
TEST(MsgCTest, TwoWindowsShowTheirOwnHints) {
    Ventana a, b;
    Conductor ca(&a), cb(&b);
    MuestraAviso(&a, a.campo, QStringLiteral("uno"));
    MuestraAviso(&b, b.campo, QStringLiteral("dos"));
    ASSERT_NE(AvisoDe(&a), nullptr);
    ASSERT_NE(AvisoDe(&b), nullptr);
    EXPECT_NE(AvisoDe(&a), AvisoDe(&b));
    EXPECT_TRUE(AvisoDe(&a)->isVisible());
    EXPECT_TRUE(AvisoDe(&b)->isVisible());
    EXPECT_EQ(AvisoDe(&a)->MsgText->text(), QStringLiteral("uno"));
}

struct CasoBotones {
    int tipo;
    bool si, no, cerrar, reloj;
    int boton;      // button pressed
    int respuesta;  // Response afterwards
};

// Traced rows: type 99 shows only Cerrar, with no timer, and clicking it leaves Response at 2.
// Types 4, 5 and 12 show Si and No with the timer running, and Si gives 6 while No gives 7. Types
// 0 and 3 show no buttons, run the timer, and leave Response at 0.
TEST(MsgCTest, ButtonTypes) {
    const CasoBotones casos[] = {
        {99, false, false, true, false, 2, 2}, {4, true, true, false, true, 0, 6},
        {5, true, true, false, true, 1, 7},    {12, true, true, false, true, 0, 6},
        {0, false, false, false, true, -1, 0}, {3, false, false, false, true, -1, 0},
    };
    for (const auto& k : casos) {
        Ventana v;
        Conductor c(&v);
        MuestraAviso(&v, v.campo, QStringLiteral("¿Seguro?"), k.tipo);
        MsgC* a = AvisoDe(&v);
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(a->Btn[0]->isVisible(), k.si) << k.tipo;
        EXPECT_EQ(a->Btn[1]->isVisible(), k.no) << k.tipo;
        EXPECT_EQ(a->Btn[2]->isVisible(), k.cerrar) << k.tipo;
        EXPECT_EQ(a->Timer1->isActive(), k.reloj) << k.tipo;
        if (k.si) {
            EXPECT_EQ(a->Btn[0]->text(), QStringLiteral("&Si"));
        }
        if (k.no) {
            EXPECT_EQ(a->Btn[1]->text(), QStringLiteral("&No"));
        }
        if (k.cerrar) {
            EXPECT_EQ(a->Btn[2]->text(), QStringLiteral("&Cerrar"));
        }
        // A button value of -1 means nothing is clicked, so the hint stays up and Response keeps
        // 0.
        if (k.boton >= 0) {
            a->Btn[k.boton]->click();
            QApplication::processEvents();
            EXPECT_FALSE(a->isVisible()) << k.tipo;
        }
        EXPECT_EQ(a->Response, k.respuesta) << k.tipo;
    }
}

TEST(MsgCTest, TheBalloonIsItsOwnShapeDrawnOpaque) {
    // Without a compositor a translucent window shows black where the screen
    // should show: the hint is a shaped window that paints all of itself.
    Ventana v;
    Conductor c(&v);
    MuestraAviso(&v, v.campo, QStringLiteral("Se requiere valor existente, en tabla relacionada"));
    MsgC* a = AvisoDe(&v);
    ASSERT_NE(a, nullptr);
    EXPECT_FALSE(a->testAttribute(Qt::WA_TranslucentBackground));
    // The mask is the window's shape: points outside it are not part of the window at all.
    const QRegion forma = a->mask();
    ASSERT_FALSE(forma.isEmpty());
    // The body and the pointer's tip are the window; the corners and the
    // room beside the pointer are not.
    for (const QPoint p : {QPoint(150, 60), QPoint(96, 145), QPoint(20, 120)})
        EXPECT_TRUE(forma.contains(p)) << p.x() << "," << p.y();
    // The top corners, and the low points to either side of the pointer, must fall outside the
    // shape.
    for (const QPoint p : {QPoint(0, 0), QPoint(MsgC::kAncho - 1, 0), QPoint(10, 148), QPoint(250, 148)})
        EXPECT_FALSE(forma.contains(p)) << p.x() << "," << p.y();
    // Inside, the balloon's own yellow, not black.
    const QImage imagen = a->grab().toImage();
    // grab returns device pixels, so the logical point is scaled by devicePixelRatio before it is
    // read.
    const QColor centro = imagen.pixelColor(QPoint(150, 120) * imagen.devicePixelRatio());
    EXPECT_EQ(centro, QColor(255, 255, 200));
}

}  // namespace
