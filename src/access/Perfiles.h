#pragma once
// "Nombre Perfiles": the profiles, one at a time (a code-table window).

#include "patterns/VentanaTablaCodigos.h"

namespace korva {

class Perfiles : public VentanaTablaCodigos {
    Q_OBJECT
  public:
    Perfiles();
};

}  // namespace korva
