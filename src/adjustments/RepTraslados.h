#pragma once
// "Reportes Traslados Entradas": the entries without purchase order of a
// period in the chosen warehouses, whatever their state (REPTRASLADO from the
// stored query "Traslado", printed by "SQLRepTrasladosDetalle.Rpt").

#include <QDateTime>

#include "patterns/VentanaReporte.h"

namespace korva {

class RepTraslados : public VentanaReporte {
    Q_OBJECT
  public:
    explicit RepTraslados(QWidget* padre = nullptr);

    // The range proposed for a window opened at `apertura`: from the first day
    // of its month at 00:00 to that very moment.
    void ProponeFechas(const QDateTime& apertura);

    // A moment as the workstation writes it: the date, and the time of day
    // after it unless it is midnight.
    static QString TextoMomento(const QDateTime& m);

  protected:
    void construyeTrabajo(const Condicion& c) override;
    QStringList formulas() const override;
};

}  // namespace korva
