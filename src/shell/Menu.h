#pragma once
// The main window: the login panel, the menus and toolbars that open every
// other window, the pending-requisition timer.

#include <QMainWindow>

class QFrame;
class QLabel;
class QLineEdit;

namespace korva {

class Menu : public QMainWindow {
    Q_OBJECT
public:
    Menu();
    ~Menu() override;

    // Login panel.
    QFrame* SSPanel2 = nullptr;
    QLineEdit* oUsuario = nullptr;
    QLineEdit* oClave = nullptr;
    QLabel* Label4 = nullptr;  // server name
    QLabel* Label7 = nullptr;  // database name
    QLabel* Image2 = nullptr;  // background picture

    // The count of pending requisitions last announced.
    int RequisicionesPendientes = 0;

    // Disables (or enables) the top menus and every toolbar button.
    void HabilitaMenus(bool habilitar);

private:
    void creaPanelLogin();
    void cargar();
};

}  // namespace korva
