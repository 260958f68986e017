/*
 * Checks the item and supplier codes a quotation names and imports a supplier's quotation file.
 * The import resolves each record's code to an item, skips and lists records whose item is not in
 * the catalogue, and then writes the quotation and its band row 0. Each of those writes first
 * tries an UPDATE on the item, supplier and number key and falls back to an INSERT when no row
 * changed. Every query goes through the Db the store was built on.
 */
#include "purchasing/CotizacionesStore.h"

#include "comun/RangoValores.h"
#include "comun/Rutinas.h"
#include "stock/EstadoItem.h"

namespace korva {

bool CotizacionesStore::ExisteItem(const QString& codigo) const {
    if (TieneTextoConNulo({codigo})) return false;  // no item's code holds a NUL
    return db_.existe(QStringLiteral("SELECT 1 FROM Catalogo WHERE CodigoItem = ?"), {codigo});
}

bool CotizacionesStore::ExisteProveedor(const QString& nit) const {
    if (TieneTextoConNulo({nit})) return false;  // no supplier's code holds a NUL
    // An empty supplier code answers false without querying Proveedores.
    return !nit.isEmpty() && db_.existe(QStringLiteral("SELECT 1 FROM Proveedores WHERE Nit = ?"), {nit});
}

QString CotizacionesStore::ItemDeCodigo(const QString& campo) const {
    // ExiteItem is the predicate ExtraeCodigo uses to pick a code out of the field;
    // BuscaEquivalencia then maps that code, so the item returned may differ from the one the
    // field names.
    QString item = ExtraeCodigo(campo, [this](const QString& c) { return ExisteItem(c); });
    return BuscaEquivalencia(item);
}

ResultadoImportacion CotizacionesStore::Importa(const EncabezadoImportado& e,
                                                const QList<RegistroCotizacion>& registros) const {
    ResultadoImportacion r;
    enTransaccion(db_, [&] {
        // The result is reset inside the transaction body, so each run of the body counts only
        // what that run wrote.
        r = {};
        for (const RegistroCotizacion& reg : registros) {
            const QString item = ItemDeCodigo(reg.codigo);
            // The check is made on the item after equivalence, and the skip message names that
            // item rather than the raw field.
            if (!ExisteItem(item)) {
                r.omitidos << QStringLiteral(" El Item ") + item +
                                  QStringLiteral(" No se localizo en el archivo de catalogo");
                continue;
            }
            RevisaNumeroColumna(QStringLiteral("ValorCotizado"), reg.valor);
            RevisaNumeroColumna(QStringLiteral("Descuento"), reg.descuento);
            const QVariantList clave{item, e.nit, e.numero};
            // The returned count of changed rows decides the branch. Moneda is set only in the
            // INSERT, so an existing quotation keeps its currency when it is re-imported.
            const int cambiadas = db_.ejecuta(
                QStringLiteral("UPDATE Cotizaciones SET ValorCotizado = ?, Fecha = ?, CodigoIva = ?, "
                               "FechaLimite = ?, PeriododeEntrega = ? "
                               "WHERE CodigoItem = ? AND Nit = ? AND NoCotizacion = ?"),
                QVariantList{reg.valor, e.fecha, e.codigoIva, e.fechaLimite, qlonglong(e.entrega)} + clave);
            if (cambiadas == 0)
                db_.ejecuta(QStringLiteral("INSERT INTO Cotizaciones (CodigoItem, Nit, NoCotizacion, Moneda, "
                                           "ValorCotizado, Fecha, CodigoIva, FechaLimite, PeriododeEntrega) "
                                           "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                            clave + QVariantList{e.moneda, reg.valor, e.fecha, e.codigoIva, e.fechaLimite,
                                                 qlonglong(e.entrega)});
            // Band row 0 follows the same update-then-insert pattern. Its limits are always reset
            // to 1 and 99, and only the discount comes from the record.
            const int banda = db_.ejecuta(
                QStringLiteral("UPDATE CotizacionesDetalle SET Minimo = 1, Maximo = 99, Descuento = ? "
                               "WHERE CodigoItem = ? AND Nit = ? AND NoCotizacion = ? AND IdxId = 0"),
                QVariantList{reg.descuento} + clave);
            if (banda == 0)
                db_.ejecuta(QStringLiteral("INSERT INTO CotizacionesDetalle (CodigoItem, Nit, NoCotizacion, "
                                           "IdxId, Minimo, Maximo, Descuento) VALUES (?, ?, ?, 0, 1, 99, ?)"),
                            clave + QVariantList{reg.descuento});
            // Updated and newly added quotations are counted alike.
            ++r.escritos;
        }
    });
    return r;
}

}  // namespace korva
