#pragma once
// The main window: the login panel, the menus and toolbars that open every
// other window, the unloading at exit and the pending-requisition timer.

#include <QDateTime>
#include <QMainWindow>
#include <functional>

#include "platform/Db.h"

class QFrame;
class QLabel;
class QLineEdit;
class QMenu;
class QTimer;
class QToolBar;

namespace korva {

namespace menu {
struct EntradaMenu;
struct BotonBarra;
enum class Preset;
}  // namespace menu

class Menu : public QMainWindow {
    Q_OBJECT
  public:
    Menu();
    ~Menu() override;

    // The start-up work: the previous-instance warning, the settings file,
    // the one connection, the report folder, the background picture. False
    // when the program should end: no settings file was found and none was
    // made (an installed program offers to write the shipped one).
    bool Carga();

    // Login panel.
    QFrame* SSPanel2 = nullptr;
    QLineEdit* oUsuario = nullptr;
    QLineEdit* oClave = nullptr;
    QLabel* Label4 = nullptr;  // server name
    QLabel* Label7 = nullptr;  // database name
    QLabel* Image2 = nullptr;  // background picture, covering the window undistorted
    QLabel* Image3 = nullptr;  // the window's own banner
    QToolBar* Toolbar1 = nullptr;
    QToolBar* Toolbar2 = nullptr;
    QToolBar* Toolbar3 = nullptr;
    QTimer* Timer1 = nullptr;  // the pending-requisition check, every 10 s from login
    // The pause after a wrong password, longer after each one: no password is
    // checked while it runs.
    QTimer* TimerClave = nullptr;
    static constexpr int kPausaClaveMs = 1000;
    static constexpr int kMayorPausaClaveMs = 30000;

    // The stored password hash of the user found by the last lookup.
    QString xClave;
    // The count stored at the end of the last tick, and when the last
    // reminder was asked (invalid until the first one).
    int nUltimaCuenta = 0;
    QDateTime dUltimoAviso;
    // The time the check goes by; tests set a clock of their own.
    std::function<QDateTime()> Reloj;

    // Disables the top menus, their items and every toolbar button.
    void HabilitaMenus(bool habilitar);
    bool Ingresado() const { return ingresado_; }
    // The user signed in must still replace his initial password.
    bool ClaveInicialPendiente() const;

    // The login steps, as the panel's events run them.
    void BuscaUsuario();
    void VerificaClave();

    // "Establecer Impresora" and "Presupuesto Filtros Para PM's": the report
    // engine's printer choice and its direct print are connected here.
    void EstablecerImpresora();
    void PresupuestoFiltros();
    // "Salida": closes every window, then the connection; the program ends.
    void Salida();

    // Shows a window of the program (made or brought to the front),
    // application-modal when asked and when it is not already shown.
    static void MuestraVentana(QWidget* w, bool modal);

  public slots:
    // One tick of Timer1.
    void Timer1_Timer();

  protected:
    bool eventFilter(QObject* o, QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

  private:
    void creaPanelLogin();
    void creaMenus();
    void creaBarras();
    void completaIngreso();
    // Clears the user of the last lookup from the program-wide state.
    void olvidaUsuario();
    // After login: the menus set by the permission passes, the timer started.
    void habilitaTrasIngreso();
    // A user who must choose a new password first gets the password change only.
    void esperaClaveNueva();
    void pasesDeAcceso();
    void ejecuta(const menu::EntradaMenu& e);
    void ejecuta(const menu::BotonBarra& b);
    void abreVentana(const char* nombre, bool modal, menu::Preset preset, bool callaErrores);
    void preguntaPendientes();
    void abreAutorizaRequisiciones();
    QDateTime ahora() const;
    QAction* item(const char* nombre) const;
    QAction* boton(const char* clave) const;
    static void ponMenu(QMenu* m, bool habilitado);

    Consulta oRsUsuarios;
    QList<QMenu*> menusSuperiores_;
    QList<QAction*> items_;
    QList<QAction*> botones_;
    bool ingresado_ = false;
    bool buscando_ = false;
    // The server and database of the settings: a connection that could not
    // be opened at start-up is tried again by each login.
    QString servidor_;
    QString base_;
    bool enDialogo_ = false;     // a question or an error of the check is open
    bool errorAvisado_ = false;  // the check's failure was shown; quiet until it works again
    int clavesErradas_ = 0;
    bool claveEnEspera_ = false;  // an Enter came during the pause after a wrong password
    bool descargado_ = false;
};

}  // namespace korva
