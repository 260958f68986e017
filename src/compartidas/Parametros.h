#pragma once
// "Parámetros": the one row of the installation's settings (a code-table
// window over a one-row table).

#include "patterns/VentanaTablaCodigos.h"

namespace korva {

class Parametros : public VentanaTablaCodigos {
    Q_OBJECT
  public:
    Parametros();
};

}  // namespace korva
