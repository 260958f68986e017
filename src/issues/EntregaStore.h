#pragma once
// What the dispatcher's two windows read: the queue of vouchers released to
// the warehouse ("EN"), the picking list of one of them, and the voucher as
// the delivery window shows it (its lines with their IdxId, the catalogue
// row and stock of each). The posting itself is PosteoEntrega's, called here.

#include <QDateTime>
#include <QList>
#include <QPair>
#include <QString>
#include <optional>

#include "issues/ValesStore.h"
#include "stock/PosteoEntrega.h"

namespace korva {

// One row of the queue: a voucher line, or a voucher without lines.
struct FilaCola {
    QString usuario;             // the requester's login
    QString descripcionUsuario;  // his name; the login when he has no user row
    qint64 numero = 0;
    QDateTime fechaAutorizo;
    QString transaccion;
    QString destino;  // the destination's name; empty when it has no row
    QString item;     // empty: a voucher without lines
    double cantidad = 0;
    QString descripcionItem;  // empty when the item has no catalogue row in the line's warehouse
    QString ubicacion;
};

class EntregaStore : public ValesStore {
  public:
    explicit EntregaStore(Db& db);

    // Lines read with their IdxId first: each row of the delivery window
    // keeps the line it stands for.
    static DefinicionDocumento Definicion();
    enum ColumnaLinea { kIdx = 0, kItem = 1, kBodega = 2, kCantidad = 3, kSerie = 4 };

    // The warehouses of a login: code and name, as the user-warehouse rows come.
    QList<QPair<QString, QString>> BodegasUsuario(const QString& login) const;

    // Every voucher in "EN" with its lines (only its lines in `bodega` when
    // one is given: a voucher without a line there is left out), by
    // requester's login, number and line.
    QList<FilaCola> Cola(const QString& bodega = {}) const;

    // The picking list of a voucher: this connection's work table `IMPLOC`
    // with every line (code, description, quantity, location, warehouse and
    // its name; empty texts where the catalogue or warehouse row is missing).
    void PreDespacho(qint64 numero) const;

    // An item's catalogue row in a warehouse, as a delivery row shows it.
    struct ItemEntrega {
        QString descripcion;
        bool seriable = false;
    };
    std::optional<ItemEntrega> ItemCatalogo(const QString& item, const QString& bodega) const;

    // The delivery of voucher `numero` with the rows the dispatcher filled,
    // in one transaction (PosteoEntrega); refusals come back in the answer.
    PosteoEntrega::Respuesta PosteaEntrega(qint64 numero, const QList<FilaEntrega>& filas,
                                           const QString& login);

    // A released voucher is changed only by its posting (PosteoEntrega):
    // the document save is refused, nothing written.
    void guarda(const DocumentoMostrado& mostrado, const QVariantMap& encabezado,
                const Lineas& lineas) override;
};

}  // namespace korva
