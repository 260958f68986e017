#pragma once
// "Bodegas": the warehouses, one code at a time.

#include "patterns/VentanaTablaCodigos.h"

namespace korva {

class Bodegas : public VentanaTablaCodigos {
    Q_OBJECT
  public:
    Bodegas();
};

}  // namespace korva
