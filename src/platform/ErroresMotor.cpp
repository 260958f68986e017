#include "platform/ErroresMotor.h"

#include <QDir>
#include <QRegularExpression>

#include "platform/Db.h"

namespace korva {

FallaMotor ClasificaFalla(Motor motor, const QString& codigo, const QString& razon) {
    if (motor == Motor::PostgreSQL) {
        if (codigo == QLatin1String("23505")) return FallaMotor::Duplicado;
        // numeric_value_out_of_range: "numeric field overflow", "value out of
        // range for type integer", an infinity where none fits.
        if (codigo == QLatin1String("22003")) return FallaMotor::Desborde;
        // read_only_sql_transaction
        if (codigo == QLatin1String("25006")) return FallaMotor::SoloLectura;
        // insufficient_privilege
        if (codigo == QLatin1String("42501")) return FallaMotor::Prohibida;
        if (codigo == QLatin1String("42703")) return FallaMotor::SinColumna;
        // "cannot insert multiple commands into a prepared statement"
        if (codigo == QLatin1String("42601") && razon.contains(QLatin1String("multiple commands")))
            return FallaMotor::Varias;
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
    // "attempt to write a readonly database": a statement run read-only, or a
    // file the program may not write.
    if (primario == 8) return FallaMotor::SoloLectura;
    // The authorizer refused a read or an action (SQLITE_AUTH).
    if (primario == 23) return FallaMotor::Prohibida;
    // The driver's own refusals come with SQLite's "not an error".
    if (razon.contains(QLatin1String("multiple statements"))) return FallaMotor::Varias;
    if (razon.startsWith(QLatin1String("no such column"))) return FallaMotor::SinColumna;
    if (razon == QLatin1String("not an error") || razon.startsWith(QLatin1String("Unable to fetch row")) ||
        razon == QLatin1String("No query") || razon.startsWith(QLatin1String("Parameter count mismatch")))
        return FallaMotor::Sentencia;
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
        case FallaMotor::Desborde:
            return QString::fromUtf8(kNumeroFueraDeRango);
        case FallaMotor::SoloLectura:
            return QString::fromUtf8(kSoloLectura);
        case FallaMotor::Prohibida:
            return QString::fromUtf8(kLecturaProhibida);
        case FallaMotor::Varias:
            return QString::fromUtf8(kVariasSentencias);
        case FallaMotor::Sentencia:
            return QString::fromUtf8(kSentenciaRechazada);
        case FallaMotor::SinColumna: {
            // SQLite: "no such column: Numero"; PostgreSQL: "column "numero"
            // does not exist" (or "column x.numero does not exist").
            static const QRegularExpression sqlite(QStringLiteral("no such column: *([^ ]+)"));
            static const QRegularExpression pg(QStringLiteral("column \"?([^\" ]+)\"? does not exist"));
            QRegularExpressionMatch m = sqlite.match(razon);
            if (!m.hasMatch()) m = pg.match(razon);
            return QString::fromUtf8(kColumnaFaltante).arg(m.hasMatch() ? m.captured(1) : QString());
        }
        case FallaMotor::Ocupada:
        case FallaMotor::Otra:
            return razon;
    }
    const QString f = QString::fromUtf8(frase);
    return razon.isEmpty() ? f : f + QLatin1Char('\n') + razon;
}

QString TextoBaseOcupada(const QString& archivo, int esperaMs) {
    const QString base = QDir::toNativeSeparators(archivo);
    // Only a wait that was made is said.
    if (esperaMs < 500)
        return QStringLiteral(
                   "La base de datos %1 está ocupada por otro programa o estación. Intente de nuevo.")
            .arg(base);
    return QStringLiteral(
               "La base de datos %1 está ocupada por otro programa o estación; se esperó %2 segundos. "
               "Intente de nuevo.")
        .arg(base)
        .arg(qRound(esperaMs / 1000.0));
}

}  // namespace korva
