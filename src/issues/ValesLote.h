#pragma once
// Vouchers (and purchase requisitions) made from the records of a batch
// file. The accepted records go to this connection's work table
// `Vales_Plano`; the documents are made from it in one transaction, numbered
// by the engine.

#include <QDateTime>
#include <QList>
#include <QString>

#include "issues/ArchivoValesPlano.h"

namespace korva {

class Db;

class ValesLote {
  public:
    explicit ValesLote(Db& db) : db_(db) {}

    static constexpr int kLineasVale = 101;
    static constexpr int kLineasRequisicion = 200;

    // The catalogue (through the item's equivalence) and the destinations
    // (by their code, else by their maintenance code) as the reader asks them.
    ResolutoresPlano Resolutores() const;

    // Empties `Vales_Plano` and fills it with the accepted records, in file
    // order; a rejected record does not stop the others. Answers how many
    // were loaded.
    int CargaPlano(const LecturaPlano& lectura);

    struct Opciones {
        QString transaccion;         // "VS", "DV" or "TS"
        QString bodega;              // two characters
        bool requisicion = false;    // also make purchase requisitions
        QString destinoRequisicion;  // destination code of the requisitions
        QString login;
        QDateTime ahora;
    };
    struct Hechos {
        QList<qint64> vales;
        QList<qint64> requisiciones;
    };
    // From the rows of `Vales_Plano`: per destination, vouchers of at most
    // 101 lines (one per item, quantities summed, valued at the current
    // cost); with `requisicion`, requisitions of at most 200 lines (one per
    // item over every destination). All or nothing.
    Hechos Elabora(const Opciones& o);

    // The voucher types a batch may make.
    static bool TransaccionValida(const QString& transaccion);

  private:
    void creaPlano();
    Db& db_;
};

}  // namespace korva
