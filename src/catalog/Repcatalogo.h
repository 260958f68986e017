#pragma once
// "Reporte Catálogo": the item catalogue per warehouse, as the general list,
// the summary by accounting group, the minimum-stock list or the sheet for a
// physical count, with the stock history up to a cut-off date.

#include "patterns/VentanaReporte.h"

class QCheckBox;
class QDateEdit;
class QGroupBox;
class QLineEdit;
class QRadioButton;

namespace korva {

class Repcatalogo : public VentanaReporte {
    Q_OBJECT
  public:
    Repcatalogo();

    QDateEdit* xFecha = nullptr;    // "Fecha de Corte"
    QCheckBox* xMin = nullptr;      // minimum-stock list
    QCheckBox* xResumen = nullptr;  // summary by accounting group
    QCheckBox* xFis = nullptr;      // physical-count sheet
    QGroupBox* Frame3 = nullptr;    // "Por Ubicación"
    // "Ubicaciones": the range of bin locations (the pattern's box "Todas" is
    // not used here: no warehouse selected means all of them).
    QCheckBox* Check1 = nullptr;
    QLineEdit* oUbicacionInicial = nullptr;
    QLineEdit* oUbicacionFinal = nullptr;
    QRadioButton* SSOption3 = nullptr;  // "Con Existencias"
    QRadioButton* SSOption2 = nullptr;  // "Todos"
    QCheckBox* Check2 = nullptr;        // hidden: every warehouse, for the stock history

  protected:
    void construyeTrabajo(const Condicion& c) override;
    QStringList formulas() const override;
    QString plantilla() const override;
};

}  // namespace korva
