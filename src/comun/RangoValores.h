#pragma once
// The range of every stored number. A box refuses a typed number outside it
// through the field vocabulary (LeeValorCampo); a store calls RevisaNumeros
// before it writes, so a value that reached it some other way (a file, a
// window's own reading, a sum) is refused the same way, with the number
// rule's text, and nothing is written.

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>
#include <optional>

#include "platform/Db.h"

namespace korva {

struct LimitesNumero {
    std::optional<double> minimo = {};
    std::optional<double> maximo = {};
    bool entero = false;  // a 32-bit whole-number column
};

// What a column of that name holds wherever it is: percentages and discounts
// from 0 to 100; exchange rates and quoted prices never below 0; with its
// table, also what a column of a common name holds there (an order line's
// price). Any other column: no limit of its own.
LimitesNumero LimitesColumna(const QString& columna, const QString& tabla = {});

// Whether a column with those limits can hold `v`: a finite number smaller in
// size than kMayorNumero, within 32 bits for a whole-number column, within
// the limits.
bool NumeroAdmisible(double v, const LimitesNumero& l);

// A number a column cannot hold; `texto` is the number rule's own message.
class ValorFueraDeRango : public DbError {
  public:
    explicit ValorFueraDeRango(QString columna);
    QString columna;
};

// The guard every store calls before writing `valores` (column -> value)
// into `tabla`: each number must be admissible for its column's name and its
// type in the table (a whole-number column within 32 bits). Throws
// ValorFueraDeRango naming the first column refused.
void RevisaNumeros(Db& db, const QString& tabla, const QVariantMap& valores);
void RevisaNumeros(Db& db, const QString& tabla, const QStringList& columnas, const QVariantList& valores);
// One value a store worked out itself (a rate read from a box, a sum) for `columna`.
void RevisaNumeroColumna(const QString& columna, const QVariant& valor);

}  // namespace korva
