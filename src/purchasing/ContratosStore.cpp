/*
 * Keeps purchase-by-demand contracts on top of DocumentoStore. Definicion gives the base its
 * tables, line columns and states, and the constructor passes it to the base before anything else
 * runs. guarda refuses duplicate items and then defers to the base save. autoriza moves state 0 to
 * 1 through the base's cambiaEstado, and anula deletes an entered contract with its lines under a
 * lock taken as shown. The other methods are read-only look-ups and the IMPCONTRATO work table
 * used for printing.
 */
#include "purchasing/ContratosStore.h"

#include "comun/Rutinas.h"
#include "patterns/ReporteStore.h"

namespace korva {

DefinicionDocumento ContratosStore::Definicion() {
    DefinicionDocumento d;
    d.tablaEncabezado = QStringLiteral("ComprasPorDemanda");
    d.tablaLineas = QStringLiteral("ComprasPorDemandaDetalle");
    // The order here is the one the Columna enum indexes, so kItem, kCantidad and kValor read the
    // right value of each line.
    d.columnasLineas = {QStringLiteral("CodigoItem"), QStringLiteral("Cantidad"), QStringLiteral("Valor")};
    // The state is a 0/1 flag: 0 entered, 1 authorised; nothing cancels a contract.
    d.estadoInicial = QStringLiteral("0");
    // No cancelled state exists; anula below deletes the rows instead of moving them to such a
    // state.
    d.estadoAnulado = QString();
    d.noAnulables = {QStringLiteral("1")};
    d.textosEstado = {{QStringLiteral("0"), QStringLiteral("ESTADO:  POR AUTORIZAR")},
                      {QStringLiteral("1"), QStringLiteral("ESTADO:  AUTORIZADO")}};
    return d;
}

ContratosStore::ContratosStore(Db& db) : DocumentoStore(Definicion(), db) {}

qint64 ContratosStore::Crea(const QString& login, const QDateTime& ahora) {
    return crea({{QStringLiteral("Fechacontrato"), ahora},
                 {QStringLiteral("FechaUsuario"), ahora},
                 {QStringLiteral("Fechainiciacion"), ahora},
                 {QStringLiteral("Fechafinalizacion"), ahora},
                 {QStringLiteral("Usuario"), login},
                 // An empty remark, not a missing one.
                 {QStringLiteral("Observaciones"), QStringLiteral("")}});
}

// Compares each non-blank code with the codes seen before it, so the answer is the index of the
// second occurrence. Example: {"a1", "B2", " A1 "} gives 2. {"", " ", "B2"} gives -1, because
// blank codes are skipped and never count as repeats.
int ContratosStore::ItemRepetido(const QStringList& items) {
    QStringList vistos;
    for (int i = 0; i < items.size(); ++i) {
        const QString item = items[i].trimmed().toUpper();
        if (item.isEmpty()) continue;
        if (vistos.contains(item)) return i;
        vistos << item;
    }
    return -1;
}

// Every line's item is gathered first; a line too short to have the item column yields an empty
// code, which ItemRepetido ignores. The check throws before the base save, so a rejected contract
// writes nothing.
void ContratosStore::guarda(const DocumentoMostrado& mostrado, const QVariantMap& encabezado,
                            const Lineas& lineas) {
    QStringList items;
    for (const QVariantList& l : lineas) items << l.value(kItem).toString();
    if (ItemRepetido(items) >= 0) throw DbError(kItemEnContrato);
    DocumentoStore::guarda(mostrado, encabezado, lineas);
}

void ContratosStore::autoriza(const DocumentoMostrado& mostrado, const QString& login,
                              const QDateTime& ahora) {
    cambiaEstado(mostrado, {QStringLiteral("0")}, QStringLiteral("1"),
                 {{QStringLiteral("UsuarioAutoriza"), login}, {QStringLiteral("FechaAutoriza"), ahora}});
}

void ContratosStore::anula(const DocumentoMostrado& mostrado, const QVariantMap&) {
    // Checked on the state as shown, before any transaction opens, so an authorised contract is
    // refused without touching the database.
    if (!editable(mostrado.estado())) throw RegistroCambiado(false);
    enTransaccion(db(), [&] {
        // Locked and compared first: a contract authorised or edited elsewhere stays.
        bloqueaComoMostrado(mostrado);
        // Lines go before the header; the header's own Estado = 0 condition keeps an authorised
        // header even if it got this far.
        db().ejecuta(QStringLiteral("DELETE FROM ComprasPorDemandaDetalle WHERE NumeroDoc = ?"),
                     {mostrado.numero});
        db().ejecuta(QStringLiteral("DELETE FROM ComprasPorDemanda WHERE NumeroDoc = ? AND Estado = 0"),
                     {mostrado.numero});
    });
}

std::optional<ItemBodega> ContratosStore::Item(const QString& codigo) const {
    if (TieneTextoConNulo({codigo})) return std::nullopt;  // no item's code holds a NUL
    Consulta rs = db().consulta(
        QStringLiteral("SELECT Descripcion, Categoria FROM Catalogo WHERE CodigoItem = ?"), {codigo});
    if (!rs.next()) return std::nullopt;
    return ItemBodega{rs.texto(QStringLiteral("Descripcion")), rs.flag(QStringLiteral("Categoria"))};
}

std::optional<QString> ContratosStore::Proveedor(const QString& nit) const {
    if (TieneTextoConNulo({nit})) return std::nullopt;  // no supplier's code holds a NUL
    Consulta rs = db().consulta(QStringLiteral("SELECT Razonsocial FROM Proveedores WHERE Nit = ?"), {nit});
    if (!rs.next()) return std::nullopt;
    return rs.texto(QStringLiteral("Razonsocial")).trimmed();
}

// Walks the indices in order and stops at the first one that differs from its position. Example:
// IdxId 0, 1, 3 gives 2; 1, 2 gives 0; 0, 0, 1 gives 1, since the second 0 is not 1; a contract
// with no lines gives 0.
int ContratosStore::LineasSeguidas(qint64 numero) const {
    Consulta rs = db().consulta(
        QStringLiteral("SELECT IdxId FROM ComprasPorDemandaDetalle WHERE NumeroDoc = ? ORDER BY IdxId"),
        {numero});
    int n = 0;
    while (rs.next() && rs.value(0).toInt() == n) ++n;
    return n;
}

// The left joins keep the header of a contract with no lines, as one row with empty line fields.
// They also keep lines whose item, warehouse or supplier is missing from its table. Total is
// Cantidad times Valor per line, and the rows come ordered by IdxId.
void ContratosStore::CreaImpContrato(qint64 numero) {
    ReporteStore(db()).CreaTablaTrabajo(
        QStringLiteral("IMPCONTRATO"),
        QStringLiteral(
            "SELECT c.NumeroDoc, c.Fechacontrato, c.Bodega, b.Descripcion AS NombreBodega, c.Proveedor, "
            "p.Razonsocial, c.NumeroInterno, c.Fechainiciacion, c.Fechafinalizacion, c.TipoDemanda, "
            "c.Observaciones, c.Estado, c.Usuario, c.FechaUsuario, c.UsuarioAutoriza, c.FechaAutoriza, "
            "d.IdxId, d.CodigoItem, i.Descripcion, d.Cantidad, d.Valor, d.Cantidad * d.Valor AS Total "
            "FROM ComprasPorDemanda c "
            "LEFT JOIN ComprasPorDemandaDetalle d ON d.NumeroDoc = c.NumeroDoc "
            "LEFT JOIN Catalogo i ON i.CodigoItem = d.CodigoItem "
            "LEFT JOIN Bodegas b ON b.CodigoBodega = c.Bodega "
            "LEFT JOIN Proveedores p ON p.Nit = c.Proveedor"),
        {QStringLiteral("c.NumeroDoc = ?"), {numero}}, QStringLiteral("ORDER BY d.IdxId"));
}

}  // namespace korva
