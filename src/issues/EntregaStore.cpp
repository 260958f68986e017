/*
 * Serves the delivery side of vouchers: a ValesStore whose document definition lists each line's
 * IdxId first and starts in state "EN", plus the queries the dispatcher's queue and window need.
 * Cola and BodegasUsuario read through db(), PreDespacho fills a work table on the current
 * connection, and ItemCatalogo gives one catalogue row per item and warehouse. The pattern's own
 * save always throws, so a voucher changes only through PosteaEntrega, which hands the rows to
 * PosteoEntrega on the same Db.
 */
#include "issues/EntregaStore.h"

#include "comun/Estado.h"
#include "patterns/ReporteStore.h"
#include "platform/Db.h"

namespace korva {

// Starts from ValesStore's definition and replaces only the line columns and the initial state.
// The column order must match ColumnaLinea (kIdx 0 … kSerie 4), because the window reads each line
// by those indexes.
DefinicionDocumento EntregaStore::Definicion() {
    DefinicionDocumento d = ValesStore::Definicion();
    d.columnasLineas = {QStringLiteral("IdxId"), QStringLiteral("CodigoItem"), QStringLiteral("Bodega"),
                        QStringLiteral("Cantidad"), QStringLiteral("Serie")};
    // The state the delivery works on; the window never creates nor annuls.
    d.estadoInicial = QStringLiteral("EN");
    return d;
}

// Definicion() runs before the base is built, so ValesStore is constructed with the altered
// definition, not its own.
EntregaStore::EntregaStore(Db& db) : ValesStore(Definicion(), db) {}

// An empty list when the login has no user-warehouse rows. The inner join drops any user-warehouse
// row whose code has no Bodegas row.
QList<QPair<QString, QString>> EntregaStore::BodegasUsuario(const QString& login) const {
    QList<QPair<QString, QString>> r;
    Consulta rs = db().consulta(
        QStringLiteral("SELECT UsuariosBodegas.Bodega, Bodegas.Descripcion FROM UsuariosBodegas "
                       "INNER JOIN Bodegas ON UsuariosBodegas.Bodega = Bodegas.CodigoBodega "
                       "WHERE UsuariosBodegas.Usuario = ? ORDER BY UsuariosBodegas.IdxId"),
        {login});
    while (rs.next())
        r << qMakePair(rs.texto(QStringLiteral("Bodega")), rs.texto(QStringLiteral("Descripcion")));
    return r;
}

// Because MovimientoDetalle is outer-joined, a voucher without lines still yields one row whose
// detail columns are null.
QList<FilaCola> EntregaStore::Cola(const QString& bodega) const {
    // Requester and destination rows only name things: a voucher whose rows
    // are missing is still released and must still be delivered.
    QString sql = QStringLiteral(
        "SELECT MovimientoEncabezado.Usuario, MovimientoEncabezado.NumeroDoc, "
        "MovimientoEncabezado.FechaAutorizo, MovimientoDetalle.CodigoItem, MovimientoDetalle.Cantidad, "
        "MovimientoEncabezado.Transaccion, COALESCE(ExCatalogo.Descripcion, '') AS DescripcionItem, "
        "COALESCE(Usuarios.Descripcion, MovimientoEncabezado.Usuario) AS DescripcionUsuarios, "
        "COALESCE(ExCatalogo.Ubicacion, '') AS Ubicacion, COALESCE(Destinos_T.Descripcion, '') AS Destino "
        "FROM MovimientoEncabezado "
        "LEFT JOIN MovimientoDetalle ON MovimientoDetalle.NumeroDoc = MovimientoEncabezado.NumeroDoc "
        "LEFT JOIN ExCatalogo ON ExCatalogo.CodigoItem = MovimientoDetalle.CodigoItem "
        "AND ExCatalogo.Bodega = MovimientoDetalle.Bodega "
        "LEFT JOIN Usuarios ON Usuarios.Login = MovimientoEncabezado.Usuario "
        "LEFT JOIN Destinos_T ON Destinos_T.CodigoDestino = MovimientoEncabezado.Destino "
        "WHERE MovimientoEncabezado.Estado = 'EN'");
    QVariantList valores;
    // An empty `bodega` means every warehouse. The filter sits in WHERE and not in the join, so
    // the null detail row of a voucher without lines fails it, and that voucher drops out.
    if (!bodega.isEmpty()) {
        sql += QStringLiteral(" AND MovimientoDetalle.Bodega = ?");
        valores << bodega;
    }
    // Keeps all rows of one voucher together and its lines in IdxId order, grouped by requester
    // login.
    sql += QStringLiteral(
        " ORDER BY MovimientoEncabezado.Usuario, MovimientoEncabezado.NumeroDoc, MovimientoDetalle.IdxId");
    QList<FilaCola> filas;
    Consulta rs = db().consulta(sql, valores);
    while (rs.next()) {
        FilaCola f;
        f.usuario = rs.texto(QStringLiteral("Usuario")).trimmed();
        f.descripcionUsuario = rs.texto(QStringLiteral("DescripcionUsuarios")).trimmed();
        f.numero = rs.value(QStringLiteral("NumeroDoc")).toLongLong();
        f.fechaAutorizo = rs.fecha(QStringLiteral("FechaAutorizo"));
        f.transaccion = rs.texto(QStringLiteral("Transaccion")).trimmed();
        f.destino = rs.texto(QStringLiteral("Destino")).trimmed();
        f.item = rs.texto(QStringLiteral("CodigoItem")).trimmed();
        f.cantidad = rs.numero(QStringLiteral("Cantidad"));
        f.descripcionItem = rs.texto(QStringLiteral("DescripcionItem")).trimmed();
        f.ubicacion = rs.texto(QStringLiteral("Ubicacion")).trimmed();
        filas << f;
    }
    return filas;
}

// The work table is built on Conexion() by ReporteStore. The voucher number is passed as a bound
// parameter of the filter condition, not pasted into the SQL.
void EntregaStore::PreDespacho(qint64 numero) const {
    // Every line: a missing catalogue or warehouse row leaves its texts empty
    // instead of leaving the line off the list.
    ReporteStore(Conexion())
        .CreaTablaTrabajo(
            QStringLiteral("IMPLOC"),
            QStringLiteral(
                "SELECT MovimientoDetalle.CodigoItem, COALESCE(ExCatalogo.Descripcion, '') AS Descripcion, "
                "MovimientoDetalle.Cantidad, COALESCE(ExCatalogo.Ubicacion, '') AS Ubicacion, "
                "MovimientoDetalle.Bodega, COALESCE(Bodegas.Descripcion, '') AS DesBod, "
                "MovimientoDetalle.IdxId "
                "FROM MovimientoDetalle "
                "LEFT JOIN ExCatalogo ON ExCatalogo.CodigoItem = MovimientoDetalle.CodigoItem "
                "AND ExCatalogo.Bodega = MovimientoDetalle.Bodega "
                "LEFT JOIN Bodegas ON Bodegas.CodigoBodega = MovimientoDetalle.Bodega"),
            {QStringLiteral("MovimientoDetalle.NumeroDoc = ?"), {numero}});
}

// std::nullopt when the item has no catalogue row in that warehouse. If the query returns several
// rows, only the first is read.
std::optional<EntregaStore::ItemEntrega> EntregaStore::ItemCatalogo(const QString& item,
                                                                    const QString& bodega) const {
    Consulta rs = db().consulta(
        QStringLiteral("SELECT Descripcion, Seriable FROM ExCatalogo WHERE CodigoItem = ? AND Bodega = ?"),
        {item, bodega});
    if (!rs.next()) return std::nullopt;
    return ItemEntrega{rs.texto(QStringLiteral("Descripcion")), rs.flag(QStringLiteral("Seriable"))};
}

// Throws on every call, whatever is passed, so no document save ever writes a delivery.
void EntregaStore::guarda(const DocumentoMostrado&, const QVariantMap&, const Lineas&) {
    throw RegistroCambiado(false);
}

// A new PosteoEntrega over the same Db is made on each call, so nothing carries over from one
// posting to the next.
PosteoEntrega::Respuesta EntregaStore::PosteaEntrega(qint64 numero, const QList<FilaEntrega>& filas,
                                                     const QString& login) {
    return PosteoEntrega(db()).postea(numero, filas, login);
}

}  // namespace korva
