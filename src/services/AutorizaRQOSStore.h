#pragma once
// The statements of the service requisition authorisation tree: the "IN"
// requisitions of the users a login authorises, and the two decisions. A
// decision writes only a requisition still "IN": one decided by another
// superior, or taken meanwhile, is left alone.

#include <QDateTime>
#include <QString>

#include "patterns/AccionAutorizacion.h"
#include "platform/Db.h"

namespace korva {

class AutorizaRQOSStore {
  public:
    explicit AutorizaRQOSStore(Db& db) : db_(db) {}

    // One row per requisition waiting for `login`, by requester and number:
    // Usuarios, Autoriza, NombreUsuario, NumeroDoc, Fecha, Destino,
    // Referencia, Estado.
    Consulta Pendientes(const QString& login);
    // Whether the requisition is still "IN".
    bool Pendiente(qint64 numero);
    // "IN" to `estado` ("AU" or "AN") with the decider and the moment. A
    // requisition no longer "IN" is Cambiado; one that is gone is Hecho
    // (nothing to write, its node goes).
    Desenlace Decide(qint64 numero, const QString& estado, const QString& login, const QDateTime& ahora);

  private:
    Db& db_;
};

}  // namespace korva
