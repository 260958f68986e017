#pragma once
// "TipoActividad": the activity types of what is bought, with the number of bidders purchasing asks for.

#include "patterns/VentanaTablaCodigos.h"

namespace korva {

class TipoActividad : public VentanaTablaCodigos {
    Q_OBJECT
  public:
    TipoActividad();
};

}  // namespace korva
