/*
 * Holds the SQL behind CotizaReq through a Db reference it does not own, so the Db must outlive
 * the store. Propuesta builds grid lines for a requisition with no stored list. Navega and Borra
 * work on the stored list in ReqCotizadas, and Marcadas and CreaSolicitud feed the printing of one
 * request per ticked supplier.
 */
#include "purchasing/CotizaReqStore.h"

#include "patterns/ReporteStore.h"

namespace korva {

// The condition on Proveedores_T.Inactivo discards rows where the left joins found no supplier, so
// an item whose activity has no active supplier adds nothing. DISTINCT keeps a supplier that
// serves several items to one line.
Lineas CotizaReqStore::Propuesta(qint64 requisicion) const {
    Consulta rs = db_.consulta(
        QStringLiteral(
            "SELECT DISTINCT ProveedorActividad.Proveedor FROM Requisiciones"
            " INNER JOIN RequisicionesDetalle ON RequisicionesDetalle.NumeroDoc = Requisiciones.NumeroDoc"
            " INNER JOIN Catalogo ON Catalogo.CodigoItem = RequisicionesDetalle.CodigoItem"
            " INNER JOIN Destinos_T ON Destinos_T.CodigoDestino = Requisiciones.Destino"
            " LEFT JOIN ProveedorActividad ON ProveedorActividad.Actividad = Catalogo.TipoActividad"
            " LEFT JOIN Proveedores_T ON Proveedores_T.Nit = ProveedorActividad.Proveedor"
            " WHERE Requisiciones.NumeroDoc = ? AND Proveedores_T.Inactivo = 0"
            " ORDER BY ProveedorActividad.Proveedor"),
        {requisicion});
    Lineas l;
    while (rs.next()) l << QVariantList{rs.value(0).toString().trimmed(), 0};
    return l;
}

// Example with stored lists 5, 9 and 12: "Proximo" from 9 gives 12, and from 12 it gives nothing;
// "Previo" from 5 gives nothing. With no current number, "Proximo" and "Top" give 5, while
// "Previo", "Bottom" or any other word gives 12.
std::optional<qint64> CotizaReqStore::Navega(const QString& accion, std::optional<qint64> actual) const {
    QString sql;
    QVariantList valores;
    if (accion == QLatin1String("Proximo") && actual) {
        sql = QStringLiteral("SELECT MIN(NumeroReq) FROM ReqCotizadas WHERE NumeroReq > ?");
        valores << *actual;
    } else if (accion == QLatin1String("Previo") && actual) {
        sql = QStringLiteral("SELECT MAX(NumeroReq) FROM ReqCotizadas WHERE NumeroReq < ?");
        valores << *actual;
    } else if (accion == QLatin1String("Top") || accion == QLatin1String("Proximo")) {
        sql = QStringLiteral("SELECT MIN(NumeroReq) FROM ReqCotizadas");
    } else {
        sql = QStringLiteral("SELECT MAX(NumeroReq) FROM ReqCotizadas");
    }
    Consulta rs = db_.consulta(sql, valores);
    // MIN and MAX over no rows still return one row holding NULL, which here means there is
    // nothing to go to.
    if (!rs.next() || rs.value(0).isNull()) return std::nullopt;
    return rs.value(0).toLongLong();
}

void CotizaReqStore::Borra(qint64 requisicion) const {
    db_.ejecuta(QStringLiteral("DELETE FROM ReqCotizadas WHERE NumeroReq = ?"), {requisicion});
}

// The inner join leaves out ticked rows whose supplier is not in Proveedores_T; ordering by Id
// fixes the order in which the requests print.
QList<CotizaReqStore::Solicitud> CotizaReqStore::Marcadas(qint64 requisicion) const {
    Consulta rs = db_.consulta(
        QStringLiteral(
            "SELECT ReqCotizadas.Id, Proveedores_T.RazonSocial AS Razon, Proveedores_T.Email"
            " FROM ReqCotizadas INNER JOIN Proveedores_T ON ReqCotizadas.Proveedor = Proveedores_T.Nit"
            " WHERE ReqCotizadas.Seleccionada = 1 AND ReqCotizadas.NumeroReq = ?"
            " ORDER BY ReqCotizadas.Id"),
        {requisicion});
    QList<Solicitud> out;
    while (rs.next())
        out << Solicitud{rs.value(0).toLongLong(), rs.texto(QStringLiteral("Razon")).trimmed() +
                                                       QLatin1Char(' ') +
                                                       rs.texto(QStringLiteral("Email")).trimmed()};
    return out;
}

// Filtering on ReqCotizadas.Id picks one supplier of one requisition, and the join on NumeroReq
// repeats it on every line of that requisition, ordered by IdxId. The braces in the column list
// declare the work table's column types.
void CotizaReqStore::CreaSolicitud(qint64 id) const {
    // The supplier's activity rows are joined to each line: a line whose
    // activity it does not serve is printed with an empty Proveedor.
    ReporteStore(db_).CreaTablaDeclarada(
        QStringLiteral("REPCOTPRO"),
        QStringLiteral("NumeroDoc {INT}, Prioridad {INT}, FechaProceso {DATETIME}, Destino {TEXT}, Id {INT},"
                       " Descripcion {TEXT}, CodigoItem {TEXT}, Cantidad {REAL}, DesItem {TEXT},"
                       " TipoActividad {TEXT}, Proveedor {TEXT}, RazonSocial {TEXT}, Inactivo {BOOL}"),
        QStringLiteral(
            "SELECT Requisiciones.NumeroDoc, Requisiciones.Prioridad, Requisiciones.FechaProceso,"
            " Requisiciones.Destino, ReqCotizadas.Id, Destinos_T.Descripcion, "
            "RequisicionesDetalle.CodigoItem,"
            " RequisicionesDetalle.Cantidad, Catalogo.Descripcion AS DesItem, Catalogo.TipoActividad,"
            " ProveedorActividad.Proveedor, Proveedores_T.RazonSocial, Proveedores_T.Inactivo"
            " FROM Requisiciones"
            " INNER JOIN RequisicionesDetalle ON RequisicionesDetalle.NumeroDoc = Requisiciones.NumeroDoc"
            " INNER JOIN Catalogo ON Catalogo.CodigoItem = RequisicionesDetalle.CodigoItem"
            " INNER JOIN Destinos_T ON Destinos_T.CodigoDestino = Requisiciones.Destino"
            " INNER JOIN ReqCotizadas ON ReqCotizadas.NumeroReq = RequisicionesDetalle.NumeroDoc"
            " INNER JOIN Proveedores_T ON Proveedores_T.Nit = ReqCotizadas.Proveedor"
            " LEFT JOIN ProveedorActividad ON ProveedorActividad.Proveedor = Proveedores_T.Nit"
            " AND ProveedorActividad.Actividad = Catalogo.TipoActividad"),
        CondicionReporte{QStringLiteral("ReqCotizadas.Id = ?"), {id}},
        QStringLiteral("ORDER BY RequisicionesDetalle.IdxId"));
}

}  // namespace korva
