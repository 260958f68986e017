/*
 * Holds the statements behind the four purchase reports. Each one remakes a work table through
 * ReporteStore::CreaTablaDeclarada on Conexion(), from a SELECT, a WHERE with its bound values and
 * a trailing GROUP or ORDER clause. Received quantities and arrivals come from CON_RecibidoLineas
 * and CON_LlegadaCompras. kValorRecibido turns a line into its received value, and UnaVez takes an
 * order-level cost once per order. ControlIR and InformeIR share kPendientesIR, so both see the
 * same posted orders not yet processed. InformeIR must build CONIRDE before CON_IR_FINAL, which
 * reads it.
 */
#include "purchasing/RepComprasStore.h"

#include "comun/Estado.h"
#include "patterns/ReporteStore.h"

namespace korva::RepComprasStore {

// Shared through the header. The first 17 columns repeat CONIRDE's in the same order, and the last
// four come from the supplier and the order, matching the SELECT in InformeIR.
const char* const kColumnasConIrFinal =
    "NumeroDoc {INT}, Proveedor {TEXT}, RazonSocial {TEXT}, TipoRegimen {TEXT}, CodigoCuenta {TEXT},"
    " Ciudad {TEXT}, Milaje {REAL}, FechaLlegada {DATETIME}, FletePro {REAL}, NitTercero {TEXT},"
    " CtaFleteTer {TEXT}, FleteTer {REAL}, Valor {REAL}, CtaContable {TEXT}, Iva {REAL},"
    " CuentaContable {TEXT}, Otros {REAL}, AutoRetenedor {BOOL}, GranContribuyente {BOOL},"
    " PorReteIva {REAL}, CompraNacional {BOOL}";

namespace {

using Condicion = CondicionReporte;

// An order line's value received, discounted, without VAT.
const char kValorRecibido[] =
    "COALESCE(CON_RecibidoLineas.CantidadRecibida, 0) * COALESCE(ComprasDetalle.Valor, 0)"
    " * (1 - COALESCE(ComprasDetalle.Descuentos, 0) / 100)";

// The order's cost `columna`, counted on its line 0 only.
QString UnaVez(const char* columna) {
    return QStringLiteral("SUM(CASE WHEN ComprasDetalle.IdxId = 0 THEN COALESCE(Compras.%1, 0) ELSE 0 END)")
        .arg(QLatin1String(columna));
}

// The posted orders not yet taken into a receiving voucher file.
const char kPendientesIR[] = "Compras.Estado = 'AC' AND COALESCE(Compras.ProcesadoIR, 0) = 0";

}  // namespace

// Order lines are LEFT JOINed. An order without lines still appears with value 0 from the outer
// COALESCE, and with costs 0 because its null IdxId never equals 0.
void ComprasPorProveedor(const QDateTime& desde, const QDateTime& hasta) {
    // Example of kValorRecibido: 10 units received at 20 with a 5% discount give 10 * 20 * 0.95 =
    // 190. A line with no CON_RecibidoLineas row counts 0 units.
    const QString seleccion =
        QStringLiteral(
            "SELECT Compras.Proveedor, Proveedores_T.RazonSocial, COALESCE(SUM(%1), 0) AS SumaDeValor,"
            " %2 AS ValorFleteProveedor, %3 AS ValorFleteTerceros, %4 AS Otros"
            " FROM Proveedores_T INNER JOIN Compras ON Proveedores_T.Nit = Compras.Proveedor"
            " INNER JOIN CON_LlegadaCompras ON CON_LlegadaCompras.NumeroDoc = Compras.NumeroDoc"
            " LEFT JOIN ComprasDetalle ON ComprasDetalle.NumeroDoc = Compras.NumeroDoc"
            " LEFT JOIN CON_RecibidoLineas ON CON_RecibidoLineas.NumeroDoc = ComprasDetalle.NumeroDoc"
            " AND CON_RecibidoLineas.IdxId = ComprasDetalle.IdxId")
            .arg(QLatin1String(kValorRecibido), UnaVez("ValorFleteProveedor"), UnaVez("ValorFleteTerceros"),
                 UnaVez("Otros"));
    // Both moments bind inclusively on the arrival date, and only posted orders count. Rows group
    // per supplier code and name, sorted by value descending, with ties broken by supplier code.
    ReporteStore(Conexion())
        .CreaTablaDeclarada(
            QStringLiteral("REPCOMP"),
            QStringLiteral(
                "Proveedor {TEXT}, RazonSocial {TEXT}, SumaDeValor {REAL}, ValorFleteProveedor {REAL},"
                " ValorFleteTerceros {REAL}, Otros {REAL}"),
            seleccion,
            Condicion{
                QStringLiteral("CON_LlegadaCompras.FechaLlegada >= ? AND CON_LlegadaCompras.FechaLlegada <= ?"
                               " AND Compras.Estado = 'AC'"),
                {desde, hasta}},
            QStringLiteral("GROUP BY Compras.Proveedor, Proveedores_T.RazonSocial"
                           " ORDER BY SumaDeValor DESC, Compras.Proveedor"));
}

// Takes no period; the pending state alone selects. The INNER JOIN on CON_RecibidoLineas drops
// order lines with nothing received. Unlike the detailed store, the order's freight and other
// costs repeat on every line row.
void ControlIR() {
    // Uses the name REPCOMDES with a different set of 19 columns. Each run replaces whatever table
    // the detailed report left under that name.
    ReporteStore(Conexion())
        .CreaTablaDeclarada(
            QStringLiteral("REPCOMDES"),
            QStringLiteral(
                "NumeroDoc {INT}, Factura {TEXT}, Proveedor {TEXT}, RazonSocial {TEXT}, Destino {TEXT},"
                " Descripcion {TEXT}, FechaColocado {DATETIME}, FechaLlegada {DATETIME},"
                " ValorFleteProveedor {REAL}, ValorFleteTerceros {REAL}, Otros {REAL}, Estado {TEXT},"
                " CantidadRecibida {REAL}, CantidadPedida {REAL}, Descuentos {REAL}, Porcentaje {REAL},"
                " Valor {REAL}, CodigoItem {TEXT}, DesCat {TEXT}"),
            QStringLiteral(
                "SELECT Compras.NumeroDoc, CON_LlegadaCompras.Factura, Compras.Proveedor, "
                "Proveedores_T.RazonSocial,"
                " Compras.Destino, Destinos.Descripcion, Compras.FechaColocado, "
                "CON_LlegadaCompras.FechaLlegada,"
                " Compras.ValorFleteProveedor, Compras.ValorFleteTerceros, Compras.Otros, Compras.Estado,"
                " CON_RecibidoLineas.CantidadRecibida, ComprasDetalle.CantidadPedida, "
                "ComprasDetalle.Descuentos,"
                " Iva.Porcentaje, ComprasDetalle.Valor, ComprasDetalle.CodigoItem, Catalogo.Descripcion AS "
                "DesCat"
                " FROM Compras INNER JOIN ComprasDetalle ON ComprasDetalle.NumeroDoc = Compras.NumeroDoc"
                " INNER JOIN CON_RecibidoLineas ON CON_RecibidoLineas.NumeroDoc = ComprasDetalle.NumeroDoc"
                " AND CON_RecibidoLineas.IdxId = ComprasDetalle.IdxId"
                " INNER JOIN CON_LlegadaCompras ON CON_LlegadaCompras.NumeroDoc = Compras.NumeroDoc"
                " INNER JOIN Catalogo ON Catalogo.CodigoItem = ComprasDetalle.CodigoItem"
                " INNER JOIN Proveedores_T ON Proveedores_T.Nit = Compras.Proveedor"
                " INNER JOIN Iva ON Iva.CodigoIva = ComprasDetalle.CodigoIva"
                " INNER JOIN Destinos ON Destinos.CodigoDestino = Compras.Destino"),
            Condicion{QLatin1String(kPendientesIR), {}},
            QStringLiteral("ORDER BY Compras.NumeroDoc, ComprasDetalle.IdxId"));
}

// Rows group per order and account pair. SUM adds the lines' received values and their VAT, while
// MAX takes the order's freight and other costs once per group. An order spread over two account
// pairs therefore shows those costs on both rows. Example: lines worth 100 and 200 at 19% in the
// same accounts yield Valor 300 and Iva 57.
void InformeIR() {
    // Proveedores_T_1 is the supplier table joined a second time, on the order's third-party Nit.
    // The join is LEFT, so orders without a third party keep their rows with a null CtaFleteTer.
    ReporteStore(Conexion())
        .CreaTablaDeclarada(
            QStringLiteral("CONIRDE"),
            QStringLiteral(
                "NumeroDoc {INT}, Proveedor {TEXT}, RazonSocial {TEXT}, TipoRegimen {TEXT},"
                " CodigoCuenta {TEXT}, Ciudad {TEXT}, Milaje {REAL}, FechaLlegada {DATETIME},"
                " FletePro {REAL}, NitTercero {TEXT}, CtaFleteTer {TEXT}, FleteTer {REAL}, Valor {REAL},"
                " CtaContable {TEXT}, Iva {REAL}, CuentaContable {TEXT}, Otros {REAL}"),
            QStringLiteral(
                "SELECT Compras.NumeroDoc, Compras.Proveedor, Proveedores_T.RazonSocial, "
                "Proveedores_T.TipoRegimen,"
                " Proveedores_T.CodigoCuenta, Proveedores_T.Ciudad, Proveedores_T.Milaje,"
                " CON_LlegadaCompras.FechaLlegada, MAX(COALESCE(Compras.ValorFleteProveedor, 0)) AS FletePro,"
                " Compras.NitTercero, Proveedores_T_1.CodigoCuenta AS CtaFleteTer,"
                " MAX(COALESCE(Compras.ValorFleteTerceros, 0)) AS FleteTer, SUM(%1) AS Valor,"
                " GrupoContable.CtaContable, SUM(COALESCE(Iva.Porcentaje, 0) * %1 / 100) AS Iva,"
                " Iva.CuentaContable, MAX(COALESCE(Compras.Otros, 0)) AS Otros"
                " FROM Compras INNER JOIN ComprasDetalle ON ComprasDetalle.NumeroDoc = Compras.NumeroDoc"
                " INNER JOIN CON_RecibidoLineas ON CON_RecibidoLineas.NumeroDoc = ComprasDetalle.NumeroDoc"
                " AND CON_RecibidoLineas.IdxId = ComprasDetalle.IdxId"
                " INNER JOIN CON_LlegadaCompras ON CON_LlegadaCompras.NumeroDoc = Compras.NumeroDoc"
                " INNER JOIN Iva ON Iva.CodigoIva = ComprasDetalle.CodigoIva"
                " INNER JOIN Catalogo ON Catalogo.CodigoItem = ComprasDetalle.CodigoItem"
                " INNER JOIN GrupoContable ON GrupoContable.GrupoContab = Catalogo.GrupoContable"
                " INNER JOIN Proveedores_T ON Proveedores_T.Nit = Compras.Proveedor"
                " LEFT JOIN Proveedores_T Proveedores_T_1 ON Proveedores_T_1.Nit = Compras.NitTercero")
                .arg(QLatin1String(kValorRecibido)),
            Condicion{QLatin1String(kPendientesIR), {}},
            QStringLiteral("GROUP BY Compras.NumeroDoc, Compras.Proveedor, Proveedores_T.RazonSocial,"
                           " Proveedores_T.TipoRegimen, Proveedores_T.CodigoCuenta, Proveedores_T.Ciudad,"
                           " Proveedores_T.Milaje, CON_LlegadaCompras.FechaLlegada, Compras.NitTercero,"
                           " Proveedores_T_1.CodigoCuenta, GrupoContable.CtaContable, Iva.CuentaContable"
                           " ORDER BY Compras.NumeroDoc, GrupoContable.CtaContable, Iva.CuentaContable"));
    // Runs second, reading the CONIRDE rows just made. It adds the supplier's withholding fields
    // and the order's national-purchase flag, and "1=1" lets every CONIRDE row through.
    ReporteStore(Conexion())
        .CreaTablaDeclarada(
            QStringLiteral("CON_IR_FINAL"), QLatin1String(kColumnasConIrFinal),
            QStringLiteral(
                "SELECT CONIRDE.NumeroDoc, CONIRDE.Proveedor, CONIRDE.RazonSocial, CONIRDE.TipoRegimen,"
                " CONIRDE.CodigoCuenta, CONIRDE.Ciudad, CONIRDE.Milaje, CONIRDE.FechaLlegada, "
                "CONIRDE.FletePro,"
                " CONIRDE.NitTercero, CONIRDE.CtaFleteTer, CONIRDE.FleteTer, CONIRDE.Valor, "
                "CONIRDE.CtaContable,"
                " CONIRDE.Iva, CONIRDE.CuentaContable, CONIRDE.Otros, Proveedores_T.AutoRetenedor,"
                " Proveedores_T.GranContribuyente, Proveedores_T.PorReteIva, Compras.CompraNacional"
                " FROM CONIRDE INNER JOIN Proveedores_T ON Proveedores_T.Nit = CONIRDE.Proveedor"
                " INNER JOIN Compras ON Compras.NumeroDoc = CONIRDE.NumeroDoc"),
            Condicion{QStringLiteral("1=1"), {}},
            QStringLiteral("ORDER BY CONIRDE.NumeroDoc, CONIRDE.CtaContable, CONIRDE.CuentaContable"));
}

// Starts from requisition lines and LEFT JOINs order lines by item and requisition number. The
// WHERE on Compras.FechaColocado is false for rows with no order, so only requisition lines
// covered by an order placed in the period remain.
void EstadoFinMes(const QDateTime& desde, const QDateTime& hasta) {
    ReporteStore(Conexion())
        .CreaTablaDeclarada(
            QStringLiteral("Consulta_Estado_Pedidos"),
            QStringLiteral(
                "DesDes {TEXT}, UsuDes {TEXT}, REQNUM {INT}, CodigoItem {TEXT}, CatDes {TEXT},"
                " Estado {TEXT}, Prioridad {INT}, NumeroDoc {INT}, FechaColocado {DATETIME},"
                " Fechallegada {DATETIME}, CantidadPedida {REAL}, CantidadRecibida {REAL},"
                " TipoCompra {TEXT}, Valor {REAL}, ComEstado {TEXT}, RazonSocial {TEXT}, NUMERO {INT}"),
            QStringLiteral(
                "SELECT Destinos.Descripcion AS DesDes, Usuarios.Descripcion AS UsuDes,"
                " RequisicionesDetalle.NumeroDoc AS REQNUM, RequisicionesDetalle.CodigoItem,"
                " Catalogo.Descripcion AS CatDes, RequisicionesDetalle.Estado, Requisiciones.Prioridad,"
                " ComprasDetalle.NumeroDoc, Compras.FechaColocado, CON_LlegadaCompras.FechaLlegada AS "
                "Fechallegada,"
                " ComprasDetalle.CantidadPedida, CON_RecibidoLineas.CantidadRecibida, Compras.TipoCompra,"
                " ComprasDetalle.Valor, ComprasDetalle.Estado AS ComEstado, Proveedores_T.RazonSocial,"
                " CASE WHEN ComprasDetalle.IdxId = 0 THEN 1 ELSE 0 END AS NUMERO"
                " FROM RequisicionesDetalle"
                " INNER JOIN Requisiciones ON Requisiciones.NumeroDoc = RequisicionesDetalle.NumeroDoc"
                " INNER JOIN Destinos ON Destinos.CodigoDestino = Requisiciones.Destino"
                " INNER JOIN Usuarios ON Usuarios.Login = Requisiciones.Usuario"
                " LEFT JOIN ComprasDetalle ON ComprasDetalle.CodigoItem = RequisicionesDetalle.CodigoItem"
                " AND ComprasDetalle.Requisicion = RequisicionesDetalle.NumeroDoc"
                " LEFT JOIN CON_RecibidoLineas ON CON_RecibidoLineas.NumeroDoc = ComprasDetalle.NumeroDoc"
                " AND CON_RecibidoLineas.IdxId = ComprasDetalle.IdxId"
                " LEFT JOIN Compras ON Compras.NumeroDoc = ComprasDetalle.NumeroDoc"
                " LEFT JOIN CON_LlegadaCompras ON CON_LlegadaCompras.NumeroDoc = Compras.NumeroDoc"
                " LEFT JOIN Proveedores_T ON Proveedores_T.Nit = Compras.Proveedor"
                " LEFT JOIN Catalogo ON Catalogo.CodigoItem = RequisicionesDetalle.CodigoItem"),
            Condicion{QStringLiteral("Compras.FechaColocado >= ? AND Compras.FechaColocado <= ?"),
                      {desde, hasta}},
            QStringLiteral(
                "ORDER BY Destinos.Descripcion, Requisiciones.Usuario, RequisicionesDetalle.NumeroDoc,"
                " RequisicionesDetalle.IdxId, ComprasDetalle.NumeroDoc"));
}

}  // namespace korva::RepComprasStore
