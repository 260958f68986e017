#pragma once
// The main window on a test database: users with hashed passwords, stand-in
// windows for the ones the menus open, and the login typed as a user does.

#include <QComboBox>
#include <QMap>
#include <QPointer>
#include <QVBoxLayout>
#include <QWidget>
#include <functional>

#include "platform/Clave.h"
#include "app/Aperturas.h"
#include "comun/AutorizaPendientes.h"
#include "comun/Estado.h"
#include "app/Menu.h"
#include "app/MenuTablas.h"
#include "comun/Ventanas.h"
#include "support/BaseDatosPrueba.h"

namespace korva::prueba {

// A window standing in for one of the program: named, single instance,
// deleted when closed. The requisition authorisation tree's stand-in has the
// combo and the procedure the pending check uses.
class VentanaFalsa : public QWidget, public AutorizaPendientes {
    Q_OBJECT
  public:
    explicit VentanaFalsa(const QString& nombre) {
        setObjectName(nombre);
        setWindowTitle(nombre);
        setAttribute(Qt::WA_DeleteOnClose);
        auto* l = new QVBoxLayout(this);
        Combo1 = new QComboBox(this);
        Combo1->setObjectName(QStringLiteral("Combo1"));
        Combo1->setEditable(true);
        l->addWidget(Combo1);
    }
    Q_INVOKABLE void ArmaCotizaciones() { armadoCon << Combo1->currentText(); }
    // As the authorisation window does: the authoriser named, the tree rebuilt.
    void MuestraPendientesDe(const QString& autorizador) override {
        Combo1->setEditText(autorizador);
        ArmaCotizaciones();
    }
    QComboBox* Combo1;
    QStringList armadoCon;  // the combo's text at each rebuild
};

class MenuPrueba : public PruebaBD {
  protected:
    void SetUp() override {
        PruebaBD::SetUp();
        if (HasFatalFailure()) return;
        // The administrator as the demo company has him: his initial password
        // signs him in without asking for a new one (that has its own test).
        db().ejecuta(QStringLiteral("UPDATE Usuarios_T SET CambiarClave = 0"));
    }
    void TearDown() override {
        Ventanas::descargaTodas();
        for (const QString& n : registradas_) RegistraVentana(n, {});
        for (auto& w : falsas_)
            if (w) delete w.data();
        PruebaBD::TearDown();
    }

    // A user with a hashed password in a profile (created when missing).
    void CreaUsuario(const QString& login, const QString& clave, const QString& perfil, int nivel = 1,
                     double salidas = 1000, double compras = 2000) {
        if (!db().existe(QStringLiteral("SELECT 1 FROM NombrePerfiles WHERE CodigoPerfil = ?"), {perfil}))
            db().ejecuta(
                QStringLiteral("INSERT INTO NombrePerfiles (CodigoPerfil, Descripcion) VALUES (?, ?)"),
                {perfil, perfil});
        db().ejecuta(
            QStringLiteral("INSERT INTO Usuarios_T (Login, Descripcion, Password, Perfil, NivelUsuario, "
                           "MontoMaximoSalidas, MontoMaximoCompras) VALUES (?, ?, ?, ?, ?, ?, ?)"),
            {login, login, hashClave(clave), perfil, nivel, salidas, compras});
    }
    // The profile's permission rows: program key and its Acceso flag.
    void Permite(const QString& perfil, const QList<QPair<QString, bool>>& filas) {
        int i = 0;
        for (const auto& [programa, acceso] : filas)
            db().ejecuta(QStringLiteral("INSERT INTO Acceso (Usuario, IdxId, Programa, Acceso, Total) "
                                        "VALUES (?, ?, ?, ?, 0)"),
                         {perfil, i++, programa, acceso});
    }

    // Stands a window in for `nombre` (its menu items and buttons open it).
    void Falsa(const QString& nombre, std::function<void()> alCargar = {}) {
        registradas_ << nombre;
        RegistraVentana(nombre, [this, nombre, alCargar]() -> QWidget* {
            if (alCargar) alCargar();
            QPointer<VentanaFalsa>& w = falsas_[nombre];
            if (!w) w = new VentanaFalsa(nombre);
            return w.data();
        });
    }
    // Stand-ins for every window the menus and toolbars name.
    void FalsasParaTodo() {
        for (const auto& e : menu::Arbol())
            if (e.ventana) Falsa(QString::fromLatin1(e.ventana));
        for (const auto& b : menu::Botones()) Falsa(QString::fromLatin1(b.ventana));
    }
    VentanaFalsa* Cargada(const QString& nombre) { return falsas_.value(nombre).data(); }

    Menu* AbreMenu() {
        menu_ = Ventanas::instancia<Menu>();
        conductor_ = std::make_unique<Conductor>(menu_);
        return menu_;
    }
    Conductor& c() { return *conductor_; }

    // Types the login, Enter (the lookup runs as the box is left), the
    // password and Enter.
    void Ingresa(const QString& login, const QString& clave) {
        c().escribe(QStringLiteral("oUsuario"), login);
        c().tecla(QStringLiteral("oUsuario"), Qt::Key_Return);
        c().escribe(QStringLiteral("oClave"), clave);
        c().tecla(QStringLiteral("oClave"), Qt::Key_Return);
    }

    // The main window opened and the administrator logged in, with stand-ins
    // for every window and no message left over.
    void EntraAdministrador() {
        FalsasParaTodo();
        AbreMenu();
        Ingresa(QStringLiteral("admin"), QString::fromLatin1(kClaveInicialAdmin));
        ASSERT_TRUE(menu_->Ingresado()) << mensajes.textos().join(QLatin1Char('|')).toStdString();
        mensajes.limpia();
    }

    QPointer<Menu> menu_;
    std::unique_ptr<Conductor> conductor_;
    QMap<QString, QPointer<VentanaFalsa>> falsas_;
    QStringList registradas_;
};

}  // namespace korva::prueba
