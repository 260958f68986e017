/*
 * Wraps an engine error as a failed authorisation write, keeping its text and code, and joins the
 * parts into the shown message.
 */
#include "patterns/AccionAutorizacion.h"

namespace korva {

FallaAutorizacion::FallaAutorizacion(QString n, QString r, const DbError& causa, bool detiene)
    : DbError(causa.texto, causa.codigo),
      numerado(std::move(n)),
      referencia(std::move(r)),
      detieneTodas(detiene) {}

QString FallaAutorizacion::mensaje() const { return numerado + referencia + QStringLiteral("\r\n") + texto; }

}  // namespace korva
