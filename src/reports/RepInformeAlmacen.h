#pragma once
// "Informe de Almacén": the value issued to each destination over a period
// and a choice of warehouses, as a total and over the sixteen columns of the
// warehouse report design (work table INF_ALM_T, template
// "SQLInformeAlmacen.Rpt"). Its twin, the cost report, derives from it.

#include "patterns/VentanaReporte.h"
#include "reports/InformeAlmacenStore.h"

namespace korva {

class RepInformeAlmacen : public VentanaReporte {
    Q_OBJECT
  public:
    explicit RepInformeAlmacen(QWidget* padre = nullptr);

  protected:
    RepInformeAlmacen(Definicion d, QWidget* padre);
    // Fills INF_ALM_T; the headings are read in the same run.
    void construyeTrabajo(const Condicion& c) override;
    QStringList formulas() const override;
    // The run's own statement on the work table.
    virtual void llenaTrabajo(InformeAlmacenStore& store, const Condicion& c);

    // Whole days, from the first day's 00:00:00 to the last day's 23:59:59.
    static Definicion Declaracion(const QString& nombre, const QString& titulo, const QString& plantilla);

  private:
    QList<EncabezadoColumna> encabezados_;
};

}  // namespace korva
