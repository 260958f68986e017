/*
 * Expands a `TablaSimple` into the full code-table configuration: a key field and a description
 * field.
 */
#include "codetables/TablasSimples.h"

namespace korva {

// The permission reuses the window name, and the key is a single column. `campoInicial` 1 puts the
// cursor on the description (the second field) when `descripcionPrimero` is set, which is the
// default.
ConfigTablaCodigos ConfigTablaSimple(const TablaSimple& t) {
    return {
        .ventana = t.ventana,
        .titulo = t.titulo,
        .tabla = t.tabla,
        .claves = {t.clave},
        .permiso = t.ventana,
        .sellos = t.sellos,
        .campos = {{.columna = t.clave, .titulo = t.etiquetaClave, .largo = t.largoClave},
                   {.columna = t.descripcion,
                    .titulo = QStringLiteral("Descripción"),
                    .largo = t.largoDescripcion}},
        .errorBorrado = t.errorBorrado,
        .browseModal = t.browseModal,
        .campoInicial = t.descripcionPrimero ? 1 : 0,
        .grabaClave = t.grabaClave,
    };
}

}  // namespace korva
