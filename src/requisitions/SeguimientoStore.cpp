/*
 * Builds two follow-up reports of requisition lines. Each one composes a SELECT joining the lines
 * to their purchase orders, and to suppliers and receptions or to receptions alone. It appends the
 * window's condition and a filter for the chosen case, then has ReporteStore create a declared
 * work table from the result. Month and day-span expressions come from MesDe and DiasEntre, which
 * build them for the connection's dialect. The one "?" inside the SELECT is bound to `ahora`,
 * ahead of the condition's own values.
 */
#include "requisitions/SeguimientoStore.h"

#include "comun/Estado.h"
#include "platform/Db.h"
#include "platform/Dialecto.h"

namespace korva::SeguimientoStore {

namespace {

// The window's conditions after the values the select list binds first.
CondicionReporte Detras(const QVariantList& primeros, const CondicionReporte& c, const QString& mas) {
    // The select list's placeholder comes before the condition's, so its values go first. For
    // example, `ahora` plus a condition with two dates binds as [ahora, d1, d2].
    return {c.texto + mas, primeros + c.valores};
}

}  // namespace

// One row per requisition line and matching order line, with supplier and received quantity.
// DIASTRAMITE is 0 while the requisition is unauthorised; otherwise it is the DiasEntre span from
// FechaAutorizo to the bound `ahora`.
void EstadoPedidos(const CondicionReporte& c, const QString& tipoRecepcion, const QDateTime& ahora) {
    const Db& db = Conexion();
    const QString seleccion =
        QStringLiteral(
            "SELECT Destinos.Descripcion AS DesDes, Usuarios.Descripcion AS UsuDes,"
            " RequisicionesDetalle.NumeroDoc AS REQNUM, RequisicionesDetalle.CodigoItem,"
            " Catalogo.Descripcion AS CatDes, RequisicionesDetalle.Estado, Requisiciones.Prioridad,"
            " Requisiciones.FechaProceso, Requisiciones.FechaAutorizo, %1 AS MESPROCESO,"
            " CASE WHEN Requisiciones.FechaAutorizo IS NULL THEN 0 ELSE %2 END AS DIASTRAMITE,"
            " ComprasDetalle.NumeroDoc, ComprasDetalle.CantidadPedida, ComprasDetalle.Valor,"
            " ComprasDetalle.Estado AS ComEstado, Proveedores_T.RazonSocial, CON_Recepcionadas.Recibidas,"
            " 1 AS NUMERO"
            " FROM RequisicionesDetalle"
            " INNER JOIN Requisiciones ON Requisiciones.NumeroDoc = RequisicionesDetalle.NumeroDoc"
            " INNER JOIN Destinos ON Destinos.CodigoDestino = Requisiciones.Destino"
            " INNER JOIN Usuarios ON Usuarios.Login = Requisiciones.Usuario"
            " LEFT JOIN ComprasDetalle ON ComprasDetalle.CodigoItem = RequisicionesDetalle.CodigoItem"
            " AND ComprasDetalle.Requisicion = RequisicionesDetalle.NumeroDoc"
            " LEFT JOIN Compras ON Compras.NumeroDoc = ComprasDetalle.NumeroDoc"
            " LEFT JOIN Proveedores_T ON Proveedores_T.Nit = Compras.Proveedor"
            " LEFT JOIN CON_Recepcionadas ON CON_Recepcionadas.NumeroDoc = ComprasDetalle.NumeroDoc"
            " AND CON_Recepcionadas.CodigoItem = ComprasDetalle.CodigoItem"
            " LEFT JOIN Catalogo ON Catalogo.CodigoItem = RequisicionesDetalle.CodigoItem")
            .arg(MesDe(db, QStringLiteral("Requisiciones.FechaProceso")),
                 DiasEntre(db, QStringLiteral("Requisiciones.FechaAutorizo"), QStringLiteral("?")));
    QString recepcion;
    if (tipoRecepcion == QLatin1String("TODOS"))
        recepcion = QStringLiteral(
            " AND (CON_Recepcionadas.Recibidas IS NULL"
            " OR ComprasDetalle.CantidadPedida - CON_Recepcionadas.Recibidas > 0)");
    else if (tipoRecepcion == QLatin1String("TOTALES"))
        recepcion = QStringLiteral(" AND CON_Recepcionadas.Recibidas IS NULL");
    else if (tipoRecepcion == QLatin1String("PARCIALES"))
        recepcion = QStringLiteral(" AND ComprasDetalle.CantidadPedida - CON_Recepcionadas.Recibidas > 0");
    // Requiring a non-NULL order state keeps only requisition lines with a non-annulled order
    // line, even though the join to ComprasDetalle is a LEFT JOIN.
    ReporteStore(Conexion())
        .CreaTablaDeclarada(
            QStringLiteral("Consulta_Estado_Pedidos"),
            QStringLiteral(
                "DesDes {TEXT}, UsuDes {TEXT}, REQNUM {INT}, CodigoItem {TEXT}, CatDes {TEXT},"
                " Estado {TEXT}, Prioridad {INT}, FechaProceso {DATETIME}, FechaAutorizo {DATETIME},"
                " MESPROCESO {INT}, DIASTRAMITE {INT}, NumeroDoc {INT}, CantidadPedida {REAL},"
                " Valor {REAL}, ComEstado {TEXT}, RazonSocial {TEXT}, Recibidas {REAL}, NUMERO {INT}"),
            seleccion,
            Detras(
                {ahora}, c,
                QStringLiteral(" AND ComprasDetalle.Estado IS NOT NULL AND ComprasDetalle.Estado <> 'AN'") +
                    recepcion),
            QStringLiteral(
                "ORDER BY Destinos.Descripcion, Requisiciones.Usuario, RequisicionesDetalle.NumeroDoc"));
}

// Four day spans per line: process to authorisation, authorisation to placement, placement to
// arrival, and process to arrival. The last span uses `ahora` when nothing has arrived yet.
void IndicadorOportunidad(const CondicionReporte& c, Etapa etapa, const QDateTime& ahora) {
    const Db& db = Conexion();
    auto dias = [&db](const char* desde, const char* hasta) {
        return DiasEntre(db, QLatin1String(desde), QLatin1String(hasta));
    };
    const QString seleccion =
        QStringLiteral(
            "SELECT Requisiciones.NumeroDoc AS NoRq, RequisicionesDetalle.CodigoItem,"
            " Requisiciones.FechaProceso AS FechaProRQ, Requisiciones.FechaAutorizo AS FechaAutRQ,"
            " %1 AS DiasAutRQ, Compras.FechaColocado AS FechaProCo, %2 AS DiasAutRQCO,"
            " Recepciones.FechaLlegada AS FechaRecCO, %3 AS DiasAutCORE, %4 AS DiasAutRQRE"
            " FROM Requisiciones"
            " INNER JOIN RequisicionesDetalle ON RequisicionesDetalle.NumeroDoc = Requisiciones.NumeroDoc"
            " LEFT JOIN (ComprasDetalle INNER JOIN Compras ON Compras.NumeroDoc = ComprasDetalle.NumeroDoc)"
            " ON ComprasDetalle.CodigoItem = RequisicionesDetalle.CodigoItem"
            " AND ComprasDetalle.Requisicion = RequisicionesDetalle.NumeroDoc"
            " LEFT JOIN (RecepcionesDetalle INNER JOIN Recepciones"
            " ON Recepciones.NumeroDoc = RecepcionesDetalle.NumeroDoc"
            " AND Recepciones.Factura = RecepcionesDetalle.Factura)"
            " ON RecepcionesDetalle.NumeroDoc = ComprasDetalle.NumeroDoc"
            " AND RecepcionesDetalle.CodigoItem = ComprasDetalle.CodigoItem"
            " AND RecepcionesDetalle.CantidadRecibida <= ComprasDetalle.CantidadPedida")
            .arg(dias("Requisiciones.FechaProceso", "Requisiciones.FechaAutorizo"),
                 dias("Requisiciones.FechaAutorizo", "Compras.FechaColocado"),
                 dias("Compras.FechaColocado", "Recepciones.FechaLlegada"),
                 dias("Requisiciones.FechaProceso", "COALESCE(Recepciones.FechaLlegada, ?)"));
    QString filtro;
    // Each case keeps lines at one stage of the process. Only SinAutorizar also leaves out
    // annulled lines, and Todas adds no filter.
    switch (etapa) {
        case Etapa::SinAutorizar:
            filtro = QStringLiteral(
                " AND Requisiciones.FechaAutorizo IS NULL AND RequisicionesDetalle.Estado <> 'AN'");
            break;
        case Etapa::AutorizadasSinCompra:
            filtro = QStringLiteral(
                " AND Requisiciones.FechaAutorizo IS NOT NULL AND Compras.FechaColocado IS NULL");
            break;
        case Etapa::CompradasSinRecepcion:
            filtro = QStringLiteral(
                " AND Requisiciones.FechaAutorizo IS NOT NULL AND Compras.FechaColocado IS NOT NULL"
                " AND Recepciones.FechaLlegada IS NULL");
            break;
        case Etapa::Recepcionadas:
            filtro = QStringLiteral(
                " AND Requisiciones.FechaAutorizo IS NOT NULL AND Compras.FechaColocado IS NOT NULL"
                " AND Recepciones.FechaLlegada IS NOT NULL");
            break;
        case Etapa::Todas:
            break;
    }
    // `ahora` binds the one "?" inside the COALESCE of DiasAutRQRE.
    ReporteStore(Conexion())
        .CreaTablaDeclarada(
            QStringLiteral("REP_INDOPO"),
            QStringLiteral(
                "NoRq {INT}, CodigoItem {TEXT}, FechaProRQ {DATETIME}, FechaAutRQ {DATETIME},"
                " DiasAutRQ {INT}, FechaProCo {DATETIME}, DiasAutRQCO {INT}, FechaRecCO {DATETIME},"
                " DiasAutCORE {INT}, DiasAutRQRE {INT}"),
            seleccion, Detras({ahora}, c, filtro), QStringLiteral("ORDER BY Requisiciones.NumeroDoc"));
}

}  // namespace korva::SeguimientoStore
