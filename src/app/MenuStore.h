#pragma once
// What the main window and the start-up read and write of the database: the
// company's name, the users' must-change-password marks and the count behind
// the pending-requisition reminder.

#include <QString>

namespace korva {

class Db;

// The company's name in Parametros; empty when there is no row.
QString NombreCompania(Db& db);

// Whether user `login` still has to change the initial password.
bool DebeCambiarClave(Db& db, const QString& login);

// Clears every user's must-change-password mark (the demo's users sign in
// with their documented passwords).
void QuitaCambiosDeClave(Db& db);

// Requisition lines of the view CREQUISICIONES2 whose authoriser is
// `xLogin`. Database errors reach the caller.
int CuentaRqPorAutorizar(const QString& xLogin);

}  // namespace korva
