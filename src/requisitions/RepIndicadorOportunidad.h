#pragma once
// "Reporte Indicador de Oportunidad": for the requisition lines of a period,
// the days from the requisition to its authorisation, to the order and to
// the arrival (REP_INDOPO, printed by "SQLRepIndiceOportunidad.Rpt"),
// narrowed to one requester and the stage the lines are in.

#include "patterns/VentanaReporte.h"
#include "requisitions/SeguimientoStore.h"

class QRadioButton;

namespace korva {

class RepIndicadorOportunidad : public VentanaReporte {
    Q_OBJECT
  public:
    explicit RepIndicadorOportunidad(QWidget* padre = nullptr);

    // The stages, one group; none is chosen at opening.
    QRadioButton* Option1 = nullptr;  // "Requisiciones Sin Autorizar"
    QRadioButton* Option2 = nullptr;  // "Requisiciones Autorizadas y Sin Compras"
    QRadioButton* Option3 = nullptr;  // "Requisiciones Compradas y sin Recepcionar"
    QRadioButton* Option4 = nullptr;  // "Todas"
    QRadioButton* Option5 = nullptr;  // "Requisiciones Compradas y Recepcionadas"

    // The chosen stage; "Todas" or none chosen filters nothing.
    SeguimientoStore::Etapa etapa() const;

  protected:
    void construyeTrabajo(const Condicion& c) override;
    QStringList formulas() const override;
};

}  // namespace korva
