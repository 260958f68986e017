/*
 * Builds the record toolbar from the table of known keys, where each key has a tool tip and a
 * standard icon. Every button is an action named by its key and held in one action group, so that
 * `boton` can find it and the bar's enabled state reaches it. A click emits the key through
 * ButtonClick. `Instala` puts the bar at the top of a window and runs each key through `Protege`.
 */
#include "patterns/BarraRegistro.h"

#include <QAction>
#include <QActionGroup>
#include <QEvent>
#include <QMainWindow>
#include <QStyle>

#include "patterns/EstadoRegistro.h"

namespace korva {

namespace {
// One known key: its name, its tool tip as UTF-8 text and the style's standard icon for it.
struct Clave {
    const char* clave;
    const char* tooltip;
    QStyle::StandardPixmap icono;
};
// The order of this table is the order of ClavesComunes, and so of a bar built with no keys.
const Clave kClaves[] = {
    {"Grabar", "Grabar Registro Actual", QStyle::SP_DialogSaveButton},
    {"Browse", "Explorar Tabla de Datos", QStyle::SP_FileDialogContentsView},
    {"Borrar", "Borrar Registro Actual", QStyle::SP_TrashIcon},
    {"Imprimir", "Imprimir", QStyle::SP_FileIcon},
    {"Top", "Primer Registro", QStyle::SP_MediaSkipBackward},
    {"Previo", "Registro Anterior", QStyle::SP_MediaSeekBackward},
    {"Proximo", "Próximo Registro", QStyle::SP_MediaSeekForward},
    {"Bottom", "Ultmo Registro", QStyle::SP_MediaSkipForward},
    {"Foto", "Insetar Imagen", QStyle::SP_DirIcon},
    {"Salida", "Salir", QStyle::SP_DialogCloseButton},
};
// A linear search; null for a key not in the table, which leaves `agrega` with no icon to set.
const Clave* buscaClave(const QString& c) {
    for (const auto& k : kClaves)
        if (c == QLatin1String(k.clave)) return &k;
    return nullptr;
}
}  // namespace

QStringList BarraRegistro::ClavesComunes() {
    QStringList l;
    for (const auto& k : kClaves) l << QString::fromLatin1(k.clave);
    return l;
}

QString BarraRegistro::TooltipDe(const QString& clave) {
    const Clave* k = buscaClave(clave);
    return k ? QString::fromUtf8(k->tooltip) : QString();
}

BarraRegistro::BarraRegistro(QWidget* padre, const QStringList& claves) : QToolBar(padre) {
    setObjectName(QStringLiteral("Tbar"));
    setMovable(false);
    setFloatable(false);
    setToolButtonStyle(Qt::ToolButtonIconOnly);
    grupo_ = new QActionGroup(this);
    // No exclusion: the actions are never made mutually exclusive; the group only carries the
    // bar's enabled state to them.
    grupo_->setExclusionPolicy(QActionGroup::ExclusionPolicy::None);
    // With no keys, the common ones are used; an unknown key gets "" from TooltipDe, so `agrega`
    // uses the key itself as its tool tip.
    for (const QString& c : claves.isEmpty() ? ClavesComunes() : claves) agrega(c, TooltipDe(c));
}

BarraRegistro* BarraRegistro::Instala(QMainWindow* ventana, std::function<void(const QString&)> accion,
                                      const QStringList& claves) {
    auto* b = new BarraRegistro(ventana, claves);
    ventana->addToolBar(Qt::TopToolBarArea, b);
    // The window is the connection's context, so the slot is dropped with it; the lambda holds the
    // moved action for as long as the connection lives.
    connect(b, &BarraRegistro::ButtonClick, ventana, [ventana, accion = std::move(accion)](const QString& k) {
        Protege(ventana, [&] { accion(k); });
    });
    return b;
}

QAction* BarraRegistro::agrega(const QString& clave, const QString& tooltip, const QString& antes) {
    const Clave* k = buscaClave(clave);
    auto* a = new QAction(clave, this);
    a->setObjectName(clave);
    a->setToolTip(tooltip.isEmpty() ? clave : tooltip);
    if (k) a->setIcon(style()->standardIcon(k->icono));
    grupo_->addAction(a);
    // An empty or unknown `antes` appends the action at the end.
    QAction* ref = antes.isEmpty() ? nullptr : boton(antes);
    if (ref)
        insertAction(ref, a);
    else
        addAction(a);
    // The key is captured by value, so the signal names the key the action was added with.
    connect(a, &QAction::triggered, this, [this, clave] { emit ButtonClick(clave); });
    return a;
}

// Compares object names, which `agrega` sets to the key; with a repeated key, the first one added
// wins.
QAction* BarraRegistro::boton(const QString& clave) const {
    for (QAction* a : actions())
        if (a->objectName() == clave) return a;
    return nullptr;
}

// False for an unknown key, and also while the whole bar is disabled even if the action itself is
// enabled.
bool BarraRegistro::permite(const QString& clave) const {
    const QAction* a = boton(clave);
    return a && a->isEnabled() && isEnabled();
}

void BarraRegistro::changeEvent(QEvent* e) {
    // An action keeps its own enabled state; the group adds the bar's.
    if (e->type() == QEvent::EnabledChange) grupo_->setEnabled(isEnabled());
    QToolBar::changeEvent(e);
}

}  // namespace korva
