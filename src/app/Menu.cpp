#include "app/Menu.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLinearGradient>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QScopedValueRollback>
#include <QScreen>
#include <QTimer>
#include <QToolBar>
#include <algorithm>
#include <cmath>
#include <limits>

#include "app/Aperturas.h"
#include "app/Conexion.h"
#include "app/MenuStore.h"
#include "app/MenuTablas.h"
#include "app/Pendientes.h"
#include "app/Ubicacion.h"
#include "comun/AutorizaPendientes.h"
#include "comun/ControlReporte.h"
#include "comun/Estado.h"
#include "comun/Rutinas.h"
#include "comun/Setup.h"
#include "comun/Ventanas.h"
#include "platform/Clave.h"
#include "platform/Mensajes.h"
#include "platform/SistemaOperativo.h"

namespace korva {

using menu::Accion;
using menu::Preset;

namespace {

QString titulo() { return QString::fromLatin1(kTituloPrograma); }

// Why the menus stay grey after the password change closed without a new
// password.
const QString kClavePendiente =
    QStringLiteral("Se requiere Cambiar la Clave para habilitar los demas Menus, Verifique");

// A toolbar picture of our own: the button's initials on a rounded tile in
// the colour of its band.
QIcon iconoGenerado(const QString& letras, int barra) {
    static const QColor colores[] = {QColor(0x2f, 0x6d, 0xb5), QColor(0x3c, 0x8d, 0x40),
                                     QColor(0xb5, 0x6a, 0x1f)};
    QPixmap p(32, 32);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    QLinearGradient fondo(0, 0, 0, 32);
    const QColor base = colores[qBound(1, barra, 3) - 1];
    fondo.setColorAt(0, base.lighter(135));
    fondo.setColorAt(1, base);
    g.setBrush(fondo);
    g.setPen(base.darker(140));
    g.drawRoundedRect(QRectF(1, 1, 30, 30), 6, 6);
    QFont f = g.font();
    f.setBold(true);
    f.setPixelSize(letras.size() > 2 ? 10 : 13);
    g.setFont(f);
    g.setPen(Qt::white);
    g.drawText(QRect(0, 0, 32, 32), Qt::AlignCenter, letras);
    return QIcon(p);
}

// Wide enough for every top menu in one row.
constexpr QSize kMinimo(800, 560);

// The background picture fills the window without distortion: scaled to cover
// it, the edges that do not fit cut off evenly.
class ImagenFondo : public QLabel {
  public:
    using QLabel::QLabel;

  protected:
    void paintEvent(QPaintEvent* e) override {
        const QPixmap p = pixmap();
        if (p.isNull()) return QLabel::paintEvent(e);
        QPainter g(this);
        g.setRenderHint(QPainter::SmoothPixmapTransform);
        const QSize t = p.size().scaled(size(), Qt::KeepAspectRatioByExpanding);
        g.drawPixmap(QRect(QPoint((width() - t.width()) / 2, (height() - t.height()) / 2), t), p);
    }
};

QPixmap bandaGenerada() {
    QPixmap p(800, 48);
    QPainter g(&p);
    QLinearGradient fondo(0, 0, 800, 0);
    fondo.setColorAt(0, QColor(0x1d, 0x3f, 0x6e));
    fondo.setColorAt(1, QColor(0x8f, 0xb3, 0xdc));
    g.fillRect(p.rect(), fondo);
    QFont f = g.font();
    f.setBold(true);
    f.setPixelSize(22);
    g.setFont(f);
    g.setPen(Qt::white);
    g.drawText(p.rect().adjusted(16, 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft,
               QStringLiteral("ALMACEN-KORVA MP®"));
    return p;
}

// A window of that name that is loaded now (shown or not), without making it.
QWidget* ventanaCargada(const QString& nombre, const QWidget* excepto) {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w != excepto && !w->parentWidget() && w->objectName() == nombre) return w;
    return nullptr;
}

void aplicaPreset(Preset p) {
    switch (p) {
        case Preset::ValeVS:
            TransaccionVale = QStringLiteral("VS");
            break;
        case Preset::ValeTS:
            TransaccionVale = QStringLiteral("TS");
            break;
        case Preset::ValeDV:
            TransaccionVale = QStringLiteral("DV");
            break;
        case Preset::ModoOT1:
            ModoOT = 1;
            break;
        case Preset::Ninguno:
            break;
    }
}

}  // namespace

Menu::Menu() {
    setObjectName(QStringLiteral("Menu"));
    setWindowTitle(QStringLiteral("Menu Principal"));
    // Fits a 1024 x 768 screen with its panel; the first size is the design's
    // where the screen has room for it.
    setMinimumSize(kMinimo);
    if (const QScreen* pantalla = QGuiApplication::primaryScreen())
        resize(QSize(1120, 760).boundedTo(pantalla->availableGeometry().size() * 0.95).expandedTo(kMinimo));
    else
        resize(1120, 760);
    Reloj = [] { return QDateTime::currentDateTime(); };
    creaPanelLogin();
    creaMenus();
    creaBarras();
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(10000);
    connect(Timer1, &QTimer::timeout, this, &Menu::Timer1_Timer);
    TimerClave = new QTimer(this);
    TimerClave->setObjectName(QStringLiteral("TimerClave"));
    TimerClave->setSingleShot(true);
    // An Enter pressed during the pause is taken when the pause ends.
    connect(TimerClave, &QTimer::timeout, this, [this] {
        if (!claveEnEspera_) return;
        claveEnEspera_ = false;
        VerificaClave();
    });
    HabilitaMenus(false);
    oUsuario->setText(Login);
    UbicaVentanas(this);
}

Menu::~Menu() = default;

void Menu::creaPanelLogin() {
    auto* central = new QWidget(this);
    auto* capas = new QGridLayout(central);
    capas->setContentsMargins(0, 0, 0, 0);

    // Neither picture asks the window for a size of its own: the window can
    // always be made as small as its minimum again.
    Image2 = new ImagenFondo(central);
    Image2->setObjectName(QStringLiteral("Image2"));
    Image2->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    capas->addWidget(Image2, 0, 0);

    Image3 = new QLabel(central);
    Image3->setObjectName(QStringLiteral("Image3"));
    Image3->setScaledContents(true);
    Image3->setPixmap(bandaGenerada());
    Image3->setFixedHeight(48);
    Image3->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    capas->addWidget(Image3, 0, 0, Qt::AlignTop);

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
    g->addWidget(etiqueta(QStringLiteral("Label1(0)"), QStringLiteral("Usuario")), 0, 0);
    oUsuario = new QLineEdit(SSPanel2);
    oUsuario->setObjectName(QStringLiteral("oUsuario"));
    oUsuario->setToolTip(QStringLiteral("Digite el Codigo del usuario asignado"));
    g->addWidget(oUsuario, 0, 1);
    g->addWidget(etiqueta(QStringLiteral("Label1(1)"), QStringLiteral("Clave")), 1, 0);
    oClave = new QLineEdit(SSPanel2);
    oClave->setObjectName(QStringLiteral("oClave"));
    oClave->setToolTip(QStringLiteral("Digite la clave asignada"));
    oClave->setEchoMode(QLineEdit::Password);
    oClave->setMaxLength(8);
    g->addWidget(oClave, 1, 1);
    g->addWidget(etiqueta(QStringLiteral("Label5"), QStringLiteral("Server")), 2, 0);
    Label4 = etiqueta(QStringLiteral("Label4"), QString());
    g->addWidget(Label4, 2, 1);
    g->addWidget(etiqueta(QStringLiteral("Label6"), QStringLiteral("Base Datos")), 3, 0);
    Label7 = etiqueta(QStringLiteral("Label7"), QString());
    g->addWidget(Label7, 3, 1);
    QWidget::setTabOrder(oUsuario, oClave);
    capas->addWidget(SSPanel2, 0, 0, Qt::AlignCenter);
    setCentralWidget(central);

    oUsuario->installEventFilter(this);
    oClave->installEventFilter(this);
    // An Enter waiting for the pause was for the user then in the box.
    connect(oUsuario, &QLineEdit::textEdited, this, [this] { claveEnEspera_ = false; });
}

void Menu::creaMenus() {
    QMenu* pila[3] = {};
    for (const menu::EntradaMenu& e : menu::Arbol()) {
        const QString texto = QString::fromUtf8(e.texto ? e.texto : "");
        if (e.accion == Accion::Menu) {
            QMenu* m = e.nivel == 0 ? menuBar()->addMenu(texto) : pila[e.nivel - 1]->addMenu(texto);
            m->setObjectName(QString::fromLatin1(e.nombre));
            pila[e.nivel] = m;
            if (e.nivel == 0) menusSuperiores_ << m;
            continue;
        }
        QMenu* padre = pila[e.nivel - 1];
        if (e.accion == Accion::Separador) {
            padre->addSeparator();
            continue;
        }
        QAction* a = padre->addAction(texto);
        a->setObjectName(QString::fromLatin1(e.nombre));
        if (e.ventana) a->setProperty("ventana", QString::fromLatin1(e.ventana));
        if (e.oculto) a->setVisible(false);
        connect(a, &QAction::triggered, this, [this, &e] { ejecuta(e); });
        items_ << a;
    }
}

void Menu::creaBarras() {
    QToolBar* barras[3];
    for (int i = 0; i < 3; ++i) {
        // The general band has a row of its own; the other two share one.
        if (i == 1) addToolBarBreak();
        barras[i] = addToolBar(QString::fromLatin1(menu::NombreBanda(i + 1)));
        barras[i]->setObjectName(QStringLiteral("Toolbar%1").arg(i + 1));
        barras[i]->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        barras[i]->setIconSize(QSize(24, 24));
    }
    Toolbar1 = barras[0];
    Toolbar2 = barras[1];
    Toolbar3 = barras[2];
    for (const menu::BotonBarra& b : menu::Botones()) {
        QAction* a = barras[b.barra - 1]->addAction(iconoGenerado(QString::fromLatin1(b.letras), b.barra),
                                                    QString::fromUtf8(b.texto));
        a->setObjectName(QString::fromLatin1(b.clave));
        a->setProperty("ventana", QString::fromLatin1(b.ventana));
        connect(a, &QAction::triggered, this, [this, &b] { ejecuta(b); });
        botones_ << a;
    }
}

void Menu::ponMenu(QMenu* m, bool habilitado) {
    m->menuAction()->setEnabled(habilitado);
    m->setEnabled(habilitado);
}

void Menu::HabilitaMenus(bool habilitar) {
    for (QMenu* m : menusSuperiores_) ponMenu(m, habilitar);
    for (QAction* a : items_) a->setEnabled(habilitar);
    for (QAction* a : botones_) a->setEnabled(habilitar);
}

QAction* Menu::item(const char* nombre) const {
    const QString n = QString::fromLatin1(nombre);
    for (QAction* a : items_)
        if (a->objectName() == n) return a;
    return nullptr;
}

QAction* Menu::boton(const char* clave) const {
    const QString n = QString::fromLatin1(clave);
    for (QAction* a : botones_)
        if (a->objectName() == n) return a;
    return nullptr;
}

bool Menu::Carga() {
    if (OtraCopiaEnEjecucion()) Mensaje(QStringLiteral("El programa ya está siendo ejecutado"), titulo());

    HabilitaMenus(false);

    QStringList items;
    QString ruta = RutaSetup();
    bool leido = LeeItemsSetup(ruta, items);
    if (!leido && !QFileInfo::exists(ruta)) {
        // Without settings the login panel could not be used: an installed
        // program offers to write the shipped ones in the user's folders,
        // otherwise (or on No) the program ends.
        if (!ProgramaInstalado(CarpetaPrograma())) {
            Mensaje(TextoSinSetup(), titulo(), QMessageBox::Ok, QMessageBox::Critical, this);
            return false;
        }
        const QString pregunta =
            TextoSinSetup() +
            QStringLiteral(
                "\n\n¿Crear la configuración inicial en %1?\nBase de datos: %2\nCarpeta de reportes: %3"
                "\n\nEl primer ingreso es con el usuario admin y la clave admin; el programa pide "
                "cambiarla en ese mismo ingreso.")
                .arg(RutaSetupUsuario(),
                     QDir(QFileInfo(RutaSetupUsuario()).absolutePath()).filePath(QStringLiteral("korva.db")),
                     CarpetaReporteInicial());
        if (!Pregunta(pregunta, titulo(), this)) return false;
        QString error;
        if (!CreaSetupInicial(&error)) {
            Mensaje(error, titulo(), QMessageBox::Ok, QMessageBox::Critical, this);
            return false;
        }
        ruta = RutaSetup();
        leido = LeeItemsSetup(ruta, items);
    }
    const QString servidor = ValorSetup(items, QStringLiteral("[SERVER]"));
    const QString base = ValorSetup(items, QStringLiteral("[DATABASE]"));

    Label4->setText(servidor);
    Label7->setText(base);
    servidor_ = servidor;
    base_ = base;

    if (!leido) {
        Mensaje(QStringLiteral("No se pudo leer el archivo de configuración %1").arg(ruta), titulo(),
                QMessageBox::Ok, QMessageBox::Critical, this);
    } else {
        try {
            // A server not up yet is told, and the first action after it is
            // up connects.
            QString sinServidor;
            Cn = AbreConexion(servidor, base, &sinServidor);
            if (!sinServidor.isEmpty())
                Mensaje(sinServidor, titulo(), QMessageBox::Ok, QMessageBox::Critical, this);
            // What the opening made on the server is said once, to whoever
            // starts the program then (also in the program's log).
            if (const QString aviso = Cn->tomaAvisoAdministrador(); !aviso.isEmpty())
                Mensaje(aviso, titulo(), QMessageBox::Ok, QMessageBox::Information, this);
        } catch (const DbError& e) {
            Cn.reset();
            Mensaje(e.texto, titulo(), QMessageBox::Ok, QMessageBox::Critical, this);
        }
    }

    DatabaseM = ValorSetup(items, QStringLiteral("[DATABASEM]"));
    RutaReporteM = ValorSetup(items, QStringLiteral("[RUTAREPORTEM]"));
    RutaReporte = ValorSetup(items, QStringLiteral("[RUTAREPORTE]"));

    // File names are glued straight behind the report folder; the picture
    // shipped in the program's data folder stands in for a missing one.
    const QPixmap fondo(UbicaArchivo(RutaReporte + QStringLiteral("Fondo.jpg")));
    if (!fondo.isNull()) Image2->setPixmap(fondo);

    oUsuario->setText(Login);
    nUltimaCuenta = 0;
    return true;
}

// ------------------------------------------------------------------ login

bool Menu::eventFilter(QObject* o, QEvent* e) {
    if (e->type() == QEvent::Hide && o->objectName() == QLatin1String("CambioClave") && ingresado_ &&
        !Timer1->isActive()) {
        if (!ClaveInicialPendiente()) {
            habilitaTrasIngreso();
        } else if (auto* w = qobject_cast<QWidget*>(o); w && !w->isVisible()) {
            // Closed (not minimised) without a new password: the menus stay
            // grey, and the user is told why once the window is gone (not
            // when the program is leaving).
            QMetaObject::invokeMethod(
                this,
                [this] {
                    if (!descargado_ && isVisible())
                        Mensaje(kClavePendiente, titulo(), QMessageBox::Ok, QMessageBox::Information, this);
                },
                Qt::QueuedConnection);
        }
    }
    if (o == oUsuario || o == oClave) {
        if (e->type() == QEvent::KeyPress) {
            const int k = static_cast<QKeyEvent*>(e)->key();
            if (k == Qt::Key_Return || k == Qt::Key_Enter) {
                if (o == oUsuario)
                    oClave->setFocus(Qt::TabFocusReason);
                else
                    VerificaClave();
                return true;
            }
        } else if (e->type() == QEvent::FocusOut && o == oUsuario) {
            // A message box or another window taking the focus is no leaving
            // of the box: only a focus move inside this window is.
            const auto r = static_cast<QFocusEvent*>(e)->reason();
            if (r != Qt::ActiveWindowFocusReason && r != Qt::PopupFocusReason) BuscaUsuario();
        }
    }
    return QMainWindow::eventFilter(o, e);
}

void Menu::BuscaUsuario() {
    if (ingresado_ || buscando_) return;
    QScopedValueRollback<bool> enCurso(buscando_, true);
    // An Enter waiting for the pause was for the user looked up before.
    claveEnEspera_ = false;
    oUsuario->setText(oUsuario->text().toLower().trimmed());
    const QString login = oUsuario->text();

    bool sinFila = true;
    try {
        // A connection the start-up could not open is tried again, as a lost
        // one is by every action: a program started before the server is
        // up signs in once it is.
        if (!Cn && !servidor_.isEmpty()) {
            QString sinServidor;
            Cn = AbreConexion(servidor_, base_, &sinServidor);
        }
        sinFila =
            // The table itself: the password hash is in no view.
            BuscaRegistro(oRsUsuarios, QStringLiteral("Usuarios_T"), QStringLiteral("Login = ?"), {login});
    } catch (const DbError& e) {
        olvidaUsuario();
        Mensaje(e.texto, titulo(), QMessageBox::Ok, QMessageBox::Critical, this);
        oUsuario->setFocus();
        return;
    }
    if (sinFila) {
        // The user found before is no longer the one shown: the password box
        // must not sign him in.
        olvidaUsuario();
        Mensaje(QStringLiteral("Usuario no Registrado en la Base de Datos"), titulo(), QMessageBox::Ok,
                QMessageBox::Information, this);
        oUsuario->setFocus();
        return;
    }
    oRsUsuarios.next();

    // A row the program cannot use is refused whole: nothing of it is loaded.
    QStringList malos;
    for (const char* c : {"Password", "NivelUsuario", "MontoMaximoSalidas", "MontoMaximoCompras", "Perfil"})
        if (oRsUsuarios.isNull(QString::fromLatin1(c))) malos << QString::fromLatin1(c);
    const int nivel = oRsUsuarios.entero(QStringLiteral("NivelUsuario"));
    if (!malos.contains(QStringLiteral("NivelUsuario")) && (nivel < 0 || nivel > 255))
        malos << QStringLiteral("NivelUsuario");
    auto monto = [&](const char* c) {
        const double v = std::nearbyint(oRsUsuarios.numero(QString::fromLatin1(c)));
        if (!malos.contains(QString::fromLatin1(c)) &&
            (v < std::numeric_limits<qint32>::min() || v > std::numeric_limits<qint32>::max()))
            malos << QString::fromLatin1(c);
        return qint32(
            qBound<double>(std::numeric_limits<qint32>::min(), v, std::numeric_limits<qint32>::max()));
    };
    const qint32 salidas = monto("MontoMaximoSalidas");
    const qint32 compras = monto("MontoMaximoCompras");
    const QString clave = oRsUsuarios.texto(QStringLiteral("Password"));
    const QString perfil = oRsUsuarios.texto(QStringLiteral("Perfil"));
    // Everything is read: no statement is left open on the connection.
    oRsUsuarios.query().finish();
    if (!malos.isEmpty()) {
        olvidaUsuario();
        Mensaje(
            QStringLiteral("El usuario %1 no puede ingresar: faltan o no son válidos en la Base de Datos: %2")
                .arg(login, malos.join(QStringLiteral(", "))),
            titulo(), QMessageBox::Ok, QMessageBox::Warning, this);
        oUsuario->setFocus();
        return;
    }

    Login = login;
    xClave = clave;
    NivelUsuario = nivel;
    MontoMaximoSalidas = salidas;
    MontoMaximoCompras = compras;
    Perfil = perfil;
}

void Menu::olvidaUsuario() {
    Login.clear();
    xClave.clear();
    NivelUsuario = 1;
    MontoMaximoSalidas = 0;
    MontoMaximoCompras = 0;
    Perfil.clear();
}

void Menu::VerificaClave() {
    if (ingresado_) return;
    // Within the pause after a wrong password nothing is checked: guessing
    // passwords one after another gets slower with each miss.
    if (TimerClave->isActive()) {
        // Not dropped: the password in the box is checked when the pause ends.
        claveEnEspera_ = true;
        return;
    }
    claveEnEspera_ = false;
    // The stored hash is checked; before any lookup there is none, and every
    // password is refused. Only the user shown in the login box may be signed
    // in: a box changed since the last lookup matches no password.
    if (oUsuario->text().toLower().trimmed() != Login || !verificaClave(oClave->text(), xClave)) {
        Mensaje(QStringLiteral("La clave esta errada, vuelva a intentarlo"), titulo(), QMessageBox::Ok,
                QMessageBox::Information, this);
        oClave->setFocus();
        ++clavesErradas_;
        TimerClave->start(std::min(kMayorPausaClaveMs, kPausaClaveMs << std::min(clavesErradas_ - 1, 5)));
        return;
    }
    completaIngreso();
}

void Menu::completaIngreso() {
    ingresado_ = true;

    setWindowTitle(windowTitle() + QStringLiteral("  ALMACEN-KORVA MP®   ") + Login);
    QString compania;
    try {
        compania = NombreCompania(Conexion());
    } catch (const DbError& e) {
        Mensaje(e.texto, titulo(), QMessageBox::Ok, QMessageBox::Critical, this);
    }
    setWindowTitle(windowTitle() + QStringLiteral("   ") + compania);

    SSPanel2->hide();
    if (ClaveInicialPendiente())
        esperaClaveNueva();
    else
        habilitaTrasIngreso();
}

void Menu::habilitaTrasIngreso() {
    qApp->removeEventFilter(this);
    Timer1->start();
    for (QMenu* m : menusSuperiores_) ponMenu(m, true);
    pasesDeAcceso();
}

bool Menu::ClaveInicialPendiente() const {
    try {
        return DebeCambiarClave(Conexion(), Login);
    } catch (const DbError&) {
        // A database that cannot answer does not let a user past the
        // password change: only that window and the exit are reachable.
        return true;
    }
}

void Menu::esperaClaveNueva() {
    // Until a new password is saved only the password change and the exit
    // can be reached; the menus follow once its window closes with it saved.
    for (const char* n : {"Ccl", "ms65"})
        if (QAction* a = item(n)) {
            if (QMenu* padre = qobject_cast<QMenu*>(a->parent())) ponMenu(padre, true);
            a->setEnabled(true);
        }
    // Whichever way the password window is opened and closed, its closing is
    // seen here.
    qApp->installEventFilter(this);
    MuestraVentana(VentanaPorNombre(QStringLiteral("CambioClave")), false);
}

void Menu::pasesDeAcceso() {
    // Items outside the two passes are usable by every profile; the passes
    // set the others, the toolbar pass last where both name an item.
    for (QAction* a : items_) a->setEnabled(a->isVisible());
    for (const auto& p : menu::PasesMenu()) item(p.item)->setEnabled(false);
    try {
        for (const auto& p : menu::PasesMenu()) VerificaAcceso(item(p.item), QString::fromLatin1(p.clave), 1);
        for (const auto& p : menu::PasesBarra()) {
            QAction* b = boton(p.boton);
            QObject* control = p.item ? static_cast<QObject*>(item(p.item)) : b;
            b->setEnabled(VerificaAcceso(control, QString::fromLatin1(p.clave), 1));
        }
    } catch (const DbError& e) {
        Mensaje(e.texto, titulo(), QMessageBox::Ok, QMessageBox::Critical, this);
    }
    // A window the program does not have yet cannot be opened, whatever the
    // profile may.
    for (QAction* a : items_ + botones_) {
        const QString v = a->property("ventana").toString();
        if (!v.isEmpty() && !ExisteVentana(v)) a->setEnabled(false);
    }
}

// ------------------------------------------------------------------ opening windows

void Menu::MuestraVentana(QWidget* w, bool modal) {
    if (!w) return;
    // A window already shown keeps its modality: it cannot become modal now.
    const bool abierta = w->isVisible();
    if (!abierta) w->setWindowModality(modal ? Qt::ApplicationModal : Qt::NonModal);
    // Opened from the menu, a window never sized opens at the toolkit's first
    // size (640 x 480), or larger where its layout needs it, as it always has.
    if (!abierta && !w->testAttribute(Qt::WA_Resized)) w->resize(w->size());
    if (w->isMinimized())
        w->showNormal();
    else
        w->show();
    // A window opening now is placed as it shows (UbicaVentanas); one already
    // open that was moved off the screen, or made larger than it, comes back
    // whole, as near as it stood.
    if (abierta) UbicaEnPantalla(w, w->frameGeometry());
    w->raise();
    w->activateWindow();
}

void Menu::abreVentana(const char* nombre, bool modal, Preset preset, bool callaErrores) {
    aplicaPreset(preset);
    // An error while a window loads is shown with its own description (or,
    // for the catalogue, passed over); it never ends the program.
    QString error;
    try {
        MuestraVentana(VentanaPorNombre(QString::fromLatin1(nombre)), modal);
    } catch (const DbError& e) {
        error = e.texto;
    } catch (const std::exception& e) {
        error = QString::fromLocal8Bit(e.what());
    }
    if (!error.isEmpty() && !callaErrores)
        Mensaje(error, titulo(), QMessageBox::Ok, QMessageBox::Critical, this);
}

void Menu::ejecuta(const menu::EntradaMenu& e) {
    switch (e.accion) {
        case Accion::Ventana:
            abreVentana(e.ventana, e.modal, e.preset, e.errores == menu::Errores::Calla);
            break;
        case Accion::Impresora:
            EstablecerImpresora();
            break;
        case Accion::Presupuesto:
            PresupuestoFiltros();
            break;
        case Accion::Salida:
            Salida();
            break;
        case Accion::Nada:
        case Accion::Menu:
        case Accion::Separador:
            break;
    }
}

void Menu::ejecuta(const menu::BotonBarra& b) { abreVentana(b.ventana, false, b.preset, false); }

void Menu::EstablecerImpresora() { korva::EstablecerImpresora(this); }

void Menu::PresupuestoFiltros() { PresupuestoFiltrosPM(this); }

// ------------------------------------------------------------------ exit

void Menu::Salida() { close(); }

void Menu::closeEvent(QCloseEvent* e) {
    if (!descargado_) {
        // A window with unsaved edits asks first; "Cancel" there keeps the program open.
        QList<QPointer<QWidget>> abiertas;
        for (QWidget* w : Ventanas::cargadas()) abiertas << w;
        for (const QPointer<QWidget>& w : abiertas)
            if (w && w != this && w->isVisible() && !w->close()) {
                e->ignore();
                return;
            }
        descargado_ = true;
        Timer1->stop();
        // Windows first, so none is left working on a closed connection: the
        // unload list in its order, then every other window still open.
        for (const char* nombre : menu::ListaDescarga()) {
            try {
                if (QWidget* w = ventanaCargada(QString::fromLatin1(nombre), this)) Ventanas::cierra(w);
            } catch (...) {
            }
        }
        Ventanas::descargaTodas(this);
        QList<QPointer<QWidget>> resto;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w != this && !w->parentWidget() && w->isVisible()) resto << w;
        for (const QPointer<QWidget>& w : resto)
            if (w) w->close();
        oRsUsuarios = Consulta();
        if (Cn) Cn->cerrar();
    }
    e->accept();
}

// ------------------------------------------------------------------ pending requisitions

QDateTime Menu::ahora() const { return Reloj ? Reloj() : QDateTime::currentDateTime(); }

void Menu::Timer1_Timer() {
    // Never a second question over one still open.
    if (enDialogo_) return;
    try {
        if (CuentaRqPorAutorizar(Login) > nUltimaCuenta) {
            preguntaPendientes();
        } else if (CuentaRqPorAutorizar(Login) > 0 && LimitesDeMinuto(dUltimoAviso, ahora()) > 60) {
            preguntaPendientes();
        }
        nUltimaCuenta = CuentaRqPorAutorizar(Login);
        errorAvisado_ = false;
    } catch (const DbError& e) {
        // Shown once; the timer goes on and the next good count clears it.
        if (!errorAvisado_) {
            errorAvisado_ = true;
            QScopedValueRollback<bool> abierto(enDialogo_, true);
            Mensaje(e.texto, QStringLiteral("Chequeo Automático"), QMessageBox::Ok, QMessageBox::Critical,
                    this);
        }
    }
}

void Menu::preguntaPendientes() {
    QScopedValueRollback<bool> abierto(enDialogo_, true);
    dUltimoAviso = ahora();
    const int n = CuentaRqPorAutorizar(Login);
    if (Mensaje(TextoPendientes(n), QStringLiteral("Chequeo Automático"), QMessageBox::Yes | QMessageBox::No,
                QMessageBox::NoIcon, this) == QMessageBox::Yes)
        abreAutorizaRequisiciones();
}

void Menu::abreAutorizaRequisiciones() {
    // The authorisation tree, filtered for this user, through the window's
    // typed interface.
    QWidget* w = VentanaPorNombre(QStringLiteral("AutorizaRequisiciones"));
    auto* a = dynamic_cast<AutorizaPendientes*>(w);
    if (!a) return;
    a->MuestraPendientesDe(Login.toUpper());
    MuestraVentana(w, false);
}

}  // namespace korva
