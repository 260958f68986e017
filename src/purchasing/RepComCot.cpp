/*
 * Declares the purchase follow-up report for the report-window pattern. The period applies to
 * Compras.FechaColocado, and there are filters on destination, supplier and item. The work table
 * IMP_COMCOT is built from the stored query "ComCot" combined with the window's condition.
 */
#include "purchasing/RepComCot.h"

#include "purchasing/BaseGuardada.h"

namespace korva {

namespace {

VentanaReporte::Definicion Declaracion() {
    VentanaReporte::Definicion d;
    d.nombre = QStringLiteral("RepComCot");
    d.titulo = QStringLiteral("Reporte Seguimiento Compras");
    d.tablaTrabajo = QStringLiteral("IMP_COMCOT");
    // Whole days at both ends: an order placed late on the last day counts.
    d.columnaFecha = QStringLiteral("Compras.FechaColocado");
    d.fechaIni = QStringLiteral("xFecIni");
    d.fechaFin = QStringLiteral("xFecFin");
    d.ejecutarEsSSCommand2 = true;
    // The destination filter applies to Requisiciones.Destino, so it selects by the requisition's
    // destination, not the order's. The supplier combo is filled from Proveedores_T.
    d.filtros = {
        {.control = QStringLiteral("Combo1"),
         .etiqueta = QStringLiteral("Destino"),
         .consulta = QStringLiteral("SELECT CodigoDestino, Descripcion FROM Destinos ORDER BY CodigoDestino"),
         .ancho = 10,
         .columna = QStringLiteral("Requisiciones.Destino"),
         .lista = {}},
        // Inactive suppliers too: their old orders are audited as well.
        {.control = QStringLiteral("Combo2"),
         .etiqueta = QStringLiteral("Proveedor"),
         .consulta = QStringLiteral("SELECT Nit, Razonsocial FROM Proveedores_T ORDER BY Nit"),
         .ancho = 15,
         .columna = QStringLiteral("Compras.Proveedor"),
         .lista = {},
         .separador = QStringLiteral("  ")}};
    d.textos = {{.control = QStringLiteral("xCodItem"),
                 .etiqueta = QStringLiteral("Codigo Item"),
                 .inicial = QStringLiteral("TODOS"),
                 .columna = QStringLiteral("Cotizaciones.CodigoItem")}};
    d.plantilla = QStringLiteral("SQLRepComCot.Rpt");
    d.ultimaFormula = -1;
    return d;
}

}  // namespace

RepComCot::RepComCot(QWidget* padre) : VentanaReporte(Declaracion(), padre) {}

// The condition built from the pickers, combos and item box is joined to the stored "ComCot" text
// to fill the work table.
void RepComCot::construyeTrabajo(const Condicion& c) {
    CreaTablaTrabajo(definicion().tablaTrabajo, BaseGuardada(QStringLiteral("ComCot")), c);
}

}  // namespace korva
