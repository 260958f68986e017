#pragma once
// "Autorización de Ordenes de Servicio": an authoriser's tree of the entered
// service orders of the users he authorises, grouped by creator, each within
// his ceiling for vouchers and service orders. An order is authorised ("AU")
// from the popup of its node; the tree rejects nothing. The statements are
// the AutorizaOTStore's.

#include "patterns/VentanaAutorizacion.h"
#include "services/AutorizaOTStore.h"

namespace korva {

class AutorizaOT : public VentanaAutorizacion {
    Q_OBJECT
  public:
    AutorizaOT();
    ~AutorizaOT() override;

    QPushButton* Command1 = nullptr;  // "Refrescar"

  protected:
    Consulta Pendientes() override;
    Desenlace Aprueba(const DocumentoNodo& d) override;
    bool Pendiente(const DocumentoNodo& d) override;
    Desenlace Anula(const DocumentoNodo& d) override;

  private:
    AutorizaOTStore store_;
};

}  // namespace korva
