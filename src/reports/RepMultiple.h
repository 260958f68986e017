#pragma once
// "Reporte Múltiple": prints a multiple report for a period and a choice of
// warehouses: each destination's net issues (issues less returns) of the
// report's items, by value or by quantity, as a total and per column
// (work table INF_ALM_T, template "SQLInformeMultiple.Rpt"). The page names
// the report and prints only the columns it has. Every run needs a report
// chosen afresh.

#include "reports/RepInformeAlmacen.h"

class QComboBox;
class QRadioButton;

namespace korva {

class RepMultiple : public RepInformeAlmacen {
    Q_OBJECT
  public:
    explicit RepMultiple(QWidget* padre = nullptr);

    QComboBox* Combo1 = nullptr;      // "Seleccionar Informe"
    QRadioButton* Option1 = nullptr;  // "Informe Por Valores"
    QRadioButton* Option2 = nullptr;  // "Informe Por Cantidad"

    // "Ejecutar": a report must be chosen (or its code typed) before the
    // warehouses are looked at; after a run the list asks again.
    bool EjecutarInforme();

    static const QString kSeleccione;  // "SELECCIONE  UNO"

  protected:
    void construyeTrabajo(const Condicion& c) override;
    QStringList formulas() const override;

  private:
    static Definicion DeclaracionMultiple();
    // The code of the report chosen, or typed; "" when none is.
    QString codigoEscrito() const;
    QString codigo_;
    QList<EncabezadoColumna> titulos_;
    QList<int> columnas_;  // the report's columns: the others are not printed
    QString informe_;      // code and name, the printed title
};

}  // namespace korva
