#pragma once
// "Reporte Extracto por Item": one item's posted movements in one warehouse
// between two moments, each with the stock after it (CONEXT, with the item's
// whole history in REPEXT), and the stock before the first moment (formula
// SI); template "SQLExtractoItem.Rpt".

#include "patterns/VentanaReporte.h"

namespace korva {

class RepExtractoItem : public VentanaReporte {
    Q_OBJECT
  public:
    explicit RepExtractoItem(QWidget* padre = nullptr);

    QLineEdit* Text1 = nullptr;  // "Código Item"

    // Leaving the code box: the equivalence, then the item check.
    void VerificaItem();
    // The opening balance of the last run.
    double saldoInicial() const { return saldoInicial_; }
    // A balance as the formula SI writes it: at most two decimals, a point,
    // no thousands separator, no trailing point.
    static QString TextoSaldo(double saldo);

  protected:
    bool eventFilter(QObject* o, QEvent* e) override;
    void showEvent(QShowEvent* e) override;
    bool filtraBodegas() const override { return true; }
    void construyeTrabajo(const Condicion& c) override;
    QStringList formulas() const override;

  private:
    double saldoInicial_ = 0;
};

}  // namespace korva
