#pragma once
// "Reporte Estado de pedidos": for the requisition lines with a live order
// line, what was ordered and how much of it has arrived, narrowed to one
// requester and a kind of pending reception (Consulta_Estado_Pedidos, printed
// by "SQLRepEstadoPedidos.Rpt").

#include "patterns/VentanaReporte.h"

namespace korva {

class RepEstadoPedidos : public VentanaReporte {
    Q_OBJECT
  public:
    explicit RepEstadoPedidos(QWidget* padre = nullptr);

  protected:
    void construyeTrabajo(const Condicion& c) override;
};

}  // namespace korva
