#include "comun/Ventanas.h"

namespace korva {

std::map<std::type_index, QPointer<QWidget>>& Ventanas::mapa() {
    static std::map<std::type_index, QPointer<QWidget>> m;
    return m;
}

QList<QWidget*> Ventanas::cargadas() {
    QList<QWidget*> out;
    for (auto& [k, w] : mapa())
        if (w) out << w.data();
    return out;
}

void Ventanas::cierra(QWidget* w) {
    if (!w) return;
    w->close();
    // A window that refused to close, or was never shown, goes all the same.
    if (QPointer<QWidget> p = w) delete p.data();
}

void Ventanas::descargaTodas(QWidget* excepto) {
    // Closing one window may close others (the main window unloads its list):
    // hold them by guarded pointers.
    QList<QPointer<QWidget>> ventanas;
    for (QWidget* w : cargadas()) ventanas << w;
    for (const QPointer<QWidget>& w : ventanas)
        if (w && w != excepto) cierra(w);
}

}  // namespace korva
