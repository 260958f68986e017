/*
 * Posts a warehouse delivery against a voucher in a single enTransaccion call. The rows the
 * dispatcher typed are matched to the stored lines by IdxId, and their item-and-warehouse pairs
 * are locked before the header, the catalogue and the stock are read. Any refusal is thrown as a
 * Rechazo from inside the transaction and caught at the end, where it becomes the returned
 * Respuesta. Checks run in a fixed order: header state, catalogue, stock for issues and transfers,
 * then a header update guarded by "EN". All lines are then written in one statement.
 */
#include "issues/PosteoEntrega.h"

#include <QHash>
#include <QMap>
#include <QSet>

#include "issues/ContratoVale.h"
#include "platform/Db.h"
#include "stock/Bloqueo.h"

namespace korva {

namespace {

struct LineaGuardada {
    int idx = 0;
    QString item, bodega;
};

// Ends the transaction with nothing written, carrying the refusal out.
struct Rechazo {
    // Thrown, not returned, so that leaving enTransaccion aborts it; postea catches it and returns
    // the response it carries.
    PosteoEntrega::Respuesta respuesta;
};

}  // namespace

PosteoEntrega::PosteoEntrega(Db& db) : db_(db) {}

QString PosteoEntrega::MensajeNoEncontrado(qint64 numero) {
    return QStringLiteral("Error al despachar Suministro de Almacen ==> ") + QString::number(numero);
}
QString PosteoEntrega::MensajeYaPosteado() {
    return QStringLiteral("No es Necesario Hacer Varias Veces Click en el Boton de Grabar");
}
QString PosteoEntrega::MensajeSinCatalogo(const QString& item) {
    return QStringLiteral("Error al accesar Item ==> ") + item;
}
QString PosteoEntrega::MensajeSinSaldo() {
    return QStringLiteral("La Cantidad Despachada es mayor que saldo del item, Verifique");
}
QString PosteoEntrega::MensajeSinContrato(const QString& item, const QString& contrato) {
    return QStringLiteral("Error al cargar valor del Item ") + item +
           QStringLiteral(" del contrato de Compra ") + contrato + QStringLiteral(", Verifique");
}

PosteoEntrega::Respuesta PosteoEntrega::postea(qint64 numero, const QList<FilaEntrega>& filas,
                                               const QString& login, const QDateTime& ahora) {
    Respuesta respuesta;
    // Always throws, so no code after a call to rechaza runs for a refused voucher.
    const auto rechaza = [&](Resultado r, const QString& mensaje, int idx = -1) {
        Respuesta x;
        x.resultado = r;
        x.mensaje = mensaje;
        x.idx = idx;
        throw Rechazo{x};
    };
    try {
        enTransaccion(db_, [&] {
            respuesta = Respuesta{};
            QMap<int, FilaEntrega> porIdx;
            // Rows with a blank item are ignored; if two rows share an idx, the later one replaces
            // the earlier.
            for (const FilaEntrega& f : filas)
                if (!f.item.trimmed().isEmpty()) porIdx.insert(f.idx, f);

            QList<LineaGuardada> lineas;
            Consulta rs =
                db_.consulta(QStringLiteral("SELECT IdxId, CodigoItem, Bodega FROM MovimientoDetalle "
                                            "WHERE NumeroDoc = ? ORDER BY IdxId"),
                             {numero});
            while (rs.next()) {
                LineaGuardada l{rs.entero(QStringLiteral("IdxId")), rs.texto(QStringLiteral("CodigoItem")),
                                rs.texto(QStringLiteral("Bodega"))};
                // Only stored lines that have a typed row are posted; the rest of the voucher
                // stays untouched.
                if (porIdx.contains(l.idx)) lineas << l;
            }
            // Lock before reading anything the decision rests on.
            QMap<QPair<QString, QString>, QPair<QString, QString>> pares;
            // Keyed by ClaveItemBodega so each pair is locked once, keeping the spelling of its
            // first stored line.
            for (const LineaGuardada& l : lineas) {
                const auto clave = ClaveItemBodega(l.item, l.bodega);
                if (!pares.contains(clave)) pares.insert(clave, {l.item, l.bodega});
            }
            BloqueaItemsBodegas(db_, pares.values());

            Consulta h =
                db_.consulta(QStringLiteral("SELECT Estado, Transaccion, TipoDocumento, DocumentoDos "
                                            "FROM MovimientoEncabezado WHERE NumeroDoc = ?"),
                             {numero});
            // Estado is compared exactly, untrimmed, with "EN"; any other value is treated as
            // already posted.
            if (!h.next()) rechaza(Resultado::NoEncontrado, MensajeNoEncontrado(numero));
            if (h.texto(QStringLiteral("Estado")) != QLatin1String("EN"))
                rechaza(Resultado::YaPosteado, MensajeYaPosteado());
            const QString transaccion = h.texto(QStringLiteral("Transaccion"));
            const auto contrato = ContratoVale::De(db_, h.texto(QStringLiteral("TipoDocumento")),
                                                   h.texto(QStringLiteral("DocumentoDos")));

            // The catalogue rows of the pairs, in one statement.
            QSet<QPair<QString, QString>> enCatalogo;
            // The catalogue check pairs the row's item with the stored line's warehouse.
            // FuentePares supplies the pair source `v` and fills in its bound values.
            if (!lineas.isEmpty()) {
                QList<QPair<QString, QString>> pares;
                for (const LineaGuardada& l : lineas) pares << qMakePair(porIdx.value(l.idx).item, l.bodega);
                QVariantList valores;
                Consulta c =
                    db_.consulta(QStringLiteral("SELECT x.CodigoItem, x.Bodega FROM ExCatalogo x JOIN ") +
                                     FuentePares(pares, valores) +
                                     QStringLiteral(" ON x.CodigoItem = v.column2 AND x.Bodega = v.column3"),
                                 valores);
                while (c.next())
                    enCatalogo.insert(ClaveItemBodega(c.texto(QStringLiteral("CodigoItem")),
                                                      c.texto(QStringLiteral("Bodega"))));
            }
            // The first uncatalogued line, in IdxId order, is the one the refusal points at.
            for (const LineaGuardada& l : lineas)
                if (!enCatalogo.contains(ClaveItemBodega(porIdx.value(l.idx).item, l.bodega)))
                    rechaza(Resultado::SinCatalogo, MensajeSinCatalogo(porIdx.value(l.idx).item), l.idx);

            // Stock and current cost of every pair now, in one statement.
            const QList<QPair<QString, QString>> lista = pares.values();
            // Maps each pair's key to its position in lista, the same position used to read saldos
            // and costos.
            QHash<QPair<QString, QString>, int> indice;
            for (int k = 0; k < lista.size(); ++k)
                indice.insert(ClaveItemBodega(lista[k].first, lista[k].second), k);
            QList<double> saldos, costos;
            LeeSaldosCostos(db_, lista, ahora, saldos, costos);

            // Issues and transfers take stock out: what the voucher delivers
            // of a pair, line by line, must stay within the stock now. A
            // contract voucher is held to its contract instead.
            if (transaccion != QLatin1String("DV") && !contrato) {
                // Deliveries add up per pair in line order. For example, with 5 in stock, lines
                // delivering 3 and 3 make 6 > 5, so the refusal points at the second line.
                QList<double> tomado(lista.size(), 0.0);
                for (const LineaGuardada& l : lineas) {
                    const int k = indice.value(ClaveItemBodega(l.item, l.bodega));
                    tomado[k] += porIdx.value(l.idx).despachada;
                    if (tomado[k] > saldos[k] + 1e-9) rechaza(Resultado::SinSaldo, MensajeSinSaldo(), l.idx);
                }
            }

            // Exactly one row must change. Under the locks, a concurrent posting that got there
            // first leaves zero, and that is reported as YaPosteado.
            if (db_.ejecuta(QStringLiteral("UPDATE MovimientoEncabezado SET FechaEntrega = ?, Estado = 'AC', "
                                           "UsuarioEntrega = ?, HoraEntrega = ? "
                                           "WHERE NumeroDoc = ? AND Estado = 'EN'"),
                            {ahora, login, ahora, numero}) != 1)
                rechaza(Resultado::YaPosteado, MensajeYaPosteado());
            // With no lines to touch, the header is still moved to "AC".
            if (lineas.isEmpty()) return;

            // Every line in one statement: each column a CASE on IdxId.
            QString despachada, serie, cantidad, valor, enLista;
            QVariantList vDespachada, vSerie, vCantidad, vValor, vIdx;
            // Each CASE gets one "WHEN idx THEN value" per line, and its bound pairs go into the
            // list for that column.
            for (const LineaGuardada& l : lineas) {
                const FilaEntrega& f = porIdx[l.idx];
                despachada += QStringLiteral(" WHEN ? THEN CAST(? AS DOUBLE PRECISION)");
                vDespachada << l.idx << f.despachada;
                serie += QStringLiteral(" WHEN ? THEN ?");
                vSerie << l.idx << f.serie;
                cantidad += QStringLiteral(" WHEN ? THEN CAST(? AS DOUBLE PRECISION)");
                // The authorised quantity is passed through single precision before it is stored.
                vCantidad << l.idx << double(float(f.cantidad));
                enLista += enLista.isEmpty() ? QStringLiteral("?") : QStringLiteral(", ?");
                vIdx << l.idx;
                if (contrato) {
                    const auto c = contrato->linea(f.item);
                    // With no WHEN for this line, ELSE Valor leaves its stored value; the line
                    // still receives its other columns.
                    if (!c) {
                        // The line keeps its value.
                        respuesta.avisos << MensajeSinContrato(f.item, contrato->numero());
                        continue;
                    }
                    valor += QStringLiteral(" WHEN ? THEN CAST(? AS DOUBLE PRECISION)");
                    vValor << l.idx << c->valor;
                } else {
                    // Single precision, as the cost is kept on the line.
                    valor += QStringLiteral(" WHEN ? THEN CAST(? AS DOUBLE PRECISION)");
                    vValor << l.idx << double(float(costos[indice.value(ClaveItemBodega(l.item, l.bodega))]));
                }
            }
            // The order of bound values must follow the placeholders in the SQL: CanDespachada,
            // Serie, Cantidad, Valor, the voucher number, then the IN list.
            const QVariantList valores =
                vDespachada + vSerie + vCantidad + vValor + QVariantList{numero} + vIdx;
            db_.ejecuta(
                QStringLiteral("UPDATE MovimientoDetalle SET Existencia = 0, CanDespachada = CASE IdxId%1 "
                               "END, Serie = CASE IdxId%2 END, Cantidad = CASE IdxId%3 END, Valor = %4 "
                               "WHERE NumeroDoc = ? AND IdxId IN (%5)")
                    .arg(despachada, serie, cantidad,
                         valor.isEmpty() ? QStringLiteral("Valor")
                                         : QStringLiteral("CASE IdxId%1 ELSE Valor END").arg(valor),
                         enLista),
                valores);
            // The hook runs after every write but still inside the transaction, so an exception
            // thrown from it leaves the voucher unposted.
            if (trasLineas) trasLineas();
        });
    } catch (const Rechazo& r) {
        // A refusal's response carries no avisos, since it was built fresh in rechaza.
        return r.respuesta;
    }
    return respuesta;
}

}  // namespace korva
