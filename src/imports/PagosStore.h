#pragma once
// The payment requests against an import: a header numbered by the engine
// and its lines (concept and amount) numbered 0, 1, 2 ... without gaps.
// Besides the document store's reading, navigation, save and delete: the
// import a request names, and the receipt's work table.

#include <QString>
#include <optional>

#include "patterns/DocumentoStore.h"

namespace korva {

class PagosStore : public DocumentoStore {
  public:
    explicit PagosStore(Db& db);

    // The import of a typed number: its description and state.
    struct Importacion {
        QString descripcion;
        QString estado;
    };
    std::optional<Importacion> BuscaImportacion(const QString& numero) const;

    // The save also holds the import and the concepts it names until it
    // ends, so that neither is deleted under a request being stored.
    void guarda(const DocumentoMostrado& mostrado, const QVariantMap& encabezado,
                const Lineas& lineas) override;

    // The work table CON_IMPORTACIONES: each line of the request with its
    // import, supplier, concept and each of the concept's split lines; a
    // line whose concept has no split, or a request whose import or supplier
    // is missing, still prints with those columns empty.
    void CreaRecibo(qint64 numero) const;
};

}  // namespace korva
