#pragma once
// "Inventario Físico": the physical count card, one item at a time: the book
// quantity, the counted quantity and the date of the count (table Fisico).
// The count is only recorded; it posts nothing and has no warehouse.

#include "patterns/VentanaTablaCodigos.h"

namespace korva {

class Fisico : public VentanaTablaCodigos {
    Q_OBJECT
  public:
    Fisico();

  protected:
    QString ClaveTecleada(int i, const QString& texto) const override;
    void CampoDejado(int i) override;
    bool PreparaGrabacion(QVariantMap& valores) override;
    void Imprimir() override;
    bool eventFilter(QObject* o, QEvent* e) override;
};

}  // namespace korva
