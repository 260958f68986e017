/*
 * Runs the two statements of the service order tree on the window's Db connection: the listing
 * joins the hierarchy, users, orders and suppliers, and the approval is a guarded update followed,
 * only when it wrote nothing, by a read that tells why.
 */
#include "services/AutorizaOTStore.h"

namespace korva {

// J.Usuarios is the given login and J.Autoriza the creator whose orders he sees; the ceiling is
// compared with the stored Valor, so an order with no value never satisfies it and is not listed.
Consulta AutorizaOTStore::Pendientes(const QString& login, double tope) {
    // DISTINCT: a pair of logins entered twice in the hierarchy lists its orders once.
    return db_.consulta(
        QStringLiteral("SELECT DISTINCT J.Usuarios, J.Autoriza, U.Descripcion AS NombreUsuario, O.NumeroDoc, "
                       "O.FechaProceso, O.Proveedor, P.RazonSocial, O.Valor, O.Interventor, O.Referencia, "
                       "O.Estado "
                       "FROM Usuarios U "
                       "INNER JOIN OT O ON U.Login = O.Usuario "
                       "INNER JOIN Proveedores_T P ON O.Proveedor = P.Nit "
                       "INNER JOIN UsuariosJerarquia J ON U.Login = J.Autoriza "
                       "WHERE J.Usuarios = ? AND O.Valor <= ? AND O.Estado = 'IN' "
                       "ORDER BY J.Autoriza, O.NumeroDoc"),
        {login, tope});
}

Desenlace AutorizaOTStore::Autoriza(qint64 numero, const QString& login, const QDateTime& ahora,
                                    double tope) {
    Desenlace r = Desenlace::Hecho;
    enTransaccion(db_, [&] {
        // One statement: on PostgreSQL a row another connection changed is
        // read again, conditions included, once that connection commits.
        const int n =
            db_.ejecuta(QStringLiteral("UPDATE OT SET Autorizo = ?, FechaAutorizo = ?, Estado = 'AU' "
                                       "WHERE NumeroDoc = ? AND Estado = 'IN' AND Valor <= ?"),
                        {login, ahora, numero, tope});
        if (n > 0) {
            r = Desenlace::Hecho;
            return;
        }
        // Reached only when no row changed: with a ceiling of 1.000.000, an order of 1.500.000
        // still "IN" reads back "IN" and is SobreTope, while a row now "AU" or "AN" is Cambiado.
        Consulta rs = db_.consulta(QStringLiteral("SELECT Estado FROM OT WHERE NumeroDoc = ?"), {numero});
        if (!rs.next())
            r = Desenlace::Hecho;
        else
            r = rs.texto(QStringLiteral("Estado")).trimmed() == QLatin1String("IN") ? Desenlace::SobreTope
                                                                                    : Desenlace::Cambiado;
    });
    return r;
}

}  // namespace korva
