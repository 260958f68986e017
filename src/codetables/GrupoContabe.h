#pragma once
// "GrupoContabe": the accounting groups of items, with the ledger account, the sales increment and the group
// each is summarised under.

#include "patterns/VentanaTablaCodigos.h"

namespace korva {

class GrupoContabe : public VentanaTablaCodigos {
    Q_OBJECT
  public:
    GrupoContabe();
};

}  // namespace korva
