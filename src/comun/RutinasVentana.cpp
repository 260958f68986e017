// The routines of Rutinas.h that act on controls: the window library's part.
#include <QAbstractButton>
#include <QAction>
#include <QWidget>

#include "comun/Derechos.h"
#include "comun/Estado.h"
#include "comun/Rutinas.h"

namespace korva {

// A null control is ignored, so callers may pass what BotonBarra returns without checking it.
void PonHabilitado(QObject* control, bool habilitado) {
    if (!control) return;
    // QAction is tried first because it is not a QWidget. Any other object gets its "enabled"
    // property set, declared or dynamic.
    if (auto* a = qobject_cast<QAction*>(control))
        a->setEnabled(habilitado);
    else if (auto* w = qobject_cast<QWidget*>(control))
        w->setEnabled(habilitado);
    else
        control->setProperty("enabled", habilitado);
}

QObject* BotonBarra(QObject* barra, const QString& clave) {
    if (!barra) return nullptr;
    if (auto* w = qobject_cast<QWidget*>(barra)) {
        // Actions attached to the widget are matched by object name first, then any descendant
        // action of that name, then any descendant button.
        for (QAction* a : w->actions())
            if (a->objectName() == clave) return a;
    }
    if (auto* a = barra->findChild<QAction*>(clave)) return a;
    if (auto* b = barra->findChild<QAbstractButton*>(clave)) return b;
    return nullptr;
}

bool VerificaAcceso(QObject* xControl, const QString& xPrograma, int nModo) {
    const auto d = LeeDerecho(xPrograma);
    // A profile with no row disables the control in every mode; in mode 2 that control is the
    // toolbar itself.
    if (!d) {
        PonHabilitado(xControl, false);
        return false;
    }
    if (nModo == 1) {
        PonHabilitado(xControl, d->acceso);
        return d->acceso;
    }
    if (nModo == 2) {
        // Total leaves both keys as they are. Without Total the answer is false even when Acceso
        // is set.
        if (d->total) return true;
        PonHabilitado(BotonBarra(xControl, QStringLiteral("Grabar")), false);
        PonHabilitado(BotonBarra(xControl, QStringLiteral("Borrar")), false);
        return false;
    }
    // Any other mode changes nothing and answers false.
    return false;
}

}  // namespace korva
