#pragma once
// "Retefuente": the withholding-tax codes of the shared table that purchasing reads.

#include "patterns/VentanaTablaCodigos.h"

namespace korva {

class Retefuente : public VentanaTablaCodigos {
    Q_OBJECT
  public:
    Retefuente();
};

}  // namespace korva
