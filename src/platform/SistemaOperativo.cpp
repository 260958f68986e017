#include "platform/SistemaOperativo.h"

#include <pwd.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLockFile>
#include <QStandardPaths>
#include <memory>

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

namespace {
QString& datosFijados() {
    static QString c;
    return c;
}

// The file itself, or one whose name differs only in case (templates are
// named as the windows spell them; file systems here tell case apart).
QString buscaSinMayusculas(const QString& ruta) {
    const QFileInfo fi(ruta);
    if (fi.exists()) return ruta;
    const QDir dir = fi.dir();
    if (!dir.exists()) return {};
    for (const QString& n : dir.entryList(QDir::Files))
        if (n.compare(fi.fileName(), Qt::CaseInsensitive) == 0) return dir.filePath(n);
    return {};
}
}  // namespace

QString CarpetaDatosDe(const QString& carpetaPrograma) {
    const QDir programa(carpetaPrograma);
    for (const QString& d : {programa.filePath(QStringLiteral("../share/korva/reportes")),
                             programa.filePath(QStringLiteral("reportes"))})
        if (QFileInfo(d).isDir()) return QDir::cleanPath(d) + QLatin1Char('/');
    return {};
}

QString CarpetaDatos() {
    if (!datosFijados().isEmpty()) return datosFijados();
    return CarpetaDatosDe(QCoreApplication::applicationDirPath());
}

void FijaCarpetaDatos(const QString& carpeta) {
    datosFijados() =
        carpeta.isEmpty() || carpeta.endsWith(QLatin1Char('/')) ? carpeta : carpeta + QLatin1Char('/');
}

QString UbicaArchivo(const QString& ruta) {
    if (ruta.isEmpty()) return {};
    const QString propio = buscaSinMayusculas(ruta);
    if (!propio.isEmpty()) return propio;
    const QString datos = CarpetaDatos();
    if (datos.isEmpty()) return {};
    return buscaSinMayusculas(datos + QFileInfo(ruta).fileName());
}

}  // namespace korva
