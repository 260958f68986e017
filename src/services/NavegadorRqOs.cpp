/*
 * Describes the service requisition browser from the shared service definition. It adds the RqOs
 * table and its detail columns, and sets the check box to split requisitions by their order
 * number.
 */
#include "services/NavegadorRqOs.h"

#include <QRadioButton>

#include "services/NavegadorOS.h"

namespace korva {

namespace {

VentanaNavegador::Definicion DeclaracionRqOs() {
    VentanaNavegador::Definicion d = DefinicionServicio(QStringLiteral("Sin Colocar"));
    d.nombre = QStringLiteral("NavegadorRqOs");
    d.titulo = QStringLiteral("Navegador Requisicion Ordenes de Servicio");
    d.tablas = {.encabezado = QStringLiteral("RqOs"),
                .fecha = QStringLiteral("Fecha"),
                .destinos = QStringLiteral("Destinos_T"),
                .porEncabezado = true,
                .estadoEncabezado = QStringLiteral("Estado"),
                .referencia = QStringLiteral("Referencia"),
                .segundaPorDestino = true};
    // RqOs.NoOS shows the number of the service order that took the requisition, 0 while none has.
    d.columnas = {{QStringLiteral("Usuario"), QStringLiteral("RqOs.Usuario")},
                  {QStringLiteral("Descripcion"), QStringLiteral("RqOs.Descripcion")},
                  {.titulo = QStringLiteral("Fecha"), .campo = QStringLiteral("RqOs.Fecha"), .fecha = true},
                  {QStringLiteral("NoOS"), QStringLiteral("RqOs.NoOS"), QStringLiteral("#####0")},
                  {QStringLiteral("Autorizo"), QStringLiteral("RqOs.Autorizo")},
                  {.titulo = QStringLiteral("Fecha Autorizado"),
                   .campo = QStringLiteral("RqOs.HoraAutorizo"),
                   .fecha = true}};
    // Authorised requisitions still without a service order, or already in one.
    d.casillas.front().condicionMarcada = QStringLiteral("RqOs.NoOS = 0");
    d.casillas.front().condicionSinMarcar = QStringLiteral("RqOs.NoOS > 0");
    return d;
}

}  // namespace

// Index 1 is "Por Proveedor" because DefinicionServicio lists that grouping second; this line
// relies on that order.
NavegadorRqOs::NavegadorRqOs() : VentanaNavegador(DeclaracionRqOs()) {
    // Service requisitions have no supplier to group by.
    agrupaciones[1]->setEnabled(false);
}

}  // namespace korva
