/*
 * Describes the service order browser as data for the browser pattern, which NavegadorOS passes to
 * its base. DefinicionServicio gives what the service browsers share: state options, groupings,
 * the check box and the messages. DeclaracionOS adds to that the OT tables, the detail columns and
 * the state the check box selects.
 */
#include "services/NavegadorOS.h"

namespace korva {

namespace {

VentanaNavegador::Definicion DeclaracionOS() {
    VentanaNavegador::Definicion d = DefinicionServicio(QStringLiteral("Cerradas"));
    d.nombre = QStringLiteral("NavegadorOS");
    d.titulo = QStringLiteral("Navegador Ordenes de Servicio");
    // Orders group by destination (CentroCosto) and by supplier (Proveedor), each supplier shown
    // by Nit and RazonSocial.
    d.tablas = {.encabezado = QStringLiteral("OT"),
                .destino = QStringLiteral("CentroCosto"),
                .segunda = QStringLiteral("Proveedor"),
                .destinos = QStringLiteral("Destinos_T"),
                .segundas = QStringLiteral("Proveedores_T"),
                .codigoSegunda = QStringLiteral("Nit"),
                .nombreSegunda = QStringLiteral("RazonSocial"),
                .porEncabezado = true,
                .estadoEncabezado = QStringLiteral("Estado"),
                .referencia = QStringLiteral("Referencia")};
    // Each column is a caption and a field, with an optional number mask; the date columns are
    // marked as such.
    d.columnas = {
        {QStringLiteral("Interventor"), QStringLiteral("OT.Interventor")},
        {QStringLiteral("Valor"), QStringLiteral("OT.Valor"), QStringLiteral("####,###,###")},
        {.titulo = QStringLiteral("Fecha Cierre"), .campo = QStringLiteral("OT.FechaCierre"), .fecha = true},
        {QStringLiteral("No RQ"), QStringLiteral("OT.norq"), QStringLiteral("#####0")},
        {QStringLiteral("Autorizo"), QStringLiteral("OT.Autorizo")},
        {.titulo = QStringLiteral("Fecha Autorizado"),
         .campo = QStringLiteral("OT.FechaAutorizo"),
         .fecha = true}};
    // Authorised orders, or with "Cerradas" the closed ones.
    d.casillas.front().estadoMarcada = QStringLiteral("AC");
    return d;
}

}  // namespace

VentanaNavegador::Definicion DefinicionServicio(const QString& casilla) {
    VentanaNavegador::Definicion d;
    // Each option is a control, a caption and a state code; "Todas" carries none.
    d.estados = {{QStringLiteral("SSOption1"), QStringLiteral("Todas"), QString()},
                 {QStringLiteral("SSOption2"), QStringLiteral("Autorizadas"), QStringLiteral("AU")},
                 {QStringLiteral("SSOption3"), QStringLiteral("Sin Autorizar"), QStringLiteral("IN")}};
    d.agrupaciones = {
        {QStringLiteral("Option1"), QStringLiteral("Por Destino"), QStringLiteral("Destinos")},
        {QStringLiteral("Option2"), QStringLiteral("Por Proveedor"), QStringLiteral("Proveedores"), false}};
    // A single check box, tied to "SSOption2"; the callers adjust it through front().
    d.casillas = {
        {.control = QStringLiteral("Check1"), .texto = casilla, .conEstado = QStringLiteral("SSOption2")}};
    d.tituloMarco = QStringLiteral("Filtos");
    d.avisoSinDatos = QStringLiteral("No hay Datos Para Mostrar");
    return d;
}

NavegadorOS::NavegadorOS() : VentanaNavegador(DeclaracionOS()) {}

}  // namespace korva
