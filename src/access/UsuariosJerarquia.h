#pragma once
// The users of the system and, for each, the users whose documents he
// authorises: the user card over `Usuarios_T` and a line grid over
// `UsuariosJerarquia` (n = 50).

#include "patterns/VentanaLineas.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;

namespace korva {

class UsuariosJerarquia : public VentanaLineas {
    Q_OBJECT
  public:
    UsuariosJerarquia();

    QLineEdit* MemVar_3 = nullptr;  // password: shows nothing stored
    QLineEdit* xMonto = nullptr;
    QLineEdit* xMontoC = nullptr;
    QComboBox* Combo1 = nullptr;
    QCheckBox* MemVar_5 = nullptr;
    QLabel* panelUsuario = nullptr;  // status bar panel "Usuario"

  protected:
    void despuesDeGrabar() override;
    bool teclaEncabezado(int campo, int tecla, Qt::KeyboardModifiers mods) override;
};

}  // namespace korva
