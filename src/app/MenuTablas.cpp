/*
 * Describes the main window as constant tables: a flat menu tree with a nesting level on each row,
 * the toolbar buttons with their band number, the two permission passes that pair items and
 * buttons with program keys, and the unload list. Small constexpr makers keep the tree rows short
 * and leave the fields a row does not give at their defaults. Each table is returned as a
 * read-only span over static storage, so callers may keep the span for the life of the program.
 * Compile-time checks fix the row counts of four of the tables.
 */
#include "app/MenuTablas.h"

#include <array>

namespace korva::menu {

namespace {

// A header row: level 0 for a top menu, level 1 for a submenu within one. It names no window, so
// choosing it only opens its list.
constexpr EntradaMenu M(int nivel, const char* nombre, const char* texto) {
    return {nivel, Accion::Menu, nombre, texto};
}
// A separator keeps only its level. Its null name marks it as having no item, and no permission
// pass refers to it.
constexpr EntradaMenu S(int nivel) { return {nivel, Accion::Separador, nullptr, nullptr}; }
// The usual row. Every field after the window name keeps its default, which gives a non-modal
// window, no preset and errors shown with their description.
constexpr EntradaMenu V(int nivel, const char* nombre, const char* texto, const char* ventana) {
    return {nivel, Accion::Ventana, nombre, texto, ventana};
}
// A row whose action is not a window, such as the printer choice, exit, the budget report or Nada.
// Its window name stays null.
constexpr EntradaMenu A(int nivel, Accion accion, const char* nombre, const char* texto) {
    return {nivel, accion, nombre, texto};
}
// A level-1 window row that also sets modality and a preset. Three rows open the Vales window this
// way: m02 writes ValeVS and is modal, while mt64 and md65 write ValeTS and ValeDV and are not
// modal.
constexpr EntradaMenu P(const char* nombre, const char* texto, const char* ventana, Preset preset,
                        bool modal) {
    return {1, Accion::Ventana, nombre, texto, ventana, modal, preset};
}

// The menu tree as one flat list in display order. A level-0 row begins a top menu, and the level
// of each following row, not any nesting in the array, says where it sits. The Catálogo row is
// written field by field because no maker sets the error mode. It is the only row with
// Errores::Calla, so errors raised while that window opens are passed over. Rows cie and o6 use
// Accion::Nada and do nothing when chosen.
constexpr EntradaMenu kArbol[] = {
    M(0, "mn01", "&Archivos"),
    {1, Accion::Ventana, "mn011", "Catálogo", "Catalogo", false, Preset::Ninguno, Errores::Calla},
    V(1, "mn012", "Unidades", "Unidades"),
    V(1, "crf45", "Ubicaciones", "Ubicaciones"),
    V(1, "mn103", "Equivalencias", "Equivalencias"),
    V(1, "ps", "Conversión de Códigos", "PasaMov"),
    V(1, "bd33", "Bodegas", "Bodegas"),
    V(1, "usb1", "Usuarios Bodegas", "UsuariosBodegas"),
    V(1, "mn105", "Grupo Contable", "GrupoContabe"),
    M(1, "mn104", "Grupos de Inventarios"),
    V(2, "mn1041", "Mayor", "GrupoMayor"),
    V(2, "mn1042", "Secundario", "GrupoSecundario"),
    V(2, "mn1043", "Detalle", "GrupoDetalle"),
    S(1),
    V(1, "mcc43", "Centro de Costo", "CentroCosto"),
    V(1, "mn106", "Destinos", "Destinos"),
    V(1, "cc45", "Centro de Costo-Destinos", "CentroCostosDestinos"),
    S(1),
    V(1, "u55", "Usuarios", "UsuariosJerarquia"),
    V(1, "Ccl", "Cambio de Claves", "CambioClave"),
    V(1, "np11", "Nombre de Perfiles", "Perfiles"),
    V(1, "mc21", "Perfiles y Control de Acceso", "ControlAccesos"),
    S(1),
    V(1, "mnp123", "Proveedores", "Proveedores"),
    V(1, "dt1", "Definición Tipo de Actividad", "TipoActividad"),
    V(1, "pr1", "Actividades Proveedores", "ProveedoresActividad"),
    V(1, "nmh6", "Definición Tipo de Pagos", "PagosCuentas"),
    V(1, "mi87", "Iva", "Iva"),
    S(1),
    V(1, "mia34", "Diseño Informe de Almacén", "InformeAlmacen"),
    V(1, "pm98", "Parámetros Aplicación", "Parametros"),
    V(1, "tinf53", "Toma Inventario Físico", "Fisico"),
    S(1),
    V(1, "nim", "Definir Informes Múltiples", "NombreInformes"),
    V(1, "infm", "Creación Informes Multiples", "RepInformeMultiple"),
    S(1),
    A(1, Accion::Impresora, "ep98", "Establecer Impresora"),
    V(1, "Q123", "Querys", "Querys"),
    A(1, Accion::Salida, "ms65", "Salida"),

    M(0, "m01", "&Movimientos"),
    P("m02", "Suministros de Almacén", "Vales", Preset::ValeVS, true),
    S(1),
    P("mt64", "Traslados por Salida", "Vales", Preset::ValeTS, false),
    V(1, "mt65", "Entradas sin Orden de Compra", "TrasladosEntrada"),
    V(1, "Tr1", "Traslado entre Bodegas", "TrasBodegas"),
    S(1),
    P("md65", "Devoluciones", "Vales", Preset::ValeDV, false),
    V(1, "ajm76", "Ajustes al Inventario y Devoluciones a Proveedores", "Ajustes"),
    V(1, "MD876", "Requisiciones", "Requisiciones"),
    S(1),
    V(1, "sa1", "Importar Salidas de Almacén", "ValesBack"),

    M(0, "Au1", "Au&torizaciones"),
    V(1, "au2", "Autorizacion de Suministros", "Autoriza"),
    V(1, "au3", "Autorización de Requisiciones", "AutorizaRequisiciones"),
    V(1, "aOc", "Autorización Ordenes de Compra", "AutorizaCompras"),
    V(1, "aai", "Autoriza Ajustes al Inventario", "AutorizaAjustes"),

    M(0, "C01", "&Compras e Importaciones"),
    V(1, "Mc01", "Ingreso Cotizaciones", "Cotizaciones"),
    V(1, "cr01", "Emisión de Cotizaciones", "CotizaReq"),
    V(1, "co98", "Colocaciones", "Colocaciones"),
    P("mc66", "Gestión de Compras", "Compras", Preset::Ninguno, true),
    S(1),
    V(1, "ocp", "Contratos Compras Por Demanda", "ComprasPorDemanda"),
    S(1),
    V(1, "mno65", "Navegador OC's", "NavegadorOC"),
    V(1, "nvrq1", "Navegador RQ", "NavegadorRQ"),
    S(1),
    V(1, "nmh2", "Orden de Importación", "Importaciones"),
    V(1, "nmh3", "Orden de pago", "Pagos"),
    V(1, "nmh4", "Comprobante Contable", "ComprobanteImportaciones"),
    S(1),

    M(0, "em1", "&Entregas y Recepciones"),
    V(1, "em3", "Entrega Suministros", "Entrega"),
    V(1, "em2", "Recepción Orden de Compra", "ComprasRecepcion"),
    S(1),
    A(1, Accion::Nada, "cie", "Cierre Mensual"),
    V(1, "cbir12", "Comprobante IR", "ComprobanteIR"),
    V(1, "cmp7", "Comprobante Cierre Almacén", "ComprobanteCierre"),
    S(1),
    V(1, "Rs1", "Reimprimir Suministros", "RepReimpVale"),

    M(0, "o01", "&Orden de Servicio"),
    V(1, "Rq1", "Requisición Orden de Servicio (ROS)", "ReqOs"),
    V(1, "Rq2", "Autorización ROS", "AutorizaRQOS"),
    S(1),
    V(1, "Co1", "Cotización ROS", "CotizacionesOS"),
    S(1),
    P("o2", "Creación Orden de Servicio", "OrdenesTrabajo", Preset::ModoOT1, false),
    V(1, "o3", "Autorización Orden de Servicio", "AutorizaOT"),
    S(1),
    V(1, "nav1", "Navegador ROS", "NavegadorRqOs"),
    V(1, "nav2", "Navegador Ordenes de Servicio", "NavegadorOS"),
    S(1),
    A(1, Accion::Nada, "o6", "Comprabante Contable"),

    M(0, "mp98", "&Reportes"),
    M(1, "mc65", "Catálogo"),
    V(2, "cc65", "Catálogo General", "Repcatalogo"),
    M(1, "mm11", "Movimientos"),
    V(2, "mm22", "Movimientos Salidas de Almacén", "RepMovimientos"),
    V(2, "rcm90", "Reporte Consumos por Destinos", "RepConsumoDes"),
    V(2, "mnu87", "Extracto por Ítem", "RepExtractoItem"),
    V(2, "mnco12", "Reporte Compras Detallado", "RepCompras"),
    V(2, "tre43", "Traslados Entrada por Destino", "RepTraslados"),
    V(2, "cd34", "Compras Detalladas por Destinos", "RepComprasDestino"),
    V(2, "Mrir", "Reporte IR", "RepIR"),
    V(2, "cpp1", "Consumos Ponderados", "RepConsumosPonderados"),
    V(2, "ajt54", "Ajustes Detallado", "RepAjustesDetallado"),
    V(2, "es456", "Estado Pedidos", "RepEstadoPedidos"),
    V(2, "rcat", "Variaciones Mensuales de Inventario", "ResumenInventario"),
    V(2, "rc1", "Consumo Por Horometros", "RepConsumoHtro"),
    V(2, "q1", "Query de item por RQ CO IR", "RepQuery"),
    S(2),
    V(2, "az2", "Orden de Servicios Detalladas", "RepOtDetallada"),
    S(2),
    V(2, "it2", "Extracto Por Items Resumen", "RepMasPedidos"),
    S(2),
    V(2, "ind", "Indicador de Oportunidad", "RepIndicadorOportunidad"),
    V(2, "sc1", "Auditoria Ordenes de Compras", "RepComCot"),
    V(2, "au33", "Auditoria Ordenes de Servicio", "RepCotOs"),
    V(1, "bm87", "Balance de Inventarios", "RepBalance"),
    V(1, "ia54", "Informe de Almacén", "RepInformeAlmacen"),
    V(1, "mic5", "Informe de Costos", "RepInformeCostos"),
    V(1, "mc545", "Informe de Cuentas por Cobrar", "RepInformeCxC"),
    V(1, "rinm", "Informes Múltiples", "RepMultiple"),
    V(1, "mn876", "Ítems sin Movimientos", "RepSinMovi"),
    M(1, "adc1", "Adicionales"),
    A(2, Accion::Presupuesto, "PreF2", "Presupuesto Filtros Para PM's"),
    V(2, "dsp1", "Reporte de Disponibilidad", "RepDisponibilidad"),
};

// The toolbar buttons. The first field picks Toolbar1, Toolbar2 or Toolbar3, and NombreBanda gives
// the caption of each band. The key becomes the button's objectName, which the toolbar pass looks
// up, and the last field holds the initials drawn on its picture. Captions keep their leading and
// doubled blanks as written. Only the Vales button carries a preset: ValeVS, the same one the menu
// row m02 writes.
constexpr BotonBarra kBotones[] = {
    {1, "  Catalogo General", "Catalogo", "Catalogo", Preset::Ninguno, "CG"},
    {1, "Suministro Almacén", "Vales", "Vales", Preset::ValeVS, "SA"},
    {1, "Requsiciones", "Requisiciones", "Requisiciones", Preset::Ninguno, "RQ"},
    {1, "Navegador OC", "NavOC", "NavegadorOC", Preset::Ninguno, "NOC"},
    {1, "Consulta Existencia", "Consulta", "ConsultaExistencias", Preset::Ninguno, "CE"},
    {1, "Navegador RQ", "NavRQ", "NavegadorRQ", Preset::Ninguno, "NRQ"},
    {1, "Orden de Servicio", "OrdenOS", "OrdenesTrabajo", Preset::Ninguno, "OS"},
    {1, "Navegador OS", "NavOS", "NavegadorOS", Preset::Ninguno, "NOS"},
    {1, "Navegador RQOS", "NavRQOS", "NavegadorRqOs", Preset::Ninguno, "NRS"},
    {2, "Salidas De Almacen", "AutVales", "Autoriza", Preset::Ninguno, "AS"},
    {2, "Requisiciones", "AutRQ", "AutorizaRequisiciones", Preset::Ninguno, "ARQ"},
    {2, "Ordenes  Compra", "AutCO", "AutorizaCompras", Preset::Ninguno, "AOC"},
    {2, "Requisiciones OS", "AutRQOS", "AutorizaRQOS", Preset::Ninguno, "ARS"},
    {2, "Ordenes Servicio", "AutOS", "AutorizaOT", Preset::Ninguno, "AOS"},
    {3, "  Colocaciones O.C.", "Colocaciones", "Colocaciones", Preset::Ninguno, "CO"},
    {3, "Cotizaciones OC", "Cotizaciones", "Cotizaciones", Preset::Ninguno, "CT"},
};

// First permission pass: each menu item name is paired with the program key under which its
// permission is checked. Several items share a key; m02, mt64 and md65 all use Frm039, so the
// three Vales entries are checked under one key. Headers, separators and the printer and exit rows
// have no entry here.
constexpr PaseMenu kPasesMenu[] = {
    {"mn011", "Frm030"},
    {"mn012", "Unidades"},
    {"mn103", "Frm032"},
    {"mn1041", "GrupoMayor"},
    {"mn1042", "GrupoSecundario"},
    {"mn1043", "GrupoDetalle"},
    {"mn105", "GrupoContable"},
    {"mn106", "Frm037"},
    {"u55", "Frm038"},
    {"mcc43", "CentroCosto"},
    {"cc45", "Frm046"},
    {"mi87", "Iva"},
    {"tinf53", "Frm055"},
    {"mia34", "Frm034"},
    {"infm", "RepInformeMultiple"},
    {"nim", "NombreInformes"},
    {"pm98", "Frm044"},
    {"mc21", "Frm088"},
    {"crf45", "Ubicaciones"},
    {"np11", "Perfiles"},
    {"bd33", "Bodegas"},
    {"usb1", "UsuariosBodegas"},
    {"mnp123", "Frm054"},
    {"pr1", "ProveedoresActividad"},
    {"dt1", "TipoActividad"},
    {"Q123", "Querys"},
    {"ps", "PasaMov"},
    {"m02", "Frm039"},
    {"mt64", "Frm039"},
    {"md65", "Frm039"},
    {"ajm76", "Frm047"},
    {"MD876", "Frm051"},
    {"sa1", "ValesBack"},
    {"Tr1", "TrasBodegas"},
    {"au2", "Autoriza"},
    {"au3", "AutorizaRequsiciones"},
    {"aOc", "AutorizaCompras"},
    {"aai", "AutorizaAjustes"},
    {"Mc01", "Frm040"},
    {"co98", "Colocaciones"},
    {"cr01", "CotizaReq"},
    {"mc66", "Frm041"},
    {"mt65", "Frm053"},
    {"mno65", "NavegadorOc"},
    {"nmh2", "Importaciones"},
    {"nmh3", "pagos"},
    {"nmh4", "ComprobanteImp"},
    {"nmh6", "PagosCuentas"},
    {"em3", "Entrega"},
    {"em2", "Frm042"},
    {"cbir12", "ComprobanteIr"},
    {"cmp7", "ComprobanteCierre"},
    {"cie", "CierreMes"},
    {"o2", "OrdenesTrabajo"},
    {"o3", "AutorizaOT"},
    {"o6", "ComprobanteOT"},
    {"Rq1", "ReqOs"},
    {"Rq2", "AutorizaRqOs"},
    {"Co1", "CotizacionesOs"},
    {"nav1", "NavegadorOS"},
    {"nav2", "NavegadorRQOS"},
    {"dsp1", "RepDisponibilidad"},
};

// Second permission pass, over the toolbar buttons. Each button key is paired with the menu item
// that gets the same answer, and with the program key. For example, Catalogo uses item mn011 and
// key Frm030, the same pairing as in the first pass. Consulta has a null item, so its check is
// made on the button itself.
constexpr PaseBarra kPasesBarra[] = {
    {"Catalogo", "mn011", "Frm030"},          {"Vales", "m02", "Frm039"},
    {"NavOC", "mno65", "NavegadorOC"},        {"Consulta", nullptr, "ConsultaExistencias"},
    {"NavRQ", "nvrq1", "NavegadorRQ"},        {"Requisiciones", "MD876", "Frm051"},
    {"OrdenOS", "o2", "OrdenesTrabajo"},      {"NavOS", "nav2", "NavegadorOS"},
    {"NavRQOS", "nav1", "NavegadorRQOS"},     {"AutVales", "au2", "Autoriza"},
    {"AutCO", "aOc", "AutorizaCompras"},      {"AutRQ", "au3", "AutorizaRequisiciones"},
    {"AutRQOS", "Rq2", "AutorizaRqOs"},       {"AutOS", "o3", "AutorizaOT"},
    {"Colocaciones", "co98", "Colocaciones"}, {"Cotizaciones", "Mc01", "Frm040"},
};

// The names of the windows closed one after another, in this order, when the main window unloads.
// The list is kept apart from the tree: it also names windows such as EntregaVale and Retefuente,
// which no row here opens.
constexpr const char* kDescarga[] = {
    "Autoriza",
    "AutorizaOT",
    "AutorizaRequisiciones",
    "AutorizaRQOS",
    "Bodegas",
    "CentroCosto",
    "Colocaciones",
    "ComprobanteCierre",
    "ComprobanteIR",
    "ConsultaExistencias",
    "CotizaReq",
    "Entrega",
    "EntregaVale",
    "Catalogo",
    "Unidades",
    "Equivalencias",
    "Destinos",
    "UsuariosJerarquia",
    "Vales",
    "Cotizaciones",
    "Compras",
    "ComprasRecepcion",
    "InformeAlmacen",
    "Parametros",
    "CentroCostosDestinos",
    "Ajustes",
    "Retefuente",
    "Requisiciones",
    "Proveedores",
    "ControlAccesos",
    "GrupoDetalle",
    "GrupoMayor",
    "GrupoSecundario",
    "Importaciones",
    "Iva",
    "NavegadorOC",
    "NavegadorOS",
    "NavegadorRQ",
    "NombreInformes",
    "OrdenesTrabajo",
    "Pagos",
    "PagosCuentas",
    "PasaMov",
    "Perfiles",
    "ProveedoresActividad",
    "Querys",
    "RepBalance",
    "Repcatalogo",
    "RepExtractoItem",
    "RepInformeCostos",
    "RepInformeCxC",
    "RepInformeMultiple",
    "RepMovimientos",
    "RepSinMovi",
    "ReqOs",
    "RepComCot",
    "TipoActividad",
    "TrasBodegas",
    "Ubicaciones",
    "UsuariosBodegas",
    "ValesBack",
};

// Adding or removing a row in any of these four tables breaks the build until the matching count
// here is changed too.
static_assert(std::size(kPasesMenu) == 62);
static_assert(std::size(kPasesBarra) == 16);
// Both kBotones and kPasesBarra hold 16 rows. Each button key appears exactly once in the toolbar
// pass, though in a different order.
static_assert(std::size(kBotones) == 16);
static_assert(std::size(kDescarga) == 61);

}  // namespace

// Each span is a view over a static array, made without copying. kArbol has no fixed count, so its
// length is taken from the array itself.
std::span<const EntradaMenu> Arbol() { return kArbol; }
std::span<const BotonBarra> Botones() { return kBotones; }
std::span<const PaseMenu> PasesMenu() { return kPasesMenu; }
std::span<const PaseBarra> PasesBarra() { return kPasesBarra; }
std::span<const char* const> ListaDescarga() { return kDescarga; }

// Any value other than 1 or 2, including 0 or 4, falls through to Compras, the caption of band 3.
const char* NombreBanda(int barra) {
    switch (barra) {
        case 1:
            return "Generales";
        case 2:
            return "Autorizaciones";
        default:
            return "Compras";
    }
}

}  // namespace korva::menu
