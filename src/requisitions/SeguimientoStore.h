#pragma once
// The statements of the requisition follow-up reports: what was ordered for
// each requisition line and how much of it arrived (Consulta_Estado_Pedidos),
// and how many days each stage of a requisition took (REP_INDOPO). The report
// windows gather the choices; the work tables are made here.

#include <QDateTime>
#include <QString>

#include "patterns/ReporteStore.h"

namespace korva::SeguimientoStore {

// Consulta_Estado_Pedidos: each requisition line with each order line made
// for it (same requisition number and item) whose state is not "AN", with
// what its order received so far. `c` carries the window's own conditions
// (the requester). `tipoRecepcion` chooses the order lines, compared exactly:
// "TODOS" those not yet fully received, "TOTALES" those without any
// reception, "PARCIALES" those with a reception and a quantity still pending,
// any other text every one. DIASTRAMITE counts the calendar days from the
// authorisation to `ahora` (0 without authorisation).
void EstadoPedidos(const CondicionReporte& c, const QString& tipoRecepcion, const QDateTime& ahora);

// The stage a requisition line must be in for REP_INDOPO.
enum class Etapa {
    Todas,                  // no stage filter
    SinAutorizar,           // no authorisation date; annulled lines left out
    AutorizadasSinCompra,   // authorised; no order, or an order not placed
    CompradasSinRecepcion,  // authorised and placed; no arrival joined
    Recepcionadas,          // authorised, placed and arrived
};

// REP_INDOPO: each requisition line, with each order line made for it and
// each reception line of that order line that received no more than was
// ordered; the missing parts stay empty. The day counts are midnights
// crossed; the last one counts to `ahora` while no arrival is joined. `c`
// carries the window's dates and requester.
void IndicadorOportunidad(const CondicionReporte& c, Etapa etapa, const QDateTime& ahora);

}  // namespace korva::SeguimientoStore
