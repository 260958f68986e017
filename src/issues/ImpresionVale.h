#pragma once
// The printed voucher: the signed delivery document of a posted voucher. One
// routine for every window that prints a voucher (entry, delivery, reprint):
// it builds this connection's work table of the voucher's lines and prints
// its template through the report control.

#include <QString>

class QWidget;

namespace korva {

// A transfer out ("TS") goes to `MATRA` and "SQLTrasladoMateriales.rpt", with
// its carrier; any other type to `MATOT` and "SQLSuministroMateriales.rpt".
// Every line of voucher `numero` is a row, also when its destination, user or
// catalogue row is missing (those columns are then empty). Answers whether
// the report was produced; a failure building the table is shown under
// "Error de Datos".
bool ImprimeVale(qint64 numero, const QString& transaccion, QWidget* padre = nullptr);

// The work table alone (tests and the reprint's own template use it).
void CreaTrabajoVale(qint64 numero, const QString& transaccion);

}  // namespace korva
