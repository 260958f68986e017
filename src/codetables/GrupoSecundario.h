#pragma once
// "GrupoSecundario": the secondary inventory groups, one code at a time.

#include "patterns/VentanaTablaCodigos.h"

namespace korva {

class GrupoSecundario : public VentanaTablaCodigos {
    Q_OBJECT
  public:
    GrupoSecundario();
};

}  // namespace korva
