#pragma once
// The closing voucher of a period: the cost of the posted issues delivered
// in it, credited to the inventory account of each column of the warehouse
// report design and debited per cost centre (the destinations' split), as
// records of type "B" of the accounting interface file "ALS01.TXT".
//
// The file is written whole or not at all: every record is built in memory
// and the old file stays as it was until the new one is complete. Rows come
// in a fixed order (credits by column; debits by cost centre, destination
// description and ledger code, then by column), so equal data give an equal
// file. Within a column the debits add up to its credit to the cent: each
// debit is cut to two decimals as the record writes amounts, and the cents
// the cutting leaves over go to the debits that lost the most.

#include <QDate>
#include <QString>
#include <QVariantList>

namespace korva {

class Db;

// What the installation decides about its ledger.
struct CuentasCierre {
    QString empresa = QStringLiteral("XOL");          // the company's code in the ledger (field 6 of credits)
    QString centroFijo = QStringLiteral("21");        // the cost centre debited to a fixed account
    QString cuentaFija = QStringLiteral("17109503");  // that account
};

class ComprobanteCierreStore {
  public:
    explicit ComprobanteCierreStore(Db& db) : db_(db) {}

    // Writes the voucher of the deliveries from the first moment of `ini` to
    // the last of `fin` into `ruta`, with `hoy` as the processing date.
    // Answers the number of records; 0 when nothing was delivered, and then
    // no file is written. Throws ErrorInterfaz naming what stops the run (a
    // column without its design row, a counterparty number that does not fit,
    // a file that cannot be written) and DbError; nothing is written then.
    int Procesa(const QDate& ini, const QDate& fin, const QString& ruta, const QDate& hoy,
                const CuentasCierre& cuentas = {});

    // The voucher number the parameters show.
    QString NumeroComprobante();

    // The number a tax identification reads as: its digits with the points
    // removed, up to the first other character ("900.123.456-7" gives
    // "900123456"; "" when none).
    static QString NumeroIdentificacion(const QString& texto);
    // The whole cents of an amount as the record writes it: cut, not rounded,
    // after the amount is written with 15 significant digits.
    static qint64 Centavos(double valor);

    static QString TextoSinColumna(int columna);

  private:
    Db& db_;
};

}  // namespace korva
