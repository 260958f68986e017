/*
 * Builds the SQL behind the authorisation tree and writes decisions. Both tree queries share one
 * filter text and one parameter list, built in matching order by Filtro and Valores. Decide runs
 * in one transaction: it locks the requisition header, then writes each line through decideLinea,
 * which only changes a line still "IN" with its shown index, item and quantity. When some line was
 * written, it recomputes the header's state from the counts of all its lines and stamps who
 * decided and when.
 */
#include "requisitions/AutorizaRequisicionesStore.h"

#include "platform/Dialecto.h"

namespace korva {

namespace {

// The filter of both statements: the login's lines, and with a named
// authoriser only the requisitions naming him.
QString Filtro(const QString& autorizador, const QString& alias) {
    // The alias is empty for the plain view query and "v." for the joined one. E.g. Filtro("ANA",
    // "v.") gives " WHERE v.Usuarios = ? AND v.Autorizador = ?".
    QString w = QStringLiteral(" WHERE ") + alias + QStringLiteral("Usuarios = ?");
    if (autorizador != AutorizaRequisicionesStore::kTodos)
        w += QStringLiteral(" AND ") + alias + QStringLiteral("Autorizador = ?");
    return w;
}

QVariantList Valores(const QString& login, const QString& autorizador) {
    // The values follow Filtro's placeholders in order; with kTodos only the login is bound.
    QVariantList v{login};
    if (autorizador != AutorizaRequisicionesStore::kTodos) v << autorizador;
    return v;
}

}  // namespace

Consulta AutorizaRequisicionesStore::Pendientes(const QString& login, const QString& autorizador) {
    return db_.consulta(QStringLiteral("SELECT * FROM CREQUISICIONES2") + Filtro(autorizador, {}) +
                            QStringLiteral(" ORDER BY Usuario, Destino, NumeroDoc, IdxId"),
                        Valores(login, autorizador));
}

Consulta AutorizaRequisicionesStore::Cotizaciones(const QString& login, const QString& autorizador) {
    return db_.consulta(
        QStringLiteral("SELECT v.NumeroDoc, v.CodigoItem AS ItemLinea, q.CodigoItem, q.Nit, q.ValorCotizado, "
                       "q.Fecha, q.FechaLimite, p.Razonsocial AS RazonSocial, i.Descripcion "
                       "FROM CREQUISICIONES2 v "
                       "INNER JOIN Cotizaciones q ON q.CodigoItem = v.CodigoItem "
                       "INNER JOIN Iva i ON i.CodigoIva = q.CodigoIva "
                       "LEFT JOIN Proveedores_T p ON p.Nit = q.Nit") +
            Filtro(autorizador, QStringLiteral("v.")) +
            QStringLiteral(" ORDER BY v.NumeroDoc, v.IdxId, q.Nit, q.Numerodoc DESC"),
        Valores(login, autorizador));
}

// Three lines all "AN" give "AN". Three lines with one "AN" and one "AU" give "AU". Two lines
// still "IN" give "IN". Zero lines also give "IN", because total > 0 guards the all-annulled case.
QString AutorizaRequisicionesStore::EstadoPorLineas(int total, int anuladas, int adelante) {
    if (total > 0 && anuladas == total) return QStringLiteral("AN");
    if (adelante > 0) return QStringLiteral("AU");
    return QStringLiteral("IN");
}

bool AutorizaRequisicionesStore::Pendiente(const Linea& l) {
    return db_.existe(QStringLiteral("SELECT 1 FROM RequisicionesDetalle WHERE NumeroDoc = ? AND IdxId = ? "
                                     "AND CodigoItem = ? AND Cantidad = ? AND Estado = 'IN'"),
                      {l.numero, l.idx, l.item, l.cantidad});
}

AutorizaRequisicionesStore::Resultado AutorizaRequisicionesStore::decideLinea(const Linea& l,
                                                                              const QString& estado) {
    // The update matches only a line still "IN" with the shown index, item and quantity. A line
    // changed elsewhere since it was shown matches no row and is left alone.
    if (db_.ejecuta(
            QStringLiteral("UPDATE RequisicionesDetalle SET Estado = ? WHERE NumeroDoc = ? AND IdxId = ? "
                           "AND CodigoItem = ? AND Cantidad = ? AND Estado = 'IN'"),
            {estado, l.numero, l.idx, l.item, l.cantidad}) > 0)
        return Resultado::Decidida;
    // When nothing was written, any remaining line of that item in the requisition marks it as
    // changed; none marks it as not found.
    return db_.existe(
               QStringLiteral("SELECT 1 FROM RequisicionesDetalle WHERE NumeroDoc = ? AND CodigoItem = ?"),
               {l.numero, l.item})
               ? Resultado::Cambiada
               : Resultado::NoEncontrada;
}

AutorizaRequisicionesStore::Decision AutorizaRequisicionesStore::Decide(qint64 numero,
                                                                        const QList<Linea>& lineas,
                                                                        const QString& estado,
                                                                        const QString& login,
                                                                        const QDateTime& ahora) {
    Decision d;
    enTransaccion(db_, [&] {
        d = Decision();
        // The header is locked first: two decisions on one requisition then
        // each count the other's lines as written.
        d.encabezado = db_.existe(
            QStringLiteral("SELECT NumeroDoc FROM Requisiciones WHERE NumeroDoc = ?") + BloqueoFilas(db_),
            {numero});
        bool alguna = false;
        for (const Linea& l : lineas) {
            d.lineas << decideLinea(l, estado);
            alguna = alguna || d.lineas.last() == Resultado::Decidida;
        }
        // With no header, or no line written, the header is left untouched; the transaction then
        // holds only the line updates.
        if (!d.encabezado || !alguna) return;
        // The counts cover every line of the requisition, not only those in this call. 'CO' and
        // 'AC' count together with 'AU' as gone forward.
        Consulta c =
            db_.consulta(QStringLiteral("SELECT COUNT(*), "
                                        "SUM(CASE WHEN Estado = 'AN' THEN 1 ELSE 0 END), "
                                        "SUM(CASE WHEN Estado IN ('AU', 'CO', 'AC') THEN 1 ELSE 0 END) "
                                        "FROM RequisicionesDetalle WHERE NumeroDoc = ?"),
                         {numero});
        // An aggregate without GROUP BY returns exactly one row, so a single next() lands on it.
        c.next();
        db_.ejecuta(QStringLiteral("UPDATE Requisiciones SET Estado = ?, Autorizo = ?, FechaAutorizo = ? "
                                   "WHERE NumeroDoc = ?"),
                    {EstadoPorLineas(c.value(0).toInt(), c.value(1).toInt(), c.value(2).toInt()), login,
                     ahora, numero});
    });
    return d;
}

}  // namespace korva
