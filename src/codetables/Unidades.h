#pragma once
// "Unidades": the units of measure, one code at a time.

#include "patterns/VentanaTablaCodigos.h"

namespace korva {

class Unidades : public VentanaTablaCodigos {
    Q_OBJECT
  public:
    Unidades();
};

}  // namespace korva
