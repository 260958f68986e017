#pragma once
// What the voucher authorisation tree writes, without widgets: the pending
// vouchers of an authoriser's requesters, the approval with its release step
// (one transaction: "IN" to "EN", or nothing), the annulment, and the two
// actions on the shortages the release listed: deleting an item from its
// voucher and turning the shortages into purchase requisitions.

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <optional>

#include "patterns/VentanaAutorizacion.h"
#include "platform/Db.h"

namespace korva {

// A voucher line the release could not serve in full.
struct Faltante {
    QString item = {};
    QString descripcion = {};
    double cantidad = 0;  // the quantity missing
    qint64 vale = 0;
    QString otrasRequisiciones = {};  // the item's open requisition lines
    QString enCompras = {};           // its open order lines; only when nothing was available
};

struct Liberacion {
    Desenlace desenlace = Desenlace::Hecho;
    QList<Faltante> faltantes = {};
    QStringList sinCatalogo = {};  // items not in their warehouse: passed over, quantity kept
};

class LiberacionVale {
  public:
    explicit LiberacionVale(Db& db) : db_(db) {}

    // The "IN" vouchers (with at least one catalogued line) of the users
    // `login` authorises: one row per catalogued line, by requester, voucher
    // and line. Each row carries the voucher's value (VALOR), quantity sum
    // (CANTIDADES) and line count (LINEAS), over every line.
    Consulta Pendientes(const QString& login) const;
    // The columns of a row that tell the voucher is still as shown.
    static QStringList ColumnasHuella();

    // Approves voucher `numero` for `login` and releases it, in one
    // transaction, while it is "IN" and as `huella` (its value, quantity sum
    // and line count as shown; empty: not compared) says; its value, summed
    // again, must be at most `tope`. Each issue or transfer line gets what
    // the warehouse has available (stock now plus committed quantity, less
    // what earlier lines of the voucher with the same item and warehouse
    // took), down to 0; a return is released as it is.
    // FallaAutorizacion with the step's numbered text on a failed write.
    Liberacion Aprueba(qint64 numero, const QVariantList& huella, const QString& login, double tope,
                       const QDateTime& ahora);
    // Whether the voucher is still "IN" and as shown.
    bool Pendiente(qint64 numero, const QVariantList& huella) const;
    // "IN" to "AN" for `login`, while it is pending as shown.
    Desenlace Anula(qint64 numero, const QVariantList& huella, const QString& login, const QDateTime& ahora);

    // Deletes every line of `item` from voucher `numero` and numbers the
    // others 0..m-1 again, in one transaction, while the voucher is neither
    // delivered nor annulled (RegistroCambiado otherwise).
    void BorraItem(qint64 numero, const QString& item);
    // A requisition for the shortages of voucher `vale` (each its quantity
    // missing; rows of one item make one line), owned by the voucher's requester and authorised by
    // `autorizo`, with its lines, in one transaction: its number, or nothing
    // when the voucher no longer exists.
    std::optional<qint64> CreaRequisicion(qint64 vale, const QList<Faltante>& filas, const QString& autorizo,
                                          const QDateTime& ahora);

  private:
    // Inside a transaction: the voucher's header locked; nothing when it is
    // pending as shown (its type in `tipo`), else what the action makes of it.
    std::optional<Desenlace> revisa(qint64 numero, const QVariantList& huella, const double* tope,
                                    QString* tipo) const;
    void libera(qint64 numero, const QString& tipo, const QDateTime& ahora, Liberacion& l);

    Db& db_;
};

}  // namespace korva
