/*
 * Prints one voucher. It first fills a work table with the voucher's lines, then opens a report
 * over it. esTraslado picks both the table and the report, so a "TS" voucher always gets MATRA
 * with SQLTrasladoMateriales.rpt, and any other type gets MATOT with SQLSuministroMateriales.rpt.
 * A database error while building the table is shown, and nothing is printed.
 */
#include "issues/ImpresionVale.h"

#include "comun/ControlReporte.h"
#include "comun/Estado.h"
#include "comun/Textos.h"
#include "patterns/VentanaReporte.h"
#include "platform/Db.h"
#include "platform/Mensajes.h"

namespace korva {

namespace {

// Ignores case and surrounding blanks, so " ts" counts as a transfer.
bool esTraslado(const QString& transaccion) { return transaccion.trimmed().toUpper() == QLatin1String("TS"); }

// The lines are the heart of the document: destination, user, catalogue row
// and carrier join as outer joins, so none of them can hide a line.
const char* const kOrigen =
    " FROM MovimientoEncabezado INNER JOIN MovimientoDetalle"
    " ON MovimientoDetalle.NumeroDoc = MovimientoEncabezado.NumeroDoc"
    " LEFT JOIN Destinos ON Destinos.CodigoDestino = MovimientoEncabezado.Destino"
    " LEFT JOIN Usuarios ON Usuarios.Login = MovimientoEncabezado.Usuario"
    " LEFT JOIN ExCatalogo ON ExCatalogo.CodigoItem = MovimientoDetalle.CodigoItem"
    " AND ExCatalogo.Bodega = MovimientoDetalle.Bodega";

// Catalogue, destination and user descriptions fall back to '' when their row is missing. No
// carrier columns are read.
QString seleccionSuministro() {
    return QStringLiteral(
               "SELECT MovimientoEncabezado.NumeroDoc, MovimientoEncabezado.Transaccion, "
               "MovimientoEncabezado.FechaProceso, MovimientoEncabezado.FechaAutorizo, "
               "MovimientoEncabezado.FechaEntrega, MovimientoEncabezado.UsuarioEntrega, "
               "MovimientoEncabezado.HoraEntrega, MovimientoEncabezado.Destino, "
               "COALESCE(Destinos.Descripcion, '') AS Descripcion, MovimientoEncabezado.DocumentoDos, "
               "MovimientoEncabezado.Usuario, MovimientoDetalle.CodigoItem, "
               "COALESCE(ExCatalogo.Descripcion, '') AS DesCat, COALESCE(ExCatalogo.Ubicacion, '') AS "
               "Ubicacion, "
               "MovimientoDetalle.Bodega, MovimientoDetalle.Cantidad, MovimientoDetalle.CanDespachada, "
               "MovimientoDetalle.Serie, COALESCE(Usuarios.Descripcion, '') AS DesUsu, "
               "MovimientoEncabezado.Autorizo, MovimientoDetalle.IdxId") +
           QLatin1String(kOrigen);
}

// Adds the line value and the carrier columns. These have no COALESCE and are null when the
// voucher has no carrier row; several carrier rows for one voucher would repeat each line once per
// row.
QString seleccionTraslado() {
    return QStringLiteral(
               "SELECT MovimientoEncabezado.NumeroDoc, MovimientoEncabezado.Transaccion, "
               "MovimientoEncabezado.FechaProceso, MovimientoEncabezado.FechaEntrega, "
               "MovimientoEncabezado.FechaAutorizo, MovimientoEncabezado.Destino, "
               "COALESCE(Destinos.Descripcion, '') AS Descripcion, MovimientoEncabezado.DocumentoDos, "
               "MovimientoEncabezado.Usuario, MovimientoDetalle.CodigoItem, "
               "COALESCE(ExCatalogo.Descripcion, '') AS DesCat, COALESCE(ExCatalogo.Ubicacion, '') AS "
               "Ubicacion, "
               "MovimientoDetalle.Bodega, MovimientoDetalle.Cantidad, MovimientoDetalle.CanDespachada, "
               "MovimientoDetalle.Valor, MovimientoDetalle.Serie, COALESCE(Usuarios.Descripcion, '') AS "
               "UsDes, "
               "MovimientoEncabezado.Autorizo, MovimientoEncabezado.UsuarioEntrega, "
               "MovimientoEncabezado.HoraEntrega, Transportadores.Transportador, Transportadores.Direccion, "
               "Transportadores.Ciudad, Transportadores.Conductor, Transportadores.Placas, "
               "MovimientoDetalle.IdxId") +
           QLatin1String(kOrigen) +
           QStringLiteral(
               " LEFT JOIN Transportadores ON Transportadores.NumeroDoc = MovimientoEncabezado.NumeroDoc");
}

}  // namespace

// The voucher number is a bound parameter of the condition and limits either selection to that
// voucher's lines.
void CreaTrabajoVale(qint64 numero, const QString& transaccion) {
    const bool traslado = esTraslado(transaccion);
    VentanaReporte::CreaTablaTrabajo(traslado ? QStringLiteral("MATRA") : QStringLiteral("MATOT"),
                                     traslado ? seleccionTraslado() : seleccionSuministro(),
                                     {QStringLiteral("MovimientoEncabezado.NumeroDoc = ?"), {numero}});
}

// Returns false when the work table cannot be built; otherwise it returns ImprimeReporte's result.
// The report receives the login upper-cased as its US parameter.
bool ImprimeVale(qint64 numero, const QString& transaccion, QWidget* padre) {
    try {
        CreaTrabajoVale(numero, transaccion);
    } catch (const DbError& e) {
        MensajeError(e.texto, textos::kErrorDatos, padre);
        return false;
    }
    return ImprimeReporte(esTraslado(transaccion) ? QStringLiteral("SQLTrasladoMateriales.rpt")
                                                  : QStringLiteral("SQLSuministroMateriales.rpt"),
                          {QStringLiteral("US='") + Login.toUpper() + QLatin1Char('\'')}, 1, padre);
}

}  // namespace korva
