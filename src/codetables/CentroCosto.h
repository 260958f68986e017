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

  protected:
    QString FiltroNavegacion() const override { return filtro_; }

  private:
    QString filtro_;
};

// The navigation filter of an entry of the active-flag lists of the cost
// centres and destinations; `actual` for any other text.
QString FiltroActivos(const QString& entrada, const QString& actual);
// The entries of those lists.
QStringList EntradasFiltroActivos();

}  // namespace korva
