#pragma once
// "TipoActividad": the activity types of what is bought, with the number of bidders purchasing asks for.

#include "patterns/VentanaTablaCodigos.h"

namespace korva {

class TipoActividad : public VentanaTablaCodigos {
    Q_OBJECT
  public:
    TipoActividad();

  protected:
    void AlMostrar(const QSqlRecord& fila) override;
    bool PreparaGrabacion(QVariantMap& valores) override;

  private:
    QLabel* usuario_ = nullptr;  // the panel "Usuario" of the status bar `Bar1`
};

}  // namespace korva
