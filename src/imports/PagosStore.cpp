/*
 * Configures the generic document store for payment requests (header and detail tables, line
 * columns, state captions) and adds three operations. One finds an import by its typed number, and
 * another builds the receipt's work table for one request. The third is a save that on PostgreSQL
 * first takes key-share locks on the import and on the concepts the request names, inside the same
 * transaction as the base save.
 */
#include "imports/PagosStore.h"

#include "patterns/ReporteStore.h"

namespace korva {

namespace {

// The order of columnasLineas matters: guarda takes l.value(0) as the concept code, so CodigoGasto
// must stay first.
DefinicionDocumento Definicion() {
    DefinicionDocumento d;
    d.tablaEncabezado = QStringLiteral("PagosEncabezado");
    d.tablaLineas = QStringLiteral("PagosDetalle");
    d.columnasLineas = {QStringLiteral("CodigoGasto"), QStringLiteral("Valor")};
    // Any state past "IN" reads as liquidated.
    d.textosEstado = {{QStringLiteral("IN"), QStringLiteral("ESTADO: EN PROCESO")},
                      {QStringLiteral("AC"), QStringLiteral("ESTADO: LIQUIDADO")},
                      {QStringLiteral("AN"), QStringLiteral("ESTADO: LIQUIDADO")}};
    return d;
}

}  // namespace

PagosStore::PagosStore(Db& db) : DocumentoStore(Definicion(), db) {}

std::optional<PagosStore::Importacion> PagosStore::BuscaImportacion(const QString& numero) const {
    bool ok = false;
    // The text is trimmed before parsing: "  42 " finds import 42, while "4a" returns nothing
    // without querying.
    const qint64 n = numero.trimmed().toLongLong(&ok);
    if (!ok) return std::nullopt;
    Consulta rs = db().consulta(
        QStringLiteral("SELECT Descripcion, Estado FROM Importaciones WHERE NumeroDoc = ?"), {n});
    // An unknown number returns nothing, just as an unparsable one does.
    if (!rs.next()) return std::nullopt;
    // Both values are trimmed, so a padded "IN " still compares equal to "IN" in the window.
    return Importacion{rs.value(0).toString().trimmed(), rs.value(1).toString().trimmed()};
}

void PagosStore::guarda(const DocumentoMostrado& mostrado, const QVariantMap& encabezado,
                        const Lineas& lineas) {
    // The locks and the base save share one transaction, so the locks are held until it commits or
    // rolls back.
    enTransaccion(db(), [&] {
        // Only PostgreSQL takes the locks; other engines save without them.
        if (db().esPostgres()) {
            const QVariant importacion = encabezado.value(QStringLiteral("NumeroOI"));
            // A request without an import number skips that lock.
            if (!importacion.isNull())
                db().consulta(QStringLiteral("SELECT 1 FROM Importaciones WHERE NumeroDoc = ? FOR KEY SHARE"),
                              {importacion});
            // Each line locks its concept row; a code repeated on several lines just locks the
            // same row again.
            for (const QVariantList& l : lineas)
                db().consulta(QStringLiteral("SELECT 1 FROM PagosCuentas WHERE Codigo = ? FOR KEY SHARE"),
                              {l.value(0)});
        }
        // The base save runs after the locks, so the rows it refers to cannot be deleted in the
        // meantime.
        DocumentoStore::guarda(mostrado, encabezado, lineas);
    });
}

void PagosStore::CreaRecibo(qint64 numero) const {
    // The LEFT JOIN to the split lines repeats each payment line once per split line, so a concept
    // with three split lines yields three rows; the condition limits the table to the one request.
    ReporteStore(db()).CreaTablaTrabajo(
        QStringLiteral("CON_IMPORTACIONES"),
        QStringLiteral(
            "SELECT Importaciones.NumeroDoc, Importaciones.Fecha AS fecha1, Importaciones.NumeroOc AS "
            "NumeroOC,"
            " PagosEncabezado.NumeroOI, Importaciones.Descripcion, PagosEncabezado.NumeroDoc AS NumeroPago,"
            " PagosEncabezado.Fecha AS FechaPago, PagosEncabezado.TipoGasto AS Destipo,"
            " PagosEncabezado.Proveedor, Proveedores_T.RazonSocial, PagosEncabezado.Observaciones,"
            " PagosDetalle.CodigoGasto, PagosCuentas.Descripcion AS DesPago, PagosDetalle.Valor,"
            " PagosCuentas.CodigoCuenta, PagosCuentasDetalles.Codigo, PagosCuentasDetalles.IdxId AS idxid,"
            " PagosCuentasDetalles.Cuenta, PagosCuentasDetalles.Porcentaje, PagosCuentasDetalles.Tipo"
            " FROM PagosEncabezado"
            " INNER JOIN PagosDetalle ON PagosDetalle.NumeroDoc = PagosEncabezado.NumeroDoc"
            " LEFT JOIN PagosCuentas ON PagosCuentas.Codigo = PagosDetalle.CodigoGasto"
            " LEFT JOIN PagosCuentasDetalles ON PagosCuentasDetalles.Codigo = PagosDetalle.CodigoGasto"
            " LEFT JOIN Importaciones ON Importaciones.NumeroDoc = PagosEncabezado.NumeroOI"
            " LEFT JOIN Proveedores_T ON Proveedores_T.Nit = PagosEncabezado.Proveedor"),
        CondicionReporte{QStringLiteral("PagosEncabezado.NumeroDoc = ?"), {numero}});
}

}  // namespace korva
