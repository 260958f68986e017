#pragma once
// The liquidation of an import: the costs its payment requests collected
// (less the concept of import VAT) become its purchase order's other costs,
// the order's foreign prices become local prices at the exchange rate, and
// the requests counted and the import go to "AC". All of it in one
// transaction, only from the import as stored and still "IN".

#include <QString>

#include "patterns/DocumentoStore.h"

namespace korva {

// A liquidation refused before anything is written; `texto` says why.
class LiquidacionNegada : public DbError {
  public:
    using DbError::DbError;
};

class LiquidacionStore {
  public:
    explicit LiquidacionStore(Db& db) : db_(db) {}

    // The first of the window's checks that fails, as its message; empty when
    // all pass: a rate (0 or none is missing; a negative one passes), the
    // payment form and the customs agent.
    static QString Revisa(double tasa, const QString& formaPago, const QString& agente);
    // The import `mostrado` (as the window showed it) liquidated at `tasa`,
    // lines of the concept `excluido` counting 0. Answers the total put into
    // the order's other costs. Throws RegistroCambiado when the import is no
    // longer as shown or no longer "IN", LiquidacionNegada when its order is
    // missing or national, a request cannot be counted, or the requests sum
    // below zero, naming them (nothing written).
    double Liquida(const DocumentoMostrado& mostrado, double tasa, const QString& excluido);

  private:
    Db& db_;
};

}  // namespace korva
