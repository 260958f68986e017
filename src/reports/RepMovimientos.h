#pragma once
// "Reporte Movimientos": the voucher lines of a period (by delivery date, or
// by processing date with "Fecha de proceso"), filtered by type, user,
// destination, accounting and inventory groups, item, second document, state
// and warehouses; work table INF_SAL, template "SQLInformeSalidas.Rpt".

#include <optional>

#include "patterns/VentanaReporte.h"

class QRadioButton;

namespace korva {

class RepMovimientos : public VentanaReporte {
    Q_OBJECT
  public:
    explicit RepMovimientos(QWidget* padre = nullptr);

    QCheckBox* Check2 = nullptr;      // "Fecha de proceso"
    QComboBox* Combo8 = nullptr;      // "Estado "
    QLineEdit* Text1 = nullptr;       // "Codigo Item"
    QLineEdit* Text2 = nullptr;       // the second document
    QRadioButton* Option1 = nullptr;  // "Detallado"
    QRadioButton* Option2 = nullptr;  // "Resumido"

    // What a filter list filters by: nothing while it reads its first entry
    // ("TODOS"/"TODAS") exactly; the code of a chosen entry; else the typed
    // text, cut to `corte` characters when given.
    static std::optional<QString> ValorLista(const QComboBox* cb, int corte = 0);

  protected:
    bool eventFilter(QObject* o, QEvent* e) override;
    void construyeTrabajo(const Condicion& c) override;
};

}  // namespace korva
