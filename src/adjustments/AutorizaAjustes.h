#pragma once
// "Autorización Ajustes al Inventario": every "IN" adjustment as a tree of
// users, adjustments and lines; an authoriser within his purchase ceiling
// authorises one ("AU", ready to post) or annuls it ("AN", reason logged
// under "AJ"). No hierarchy filters it.

#include <memory>

#include "adjustments/AjustesStore.h"
#include "patterns/VentanaAutorizacion.h"

namespace korva {

class AutorizaAjustes : public VentanaAutorizacion {
    Q_OBJECT
  public:
    AutorizaAjustes();
    ~AutorizaAjustes() override;

  protected:
    Consulta Pendientes() override;
    Desenlace Aprueba(const DocumentoNodo& d) override;
    bool Pendiente(const DocumentoNodo& d) override;
    Desenlace Anula(const DocumentoNodo& d) override;

  private:
    explicit AutorizaAjustes(std::shared_ptr<qint64> k);

    AjustesStore store_;
    std::shared_ptr<qint64> k_;  // the line count of the build under way
};

}  // namespace korva
