#pragma once
// "Informe de Costos": the net cost issued (issues less returns) over a
// period and a choice of warehouses, shared over the cost centres of each
// destination, or by destination with "Por Destinos", as a total and over
// the sixteen columns of the warehouse report design.

#include "reports/RepInformeAlmacen.h"

namespace korva {

class RepInformeCostos : public RepInformeAlmacen {
    Q_OBJECT
  public:
    explicit RepInformeCostos(QWidget* padre = nullptr);

    QCheckBox* Check2 = nullptr;  // "Por Destinos"

  protected:
    void llenaTrabajo(InformeAlmacenStore& store, const Condicion& c) override;
    QString plantilla() const override;
};

}  // namespace korva
