// The system beep of SistemaOperativo.h: QApplication's, so the window library's.
#include <QApplication>
#include <functional>

#include "platform/SistemaOperativo.h"

namespace korva {

namespace {
std::function<void()>& ganchoPitido() {
    static std::function<void()> g;
    return g;
}
}  // namespace

void Pitido() {
    if (ganchoPitido())
        ganchoPitido()();
    else
        QApplication::beep();
}

void fijaGanchoPitido(std::function<void()> gancho) { ganchoPitido() = std::move(gancho); }

}  // namespace korva
