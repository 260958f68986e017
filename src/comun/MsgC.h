#pragma once
// The balloon hint: a short text beside a control of another window, shown on
// top without taking the focus, closing itself after 2500 ms. Each window that
// shows hints owns one of its own (MuestraAviso makes it at the first hint).

#include <QWidget>

class QLabel;
class QPushButton;
class QTimer;

namespace korva {

class MsgC : public QWidget {
    Q_OBJECT
  public:
    // `dueno` owns the hint: it lives and dies with that window.
    explicit MsgC(QWidget* dueno);

    // Places the hint beside `dControl` of `dForm` and shows it.
    // TypeOfButton 99: a "&Cerrar" button and no closing by itself; the bit
    // worth 4 set: "&Si" and "&No" buttons; anything else: a plain hint.
    // `dcontrolAux` is accepted for callers that name the control's container;
    // the position comes from the control itself, containers included.
    void SetPos(QWidget* dForm, QWidget* dControl, const QString& sMsg, int TypeOfButton = 0,
                QWidget* dcontrolAux = nullptr);

    // The button last pressed: 6 "&Si", 7 "&No", 2 "&Cerrar".
    int Response = 0;

    QLabel* MsgText = nullptr;
    QPushButton* Btn[3] = {};
    QTimer* Timer1 = nullptr;  // 2500 ms, single shot

    // The timer's tick: closes the hint. Public so tests drive the clock.
    void Timer1_Timer();

    static constexpr int kAncho = 299;  // 4485 twips
    static constexpr int kAlto = 152;   // 2280 twips
    static constexpr int kIntervalo = 2500;

  protected:
    void paintEvent(QPaintEvent*) override;

  private:
    void pulsado(int i);
    int tipo_ = 0;
};

// Shows `sMsg` beside `dControl` through the hint window of `dForm` (made at
// the first call). Every window's hints go through here.
void MuestraAviso(QWidget* dForm, QWidget* dControl, const QString& sMsg, int TypeOfButton = 0,
                  QWidget* dcontrolAux = nullptr);

// The hint window of `dForm`, or nullptr when it never showed one.
MsgC* AvisoDe(QWidget* dForm);

}  // namespace korva
