#pragma once
// The split of a destination's cost over up to 20 cost centres, each with a
// percentage (table `CentroDestino`), on the line-grid pattern.

#include "patterns/VentanaLineas.h"

namespace korva {

class CentroCostosDestinos : public VentanaLineas {
    Q_OBJECT
  public:
    explicit CentroCostosDestinos(QWidget* parent = nullptr);

  protected:
    bool revisaGrabar() override;
    void Imprime() override;
};

}  // namespace korva
