#pragma once
// "Transportadores": who carried the material of a transfer-out voucher, one
// row of `Transportadores` per voucher number. Opened only by the voucher
// window, which hands over its number; every activation looks that number up.

#include "patterns/VentanaTablaCodigos.h"

namespace korva {

class Trasportador : public VentanaTablaCodigos {
    Q_OBJECT
  public:
    Trasportador();

    // The voucher window's hand-over: the number into `MemVar_1`, the window
    // shown modeless and active, the number looked up.
    void MuestraPara(const QString& numero);
    // Activation: the number of `MemVar_1` looked up (the stored row replaces
    // unsaved typing; a number without a row keeps the boxes as they are),
    // then the cursor in `MemVar_2`.
    void Activa();

  protected:
    void PrimeraActivacion() override;
    bool PreparaGrabacion(QVariantMap& valores) override;
    bool Navegable(const QString& clave) const override;
    bool event(QEvent* e) override;
};

}  // namespace korva
