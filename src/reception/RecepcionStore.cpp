#include "reception/RecepcionStore.h"

#include <algorithm>
#include <cmath>

#include "comun/Estado.h"
#include "comun/Rutinas.h"
#include "comun/Textos.h"
#include "patterns/ReporteStore.h"
#include "platform/Numero.h"
#include "platform/Reloj.h"
#include "stock/Existencias.h"
#include "stock/ItemBodega.h"

namespace korva {

namespace {

// The order line a reception line stands for: the one it recorded, or, on a
// line stored before it recorded one, the order line at its own position.
QString LineaOrden(const char* t) {
    return QStringLiteral("COALESCE(%1.IdxIdCompra, %1.IdxId)").arg(QLatin1String(t));
}

const QStringList kColumnas = {QStringLiteral("CodigoItem"),       QStringLiteral("Bodega"),
                               QStringLiteral("CantidadPedida"),   QStringLiteral("CantidadRecibida"),
                               QStringLiteral("ExistenciaPrevia"), QStringLiteral("Estado"),
                               QStringLiteral("Requisicion"),      QStringLiteral("Descuentos"),
                               QStringLiteral("CodigoIva"),        QStringLiteral("Valor"),
                               QStringLiteral("Componente"),       QStringLiteral("CostoGasto"),
                               QStringLiteral("IdxIdCompra")};

// The unseen values of a row, from an order line or a stored line.
QVariantMap Ocultos(const Consulta& rs, bool guardada) {
    QVariantMap m;
    m.insert(QStringLiteral("Requisicion"), rs.value(QStringLiteral("Requisicion")));
    m.insert(QStringLiteral("Descuentos"), rs.value(QStringLiteral("Descuentos")));
    m.insert(QStringLiteral("CodigoIva"), rs.texto(QStringLiteral("CodigoIva")));
    m.insert(QStringLiteral("Valor"), rs.value(QStringLiteral("Valor")));
    m.insert(QStringLiteral("Componente"), rs.texto(QStringLiteral("Componente")));
    m.insert(QStringLiteral("CostoGasto"), rs.entero(QStringLiteral("CostoGasto")));
    if (guardada) {
        // The order line the stored line stands for travels with the row
        // through Ctrl+I and Ctrl+D and is written with it.
        m.insert(QStringLiteral("IdxIdCompra"), rs.value(QStringLiteral("LineaOrden")));
        m.insert(QStringLiteral("ExistenciaPrevia"), rs.value(QStringLiteral("ExistenciaPrevia")));
        m.insert(QStringLiteral("Estado"), rs.value(QStringLiteral("Estado")));
        m.insert(RecepcionStore::kCargada, rs.numero(QStringLiteral("CantidadRecibida")));
    } else {
        m.insert(QStringLiteral("IdxIdCompra"), rs.value(QStringLiteral("IdxId")));
    }
    return m;
}

}  // namespace

const QString RecepcionStore::kCargada = QStringLiteral("Cargada");

double RecepcionStore::Pendiente(double pedida, double recibido) { return std::max(0.0, pedida - recibido); }

DefinicionDocumento RecepcionStore::Definicion() {
    return {.tablaEncabezado = QStringLiteral("Recepciones"),
            .tablaLineas = QStringLiteral("RecepcionesDetalle"),
            .columnasLineas = kColumnas,
            .noAnulables = {QStringLiteral("AC"), QStringLiteral("AN")},
            .textosEstado = {{QStringLiteral("AC"), QStringLiteral("ESTADO: Actualizado")},
                             {QStringLiteral("RE"), QStringLiteral("ESTADO: Recepcionado")},
                             {QStringLiteral("IN"), QStringLiteral("ESTADO: Ingresado")},
                             {QStringLiteral("AN"), QStringLiteral("ESTADO: Anulado")}},
            .segundaClave = QStringLiteral("Factura"),
            .estadosEditables = {QStringLiteral("IN"), QStringLiteral("RE")},
            .tablaNavegacion = QStringLiteral("Compras")};
}

RecepcionStore::RecepcionStore(Db& db)
    : DocumentoStore(Definicion(), db),
      cabeza_(db, QStringLiteral("Recepciones"), {QStringLiteral("NumeroDoc"), QStringLiteral("Factura")}),
      compras_(db, QStringLiteral("Compras"), {QStringLiteral("NumeroDoc")}),
      lineas_(db, QStringLiteral("RecepcionesDetalle"),
              {QStringLiteral("NumeroDoc"), QStringLiteral("Factura")}, kColumnas) {
    lineas_.pasaHuecos();
}

std::optional<DocumentoMostrado> RecepcionStore::leeNavegado(qint64 numero) const {
    DocumentoMostrado d;
    d.numero = numero;
    d.encabezado = compras_.busca({numero});
    if (d.encabezado.isEmpty()) return std::nullopt;
    return d;
}

std::optional<DocumentoMostrado> RecepcionStore::ultima() const {
    const QSqlRecord r = cabeza_.ultimo();
    if (r.isEmpty()) return std::nullopt;
    return lee(r.value(QStringLiteral("NumeroDoc")).toLongLong(), r.value(QStringLiteral("Factura")));
}

std::optional<RechazoRecepcion> RecepcionStore::revisaOrden(qint64 orden) const {
    using D = RechazoRecepcion::Donde;
    const QSqlRecord o = compras_.busca({orden});
    if (o.isEmpty())
        return RechazoRecepcion{.texto = textos::kOrdenNoExiste, .donde = D::Orden, .foco = false};
    // A rejection in the order tree leaves Autorizado set: the state decides first.
    if (o.value(QStringLiteral("Estado")).toString().trimmed().toUpper() == QLatin1String("AN"))
        return RechazoRecepcion{.texto = textos::kOrdenAnulada, .donde = D::Orden, .mensaje = true};
    if (o.value(QStringLiteral("Autorizado")).toInt() != 1)
        return RechazoRecepcion{.texto = textos::kOrdenNoAutorizada, .donde = D::Orden, .mensaje = true};
    const QVariant nacional = o.value(QStringLiteral("Compranacional"));
    if (!nacional.isNull() && nacional.toInt() == 0) {
        Consulta rs = db().consulta(
            QStringLiteral("SELECT Estado FROM Importaciones WHERE NumeroOc = ? ORDER BY NumeroDoc"),
            {orden});
        if (!rs.next())
            return RechazoRecepcion{
                .texto = textos::kSinImportacion, .donde = D::Orden, .foco = false, .detiene = false};
        if (rs.texto(QStringLiteral("Estado")).trimmed().toUpper() == QLatin1String("IN"))
            return RechazoRecepcion{.texto = textos::kImportacionAbierta, .donde = D::Orden};
    }
    return std::nullopt;
}

QString RecepcionStore::proveedorOrden(qint64 orden) const {
    const QSqlRecord o = compras_.busca({orden});
    return o.isEmpty() ? QString() : o.value(QStringLiteral("Proveedor")).toString().trimmed();
}

QList<FilaRecepcion> RecepcionStore::filasOrden(qint64 orden, const QString& factura) const {
    QList<FilaRecepcion> filas;
    Consulta rs = db().consulta(
        QStringLiteral("SELECT d.IdxId, d.CodigoItem, d.Bodega, d.Requisicion, d.CantidadPedida, "
                       "COALESCE((SELECT SUM(r.CantidadRecibida) FROM RecepcionesDetalle r "
                       "WHERE r.NumeroDoc = d.NumeroDoc AND %1 = d.IdxId "
                       "AND r.Factura <> ?), 0) AS Recibida, "
                       "d.Descuentos, d.CodigoIva, d.Valor, d.Componente, d.CostoGasto "
                       "FROM ComprasDetalle d WHERE d.NumeroDoc = ? ORDER BY d.IdxId")
            .arg(LineaOrden("r")),
        {factura, orden});
    while (rs.next()) {
        FilaRecepcion f;
        f.item = rs.texto(QStringLiteral("CodigoItem")).trimmed();
        f.bodega = rs.texto(QStringLiteral("Bodega")).trimmed();
        if (f.bodega.isEmpty()) f.bodega = QStringLiteral("01");
        f.pedida = rs.numero(QStringLiteral("CantidadPedida"));
        f.recibido = rs.numero(QStringLiteral("Recibida"));
        f.este = Pendiente(f.pedida, f.recibido);
        // Only a line received exactly whole is closed: one received past
        // its order stays open at 0.
        f.abierta = std::abs(f.pedida - f.recibido) > 1e-9;
        f.ocultos = Ocultos(rs, false);
        filas << f;
    }
    return filas;
}

QList<FilaRecepcion> RecepcionStore::filasRecepcion(qint64 orden, const QString& factura) const {
    QList<FilaRecepcion> filas;
    // Every invoice's lines that stand for the same order line; a line
    // typed by hand stands for none and counts its own quantity only.
    // A line stored before lines recorded their order line, past the order's
    // lines, was typed by hand: it comes back as such (-1), not as the row of
    // an order line that does not exist.
    Consulta rs = db().consulta(
        QStringLiteral("SELECT r.*, COALESCE(d.IdxId, -1) AS LineaOrden, COALESCE((SELECT "
                       "SUM(x.CantidadRecibida) FROM RecepcionesDetalle x WHERE x.NumeroDoc = r.NumeroDoc "
                       "AND %1 = d.IdxId), r.CantidadRecibida) AS Acumulado "
                       "FROM RecepcionesDetalle r LEFT JOIN ComprasDetalle d ON d.NumeroDoc = r.NumeroDoc "
                       "AND d.IdxId = %2 WHERE r.NumeroDoc = ? AND r.Factura = ? ORDER BY r.IdxId")
            .arg(LineaOrden("x"), LineaOrden("r")),
        {orden, factura});
    while (rs.next()) {
        FilaRecepcion f;
        f.item = rs.texto(QStringLiteral("CodigoItem")).trimmed();
        f.bodega = rs.texto(QStringLiteral("Bodega")).trimmed();
        if (f.bodega.isEmpty()) f.bodega = QStringLiteral("01");
        f.pedida = rs.numero(QStringLiteral("CantidadPedida"));
        f.recibido = rs.numero(QStringLiteral("Acumulado"));
        f.este = rs.numero(QStringLiteral("CantidadRecibida"));
        f.ocultos = Ocultos(rs, true);
        filas << f;
    }
    return filas;
}

std::optional<RechazoRecepcion> RecepcionStore::revisaGrabar(qint64 orden, const Lineas& lineas,
                                                             const QString& login) const {
    using D = RechazoRecepcion::Donde;
    if (auto r = revisaOrden(orden); r && r->detiene) {
        r->foco = true;
        return r;
    }
    for (int i = 0; i < lineas.size(); ++i) {
        const QString item = lineas[i].value(kItem).toString().trimmed();
        if (item.isEmpty()) continue;
        if (!db().existe(QStringLiteral("SELECT 1 FROM Catalogo WHERE CodigoItem = ?"), {item}))
            return RechazoRecepcion{.texto = textos::kRequiereRelacionado, .donde = D::Item, .fila = i};
        const QString bodega = lineas[i].value(kBodega).toString().trimmed();
        if (bodega.isEmpty() || !NombreBodega(db(), bodega))
            return RechazoRecepcion{.texto = textos::kBodegaNoExiste, .donde = D::Bodega, .fila = i};
        if (!BodegaDeUsuario(db(), login, bodega))
            return RechazoRecepcion{
                .texto = textos::kBodegaNoAutorizadaRecepcion, .donde = D::Bodega, .fila = i};
        if (!BuscaItemBodega(db(), item, bodega))
            return RechazoRecepcion{.texto = textos::kItemSinBodega, .donde = D::Bodega, .fila = i};
    }
    return std::nullopt;
}

void RecepcionStore::guarda(const DocumentoMostrado& mostrado, const QVariantMap& encabezado,
                            const Lineas& lineas) {
    const bool nueva = mostrado.encabezado.isEmpty();
    if (mostrado.segunda.toString().trimmed().isEmpty()) throw RegistroCambiado(false);
    if (!nueva && !editable(mostrado.estado())) throw RegistroCambiado(false);
    const QVariantList clave = {mostrado.numero, mostrado.segunda.toString().trimmed()};
    rechazo_.reset();
    try {
        guardaEnTransaccion(mostrado, clave, encabezado, lineas);
    } catch (const RecepcionRechazada& e) {
        rechazo_ = e.rechazo;
        throw;
    }
}

void RecepcionStore::guardaEnTransaccion(const DocumentoMostrado& mostrado, const QVariantList& clave,
                                         const QVariantMap& encabezado, const Lineas& lineas) {
    const bool nueva = mostrado.encabezado.isEmpty();
    enTransaccion(db(), [&] {
        // The order first: two receptions of one order save one after the other.
        const QSqlRecord orden = compras_.bloquea({mostrado.numero});
        if (auto r = revisaGrabar(mostrado.numero, lineas, Login)) throw RecepcionRechazada(*r);
        if (auto r = revisaCantidades(mostrado.numero, clave[1].toString(), lineas))
            throw RecepcionRechazada(*r);
        const QDateTime ahora = Ahora();
        QVariantMap columnas = encabezado;
        columnas.insert(QStringLiteral("Estado"), QStringLiteral("RE"));
        columnas.insert(QStringLiteral("Usuario"), Login);
        columnas.insert(QStringLiteral("HoraUsuario"), ahora);
        if (nueva) {
            // Another workstation may have stored the same order and invoice meanwhile.
            if (!cabeza_.bloquea(clave).isEmpty()) throw RegistroCambiado(false);
            columnas.insert(QStringLiteral("NumeroDoc"), clave[0]);
            columnas.insert(QStringLiteral("Factura"), clave[1]);
            try {
                cabeza_.inserta(columnas);
            } catch (const RegistroCambiado&) {
                throw;
            } catch (const DbError& e) {
                if (e.reintentable()) throw;
                throw RegistroCambiado(false);
            }
        } else {
            cabeza_.actualiza(clave, columnas, mostrado.encabezado);
        }
        // Every field of every line is written as the row shows it; the
        // previous stock is the stock at this moment, before any posting.
        Lineas filas = lineas;
        for (QVariantList& l : filas) {
            while (l.size() < kColumnas.size()) l << QVariant();
            const QString item = l[kItem].toString().trimmed();
            const QString bodega = l[kBodega].toString().trimmed();
            l[kEstado] = nueva ? QStringLiteral("IN") : QStringLiteral("RE");
            l[kExistenciaPrevia] = ExistenciaFecha(db(), item, bodega, ahora);
            if (l[kPedida].isNull()) l[kPedida] = 0.0;
            if (l[kRecibida].isNull()) l[kRecibida] = 0.0;
        }
        lineas_.guarda(clave, filas, nueva ? Lineas{} : mostrado.lineas);
        if (!orden.isEmpty()) {
            db().ejecuta(QStringLiteral("UPDATE Compras SET Estado = 'RE' WHERE NumeroDoc = ?"),
                         {mostrado.numero});
            for (const QVariantList& l : filas)
                if (!l[kIdxIdCompra].isNull() && !l[kItem].toString().trimmed().isEmpty())
                    db().ejecuta(
                        QStringLiteral(
                            "UPDATE ComprasDetalle SET Estado = 'RE' WHERE NumeroDoc = ? AND IdxId = ?"),
                        {mostrado.numero, l[kIdxIdCompra]});
        }
    });
}

std::optional<RechazoRecepcion> RecepcionStore::revisaCantidades(qint64 orden, const QString& factura,
                                                                 const Lineas& lineas) const {
    constexpr double kHolgura = 1e-9;
    // Every row refused, with the order line it stands for (-1: typed by
    // hand); the first found is where the window puts the focus.
    QMap<int, int> rechazadas;
    int primera = -1;
    const auto rechaza = [&](int j, int k) {
        if (primera < 0) primera = j;
        if (!rechazadas.contains(j)) rechazadas.insert(j, k);
    };
    const auto rechazo = [&](const QString& texto) -> std::optional<RechazoRecepcion> {
        if (rechazadas.isEmpty()) return std::nullopt;
        return RechazoRecepcion{.texto = texto,
                                .donde = RechazoRecepcion::Donde::Cantidad,
                                .fila = primera,
                                .filas = rechazadas.keys(),
                                .lineaOrden = rechazadas.value(primera)};
    };
    // Read after the order's lock: a reception or a cancellation of the rest
    // committed meanwhile is counted.
    QMap<int, double> pedidas, otras, guardadas;
    QMap<int, QString> itemDe;
    for (const QVariantList& f :
         db().filas(QStringLiteral("SELECT IdxId, CantidadPedida, CodigoItem FROM ComprasDetalle WHERE "
                                   "NumeroDoc = ?"),
                    {orden})) {
        pedidas.insert(f.value(0).toInt(), f.value(1).toDouble());
        itemDe.insert(f.value(0).toInt(), f.value(2).toString().trimmed().toUpper());
    }
    // The order line a row stands for; -1 for a row that names no line of
    // the order (typed by hand, or stored before lines recorded their order
    // line and past the order's lines): it is held as a row typed by hand.
    const auto linea = [&](int j) {
        const QVariant idx = lineas[j].value(kIdxIdCompra);
        const int k = idx.isNull() ? j : idx.toInt();
        return pedidas.contains(k) ? k : -1;
    };
    // Nothing is received below zero: such a row never offsets another.
    for (int j = 0; j < lineas.size(); ++j)
        if (!lineas[j].value(kItem).toString().trimmed().isEmpty() &&
            lineas[j].value(kRecibida).toDouble() < -kHolgura)
            rechaza(j, linea(j));
    if (auto r = rechazo(textos::kRecibidaNegativa)) return r;
    // What this save puts on each order line, and the rows that do.
    // A row typed by hand stands for no order line: it receives at most the
    // "Pedido" typed beside it, and is summed by its item.
    QMap<int, double> estas;
    QMap<int, QList<int>> filasDe;
    QMap<QString, double> aMano;
    QMap<QString, QList<int>> filasAMano;
    for (int j = 0; j < lineas.size(); ++j) {
        const QString item = lineas[j].value(kItem).toString().trimmed().toUpper();
        if (item.isEmpty()) continue;
        const double cantidad = lineas[j].value(kRecibida).toDouble();
        const int k = linea(j);
        if (k < 0) {
            if (cantidad > lineas[j].value(kPedida).toDouble() + kHolgura) rechaza(j, -1);
            aMano[item] += cantidad;
            if (cantidad > kHolgura) filasAMano[item] << j;
            continue;
        }
        estas[k] += cantidad;
        filasDe[k] << j;
    }
    if (estas.isEmpty() && aMano.isEmpty()) return std::nullopt;
    const auto rechazaTodas = [&](const QList<int>& filas, int k) {
        for (int j : filas) rechaza(j, k);
    };
    // Stored lines likewise: one naming no line of the order counts by its item.
    QMap<QString, double> otrasAMano, guardadasAMano;
    for (const QVariantList& f :
         db().filas(QStringLiteral(
                        "SELECT %1 AS Linea, Factura, CantidadRecibida, CodigoItem FROM RecepcionesDetalle "
                        "WHERE NumeroDoc = ? AND %1 IS NOT NULL")
                        .arg(LineaOrden("RecepcionesDetalle")),
                    {orden})) {
        const bool propia = f.value(1).toString().trimmed().compare(factura, Qt::CaseInsensitive) == 0;
        const int linea = f.value(0).toInt();
        if (!pedidas.contains(linea))
            (propia ? guardadasAMano : otrasAMano)[f.value(3).toString().trimmed().toUpper()] +=
                f.value(2).toDouble();
        else
            (propia ? guardadas : otras)[linea] += f.value(2).toDouble();
    }
    for (auto it = estas.cbegin(); it != estas.cend(); ++it) {
        const int k = it.key();
        // A line this invoice does not raise is left as it was received.
        if (it.value() <= guardadas.value(k) + kHolgura) continue;
        if (it.value() > Pendiente(pedidas.value(k), otras.value(k)) + kHolgura)
            rechazaTodas(filasDe.value(k), k);
    }
    // Rows typed by hand of an item the order has take what its lines leave
    // once this save's rows for them and every other invoice are counted; a
    // line received past its order leaves nothing and takes nothing from
    // the item's other lines.
    for (auto it = aMano.cbegin(); it != aMano.cend(); ++it) {
        if (it.value() <= guardadasAMano.value(it.key()) + kHolgura) continue;
        bool enOrden = false;
        double queda = -otrasAMano.value(it.key());
        for (auto p = pedidas.cbegin(); p != pedidas.cend(); ++p) {
            if (itemDe.value(p.key()) != it.key()) continue;
            enOrden = true;
            queda += Pendiente(p.value(), otras.value(p.key())) - estas.value(p.key());
        }
        if (enOrden && it.value() > queda + kHolgura) rechazaTodas(filasAMano.value(it.key()), -1);
    }
    // The order's lines of an item also give up what rows typed by hand took
    // of it, on this invoice or another: the item as a whole never goes past
    // what the order asks of it.
    QMap<QString, QList<int>> lineasItem;  // the order lines this save raises, by item
    for (auto it = estas.cbegin(); it != estas.cend(); ++it)
        if (pedidas.contains(it.key()) && it.value() > guardadas.value(it.key()) + kHolgura)
            lineasItem[itemDe.value(it.key())] << it.key();
    for (auto it = lineasItem.cbegin(); it != lineasItem.cend(); ++it) {
        double queda = -otrasAMano.value(it.key()) - aMano.value(it.key());
        for (auto p = pedidas.cbegin(); p != pedidas.cend(); ++p)
            if (itemDe.value(p.key()) == it.key())
                queda += Pendiente(p.value(), otras.value(p.key())) - estas.value(p.key());
        if (queda < -kHolgura)
            for (int k : it.value()) rechazaTodas(filasDe.value(k), k);
    }
    return rechazo(textos::kRecibidaMayor);
}

QMap<int, double> RecepcionStore::recibidoOtras(qint64 orden, const QString& factura) const {
    QMap<int, double> otras;
    for (const QVariantList& f :
         db().filas(QStringLiteral("SELECT %1 AS Linea, SUM(CantidadRecibida) FROM RecepcionesDetalle r "
                                   "WHERE NumeroDoc = ? AND Factura <> ? AND %1 >= 0 GROUP BY %1")
                        .arg(LineaOrden("r")),
                    {orden, factura}))
        otras.insert(f.value(0).toInt(), f.value(1).toDouble());
    return otras;
}

QString RecepcionStore::estadoSegunRecepciones(qint64 orden, std::optional<int> idxCompra) const {
    QList<QVariantList> estados;
    if (idxCompra)
        estados = db().filas(QStringLiteral("SELECT DISTINCT h.Estado FROM RecepcionesDetalle l "
                                            "INNER JOIN Recepciones h ON h.NumeroDoc = l.NumeroDoc "
                                            "AND h.Factura = l.Factura WHERE l.NumeroDoc = ? AND %1 = ?")
                                 .arg(LineaOrden("l")),
                             {orden, *idxCompra});
    else
        estados = db().filas(QStringLiteral("SELECT DISTINCT Estado FROM Recepciones WHERE NumeroDoc = ?"),
                             {orden});
    if (estados.isEmpty()) return QStringLiteral("IN");
    for (const QVariantList& e : estados)
        if (e.value(0).toString().trimmed().toUpper() == QLatin1String("RE")) return QStringLiteral("RE");
    return QStringLiteral("AC");
}

void RecepcionStore::borra(const DocumentoMostrado& mostrado) {
    if (mostrado.encabezado.isEmpty() || mostrado.segunda.isNull()) throw RegistroCambiado(false);
    if (!editable(mostrado.estado())) throw RegistroCambiado(false);
    const QVariantList clave = {mostrado.numero, mostrado.segunda};
    enTransaccion(db(), [&] {
        const QSqlRecord orden = compras_.bloquea({mostrado.numero});
        bloqueaComoMostrado(mostrado);
        // The order lines its lines with an item received, a line stored
        // before lines recorded their order line on the one at its position;
        // a line typed by hand gives none back.
        QList<int> recibidas;
        for (const QVariantList& f :
             db().filas(QStringLiteral(
                            "SELECT d.IdxId FROM ComprasDetalle d WHERE d.NumeroDoc = ? AND EXISTS "
                            "(SELECT 1 FROM RecepcionesDetalle l WHERE l.NumeroDoc = d.NumeroDoc "
                            "AND l.Factura = ? AND %1 = d.IdxId AND TRIM(COALESCE(l.CodigoItem, '')) <> '') "
                            "ORDER BY d.IdxId")
                            .arg(LineaOrden("l")),
                        {mostrado.numero, mostrado.segunda}))
            recibidas << f.value(0).toInt();
        lineas_.borra(clave);
        cabeza_.borra(clave, mostrado.encabezado);
        if (orden.isEmpty()) return;
        db().ejecuta(QStringLiteral("UPDATE Compras SET Estado = ? WHERE NumeroDoc = ?"),
                     {estadoSegunRecepciones(mostrado.numero, std::nullopt), mostrado.numero});
        for (const int idx : recibidas)
            db().ejecuta(
                QStringLiteral("UPDATE ComprasDetalle SET Estado = ? WHERE NumeroDoc = ? AND IdxId = ?"),
                {estadoSegunRecepciones(mostrado.numero, idx), mostrado.numero, idx});
    });
}

bool RecepcionStore::pideTrm() const {
    return db().valor(QStringLiteral("SELECT SegundaMoneda FROM Parametros")).toInt() == 1;
}

bool RecepcionStore::hayTrm(const QDate& dia) const {
    return db().existe(QStringLiteral("SELECT 1 FROM Trm WHERE Fecha >= ? AND Fecha < ?"),
                       {QDateTime(dia, QTime(0, 0)), QDateTime(dia.addDays(1), QTime(0, 0))});
}

QList<Posteo::Linea> RecepcionStore::Postea(const DocumentoMostrado& mostrado, const QString& login,
                                            const QDateTime& ahora) {
    QList<Posteo::Linea> lineas;
    enTransaccion(db(), [&] {
        bloqueaComoMostrado(mostrado);
        lineas = Posteo(db(), Posteo::Recepciones())
                     .postea(mostrado.numero, mostrado.segunda.toString(), login, ahora);
    });
    return lineas;
}

void RecepcionStore::CreaTablasImpresion(qint64 orden, const QString& factura) {
    ReporteStore reporte(db());
    reporte.CreaTablaTrabajo(
        QStringLiteral("CONRECEP2"),
        QStringLiteral("SELECT NumeroDoc, CodigoItem, Requisicion, SUM(CantidadRecibida) AS "
                       "Acumulado FROM RecepcionesDetalle"),
        {QStringLiteral("NumeroDoc = ?"), {orden}},
        QStringLiteral("GROUP BY NumeroDoc, CodigoItem, Requisicion"));
    const QString base = TraeQuery(QStringLiteral("Recepcion"));
    if (base.trimmed().isEmpty())
        throw DbError(QStringLiteral("No se encuentra la consulta almacenada \"Recepcion\""));
    // This order's invoice only: an invoice number is the supplier's, and
    // another order may carry the same one.
    reporte.CreaTablaTrabajo(
        QStringLiteral("IMP_ORDENCOMPRA"), base,
        {QStringLiteral("RecepcionesDetalle.NumeroDoc = ? AND RecepcionesDetalle.Factura = ?"),
         {orden, factura}},
        QStringLiteral("ORDER BY RecepcionesDetalle.IdxId"));
}

QList<AvisoLlegada> RecepcionStore::AvisosLlegada() const {
    QList<AvisoLlegada> avisos;
    Consulta rs =
        db().consulta(QStringLiteral("SELECT Usuario, NumeroDoc, CantidadRecibida, CodigoItem, Catdes FROM "
                                     "IMP_ORDENCOMPRA ORDER BY Usuario, IdxId"));
    while (rs.next()) {
        // A line without a requisition has nobody to tell.
        const QString usuario = rs.texto(QStringLiteral("Usuario")).trimmed();
        if (usuario.isEmpty()) continue;
        if (avisos.isEmpty() || avisos.last().usuario.compare(usuario, Qt::CaseInsensitive) != 0) {
            const QString orden = QString::number(rs.value(QStringLiteral("NumeroDoc")).toLongLong());
            avisos.append({.usuario = usuario,
                           .asunto = QStringLiteral("Informe Recepcion OC ") + orden,
                           .texto = QStringLiteral("Aviso de Recepcion Orden de Compra ==>") + orden +
                                    QStringLiteral("\r\n")});
        }
        avisos.last().texto +=
            FormateaNumero(rs.numero(QStringLiteral("CantidadRecibida")), QStringLiteral("###,##0.00")) +
            QStringLiteral("  ") + rs.texto(QStringLiteral("CodigoItem")).trimmed() + QLatin1Char(' ') +
            rs.texto(QStringLiteral("Catdes")).trimmed() + QStringLiteral("\r\n");
    }
    return avisos;
}

}  // namespace korva
