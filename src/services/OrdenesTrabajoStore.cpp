/*
 * Database side of the service order: it lists the requisitions (RqOs) an order may take, the live
 * supplier quotations for a requisition, the quoted value and the supplier's name, and the latest
 * orders for the list. Saving runs in one enTransaccion block. It locks the order as shown, claims
 * the requisition, releases the requisition given up, rewrites the requisition's quotation records
 * and then changes the order's state and columns. Deleting frees the requisition the same way
 * before removing the header row.
 */
#include "services/OrdenesTrabajoStore.h"

#include "comun/Estado.h"
#include "patterns/RegistroTabla.h"
#include "patterns/ReporteStore.h"
#include "platform/Reloj.h"

namespace korva {

// Thrown when the claim on the requisition updates no row.
const QString OrdenesTrabajoStore::kRequisicionTomada =
    QStringLiteral("La Requisicion de Orden de Servicio ya fue tomada por otra Orden, Verifique");
const QString OrdenesTrabajoStore::kSinProveedor = QStringLiteral("Debe tener un Proveedor, Verifique");

namespace {

// Shared by Requisiciones and Requisicion so that leeRequisicion can read every column by name.
const QString kColumnasRq =
    QStringLiteral("NumeroDoc, Estado, NoOS, Referencia, Destino, Descripcion, Solicitante");

// Values follow the field order of RequisicionOS; Descripcion keeps its spaces while the other
// texts are trimmed.
RequisicionOS leeRequisicion(const Consulta& rs) {
    return {
        rs.value(QStringLiteral("NumeroDoc")).toLongLong(), rs.texto(QStringLiteral("Estado")).trimmed(),
        rs.value(QStringLiteral("NoOS")).toLongLong(),      rs.texto(QStringLiteral("Referencia")).trimmed(),
        rs.texto(QStringLiteral("Destino")).trimmed(),      rs.texto(QStringLiteral("Descripcion")),
        rs.texto(QStringLiteral("Solicitante")).trimmed()};
}

// Supplier ids match regardless of surrounding spaces and case, so " ab1 " equals "AB1".
bool mismoNit(const QString& a, const QString& b) {
    return a.trimmed().compare(b.trimmed(), Qt::CaseInsensitive) == 0;
}

}  // namespace

// All four states stay editable, so closing and rejecting still reach an authorised or updated
// order.
OrdenesTrabajoStore::OrdenesTrabajoStore(Db& db)
    : DocumentoStore({.tablaEncabezado = QStringLiteral("OT"),
                      .textosEstado = {{QStringLiteral("IN"), QStringLiteral("ESTADO: Ingresada")},
                                       {QStringLiteral("AU"), QStringLiteral("ESTADO: Autorizada")},
                                       {QStringLiteral("AN"), QStringLiteral("ESTADO: Anulada")},
                                       {QStringLiteral("AC"), QStringLiteral("ESTADO: Actualizada")}},
                      .estadosEditables = {QStringLiteral("IN"), QStringLiteral("AU"), QStringLiteral("AC"),
                                           QStringLiteral("AN")}},
                     db) {}

// With entrada, it returns the authorised requisitions plus those already tied to this order.
// Otherwise it returns only those tied to the order, and only when veTodas is set. When neither
// flag is set the list is empty without a query.
QList<RequisicionOS> OrdenesTrabajoStore::Requisiciones(qint64 orden, bool entrada, bool veTodas) const {
    QList<RequisicionOS> lista;
    if (!entrada && !veTodas) return lista;
    const QString condicion =
        entrada ? QStringLiteral("Estado = 'AU' OR NoOS = ?") : QStringLiteral("NoOS = ?");
    Consulta rs = db().consulta(
        QStringLiteral("SELECT %1 FROM RqOs WHERE %2 ORDER BY NumeroDoc").arg(kColumnasRq, condicion),
        {orden});
    while (rs.next()) lista << leeRequisicion(rs);
    return lista;
}

// Yields nullopt when no requisition has that number.
std::optional<RequisicionOS> OrdenesTrabajoStore::Requisicion(qint64 numero) const {
    Consulta rs =
        db().consulta(QStringLiteral("SELECT %1 FROM RqOs WHERE NumeroDoc = ?").arg(kColumnasRq), {numero});
    if (!rs.next()) return std::nullopt;
    return leeRequisicion(rs);
}

// Only quotations whose deadline has not passed are returned, with {NOW} rewritten by traduce. The
// inner joins drop quotations without a supplier, requisition or activity-type row.
// NumeroOferentes comes from the requisition's activity type, so every row carries the same count.
QList<CotizacionViva> OrdenesTrabajoStore::CotizacionesVivas(qint64 requisicion) const {
    QList<CotizacionViva> lista;
    Consulta rs = db().consulta(
        db().traduce(QStringLiteral(
            "SELECT C.Nit, C.NoCotizacion, P.RazonSocial, T.NumeroOferentes FROM CotizacionesOS C "
            "INNER JOIN Proveedores_T P ON C.Nit = P.Nit "
            "INNER JOIN RqOs R ON C.NumeroRQOS = R.NumeroDoc "
            "INNER JOIN TipoActividad T ON T.TipoActividad = R.TipoActividad "
            "WHERE C.NumeroRQOS = ? AND C.FechaLimite >= {NOW} ORDER BY C.Nit, C.NoCotizacion")),
        {requisicion});
    while (rs.next())
        lista << CotizacionViva{
            rs.texto(QStringLiteral("Nit")).trimmed(), rs.texto(QStringLiteral("NoCotizacion")).trimmed(),
            rs.texto(QStringLiteral("RazonSocial")).trimmed(), rs.entero(QStringLiteral("NumeroOferentes"))};
    return lista;
}

// The discount comes from the first detail line by IdxId. For example, a quoted value of 1000 with
// a discount of 15 gives 1000 - 150 = 850. A quotation without detail lines, or with a null value,
// yields nullopt.
std::optional<double> OrdenesTrabajoStore::ValorCotizacion(qint64 requisicion, const QString& nit,
                                                           const QString& noCotizacion) const {
    Consulta rs = db().consulta(
        QStringLiteral("SELECT C.ValorCotizado, D.Descuento FROM CotizacionesOS C "
                       "INNER JOIN CotizacionesDetalleOS D ON C.NumeroRQOS = D.NumeroRQOS AND C.Nit = D.Nit "
                       "AND C.NoCotizacion = D.NoCotizacion "
                       "WHERE C.NumeroRQOS = ? AND C.Nit = ? AND C.NoCotizacion = ? ORDER BY D.IdxId"),
        {requisicion, nit, noCotizacion});
    if (!rs.next() || rs.isNull(QStringLiteral("ValorCotizado"))) return std::nullopt;
    const double valor = rs.numero(QStringLiteral("ValorCotizado"));
    return valor - valor * rs.numero(QStringLiteral("Descuento")) / 100;
}

// A blank id, or one the lookup does not find, yields nullopt.
std::optional<QString> OrdenesTrabajoStore::NombreProveedor(const QString& nit) const {
    QString nombre;
    if (nit.trimmed().isEmpty() ||
        !RegistroTabla::Descripcion(db(), QStringLiteral("Proveedores"), QStringLiteral("Nit"),
                                    QStringLiteral("Razonsocial"), nit.trimmed(), &nombre))
        return std::nullopt;
    return nombre.trimmed();
}

// Todas skips numbers 1 and below. Every option is joined with the visibility filter, and the
// result is at most the 100 newest orders.
QList<FilaOrdenServicio> OrdenesTrabajoStore::ListaOrdenes(OpcionOrdenes opcion,
                                                           const Filtro& visibles) const {
    QString condicion;
    switch (opcion) {
        case OpcionOrdenes::Todas:
            condicion = QStringLiteral("NumeroDoc > 1");
            break;
        case OpcionOrdenes::Abiertas:
            condicion = QStringLiteral("FechaCierre IS NULL");
            break;
        case OpcionOrdenes::Cerradas:
            condicion = QStringLiteral("FechaCierre IS NOT NULL");
            break;
        case OpcionOrdenes::Autorizadas:
            condicion = QStringLiteral("Estado = 'AU'");
            break;
    }
    // The option's condition takes no parameters, so the bound values are only those of visibles.
    const Filtro f = Y({condicion, {}}, visibles);
    QList<FilaOrdenServicio> filas;
    Consulta rs = db().consulta(
        QStringLiteral("SELECT NumeroDoc, FechaProceso, FechaCierre, Valor, Referencia, CentroCosto, Usuario "
                       "FROM OT WHERE %1 ORDER BY NumeroDoc DESC LIMIT 100")
            .arg(f.sql),
        f.valores);
    while (rs.next())
        filas << FilaOrdenServicio{rs.value(QStringLiteral("NumeroDoc")).toLongLong(),
                                   rs.fecha(QStringLiteral("FechaProceso")),
                                   rs.fecha(QStringLiteral("FechaCierre")),
                                   rs.numero(QStringLiteral("Valor")),
                                   rs.texto(QStringLiteral("Referencia")).trimmed(),
                                   rs.texto(QStringLiteral("CentroCosto")).trimmed(),
                                   rs.texto(QStringLiteral("Usuario")).trimmed()};
    return filas;
}

// Orders have no lines; the save uses the quotation number held in noCotizacion_, the logged-in
// user and the current time.
void OrdenesTrabajoStore::guarda(const DocumentoMostrado& mostrado, const QVariantMap& encabezado,
                                 const Lineas&) {
    GrabaOrden(mostrado, encabezado, noCotizacion_, Login, Ahora());
}

void OrdenesTrabajoStore::GrabaOrden(const DocumentoMostrado& mostrado, const QVariantMap& encabezado,
                                     const QString& noCotizacion, const QString& login,
                                     const QDateTime& ahora) {
    // A header carrying Estado is a close or a rejection and must start from 'AU'. Any other save
    // must find the state unchanged. A mismatch throws before the transaction starts.
    const QString estado = mostrado.estado();
    // A close or a rejection names the state it leads to, and takes only an authorised order.
    const bool cambia = encabezado.contains(QStringLiteral("Estado"));
    const QStringList desde = cambia ? QStringList{QStringLiteral("AU")} : QStringList{estado};
    const QString hacia = cambia ? encabezado.value(QStringLiteral("Estado")).toString() : estado;
    if (!desde.contains(estado)) throw RegistroCambiado(false);
    QVariantMap columnas = encabezado;
    // The state is passed to cambiaEstado as its target, not written as a column.
    columnas.remove(QStringLiteral("Estado"));
    const qint64 n = columnas.value(QStringLiteral("norq")).toLongLong();
    const QString nit = columnas.value(QStringLiteral("Proveedor")).toString().trimmed();
    const qint64 anterior = mostrado.encabezado.value(QStringLiteral("norq")).toLongLong();
    // True when the requisition and supplier equal those of the shown order.
    const bool mismaEleccion = anterior == n && mismoNit(mostrado.texto(QStringLiteral("Proveedor")), nit);
    enTransaccion(db(), [&] {
        // The claim below accepts a requisition still 'AU' or already 'AC' under this order's
        // number, so saving the same order again claims it anew.
        bloqueaComoMostrado(mostrado);
        // The requisition first: a second order saving it at the same moment
        // waits here and then finds it taken.
        if (db().ejecuta(QStringLiteral("UPDATE RqOs SET Estado = 'AC', NoOS = ? WHERE NumeroDoc = ? AND "
                                        "(Estado = 'AU' OR (Estado = 'AC' AND NoOS = ?))"),
                         {mostrado.numero, n, mostrado.numero}) == 0)
            throw DbError(kRequisicionTomada);
        // The requisition given up is offered again; it keeps the number of the order that freed it.
        if (anterior > 0 && anterior != n)
            db().ejecuta(QStringLiteral("UPDATE RqOs SET Estado = 'AU', NoOS = ? WHERE NumeroDoc = ? AND "
                                        "Estado = 'AC' AND NoOS = ?"),
                         {mostrado.numero, anterior, mostrado.numero});
        // Read inside the transaction, after the claim, for the requisition being saved.
        const QList<CotizacionViva> vivas = CotizacionesVivas(n);
        bool viva = false;
        // True when any live quotation belongs to the chosen supplier.
        for (const CotizacionViva& c : vivas) viva = viva || mismoNit(c.nit, nit);
        // An order saved again on its own choice keeps the quotations it was
        // placed on once they are no longer valid.
        if (!viva && !mismaEleccion) throw DbError(kSinProveedor);
        // The requisition's quotation records are replaced only when the chosen supplier still has
        // a live quotation; otherwise the stored records stay.
        if (viva) {
            db().ejecuta(QStringLiteral("DELETE FROM RQCotizacionesOS WHERE NumeroRQOS = ?"), {n});
            for (const CotizacionViva& c : vivas) {
                // An empty quotation number marks every live quotation of the chosen supplier. If
                // the supplier has Q1 and Q2 and Q2 was chosen, only Q2 gets 1.
                const bool escogida = mismoNit(c.nit, nit) &&
                                      (noCotizacion.isEmpty() || mismoNit(c.noCotizacion, noCotizacion));
                db().ejecuta(
                    QStringLiteral("INSERT INTO RQCotizacionesOS (NumeroRQOS, Proveedor, NoCotizacion, "
                                   "Escogida, Usuario, HoraUsuario) VALUES (?, ?, ?, ?, ?, ?)"),
                    {n, c.nit, c.noCotizacion, escogida ? 1 : 0, login, ahora});
            }
        }
        // Last, so the state and columns change only after the requisition and quotation steps
        // succeed; an ordinary save goes from the shown state to itself.
        cambiaEstado(mostrado, desde, hacia, columnas);
    });
}

// Only an 'IN' order becomes 'AU', recording who authorised it and when.
void OrdenesTrabajoStore::autoriza(const DocumentoMostrado& mostrado, const QString& login,
                                   const QDateTime& ahora) {
    cambiaEstado(mostrado, {QStringLiteral("IN")}, QStringLiteral("AU"),
                 {{QStringLiteral("Autorizo"), login}, {QStringLiteral("FechaAutorizo"), ahora}});
}

// The requisition of the order as it was shown, not as edited.
void OrdenesTrabajoStore::borra(const DocumentoMostrado& mostrado) {
    const qint64 n = mostrado.encabezado.value(QStringLiteral("norq")).toLongLong();
    enTransaccion(db(), [&] {
        bloqueaComoMostrado(mostrado);
        // The requisition returns to 'AU' with NoOS 0 only while it still belongs to this order,
        // and only then are its quotation records deleted.
        if (n > 0 &&
            db().ejecuta(QStringLiteral("UPDATE RqOs SET Estado = 'AU', NoOS = 0 WHERE NumeroDoc = ? "
                                        "AND NoOS = ? AND Estado IN ('AU', 'AC')"),
                         {n, mostrado.numero}) > 0)
            db().ejecuta(QStringLiteral("DELETE FROM RQCotizacionesOS WHERE NumeroRQOS = ?"), {n});
        // No deleted row means the order changed or vanished since it was shown.
        if (!RegistroTabla(db(), definicion().tablaEncabezado, {definicion().numero})
                 .borra({mostrado.numero}))
            throw RegistroCambiado(true);
    });
}

// Fills the report work table IMPOT with the selection, restricted to this order's number.
void OrdenesTrabajoStore::CreaImpresion(qint64 numero, const QString& seleccion) {
    ReporteStore(db()).CreaTablaTrabajo(QStringLiteral("IMPOT"), seleccion,
                                        {QStringLiteral("OT.NumeroDoc = ?"), {numero}});
}

}  // namespace korva
