#pragma once
// The warehouses each user may operate: a line-grid window over the users
// (header) and `UsuariosBodegas` (lines), the model of the pattern.

#include "patterns/VentanaLineas.h"

class QComboBox;

namespace korva {

class UsuariosBodegas : public VentanaLineas {
    Q_OBJECT
  public:
    UsuariosBodegas();

    QComboBox* Combo5 = nullptr;

  protected:
    // "Borrar" takes away the user's warehouse lines; users are deleted in
    // the users window only.
    void BorraRegistro() override;
};

}  // namespace korva
