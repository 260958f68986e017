#pragma once
// "GrupoDetalle": the detail inventory groups, one code at a time.

#include "patterns/VentanaTablaCodigos.h"

namespace korva {

class GrupoDetalle : public VentanaTablaCodigos {
    Q_OBJECT
  public:
    GrupoDetalle();
};

}  // namespace korva
