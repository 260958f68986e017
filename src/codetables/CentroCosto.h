#pragma once
// "Centros de Costo": the cost centres, one at a time (a code-table window),
// with a filter of the navigation by the active flag.

#include "patterns/VentanaTablaCodigos.h"

class QComboBox;

namespace korva {

class CentroCosto : public VentanaTablaCodigos {
    Q_OBJECT
  public:
    CentroCosto();

    QComboBox* Combo1 = nullptr;
};

// The list that filters the cost centres and the destinations by their
// active flag, under the control name `nombre`.
ListaFiltro FiltroActivos(const QString& nombre);

}  // namespace korva
