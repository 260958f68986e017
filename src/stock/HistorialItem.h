#pragma once
// The latest posted movements of one item, in every warehouse, one statement
// per kind of document: at most 40 rows each, newest first. The stock enquiry
// lists them. Database errors reach the caller as DbError.

#include <QString>

#include "platform/Db.h"

namespace korva {

inline constexpr int kFilasHistorial = 40;

// Issues, returns and transfers out of posted vouchers, newest by processing
// date: NumeroDoc, Transaccion, CanDespachada, Valor, ValorTotal, Descripcion (the
// destination's), FechaEntrega, Bodega. Vouchers whose destination is unknown
// are left out.
Consulta HistorialSalidas(const QString& xItem);

// Entries without purchase order, newest by date: NumeroDoc, DocumentoDos,
// Cantidad, Valor, Fecha, Bodega, Usuario, FechaUsuario.
Consulta HistorialEntradas(const QString& xItem);

// Received lines of posted receptions, newest by the reception's arrival:
// NumeroDoc, Factura, CantidadRecibida, Valor, FechaLlegada, RazonSocial,
// Usuario, HoraUsuario. Orders of an unknown supplier or destination are left
// out.
Consulta HistorialCompras(const QString& xItem);

// Lines of posted adjustments, newest by date: Numero, Tipo, Observacion,
// Cantidad, Valor, Bodega, Fecha, Usuario, FechaProceso.
Consulta HistorialAjustes(const QString& xItem);

// Lines of posted warehouse transfers, newest by date: NumeroDoc,
// BodegaOrigen, BodegaDestino, Cantidad, Valor, Fecha.
Consulta HistorialTrasladosBodega(const QString& xItem);

}  // namespace korva
