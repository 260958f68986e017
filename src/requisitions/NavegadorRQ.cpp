/*
 * Configures the shared browser window for requisitions, with Requisiciones as the header table
 * and RequisicionesDetalle as its lines. The three state options SSOption3, SSOption1 and
 * SSOption2 correspond to the line states IN, AU and CO. The three combos filter on Usuario, on
 * Destino (listed from Destinos by code and description) and on Nacional, whose entries come from
 * the [TIPOSREQ] setup section. The shown columns are item code, catalogue description and
 * quantity. The work table INFREQ takes the listed header, destination, line and catalogue
 * columns, for the two reports by destination and by requisition.
 */
#include "requisitions/NavegadorRQ.h"

namespace korva {

// All behaviour comes from VentanaNavegador; this class only passes the declaration. The Cantidad
// column carries the format "###,###,###", and the Destino combo carries a width of 10.
NavegadorRQ::NavegadorRQ()
    : VentanaNavegador({
          .nombre = QStringLiteral("NavegadorRQ"),
          .titulo = QStringLiteral("Navegador Requisiciones"),
          .tablas = {.encabezado = QStringLiteral("Requisiciones"),
                     .lineas = QStringLiteral("RequisicionesDetalle")},
          .estados = {{QStringLiteral("SSOption3"), QStringLiteral("Sin Autorizar"), QStringLiteral("IN")},
                      {QStringLiteral("SSOption1"), QStringLiteral("Autorizadas"), QStringLiteral("AU")},
                      {QStringLiteral("SSOption2"), QStringLiteral("En Compras"), QStringLiteral("CO")}},
          .filtros = {{.control = QStringLiteral("Combo1"),
                       .etiqueta = QStringLiteral("Usuario"),
                       .columna = QStringLiteral("Usuario"),
                       .tablaLista = QStringLiteral("Usuarios"),
                       .columnasLista = {QStringLiteral("Login")}},
                      {.control = QStringLiteral("Combo2"),
                       .etiqueta = QStringLiteral("Destino"),
                       .columna = QStringLiteral("Destino"),
                       .tablaLista = QStringLiteral("Destinos"),
                       .columnasLista = {QStringLiteral("CodigoDestino"), QStringLiteral("Descripcion")},
                       .ancho = 10},
                      {.control = QStringLiteral("Combo3"),
                       .etiqueta = QStringLiteral("Tipo"),
                       .columna = QStringLiteral("Nacional"),
                       .siempre = true,
                       .seccionSetup = QStringLiteral("[TIPOSREQ]"),
                       .errorSetup = QStringLiteral("Error al Cargar Archivo de setup")}},
          .columnas = {{QStringLiteral("Codigo Item"), QStringLiteral("RequisicionesDetalle.CodigoItem")},
                       {QStringLiteral("Descripcion"), QStringLiteral("Catalogo.Descripcion")},
                       {QStringLiteral("Cantidad"), QStringLiteral("RequisicionesDetalle.Cantidad"),
                        QStringLiteral("###,###,###")}},
          .tablaTrabajo = QStringLiteral("INFREQ"),
          .columnasTrabajo =
              {QStringLiteral("Requisiciones.Destino"), QStringLiteral("Destinos.Descripcion AS NombreDes"),
               QStringLiteral("Requisiciones.NumeroDoc"), QStringLiteral("Requisiciones.DocumentoDos"),
               QStringLiteral("Requisiciones.FechaProceso"), QStringLiteral("Requisiciones.Usuario"),
               QStringLiteral("RequisicionesDetalle.Estado"),
               QStringLiteral("RequisicionesDetalle.CodigoItem"), QStringLiteral("Catalogo.Descripcion"),
               QStringLiteral("RequisicionesDetalle.Cantidad"), QStringLiteral("RequisicionesDetalle.Valor"),
               QStringLiteral("Requisiciones.Autorizo"),
               QStringLiteral("Requisiciones.FechaAutorizo AS fechaAutorizo"),
               QStringLiteral("Requisiciones.FechaCotizada")},
          .informes = {{QStringLiteral("r1"), QStringLiteral("Por Destinio"),
                        QStringLiteral("SQLInformeReq.Rpt")},
                       {QStringLiteral("r2"), QStringLiteral("Por Requisicion"),
                        QStringLiteral("SQLInformeReq2.Rpt")}},
      }) {}

}  // namespace korva
