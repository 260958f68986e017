#include "comun/ArchivoProblemas.h"

namespace korva {

QString TextoProblemas(const QStringList& problemas, int maximo, const QString& separador, qsizetype total) {
    QStringList lineas = problemas.mid(0, qMax(maximo, 0));
    if (const qsizetype mas = qMax(total, problemas.size()) - lineas.size(); mas > 0)
        lineas << QStringLiteral("... y %1 problemas más").arg(mas);
    return lineas.join(separador);
}

}  // namespace korva
