#pragma once
// The purchase-by-demand contract's store: headers in ComprasPorDemanda,
// lines in ComprasPorDemandaDetalle. A contract is created and saved in state
// 0 (entered), authorised to 1 and never returns; an entered one may be
// deleted with its lines. The vouchers of type "CD" find a line by contract
// and item, so a contract holds an item once.

#include <QDateTime>
#include <QString>
#include <optional>

#include "patterns/DocumentoStore.h"
#include "stock/ItemBodega.h"

namespace korva {

// A contract holds an item once.
inline const QString kItemEnContrato = QStringLiteral("El item ya se encuentra en este contrato, Verifique");

class ContratosStore : public DocumentoStore {
  public:
    explicit ContratosStore(Db& db);

    static DefinicionDocumento Definicion();
    // Line columns, in the order of the store's lines.
    enum Columna { kItem = 0, kCantidad = 1, kValor = 2 };

    // A new entered contract by `login`: its four dates the moment of
    // creation, no remarks. Its number.
    qint64 Crea(const QString& login, const QDateTime& ahora);
    // Header and lines while entered and as shown; a contract holding an item
    // twice is refused (DbError with the window's text), nothing written.
    void guarda(const DocumentoMostrado& mostrado, const QVariantMap& encabezado,
                const Lineas& lineas) override;
    // 0 to 1, stamping the authoriser and the moment.
    void autoriza(const DocumentoMostrado& mostrado, const QString& login, const QDateTime& ahora) override;
    // Deletes an entered contract with its lines, as shown, in one transaction.
    void anula(const DocumentoMostrado& mostrado, const QVariantMap& columnas = {}) override;

    // The item of a line as the catalogue holds it.
    std::optional<ItemBodega> Item(const QString& codigo) const;
    // The supplier's name; nothing for a Nit no supplier has.
    std::optional<QString> Proveedor(const QString& nit) const;
    // The index of the first line whose item an earlier line already holds
    // (codes compared upper-cased and trimmed), -1 when none does.
    static int ItemRepetido(const QStringList& items);
    // How many lines the contract holds from IdxId 0 up to its first gap.
    int LineasSeguidas(qint64 numero) const;
    // IMPCONTRATO: the contract's header with each of its lines.
    void CreaImpContrato(qint64 numero);
};

}  // namespace korva
