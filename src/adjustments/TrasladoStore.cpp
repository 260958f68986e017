/*
 * Builds a document store for either of two documents that share one shape: a header table and a
 * lines table taken from a posting descriptor. The two factories differ in the line columns and in
 * the name of the stored query used for the report. Crea makes an "IN" document and Postea checks
 * and posts it in one transaction. CreaRepTraslado fills the report's work table. The voucher
 * helpers give the import its lookup list, a voucher's lines and any other entry that already
 * names the same voucher.
 */
#include "adjustments/TrasladoStore.h"

#include "comun/Estado.h"
#include "comun/Rutinas.h"
#include "patterns/ReporteStore.h"

namespace korva {

namespace {

// The tables come from the posting descriptor, so the store saves to the same tables the posting
// engine later reads. Documents in "AC" or "AN" are refused annulment, and each state's text is
// "ESTADO: " plus its code, for example "ESTADO: IN".
DefinicionDocumento definicionTraslado(const Posteo::Documento& p, const QStringList& columnas) {
    DefinicionDocumento d;
    d.tablaEncabezado = p.encabezado;
    d.tablaLineas = p.lineas;
    d.columnasLineas = columnas;
    d.noAnulables = {QStringLiteral("AC"), QStringLiteral("AN")};
    for (const char* e : {"IN", "AC", "AN"})
        d.textosEstado.insert(QString::fromLatin1(e), QStringLiteral("ESTADO: ") + QString::fromLatin1(e));
    return d;
}

}  // namespace

// Base classes are built before members, so the definition reads `posteo` before it is moved into
// `posteo_`.
TrasladoStore::TrasladoStore(Db& db, Posteo::Documento posteo, const QStringList& columnas, QString consulta)
    : DocumentoStore(definicionTraslado(posteo, columnas), db),
      posteo_(std::move(posteo)),
      consulta_(std::move(consulta)) {}

// Entries carry a warehouse on every line, and their report reads the stored query "Traslado".
std::unique_ptr<TrasladoStore> TrasladoStore::Entradas(Db& db) {
    return std::unique_ptr<TrasladoStore>(
        new TrasladoStore(db, Posteo::Entradas(),
                          {QStringLiteral("CodigoItem"), QStringLiteral("Bodega"), QStringLiteral("Cantidad"),
                           QStringLiteral("Valor")},
                          QStringLiteral("Traslado")));
}

// Transfers have no warehouse column in their lines, and their report reads the stored query
// "TrasladoDB".
std::unique_ptr<TrasladoStore> TrasladoStore::Traslados(Db& db) {
    return std::unique_ptr<TrasladoStore>(
        new TrasladoStore(db, Posteo::Traslados(),
                          {QStringLiteral("CodigoItem"), QStringLiteral("Cantidad"), QStringLiteral("Valor")},
                          QStringLiteral("TrasladoDB")));
}

// One moment is stamped both as the document's date and as the creator's time.
qint64 TrasladoStore::Crea(const QString& login, const QDateTime& ahora) {
    return crea({{QStringLiteral("Fecha"), ahora},
                 {QStringLiteral("Usuario"), login},
                 {QStringLiteral("FechaUsuario"), ahora}});
}

QList<Posteo::Linea> TrasladoStore::Postea(const DocumentoMostrado& mostrado, const QString& login,
                                           const QDateTime& ahora) {
    // What is posted is what was shown: a header or lines another
    // workstation changed since are refused, in the posting's transaction.
    QList<Posteo::Linea> lineas;
    enTransaccion(db(), [&] {
        // The as-shown check comes first, so a refused check throws before any posting statement
        // runs.
        bloqueaComoMostrado(mostrado);
        lineas = Posteo(db(), posteo_).postea(mostrado.numero, login, ahora);
    });
    return lineas;
}

// The stored query is fetched by name. A blank text raises DbError naming the query rather than
// building an empty table.
void TrasladoStore::CreaRepTraslado(qint64 numero) {
    const QString base = TraeQuery(consulta_);
    if (base.trimmed().isEmpty())
        throw DbError(QStringLiteral("No se encuentra la consulta almacenada \"%1\"").arg(consulta_));
    // The key is qualified by the header table, giving `<header>.NumeroDoc`. For number 12 the
    // rows are filtered by that key bound to 12 and ordered by it.
    const QString clave = posteo_.encabezado + QStringLiteral(".NumeroDoc");
    ReporteStore(Conexion())
        .CreaTablaTrabajo(QStringLiteral("REPTRASLADO"), base, {clave + QStringLiteral(" = ?"), {numero}},
                          QStringLiteral("ORDER BY ") + clave);
}

QString TrasladoStore::ConsultaValesEntregados() {
    return QStringLiteral(
        "SELECT MovimientoEncabezado.NumeroDoc, MovimientoEncabezado.FechaProceso, "
        "MovimientoEncabezado.Destino, "
        "Destinos_T.Descripcion FROM MovimientoEncabezado INNER JOIN Destinos_T ON "
        "MovimientoEncabezado.Destino = "
        "Destinos_T.CodigoDestino WHERE MovimientoEncabezado.Transaccion = 'TS' AND "
        "MovimientoEncabezado.Estado = "
        "'AC' AND EXISTS (SELECT 1 FROM MovimientoDetalle WHERE MovimientoDetalle.NumeroDoc = "
        "MovimientoEncabezado.NumeroDoc) ORDER BY MovimientoEncabezado.NumeroDoc DESC");
}

// The voucher text is trimmed and read as an integer. An empty or non-numeric text such as "abc"
// returns no lines without touching the database.
Lineas TrasladoStore::LineasVale(const QString& vale) const {
    bool ok = false;
    const qint64 numero = vale.trimmed().toLongLong(&ok);
    Lineas r;
    if (!ok) return r;
    Consulta rs = db().consulta(
        QStringLiteral("SELECT d.CodigoItem, d.Bodega, d.CanDespachada, d.Valor FROM MovimientoDetalle d "
                       "INNER JOIN MovimientoEncabezado e ON e.NumeroDoc = d.NumeroDoc "
                       "WHERE d.NumeroDoc = ? AND e.Transaccion = 'TS' AND e.Estado = 'AC' ORDER BY d.IdxId"),
        {numero});
    while (rs.next()) {
        QVariantList l;
        // Null columns become empty strings, so callers reading them with toString get "" rather
        // than a null value.
        for (int c = 0; c < 4; ++c) l << (rs.value(c).isNull() ? QVariant(QString()) : rs.value(c));
        r << l;
    }
    return r;
}

// Annulled entries and the entry numbered `excepto` are left out. Because of the descending order,
// the highest matching number is the one returned.
std::optional<qint64> TrasladoStore::EntradaConVale(const QString& vale, qint64 excepto) const {
    Consulta rs = db().consulta(QStringLiteral("SELECT NumeroDoc FROM Traslados WHERE DocumentoDos = ? AND "
                                               "Estado <> 'AN' AND NumeroDoc <> ? ORDER BY NumeroDoc DESC"),
                                {vale.trimmed(), excepto});
    if (!rs.next()) return std::nullopt;
    return rs.value(0).toLongLong();
}

}  // namespace korva
