#pragma once
// "GrupoMayor": the major inventory groups, one code at a time.

#include "patterns/VentanaTablaCodigos.h"

namespace korva {

class GrupoMayor : public VentanaTablaCodigos {
    Q_OBJECT
  public:
    GrupoMayor();
};

}  // namespace korva
