#pragma once
// "Reporte Múltiple": the columns of a multiple report, one at a time, on the
// line-grid pattern with a key of two parts (the report's code, a name of
// NombreInformes, and the column number): the column's two titles and the
// items, up to fifty, whose issues it adds up (tables `InformeMultiple` and
// `InformeMultipleDetalle`). Deleting a column deletes its items with it.

#include "patterns/VentanaLineas.h"

namespace korva {

class RepInformeMultiple : public VentanaLineas {
    Q_OBJECT
  public:
    explicit RepInformeMultiple(QWidget* parent = nullptr);

    void EjecutaAccion(const QString& clave) override;

  protected:
    bool revisaGrabar() override;
    void BorraRegistro() override;
    bool claveNoEncontrada() override;

  private:
    QWidget* campoColumna() const;
};

}  // namespace korva
