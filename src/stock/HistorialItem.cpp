/*
 * Runs the history of one item for one kind of document. The enumerator picks a fixed SELECT whose
 * only placeholder is the item. HistorialItem appends an ORDER BY built from that statement's date
 * and tie-break columns, plus a LIMIT of kFilasHistorial, and sends it on the connection
 * Conexion() gives with the item bound.
 */
#include "stock/HistorialItem.h"

#include "comun/Estado.h"

namespace korva {

namespace {

// A history statement: its SELECT with the item as "?", the date that orders
// it and what breaks ties among rows of one moment.
struct Sentencia {
    // The SELECT up to its WHERE, with exactly one "?" for the item and no ORDER BY or LIMIT of
    // its own, since both are appended.
    const char* sql;
    // The column that orders rows newest first; rows where it is NULL go after all dated rows.
    const char* fecha;
    // Appended after the date as written, so it carries its own DESC where needed: the newest
    // document number first, then the line order within it.
    const char* desempate;
};

// Rows follow the order of Historial's enumerators, because the enumerator cast to int is the
// index: Salidas is row 0 and TrasladosBodega row 4. The adjustment row matches the item on
// AjustesDetalle.Referencia, not on a CodigoItem column.
const Sentencia kSentencias[] = {
    {"SELECT MovimientoDetalle.NumeroDoc, MovimientoEncabezado.Transaccion, MovimientoDetalle.CanDespachada,"
     " MovimientoDetalle.Valor, MovimientoDetalle.CanDespachada * MovimientoDetalle.Valor AS ValorTotal,"
     " Destinos.Descripcion, MovimientoEncabezado.FechaEntrega, MovimientoDetalle.Bodega"
     " FROM Destinos INNER JOIN MovimientoEncabezado ON Destinos.CodigoDestino = MovimientoEncabezado.Destino"
     " INNER JOIN MovimientoDetalle ON MovimientoEncabezado.NumeroDoc = MovimientoDetalle.NumeroDoc"
     " WHERE MovimientoEncabezado.Estado = 'AC' AND MovimientoDetalle.CodigoItem = ?",
     "MovimientoEncabezado.FechaProceso", "MovimientoDetalle.NumeroDoc DESC, MovimientoDetalle.IdxId"},
    {"SELECT TrasladosDetalle.NumeroDoc, Traslados.DocumentoDos, TrasladosDetalle.Cantidad,"
     " TrasladosDetalle.Valor, Traslados.Fecha, TrasladosDetalle.Bodega, Traslados.Usuario,"
     " Traslados.FechaUsuario"
     " FROM Traslados INNER JOIN TrasladosDetalle ON Traslados.NumeroDoc = TrasladosDetalle.NumeroDoc"
     " WHERE Traslados.Estado = 'AC' AND TrasladosDetalle.CodigoItem = ?",
     "Traslados.Fecha", "TrasladosDetalle.NumeroDoc DESC, TrasladosDetalle.IdxId"},
    {"SELECT RecepcionesDetalle.NumeroDoc, RecepcionesDetalle.Factura, RecepcionesDetalle.CantidadRecibida,"
     " RecepcionesDetalle.Valor, Recepciones.FechaLlegada, Proveedores_T.RazonSocial, Recepciones.Usuario,"
     " Recepciones.HoraUsuario"
     " FROM Proveedores_T INNER JOIN Compras ON Proveedores_T.Nit = Compras.Proveedor"
     " INNER JOIN Destinos ON Destinos.CodigoDestino = Compras.Destino"
     " INNER JOIN Recepciones ON Compras.NumeroDoc = Recepciones.NumeroDoc"
     " INNER JOIN RecepcionesDetalle ON Recepciones.NumeroDoc = RecepcionesDetalle.NumeroDoc"
     " AND Recepciones.Factura = RecepcionesDetalle.Factura"
     " WHERE Recepciones.Estado = 'AC' AND RecepcionesDetalle.CodigoItem = ?"
     " AND RecepcionesDetalle.CantidadRecibida > 0",
     "Recepciones.FechaLlegada",
     "RecepcionesDetalle.NumeroDoc DESC, RecepcionesDetalle.Factura, RecepcionesDetalle.IdxId"},
    {"SELECT Ajustes.Numero, AjustesDetalle.Tipo, Ajustes.Observacion, AjustesDetalle.Cantidad,"
     " AjustesDetalle.Valor, AjustesDetalle.Bodega, Ajustes.Fecha, Ajustes.Usuario, Ajustes.FechaProceso"
     " FROM Ajustes INNER JOIN AjustesDetalle ON Ajustes.Numero = AjustesDetalle.Numero"
     " WHERE AjustesDetalle.Referencia = ? AND Ajustes.Estado = 'AC'",
     "Ajustes.Fecha", "Ajustes.Numero DESC, AjustesDetalle.IdxId"},
    {"SELECT TrasBodega.NumeroDoc, TrasBodega.BodegaOrigen, TrasBodega.BodegaDestino,"
     " TrasBodegaDetalle.Cantidad, TrasBodegaDetalle.Valor, TrasBodega.Fecha"
     " FROM TrasBodega INNER JOIN TrasBodegaDetalle ON TrasBodega.NumeroDoc = TrasBodegaDetalle.NumeroDoc"
     " WHERE TrasBodegaDetalle.CodigoItem = ? AND TrasBodega.Estado = 'AC'",
     "TrasBodega.Fecha", "TrasBodega.NumeroDoc DESC, TrasBodegaDetalle.IdxId"},
};

}  // namespace

Consulta HistorialItem(Historial clase, const QString& xItem) {
    // For Entradas the suffix reads "ORDER BY CASE WHEN Traslados.Fecha IS NULL THEN 1 ELSE 0 END,
    // Traslados.Fecha DESC, TrasladosDetalle.NumeroDoc DESC, TrasladosDetalle.IdxId LIMIT 40". The
    // first arg fills both %1 markers and %2; the second fills %3, the lowest marker left.
    const Sentencia& s = kSentencias[static_cast<int>(clase)];
    // Newest first; undated rows last on both engines (PostgreSQL would put
    // NULLs first in a descending order).
    return Conexion().consulta(
        QString::fromLatin1(s.sql) +
            QStringLiteral(" ORDER BY CASE WHEN %1 IS NULL THEN 1 ELSE 0 END, %1 DESC, %2 LIMIT %3")
                .arg(QLatin1String(s.fecha), QLatin1String(s.desempate))
                .arg(kFilasHistorial),
        {xItem});
}

}  // namespace korva
