/*
 * Reads and writes the purchasing placement data: authorised requisition lines and their
 * quotations for the comparison tree, accepted lines for ordering, and the writes that accept,
 * annul or reverse a line or turn accepted lines into a purchase order. Both filtered reads share
 * one condition built from FiltrosColocacion, whose values are bound rather than spliced into the
 * text. A requisition line is located by lineaDe as the smallest IdxId holding the item in that
 * requisition. Acepta, Anula, Reversa and CreaOrden each run inside enTransaccion, and each guards
 * its status change with a WHERE on the line's current Estado (AU to CO, AU to AN, CO to AU, CO to
 * AC), so an update touching no row reports Cambiada instead of overwriting another workstation's
 * change.
 */
#include "placement/ColocacionesStore.h"

#include <algorithm>
#include <cmath>

#include "comun/RangoValores.h"
#include "comun/Rutinas.h"
#include "patterns/ReporteStore.h"
#include "stock/EstadoItem.h"

namespace korva {

namespace {

// A WHERE fragment together with the values for its placeholders, kept in the same order as the
// question marks appear in the text.
struct Condicion {
    QString texto;
    QVariantList valores;
};

// The authorised lines of the view `r` that pass the filters. Each filter's
// text is a bound value: an apostrophe is just a character.
Condicion CondicionFiltros(const FiltrosColocacion& f) {
    // Starts from the authorised status, so every filter only appends an AND piece and the text is
    // never left with a dangling WHERE.
    Condicion c{QStringLiteral(" WHERE r.Estado = 'AU'"), {}};
    const auto pieza = [&c](const QString& texto, const QString& columna, const QVariant& valor) {
        // A filter whose text is kTodos adds neither a condition nor a value, which keeps text and
        // values aligned.
        if (texto == ColocacionesStore::kTodos) return;
        c.texto += QStringLiteral(" AND r.%1 = ?").arg(columna);
        c.valores << valor;
    };
    pieza(f.grupo, QStringLiteral("Detalle"), f.grupo);
    pieza(f.usuario, QStringLiteral("Usuario"), f.usuario);
    // The priority binds the number of its first character when that is a digit, so a text
    // beginning with 2 binds 2; an empty text or one starting with a letter binds 0.
    const QChar primero = f.prioridad.isEmpty() ? QChar() : f.prioridad.at(0);
    pieza(f.prioridad, QStringLiteral("Prioridad"),
          primero >= QLatin1Char('0') && primero <= QLatin1Char('9') ? primero.unicode() - '0' : 0);
    // The purchase-type filter is compared against the Nacional column.
    pieza(f.tipo, QStringLiteral("Nacional"), f.tipo);
    return c;
}

// Reads a text column trimmed; the item code columns are read without this helper and keep their
// padding.
QString Texto(const Consulta& rs, const char* columna) { return rs.texto(QLatin1String(columna)).trimmed(); }

}  // namespace

// Rows come ordered by requester, destination, requisition and line, the same order in which the
// quotation tree nests them.
QList<LineaColocacion> ColocacionesStore::LineasAutorizadas(const FiltrosColocacion& f) const {
    const Condicion c = CondicionFiltros(f);
    Consulta rs = db_.consulta(QStringLiteral("SELECT * FROM CREQUISICIONES r") + c.texto +
                                   QStringLiteral(" ORDER BY r.Usuario, r.Destino, r.NumeroDoc, r.IdxId"),
                               c.valores);
    QList<LineaColocacion> out;
    while (rs.next()) {
        LineaColocacion l;
        l.usuario = Texto(rs, "Usuario");
        l.descripcion = Texto(rs, "Descripcion");
        l.destino = Texto(rs, "Destino");
        l.nombreDestino = Texto(rs, "nombredestino");
        l.numero = rs.value(QStringLiteral("NumeroDoc")).toLongLong();
        l.fechaProceso = rs.fecha(QStringLiteral("FechaProceso"));
        l.nacional = Texto(rs, "Nacional");
        l.observaciones = Texto(rs, "Observaciones");
        // Left untrimmed, unlike the other texts of the line.
        l.item = rs.texto(QStringLiteral("CodigoItem"));
        l.nombreItem = Texto(rs, "nombreitem");
        l.cantidad = rs.numero(QStringLiteral("Cantidad"));
        l.noCot = rs.value(QStringLiteral("NoCot"));
        l.enRQ = Texto(rs, "EnRQ");
        l.enCO = Texto(rs, "EnCO");
        l.observaItem = Texto(rs, "ObservaItem");
        out << l;
    }
    return out;
}

// Yields one row per discount band, so a quotation with three detail rows appears three times,
// with consecutive rows sharing the same item, supplier and number. The inner joins drop a
// quotation that has no detail rows or whose CodigoIva is missing from Iva; the left join keeps a
// quotation whose Nit has no supplier row.
QList<CotizacionColocacion> ColocacionesStore::CotizacionesDeLineas(const FiltrosColocacion& f) const {
    const Condicion c = CondicionFiltros(f);
    // A band belongs to its own quotation (item, supplier and number): the
    // discount shown is never another quotation's.
    Consulta rs = db_.consulta(
        QStringLiteral("SELECT r.NumeroDoc, q.CodigoItem, q.Nit, q.NoCotizacion, "
                       "q.ValorCotizado, q.FechaLimite,"
                       " p.RazonSocial, d.Descuento"
                       " FROM CREQUISICIONES r"
                       " INNER JOIN Cotizaciones q ON r.CodigoItem = q.CodigoItem"
                       " LEFT JOIN Proveedores_T p ON q.Nit = p.Nit"
                       " INNER JOIN CotizacionesDetalle d ON d.Nit = q.Nit AND "
                       "d.CodigoItem = q.CodigoItem"
                       " AND d.NoCotizacion = q.NoCotizacion"
                       " INNER JOIN Iva i ON i.CodigoIva = q.CodigoIva") +
            c.texto + QStringLiteral(" ORDER BY r.NumeroDoc, r.IdxId, q.Nit, q.NoCotizacion, d.IdxId"),
        c.valores);
    // Rows are ordered by requisition, line, supplier, quotation number and band, so all bands of
    // one quotation arrive together.
    QList<CotizacionColocacion> out;
    while (rs.next()) {
        CotizacionColocacion q;
        q.numero = rs.value(QStringLiteral("NumeroDoc")).toLongLong();
        q.item = rs.texto(QStringLiteral("CodigoItem"));
        q.nit = rs.texto(QStringLiteral("Nit"));
        q.noCotizacion = rs.texto(QStringLiteral("NoCotizacion"));
        q.razonSocial = Texto(rs, "RazonSocial");
        q.valor = rs.numero(QStringLiteral("ValorCotizado"));
        q.descuento = rs.numero(QStringLiteral("Descuento"));
        q.fechaLimite = rs.fecha(QStringLiteral("FechaLimite"));
        out << q;
    }
    return out;
}

// Group descriptions, trimmed, in GrupoContab order.
QStringList ColocacionesStore::Grupos() const {
    QStringList out;
    Consulta rs = db_.consulta(QStringLiteral("SELECT Detalle FROM GrupoContable ORDER BY GrupoContab"));
    while (rs.next()) out << rs.texto(QStringLiteral("Detalle")).trimmed();
    return out;
}

// Every login, trimmed and sorted.
QStringList ColocacionesStore::Logins() const {
    QStringList out;
    Consulta rs = db_.consulta(QStringLiteral("SELECT Login FROM Usuarios ORDER BY Login"));
    while (rs.next()) out << rs.texto(QStringLiteral("Login")).trimmed();
    return out;
}

// Rebuilds FormatoPedido from the marked lines, with one row per item.
void ColocacionesStore::LlenaFormatoPedido(const QList<ItemMarcado>& marcados) const {
    // Summed here, in the order the lines were met: the first requisition stays.
    QList<ItemMarcado> filas;
    // Items are compared trimmed and without regard to case: lines (A, 2, requisition 10) and (a,
    // 3, requisition 12) become a single row (A, 5, 10).
    for (const ItemMarcado& m : marcados) {
        const QString item = m.item.trimmed();
        auto it = std::find_if(filas.begin(), filas.end(), [&](const ItemMarcado& f) {
            return f.item.compare(item, Qt::CaseInsensitive) == 0;
        });
        if (it == filas.end())
            filas << ItemMarcado{item, m.cantidad, m.requisicion};
        else
            it->cantidad += m.cantidad;
    }
    // The table rebuild and all of its inserts are committed together at the end.
    Transaccion t(db_, false);
    // An empty table of the connection, made afresh at every print.
    ReporteStore(db_).CreaTablaDeclarada(
        QStringLiteral("FormatoPedido"),
        QStringLiteral("CodigoItem {TEXT(12)}, Cantidad {REAL}, Requisicion {INT}"),
        QStringLiteral("SELECT CodigoItem, 0, 0 FROM Catalogo"),
        CondicionReporte{QStringLiteral("1 = 0"), {}});
    for (const ItemMarcado& f : filas)
        db_.ejecuta(QStringLiteral("INSERT INTO FormatoPedido (CodigoItem, "
                                   "Cantidad, Requisicion) VALUES (?, ?, ?)"),
                    {f.item, f.cantidad, f.requisicion});
    t.commit();
}

}  // namespace korva

namespace korva {

namespace {

// A line moved by another workstation stops the whole order.
struct LineaColocada {
    // Thrown out of the transaction body in CreaOrden and caught there, where it becomes the
    // Cambiada result naming the line.
    qint64 requisicion;
    QString item;
};

// Maps one row of kAceptadas; every text is trimmed, including the item code.
LineaAceptada LeeAceptada(const Consulta& rs) {
    LineaAceptada l;
    l.autorizo = rs.texto(QStringLiteral("AutorizoCompra")).trimmed();
    l.proveedor = rs.texto(QStringLiteral("Proveedor")).trimmed();
    l.razonSocial = rs.texto(QStringLiteral("RazonSocial")).trimmed();
    l.destino = rs.texto(QStringLiteral("Destino")).trimmed();
    l.nombreDestino = rs.texto(QStringLiteral("NombreDestino")).trimmed();
    l.item = rs.texto(QStringLiteral("CodigoItem")).trimmed();
    l.nombreItem = rs.texto(QStringLiteral("NombreItem")).trimmed();
    l.valor = rs.numero(QStringLiteral("Valor"));
    l.fechaCotizada = rs.fecha(QStringLiteral("FechaCotizada"));
    l.usuario = rs.texto(QStringLiteral("Usuario")).trimmed();
    l.numero = rs.value(QStringLiteral("NumeroDoc")).toLongLong();
    l.idx = rs.entero(QStringLiteral("IdxId"));
    l.cantidad = rs.numero(QStringLiteral("Cantidad"));
    l.noCotizacion = rs.texto(QStringLiteral("NoCotizacion")).trimmed();
    return l;
}

// Lines in CO status with their requisition, destination, catalogue and supplier data. Being inner
// joins, a line whose destination, item or supplier row is missing is left out. Callers append
// further AND conditions and an ORDER BY.
const QString kAceptadas = QStringLiteral(
    "SELECT d.Proveedor, r.Destino, d.CodigoItem, d.Valor, "
    "r.FechaCotizada, r.Usuario,"
    " de.Descripcion AS NombreDestino, c.Descripcion AS "
    "NombreItem, d.NumeroDoc, d.IdxId, d.Cantidad,"
    " d.AutorizoCompra, d.NoCotizacion, p.RazonSocial"
    " FROM RequisicionesDetalle d"
    " INNER JOIN Requisiciones r ON r.NumeroDoc = d.NumeroDoc"
    " INNER JOIN Destinos_T de ON de.CodigoDestino = r.Destino"
    " INNER JOIN Catalogo c ON c.CodigoItem = d.CodigoItem"
    " INNER JOIN Proveedores_T p ON p.Nit = d.Proveedor"
    " WHERE d.Estado = 'CO'");

}  // namespace

// An item repeated within one requisition always resolves to its first line. With no matching row
// MIN yields NULL, which gives nullopt.
std::optional<int> ColocacionesStore::lineaDe(qint64 requisicion, const QString& item) const {
    const QVariant idx = db_.valor(QStringLiteral("SELECT MIN(IdxId) FROM RequisicionesDetalle "
                                                  "WHERE NumeroDoc = ? AND CodigoItem = ?"),
                                   {requisicion, item});
    if (idx.isNull()) return std::nullopt;
    return idx.toInt();
}

ResultadoColocacion ColocacionesStore::Acepta(const Aceptacion& a, const QString& login,
                                              const QDateTime& momento) const {
    // Each early return leaves the reason here; Hecho remains only when every write was done.
    ResultadoColocacion r = ResultadoColocacion::Hecho;
    enTransaccion(db_, [&] {
        r = ResultadoColocacion::Hecho;
        // An item without activity type requires no number of bidders.
        const qint64 requeridas = NumeroOferentesItem(db_, a.item);
        if (CuentaCotizaciones(db_, a.item, QDateTime(momento.date(), QTime(0, 0))) < requeridas) {
            r = ResultadoColocacion::Oferentes;
            return;
        }
        // The accepted price is read from the stored quotation, never taken from the tree.
        Consulta q = db_.consulta(QStringLiteral("SELECT ValorCotizado FROM Cotizaciones"
                                                 " WHERE CodigoItem = ? AND Nit = ? AND NoCotizacion = ?"),
                                  {a.item, a.nit, a.numero});
        if (!q.next()) {
            r = ResultadoColocacion::SinCotizacion;
            return;
        }
        const double valor = q.numero(QStringLiteral("ValorCotizado"));
        // Besides the line, the requisition header must exist.
        if (!db_.existe(QStringLiteral("SELECT 1 FROM Requisiciones WHERE NumeroDoc = ?"), {a.requisicion})) {
            r = ResultadoColocacion::SinRequisicion;
            return;
        }
        const std::optional<int> idx = lineaDe(a.requisicion, a.item);
        if (!idx) {
            r = ResultadoColocacion::SinLinea;
            return;
        }
        RevisaNumeros(db_, QStringLiteral("RequisicionesDetalle"), {{QStringLiteral("Valor"), valor}});
        // Only a line still authorised: of two buyers accepting it, the
        // second finds it taken.
        if (db_.ejecuta(QStringLiteral("UPDATE RequisicionesDetalle SET Proveedor = ?, Estado = 'CO', "
                                       "Valor = ?,"
                                       " NoCotizacion = ?, AutorizoCompra = ?, AutorizoCompraFecha = ?"
                                       " WHERE NumeroDoc = ? AND IdxId = ? AND Estado = 'AU'"),
                        {a.nit, valor, a.numero.trimmed(), login, momento, a.requisicion, *idx}) == 0) {
            r = ResultadoColocacion::Cambiada;
            return;
        }
        // Every live quotation of the item is recorded. Only the one whose Nit and number match
        // the accepted ones, trimmed and ignoring case, is stored with Escogida 1, so "900 " still
        // matches "900".
        for (const CotizacionNodo& v : a.vivas) {
            const bool escogida = v.nit.trimmed().compare(a.nit.trimmed(), Qt::CaseInsensitive) == 0 &&
                                  v.numero.trimmed().compare(a.numero.trimmed(), Qt::CaseInsensitive) == 0;
            db_.ejecuta(QStringLiteral("INSERT INTO RQCotizaciones (Numerorq, CodigoItem, Proveedor, "
                                       "NoCotizacion,"
                                       " Escogida, Usuario, HoraUsuario) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                        {a.requisicion, a.item, v.nit, v.numero, escogida ? 1 : 0, login, momento});
        }
    });
    return r;
}

// Only a line that is still authorised can become AN; a line already moved elsewhere yields
// Cambiada and is left untouched.
ResultadoColocacion ColocacionesStore::Anula(qint64 requisicion, const QString& item) const {
    ResultadoColocacion r = ResultadoColocacion::Hecho;
    enTransaccion(db_, [&] {
        const std::optional<int> idx = lineaDe(requisicion, item);
        if (!idx)
            r = ResultadoColocacion::SinLinea;
        else if (db_.ejecuta(QStringLiteral("UPDATE RequisicionesDetalle SET Estado = 'AN'"
                                            " WHERE NumeroDoc = ? AND IdxId = ? AND Estado = 'AU'"),
                             {requisicion, *idx}) == 0)
            r = ResultadoColocacion::Cambiada;
        else
            r = ResultadoColocacion::Hecho;
    });
    return r;
}

// Returns an accepted (CO) line to AU, clearing its supplier, quotation number and value.
ResultadoColocacion ColocacionesStore::Reversa(qint64 requisicion, const QString& item) const {
    ResultadoColocacion r = ResultadoColocacion::Hecho;
    enTransaccion(db_, [&] {
        r = ResultadoColocacion::Hecho;
        if (!db_.existe(QStringLiteral("SELECT 1 FROM Requisiciones WHERE NumeroDoc = ?"), {requisicion})) {
            r = ResultadoColocacion::SinRequisicion;
            return;
        }
        const std::optional<int> idx = lineaDe(requisicion, item);
        if (!idx) {
            r = ResultadoColocacion::SinLinea;
            return;
        }
        // Who accepted it, and when, stay.
        if (db_.ejecuta(QStringLiteral("UPDATE RequisicionesDetalle SET Proveedor "
                                       "= '', NoCotizacion = '', Valor = 0,"
                                       " Estado = 'AU' WHERE NumeroDoc = ? AND "
                                       "IdxId = ? AND Estado = 'CO'"),
                        {requisicion, *idx}) == 0) {
            r = ResultadoColocacion::Cambiada;
            return;
        }
        // Runs only after the line was actually reversed, and removes every recorded quotation of
        // that requisition and item.
        db_.ejecuta(QStringLiteral("DELETE FROM RQCotizaciones WHERE Numerorq = ? AND CodigoItem = ?"),
                    {requisicion, item});
    });
    return r;
}

// Gives nullopt both for a code containing a NUL and for a code with no supplier row.
std::optional<QString> ColocacionesStore::NombreProveedor(const QString& nit) const {
    if (TieneTextoConNulo({nit})) return std::nullopt;  // no supplier's code holds a NUL
    Consulta rs = db_.consulta(QStringLiteral("SELECT Razonsocial FROM Proveedores_T WHERE Nit = ?"), {nit});
    if (!rs.next()) return std::nullopt;
    return rs.texto(QStringLiteral("Razonsocial")).trimmed();
}

std::optional<QString> ColocacionesStore::DescripcionRetefuente(const QString& codigo) const {
    if (TieneTextoConNulo({codigo})) return std::nullopt;
    Consulta rs =
        db_.consulta(QStringLiteral("SELECT Descripcion FROM Retefuente WHERE Codigo = ?"), {codigo});
    if (!rs.next()) return std::nullopt;
    return rs.texto(QStringLiteral("Descripcion")).trimmed();
}

// The item and number are trimmed before matching but the Nit is not.
std::optional<CotizacionColocacion> ColocacionesStore::Cotizacion(const QString& item, const QString& nit,
                                                                  const QString& numero) const {
    if (TieneTextoConNulo({item, nit, numero})) return std::nullopt;  // no stored quotation matches
    const QList<QVariantList> q = db_.filas(
        QStringLiteral("SELECT q.CodigoItem, q.Nit, q.NoCotizacion, q.ValorCotizado, q.FechaLimite, q.Fecha,"
                       " p.RazonSocial FROM Cotizaciones q LEFT JOIN Proveedores_T p ON p.Nit = q.Nit"
                       " WHERE q.CodigoItem = ? AND q.Nit = ? AND q.NoCotizacion = ?"),
        {item.trimmed(), nit, numero.trimmed()});
    if (q.isEmpty()) return std::nullopt;
    const QVariantList& f = q.first();
    CotizacionColocacion c;
    c.item = f[0].toString();
    c.nit = f[1].toString();
    c.noCotizacion = f[2].toString();
    c.valor = f[3].toDouble();
    c.fechaLimite = leeFecha(f[4]);
    c.fecha = leeFecha(f[5]);
    // A quotation whose supplier is missing gets an empty name.
    c.razonSocial = f[6].isNull() ? QString() : f[6].toString().trimmed();
    // Only the first band by IdxId supplies the discount shown.
    const QVariant d = db_.valor(QStringLiteral("SELECT Descuento FROM CotizacionesDetalle"
                                                " WHERE CodigoItem = ? AND Nit = ? AND NoCotizacion = ?"
                                                " ORDER BY IdxId"),
                                 {item.trimmed(), nit, numero.trimmed()});
    // Rounded to the nearest whole number with halves to the even one under the default rounding
    // mode, so 12.5 becomes 12 and 13.5 becomes 14; a quotation without bands shows 0.
    c.descuento = d.isNull() ? 0 : std::nearbyint(d.toDouble());
    return c;
}

void ColocacionesStore::FijaFechaCotizada(qint64 requisicion, const QDateTime& fecha) const {
    // An invalid date is written as a NULL typed as a date-time.
    db_.ejecuta(QStringLiteral("UPDATE Requisiciones SET FechaCotizada = ? WHERE NumeroDoc = ?"),
                {fecha.isValid() ? QVariant(fecha) : QVariant(QMetaType(QMetaType::QDateTime)), requisicion});
}

// Sorted by who authorised, then supplier, destination, item, requisition and line.
QList<LineaAceptada> ColocacionesStore::LineasAceptadas() const {
    Consulta rs =
        db_.consulta(kAceptadas + QStringLiteral(" ORDER BY d.AutorizoCompra, d.Proveedor, r.Destino,"
                                                 " d.CodigoItem, d.NumeroDoc, d.IdxId"));
    QList<LineaAceptada> out;
    while (rs.next()) out << LeeAceptada(rs);
    return out;
}

// The first accepted line of the item by IdxId. This can differ from lineaDe, which takes the
// smallest IdxId in any status.
std::optional<LineaAceptada> ColocacionesStore::Aceptada(qint64 requisicion, const QString& item) const {
    Consulta rs = db_.consulta(kAceptadas + QStringLiteral(" AND d.NumeroDoc = ? AND d.CodigoItem = ?"
                                                           " ORDER BY d.IdxId"),
                               {requisicion, item});
    if (!rs.next()) return std::nullopt;
    return LeeAceptada(rs);
}

// Works in two passes. First each row's quotation is looked up by its item, the header's supplier
// and the row's quotation number; when none is found the result is SinFilas and no order is
// written. Otherwise the header is inserted in IN status and every row whose quotation was found
// gets a detail line and moves its requisition line from CO to AC.
OrdenCreada ColocacionesStore::CreaOrden(const EncabezadoOrden& e, const QList<FilaOrden>& filas,
                                         const QString& login, const QDateTime& momento) const {
    OrdenCreada o;
    try {
        enTransaccion(db_, [&] {
            // Cleared at the start of the body, so no result from an earlier attempt leaks into
            // this one.
            o = {};
            // A row whose quotation is not found keeps `hallada` false.
            struct Cotizada {
                bool hallada = false;
                double valor = 0;
                QString iva = {};
                QString moneda = {};
            };
            QList<Cotizada> cotizadas;
            for (const FilaOrden& f : filas) {
                Consulta q =
                    db_.consulta(QStringLiteral("SELECT ValorCotizado, CodigoIva, Moneda FROM Cotizaciones"
                                                " WHERE CodigoItem = ? AND Nit = ? AND NoCotizacion = ?"),
                                 {f.item, e.proveedor, f.cotizacion});
                if (q.next())
                    cotizadas << Cotizada{true, q.numero(QStringLiteral("ValorCotizado")),
                                          q.texto(QStringLiteral("CodigoIva")).trimmed(),
                                          q.texto(QStringLiteral("Moneda")).trimmed()};
                else
                    cotizadas << Cotizada{};
            }
            if (std::none_of(cotizadas.begin(), cotizadas.end(),
                             [](const Cotizada& c) { return c.hallada; })) {
                o.resultado = ResultadoColocacion::SinFilas;
                return;
            }
            // insertaId returns the NumeroDoc generated for the new header; it numbers every
            // detail line.
            o.numero =
                db_.insertaId(QStringLiteral("INSERT INTO Compras (Proveedor, Destino, "
                                             "FechaColocado, FechaProceso, FechaRequerida,"
                                             " ValorFleteProveedor, NitTercero, "
                                             "ValorFleteTerceros, Usuario, HoraUsuario, Estado,"
                                             " Compranacional, ProcesadoIR, Cotizacion, "
                                             "FechaCotizacion, FormaPago, Trm,"
                                             " Observaciones, TipoCompra)"
                                             " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 'IN', 1, 0, "
                                             "?, ?, ?, ?, ?, ?)"),
                              {e.proveedor, e.destino, momento, momento,
                               e.fechaRequerida.isValid() ? QVariant(e.fechaRequerida)
                                                          : QVariant(QMetaType(QMetaType::QDateTime)),
                               e.valorFlete, e.nitTercero, e.valorFleteTerceros, login, momento, e.cotizacion,
                               e.fechaCotizacion.isValid() ? QVariant(e.fechaCotizacion)
                                                           : QVariant(QMetaType(QMetaType::QDateTime)),
                               e.formaPago, e.trm, e.observaciones, e.tipoCompra},
                              QStringLiteral("NumeroDoc"));
            // Numbers only the detail lines actually written: with rows 0 and 2 found and row 1
            // missing, the lines get IdxId 0 and 1, lineas is 2, and one warning is added.
            int j = 0;
            for (qsizetype i = 0; i < filas.size(); ++i) {
                const FilaOrden& f = filas[i];
                if (!cotizadas[i].hallada) {
                    o.avisos << QStringLiteral("No se encontro la Cotizacion");
                    continue;
                }
                // The band is chosen by what is ordered of the item from this row on,
                // each quantity rounded to a whole number (a half to the even one).
                qint64 banda = 0;
                // Only rows from this one onward are counted. With the item A ordered as 2.5 then
                // 3, the first A row looks up band 2 + 3 = 5, while the second looks up only 3.
                for (qsizetype k = i; k < filas.size(); ++k)
                    if (filas[k].item.trimmed().compare(f.item.trimmed(), Qt::CaseInsensitive) == 0)
                        banda += qint64(std::nearbyint(filas[k].cantidad));
                double descuento = 0;
                Consulta b =
                    db_.consulta(QStringLiteral("SELECT Minimo, Maximo, Descuento FROM CotizacionesDetalle"
                                                " WHERE CodigoItem = ? AND Nit = ? AND NoCotizacion = ?"
                                                " ORDER BY IdxId"),
                                 {f.item, e.proveedor, f.cotizacion});
                bool bandas = false;
                while (b.next()) {
                    bandas = true;
                    // A band lacking its minimum or maximum is skipped, though it still counts as
                    // present. When bands overlap, the last matching one by IdxId sets the
                    // discount.
                    if (b.isNull(QStringLiteral("Minimo")) || b.isNull(QStringLiteral("Maximo"))) continue;
                    if (b.numero(QStringLiteral("Minimo")) <= double(banda) &&
                        double(banda) <= b.numero(QStringLiteral("Maximo")))
                        descuento = std::nearbyint(b.numero(QStringLiteral("Descuento")));
                }
                // Without bands the row is written with no discount and one warning.
                if (!bandas) o.avisos << QStringLiteral("No se encuentra los detalles de las Cotizaciones");
                // The quoted price also as the foreign price: an order the
                // purchasing window turns into an import keeps it there.
                db_.ejecuta(QStringLiteral("INSERT INTO ComprasDetalle (NumeroDoc, "
                                           "IdxId, CodigoItem, Requisicion,"
                                           " CantidadPedida, Descuentos, CodigoIva, "
                                           "Valor, ValorSegundaMoneda, Moneda,"
                                           " Estado, CostoGasto) VALUES (?, ?, ?, ?, "
                                           "?, ?, ?, ?, ?, ?, 'IN', 0)"),
                            {o.numero, j++, f.item, f.requisicion, f.cantidad, descuento, cotizadas[i].iva,
                             cotizadas[i].valor, cotizadas[i].valor, cotizadas[i].moneda});
                // The line must still be CO. If it is missing or was moved by someone else, the
                // whole order stops.
                const std::optional<int> idx = lineaDe(f.requisicion, f.item);
                if (!idx ||
                    db_.ejecuta(QStringLiteral("UPDATE RequisicionesDetalle SET Estado = 'AC'"
                                               " WHERE NumeroDoc = ? AND IdxId = ? AND Estado = 'CO'"),
                                {f.requisicion, *idx}) == 0)
                    throw LineaColocada{f.requisicion, f.item};
                // Once no line of the requisition is left outside AC (a NULL status counts as
                // outside), the requisition header also becomes AC.
                if (!db_.existe(QStringLiteral("SELECT 1 FROM RequisicionesDetalle WHERE NumeroDoc = ?"
                                               " AND (Estado IS NULL OR Estado <> 'AC')"),
                                {f.requisicion}))
                    db_.ejecuta(QStringLiteral("UPDATE Requisiciones SET Estado = 'AC' WHERE NumeroDoc = ?"),
                                {f.requisicion});
            }
            o.lineas = j;
        });
    } catch (const LineaColocada& l) {
        // Any number, line count or warnings gathered before the throw are discarded; only the
        // refused requisition and item are reported.
        o = {};
        o.resultado = ResultadoColocacion::Cambiada;
        o.requisicion = l.requisicion;
        o.item = l.item;
    }
    return o;
}

}  // namespace korva
