#pragma once
// "Balance de Inventarios": the value moved in a period per accounting group
// and kind of posted line (INFBALFINAL_T, from the ten INF_BAL_* tables),
// with the stock history at the end of the day before the period for the
// opening value; templates "SQLInformeBalance.Rpt" and, by major group,
// "SQLInformeBalanceGrupo.Rpt".

#include "patterns/VentanaReporte.h"

namespace korva {

class RepBalance : public VentanaReporte {
    Q_OBJECT
  public:
    explicit RepBalance(QWidget* padre = nullptr);

    QCheckBox* Check2 = nullptr;  // "Resumido Grupo Mayor"

  protected:
    void construyeTrabajo(const Condicion& c) override;
    QString plantilla() const override;
};

}  // namespace korva
