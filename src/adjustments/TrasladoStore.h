#pragma once
// The store of the documents that move stock in without an order: the
// entries (Traslados) and the transfers between warehouses (TrasBodega).
// Created and saved "IN" by a login kept whole, posted to "AC" at weighted
// average cost by the posting engine, annulled to "AN" while "IN"; the status
// text is the state's own code.

#include <memory>

#include "patterns/DocumentoStore.h"
#include "stock/Posteo.h"

namespace korva {

class TrasladoStore : public DocumentoStore {
  public:
    // Entries: lines CodigoItem, Bodega, Cantidad, Valor.
    static std::unique_ptr<TrasladoStore> Entradas(Db& db);
    // Transfers: lines CodigoItem, Cantidad, Valor; warehouses in the header.
    static std::unique_ptr<TrasladoStore> Traslados(Db& db);

    // A new "IN" document by `login`: its number.
    qint64 Crea(const QString& login, const QDateTime& ahora);
    // Posts the stored lines of an "IN" document, stamping who and when where
    // the document keeps them (EstadoDistinto when it is no longer "IN",
    // RegistroCambiado when its header or lines are no longer as shown;
    // DbError on any failure: then nothing is written).
    QList<Posteo::Linea> Postea(const DocumentoMostrado& mostrado, const QString& login,
                                const QDateTime& ahora);

    // The work table REPTRASLADO of one document, whatever its state, from
    // the document's stored query ("Traslado" or "TrasladoDB").
    void CreaRepTraslado(qint64 numero);

    // ---- entries: the import of a delivered transfer-out voucher
    // The lookup's list: delivered ("AC") transfer-out vouchers with lines,
    // newest first (number, date, destination and its name).
    static QString ConsultaValesEntregados();
    // The lines of delivered transfer-out voucher `vale` as entry lines (item,
    // warehouse, quantity delivered, value; Null comes in empty); none for a
    // text that names no such voucher.
    Lineas LineasVale(const QString& vale) const;
    // A non-annulled entry other than `excepto` that names `vale` as its
    // associated document.
    std::optional<qint64> EntradaConVale(const QString& vale, qint64 excepto) const;

  private:
    TrasladoStore(Db& db, Posteo::Documento posteo, const QStringList& columnas, QString consulta);
    Posteo::Documento posteo_;
    QString consulta_;
};

}  // namespace korva
