#pragma once
// "Autorización Requisición Orden de Servicio": a superior's tree of the
// entered service requisitions of the users he authorises, grouped by user.
// A requisition is authorised ("AU") or rejected ("AN", the reason logged
// under "RO") from the popup of its node. Requisitions carry no amount: no
// ceiling applies. The statements are the AutorizaRQOSStore's.

#include "patterns/VentanaAutorizacion.h"
#include "services/AutorizaRQOSStore.h"

namespace korva {

class AutorizaRQOS : public VentanaAutorizacion {
    Q_OBJECT
  public:
    AutorizaRQOS();
    ~AutorizaRQOS() override;

    QPushButton* Command1 = nullptr;  // "Refrescar"

  protected:
    Consulta Pendientes() override;
    Desenlace Aprueba(const DocumentoNodo& d) override;
    bool Pendiente(const DocumentoNodo& d) override;
    Desenlace Anula(const DocumentoNodo& d) override;

  private:
    AutorizaRQOSStore store_;
};

}  // namespace korva
