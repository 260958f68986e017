/*
 * Builds the main window. The constructor lays out the login panel over a background picture and
 * then runs cargar. cargar reads the settings file, shows the server and database, opens the
 * shared connection, fills the report paths and sets the picture. HabilitaMenus turns every top
 * menu and toolbar action on or off, and the load step turns them all off.
 */
#include "shell/Menu.h"

#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPixmap>
#include <QToolBar>
#include <QVBoxLayout>

#include "platform/Mensajes.h"
#include "platform/SistemaOperativo.h"
#include "shell/Conexion.h"
#include "shell/Estado.h"
#include "shell/Setup.h"

namespace korva {

Menu::Menu() {
    setObjectName(QStringLiteral("Menu"));
    setWindowTitle(QStringLiteral("Menu Principal"));
    resize(1000, 700);
    creaPanelLogin();
    // Must follow creaPanelLogin, because cargar writes into Label4, Label7, Image2 and oUsuario.
    cargar();
}

Menu::~Menu() = default;

void Menu::creaPanelLogin() {
    auto* central = new QWidget(this);
    auto* capas = new QGridLayout(central);
    capas->setContentsMargins(0, 0, 0, 0);

    Image2 = new QLabel(central);
    Image2->setObjectName(QStringLiteral("Image2"));
    Image2->setAlignment(Qt::AlignCenter);
    Image2->setScaledContents(true);
    // The picture and the panel share cell 0,0, so the panel sits centred over the picture.
    capas->addWidget(Image2, 0, 0);

    SSPanel2 = new QFrame(central);
    SSPanel2->setObjectName(QStringLiteral("SSPanel2"));
    SSPanel2->setFrameShape(QFrame::Panel);
    SSPanel2->setFrameShadow(QFrame::Raised);
    SSPanel2->setAutoFillBackground(true);
    SSPanel2->setFixedSize(360, 170);
    auto* g = new QGridLayout(SSPanel2);
    auto etiqueta = [&](const QString& nombre, const QString& texto) {
        auto* l = new QLabel(texto, SSPanel2);
        l->setObjectName(nombre);
        return l;
    };
    g->addWidget(etiqueta(QStringLiteral("Label1"), QStringLiteral("Server")), 0, 0);
    Label4 = etiqueta(QStringLiteral("Label4"), QString());
    g->addWidget(Label4, 0, 1);
    g->addWidget(etiqueta(QStringLiteral("Label6"), QStringLiteral("Base Datos")), 1, 0);
    Label7 = etiqueta(QStringLiteral("Label7"), QString());
    g->addWidget(Label7, 1, 1);
    g->addWidget(etiqueta(QStringLiteral("Label2"), QStringLiteral("Usuario")), 2, 0);
    oUsuario = new QLineEdit(SSPanel2);
    oUsuario->setObjectName(QStringLiteral("oUsuario"));
    g->addWidget(oUsuario, 2, 1);
    g->addWidget(etiqueta(QStringLiteral("Label3"), QStringLiteral("Clave")), 3, 0);
    oClave = new QLineEdit(SSPanel2);
    oClave->setObjectName(QStringLiteral("oClave"));
    oClave->setEchoMode(QLineEdit::Password);
    // The key field accepts at most eight characters.
    oClave->setMaxLength(8);
    g->addWidget(oClave, 3, 1);
    capas->addWidget(SSPanel2, 0, 0, Qt::AlignCenter);
    setCentralWidget(central);
}

void Menu::HabilitaMenus(bool habilitar) {
    // Only the bar's own actions are touched. Toolbars are reached through the window's children
    // instead.
    for (QAction* a : menuBar()->actions()) a->setEnabled(habilitar);
    for (QToolBar* t : findChildren<QToolBar*>())
        for (QAction* a : t->actions()) a->setEnabled(habilitar);
}

// The start-up work of the program: the previous-instance warning, the
// settings file, the one connection, the login panel.
void Menu::cargar() {
    // Only a warning; start-up continues.
    if (OtraCopiaEnEjecucion())
        Mensaje(QStringLiteral("El programa ya está siendo ejecutado"), QString::fromLatin1(kTituloPrograma));

    HabilitaMenus(false);

    QStringList items;
    const QString ruta = RutaSetup();
    const bool leido = LeeItemsSetup(ruta, items);
    const QString servidor = ValorSetup(items, QStringLiteral("[SERVER]"));
    const QString base = ValorSetup(items, QStringLiteral("[DATABASE]"));

    // Filled even when the file could not be read, from whatever values the item list yields.
    Label4->setText(servidor);
    Label7->setText(base);

    // The connection is tried only when the settings file was read.
    if (!leido) {
        Mensaje(QStringLiteral("No se pudo leer el archivo de configuración %1").arg(ruta),
                QString::fromLatin1(kTituloPrograma), QMessageBox::Ok, QMessageBox::Critical, this);
    } else {
        try {
            Cn = AbreConexion(servidor, base);
        } catch (const DbError& e) {
            // After a failure Cn holds no connection.
            Cn.reset();
            Mensaje(e.texto, QString::fromLatin1(kTituloPrograma), QMessageBox::Ok, QMessageBox::Critical, this);
        }
    }

    // Read whether or not the file or the connection succeeded.
    DatabaseM = ValorSetup(items, QStringLiteral("[DATABASEM]"));
    RutaReporteM = ValorSetup(items, QStringLiteral("[RUTAREPORTEM]"));
    RutaReporte = ValorSetup(items, QStringLiteral("[RUTAREPORTE]"));

    // File names are glued straight behind the report folder.
    const QPixmap fondo(RutaReporte + QStringLiteral("Fondo.jpg"));
    // A missing or unreadable picture leaves the label empty.
    if (!fondo.isNull()) Image2->setPixmap(fondo);

    oUsuario->setText(Login);
    RequisicionesPendientes = 0;
}

}  // namespace korva
