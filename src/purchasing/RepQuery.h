#pragma once
// "Reporte de Querys de Item con RQ CO IR": item by item, the requisitions
// processed in a period with the purchase orders and receptions that followed
// them, or only those without an order, ordered and not received, or ordered
// and received (IMP_ITEM from the stored query "QITEM", printed by
// "SQLRepQueryItem.Rpt" without formulas).

#include "patterns/VentanaReporte.h"

class QLineEdit;
class QRadioButton;
class QToolButton;

namespace korva {

class RepQuery : public VentanaReporte {
    Q_OBJECT
  public:
    explicit RepQuery(QWidget* padre = nullptr);

    QLineEdit* Item = nullptr;      // "Codigo Item"
    QToolButton* Image1 = nullptr;  // the item lookup
    QRadioButton* Option1 = nullptr;
    QRadioButton* Option2 = nullptr;
    QRadioButton* Option3 = nullptr;
    QRadioButton* Option4 = nullptr;
    QPushButton* Command1 = nullptr;  // "Ejecutar"
    QPushButton* Command2 = nullptr;  // "Salir"

  protected:
    void construyeTrabajo(const Condicion& c) override;
    QStringList formulas() const override { return {}; }
};

}  // namespace korva
