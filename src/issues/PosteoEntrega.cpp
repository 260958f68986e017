#include "issues/PosteoEntrega.h"

#include <QHash>
#include <QMap>
#include <optional>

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
                if (porIdx.contains(l.idx)) lineas << l;
            }
            // Lock before reading anything the decision rests on.
            QMap<QPair<QString, QString>, QPair<QString, QString>> pares;
            for (const LineaGuardada& l : lineas) {
                const auto clave = ClaveItemBodega(l.item, l.bodega);
                if (!pares.contains(clave)) pares.insert(clave, {l.item, l.bodega});
            }
            BloqueaItemsBodegas(db_, pares.values());

            Consulta h =
                db_.consulta(QStringLiteral("SELECT Estado, Transaccion, TipoDocumento, DocumentoDos "
                                            "FROM MovimientoEncabezado WHERE NumeroDoc = ?"),
                             {numero});
            if (!h.next()) rechaza(Resultado::NoEncontrado, MensajeNoEncontrado(numero));
            if (h.texto(QStringLiteral("Estado")) != QLatin1String("EN"))
                rechaza(Resultado::YaPosteado, MensajeYaPosteado());
            const QString transaccion = h.texto(QStringLiteral("Transaccion"));
            const auto contrato = ContratoVale::De(db_, h.texto(QStringLiteral("TipoDocumento")),
                                                   h.texto(QStringLiteral("DocumentoDos")));

            for (const LineaGuardada& l : lineas)
                if (!db_.existe(
                        QStringLiteral("SELECT 1 FROM ExCatalogo WHERE CodigoItem = ? AND Bodega = ?"),
                        {porIdx.value(l.idx).item, l.bodega}))
                    rechaza(Resultado::SinCatalogo, MensajeSinCatalogo(porIdx.value(l.idx).item), l.idx);

            // Issues and transfers take stock out: what the voucher delivers
            // of a pair, line by line, must stay within the stock now. A
            // contract voucher is held to its contract instead.
            if (transaccion != QLatin1String("DV") && !contrato) {
                QHash<QPair<QString, QString>, double> saldo, tomado;
                for (const LineaGuardada& l : lineas) {
                    const auto clave = ClaveItemBodega(l.item, l.bodega);
                    if (!saldo.contains(clave))
                        saldo.insert(clave, db_.valor(QStringLiteral("SELECT SaldoItem(?, ?, ?)"),
                                                      {l.item, l.bodega, ahora})
                                                .toDouble());
                    tomado[clave] += porIdx.value(l.idx).despachada;
                    if (tomado[clave] > saldo[clave] + 1e-9)
                        rechaza(Resultado::SinSaldo, MensajeSinSaldo(), l.idx);
                }
            }

            if (db_.ejecuta(QStringLiteral("UPDATE MovimientoEncabezado SET FechaEntrega = ?, Estado = 'AC', "
                                           "UsuarioEntrega = ?, HoraEntrega = ? "
                                           "WHERE NumeroDoc = ? AND Estado = 'EN'"),
                            {ahora, login, ahora, numero}) != 1)
                rechaza(Resultado::YaPosteado, MensajeYaPosteado());

            for (const LineaGuardada& l : lineas) {
                const FilaEntrega& f = porIdx[l.idx];
                std::optional<double> valor;  // none: the line keeps its value
                if (contrato) {
                    if (const auto c = contrato->linea(f.item))
                        valor = c->valor;
                    else
                        respuesta.avisos << MensajeSinContrato(f.item, contrato->numero());
                } else {
                    // Single precision, as the cost is kept on the line.
                    valor = double(float(db_.valor(QStringLiteral("SELECT COALESCE(CostoItem(?, ?, ?), 0)"),
                                                   {l.item, l.bodega, ahora})
                                             .toDouble()));
                }
                QVariantList v{f.despachada, f.serie, double(float(f.cantidad))};
                if (valor) v << *valor;
                v << numero << l.idx;
                db_.ejecuta(QStringLiteral("UPDATE MovimientoDetalle SET CanDespachada = ?, Serie = ?, "
                                           "Existencia = 0, Cantidad = ?%1 WHERE NumeroDoc = ? AND IdxId = ?")
                                .arg(valor ? QStringLiteral(", Valor = ?") : QString()),
                            v);
                if (trasLinea) trasLinea(l.idx);
            }
        });
    } catch (const Rechazo& r) {
        return r.respuesta;
    }
    return respuesta;
}

}  // namespace korva
