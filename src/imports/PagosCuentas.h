#pragma once
// "Pagos - Cuentas": the payment concepts, each with its main account and up
// to 20 lines of its accounting split (account, debit/credit indicator,
// factor). A member of the line-grid pattern keyed by the concept's code.

#include "patterns/VentanaLineas.h"

namespace korva {

class PagosCuentas : public VentanaLineas {
    Q_OBJECT
  public:
    PagosCuentas();

  protected:
    bool claveNoEncontrada() override;
    void BorraRegistro() override;
};

}  // namespace korva
