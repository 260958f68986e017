#pragma once
// What the patterns ask of the shared windows above them (src/compartidas/):
// the cancellation log and the photo of a document. The patterns never
// include those windows; the application installs the calls at start-up
// (InstalaServiciosCompartidos), and a call not installed does nothing.

#include <QString>
#include <functional>

class QWidget;

namespace korva {

struct ServiciosVentanas {
    // The reason of a cancelled document, typed in the cancellation log;
    // returns when its window closes.
    std::function<void(const QString& transaccion, qint64 numeroDoc)> registraAnulacion;
    // The photo of a document, attached in the photo window.
    std::function<void(const QString& tipoDoc, const QString& numeroDoc, QWidget* padre)> adjuntaFoto;
};

ServiciosVentanas& Servicios();

void RegistraAnulacion(const QString& transaccion, qint64 numeroDoc);
void AdjuntaFotoDocumento(const QString& tipoDoc, const QString& numeroDoc, QWidget* padre);

}  // namespace korva
