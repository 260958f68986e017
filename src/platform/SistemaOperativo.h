#pragma once
// The few operating-system services the program asks for.

#include <QString>

namespace korva {

// The name of the user logged on to the workstation.
QString NombreUsuarioSistema();

// Marks this process as a running copy of the program. Answers true when
// another copy already holds the mark on this workstation (the caller warns
// and goes on). The mark is released when the process ends.
bool OtraCopiaEnEjecucion(const QString& carpetaBloqueo = {});

// The folder of the report templates and the background picture shipped with
// the program: "share/korva/reportes" beside the program's "bin" folder once
// installed, "reportes" beside the program file in a build tree. Empty when
// neither exists. Tests may set another one.
QString CarpetaDatos();
QString CarpetaDatosDe(const QString& carpetaPrograma);
void FijaCarpetaDatos(const QString& carpeta);  // empty: back to the real one

// The file `ruta` names, also when it differs only in upper and lower case;
// when it is nowhere there, the file of that name in the data folder; empty
// when neither holds it.
QString UbicaArchivo(const QString& ruta);

}  // namespace korva
