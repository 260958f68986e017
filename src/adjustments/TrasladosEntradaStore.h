#pragma once
// The store of the entries without purchase order: headers in Traslados,
// lines in TrasladosDetalle. Created and saved "IN", posted to "AC" at
// weighted average cost by the posting engine, annulled to "AN" while "IN".

#include "patterns/DocumentoStore.h"
#include "stock/Posteo.h"

namespace korva {

class TrasladosEntradaStore : public DocumentoStore {
  public:
    explicit TrasladosEntradaStore(Db& db);

    static DefinicionDocumento Definicion();
    // Line columns, in the order of the store's lines.
    enum Columna { kItem = 0, kBodega = 1, kCantidad = 2, kValor = 3 };

    // A new "IN" entry by `login` (kept whole): its number.
    qint64 Crea(const QString& login, const QDateTime& ahora);
    // Posts the stored lines of an "IN" entry, stamping who and when
    // (EstadoDistinto when it is no longer "IN"; DbError: nothing written).
    QList<Posteo::Linea> Postea(const DocumentoMostrado& mostrado, const QString& login,
                                const QDateTime& ahora);
};

}  // namespace korva
