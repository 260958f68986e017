/*
 * Declares the supplier-activities grid as one DefinicionLineas. The header comes from
 * Proveedores_T by Nit, and only the Nit box takes typing. The other header fields are shown,
 * never saved. The lines are ProveedorActividad rows under Proveedor, each with an Actividad code
 * checked against TipoActividad and its description shown in a label. "Borrar" is replaced by
 * reading the supplier again, and printing runs the activities report.
 */
#include "suppliers/ProveedoresActividad.h"

#include "comun/ControlReporte.h"
#include "comun/Textos.h"

namespace korva {

namespace {

// A header field the window only shows.
Campo muestra(const char* nombre, const char* columna, const char* titulo, int ancho,
              TipoControl control = TipoControl::Texto) {
    // Read-only, skipped by navigation and left out of the save, so these boxes only mirror the
    // supplier's stored row.
    return {.columna = QString::fromLatin1(columna),
            .titulo = QString::fromUtf8(titulo),
            .control = control,
            .nombre = QString::fromLatin1(nombre),
            .ancho = ancho,
            .navega = false,
            .soloLectura = true,
            .graba = false};
}

DefinicionLineas declaracion() {
    DefinicionLineas d;
    d.nombre = QStringLiteral("ProveedoresActividad");
    d.titulo = QStringLiteral("Actividades Proveedores");
    d.tablaEncabezado = QStringLiteral("Proveedores_T");
    d.claveEncabezado = QStringLiteral("Nit");
    // Even the Nit is not saved (graba false): this window writes no header, only lines.
    d.encabezado = {
        {.columna = QStringLiteral("Nit"),
         .titulo = QStringLiteral("Nit."),
         .largo = 15,
         .nombre = QStringLiteral("MemVar_1"),
         .ancho = 130,
         .graba = false},
        muestra("MemVar_2", "Razonsocial", "Razón Social", 420),
        muestra("MemVar_3", "Direccion", "Dirección", 320),
        muestra("MemVar_4", "Telefono1", "Teléfono", 180),
        muestra("MemVar_5", "Contacto", "Contacto", 320),
        muestra("xCargo", "Cargo", "Cargo", 320),
        muestra("MemVar_7", "Inactivo", "Desactivado", 120, TipoControl::Marca),
    };
    d.browseEncabezado = QStringLiteral("Proveedores");
    d.tablaLineas = QStringLiteral("ProveedorActividad");
    d.claveLineas = QStringLiteral("Proveedor");
    // The single grid column: a code typed or browsed from TipoActividad, with its Descripcion
    // shown in SubLabel6.
    d.columnas = {{.columna = QStringLiteral("Actividad"),
                   .titulo = QStringLiteral("Código"),
                   .largo = 10,
                   .nombre = QStringLiteral("MemVar_6"),
                   .ancho = 90,
                   .tablaRelacionada = QStringLiteral("TipoActividad"),
                   .claveRelacionada = QStringLiteral("TipoActividad"),
                   .descripcionRelacionada = QStringLiteral("Descripcion"),
                   .browse = QStringLiteral("TipoActividad"),
                   .etiqueta = QStringLiteral("SubLabel6"),
                   .anchoEtiqueta = 300,
                   .tituloEtiqueta = QStringLiteral("Descripción")}};
    d.tituloGrilla = QStringLiteral("Actividades");
    d.n = 19;
    d.visibles = 6;
    d.paso = 5;
    d.permiso = QStringLiteral("ProveedoresActividad");
    // Suppliers are made in the supplier master only: rows under a Nit that
    // is no supplier are refused.
    d.creaEncabezado = false;
    d.revisaRelacionadosAlGrabar = true;
    d.browseLineasConGrabar = true;
    d.textoErrorBorrar = textos::kErrorBorrado;
    return d;
}

}  // namespace

ProveedoresActividad::ProveedoresActividad() : VentanaLineas(declaracion()) {}

// After a "Borrar" that deleted nothing, the supplier shown is looked up again by its key.
void ProveedoresActividad::despuesDeBorrar() { buscaClave(); }

// The report runs with no parameters.
void ProveedoresActividad::Imprime() { ImprimeReporte(QStringLiteral("SQLRepProvAct.Rpt"), {}, -1, this); }

}  // namespace korva
