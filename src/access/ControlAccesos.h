#pragma once
// The permissions of one profile: a line grid over `Acceso` (program key,
// access and full-access flags), 100 lines, filled from every program by
// "Cargar Progarmas".

#include "patterns/VentanaLineas.h"

class QPushButton;

namespace korva {

class ControlAccesos : public VentanaLineas {
    Q_OBJECT
  public:
    ControlAccesos();

    void EjecutaAccion(const QString& clave) override;

    QPushButton* SSCommand1 = nullptr;  // "Cargar Progarmas"

    // Lines 0, 1, ... take every program of `Con_Programas`, fully granted;
    // the lines after the last program keep what they show.
    void CargaProgramas();

  protected:
    // Profiles are created in the profiles window: an unknown code is refused.
    bool claveNoEncontrada() override;
};

}  // namespace korva
