#pragma once
// "Informe de Cuentas por Cobrar": the posted stock delivered in a period to
// destinations split to the receivables cost centre of the parameters, as a
// listing ("Listado", in detail or "Resumido") or a billing summary
// ("Facturar", with each accounting group's sale percentage); work table
// INF_CXC.

#include "patterns/VentanaReporte.h"

class QRadioButton;

namespace korva {

class RepInformeCxC : public VentanaReporte {
    Q_OBJECT
  public:
    explicit RepInformeCxC(QWidget* padre = nullptr);

    QRadioButton* Option1 = nullptr;  // "Listado"
    QRadioButton* Option2 = nullptr;  // "Facturar"
    QCheckBox* Check2 = nullptr;      // "Resumido"

  protected:
    void construyeTrabajo(const Condicion& c) override;
    QString plantilla() const override;

  private:
    QString centro_;  // the receivables cost centre, read at opening
};

}  // namespace korva
