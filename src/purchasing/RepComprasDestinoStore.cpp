/*
 * Fills REPCOMDES with one row per reception line of the purchase orders, joined to the order's
 * supplier, destination, item description and VAT rate. The date range applies to the order's
 * placement or to the reception's arrival, depending on the state asked for. Each non-empty choice
 * adds one equality term, and the rows come ordered by order, invoice and line index.
 */
#include "purchasing/RepComprasDestinoStore.h"

#include "patterns/ReporteStore.h"
#include "platform/Db.h"

namespace korva {

void RepComprasDestinoStore::CreaRepComDes(const Eleccion& e) {
    // A reception's costs, and the count of receptions, on its line 0 only:
    // summing the columns counts each reception once.
    const QString seleccion = QStringLiteral(
        "SELECT Compras.NumeroDoc, Compras.Proveedor, Proveedores_T.RazonSocial, Proveedores_T.Direccion,"
        " Proveedores_T.Telefono1, Proveedores_T.Telefono2, Compras.Destino, Destinos.Descripcion,"
        " Compras.FechaColocado, Iva.Porcentaje, Catalogo.Descripcion AS DesCat, "
        "RecepcionesDetalle.CodigoItem,"
        " RecepcionesDetalle.CantidadPedida, RecepcionesDetalle.CantidadRecibida, "
        "RecepcionesDetalle.Descuentos,"
        " RecepcionesDetalle.Valor, Recepciones.FechaLlegada, RecepcionesDetalle.Requisicion,"
        " RecepcionesDetalle.CodigoIVA, Recepciones.Factura, Recepciones.Estado,"
        " CASE WHEN RecepcionesDetalle.IdxId = 0 THEN 1 ELSE 0 END AS Numero,"
        " CASE WHEN RecepcionesDetalle.IdxId = 0 THEN Recepciones.ValorFleteProveedor ELSE 0 END"
        " AS ValorFleteProveedor,"
        " CASE WHEN RecepcionesDetalle.IdxId = 0 THEN Recepciones.ValorFleteTerceros ELSE 0 END"
        " AS ValorFleteTerceros,"
        " CASE WHEN RecepcionesDetalle.IdxId = 0 THEN Recepciones.Otros ELSE 0 END AS Otros"
        " FROM Compras INNER JOIN Proveedores_T ON Proveedores_T.Nit = Compras.Proveedor"
        " INNER JOIN Destinos ON Destinos.CodigoDestino = Compras.Destino"
        " INNER JOIN Recepciones ON Recepciones.NumeroDoc = Compras.NumeroDoc"
        " INNER JOIN RecepcionesDetalle ON RecepcionesDetalle.NumeroDoc = Recepciones.NumeroDoc"
        " AND RecepcionesDetalle.Factura = Recepciones.Factura"
        " INNER JOIN Catalogo ON Catalogo.CodigoItem = RecepcionesDetalle.CodigoItem"
        " INNER JOIN Iva ON Iva.CodigoIva = RecepcionesDetalle.CodigoIVA");
    // Entered receptions are found by the order's placement, the others by
    // their arrival.
    const QString fecha = e.estado == QLatin1String("IN") ? QStringLiteral("Compras.FechaColocado")
                                                          : QStringLiteral("Recepciones.FechaLlegada");
    // %1 appears twice, so one arg fills both sides. With estado "IN" the text reads
    // Compras.FechaColocado >= ? AND Compras.FechaColocado <= ?, and desde then hasta bind to the
    // two marks.
    CondicionReporte c{QStringLiteral("%1 >= ? AND %1 <= ?").arg(fecha), {e.desde, e.hasta}};
    // Each pointer keeps a column paired with its value. The array order is the order in which the
    // ? marks are appended, so texto and valores stay aligned.
    const std::pair<const char*, const QString*> filtros[] = {{"Compras.Destino", &e.destino},
                                                              {"Compras.Proveedor", &e.proveedor},
                                                              {"Recepciones.Estado", &e.estado},
                                                              {"Catalogo.GrupoContable", &e.grupoContable},
                                                              {"Compras.TipoCompra", &e.tipoCompra}};
    // Example: destino "01" and estado "AC" chosen, the rest empty. The text gains " AND
    // Compras.Destino = ? AND Recepciones.Estado = ?" and valores becomes {desde, hasta, "01",
    // "AC"}.
    for (const auto& [columna, valor] : filtros) {
        if (valor->isEmpty()) continue;
        c.texto += QStringLiteral(" AND %1 = ?").arg(QLatin1String(columna));
        c.valores << *valor;
    }
    // With no state chosen, annulled receptions are left out. A chosen state already narrows
    // Recepciones.Estado to that single value through its equality term.
    if (e.estado.isEmpty()) c.texto += QStringLiteral(" AND Recepciones.Estado <> 'AN'");
    ReporteStore(db_).CreaTablaDeclarada(
        QStringLiteral("REPCOMDES"),
        QStringLiteral(
            "NumeroDoc {INT}, Proveedor {TEXT}, RazonSocial {TEXT}, Direccion {TEXT}, Telefono1 {TEXT},"
            " Telefono2 {TEXT}, Destino {TEXT}, Descripcion {TEXT}, FechaColocado {DATETIME}, Porcentaje "
            "{REAL},"
            " DesCat {TEXT}, CodigoItem {TEXT}, CantidadPedida {REAL}, CantidadRecibida {REAL},"
            " Descuentos {REAL}, Valor {REAL}, FechaLlegada {DATETIME}, Requisicion {INT}, CodigoIVA {TEXT},"
            " Factura {TEXT}, Estado {TEXT}, Numero {INT}, ValorFleteProveedor {REAL},"
            " ValorFleteTerceros {REAL}, Otros {REAL}"),
        seleccion, c,
        QStringLiteral("ORDER BY Recepciones.NumeroDoc, Recepciones.Factura, RecepcionesDetalle.IdxId"));
}

}  // namespace korva
