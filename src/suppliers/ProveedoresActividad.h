#pragma once
// "Actividades Proveedores": the activity types one supplier serves (a
// line-grid window over the suppliers, which it only shows).

#include "patterns/VentanaLineas.h"

namespace korva {

class ProveedoresActividad : public VentanaLineas {
    Q_OBJECT
  public:
    ProveedoresActividad();

  protected:
    // "Borrar" deletes nothing: activities go by emptying their rows, suppliers
    // in the supplier master. The supplier shown is read again.
    void BorraRegistro() override {}
    void despuesDeBorrar() override;
    void Imprime() override;
};

}  // namespace korva
