/*
 * Fills in the posting steps of EsqueletoPosteo for one Documento, a set of table and column names
 * from which every statement here is built. leeLineas reads the lines and registers each costed
 * item–warehouse pair, and paresSoloBloqueo adds pairs that are locked but not costed. regla costs
 * each line from the S and C that saldo and costo give, escribeLineas writes every cost in one
 * UPDATE, and cambiaEstado moves the header from desde to hacia. postea stores the keys and login
 * that these steps read, then calls corre.
 */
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

// Entries stamp the authorising login and time. Their lines carry a warehouse but no type, and
// every line takes the Entrada rule.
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

// Transfers have no warehouse column on the lines. Every line is costed at the header's
// destination and also locked at its origin through paresSoloBloqueo.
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

// Receptions are keyed by order number and invoice on both header and lines. They alone name an
// origin order, whose header and lines are closed along with them.
Posteo::Documento Posteo::Recepciones() {
    Documento d;
    d.encabezado = QStringLiteral("Recepciones");
    d.numero = QStringLiteral("NumeroDoc");
    d.segunda = QStringLiteral("Factura");
    d.lineas = QStringLiteral("RecepcionesDetalle");
    d.numeroLineas = QStringLiteral("NumeroDoc");
    d.item = QStringLiteral("CodigoItem");
    d.bodega = QStringLiteral("Bodega");
    d.cantidad = QStringLiteral("CantidadRecibida");
    d.valor = QStringLiteral("Valor");
    d.descuento = QStringLiteral("Descuentos");
    d.iva = QStringLiteral("CodigoIva");
    d.catalogo = true;
    d.fletes = {QStringLiteral("ValorFleteProveedor"), QStringLiteral("ValorFleteTerceros")};
    d.otros = QStringLiteral("Otros");
    d.costo = QStringLiteral("CostoSegundaMoneda");
    d.estadoLineas = QStringLiteral("Estado");
    d.regla = Regla::Recepcion;
    d.desde = QStringLiteral("RE");
    d.usuarioPosteo = QStringLiteral("UsuarioAutorizo");
    d.fechaPosteo = QStringLiteral("FechaAutorizo");
    d.origen = QStringLiteral("Compras");
    d.lineasOrigen = QStringLiteral("ComprasDetalle");
    // The order line a line stands for: the one it recorded, or, on a line
    // stored before lines recorded theirs, the order line at its position.
    d.idxOrigen = QStringLiteral("COALESCE(IdxIdCompra, IdxId)");
    return d;
}

QString Posteo::MensajeSinItem(const QString& item) {
    return QStringLiteral("Error de busqueda, no se localizo el Item para actualizacion ==>") + item;
}

QString Posteo::MensajeSinIva(const QString& codigo) {
    return QStringLiteral("No se localizo el IVA ==> ") + codigo + QStringLiteral(" Para Calculo de Fletes");
}

QString Posteo::MensajeSinLineas() {
    return QStringLiteral("La recepcion no tiene lineas grabadas, Verifique");
}

Posteo::Posteo(Db& db, Documento documento) : EsqueletoPosteo(db), doc_(std::move(documento)) {}

// Worked: Ajuste type "C" with S 10, C 5, Q 4, V 6 gives |50 − 24| / 6 ≈ 4.33, and any other type
// gives (50 + 24) / 14 ≈ 5.29. Entrada with S −3 drops S to 0, so the cost is Q×V / Q = V.
double Posteo::Costo(Regla regla, const QString& tipo, double s, double c, double q, double v) {
    // S and C are cut to float and multiplied in float, so S×C matches single-precision stock
    // figures; Q and V stay double.
    float sf = float(s);
    const float cf = float(c);
    if (regla == Regla::Entrada && sf < 0) sf = 0;
    const double sc = double(sf * cf);  // single precision, as the stock figures are
    const double S = sf;
    if (regla == Regla::Ajuste) {
        if (tipo == QLatin1String("C")) return S - q > 0 ? std::fabs((sc - q * v) / (S - q)) : 0.0;
        return S + q > 0 ? (sc + q * v) / (S + q) : 0.0;
    }
    // Entrada and Traslado exclude only an S + Q equal to 0; a negative sum still divides.
    return S + q != 0 ? (sc + q * v) / (S + q) : 0.0;
}

// Worked: S 10, C 5, Q 5, L 30, shares 5 give (50 + 30 + 5) / 15 ≈ 5.67. With S −5 and Q 5 the sum
// is 0, so the cost is (30 + 5) / 5 = 7.
double Posteo::CostoRecepcion(double s, double c, double q, double l, double partes) {
    const float sf = float(s);
    const double sc = double(sf * float(c));  // single precision, as the stock figures are
    const double S = sf;
    // Stock that cancels the quantity received leaves nothing to average
    // with: the line's own cost.
    if (S + q == 0) return q != 0 ? (l + partes) / q : 0.0;
    return (sc + l + partes) / (S + q);
}

// With alias "d" and second key Factura this gives "d.NumeroDoc = ? AND d.Factura = ?". The second
// key uses one column name on header and lines, and valoresClave binds numero_ then segunda_ in
// the same order.
QString Posteo::clave(const QString& numero, const QString& alias) const {
    const QString a = alias.isEmpty() ? QString() : alias + QLatin1Char('.');
    QString w = a + numero + QStringLiteral(" = ?");
    if (!doc_.segunda.isEmpty()) w += QStringLiteral(" AND ") + a + doc_.segunda + QStringLiteral(" = ?");
    return w;
}

QVariantList Posteo::valoresClave() const {
    QVariantList v{numero_};
    if (!doc_.segunda.isEmpty()) v << segunda_;
    return v;
}

QString Posteo::columnaEncabezado(const QString& columna) {
    return db_
        .valor(QStringLiteral("SELECT %1 FROM %2 WHERE %3").arg(columna, doc_.encabezado, clave(doc_.numero)),
               valoresClave())
        .toString();
}

// Columns 0 to 5 keep fixed positions, with '' selected where the document has no warehouse or
// type. Optional columns follow in order: descuento, the three VAT columns, then catalogo. For a
// reception that puts Descuento at 6, CodigoIva 7, Porcentaje 8, SinIva 9 and SinItem 10. The loop
// below advances k in that same order, so both must change together.
void Posteo::leeLineas() {
    lineas_.clear();
    // Read once per posting, not per line; every line of a document without a line warehouse takes
    // this value.
    const QString bodegaFija =
        doc_.bodegaEncabezado.isEmpty() ? QString() : columnaEncabezado(doc_.bodegaEncabezado);
    QString columnas =
        QStringLiteral("d.IdxId, d.%1 AS Item, %2 AS Bodega, %3 AS Tipo, d.%4 AS Cantidad, d.%5 AS Valor")
            .arg(doc_.item, doc_.bodega.isEmpty() ? QStringLiteral("''") : QStringLiteral("d.") + doc_.bodega,
                 doc_.tipo.isEmpty() ? QStringLiteral("''") : QStringLiteral("d.") + doc_.tipo, doc_.cantidad,
                 doc_.valor);
    QString uniones;
    if (!doc_.descuento.isEmpty()) columnas += QStringLiteral(", d.%1 AS Descuento").arg(doc_.descuento);
    if (!doc_.iva.isEmpty()) {
        columnas += QStringLiteral(
                        ", d.%1 AS CodigoIva, i.Porcentaje AS Porcentaje,"
                        " CASE WHEN i.CodigoIva IS NULL THEN 1 ELSE 0 END AS SinIva")
                        .arg(doc_.iva);
        // The LEFT JOINs keep a line whose VAT code or item has no row, turning the gap into
        // SinIva or SinItem for reglaRecepcion to refuse, instead of dropping the line.
        uniones += QStringLiteral(" LEFT JOIN Iva i ON i.CodigoIva = d.%1").arg(doc_.iva);
    }
    if (doc_.catalogo) {
        columnas += QStringLiteral(", CASE WHEN c.CodigoItem IS NULL THEN 1 ELSE 0 END AS SinItem");
        uniones += QStringLiteral(" LEFT JOIN Catalogo c ON c.CodigoItem = d.%1").arg(doc_.item);
    }
    const QString sql =
        QStringLiteral("SELECT %1 FROM %2 d%3 WHERE %4 ORDER BY d.IdxId")
            .arg(columnas, doc_.lineas, uniones, clave(doc_.numeroLineas, QStringLiteral("d")));
    // Read whole, so the statement stays prepared for the next posting: the
    // columns in the order written above.
    for (const QVariantList& f : db_.filas(sql, valoresClave())) {
        Linea l;
        l.idx = EnteroDe(f[0]);
        l.item = TextoDe(f[1]);
        l.bodega = doc_.bodega.isEmpty() ? bodegaFija : TextoDe(f[2]);
        l.tipo = TextoDe(f[3]);
        l.cantidad = NumeroDe(f[4]);
        l.valor = NumeroDe(f[5]);
        int k = 6;
        if (!doc_.descuento.isEmpty()) l.descuento = NumeroDe(f[k++]);
        if (!doc_.iva.isEmpty()) {
            l.codigoIva = TextoDe(f[k++]);
            l.porcentaje = NumeroDe(f[k++]);
            l.sinIva = EnteroDe(f[k++]) != 0;
        }
        if (doc_.catalogo) l.sinItem = EnteroDe(f[k++]) != 0;
        // A line with no item is left out entirely: it is not returned, costed, written or locked.
        if (l.item.isEmpty()) continue;
        // A reception line that receives nothing moves no stock: it is
        // neither costed nor locked.
        l.posteada = doc_.regla != Regla::Recepcion || l.cantidad > 0;
        lineas_.append(l);
        if (l.posteada) agregaPar(l.item, l.bodega);
    }
}

// For transfers, pairs every line's item with the header's origin warehouse, which is read once.
// Documents naming no bodegaSalida answer an empty list.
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
    // The hook runs before any cost is worked out, for receptions too.
    if (trasBloqueo) trasBloqueo(numero_);
    if (doc_.regla == Regla::Recepcion) return reglaRecepcion();
    for (Linea& l : lineas_) {
        l.saldo = saldo(l.item, l.bodega);
        l.costoActual = costo(l.item, l.bodega);
        l.costo = Costo(doc_.regla, l.tipo, l.saldo, l.costoActual, l.cantidad, l.valor);
    }
}

// All or nothing: every line's item and VAT rate are there before any
// figure is worked out; the first that is not refuses the whole posting.
void Posteo::reglaRecepcion() {
    // The empty-document check comes before the per-line checks. Lines that receive nothing are
    // checked as well.
    if (lineas_.isEmpty()) throw PosteoRechazado(MensajeSinLineas());
    for (const Linea& l : lineas_) {
        if (l.sinItem) throw PosteoRechazado(MensajeSinItem(l.item));
        if (l.sinIva) throw PosteoRechazado(MensajeSinIva(l.codigoIva));
    }
    // A non-zero IvaEnCostoItem adds each line's VAT rate into L below.
    const bool ivaEnCosto = db_.valor(QStringLiteral("SELECT IvaEnCostoItem FROM Parametros")).toInt() != 0;
    QStringList montos = doc_.fletes;
    montos << doc_.otros;
    // For receptions this builds "SELECT COALESCE(ValorFleteProveedor, 0),
    // COALESCE(ValorFleteTerceros, 0), COALESCE(Otros, 0)". The freight columns come first and are
    // summed into fletes; the other costs come last, at index fletes.size().
    QString sql = QStringLiteral("SELECT ");
    for (int k = 0; k < montos.size(); ++k)
        sql += (k ? QStringLiteral(", ") : QString()) + QStringLiteral("COALESCE(%1, 0)").arg(montos[k]);
    const auto filas = db_.filas(
        sql + QStringLiteral(" FROM %1 WHERE %2").arg(doc_.encabezado, clave(doc_.numero)), valoresClave());
    double fletes = 0, otros = 0;
    // With no header row, freight and other costs stay 0, so nothing is spread.
    if (!filas.isEmpty()) {
        for (int k = 0; k < doc_.fletes.size(); ++k) fletes += filas[0].at(k).toDouble();
        otros = filas[0].at(doc_.fletes.size()).toDouble();
    }
    double total = 0, cantidades = 0;
    for (Linea& l : lineas_) {
        // Worked: Q 10, V 20 and discount 5 give L 190; with VAT in cost at 19 percent, L is
        // 226.1. The totals also count lines with Q ≤ 0.
        l.valorLinea = l.cantidad * l.valor * (1 - l.descuento / 100);
        if (ivaEnCosto) l.valorLinea *= 1 + l.porcentaje / 100;
        total += l.valorLinea;
        cantidades += l.cantidad;
    }
    // A freight of 10 with other costs of -10 spreads nothing.
    const bool reparte = fletes + otros > 0;
    for (Linea& l : lineas_) {
        double parte = 0;
        // Worked: freight 30 and other costs 10 over an L total of 200. A line with L 50 takes a
        // share of 0.25, so flete is 7.5 and otros 2.5, and it passes 10 to CostoRecepcion.
        if (reparte && total != 0)
            parte = l.valorLinea / total;
        else if (reparte && cantidades != 0)
            parte = l.cantidad / cantidades;  // lines without value: by quantity
        l.flete = fletes * parte;
        l.otros = otros * parte;
        // Uncosted lines keep their shares in the returned lines but get no S, C or cost.
        if (!l.posteada) continue;
        l.saldo = saldo(l.item, l.bodega);
        l.costoActual = costo(l.item, l.bodega);
        l.costo = CostoRecepcion(l.saldo, l.costoActual, l.cantidad, l.valorLinea, l.flete + l.otros);
    }
}

// Writes every cost in one UPDATE, where each costed line adds "WHEN its IdxId THEN its cost". The
// bound values go idx, cost, idx, cost…, then hacia when line states are set, then the key values:
// the order in which the placeholders appear. Lines not listed keep their stored cost through
// ELSE.
void Posteo::escribeLineas() {
    QString casos;
    QVariantList costos;
    for (const Linea& l : lineas_) {
        if (!l.posteada) continue;
        casos += QStringLiteral(" WHEN ? THEN CAST(? AS DOUBLE PRECISION)");
        costos << l.idx << l.costo;
    }
    // With no costed line nothing is written, line states included.
    if (casos.isEmpty()) return;
    QString estado;
    if (!doc_.estadoLineas.isEmpty()) {
        // The lines costed are the lines above 0.
        estado = QStringLiteral(", %1 = CASE WHEN %2 > 0 THEN ? ELSE %1 END")
                     .arg(doc_.estadoLineas, doc_.cantidad);
        costos << doc_.hacia;
    }
    costos << valoresClave();
    db_.ejecuta(QStringLiteral("UPDATE %1 SET %2 = CASE IdxId%3 ELSE %2 END%4 WHERE %5")
                    .arg(doc_.lineas, doc_.costo, casos, estado, clave(doc_.numeroLineas)),
                costos);
}

void Posteo::cambiaEstado() {
    // Values are bound in the statement's order: hacia, the login cut to 10 characters, the time,
    // the key values, then desde for the guard.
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
    valores << valoresClave() << doc_.desde;
    // Because of the Estado = desde guard, a header already moved by another workstation matches
    // no row, and EstadoDistinto is thrown.
    if (db_.ejecuta(QStringLiteral("UPDATE %1 SET %2 WHERE %3 AND Estado = ?")
                        .arg(doc_.encabezado, sets, clave(doc_.numero)),
                    valores) != 1)
        throw EstadoDistinto(doc_.desde);
    // Only receptions name an origin. The order header is matched by the header key's column name
    // and the number alone, without the invoice.
    if (doc_.origen.isEmpty()) return;
    // The first posting closes the order, whatever it still waits for, and
    // every order line a line of the document stands for, received or not.
    db_.ejecuta(QStringLiteral("UPDATE %1 SET Estado = ? WHERE %2 = ?").arg(doc_.origen, doc_.numero),
                {doc_.hacia, numero_});
    if (doc_.lineasOrigen.isEmpty()) return;
    // The outer UPDATE binds hacia and the order number; the key values that follow feed the
    // subquery over the document's lines. That subquery keeps only lines with an origin index and
    // a non-empty item.
    QVariantList v{doc_.hacia, numero_};
    v << valoresClave();
    // PostgreSQL reads the document's lines once into a list of order lines:
    // as a semi join it guessed one line each side and read all the
    // document's lines again for every order line.
    const QString en = db_.esPostgres() ? QStringLiteral(
                                              "= ANY(ARRAY(SELECT %1 FROM %2 WHERE %3 "
                                              "AND %1 IS NOT NULL AND %4 IS NOT NULL AND %4 <> ''))")
                                        : QStringLiteral(
                                              "IN (SELECT %1 FROM %2 WHERE %3 "
                                              "AND %1 IS NOT NULL AND %4 IS NOT NULL AND %4 <> '')");
    db_.ejecuta(QStringLiteral("UPDATE %1 SET Estado = ? WHERE %2 = ? AND IdxId %3")
                    .arg(doc_.lineasOrigen, doc_.numero,
                         en.arg(doc_.idxOrigen, doc_.lineas, clave(doc_.numeroLineas), doc_.item)),
                v);
}

QList<Posteo::Linea> Posteo::postea(qint64 numero, const QString& segunda, const QString& login,
                                    const QDateTime& ahora) {
    segunda_ = segunda;
    return postea(numero, login, ahora);
}

QList<Posteo::Linea> Posteo::postea(qint64 numero, const QString& login, const QDateTime& ahora) {
    // These members are set before corre, because the overrides it reaches read numero_, segunda_
    // and login_ through valoresClave and cambiaEstado.
    numero_ = numero;
    login_ = login;
    corre(ahora);
    // Returns lineas_ as the steps left it: every line with an item, costed or not.
    return lineas_;
}

}  // namespace korva
