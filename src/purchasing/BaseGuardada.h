#pragma once
// The stored base statement a purchasing report completes with its own
// conditions: one missing from the stored queries stops the run with a
// message naming it, instead of running an empty statement.

#include <QString>

#include "comun/Rutinas.h"
#include "platform/Db.h"

namespace korva {

inline QString BaseGuardada(const QString& codigo) {
    const QString base = TraeQuery(codigo);
    if (base.trimmed().isEmpty())
        throw DbError(QStringLiteral("No se encuentra la consulta almacenada \"%1\"").arg(codigo));
    return base;
}

}  // namespace korva
