#include "stock/Posteo.h"

#include <cmath>

#include "platform/Db.h"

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

Posteo::Posteo(Db& db, Documento documento) : EsqueletoPosteo(db), doc_(std::move(documento)) {}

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

QString Posteo::columnaEncabezado(const QString& columna) {
    return db_
        .valor(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?").arg(columna, doc_.encabezado, doc_.numero),
               {numero_})
        .toString();
}

void Posteo::leeLineas() {
    lineas_.clear();
    const QString bodegaFija =
        doc_.bodegaEncabezado.isEmpty() ? QString() : columnaEncabezado(doc_.bodegaEncabezado);
    const QString sql =
        QStringLiteral(
            "SELECT IdxId, %1 AS Item, %2 AS Bodega, %3 AS Tipo, Cantidad, Valor"
            " FROM %4 WHERE %5 = ? ORDER BY IdxId")
            .arg(doc_.item, doc_.bodega.isEmpty() ? QStringLiteral("''") : doc_.bodega,
                 doc_.tipo.isEmpty() ? QStringLiteral("''") : doc_.tipo, doc_.lineas, doc_.numeroLineas);
    Consulta rs = db_.consulta(sql, {numero_});
    while (rs.next()) {
        Linea l;
        l.idx = rs.entero(QStringLiteral("IdxId"));
        l.item = rs.texto(QStringLiteral("Item"));
        l.bodega = doc_.bodega.isEmpty() ? bodegaFija : rs.texto(QStringLiteral("Bodega"));
        l.tipo = rs.texto(QStringLiteral("Tipo"));
        l.cantidad = rs.numero(QStringLiteral("Cantidad"));
        l.valor = rs.numero(QStringLiteral("Valor"));
        if (l.item.isEmpty()) continue;
        lineas_.append(l);
        agregaPar(l.item, l.bodega);
    }
}

QList<QPair<QString, QString>> Posteo::paresSoloBloqueo() {
    QList<QPair<QString, QString>> salida;
    if (doc_.bodegaSalida.isEmpty()) return salida;
    const QString bodega = columnaEncabezado(doc_.bodegaSalida);
    for (const Linea& l : lineas_) salida.append({l.item, bodega});
    return salida;
}

// Every line starts from the stock before this document: it was read once per
// pair, while the document does not count yet.
void Posteo::regla() {
    if (trasBloqueo) trasBloqueo(numero_);
    for (Linea& l : lineas_) {
        l.saldo = saldo(l.item, l.bodega);
        l.costoActual = costo(l.item, l.bodega);
        l.costo = Costo(doc_.regla, l.tipo, l.saldo, l.costoActual, l.cantidad, l.valor);
    }
}

void Posteo::escribeLineas() {
    if (lineas_.isEmpty()) return;
    QString casos;
    QVariantList costos;
    for (const Linea& l : lineas_) {
        casos += QStringLiteral(" WHEN ? THEN CAST(? AS DOUBLE PRECISION)");
        costos << l.idx << l.costo;
    }
    costos << numero_;
    db_.ejecuta(QStringLiteral("UPDATE %1 SET %2 = CASE IdxId%3 ELSE %2 END WHERE %4 = ?")
                    .arg(doc_.lineas, doc_.costo, casos, doc_.numeroLineas),
                costos);
}

void Posteo::cambiaEstado() {
    QString sets = QStringLiteral("Estado = ?");
    QVariantList valores{doc_.hacia};
    if (!doc_.usuarioPosteo.isEmpty()) {
        sets += QStringLiteral(", %1 = ?").arg(doc_.usuarioPosteo);
        valores << login_.left(10);
    }
    if (!doc_.fechaPosteo.isEmpty()) {
        sets += QStringLiteral(", %1 = ?").arg(doc_.fechaPosteo);
        valores << ahora();
    }
    valores << numero_ << doc_.desde;
    if (db_.ejecuta(QStringLiteral("UPDATE %1 SET %2 WHERE %3 = ? AND Estado = ?")
                        .arg(doc_.encabezado, sets, doc_.numero),
                    valores) != 1)
        throw EstadoDistinto(doc_.desde);
}

QList<Posteo::Linea> Posteo::postea(qint64 numero, const QString& login, const QDateTime& ahora) {
    numero_ = numero;
    login_ = login;
    corre(ahora);
    return lineas_;
}

}  // namespace korva
