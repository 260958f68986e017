/*
 * Each function here runs one SQL statement; all but the requisition count go through the Db the
 * caller passes, and only QuitaCambiosDeClave writes.
 */
#include "app/MenuStore.h"

#include "comun/Estado.h"
#include "platform/Db.h"

namespace korva {

QString NombreCompania(Db& db) {
    return db.valor(QStringLiteral("SELECT NombreCompañia FROM Parametros")).toString();
}

bool DebeCambiarClave(Db& db, const QString& login) {
    return db.existe(QStringLiteral("SELECT 1 FROM Usuarios_T WHERE Login = ? AND CambiarClave = 1"),
                     {login});
}

void QuitaCambiosDeClave(Db& db) { db.ejecuta(QStringLiteral("UPDATE Usuarios_T SET CambiarClave = 0")); }

// Unlike the functions above, this one takes no Db and reads through the program-wide Conexion().
int CuentaRqPorAutorizar(const QString& xLogin) {
    return Conexion()
        .valor(QStringLiteral("SELECT COUNT(*) AS Cuantos FROM CREQUISICIONES2 WHERE Autorizador = ?"),
               {xLogin})
        .toInt();
}

}  // namespace korva
