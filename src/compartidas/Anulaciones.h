#pragma once
// The cancellation log: the window "Anulaciones" through which the reason of
// every cancelled document is typed, and the routine that reads it back.
// One row per transaction code and document number; a second cancellation
// of the same document overwrites the row.

#include <QtGlobal>

#include "patterns/VentanaTablaCodigos.h"

namespace korva {

class Anulaciones : public VentanaTablaCodigos {
    Q_OBJECT
  public:
    Anulaciones();

    // How every document window records a reason: the window preset with the
    // code, the number and the current date and time, shown modal; returns
    // when it closes, whether a reason was saved or not.
    static void Registra(const QString& transaccion, qint64 numeroDoc);

  protected:
    // The pair preset by the caller is looked up at once.
    void PrimeraActivacion() override;
};

// The stored reason of a document, trailing blanks removed; "Sin
// Observaciones" when the document has no row (an empty reason stays empty).
QString ObservacionAnulacion(const QString& xTransaccion, qint64 nNumeroDoc);

}  // namespace korva
