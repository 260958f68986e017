#include "platform/SistemaOperativo.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <memory>

namespace korva {

QString NombreUsuarioSistema() {
    if (const passwd* p = getpwuid(geteuid()); p && p->pw_name) return QString::fromLocal8Bit(p->pw_name);
    const QString u = qEnvironmentVariable("USER");
    return u.isEmpty() ? qEnvironmentVariable("LOGNAME") : u;
}

namespace {
// A folder only this user can write into: a lock there is his alone.
bool CarpetaPropia(const QString& dir) {
    struct stat st {};
    const QByteArray ruta = QFile::encodeName(dir);
    if (dir.isEmpty() || lstat(ruta.constData(), &st) != 0) return false;
    return S_ISDIR(st.st_mode) && st.st_uid == geteuid() && (st.st_mode & (S_IWGRP | S_IWOTH)) == 0;
}
}  // namespace

bool OtraCopiaEnEjecucion(const QString& carpetaBloqueo) {
    const QString dir = carpetaBloqueo.isEmpty() ? qEnvironmentVariable("XDG_RUNTIME_DIR") : carpetaBloqueo;
    if (!CarpetaPropia(dir)) return false;
    // Held for the life of the process; a lock left by a crashed copy is
    // stale and taken over.
    static std::unique_ptr<QLockFile> bloqueo;
    if (bloqueo && bloqueo->isLocked()) return false;
    const QString archivo = dir + QStringLiteral("/korva.lock");
    auto b = std::make_unique<QLockFile>(archivo);
    b->setStaleLockTime(0);
    if (b->tryLock(0)) {
        QFile::setPermissions(archivo, kPermisosPrivados);
        bloqueo = std::move(b);
        return false;
    }
    return b->error() == QLockFile::LockFailedError;
}

bool CreaArchivoPrivado(const QString& ruta) {
    const QByteArray r = QFile::encodeName(ruta);
    const int fd = ::open(r.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, S_IRUSR | S_IWUSR);
    if (fd < 0) return false;
    // The umask may have taken bits the mode asked for; never added any.
    ::fchmod(fd, S_IRUSR | S_IWUSR);
    ::close(fd);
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

bool ProgramaInstalado(const QString& carpetaPrograma) {
    return QFileInfo(QDir(carpetaPrograma).filePath(QStringLiteral("../share/korva/reportes"))).isDir();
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
