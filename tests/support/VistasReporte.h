#pragma once
// The report previews a test opened: the one on screen, and closing them all
// so the next test starts without one.

#include <QApplication>
#include <QWidget>

namespace korva::prueba {

// The preview on screen, or nullptr.
inline QWidget* VistaReporteAbierta() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String("VistaReporte") && w->isVisible()) return w;
    return nullptr;
}

// Closes every preview (a closed preview deletes itself) and lets the
// deletions run.
inline void CierraVistasReporte() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String("VistaReporte")) w->close();
    QApplication::processEvents();
}

}  // namespace korva::prueba
