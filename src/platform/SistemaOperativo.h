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

}  // namespace korva
