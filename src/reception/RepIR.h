#pragma once
// "Informes IR": every reception the receiving voucher would take, of every
// month, with the supplier's tax flags, printed through "SQLIR.Rpt".

#include "patterns/VentanaReporte.h"

class QLabel;

namespace korva {

class RepIR : public VentanaReporte {
    Q_OBJECT
  public:
    explicit RepIR(QWidget* padre = nullptr);

    QLabel* Label1 = nullptr;

  protected:
    void construyeTrabajo(const Condicion& c) override;
};

}  // namespace korva
