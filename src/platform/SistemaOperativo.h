#pragma once
// The few operating-system services the program asks for.

#include <QFileDevice>
#include <QString>
#include <functional>

namespace korva {

// The name of the user logged on to the workstation.
QString NombreUsuarioSistema();

// Marks this process as a running copy of the program. Answers true when
// another copy of this user already holds the mark (the caller warns and goes
// on). The mark is a lock in a folder of the user's own (CarpetaInstancia, or
// `carpetaBloqueo`); when that folder is missing, not the user's or open to
// others, no mark is taken and the answer is false: a lock in a shared folder
// could be held by another user. The mark is released when the process ends.
bool OtraCopiaEnEjecucion(const QString& carpetaBloqueo = {});
// The folder of that mark: the user's runtime folder when it is his alone,
// otherwise "~/.cache/korva" (made, private, when missing); empty when
// neither can be had.
QString CarpetaInstancia();

// Files the program creates (database, lock, work and exported files) are
// readable and writable by their owner only, whatever the umask.
inline constexpr QFileDevice::Permissions kPermisosPrivados =
    QFileDevice::ReadOwner | QFileDevice::WriteOwner;

// Creates `ruta` empty with the private mode when it does not exist; false
// when it cannot be made.
bool CreaArchivoPrivado(const QString& ruta);

// Whether this process holds `ruta` open: its database, the database's
// shared-memory file, a lock file. Such a file is never opened beside its
// holder: closing any descriptor of a file drops every POSIX lock the process
// holds on it, and SQLite's locks are such locks (another program would then
// take the database for itself and delete the WAL the program writes into).
bool AbiertoEnEsteProceso(const QString& ruta);

// A file from outside (chosen by the user) read whole; a file this process
// holds open is refused unread. Answers why it could not be read, or empty.
QString LeeArchivoExterno(const QString& ruta, QByteArray& contenido);

// The folder of the report templates and the background picture shipped with
// the program: "share/korva/reportes" beside the program's "bin" folder once
// installed, "reportes" beside the program file in a build tree. Empty when
// neither exists. Tests may set another one.
QString CarpetaDatos();
QString CarpetaDatosDe(const QString& carpetaPrograma);
// Whether the program in that folder is an installed one ("share/korva/reportes"
// beside its "bin" folder): its folder is then not the user's to write.
bool ProgramaInstalado(const QString& carpetaPrograma);
void FijaCarpetaDatos(const QString& carpeta);  // empty: back to the real one

// The file `ruta` names, also when it differs only in upper and lower case;
// when it is nowhere there, the file of that name in the data folder; empty
// when neither holds it.
QString UbicaArchivo(const QString& ruta);

// The system beep. Tests hook it (an empty hook: the real beep again).
void Pitido();
void fijaGanchoPitido(std::function<void()> gancho);

}  // namespace korva
