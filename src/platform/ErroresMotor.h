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

// Kinds of failure the program treats apart.
// `Dato`: a value the table refuses (a required one missing, one of the wrong
// type or out of range, a rule of the table broken).
enum class FallaMotor { Otra, Duplicado, Referencia, Dato, Conexion, Ocupada };

// The kind of an engine error from its code (SQLSTATE on PostgreSQL, the
// primary result code on SQLite) and its text.
FallaMotor ClasificaFalla(Motor motor, const QString& codigo, const QString& razon);

// The text shown for an engine error: the sentence of its kind, then the
// engine's own reason on a line of its own; just the reason for other kinds;
// a lost connection is the sentence alone (the client library's words tell a
// user nothing more).
QString TextoFallaMotor(FallaMotor falla, const QString& razon);

// A busy SQLite database after the whole wait.
QString TextoBaseOcupada(const QString& archivo, int segundos);

}  // namespace korva
