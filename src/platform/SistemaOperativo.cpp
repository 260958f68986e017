#include "platform/SistemaOperativo.h"

#include <QDir>
#include <QLockFile>
#include <QStandardPaths>
#include <memory>

#include <pwd.h>
#include <unistd.h>

namespace korva {

QString NombreUsuarioSistema() {
    if (const passwd* p = getpwuid(geteuid()); p && p->pw_name) return QString::fromLocal8Bit(p->pw_name);
    const QString u = qEnvironmentVariable("USER");
    return u.isEmpty() ? qEnvironmentVariable("LOGNAME") : u;
}

bool OtraCopiaEnEjecucion(const QString& carpetaBloqueo) {
    QString dir = carpetaBloqueo;
    if (dir.isEmpty()) dir = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (dir.isEmpty()) dir = QDir::tempPath();
    QDir().mkpath(dir);
    // Held for the life of the process; a lock left by a crashed copy is
    // stale and taken over.
    static std::unique_ptr<QLockFile> bloqueo;
    if (bloqueo && bloqueo->isLocked()) return false;
    auto b = std::make_unique<QLockFile>(dir + QStringLiteral("/korva.lock"));
    b->setStaleLockTime(0);
    if (b->tryLock(0)) {
        bloqueo = std::move(b);
        return false;
    }
    return true;
}

}  // namespace korva
