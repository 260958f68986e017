#pragma once
// "Reporte Consumo Por Horometros": one item (fuel) delivered to each
// destination in a date range, beside the hours the maintenance system's hour
// meters and additional-hour records give for each machine.

#include "patterns/VentanaReporte.h"

class QLabel;
class QToolButton;

namespace korva {

class RepConsumoHtro : public VentanaReporte {
    Q_OBJECT
  public:
    explicit RepConsumoHtro(QWidget* padre = nullptr);

    QLineEdit* Text1 = nullptr;
    QToolButton* Image1 = nullptr;  // the catalogue lookup for Text1
    QLabel* Label5 = nullptr;       // the description of the item found

    // Leaving Text1: the item is looked up; "Ejecutar" follows whether it was found.
    void BuscaItem();

  protected:
    void construyeTrabajo(const Condicion& c) override;
    QStringList formulas() const override;
};

}  // namespace korva
