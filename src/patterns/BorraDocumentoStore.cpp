#include "patterns/BorraDocumentoStore.h"

namespace korva {

void BorraDocumento(DocumentoStore& store, const DocumentoMostrado& mostrado, const QStringList& estados) {
    const DefinicionDocumento& def = store.definicion();
    if (!estados.isEmpty() && !estados.contains(mostrado.estado(def.estado))) throw RegistroCambiado(false);
    enTransaccion(store.db(), [&] {
        // Held (locked) from here to the end: the check and the delete see one document.
        if (!store.comoMostrado(mostrado)) throw RegistroCambiado(false);
        if (!def.tablaLineas.isEmpty())
            LineasTabla(store.db(), def.tablaLineas, {def.numeroLineas}, def.columnasLineas)
                .borra({mostrado.numero});
        if (!RegistroTabla(store.db(), def.tablaEncabezado, {def.numero}).borra({mostrado.numero}))
            throw RegistroCambiado(true);
    });
}

}  // namespace korva
