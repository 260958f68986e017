/*
 * Voucher store built on DocumentoStore. Definicion names the tables, line columns and state
 * texts, and creation, the blank lookup, saving and release are thin calls into the base class
 * with voucher fields. completaLineas fills each line's Valor from the current cost or from a
 * contract price. The remaining methods are lookups for the window's fields (destinations,
 * contracts, the processing period) and one removal in the maintenance database.
 */
#include "issues/ValesStore.h"

#include "comun/Rutinas.h"
#include "platform/Mantenimiento.h"
#include "platform/Reloj.h"
#include "stock/ContratoVale.h"
#include "stock/Existencias.h"

namespace korva {

DefinicionDocumento ValesStore::Definicion() {
    DefinicionDocumento d;
    d.tablaEncabezado = QStringLiteral("MovimientoEncabezado");
    d.tablaLineas = QStringLiteral("MovimientoDetalle");
    // This order is the order of each line's list: item at 0, warehouse at 1, quantity at 2 and
    // value at 3, as GuardaVale builds them and completaLineas reads them.
    d.columnasLineas = {QStringLiteral("CodigoItem"), QStringLiteral("Bodega"), QStringLiteral("Cantidad"),
                        QStringLiteral("Valor")};
    d.textosEstado = {{QStringLiteral("IN"), QStringLiteral("ESTADO: INGRESADO")},
                      {QStringLiteral("AC"), QStringLiteral("ESTADO: ACTUALIZADO")},
                      {QStringLiteral("EN"), QStringLiteral("ESTADO: AUTORIZADO")},
                      {QStringLiteral("AN"), QStringLiteral("ESTADO: ANULADO")}};
    return d;
}

ValesStore::ValesStore(Db& db) : DocumentoStore(Definicion(), db) {}

QString ValesStore::TituloTransaccion(const QString& transaccion) {
    // Trimmed and uppercased first, so "vs " still gives the issue title.
    const QString t = transaccion.trimmed().toUpper();
    if (t == QLatin1String("VS")) return QStringLiteral("VALE SUMINISTRO");
    if (t == QLatin1String("DV")) return QStringLiteral("DEVOLUCION");
    if (t == QLatin1String("TS")) return QStringLiteral("TRASLADOS");
    return {};
}

QDateTime ValesStore::FechaNuevo(const QDateTime& ahora) const {
    const auto [inicio, fin] = Periodo();
    // Outside the period the end is used, even when ahora lies before the start; with no valid
    // end, ahora is kept. Invalid ends count as open, so an empty Periodo leaves ahora as it is.
    if ((inicio.isValid() && ahora < inicio) || (fin.isValid() && ahora > fin))
        return fin.isValid() ? fin : ahora;
    return ahora;
}

qint64 ValesStore::Crea(const QString& transaccion, const QString& login, const QDateTime& ahora) {
    // FechaProceso may be moved into the period, while HoraUsuario keeps the real moment.
    return crea({{QStringLiteral("Transaccion"), transaccion},
                 {QStringLiteral("FechaProceso"), FechaNuevo(ahora)},
                 {QStringLiteral("Usuario"), login},
                 {QStringLiteral("HoraUsuario"), ahora}});
}

std::optional<qint64> ValesStore::ValeEnBlanco(const QString& login, const QString& transaccion) const {
    // Filtered only by login and type; which of the matching vouchers counts as blank is left to
    // enBlanco.
    return enBlanco({QStringLiteral("Usuario = ? AND Transaccion = ?"), {login, transaccion}});
}

void ValesStore::GuardaVale(const DocumentoMostrado& mostrado, const QDateTime& fecha, const QString& destino,
                            const QString& tipoDocumento, const QString& documentoDos,
                            const QString& observaciones, const QList<LineaVale>& lineas) {
    Lineas filas;
    // Valor is left null here; completaLineas is what assigns it.
    for (const LineaVale& l : lineas) filas << QVariantList{l.item, l.bodega, l.cantidad, QVariant()};
    guarda(mostrado,
           {{QStringLiteral("FechaProceso"), fecha},
            {QStringLiteral("Destino"), destino},
            {QStringLiteral("TipoDocumento"), tipoDocumento},
            {QStringLiteral("DocumentoDos"), documentoDos},
            {QStringLiteral("Observaciones"), observaciones}},
           filas);
}

void ValesStore::completaLineas(const DocumentoMostrado& mostrado, const QVariantMap& encabezado,
                                Lineas& lineas) {
    const auto contrato = ContratoVale::De(db(), encabezado.value(QStringLiteral("TipoDocumento")).toString(),
                                           encabezado.value(QStringLiteral("DocumentoDos")).toString());
    // Taken once, so every line of a save is valued at the same moment.
    const QDateTime ahora = Ahora();
    // n is the line's position, and it is used as the stored IdxId when an off-contract value is
    // read back.
    for (qsizetype n = 0; n < lineas.size(); ++n) {
        QVariantList& l = lineas[n];
        const QString item = l.value(0).toString();
        // Without a contract behind the header, each line takes the item's current cost in that
        // line's own warehouse.
        if (!contrato) {
            l[3] = CostoActual(item, l.value(1).toString(), ahora);
        } else if (const auto precio = contrato->linea(item)) {
            l[3] = precio->valor;
        } else {
            // Off the contract: the line keeps the value it has (the window has said so).
            l[3] = db().valor(QStringLiteral("SELECT Valor FROM MovimientoDetalle WHERE NumeroDoc = ? AND "
                                             "IdxId = ?"),
                              {mostrado.numero, n})
                       .toDouble();
        }
    }
}

void ValesStore::autoriza(const DocumentoMostrado& mostrado, const QString& login, const QDateTime& ahora) {
    // Only a voucher in "IN" moves, and the release records who did it and when in Autorizo and
    // FechaAutorizo.
    cambiaEstado(mostrado, {QStringLiteral("IN")}, QStringLiteral("EN"),
                 {{QStringLiteral("Autorizo"), login}, {QStringLiteral("FechaAutorizo"), ahora}});
}

Filtro ValesStore::FiltroUsuario(const QString& transaccion, const QString& login, bool veTodos) {
    // For example, with "DV" and veTodos the filter shows every user's returns; otherwise it shows
    // only this login's.
    if (veTodos) return {QStringLiteral("Transaccion = ?"), {transaccion}};
    return {QStringLiteral("Usuario = ? AND Transaccion = ?"), {login, transaccion}};
}

std::optional<ValesStore::Destino> ValesStore::BuscaDestino(const QString& codigo) const {
    if (TieneTextoConNulo({codigo})) return std::nullopt;  // no destination's code holds a NUL
    Consulta rs = db().consulta(
        QStringLiteral("SELECT Descripcion, Tipo, CodigoKORVA FROM Destinos WHERE CodigoDestino = ?"),
        {codigo});
    if (!rs.next()) return std::nullopt;
    // Tipo and CodigoKORVA are trimmed so that padded stored values compare equal to codes such as
    // "CC"; the description is kept as stored.
    return Destino{rs.texto(QStringLiteral("Descripcion")), rs.texto(QStringLiteral("Tipo")).trimmed(),
                   rs.texto(QStringLiteral("CodigoKORVA")).trimmed()};
}

std::optional<ValesStore::Contrato> ValesStore::BuscaContrato(const QString& numero) const {
    bool ok = false;
    // Text that is not a number gives no contract and runs no query: " 42 " is looked up as 42,
    // while "4a" is not looked up.
    const qint64 n = numero.trimmed().toLongLong(&ok);
    if (!ok) return std::nullopt;
    Consulta rs =
        db().consulta(QStringLiteral("SELECT Observaciones, Fechainiciacion, Fechafinalizacion, Estado "
                                     "FROM ComprasPorDemanda WHERE NumeroDoc = ?"),
                      {n});
    if (!rs.next()) return std::nullopt;
    return Contrato{rs.texto(QStringLiteral("Observaciones")), rs.fecha(QStringLiteral("Fechainiciacion")),
                    rs.fecha(QStringLiteral("Fechafinalizacion")), rs.flag(QStringLiteral("Estado"))};
}

QPair<QDateTime, QDateTime> ValesStore::Periodo() const {
    Consulta rs =
        db().consulta(QStringLiteral("SELECT FechaInicialProceso, FechaFinalProceso FROM Parametros"));
    // With no parameters row, both dates are invalid, which FechaNuevo treats as an open period.
    if (!rs.next()) return {};
    return {rs.fecha(QStringLiteral("FechaInicialProceso")), rs.fecha(QStringLiteral("FechaFinalProceso"))};
}

bool ValesStore::QuitaMaterialOT(BaseMantenimiento& m, const QString& ot, const QString& item) {
    bool ok = false;
    const qint64 n = ot.trimmed().toLongLong(&ok);
    // A numeric work order is matched as a number, and anything else as the text given.
    return m.borra(QStringLiteral("MaterialesOT"), QStringLiteral("PorNumeroItem"),
                   {ok ? QVariant(n) : QVariant(ot), item});
}

QStringList ValesStore::ListaDestinos(Db& db) {
    QStringList r;
    Consulta rs =
        db.consulta(QStringLiteral("SELECT CodigoDestino, Descripcion FROM Destinos ORDER BY CodigoDestino"));
    while (rs.next())
        r << rs.texto(QStringLiteral("CodigoDestino")).leftJustified(10) + QLatin1Char(' ') +
                 rs.texto(QStringLiteral("Descripcion"));
    return r;
}

}  // namespace korva
