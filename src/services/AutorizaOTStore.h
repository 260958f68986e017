#pragma once
// The statements of the service order authorisation tree: the "IN" orders of
// the users a login authorises, worth at most his ceiling, and the approval.
// The approval writes only an order still "IN" whose stored value is still
// within the ceiling: an order decided or raised meanwhile at another
// workstation is left alone.

#include <QDateTime>
#include <QString>

#include "patterns/AccionAutorizacion.h"
#include "platform/Db.h"

namespace korva {

class AutorizaOTStore {
  public:
    explicit AutorizaOTStore(Db& db) : db_(db) {}

    // One row per order waiting for `login` with `Valor` at most `tope`, by
    // creator and number: Usuarios, Autoriza, NombreUsuario, NumeroDoc,
    // FechaProceso, Proveedor, RazonSocial, Valor, Interventor, Referencia,
    // Estado. Orders whose supplier is not in Proveedores_T are not listed.
    Consulta Pendientes(const QString& login, double tope);
    // "IN" to "AU" with the authoriser and the moment, in one transaction. An
    // order no longer "IN" is Cambiado; one still "IN" whose value now lies
    // above `tope` (or has none) is SobreTope; one that is gone is Hecho
    // (nothing to write, its node goes).
    Desenlace Autoriza(qint64 numero, const QString& login, const QDateTime& ahora, double tope);

  private:
    Db& db_;
};

}  // namespace korva
