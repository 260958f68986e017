#pragma once
// The voucher's store: issue ("VS"), return ("DV") and transfer-out ("TS")
// vouchers in MovimientoEncabezado and MovimientoDetalle. Creation takes the
// number from the engine; the save writes header and lines in one
// transaction while the voucher is "IN"; the release goes "IN" to "EN"; the
// annulment goes to "AN" from any state but "AC" and "AN".

#include <QPair>

#include "patterns/DocumentoStore.h"

namespace korva {

class BaseMantenimiento;

// One line of the grid as the save takes it.
// Its stock column, delivered quantity and serial stay as the delivery
// writes them (0, 0 and "" while the voucher can be saved).
struct LineaVale {
    QString item = {};
    QString bodega = {};
    double cantidad = 0;
};

class ValesStore : public DocumentoStore {
  public:
    explicit ValesStore(Db& db);

    static DefinicionDocumento Definicion();
    // "VALE SUMINISTRO", "DEVOLUCION", "TRASLADOS"; "" for another type.
    static QString TituloTransaccion(const QString& transaccion);
    // The destinations as a list shows them: the code filled to ten, a blank,
    // the description; by code.
    static QStringList ListaDestinos(Db& db);

    // The date a new voucher gets: `ahora` when it lies in the open
    // processing period of the parameters, else the period's end.
    QDateTime FechaNuevo(const QDateTime& ahora) const;

    // A new voucher of `transaccion` created by `login`: its number.
    qint64 Crea(const QString& transaccion, const QString& login, const QDateTime& ahora);

    // The login's newest voucher of this type when it is still "IN" and has
    // no stored lines (one left blank, to be used before creating another).
    std::optional<qint64> ValeEnBlanco(const QString& login, const QString& transaccion) const;

    // Header fields and lines of the shown voucher; `Valor` of each line is
    // the item's current cost in the warehouse, or, on a contract voucher, the
    // contract price (a line whose item is off the contract keeps its value).
    void GuardaVale(const DocumentoMostrado& mostrado, const QDateTime& fecha, const QString& destino,
                    const QString& tipoDocumento, const QString& documentoDos, const QString& observaciones,
                    const QList<LineaVale>& lineas);
    // "IN" to "EN", stamped with the login and the moment.
    void autoriza(const DocumentoMostrado& mostrado, const QString& login, const QDateTime& ahora) override;

    // The owner filter of the navigation: the type, and the login unless the
    // profile sees every user's vouchers.
    static Filtro FiltroUsuario(const QString& transaccion, const QString& login, bool veTodos);

    // ---- what the voucher's fields look up
    struct Destino {
        QString descripcion;
        QString tipo;     // "CC" a cost centre, anything else a machine
        QString maquina;  // its code in the maintenance system
    };
    std::optional<Destino> BuscaDestino(const QString& codigo) const;
    struct Contrato {
        QString observaciones;
        QDateTime inicio, fin;
        bool autorizado = false;
    };
    std::optional<Contrato> BuscaContrato(const QString& numero) const;
    // The open processing period of the parameters (invalid ends: open).
    QPair<QDateTime, QDateTime> Periodo() const;

    // ---- the maintenance system's database
    // Removes one row of an item from a work order's material list; false
    // when the list has none.
    static bool QuitaMaterialOT(BaseMantenimiento& m, const QString& ot, const QString& item);

  protected:
    // A store of the same vouchers that reads their lines with other columns.
    ValesStore(DefinicionDocumento def, Db& db) : DocumentoStore(std::move(def), db) {}
    void completaLineas(const DocumentoMostrado& mostrado, const QVariantMap& encabezado,
                        Lineas& lineas) override;
};

}  // namespace korva
