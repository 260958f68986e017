#pragma once
// The detailed purchases: one row per reception line of the purchase orders,
// with the order's supplier, destination and placement, the line's figures
// and the reception's freight and other costs on its line 0 only, into the
// work table REPCOMDES (a temporary table of the connection).

#include <QDateTime>
#include <QString>

namespace korva {

class Db;

class RepComprasDestinoStore {
  public:
    explicit RepComprasDestinoStore(Db& db) : db_(db) {}

    struct Eleccion {
        QDateTime desde, hasta;                                 // both included, to the second
        QString destino, proveedor, grupoContable, tipoCompra;  // "" no filter
        // "" every reception but the annulled ones, by arrival; "AC" the
        // posted ones by arrival; "IN" the entered ones, by the order's
        // placement.
        QString estado;
    };
    // Drops and makes REPCOMDES.
    void CreaRepComDes(const Eleccion& e);

  private:
    Db& db_;
};

}  // namespace korva
