/*
 * Carries a batch of checked flat-file records into documents. Resolutores gives the file reader
 * two lookups against this connection. CargaPlano replaces the contents of the temporary
 * Vales_Plano with the accepted records. Elabora then groups that table and inserts voucher
 * headers and lines, and optionally requisitions, inside one transaction. Elabora reads only what
 * was loaded into the table on this same connection; with nothing loaded it makes no documents.
 */
#include "issues/ValesLote.h"

#include "comun/Rutinas.h"
#include "platform/Db.h"
#include "stock/EstadoItem.h"
#include "stock/Existencias.h"

namespace korva {

bool ValesLote::TransaccionValida(const QString& transaccion) {
    // Spacing and case are ignored, so " vs" passes.
    const QString t = transaccion.trimmed().toUpper();
    return t == QLatin1String("VS") || t == QLatin1String("DV") || t == QLatin1String("TS");
}

ResolutoresPlano ValesLote::Resolutores() const {
    ResolutoresPlano r;
    // The lambdas capture the Db by pointer rather than this object, so they stay usable after the
    // ValesLote is gone, as long as the Db lives.
    Db* db = &db_;
    r.item = [db](const QString& codigo) -> std::optional<QString> {
        QString item = codigo;
        // The file's code is first swapped for its equivalent, and that equivalent is what the
        // resolver returns and the work table stores.
        BuscaEquivalencia(item);
        // A code read from the file holding a NUL names no stored item or destination.
        if (TieneTextoConNulo({item})) return std::nullopt;
        if (!db->existe(QStringLiteral("SELECT 1 FROM ExCatalogo WHERE CodigoItem = ?"), {item}))
            return std::nullopt;
        return item;
    };
    r.destino = [db](const QString& codigo) -> std::optional<QString> {
        if (TieneTextoConNulo({codigo})) return std::nullopt;
        // An exact destination code wins. Only when none matches is the code tried as a
        // maintenance code, and then the lowest destination code among the matches is taken.
        Consulta rs = db->consulta(
            QStringLiteral("SELECT CodigoDestino FROM Destinos WHERE CodigoDestino = ?"), {codigo});
        if (rs.next()) return rs.texto(QStringLiteral("CodigoDestino"));
        // A machine named by its code in the maintenance system: stored as the destination's own code.
        rs = db->consulta(QStringLiteral("SELECT CodigoDestino FROM Destinos WHERE CodigoKORVA = ? "
                                         "ORDER BY CodigoDestino"),
                          {codigo});
        if (rs.next()) return rs.texto(QStringLiteral("CodigoDestino"));
        return std::nullopt;
    };
    return r;
}

void ValesLote::creaPlano() {
    // Checked first, so repeated loads and Elabora can all call this without failing on an
    // existing table.
    if (db_.existeTabla(QStringLiteral("Vales_Plano"))) return;
    db_.ejecuta(
        db_.traduce(QStringLiteral("CREATE TEMP TABLE Vales_Plano (CodigoItem {TEXT(12)}, "
                                   "Cantidad {REAL}, Destino {TEXT(10)}, Fecha {DATETIME})")));
}

int ValesLote::CargaPlano(const LecturaPlano& lectura) {
    enTransaccion(db_, [&] {
        creaPlano();
        // Emptied first, so a second load replaces the previous batch instead of adding to it.
        db_.ejecuta(QStringLiteral("DELETE FROM Vales_Plano"));
        // Each record's date is stored at midnight of its day.
        for (const RegistroPlano& r : lectura.registros)
            db_.ejecuta(QStringLiteral("INSERT INTO Vales_Plano (CodigoItem, Cantidad, Destino, Fecha) "
                                       "VALUES (?, ?, ?, ?)"),
                        {r.item, r.cantidad, r.destino, QDateTime(r.fecha, QTime(0, 0))});
    });
    // The count is the number of the reader's accepted records, not of the file's lines.
    return int(lectura.registros.size());
}

ValesLote::Hechos ValesLote::Elabora(const Opciones& o) {
    // A voucher of another type would reach no window.
    if (!TransaccionValida(o.transaccion))
        throw DbError(QStringLiteral("Tipo de vale no valido: ") + o.transaccion);
    Hechos hechos;
    enTransaccion(db_, [&] {
        // Cleared inside the body, so the lists hold only what this run of the body inserted.
        hechos = {};
        creaPlano();
        // Headers get midnight of the run's day as the process date and the exact moment as the
        // user's time.
        const QDateTime hoy(o.ahora.date(), QTime(0, 0));
        const QString bodega = o.bodega.left(2);
        // Read whole before writing: the engine's cursor on this connection
        // does not survive the inserts that follow.
        struct Fila {
            QString destino, item;
            double cantidad;
        };
        QList<Fila> filas;
        Consulta rs = db_.consulta(
            QStringLiteral("SELECT Destino, CodigoItem, SUM(Cantidad) AS Cantidad FROM Vales_Plano "
                           "GROUP BY Destino, CodigoItem ORDER BY Destino, CodigoItem"));
        while (rs.next())
            filas.append({rs.texto(QStringLiteral("Destino")), rs.texto(QStringLiteral("CodigoItem")),
                          rs.numero(QStringLiteral("Cantidad"))});
        QString destino;
        qint64 numero = 0;
        int idx = 0;
        bool primero = true;
        for (const Fila& f : filas) {
            // A new header opens on the first row, on a change of destination (ignoring case), or
            // when the current voucher already has kLineasVale lines. idx starts at 0 and rises
            // after each insert, so 250 items for one destination give vouchers of 101, 101 and 48
            // lines.
            if (primero || f.destino.compare(destino, Qt::CaseInsensitive) != 0 || idx == kLineasVale) {
                primero = false;
                destino = f.destino;
                idx = 0;
                numero = db_.insertaId(
                    QStringLiteral("INSERT INTO MovimientoEncabezado (FechaProceso, Usuario, HoraUsuario, "
                                   "Estado, Destino, Transaccion) VALUES (?, ?, ?, 'IN', ?, ?)"),
                    {hoy, o.login, o.ahora, f.destino, o.transaccion}, QStringLiteral("NumeroDoc"));
                hechos.vales.append(numero);
            }
            // Valued as the voucher window's save values its lines.
            db_.ejecuta(QStringLiteral("INSERT INTO MovimientoDetalle (NumeroDoc, IdxId, CodigoItem, Bodega, "
                                       "Cantidad, Valor) VALUES (?, ?, ?, ?, ?, ?)"),
                        {numero, idx++, f.item, bodega, f.cantidad, CostoActual(f.item, bodega, o.ahora)});
        }
        // This returns from the body only; the vouchers already inserted stay in the transaction.
        if (!o.requisicion) return;
        filas.clear();
        rs =
            db_.consulta(QStringLiteral("SELECT CodigoItem, SUM(Cantidad) AS Cantidad FROM Vales_Plano "
                                        "GROUP BY CodigoItem ORDER BY CodigoItem"));
        while (rs.next())
            filas.append(
                {QString(), rs.texto(QStringLiteral("CodigoItem")), rs.numero(QStringLiteral("Cantidad"))});
        // Starting at the limit makes the first row open a header. Requisitions ignore the
        // destination, so 250 distinct items over all destinations give one requisition of 200
        // lines and one of 50.
        idx = kLineasRequisicion;
        for (const Fila& f : filas) {
            if (idx == kLineasRequisicion) {
                idx = 0;
                numero = db_.insertaId(
                    QStringLiteral("INSERT INTO Requisiciones (FechaProceso, Usuario, HoraUsuario, Estado, "
                                   "Prioridad, Destino) VALUES (?, ?, ?, 'IN', 0, ?)"),
                    {hoy, o.login, o.ahora, o.destinoRequisicion}, QStringLiteral("NumeroDoc"));
                hechos.requisiciones.append(numero);
            }
            db_.ejecuta(QStringLiteral("INSERT INTO RequisicionesDetalle (NumeroDoc, IdxId, CodigoItem, "
                                       "Cantidad, Estado) VALUES (?, ?, ?, ?, 'IN')"),
                        {numero, idx++, f.item, f.cantidad});
        }
    });
    return hechos;
}

}  // namespace korva
