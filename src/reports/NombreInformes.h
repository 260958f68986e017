#pragma once
// "Nombre Informes Múltiples": the names of the multiple reports, one code at
// a time. Deleting a name leaves its column definitions.

#include "patterns/VentanaTablaCodigos.h"

namespace korva {

class NombreInformes : public VentanaTablaCodigos {
    Q_OBJECT
  public:
    NombreInformes();
};

}  // namespace korva
