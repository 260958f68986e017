/*
 * Answers stock questions one statement at a time. Stock and cost come from the database functions
 * SaldoItem and CostoItem. The committed quantity and its listing both append the shared fragment
 * kComprometidos to their own SELECT list, so they read the same rows and take the item and the
 * warehouse as their first two parameters. The rest are catalogue lookups and a month check.
 * Functions without a Db run on Conexion().
 */
#include "stock/Existencias.h"

#include "comun/Estado.h"
#include "platform/Numero.h"
#include "platform/Reloj.h"

namespace korva {

double ExistenciaFecha(const QString& xItem, const QString& xCodBodega, const QDateTime& dFecha) {
    return ExistenciaFecha(Conexion(), xItem, xCodBodega, dFecha);
}

double ExistenciaFecha(Db& db, const QString& xItem, const QString& xCodBodega, const QDateTime& dFecha) {
    return db.valor(QStringLiteral("SELECT SaldoItem(?, ?, ?)"), {xItem, xCodBodega, dFecha}).toDouble();
}

namespace {
// The line's copy of its voucher's state (kept equal by the database) picks
// the released lines out of the item's whole history in the stock index.
const char kComprometidos[] =
    " FROM MovimientoEncabezado INNER JOIN MovimientoDetalle"
    " ON MovimientoEncabezado.NumeroDoc = MovimientoDetalle.NumeroDoc"
    " WHERE MovimientoDetalle.CodigoItem = ? AND MovimientoDetalle.Bodega = ?"
    " AND MovimientoDetalle.EstadoDoc = 'EN' AND MovimientoEncabezado.Estado = 'EN'";
}  // namespace

double CantidadComprometida(const QString& xItem, const QString& xCodBodega) {
    return CantidadComprometida(Conexion(), xItem, xCodBodega);
}

double CantidadComprometida(Db& db, const QString& xItem, const QString& xCodBodega) {
    // A DV line of 5 and another voucher's line of 3 give 5 - 3 = 2. COALESCE gives 0 when no line
    // matches, rather than null.
    return db
        .valor(QStringLiteral("SELECT COALESCE(SUM(CASE WHEN MovimientoEncabezado.Transaccion = 'DV'"
                              " THEN MovimientoDetalle.Cantidad ELSE -MovimientoDetalle.Cantidad END), 0)") +
                   QLatin1String(kComprometidos),
               {xItem, xCodBodega})
        .toDouble();
}

QString ListaValesComprometidos(const QString& xItem, const QString& xCodBodega) {
    // Reads the same rows as CantidadComprometida, each line shown unsigned, ordered by voucher
    // and then line.
    Consulta rs = Conexion().consulta(
        QStringLiteral("SELECT MovimientoEncabezado.NumeroDoc, MovimientoDetalle.Cantidad, "
                       "MovimientoEncabezado.Usuario") +
            QLatin1String(kComprometidos) +
            QStringLiteral(" ORDER BY MovimientoEncabezado.NumeroDoc, MovimientoDetalle.IdxId"),
        {xItem, xCodBodega});
    QStringList entradas;
    while (rs.next())
        entradas << QStringLiteral("VS %1==> %2 (%3)")
                        .arg(rs.texto(QStringLiteral("NumeroDoc")).trimmed(),
                             TextoNumero(rs.numero(QStringLiteral("Cantidad"))),
                             rs.texto(QStringLiteral("Usuario")));
    return entradas.join(QStringLiteral(", "));
}

double CostoActual(const QString& xItem, const QString& xCodBodega, const QDateTime&) {
    // The item is passed twice: once to CostoItem and once to pick its single catalogue row, so an
    // uncatalogued item returns no row.
    return Conexion()
        .valor(QStringLiteral(
                   "SELECT COALESCE(CostoItem(?, ?, ?), 0) AS Costo FROM Catalogo WHERE CodigoItem = ?"),
               {xItem, xCodBodega, Ahora(), xItem})
        .toDouble();
}

bool HayMovimientosMes(const QDateTime& dFecha) {
    // A dFecha on the 15th at 14:30 counts vouchers processed from the 1st at 00:00 up to the 15th
    // at 14:30, both ends included.
    const QDateTime inicio(QDate(dFecha.date().year(), dFecha.date().month(), 1), QTime(0, 0));
    return Conexion()
               .valor(QStringLiteral("SELECT COUNT(*) FROM MovimientoEncabezado WHERE FechaProceso >= ? AND "
                                     "FechaProceso <= ?"),
                      {inicio, dFecha})
               .toLongLong() != 0;
}

// Reemplaza = 0 picks exactly the rows that BuscaEquivalencia's Reemplaza <> 0 leaves out.
QStringList EquivalenciasItem(Db& db, const QString& xItem) {
    QStringList codigos;
    Consulta rs = db.consulta(QStringLiteral("SELECT Equivalencia FROM Equivalencias WHERE "
                                             "CodigoItem = ? AND Reemplaza = 0 ORDER BY IdxId"),
                              {xItem});
    while (rs.next()) codigos << rs.texto(QStringLiteral("Equivalencia"));
    return codigos;
}

QList<QPair<QString, QString>> BodegasCatalogo(Db& db, const QString& xItem) {
    QList<QPair<QString, QString>> filas;
    Consulta rs = db.consulta(
        QStringLiteral("SELECT CodigoItem, Bodega FROM ExCatalogo WHERE CodigoItem = ? ORDER BY Bodega"),
        {xItem});
    // The code is taken from each row as stored, not from xItem.
    while (rs.next())
        filas.append({rs.texto(QStringLiteral("CodigoItem")), rs.texto(QStringLiteral("Bodega"))});
    return filas;
}

}  // namespace korva
