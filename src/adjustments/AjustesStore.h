#pragma once
// The adjustment's store: headers in Ajustes, lines in AjustesDetalle. An
// adjustment is created and saved "IN", authorised to "AU" (the window's own
// button stamps UsuarioAutoriza/FechaAutoriza), posted to "AC" by the posting
// engine and annulled to "AN" from any state. Every change names the state
// it expects.

#include "patterns/AccionAutorizacion.h"
#include "patterns/DocumentoStore.h"
#include "stock/Posteo.h"

namespace korva {

class AjustesStore : public DocumentoStore {
  public:
    explicit AjustesStore(Db& db);

    static DefinicionDocumento Definicion();
    // Line columns, in the order of the store's lines.
    enum Columna { kTipo = 0, kReferencia = 1, kBodega = 2, kCantidad = 3, kValor = 4 };

    // A new "IN" adjustment of `tipo` by `login`: its number.
    qint64 Crea(const QString& login, const QString& tipo, const QDateTime& ahora);
    // "IN" to "AU" by the window's own button.
    void Autoriza(const DocumentoMostrado& mostrado, const QString& login, const QDateTime& ahora);
    // Posts the stored lines of an "AU" adjustment (EstadoDistinto when it is
    // no longer "AU"; DbError on any failure: then nothing is written).
    QList<Posteo::Linea> Postea(const DocumentoMostrado& mostrado);
    // REPAJUSTE of one adjustment, whatever its state.
    void CreaRepAjuste(qint64 numero);

    // ---- the authorisation tree
    // Stored total of an adjustment: the sum of its lines' quantity by value.
    double Total(qint64 numero);
    // "IN" to "AU" by the tree, stamping UsuarioAutorizo/FechaAutorizo, while
    // the stored total lies within `tope`; Cambiado when it is no longer "IN".
    Desenlace AutorizaArbol(qint64 numero, const QString& login, double tope, const QDateTime& ahora);
    // Whether it is still "IN".
    bool Ingresado(qint64 numero);
    // "IN" to "AN" by the tree; Cambiado when it is no longer "IN".
    Desenlace AnulaArbol(qint64 numero, const QString& login, double tope, const QDateTime& ahora);

  private:
    // Locks the header inside the running transaction: Cambiado when it is
    // gone or no longer "IN", SobreTope when its total passed `tope`.
    std::optional<Desenlace> revisaArbol(qint64 numero, double tope);
    Desenlace pasaDeIN(qint64 numero, const QString& estado, const QString& login, double tope,
                       const QDateTime& ahora);
};

}  // namespace korva
