#pragma once
// The split of a destination's cost over cost centres (`CentroDestino`): the
// rule its percentages keep.

#include <QList>
#include <QString>

namespace korva {

inline constexpr const char* kMensajeSumaReparto = "La Suma de Los Porcentajes debe ser 100, Verifique";

// One row of the split as the grid holds it: rows without a cost centre are
// not stored and do not count.
struct LineaReparto {
    QString centroCosto;
    double porcentaje = 0;
};

// Whether the percentages of the rows that have a cost centre add up to 100
// (within 0.005, summed exactly); a split without any cost centre, which
// removes the split, passes.
bool SumaRepartoCorrecta(const QList<LineaReparto>& filas);

}  // namespace korva
