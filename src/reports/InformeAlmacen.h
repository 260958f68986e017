#pragma once
// The design of the sixteen-column warehouse report: each column's two
// headings, its three ledger accounts and the accounting groups whose issues
// it gathers (tables `InformeAlmacen` and `InformeAlmacenDetalle`), on the
// line-grid pattern. A group stands in one column of the whole design.

#include "patterns/VentanaLineas.h"

namespace korva {

class InformeAlmacen : public VentanaLineas {
    Q_OBJECT
  public:
    explicit InformeAlmacen(QWidget* parent = nullptr);

    void EjecutaAccion(const QString& clave) override;

  protected:
    bool revisaGrabar() override;
    void GrabaEncabezado(bool existe) override;
    void BorraRegistro() override;
    bool claveNoEncontrada() override;

  private:
    int columna() const;
    QStringList grupos() const;
};

}  // namespace korva
