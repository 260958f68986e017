#pragma once
// "Reporte Reimprime Vales": a voucher printed again after its delivery. The
// number is typed, or picked with F4 from the vouchers delivered between the
// two dates (of one user, or of all with "TODOS"). A transfer reprints with
// its own layout and carrier; any other voucher with the reprint template.

#include "patterns/VentanaReporte.h"

namespace korva {

class RepReimpVale : public VentanaReporte {
    Q_OBJECT
  public:
    explicit RepReimpVale(QWidget* padre = nullptr);

    QLineEdit* Text1 = nullptr;
    QComboBox* Combo2 = nullptr;

    // F4 in Text1: the delivered vouchers of the range.
    void BuscaVales();

  protected:
    void construyeTrabajo(const Condicion& c) override;
    QStringList formulas() const override;
    QString plantilla() const override;
    bool eventFilter(QObject* o, QEvent* e) override;

  private:
    QString transaccion_;
};

}  // namespace korva
