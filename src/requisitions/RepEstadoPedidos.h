#pragma once
// "Reporte Estado de pedidos": for the requisition lines with a live order
// line, what was ordered and how much of it has arrived, narrowed to one
// requester and a kind of pending reception (Consulta_Estado_Pedidos, printed
// by "SQLRepEstadoPedidos.Rpt").

#include "patterns/VentanaReporte.h"

namespace korva {

// The requester choice of both reports: `Combo2`, "TODOS" or any login of
// Usuarios (in the order the database gives them) or a typed text, compared
// with the requisition's Usuario as a bound value.
VentanaReporte::Filtro FiltroSolicitante(const QString& etiqueta);

class RepEstadoPedidos : public VentanaReporte {
    Q_OBJECT
  public:
    explicit RepEstadoPedidos(QWidget* padre = nullptr);

  protected:
    void construyeTrabajo(const Condicion& c) override;
};

}  // namespace korva
