#pragma once
// "Iva": the VAT rates, with the rate in percent and the ledger account of the tax.

#include "patterns/VentanaTablaCodigos.h"

namespace korva {

class Iva : public VentanaTablaCodigos {
    Q_OBJECT
  public:
    Iva();
};

}  // namespace korva
