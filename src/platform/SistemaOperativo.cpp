#include "platform/SistemaOperativo.h"

#include <dirent.h>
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

QString CarpetaInstancia() {
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (CarpetaPropia(runtime)) return runtime;
    // No runtime folder of the user's (a session without one, su, cron): a
    // folder of his own under his home, made private when it is new.
    const QString home = QDir::homePath();
    if (home.isEmpty() || !QFileInfo(home).isDir()) return {};
    const QString dir = home + QStringLiteral("/.cache/korva");
    if (!QFileInfo(dir).isDir()) {
        QDir().mkpath(home + QStringLiteral("/.cache"));
        const QByteArray r = QFile::encodeName(dir);
        if (::mkdir(r.constData(), S_IRWXU) != 0) return {};
        ::chmod(r.constData(), S_IRWXU);
    }
    return CarpetaPropia(dir) ? dir : QString();
}

bool OtraCopiaEnEjecucion(const QString& carpetaBloqueo) {
    const QString dir = carpetaBloqueo.isEmpty() ? CarpetaInstancia() : carpetaBloqueo;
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

bool AbiertoEnEsteProceso(const QString& ruta) {
    struct stat archivo {};
    if (::stat(QFile::encodeName(ruta).constData(), &archivo) != 0 || !S_ISREG(archivo.st_mode)) return false;
    // Each entry of /proc/self/fd stands for the file one descriptor holds.
    DIR* fd = ::opendir("/proc/self/fd");
    if (!fd) return false;
    bool abierto = false;
    while (const dirent* e = ::readdir(fd)) {
        struct stat st {};
        if (e->d_name[0] != '.' && ::fstatat(::dirfd(fd), e->d_name, &st, 0) == 0 &&
            st.st_dev == archivo.st_dev && st.st_ino == archivo.st_ino) {
            abierto = true;
            break;
        }
    }
    ::closedir(fd);
    return abierto;
}

QString LeeArchivoExterno(const QString& ruta, QByteArray& contenido) {
    if (AbiertoEnEsteProceso(ruta))
        return QStringLiteral(
            "el programa tiene abierto ese archivo (es su base de datos o uno de sus archivos)");
    QFile f(ruta);
    if (!f.open(QIODevice::ReadOnly)) return f.errorString();
    contenido = f.readAll();
    return f.error() == QFileDevice::NoError ? QString() : f.errorString();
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
