#pragma once
// "Reporte Detallado Compras": the received lines of the purchase orders by
// destination, supplier, reception state, accounting group and purchase type
// (REPCOMDES), printed in full, summarised, or summarised for the supplier as
// the ticks choose. A member of the report pattern; its statement is the
// RepComprasDestinoStore's.

#include <QDateTime>

#include "patterns/VentanaReporte.h"

class QCheckBox;

namespace korva {

class RepComprasDestino : public VentanaReporte {
    Q_OBJECT
  public:
    explicit RepComprasDestino(QWidget* padre = nullptr);

    // Check1 (the pattern's box, unused without a warehouse list) is "Resumido".
    QCheckBox* Check2 = nullptr;  // "Envío Proveedor"

    // A moment as the workstation writes it by default: the date, and the
    // time of day after it unless it is midnight.
    static QString TextoMomento(const QDateTime& m);

  protected:
    void construyeTrabajo(const Condicion& c) override;
    QStringList formulas() const override;
    QString plantilla() const override;
};

}  // namespace korva
