/*
 * Answers one item's status questions, each with a single statement whose rows are turned into
 * text or a count. Most functions come in pairs: the one without a Db runs on Conexion() and
 * forwards to the one taking a Db, so code inside a transaction can pass its own connection. Both
 * pending lists share ListaPendientes, which formats each row's NumeroDoc and Pendiente.
 * EstadoItemRq reads only its first row and chooses its text by priority: a received quantity
 * first, then a cancelled order, then the requisition line's own state.
 */
#include "stock/EstadoItem.h"

#include <QStringList>

#include "comun/Estado.h"
#include "comun/Rutinas.h"
#include "platform/Numero.h"
#include "stock/Existencias.h"

namespace korva {

QString BuscaEquivalencia(QString& xItem) {
    // A code holding a NUL is the equivalence of no item.
    if (TieneTextoConNulo({xItem})) return xItem;
    try {
        const QVariant item = Conexion().valor(
            QStringLiteral("SELECT CodigoItem FROM Equivalencias WHERE Equivalencia = ? AND Reemplaza <> 0"
                           " ORDER BY CodigoItem, IdxId"),
            {xItem});
        // No matching row gives a null value, which leaves the typed code as it was.
        if (!item.isNull()) xItem = item.toString();
    } catch (const DbError&) {
    }
    return xItem;
}

namespace {

// "<prefijo> <NumeroDoc>==> <Pendiente>" for each row, ", " between them.
QString ListaPendientes(Db& db, const QString& prefijo, const QString& sql, const QVariantList& valores) {
    if (TieneTextoConNulo(valores)) return {};  // no item's code holds a NUL
    Consulta rs = db.consulta(sql, valores);
    QStringList entradas;
    // NumeroDoc is read as text and Pendiente is formatted with TextoNumero, in the statement's
    // order.
    while (rs.next())
        entradas << QStringLiteral("%1 %2==> %3")
                        .arg(prefijo, rs.texto(QStringLiteral("NumeroDoc")),
                             TextoNumero(rs.numero(QStringLiteral("Pendiente"))));
    return entradas.join(QStringLiteral(", "));
}

}  // namespace

QString ListaRqPendientes(const QString& xItem, qint64 nNumeroDoc) {
    return ListaRqPendientes(Conexion(), xItem, nNumeroDoc);
}

QString ListaRqPendientes(Db& db, const QString& xItem, qint64 nNumeroDoc) {
    return ListaPendientes(
        db, QStringLiteral("RQ"),
        QStringLiteral("SELECT RequisicionesDetalle.NumeroDoc, RequisicionesDetalle.Cantidad AS Pendiente"
                       " FROM Requisiciones INNER JOIN RequisicionesDetalle"
                       " ON Requisiciones.NumeroDoc = RequisicionesDetalle.NumeroDoc"
                       " WHERE RequisicionesDetalle.CodigoItem = ? AND RequisicionesDetalle.Estado <> 'AC'"
                       " AND RequisicionesDetalle.Estado <> 'AN' AND RequisicionesDetalle.NumeroDoc <> ?"
                       " ORDER BY RequisicionesDetalle.NumeroDoc, RequisicionesDetalle.IdxId"),
        {xItem, nNumeroDoc});
}

QString ListaOcPendientes(const QString& xItem, qint64 nNumeroDoc) {
    return ListaOcPendientes(Conexion(), xItem, nNumeroDoc);
}

// The condition CantidadPedida > Recibidas sits in the join's ON clause rather than in WHERE. With
// 10 ordered and 4 received, Recibidas is 4 and the line shows 6. With 10 ordered and 10 received
// the join finds nothing and Recibidas is null, so the line is dropped unless its state is IN;
// then it shows 10 - 0 = 10.
QString ListaOcPendientes(Db& db, const QString& xItem, qint64 nNumeroDoc) {
    // Lines partly received (received less than ordered, whatever their state)
    // and lines in state IN, with the quantity still to come.
    return ListaPendientes(
        db, QStringLiteral("OC"),
        QStringLiteral(
            "SELECT ComprasDetalle.NumeroDoc,"
            " ComprasDetalle.CantidadPedida - COALESCE(CON_Recepcionadas.Recibidas, 0) AS Pendiente"
            " FROM ComprasDetalle LEFT OUTER JOIN CON_Recepcionadas"
            " ON ComprasDetalle.NumeroDoc = CON_Recepcionadas.NumeroDoc"
            " AND ComprasDetalle.CodigoItem = CON_Recepcionadas.CodigoItem"
            " AND ComprasDetalle.CantidadPedida > CON_Recepcionadas.Recibidas"
            " WHERE ComprasDetalle.CodigoItem = ? AND ComprasDetalle.NumeroDoc <> ?"
            " AND (CON_Recepcionadas.Recibidas IS NOT NULL OR ComprasDetalle.Estado = 'IN')"
            " ORDER BY ComprasDetalle.NumeroDoc, ComprasDetalle.IdxId"),
        {xItem, nNumeroDoc});
}

QString EstadoItemRq(const QString& xItem, qint64 nNumeroDoc) {
    // The left join gives one row for each purchase-order line of the item that names this
    // requisition, or a single row with null order columns when there is none. Only the first row
    // is read: the requisition's earliest line, with its lowest order.
    Consulta rs = Conexion().consulta(
        QStringLiteral(
            "SELECT RequisicionesDetalle.Estado, ComprasDetalle.NumeroDoc AS OC,"
            " ComprasDetalle.Estado AS OCEstado,"
            " (SELECT SUM(RecepcionesDetalle.CantidadRecibida) FROM RecepcionesDetalle"
            "   WHERE RecepcionesDetalle.NumeroDoc = ComprasDetalle.NumeroDoc"
            "   AND RecepcionesDetalle.CodigoItem = RequisicionesDetalle.CodigoItem) AS Recibidas"
            " FROM Requisiciones INNER JOIN RequisicionesDetalle"
            " ON Requisiciones.NumeroDoc = RequisicionesDetalle.NumeroDoc"
            " LEFT OUTER JOIN ComprasDetalle ON ComprasDetalle.CodigoItem = RequisicionesDetalle.CodigoItem"
            " AND ComprasDetalle.Requisicion = RequisicionesDetalle.NumeroDoc"
            " WHERE Requisiciones.NumeroDoc = ? AND RequisicionesDetalle.CodigoItem = ?"
            " ORDER BY RequisicionesDetalle.IdxId, ComprasDetalle.NumeroDoc, ComprasDetalle.IdxId"),
        {nNumeroDoc, xItem});
    if (!rs.next()) return QString();
    const double recibidas = rs.numero(QStringLiteral("Recibidas"));
    // A positive received quantity wins over every state of the order or the requisition.
    if (recibidas > 0)
        return QStringLiteral("IR %1==> %2").arg(rs.texto(QStringLiteral("OC")), TextoNumero(recibidas));
    // Only the order's state is checked here, trimmed and case-insensitively; the requisition's
    // own states come after.
    if (rs.texto(QStringLiteral("OCEstado")).trimmed().compare(QLatin1String("AN"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("OC CANCELADA");
    static const struct {
        const char* estado;
        const char* texto;
    } kTextos[] = {{"IN", "POR AUTORIZAR"},
                   {"AU", "AUTORIZADA"},
                   {"CO", "EN COMPRAS"},
                   {"AN", "ANULADA"},
                   {"AC", "NO HA LLEGADO"}};
    // The requisition line's state is trimmed and compared case-insensitively; a state missing
    // from kTextos gives the empty text.
    const QString estado = rs.texto(QStringLiteral("Estado")).trimmed();
    for (const auto& t : kTextos)
        if (estado.compare(QLatin1String(t.estado), Qt::CaseInsensitive) == 0)
            return QString::fromLatin1(t.texto);
    return QString();
}

qint64 CuentaCotizaciones(const QString& xItem, const QDateTime& dFecha) {
    return CuentaCotizaciones(Conexion(), xItem, dFecha);
}

// Every quotation row of the item counts, and FechaLimite is compared with the whole date and time
// passed in.
qint64 CuentaCotizaciones(Db& db, const QString& xItem, const QDateTime& dFecha) {
    return db
        .valor(QStringLiteral(
                   "SELECT COUNT(*) AS Cantidad FROM Cotizaciones WHERE CodigoItem = ? AND FechaLimite >= ?"),
               {xItem, dFecha})
        .toLongLong();
}

qint64 NumeroOferentesItem(const QString& xItem) { return NumeroOferentesItem(Conexion(), xItem); }

// The inner join gives no row when the item's activity type has no TipoActividad row, and
// toLongLong of that empty answer is 0.
qint64 NumeroOferentesItem(Db& db, const QString& xItem) {
    return db
        .valor(QStringLiteral(
                   "SELECT TipoActividad.NumeroOferentes FROM Catalogo INNER JOIN TipoActividad"
                   " ON Catalogo.TipoActividad = TipoActividad.TipoActividad WHERE Catalogo.CodigoItem = ?"),
               {xItem})
        .toLongLong();
}

}  // namespace korva
