#pragma once
// The statements of the purchase reports: what each supplier delivered in a
// period (REPCOMP), the lines of the posted orders not yet in a receiving
// voucher file (REPCOMDES), their accounting summary (CONIRDE, CON_IR_FINAL)
// and the month-end status of the requisition lines ordered in a period
// (Consulta_Estado_Pedidos). Each is a temporary work table of the
// connection, dropped and made again in one transaction.
//
// What an order received comes from its receptions (CON_RecibidoLineas,
// CON_LlegadaCompras): an order line's received quantity, the order's
// arrival date and invoice.

#include <QDateTime>
#include <QString>

namespace korva::RepComprasStore {

// The columns of CON_IR_FINAL, in order, as every window that makes the
// table declares them (the schema's type tokens).
extern const char* const kColumnasConIrFinal;

// REPCOMP: one row per supplier of the posted orders that arrived between
// the two moments (both included): the received value at the discounted unit
// price without VAT, and the orders' freights and other costs, once per
// order (on its line 0). Largest value first.
void ComprasPorProveedor(const QDateTime& desde, const QDateTime& hasta);

// REPCOMDES: one row per line of every posted order not yet in a receiving
// voucher file, whatever its dates, in order number.
void ControlIR();

// CONIRDE and then CON_IR_FINAL: the same orders, one row per order and pair
// of accounts (the item's accounting group, the line's VAT), each row with
// the order's whole freight and other costs.
void InformeIR();

// Consulta_Estado_Pedidos: each requisition line with each order line that
// covers it, for the orders placed between the two moments (both included).
void EstadoFinMes(const QDateTime& desde, const QDateTime& hasta);

}  // namespace korva::RepComprasStore
