#pragma once
// The import orders: one row per purchase order bought abroad, numbered by
// the engine, without lines (the import's costs live in its payment
// requests). Besides the document store's reading, navigation, save and
// delete, the purchase order an import names and the print's work table.

#include <QString>
#include <optional>

#include "patterns/DocumentoStore.h"

namespace korva {

class ImportacionesStore : public DocumentoStore {
  public:
    explicit ImportacionesStore(Db& db);

    // The purchase order of a typed number, as the import window checks it.
    struct OrdenCompra {
        bool nacional = false;  // a Null mark counts as an import order
        QString formaPago;
    };
    std::optional<OrdenCompra> Orden(const QString& numero) const;

    // The work table REPIMPOR: each payment line of the import, with its
    // request and the concept's name (empty for a concept not defined).
    void CreaReporte(qint64 importacion) const;
};

}  // namespace korva
