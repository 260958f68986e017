/*
 * Configures the purchase-order browser entirely through the definition handed to
 * VentanaNavegador. Orders come from Compras, their lines from ComprasDetalle, and supplier names
 * from Proveedores_T. A per-order summary table, COMPAR, holds the pending quantity. The SQL
 * fragments in the anonymous namespace are pasted into that definition, as computed line columns
 * and as the summary's select. The class adds no behaviour of its own.
 */
#include "purchasing/NavegadorOC.h"

namespace korva {

namespace {

// An order line's value: discounted, VAT included.
const char kValorLinea[] =
    "ComprasDetalle.CantidadPedida * ComprasDetalle.Valor * (1 - COALESCE(ComprasDetalle.Descuentos, 0) / "
    "100)"
    " * (1 + COALESCE(Iva.Porcentaje, 0) / 100)";

// What the item of the line received on the order, over every reception.
const char kRecibidasItem[] =
    "(SELECT COALESCE(SUM(RecepcionesDetalle.CantidadRecibida), 0) FROM RecepcionesDetalle"
    " WHERE RecepcionesDetalle.NumeroDoc = ComprasDetalle.NumeroDoc"
    " AND RecepcionesDetalle.CodigoItem = ComprasDetalle.CodigoItem)";

// COMPAR: one row per order with lines; Recibidas is what is still pending
// once something arrived (0 while nothing did).
const char kResumen[] =
    "SELECT ComprasDetalle.NumeroDoc, COALESCE(SUM(ComprasDetalle.CantidadPedida) -"
    " (SELECT SUM(RecepcionesDetalle.CantidadRecibida) FROM RecepcionesDetalle"
    " WHERE RecepcionesDetalle.NumeroDoc = ComprasDetalle.NumeroDoc), 0) AS Recibidas FROM ComprasDetalle";

}  // namespace

// State options map to Compras.Estado codes ("AC" for received, "IN" for not received), and
// "Todas" carries no code. The Totales/Parciales frame names SSOption2, the "Recepcionadas" state,
// as its conEstado. The national/import frame filters on Compras.Compranacional being 1 or 0. Only
// "Valor Total" is marked as a total column.
NavegadorOC::NavegadorOC()
    : VentanaNavegador({
          .nombre = QStringLiteral("NavegadorOC"),
          .titulo = QStringLiteral("Navegador O.C."),
          .tablas = {.encabezado = QStringLiteral("Compras"),
                     .lineas = QStringLiteral("ComprasDetalle"),
                     .segunda = QStringLiteral("Proveedor"),
                     .fecha = QStringLiteral("FechaColocado"),
                     .segundas = QStringLiteral("Proveedores_T"),
                     .codigoSegunda = QStringLiteral("Nit"),
                     .nombreSegunda = QStringLiteral("RazonSocial"),
                     .tipoDestino = QStringLiteral("Tipo"),
                     .porEncabezado = true,
                     .estadoEncabezado = QStringLiteral("Estado"),
                     .resumen = QStringLiteral("COMPAR"),
                     .seleccionResumen = QLatin1String(kResumen),
                     .agrupacionResumen = QStringLiteral("GROUP BY ComprasDetalle.NumeroDoc"),
                     .unionesLineas =
                         QStringLiteral("INNER JOIN Iva ON ComprasDetalle.CodigoIva = Iva.CodigoIva")},
          .estados = {{QStringLiteral("SSOption1"), QStringLiteral("Todas"), QString()},
                      {QStringLiteral("SSOption2"), QStringLiteral("Recepcionadas"), QStringLiteral("AC")},
                      {QStringLiteral("SSOption3"), QStringLiteral("Sin Recepcionar"), QStringLiteral("IN")}},
          .columnas = {{QStringLiteral("Codigo Item"), QStringLiteral("ComprasDetalle.CodigoItem")},
                       {QStringLiteral("Descripcion"), QStringLiteral("Catalogo.Descripcion")},
                       {QStringLiteral("Cantidad"), QStringLiteral("ComprasDetalle.CantidadPedida"),
                        QStringLiteral("###,###,##0")},
                       {.titulo = QStringLiteral("Recibidas"),
                        .campo = QLatin1String(kRecibidasItem),
                        .formato = QStringLiteral("###,###,##0"),
                        .calculada = true},
                       {QStringLiteral("Valor Unit."), QStringLiteral("ComprasDetalle.Valor"),
                        QStringLiteral("####,###,###")},
                       {.titulo = QStringLiteral("Valor Total"),
                        .campo = QLatin1String(kValorLinea),
                        .formato = QStringLiteral("####,###,###"),
                        .calculada = true,
                        .total = true},
                       {QStringLiteral("Requisicion"), QStringLiteral("ComprasDetalle.Requisicion")}},
          .tablaTrabajo = QStringLiteral("INFNAVCOM"),
          .columnasTrabajo = {QStringLiteral("Compras.Destino"), QStringLiteral("Compras.Proveedor"),
                              QStringLiteral("Compras.NumeroDoc"),
                              QStringLiteral("Proveedores_T.RazonSocial"),
                              QStringLiteral("Destinos.Descripcion"), QStringLiteral("Compras.FechaColocado"),
                              QStringLiteral("Compras.Estado"), QStringLiteral("Destinos.Tipo")},
          .informes = {{QStringLiteral("Imprimir"), QStringLiteral("Imprimir"),
                        QStringLiteral("SQLInformeNavCom.Rpt")}},
          .agrupaciones = {{QStringLiteral("Option1"), QStringLiteral("Por Destino"),
                            QStringLiteral("Destinos")},
                           {QStringLiteral("Option2"), QStringLiteral("Por Proveedor"),
                            QStringLiteral("Proveedores")}},
          .grupos = {{.marco = QStringLiteral("SSFrame6"),
                      .opciones = {{QStringLiteral("Option5"), QStringLiteral("Totales")},
                                   {QStringLiteral("Option6"), QStringLiteral("Parciales"),
                                    QStringLiteral("COMPAR.Recibidas > 0")}},
                      .conEstado = QStringLiteral("SSOption2")},
                     {.marco = QStringLiteral("SSFrame7"),
                      .opciones = {{QStringLiteral("Option3"), QStringLiteral("Compras Nacionales"),
                                    QStringLiteral("Compras.Compranacional = 1")},
                                   {QStringLiteral("Option4"), QStringLiteral("Importados"),
                                    QStringLiteral("Compras.Compranacional = 0")}}}},
          .avisoSinDatos = QStringLiteral("No hay Datos Para Mostrar"),
      }) {}

}  // namespace korva
