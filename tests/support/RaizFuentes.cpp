/*
 * Gives the repository root from the compile-time KORVA_SOURCE_DIR macro.
 */
#include "support/RaizFuentes.h"

namespace korva {

QString RaizFuentes() { return QStringLiteral(KORVA_SOURCE_DIR); }

}  // namespace korva
