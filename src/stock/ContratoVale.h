#pragma once
// A voucher drawn on a purchase-by-demand contract: its lines are held to the
// contract instead of the stock. The entry window checks each row with it, the
// delivery window checks its posting with it; it reads the contract, never
// writes it.

#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>

namespace korva {

class Db;

class ContratoVale {
  public:
    // The contract of a voucher whose second document is `tipoDocumento` /
    // `documentoDos`; none when it is not a contract voucher ("CD" with a
    // number), which then follows the stock rules.
    static std::optional<ContratoVale> De(Db& db, const QString& tipoDocumento, const QString& documentoDos);

    // The text the voucher carries as the contract number.
    QString numero() const { return numero_; }

    // The item's contract line: contracted quantity and unit price.
    struct Linea {
        double cantidad = 0;
        double valor = 0;
    };
    std::optional<Linea> linea(const QString& item) const;

    // What vouchers have drawn of the item within the contract's period
    // (first and last day whole, by the voucher's date): the lines of the
    // vouchers in one of `estados`, leaving out voucher `excluido` (the one
    // being edited, whose grid counts instead; 0 leaves none out).
    double consumido(const QString& item, qint64 excluido, const QStringList& estados) const;

    // The states whose vouchers draw on a contract while vouchers are entered:
    // every one but the annulled.
    static QStringList EstadosVigentes();

  private:
    ContratoVale(Db& db, QString numero) : db_(&db), numero_(std::move(numero)) {}
    Db* db_;
    QString numero_;
};

}  // namespace korva
