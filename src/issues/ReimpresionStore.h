#pragma once
// What the reprint of delivered vouchers reads: the lookup of the vouchers
// delivered in a range, and a voucher's own type (which chooses its layout).

#include <QDate>
#include <QString>
#include <QVariantList>
#include <optional>

namespace korva {

class Db;

struct ConsultaLigada {
    QString sql;
    QVariantList valores;
};

class ReimpresionStore {
  public:
    // Voucher headers delivered from the first moment of `desde` to the last
    // of `hasta`, of `usuario` (every user's when empty).
    static ConsultaLigada Entregados(const QDate& desde, const QDate& hasta, const QString& usuario);
    // The type of voucher `numero`; nothing when there is no such voucher.
    static std::optional<QString> Transaccion(Db& db, qint64 numero);
};

}  // namespace korva
