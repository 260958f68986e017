#pragma once
// What a user reads when the database engine refuses something: the common
// cases in a sentence of the program's own, the engine's reason after it.

#include <QString>

namespace korva {

enum class Motor;

inline constexpr const char* kSinConexion = "No hay conexión con la base de datos";
inline constexpr const char* kRegistroDuplicado = "Ya existe un registro con ese código, Verifique";
inline constexpr const char* kReferenciaRechazada =
    "El registro está relacionado con otros registros y no puede borrarse ni cambiarse, Verifique";
inline constexpr const char* kDatoRechazado =
    "La base de datos no aceptó un dato de la operación (falta o no es válido), Verifique";
inline constexpr const char* kNumeroFueraDeRango =
    "Un número de la operación es demasiado grande (o demasiado pequeño) para la base de datos, Verifique";
inline constexpr const char* kSoloLectura =
    "La base de datos no acepta cambios en esta operación: un reporte o una consulta guardada solo lee "
    "datos, o la base de datos está abierta solo para lectura";
inline constexpr const char* kLecturaProhibida =
    "La base de datos no permite esa operación a un reporte, una consulta guardada o una búsqueda: solo leen "
    "datos, y nunca las claves de los usuarios, Verifique";
inline constexpr const char* kVariasSentencias =
    "La consulta tiene más de una sentencia; un reporte o una consulta guardada es una sola sentencia "
    "SELECT, "
    "Verifique";
inline constexpr const char* kColumnaFaltante =
    "La base de datos no tiene la columna %1 que la operación lee: es de otra versión o de otro programa, "
    "Verifique";
inline constexpr const char* kSentenciaRechazada =
    "La base de datos no pudo ejecutar la sentencia (vacía o no válida), Verifique";

// Kinds of failure the program treats apart.
// `Dato`: a value the table refuses (a required one missing, one of the wrong
// type or out of range, a rule of the table broken). `Desborde`: a number
// beyond the column's range. `SoloLectura`: a write refused because the
// statement runs read-only. `Prohibida`: a read the connection is not
// allowed (the password hashes, from a statement of outside text).
// `Varias`: more than one statement in one text. `SinColumna`: a column the
// statement names is not in the table. `Sentencia`: the driver refused the
// statement itself (empty, not a statement).
enum class FallaMotor {
    Otra,
    Duplicado,
    Referencia,
    Dato,
    Conexion,
    Ocupada,
    Desborde,
    SoloLectura,
    Prohibida,
    Varias,
    SinColumna,
    Sentencia
};

// The kind of an engine error from its code (SQLSTATE on PostgreSQL, the
// primary result code on SQLite) and its text.
FallaMotor ClasificaFalla(Motor motor, const QString& codigo, const QString& razon);

// The text shown for an engine error: the sentence of its kind, then the
// engine's own reason on a line of its own; just the reason for other kinds;
// a lost connection, a refused write or read, an overflow and the other
// kinds the engine words only in English are the sentence alone (the
// engine's words tell a user nothing more).
QString TextoFallaMotor(FallaMotor falla, const QString& razon);

// A busy SQLite database, with the wait that was made for it (none said
// under half a second).
QString TextoBaseOcupada(const QString& archivo, int esperaMs);

}  // namespace korva
