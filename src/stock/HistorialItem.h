#pragma once
// The latest posted movements of one item, in every warehouse, one statement
// per kind of document: at most 40 rows each, newest first. The stock enquiry
// lists them. Database errors reach the caller as DbError.

#include <QString>

#include "platform/Db.h"

namespace korva {

inline constexpr int kFilasHistorial = 40;

enum class Historial {
    // Issues, returns and transfers out of posted vouchers, newest by
    // processing date: NumeroDoc, Transaccion, CanDespachada, Valor,
    // ValorTotal, Descripcion (the destination's), FechaEntrega, Bodega.
    // Vouchers whose destination is unknown are left out.
    Salidas,
    // Entries without purchase order, newest by date: NumeroDoc, DocumentoDos,
    // Cantidad, Valor, Fecha, Bodega, Usuario, FechaUsuario.
    Entradas,
    // Received lines of posted receptions, newest by the reception's arrival:
    // NumeroDoc, Factura, CantidadRecibida, Valor, FechaLlegada, RazonSocial,
    // Usuario, HoraUsuario. Orders of an unknown supplier or destination are
    // left out.
    Compras,
    // Lines of posted adjustments, newest by date: Numero, Tipo, Observacion,
    // Cantidad, Valor, Bodega, Fecha, Usuario, FechaProceso.
    Ajustes,
    // Lines of posted warehouse transfers, newest by date: NumeroDoc,
    // BodegaOrigen, BodegaDestino, Cantidad, Valor, Fecha.
    TrasladosBodega,
};

Consulta HistorialItem(Historial clase, const QString& xItem);

}  // namespace korva
