#pragma once
// "Querys Internos MSSQL": the stored query texts that windows complete with
// their own conditions (a code-table window over `Query`).

#include "patterns/VentanaTablaCodigos.h"

namespace korva {

class Querys : public VentanaTablaCodigos {
    Q_OBJECT
  public:
    Querys();
};

}  // namespace korva
