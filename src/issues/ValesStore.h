#pragma once
// The voucher's store: issue ("VS"), return ("DV") and transfer-out ("TS")
// vouchers in MovimientoEncabezado and MovimientoDetalle. Creation takes the
// number from the engine; the save writes header and lines in one
// transaction while the voucher is "IN"; the release goes "IN" to "EN"; the
// annulment goes to "AN" from any state but "AC" and "AN".

#include "patterns/DocumentoStore.h"

namespace korva {

// One line of the grid as the save takes it.
struct LineaVale {
    QString item = {};
    QString bodega = {};
    double cantidad = 0;
    // Kept from the stored line: the delivery writes them.
    double existencia = 0;
    double canDespachada = 0;
    QString serie = {};
};

class ValesStore : public DocumentoStore {
  public:
    explicit ValesStore(Db& db);

    static DefinicionDocumento Definicion();
    // "VALE SUMINISTRO", "DEVOLUCION", "TRASLADOS"; "" for another type.
    static QString TituloTransaccion(const QString& transaccion);

    // The date a new voucher gets: `ahora` when it lies in the open
    // processing period of the parameters, else the period's end.
    QDateTime FechaNuevo(const QDateTime& ahora) const;

    // A new voucher of `transaccion` created by `login`: its number.
    qint64 Crea(const QString& transaccion, const QString& login, const QDateTime& ahora);

    // The login's newest voucher of this type when it is still "IN" and has
    // no stored lines (one left blank, to be used before creating another).
    std::optional<qint64> ValeEnBlanco(const QString& login, const QString& transaccion) const;

    // Header fields and lines of the shown voucher; `Valor` of each line is
    // the contract price for a "CD" voucher with a contract line of the item,
    // else the item's current cost in the warehouse.
    void Guarda(const DocumentoMostrado& mostrado, const QDateTime& fecha, const QString& destino,
                const QString& tipoDocumento, const QString& documentoDos, const QString& observaciones,
                const QList<LineaVale>& lineas);
    // "IN" to "EN", stamped with the login and the moment.
    void Autoriza(const DocumentoMostrado& mostrado, const QString& login, const QDateTime& ahora);

    // The owner filter of the navigation: the type, and the login unless the
    // profile sees every user's vouchers.
    static Condicion FiltroUsuario(const QString& transaccion, const QString& login, bool veTodos);

  protected:
    void completaLineas(const DocumentoMostrado& mostrado, const QVariantMap& encabezado,
                        QList<QVariantMap>& lineas) override;
};

}  // namespace korva
