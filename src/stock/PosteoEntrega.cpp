/*
 * Posts the delivery of one voucher through the steps of EsqueletoPosteo, which postea starts with
 * corre. postea keeps each typed row that has an item, keyed by IdxId. leeLineas reads the stored
 * lines that have such a row and registers their item-and-warehouse pairs. regla and escribeLineas
 * then work from those lines and pairs, and cambiaEstado stamps the header. A refusal anywhere is
 * thrown by rechaza and caught in postea, which returns it. Otherwise the Respuesta built during
 * the posting comes back, with any contract warnings. The members numero_, login_, porIdx_,
 * lineas_, contrato_ and respuesta_ carry the state of one posting between the steps.
 */
#include "stock/PosteoEntrega.h"

#include <QSet>

#include "platform/Db.h"
#include "stock/Bloqueo.h"

namespace korva {

namespace {

// Ends the transaction with nothing written, carrying the refusal out.
struct Rechazo {
    PosteoEntrega::Respuesta respuesta;
};

}  // namespace

PosteoEntrega::PosteoEntrega(Db& db) : EsqueletoPosteo(db) {}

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

// Never returns. The thrown Rechazo passes out through the base's corre to the catch in postea, so
// no check or write after the refusing one runs.
void PosteoEntrega::rechaza(Resultado r, const QString& mensaje, int idx) {
    Respuesta x;
    x.resultado = r;
    x.mensaje = mensaje;
    x.idx = idx;
    throw Rechazo{x};
}

// The stored lines the dispatcher filled, with their pairs.
void PosteoEntrega::leeLineas() {
    // The same object can post again, so the previous posting's answer, contract and lines are
    // cleared first; otherwise old warnings would come back with the new answer.
    respuesta_ = Respuesta{};
    contrato_.reset();
    lineas_.clear();
    // Every read here is read whole, so its statement stays prepared for the
    // next posting.
    const auto filas = db_.filas(QStringLiteral("SELECT IdxId, CodigoItem, Bodega FROM MovimientoDetalle "
                                                "WHERE NumeroDoc = ? ORDER BY IdxId"),
                                 {numero_});
    for (const QVariantList& f : filas) {
        LineaGuardada l{EnteroDe(f[0]), TextoDe(f[1]), TextoDe(f[2])};
        // A stored line with no typed row, or whose row had a blank item, is neither checked nor
        // written.
        if (!porIdx_.contains(l.idx)) continue;
        lineas_ << l;
        // The pair registered is the stored item and warehouse; regla's stock check and
        // escribeLineas's cost read use it.
        agregaPar(l.item, l.bodega);
    }
}

void PosteoEntrega::regla() {
    const auto h = db_.filas(QStringLiteral("SELECT Estado, Transaccion, TipoDocumento, DocumentoDos "
                                            "FROM MovimientoEncabezado WHERE NumeroDoc = ?"),
                             {numero_});
    // rechaza does not return, so h[0] below is only read when the header exists.
    if (h.isEmpty()) rechaza(Resultado::NoEncontrado, MensajeNoEncontrado(numero_));
    // Any state but "EN" is treated as already posted.
    if (TextoDe(h[0][0]) != QLatin1String("EN")) rechaza(Resultado::YaPosteado, MensajeYaPosteado());
    const QString transaccion = TextoDe(h[0][1]);
    // contrato_ is tested as a flag from here on: set, the voucher's lines are priced from it;
    // empty, they are held to stock and costed.
    contrato_ = ContratoVale::De(db_, TextoDe(h[0][2]), TextoDe(h[0][3]));

    // The catalogue rows of the items as typed, in one statement.
    QSet<QPair<QString, QString>> enCatalogo;
    // With no lines the set stays empty, and the loop below has nothing to refuse.
    if (!lineas_.isEmpty()) {
        QList<QPair<QString, QString>> tecleados;
        // The catalogue is checked with the item as typed on the row, paired with the line's
        // stored warehouse.
        for (const LineaGuardada& l : lineas_) tecleados << qMakePair(porIdx_.value(l.idx).item, l.bodega);
        QVariantList valores;
        // FuentePares fills valores and returns a row source aliased v; the join reads its item
        // from column2 and its warehouse from column3.
        const auto filas =
            db_.filas(QStringLiteral("SELECT x.CodigoItem, x.Bodega FROM ExCatalogo x JOIN ") +
                          FuentePares(tecleados, valores) +
                          QStringLiteral(" ON x.CodigoItem = v.column2 AND x.Bodega = v.column3"),
                      valores);
        for (const QVariantList& f : filas) enCatalogo.insert(ClaveItemBodega(TextoDe(f[0]), TextoDe(f[1])));
    }
    // Lines are checked in IdxId order, so the refusal points at the first line whose pair is
    // missing.
    for (const LineaGuardada& l : lineas_)
        if (!enCatalogo.contains(ClaveItemBodega(porIdx_.value(l.idx).item, l.bodega)))
            rechaza(Resultado::SinCatalogo, MensajeSinCatalogo(porIdx_.value(l.idx).item), l.idx);

    // Issues and transfers take stock out: what the voucher delivers of a
    // pair, line by line, must stay within the stock now. A contract voucher
    // is held to its contract instead.
    if (transaccion != QLatin1String("DV") && !contrato_) {
        // One running total per pair, at the index indicePar gives it. Lines of one pair
        // delivering 3 and then 4 against a stock of 6: the first gives 3, which is allowed; the
        // second gives 7 > 6 and refuses that second line. The 1e-9 keeps a total equal to the
        // stock from being refused over rounding.
        QList<double> tomado(pares().size(), 0.0);
        for (const LineaGuardada& l : lineas_) {
            const int k = indicePar(l.item, l.bodega);
            tomado[k] += porIdx_.value(l.idx).despachada;
            if (tomado[k] > saldo(l.item, l.bodega) + 1e-9)
                rechaza(Resultado::SinSaldo, MensajeSinSaldo(), l.idx);
        }
    }
}

// Every line in one statement: each column a CASE on IdxId.
void PosteoEntrega::escribeLineas() {
    // With no lines there is nothing to set, and the IN list below would be empty.
    if (lineas_.isEmpty()) return;
    // Each column gets its own CASE fragment and its own value list. They are joined below in the
    // order their placeholders appear.
    QString despachada, serie, cantidad, valor, enLista;
    QVariantList vDespachada, vSerie, vCantidad, vValor, vIdx;
    for (const LineaGuardada& l : lineas_) {
        const FilaEntrega& f = porIdx_[l.idx];
        despachada += QStringLiteral(" WHEN ? THEN CAST(? AS DOUBLE PRECISION)");
        vDespachada << l.idx << f.despachada;
        serie += QStringLiteral(" WHEN ? THEN ?");
        vSerie << l.idx << f.serie;
        cantidad += QStringLiteral(" WHEN ? THEN CAST(? AS DOUBLE PRECISION)");
        // Rounded through float before binding, so 0.1 is written as 0.100000001490116…
        vCantidad << l.idx << double(float(f.cantidad));
        enLista += enLista.isEmpty() ? QStringLiteral("?") : QStringLiteral(", ?");
        vIdx << l.idx;
        if (contrato_) {
            const auto c = contrato_->linea(f.item);
            if (!c) {
                // The line keeps its value.
                respuesta_.avisos << MensajeSinContrato(f.item, contrato_->numero());
                // Only the value is skipped. This line's delivered quantity, serial, quantity and
                // IdxId were already added, so the line is still written.
                continue;
            }
            valor += QStringLiteral(" WHEN ? THEN CAST(? AS DOUBLE PRECISION)");
            vValor << l.idx << c->valor;
        } else {
            // Single precision, as the cost is kept on the line.
            valor += QStringLiteral(" WHEN ? THEN CAST(? AS DOUBLE PRECISION)");
            vValor << l.idx << double(float(costo(l.item, l.bodega)));
        }
    }
    // The order must match the placeholders: the three CASEs, then the value CASE, then NumeroDoc,
    // then the IN list. Existencia = 0 takes no value.
    const QVariantList valores = vDespachada + vSerie + vCantidad + vValor + QVariantList{numero_} + vIdx;
    db_.ejecuta(QStringLiteral("UPDATE MovimientoDetalle SET Existencia = 0, CanDespachada = CASE IdxId%1 "
                               "END, Serie = CASE IdxId%2 END, Cantidad = CASE IdxId%3 END, Valor = %4 "
                               "WHERE NumeroDoc = ? AND IdxId IN (%5)")
                    .arg(despachada, serie, cantidad,
                         valor.isEmpty() ? QStringLiteral("Valor")
                                         : QStringLiteral("CASE IdxId%1 ELSE Valor END").arg(valor),
                         enLista),
                valores);
}

void PosteoEntrega::cambiaEstado() {
    // The write only succeeds from "EN". If another connection posted first, no row matches, and
    // the refusal is thrown before the commit.
    if (db_.ejecuta(QStringLiteral("UPDATE MovimientoEncabezado SET FechaEntrega = ?, Estado = 'AC', "
                                   "UsuarioEntrega = ?, HoraEntrega = ? "
                                   "WHERE NumeroDoc = ? AND Estado = 'EN'"),
                    {ahora(), login_, ahora(), numero_}) != 1)
        rechaza(Resultado::YaPosteado, MensajeYaPosteado());
    // The hook runs only when lines were written and it is set.
    if (!lineas_.isEmpty() && trasLineas) trasLineas();
}

PosteoEntrega::Respuesta PosteoEntrega::postea(qint64 numero, const QList<FilaEntrega>& filas,
                                               const QString& login, const QDateTime& ahora) {
    numero_ = numero;
    login_ = login;
    porIdx_.clear();
    // Rows whose item is blank once trimmed are dropped. A later row with the same idx replaces
    // the earlier one.
    for (const FilaEntrega& f : filas)
        if (!f.item.trimmed().isEmpty()) porIdx_.insert(f.idx, f);
    try {
        corre(ahora);
    } catch (const Rechazo& r) {
        // The refusal's own Respuesta is returned, so warnings gathered before it are not.
        return r.respuesta;
    }
    return respuesta_;
}

}  // namespace korva
