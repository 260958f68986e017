#include "issues/ValesStore.h"

#include "stock/Existencias.h"

namespace korva {

DefinicionDocumento ValesStore::Definicion() {
    DefinicionDocumento d;
    d.tablaEncabezado = QStringLiteral("MovimientoEncabezado");
    d.tablaLineas = QStringLiteral("MovimientoDetalle");
    d.columnasLineas = {QStringLiteral("CodigoItem"), QStringLiteral("Bodega"),
                        QStringLiteral("Cantidad"),   QStringLiteral("Valor"),
                        QStringLiteral("Existencia"), QStringLiteral("CanDespachada"),
                        QStringLiteral("Serie")};
    d.textosEstado = {{QStringLiteral("IN"), QStringLiteral("ESTADO: INGRESADO")},
                      {QStringLiteral("AC"), QStringLiteral("ESTADO: ACTUALIZADO")},
                      {QStringLiteral("EN"), QStringLiteral("ESTADO: AUTORIZADO")},
                      {QStringLiteral("AN"), QStringLiteral("ESTADO: ANULADO")}};
    d.copiasEnLineas = {QStringLiteral("EstadoDoc"), QStringLiteral("FechaDoc"),
                        QStringLiteral("TransaccionDoc")};
    return d;
}

ValesStore::ValesStore(Db& db) : DocumentoStore(Definicion(), db) {}

QString ValesStore::TituloTransaccion(const QString& transaccion) {
    const QString t = transaccion.trimmed().toUpper();
    if (t == QLatin1String("VS")) return QStringLiteral("VALE SUMINISTRO");
    if (t == QLatin1String("DV")) return QStringLiteral("DEVOLUCION");
    if (t == QLatin1String("TS")) return QStringLiteral("TRASLADOS");
    return {};
}

QDateTime ValesStore::FechaNuevo(const QDateTime& ahora) const {
    Consulta rs =
        db().consulta(QStringLiteral("SELECT FechaInicialProceso, FechaFinalProceso FROM Parametros"));
    if (!rs.next()) return ahora;
    const QDateTime inicio = rs.fecha(QStringLiteral("FechaInicialProceso"));
    const QDateTime fin = rs.fecha(QStringLiteral("FechaFinalProceso"));
    if ((inicio.isValid() && ahora < inicio) || (fin.isValid() && ahora > fin))
        return fin.isValid() ? fin : ahora;
    return ahora;
}

qint64 ValesStore::Crea(const QString& transaccion, const QString& login, const QDateTime& ahora) {
    return crea({{QStringLiteral("Transaccion"), transaccion},
                 {QStringLiteral("FechaProceso"), FechaNuevo(ahora)},
                 {QStringLiteral("Usuario"), login},
                 {QStringLiteral("HoraUsuario"), ahora}});
}

std::optional<qint64> ValesStore::ValeEnBlanco(const QString& login, const QString& transaccion) const {
    const auto n = masReciente({QStringLiteral("Usuario = ? AND Transaccion = ?"), {login, transaccion}});
    if (!n) return std::nullopt;
    const auto d = lee(*n);
    if (!d || d->estado() != QLatin1String("IN") || !d->lineas.isEmpty()) return std::nullopt;
    return n;
}

void ValesStore::Guarda(const DocumentoMostrado& mostrado, const QDateTime& fecha, const QString& destino,
                        const QString& tipoDocumento, const QString& documentoDos,
                        const QString& observaciones, const QList<LineaVale>& lineas) {
    QList<QVariantMap> filas;
    for (const LineaVale& l : lineas)
        filas << QVariantMap{{QStringLiteral("CodigoItem"), l.item},
                             {QStringLiteral("Bodega"), l.bodega},
                             {QStringLiteral("Cantidad"), l.cantidad},
                             {QStringLiteral("Existencia"), l.existencia},
                             {QStringLiteral("CanDespachada"), l.canDespachada},
                             {QStringLiteral("Serie"), l.serie}};
    guarda(mostrado,
           {{QStringLiteral("FechaProceso"), fecha},
            {QStringLiteral("Destino"), destino},
            {QStringLiteral("TipoDocumento"), tipoDocumento},
            {QStringLiteral("DocumentoDos"), documentoDos},
            {QStringLiteral("Observaciones"), observaciones}},
           filas);
}

void ValesStore::completaLineas(const DocumentoMostrado&, const QVariantMap& encabezado,
                                QList<QVariantMap>& lineas) {
    bool esContrato = false;
    const qint64 contrato =
        encabezado.value(QStringLiteral("DocumentoDos")).toString().trimmed().toLongLong(&esContrato);
    esContrato = esContrato && encabezado.value(QStringLiteral("TipoDocumento")).toString().trimmed() ==
                                   QLatin1String("CD");
    const QDateTime ahora = QDateTime::currentDateTime();
    for (QVariantMap& l : lineas) {
        const QString item = l.value(QStringLiteral("CodigoItem")).toString();
        const QString bodega = l.value(QStringLiteral("Bodega")).toString();
        QVariant valor;
        if (esContrato)
            valor = db().valor(
                QStringLiteral("SELECT Valor FROM ComprasPorDemandaDetalle WHERE NumeroDoc = ? AND "
                               "CodigoItem = ? ORDER BY IdxId LIMIT 1"),
                {contrato, item});
        l.insert(QStringLiteral("Valor"),
                 valor.isNull() ? CostoActual(item, bodega, ahora) : valor.toDouble());
    }
}

void ValesStore::Autoriza(const DocumentoMostrado& mostrado, const QString& login, const QDateTime& ahora) {
    cambiaEstado(mostrado, {QStringLiteral("IN")}, QStringLiteral("EN"),
                 {{QStringLiteral("Autorizo"), login}, {QStringLiteral("FechaAutorizo"), ahora}});
}

Condicion ValesStore::FiltroUsuario(const QString& transaccion, const QString& login, bool veTodos) {
    if (veTodos) return {QStringLiteral("Transaccion = ?"), {transaccion}};
    return {QStringLiteral("Usuario = ? AND Transaccion = ?"), {login, transaccion}};
}

}  // namespace korva
