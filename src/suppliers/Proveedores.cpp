/*
 * Declares the supplier master as one ConfigTablaCodigos over Proveedores_T keyed by Nit. The
 * small builders turn column, title and length into CampoTabla entries. The activities detail is
 * filtered through the combo Combo3. The class adds only hooks on top of the code-table window: an
 * unstored Milaje shows as 0, a save hands over to the activities window with the saved Nit, and
 * Imprimir runs the supplier report.
 */
#include "suppliers/Proveedores.h"

#include <QComboBox>
#include <QSqlRecord>

#include "comun/ControlReporte.h"
#include "comun/Ventanas.h"
#include "suppliers/ProveedoresActividad.h"

namespace korva {

namespace {

// Column names are Latin-1; titles are UTF-8 because they carry accents.
CampoTabla texto(const char* columna, const char* titulo, int largo) {
    return {.columna = QString::fromLatin1(columna), .titulo = QString::fromUtf8(titulo), .largo = largo};
}

// A check box. nombre is left empty unless a widget name is given, as for "xDes" below.
CampoTabla marca(const char* columna, const char* titulo, const char* nombre = "") {
    return {.columna = QString::fromLatin1(columna),
            .titulo = QString::fromUtf8(titulo),
            .control = TipoControl::Marca,
            .nombre = QString::fromLatin1(nombre)};
}

// A check box that Up, Down and Enter reach and leave like a box.
CampoTabla enCadena(CampoTabla c) {
    c.navega = true;
    return c;
}

CampoTabla relacionado(const char* columna, const char* titulo, const char* tabla) {
    // A code of length 4, looked up in its table by Codigo and shown with Descripcion. F4 browses
    // the same table.
    CampoTabla c = texto(columna, titulo, 4);
    c.tablaRelacionada = QString::fromLatin1(tabla);
    c.claveRelacionada = QStringLiteral("Codigo");
    c.descripcionRelacionada = QStringLiteral("Descripcion");
    c.browse = c.tablaRelacionada;
    return c;
}

CampoTabla numero(const char* columna, const char* titulo, int largo) {
    CampoTabla c = texto(columna, titulo, largo);
    c.control = TipoControl::Mascara;  // no lookup: F4 does nothing
    c.dato = TipoDato::Numero;
    return c;
}

// The key's tool tip: its title, then its text.
const QString kAyudaNit = QStringLiteral(
    "<b>ToolTip normal</b><br>Este ToolTip tiene un fondo sólido, sin ícono, con el color de fondo por "
    "defecto y el estilo.<br>del contorno es redondeado.");

// The order of campos is the order of the fields. Nit must stay first, because AlGrabar reads the
// key as texto(0).
ConfigTablaCodigos declaracion() {
    CampoTabla nit = texto("Nit", "Nit.", 15);
    nit.tooltip = kAyudaNit;
    CampoTabla desactivar = marca("Inactivo", "Desactivar Proveedor", "xDes");
    desactivar.vaciaSiNueva = true;  // a new supplier starts active
    // The detail rows in ProveedorActividad hang off the supplier by Proveedor and go with it when
    // it is deleted. Combo3 lists "TODAS" and then each TipoActividad as a filter on Actividad.
    return {
        .ventana = QStringLiteral("Proveedores"),
        .titulo = QStringLiteral("Proveedores"),
        .tabla = QStringLiteral("Proveedores_T"),
        .claves = {QStringLiteral("Nit")},
        .permiso = QStringLiteral("Frm054"),
        .sellos = Sellos::UsuarioHora,
        .campos =
            {
                nit,
                texto("Razonsocial", "Razón Social", 69),
                texto("Direccion", "Dirección", 50),
                relacionado("Departamento", "Departamento", "Departamentos"),
                relacionado("Ciudad", "Ciudad", "Ciudades"),
                texto("Telefono1", "Teléfono Fijo", 25),
                texto("Telefono2", "Teléfono Móvil", 15),
                texto("Contacto", "Contacto", 50),
                texto("Cargo", "Cargo", 50),
                texto("ContactoAlterno", "Contacto Alterno", 50),
                texto("CargoAlterno", "Cargo", 50),
                texto("Email", "E-mail", 50),
                texto("TipoRegimen", "Régimen", 2),
                enCadena(marca("AutoRetenedor", "Autoretenedor")),
                enCadena(marca("GranContribuyente", "Gran Contribuyente")),
                numero("Milaje", "Milaje ICA", 2),
                numero("PorReteIva", "% ReteIVA", 0),
                texto("CodigoCuenta", "Cuenta Contable", 0),
                desactivar,
            },
        .errorBorrado =
            QStringLiteral("Error al borrar el registro. Existe relaciones con otros archivos las cuales \r\n"
                           "             no permiten que se borre este registro. Verifique"),
        .browse = QStringLiteral("Proveedores_T"),
        .condicionExtremos = QStringLiteral("Nit <> '*'"),
        .preguntaBorrado =
            QStringLiteral("Esta seguro de Borrar el Registro.\r\nLas relaciones si las hay seran borradas"),
        .detalles = {{.tabla = QStringLiteral("ProveedorActividad"),
                      .clave = QStringLiteral("Proveedor"),
                      .filtro = QStringLiteral("Actividad"),
                      .seBorra = true,
                      .combo = QStringLiteral("Combo3"),
                      .todas = QStringLiteral("TODAS"),
                      .lista = QStringLiteral("TipoActividad"),
                      .listaClave = QStringLiteral("TipoActividad"),
                      .listaDescripcion = QStringLiteral("Descripcion")}},
    };
}

}  // namespace

Proveedores::Proveedores() : VentanaTablaCodigos(declaracion()) {
    // Found by object name among the widgets the base built from the declaration; it stays null if
    // no such child exists.
    Combo3 = findChild<QComboBox*>(QStringLiteral("Combo3"));
}

void Proveedores::AlMostrar(const QSqlRecord& fila) {
    // A rate never stored shows as 0.
    if (fila.value(QStringLiteral("Milaje")).isNull())
        ponTexto(indice(QStringLiteral("Milaje")), QStringLiteral("0"));
}

// The supplier written, the buyer goes on to its activities.
void Proveedores::AlGrabar() {
    // The key is read before the window is minimized and the other window takes over.
    const QString nit = texto(0);
    // OR-ing keeps the other window-state bits, such as maximized, while minimizing.
    setWindowState(windowState() | Qt::WindowMinimized);
    auto* actividades = Ventanas::instancia<ProveedoresActividad>();
    // The activities window loads the supplier just saved, before it is shown and brought to the
    // front.
    actividades->MuestraClave(nit);
    actividades->show();
    actividades->raise();
    actividades->activateWindow();
}

// The report runs with no parameters.
void Proveedores::Imprimir() { ImprimeReporte(QStringLiteral("SQLProveedores.Rpt"), {}, -1, this); }

}  // namespace korva
