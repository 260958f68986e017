#include "platform/ErroresMotor.h"

#include <QDir>

#include "platform/Db.h"

namespace korva {

FallaMotor ClasificaFalla(Motor motor, const QString& codigo, const QString& razon) {
    if (motor == Motor::PostgreSQL) {
        if (codigo == QLatin1String("23505")) return FallaMotor::Duplicado;
        if (codigo == QLatin1String("23503")) return FallaMotor::Referencia;
        // Other integrity rules (NOT NULL, CHECK) and data exceptions.
        if (codigo.startsWith(QLatin1String("23")) || codigo.startsWith(QLatin1String("22")))
            return FallaMotor::Dato;
        // Connection exceptions, and the server shut down or restarted under us.
        if (codigo.startsWith(QLatin1String("08")) || codigo.startsWith(QLatin1String("57P0")))
            return FallaMotor::Conexion;
        if (codigo.isEmpty() && (razon.contains(QLatin1String("server closed the connection")) ||
                                 razon.contains(QLatin1String("no connection to the server")) ||
                                 razon.contains(QLatin1String("terminating connection")) ||
                                 razon.contains(QLatin1String("connection to server"))))
            return FallaMotor::Conexion;
        return FallaMotor::Otra;
    }
    // SQLite may give an extended result code: its low byte is the primary one.
    const int primario = codigo.toInt() & 0xff;
    if (primario == 5 || primario == 6) return FallaMotor::Ocupada;
    if (primario == 19) {
        if (razon.contains(QLatin1String("UNIQUE constraint failed")) ||
            razon.contains(QLatin1String("PRIMARY KEY")))
            return FallaMotor::Duplicado;
        // A foreign key, or a delete trigger refusing a code other rows name.
        if (razon.contains(QLatin1String("FOREIGN KEY constraint failed")) ||
            razon.contains(QLatin1String("No se puede borrar")))
            return FallaMotor::Referencia;
        return FallaMotor::Dato;
    }
    // A value of the wrong type, too big, or out of range.
    if (primario == 20 || primario == 18 || primario == 25) return FallaMotor::Dato;
    return FallaMotor::Otra;
}

QString TextoFallaMotor(FallaMotor falla, const QString& razon) {
    const char* frase = nullptr;
    switch (falla) {
        case FallaMotor::Duplicado:
            frase = kRegistroDuplicado;
            break;
        case FallaMotor::Referencia:
            frase = kReferenciaRechazada;
            break;
        case FallaMotor::Dato:
            frase = kDatoRechazado;
            break;
        case FallaMotor::Conexion:
            // The client library's own words add nothing a user can act on.
            return QString::fromUtf8(kSinConexion);
        case FallaMotor::Ocupada:
        case FallaMotor::Otra:
            return razon;
    }
    const QString f = QString::fromUtf8(frase);
    return razon.isEmpty() ? f : f + QLatin1Char('\n') + razon;
}

QString TextoBaseOcupada(const QString& archivo, int segundos) {
    return QStringLiteral(
               "La base de datos %1 está ocupada por otro programa o estación; se esperó %2 segundos. "
               "Intente de nuevo.")
        .arg(QDir::toNativeSeparators(archivo))
        .arg(segundos);
}

}  // namespace korva
