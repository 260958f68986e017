#pragma once
// "Lista de Despachos": the items and quantities dispatched under an import,
// one line per item. A member of the line-grid pattern over the import
// orders, with 201 rows (20 shown at a time). An import without a stored
// list is offered its purchase order's lines, stored only by "Grabar"; the
// save makes the stored list equal the grid, each line keeping who added it
// and when. The import window opens it with the import and its order.

#include "imports/ListaDespachosStore.h"
#include "patterns/VentanaLineas.h"

class QComboBox;

namespace korva {

class ListaDespachos : public VentanaLineas {
    Q_OBJECT
  public:
    ListaDespachos();

    static constexpr int kUltimaLinea = 200;

    QComboBox* Combo2 = nullptr;  // "TODAS", "AUTORIZADAS", "SIN AUTORIZAR": each shows the first import

    // The import window's opening: the import and its purchase order into
    // `MemVar_1` and `xCO`, the window shown; one already open reads that
    // import at once.
    void Abre(const QString& importacion, const QString& orden);

    void EjecutaAccion(const QString& clave) override;

  protected:
    std::optional<Lineas> propuesta() override;
    bool claveNoEncontrada() override;
    bool revisaGrabar() override;
    void BorraRegistro() override;
    void despuesDeBorrar() override;
    void Imprime() override;

  private:
    std::optional<qint64> importacion() const;
    ListaDespachosStore store_;
};

}  // namespace korva
