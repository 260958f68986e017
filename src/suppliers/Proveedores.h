#pragma once
// "Proveedores": the supplier master, one supplier at a time by its tax number
// (a code-table window). A filter by activity type limits the navigation; a
// save goes on to the supplier's activities.

#include "patterns/VentanaTablaCodigos.h"

class QComboBox;

namespace korva {

class Proveedores : public VentanaTablaCodigos {
    Q_OBJECT
  public:
    Proveedores();

    QComboBox* Combo3 = nullptr;  // "TODAS", then each activity type

  protected:
    void AlMostrar(const QSqlRecord& fila) override;
    void AlGrabar() override;
    void Imprimir() override;
};

}  // namespace korva
