#pragma once
// "Autoriza Compras": the orders the stored query "AutCompra" returns, as a
// tree of users, suppliers, orders and items; an authoriser within his
// purchase ceiling authorises an order (`Autorizado` 1, its state staying
// "IN"), rejects it ("AN", reason logged under "OC"; its lines and
// requisitions untouched) or prints it. Every user sees the same tree.

#include <memory>

#include "patterns/VentanaAutorizacion.h"
#include "purchasing/ComprasStore.h"

namespace korva {

class AutorizaCompras : public VentanaAutorizacion {
    Q_OBJECT
  public:
    AutorizaCompras();
    ~AutorizaCompras() override;

  protected:
    Consulta Pendientes() override;
    Desenlace Aprueba(const DocumentoNodo& d) override;
    bool Pendiente(const DocumentoNodo& d) override;
    Desenlace Anula(const DocumentoNodo& d) override;
    // "Ver Orden de Compra": the order's print in its stored layout.
    void AccionPropia(const QString& entrada, const DocumentoNodo& d) override;

  private:
    explicit AutorizaCompras(std::shared_ptr<qint64> k);

    ComprasStore store_;
    std::shared_ptr<qint64> k_;  // the item count of the build under way
};

}  // namespace korva
