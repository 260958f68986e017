/*
 * Runs the service requisition tree's statements on the window's Db connection: a listing by
 * hierarchy, an existence check on the state, and one guarded update that serves both decisions.
 */
#include "services/AutorizaRQOSStore.h"

namespace korva {

Consulta AutorizaRQOSStore::Pendientes(const QString& login) {
    // DISTINCT: a pair of logins entered twice in the hierarchy lists its requisitions once.
    return db_.consulta(
        QStringLiteral("SELECT DISTINCT J.Usuarios, J.Autoriza, U.Descripcion AS NombreUsuario, R.NumeroDoc, "
                       "R.Fecha, R.Destino, R.Referencia, R.Estado "
                       "FROM Usuarios U "
                       "INNER JOIN RqOs R ON U.Login = R.Usuario "
                       "INNER JOIN UsuariosJerarquia J ON U.Login = J.Autoriza "
                       "WHERE J.Usuarios = ? AND R.Estado = 'IN' "
                       "ORDER BY J.Autoriza, R.NumeroDoc"),
        {login});
}

bool AutorizaRQOSStore::Pendiente(qint64 numero) {
    // Checks only the state, not whether the login still authorises the requester.
    return db_.existe(QStringLiteral("SELECT 1 FROM RqOs WHERE NumeroDoc = ? AND Estado = 'IN'"), {numero});
}

Desenlace AutorizaRQOSStore::Decide(qint64 numero, const QString& estado, const QString& login,
                                    const QDateTime& ahora) {
    Desenlace r = Desenlace::Hecho;
    enTransaccion(db_, [&] {
        const int n = db_.ejecuta(QStringLiteral("UPDATE RqOs SET Autorizo = ?, HoraAutorizo = ?, Estado = ? "
                                                 "WHERE NumeroDoc = ? AND Estado = 'IN'"),
                                  {login, ahora, estado, numero});
        // No row written while the requisition still exists means another decision came first:
        // after superior A's "AU", superior B's "AN" matches nothing and answers Cambiado.
        r = n > 0 || !db_.existe(QStringLiteral("SELECT 1 FROM RqOs WHERE NumeroDoc = ?"), {numero})
                ? Desenlace::Hecho
                : Desenlace::Cambiado;
    });
    return r;
}

}  // namespace korva
