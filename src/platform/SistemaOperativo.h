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
// on). The mark is a lock in the user's own runtime folder (XDG_RUNTIME_DIR, or
// `carpetaBloqueo`); when that folder is missing, not the user's or open to
// others, no mark is taken and the answer is false: a lock in a shared folder
// could be held by another user. The mark is released when the process ends.
bool OtraCopiaEnEjecucion(const QString& carpetaBloqueo = {});

// Files the program creates (database, lock, work and exported files) are
// readable and writable by their owner only, whatever the umask.
inline constexpr QFileDevice::Permissions kPermisosPrivados =
    QFileDevice::ReadOwner | QFileDevice::WriteOwner;

// Creates `ruta` empty with the private mode when it does not exist; false
// when it cannot be made.
bool CreaArchivoPrivado(const QString& ruta);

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
