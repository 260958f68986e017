/*
 * Builds the import orders' store from a definition that names the Importaciones header table and
 * the status text for each state code. It adds two reads on the shared connection: Orden reads a
 * typed order's national mark and payment form, and CreaReporte fills the REPIMPOR work table with
 * the import's payment lines.
 */
#include "imports/ImportacionesStore.h"

#include "patterns/ReporteStore.h"

namespace korva {

namespace {

DefinicionDocumento Definicion() {
    DefinicionDocumento d;
    d.tablaEncabezado = QStringLiteral("Importaciones");
    // A status code outside these three maps to no text here.
    d.textosEstado = {{QStringLiteral("IN"), QStringLiteral("ESTADO: EN PROCESO")},
                      {QStringLiteral("AC"), QStringLiteral("ESTADO: LIQUIDADO")},
                      {QStringLiteral("AN"), QStringLiteral("ESTADO: ANULADO")}};
    return d;
}

}  // namespace

ImportacionesStore::ImportacionesStore(Db& db) : DocumentoStore(Definicion(), db) {}

std::optional<ImportacionesStore::OrdenCompra> ImportacionesStore::Orden(const QString& numero) const {
    bool ok = false;
    // Blank or non-numeric text fails the parse and gives nothing without querying.
    const qint64 n = numero.trimmed().toLongLong(&ok);
    if (!ok) return std::nullopt;
    Consulta rs = db().consulta(
        QStringLiteral("SELECT Compranacional, FormaPago FROM Compras WHERE NumeroDoc = ?"), {n});
    // A number with no Compras row also gives nothing, so callers cannot tell it from bad text.
    if (!rs.next()) return std::nullopt;
    // A Null payment form becomes an empty string; any other is trimmed.
    return OrdenCompra{.nacional = !rs.value(0).isNull() && rs.value(0).toBool(),
                       .formaPago = rs.value(1).isNull() ? QString() : rs.value(1).toString().trimmed()};
}

void ImportacionesStore::CreaReporte(qint64 importacion) const {
    // The INNER JOINs drop requests without detail lines and imports without requests.
    ReporteStore(db()).CreaTablaTrabajo(
        QStringLiteral("REPIMPOR"),
        QStringLiteral(
            "SELECT Importaciones.NumeroDoc, Importaciones.Fecha, Importaciones.Descripcion,"
            " PagosEncabezado.NumeroDoc AS NumPago, PagosEncabezado.Fecha AS FechaPago,"
            " PagosEncabezado.TipoGasto, PagosEncabezado.NumeroOI, PagosEncabezado.Proveedor,"
            " PagosDetalle.CodigoGasto, PagosCuentas.Descripcion AS DesCodGAsto, PagosDetalle.Valor"
            " FROM Importaciones"
            " INNER JOIN PagosEncabezado ON Importaciones.NumeroDoc = PagosEncabezado.NumeroOI"
            " INNER JOIN PagosDetalle ON PagosEncabezado.NumeroDoc = PagosDetalle.NumeroDoc"
            " LEFT JOIN PagosCuentas ON PagosDetalle.CodigoGasto = PagosCuentas.Codigo"),
        CondicionReporte{QStringLiteral("Importaciones.NumeroDoc = ?"), {importacion}});
}

}  // namespace korva
