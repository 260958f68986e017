#pragma once
// The split of a destination's cost over cost centres (`CentroDestino`): the
// rules of a save, shared by the split window and its tests.

#include <QList>
#include <QString>

namespace korva {

class Db;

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

// The stored rows of a destination, in `IdxId` order up to the first missing
// number.
QList<LineaReparto> LeeReparto(Db& db, const QString& destino);

// Why a save was refused: nothing, the destination is unknown, the cost
// centre of row `fila` is unknown, or the percentages do not add up.
struct ResultadoReparto {
    enum Fallo { Ninguno, Destino, CentroCosto, Suma } fallo = Ninguno;
    int fila = -1;
    bool ok() const { return fallo == Ninguno; }
};

// Checks and writes the split of `destino` in one transaction: the
// destination and every cost centre must exist and the sum must hold, read
// again inside the transaction; the rows with a cost centre are stored as
// `IdxId` 0, 1, 2, … in grid order and every other stored row of the
// destination is deleted. `filas` hold no filled row after an empty one.
// Nothing is written when a check fails; a database error is a DbError.
ResultadoReparto GrabaReparto(Db& db, const QString& destino, const QList<LineaReparto>& filas);

}  // namespace korva
