#include "stock/Posteo.h"

#include <QMap>
#include <QSet>
#include <cmath>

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

namespace {
// Codes compare as the database compares them: without regard to case.
QPair<QString, QString> Clave(const QString& item, const QString& bodega) {
    return {item.toUpper(), bodega.toUpper()};
}
}  // namespace

void Posteo::bloquea(const QList<QPair<QString, QString>>& pares) {
    if (!db_.esPostgres() || pares.isEmpty()) return;  // SQLite: BEGIN IMMEDIATE holds the database
    QStringList condiciones;
    QVariantList valores;
    for (const auto& [item, bodega] : pares) {
        condiciones << QStringLiteral("(CodigoItem = ? AND Bodega = ?)");
        valores << item << bodega;
    }
    Consulta rs = db_.consulta(QStringLiteral("SELECT CodigoItem, Bodega FROM Existencias WHERE ") +
                                   condiciones.join(QStringLiteral(" OR ")) +
                                   QStringLiteral(" ORDER BY CodigoItem, Bodega FOR UPDATE"),
                               valores);
    QSet<QPair<QString, QString>> conFila;
    while (rs.next())
        conFila.insert(Clave(rs.texto(QStringLiteral("CodigoItem")), rs.texto(QStringLiteral("Bodega"))));
    // A pair without a row is locked by its name, after every row lock and in
    // the same order, so two postings never wait on each other in a circle.
    QStringList sinFila;
    QVariantList nombres;
    for (const auto& par : pares)
        if (!conFila.contains(Clave(par.first, par.second))) {
            sinFila << QStringLiteral("(?)");
            nombres << par.first.toUpper() + QLatin1Char('\x1f') + par.second.toUpper();
        }
    if (sinFila.isEmpty()) return;
    db_.consulta(QStringLiteral("SELECT pg_advisory_xact_lock(19283, hashtext(CAST(v.column1 AS text)))"
                                " FROM (VALUES ") +
                     sinFila.join(QStringLiteral(", ")) + QStringLiteral(") AS v"),
                 nombres);
}

void Posteo::leeSaldos(const QList<QPair<QString, QString>>& pares, const QDateTime& ahora, QList<double>& s,
                       QList<double>& c) {
    s = QList<double>(pares.size(), 0.0);
    c = QList<double>(pares.size(), 0.0);
    if (pares.isEmpty()) return;
    QStringList partes;
    QVariantList valores;
    for (int k = 0; k < pares.size(); ++k) {
        partes << QStringLiteral(
            "SELECT CAST(? AS INTEGER) AS K, SaldoItem(?, ?, ?) AS S,"
            " COALESCE(CostoItem(?, ?, ?), 0) AS C");
        valores << k << pares[k].first << pares[k].second << ahora << pares[k].first << pares[k].second
                << ahora;
    }
    Consulta rs = db_.consulta(partes.join(QStringLiteral(" UNION ALL ")), valores);
    while (rs.next()) {
        const int k = rs.entero(QStringLiteral("K"));
        s[k] = rs.numero(QStringLiteral("S"));
        c[k] = rs.numero(QStringLiteral("C"));
    }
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
            if (!indice.contains(Clave(l.item, l.bodega))) indice.insert(Clave(l.item, l.bodega), -1);
        pares.resize(indice.size());
        int orden = 0;
        for (int& k : indice) k = orden++;
        for (const Linea& l : lineas) {
            QPair<QString, QString>& par = pares[indice.value(Clave(l.item, l.bodega))];
            if (par.first.isEmpty()) par = {l.item, l.bodega};
        }
        if (conBloqueos) bloquea(pares);
        // Every line starts from the stock before this document: it is read
        // once per pair, while the document does not count yet.
        QList<double> s, c;
        leeSaldos(pares, ahora, s, c);
        if (trasBloqueo) trasBloqueo(numero);
        for (Linea& l : lineas) {
            const int k = indice.value(Clave(l.item, l.bodega));
            l.saldo = s[k];
            l.costoActual = c[k];
            l.costo = Costo(doc_.regla, l.tipo, l.saldo, l.costoActual, l.cantidad, l.valor);
        }
        escribe(numero, lineas, login, ahora);
    });
    return lineas;
}

}  // namespace korva
