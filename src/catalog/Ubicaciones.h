#pragma once
// "Ubicación por Bodega": where an item is kept in each warehouse, one line
// per item-and-warehouse row, found by its warehouse (a line-grid window over
// the item). Ctrl+D in a warehouse box removes that warehouse's row when the
// item has no stock there.

#include "patterns/VentanaLineas.h"

namespace korva {

class Ubicaciones : public VentanaLineas {
    Q_OBJECT
  public:
    Ubicaciones();

  protected:
    void preparaClave() override;
    bool claveNoEncontrada() override;
    void BorraRegistro() override;

  private:
    bool teclaFila(int f, int i, int tecla, Qt::KeyboardModifiers mods);
    void borraUbicacion(int i);
};

}  // namespace korva
