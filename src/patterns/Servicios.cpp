/*
 * Keeps one shared set of window calls and forwards each request only when its call is installed.
 */
#include "patterns/Servicios.h"

namespace korva {

ServiciosVentanas& Servicios() {
    // Built on first use; every caller shares this one instance.
    static ServiciosVentanas s;
    return s;
}

void RegistraAnulacion(const QString& transaccion, qint64 numeroDoc) {
    if (Servicios().registraAnulacion) Servicios().registraAnulacion(transaccion, numeroDoc);
}

void AdjuntaFotoDocumento(const QString& tipoDoc, const QString& numeroDoc, QWidget* padre) {
    if (Servicios().adjuntaFoto) Servicios().adjuntaFoto(tipoDoc, numeroDoc, padre);
}

}  // namespace korva
