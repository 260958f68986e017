#pragma once
// The remarks box of the entry and transfer windows leaves by its own keys:
// Up to the number, Escape on to the associated document.

#include <QEvent>
#include <QKeyEvent>

#include "patterns/VentanaDocumento.h"

namespace korva {

// True when the key was one of them (the focus moved).
inline bool TeclaObservaciones(VentanaDocumento& v, QObject* o, QEvent* e) {
    if (e->type() != QEvent::KeyPress || o != v.campo(QStringLiteral("MemVar_31"))) return false;
    const int tecla = static_cast<QKeyEvent*>(e)->key();
    QWidget* hacia = tecla == Qt::Key_Up       ? static_cast<QWidget*>(v.MemVar_1)
                     : tecla == Qt::Key_Escape ? v.campo(QStringLiteral("MemVar_3"))
                                               : nullptr;
    if (!hacia) return false;
    hacia->setFocus(Qt::BacktabFocusReason);
    return true;
}

}  // namespace korva
