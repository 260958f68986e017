#pragma once
// "Catálogo Equivalencias": the equivalent codes of one item, each with its
// maker and whether it replaces the item code (a line-grid window over the
// item). Shown modeless from the menu or with an item from the catalogue,
// modal from the placement and reception windows.

#include "patterns/VentanaLineas.h"

namespace korva {

class Equivalencias : public VentanaLineas {
    Q_OBJECT
  public:
    Equivalencias();
    // Shown modal, without an item.
    void MuestraModal();

  protected:
    bool claveNoEncontrada() override;
    void BorraRegistro() override;

  private:
    void campoLineaDejado(int f, int i);
    bool teclaFila(int f, int i, int tecla, Qt::KeyboardModifiers mods);
};

}  // namespace korva
