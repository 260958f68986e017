#pragma once
// The item movement ranking: for every item of the first chosen warehouse's
// rows of ExCatalogo, how much of it each kind of posted document moved in
// the chosen warehouses over whole days, into the work table REP10MAS.

#include <QDate>
#include <QString>
#include <QStringList>

namespace korva {

class Db;

class RepMasPedidosStore {
  public:
    explicit RepMasPedidosStore(Db& db) : db_(db) {}

    struct Eleccion {
        QDate inicio;
        QDate fin;
        QStringList bodegas;                            // in list order; the first gives the items
        QString grupoContable, grupoM, grupoS, grupoD;  // "" no filter
    };
    // Drops and makes REP10MAS (a temporary table of the connection).
    void CreaRep10Mas(const Eleccion& e);

  private:
    Db& db_;
};

}  // namespace korva
