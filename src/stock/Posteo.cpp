#include "stock/Posteo.h"

#include <QMap>
#include <QSet>
#include <algorithm>
#include <cmath>

#include "stock/Bloqueo.h"

namespace korva {

EstadoDistinto::EstadoDistinto(const QString& esperado)
    : DbError(QStringLiteral("El documento ya no está en estado %1: otra estación lo cambió").arg(esperado)) {
}

Posteo::Documento Posteo::Ajustes() {
    Documento d;
    d.encabezado = QStringLiteral("Ajustes");
    d.numero = QStringLiteral("Numero");
    d.lineas = QStringLiteral("AjustesDetalle");
    d.numeroLineas = QStringLiteral("Numero");
    d.item = QStringLiteral("Referencia");
    d.bodega = QStringLiteral("Bodega");
    d.tipo = QStringLiteral("Tipo");
    d.costo = QStringLiteral("ValorSegundaMoneda");
    d.regla = Regla::Ajuste;
    d.desde = QStringLiteral("AU");
    return d;
}

Posteo::Documento Posteo::Entradas() {
    Documento d;
    d.encabezado = QStringLiteral("Traslados");
    d.numero = QStringLiteral("NumeroDoc");
    d.lineas = QStringLiteral("TrasladosDetalle");
    d.numeroLineas = QStringLiteral("NumeroDoc");
    d.item = QStringLiteral("CodigoItem");
    d.bodega = QStringLiteral("Bodega");
    d.costo = QStringLiteral("ValorSegunaMoneda");
    d.regla = Regla::Entrada;
    d.desde = QStringLiteral("IN");
    d.usuarioPosteo = QStringLiteral("Autorizo");
    d.fechaPosteo = QStringLiteral("FechaAutorizo");
    return d;
}

Posteo::Documento Posteo::Traslados() {
    Documento d;
    d.encabezado = QStringLiteral("TrasBodega");
    d.numero = QStringLiteral("NumeroDoc");
    d.lineas = QStringLiteral("TrasBodegaDetalle");
    d.numeroLineas = QStringLiteral("NumeroDoc");
    d.item = QStringLiteral("CodigoItem");
    d.bodegaEncabezado = QStringLiteral("BodegaDestino");
    d.bodegaSalida = QStringLiteral("BodegaOrigen");
    d.costo = QStringLiteral("ValorSegundaMoneda");
    d.regla = Regla::Traslado;
    d.desde = QStringLiteral("IN");
    return d;
}

Posteo::Posteo(Db& db, Documento documento) : db_(db), doc_(std::move(documento)) {}

double Posteo::Costo(Regla regla, const QString& tipo, double s, double c, double q, double v) {
    float sf = float(s);
    const float cf = float(c);
    if (regla == Regla::Entrada && sf < 0) sf = 0;
    const double sc = double(sf * cf);  // single precision, as the stock figures are
    const double S = sf;
    if (regla == Regla::Ajuste) {
        if (tipo == QLatin1String("C")) return S - q > 0 ? std::fabs((sc - q * v) / (S - q)) : 0.0;
        return S + q > 0 ? (sc + q * v) / (S + q) : 0.0;
    }
    return S + q != 0 ? (sc + q * v) / (S + q) : 0.0;
}

QList<Posteo::Linea> Posteo::leeLineas(qint64 numero) {
    QString bodegaFija;
    if (!doc_.bodegaEncabezado.isEmpty())
        bodegaFija = db_.valor(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?")
                                   .arg(doc_.bodegaEncabezado, doc_.encabezado, doc_.numero),
                               {numero})
                         .toString();
    const QString sql =
        QStringLiteral(
            "SELECT IdxId, %1 AS Item, %2 AS Bodega, %3 AS Tipo, Cantidad, Valor"
            " FROM %4 WHERE %5 = ? ORDER BY IdxId")
            .arg(doc_.item, doc_.bodega.isEmpty() ? QStringLiteral("''") : doc_.bodega,
                 doc_.tipo.isEmpty() ? QStringLiteral("''") : doc_.tipo, doc_.lineas, doc_.numeroLineas);
    QList<Linea> lineas;
    Consulta rs = db_.consulta(sql, {numero});
    while (rs.next()) {
        Linea l;
        l.idx = rs.entero(QStringLiteral("IdxId"));
        l.item = rs.texto(QStringLiteral("Item"));
        l.bodega = doc_.bodega.isEmpty() ? bodegaFija : rs.texto(QStringLiteral("Bodega"));
        l.tipo = rs.texto(QStringLiteral("Tipo"));
        l.cantidad = rs.numero(QStringLiteral("Cantidad"));
        l.valor = rs.numero(QStringLiteral("Valor"));
        if (!l.item.isEmpty()) lineas.append(l);
    }
    return lineas;
}

void Posteo::bloquea(QList<QPair<QString, QString>> pares, const QList<Linea>& lineas, qint64 numero) {
    if (!doc_.bodegaSalida.isEmpty()) {
        const QString salida = db_.valor(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?")
                                             .arg(doc_.bodegaSalida, doc_.encabezado, doc_.numero),
                                         {numero})
                                   .toString();
        QSet<QPair<QString, QString>> hay;
        for (const auto& par : pares) hay.insert(ClaveItemBodega(par.first, par.second));
        for (const Linea& l : lineas)
            if (!hay.contains(ClaveItemBodega(l.item, salida))) {
                hay.insert(ClaveItemBodega(l.item, salida));
                pares.append({l.item, salida});
            }
    }
    // The routine takes them in the one order every posting uses.
    BloqueaItemsBodegas(db_, pares);
}

void Posteo::leeSaldos(const QList<QPair<QString, QString>>& pares, const QDateTime& ahora, QList<double>& s,
                       QList<double>& c) {
    LeeSaldosCostos(db_, pares, ahora, s, c);
}

void Posteo::escribe(qint64 numero, const QList<Linea>& lineas, const QString& login,
                     const QDateTime& ahora) {
    QString sets = QStringLiteral("Estado = ?");
    QVariantList valores{doc_.hacia};
    if (!doc_.usuarioPosteo.isEmpty()) {
        sets += QStringLiteral(", %1 = ?").arg(doc_.usuarioPosteo);
        valores << login.left(10);
    }
    if (!doc_.fechaPosteo.isEmpty()) {
        sets += QStringLiteral(", %1 = ?").arg(doc_.fechaPosteo);
        valores << ahora;
    }
    valores << numero << doc_.desde;
    if (db_.ejecuta(QStringLiteral("UPDATE %1 SET %2 WHERE %3 = ? AND Estado = ?")
                        .arg(doc_.encabezado, sets, doc_.numero),
                    valores) != 1)
        throw EstadoDistinto(doc_.desde);
    if (lineas.isEmpty()) return;
    QString casos;
    QVariantList costos;
    for (const Linea& l : lineas) {
        casos += QStringLiteral(" WHEN ? THEN CAST(? AS DOUBLE PRECISION)");
        costos << l.idx << l.costo;
    }
    costos << numero;
    db_.ejecuta(QStringLiteral("UPDATE %1 SET %2 = CASE IdxId%3 ELSE %2 END WHERE %4 = ?")
                    .arg(doc_.lineas, doc_.costo, casos, doc_.numeroLineas),
                costos);
}

QList<Posteo::Linea> Posteo::postea(qint64 numero, const QString& login, const QDateTime& ahora) {
    QList<Linea> lineas;
    enTransaccion(db_, [&] {
        lineas = leeLineas(numero);
        // One entry per pair, in item-then-warehouse order, with the codes as
        // the first line wrote them.
        QMap<QPair<QString, QString>, int> indice;
        QList<QPair<QString, QString>> pares;
        for (const Linea& l : lineas)
            if (!indice.contains(ClaveItemBodega(l.item, l.bodega)))
                indice.insert(ClaveItemBodega(l.item, l.bodega), -1);
        pares.resize(indice.size());
        int orden = 0;
        for (int& k : indice) k = orden++;
        for (const Linea& l : lineas) {
            QPair<QString, QString>& par = pares[indice.value(ClaveItemBodega(l.item, l.bodega))];
            if (par.first.isEmpty()) par = {l.item, l.bodega};
        }
        if (conBloqueos) bloquea(pares, lineas, numero);
        // Every line starts from the stock before this document: it is read
        // once per pair, while the document does not count yet.
        QList<double> s, c;
        leeSaldos(pares, ahora, s, c);
        if (trasBloqueo) trasBloqueo(numero);
        for (Linea& l : lineas) {
            const int k = indice.value(ClaveItemBodega(l.item, l.bodega));
            l.saldo = s[k];
            l.costoActual = c[k];
            l.costo = Costo(doc_.regla, l.tipo, l.saldo, l.costoActual, l.cantidad, l.valor);
        }
        escribe(numero, lineas, login, ahora);
    });
    return lineas;
}

}  // namespace korva
