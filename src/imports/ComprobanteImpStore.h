#pragma once
// The import payment voucher file "ALR01.TXT": every pending payment request
// (Procesado 0) as one "B" record from its first row and one "C" record from
// each further row (a row is a request line with one split line of its
// concept), in the ledger's interface format. The file is written whole or
// not at all; only the requests written into it are marked, after it is
// committed, and a run that closes them holds them meanwhile, so a second
// workstation's run finds only what is still pending.

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

#include "platform/Db.h"

namespace korva {

class ComprobanteImpStore {
  public:
    explicit ComprobanteImpStore(Db& db) : db_(db) {}

    // The voucher date and number the parameters propose; nothing without a
    // parameters row.
    struct Parametros {
        QDate fecha;
        QString numero;
    };
    std::optional<Parametros> LeeParametros() const;

    struct Resultado {
        int registros = 0;       // records written; 0: nothing pending, no file
        QList<qint64> escritas;  // requests in the file
        QStringList omitidas;    // pending requests left out, each with why
    };
    // Writes `archivo` with the voucher date `fecha`, `hoy` being the run's
    // date; with `cerrar` marks the requests written. Throws ErrorInterfaz
    // naming the request and field of a value that cannot be written (the
    // old file whole, nothing marked) and DbError from the database.
    Resultado Procesa(const QDate& fecha, const QDate& hoy, const QString& archivo, bool cerrar);

  private:
    Db& db_;
};

}  // namespace korva
