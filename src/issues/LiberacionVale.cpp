/*
 * Approves, annuls, trims and follows up the vouchers an authoriser sees in the tree, each action
 * in its own transaction through enTransaccion. Approval, annulment and Pendiente all start with
 * revisa, which locks the voucher's header and compares its state and its recomputed value,
 * quantity sum and line count with the huella taken from a Pendientes row. Approval then moves the
 * header from "IN" to "AU", lets libera cut issue and transfer lines down to the stock available,
 * and ends at "EN". Shortages that libera reports can later feed BorraItem or CreaRequisicion.
 * Every write runs through Paso, so a database failure surfaces as FallaAutorizacion carrying its
 * step's numbered text.
 */
#include "issues/LiberacionVale.h"

#include <QMap>
#include <QPair>
#include <algorithm>
#include <cmath>

#include "patterns/RegistroTabla.h"
#include "platform/Dialecto.h"
#include "stock/Bloqueo.h"
#include "stock/EstadoItem.h"
#include "stock/Existencias.h"

namespace korva {

namespace {
// The step texts, told apart by their leading number; Paso pairs each one with a reference, which
// is the voucher number or, for kErrorCero, the item.
const QString kErrorAU = QStringLiteral("-10 Se produjo un error al intentar Actualizar Detalle, Vale ==>");
const QString kErrorBaja = QStringLiteral("-4 Se produjo un error al intentar Actualizar Detalle, Vale ==>");
const QString kErrorCero = QStringLiteral("-6 Se produjo un error al intentar Actualizar Catalogo, Item ==>");
const QString kErrorEN =
    QStringLiteral("-1 Se produjo un error al intentar Actualizar encabezado, Vales ==>");
const QString kErrorAN = QStringLiteral("-2 Se produjo un error al intentar Actualizar Detalle, Vale ==>");
const QString kErrorBorra =
    QStringLiteral("-12 Se produjo un error al intentar Actualizar Detalle, Vale ==>");
const QString kErrorRq = QStringLiteral("-13 Se produjo un error al intentar Actualizar Detalle, Vale ==>");
const QString kErrorRqLinea =
    QStringLiteral("-14 Se produjo un error al intentar Actualizar Detalle, Vale ==>");

// Value, quantity sum and line count over every line of a voucher: what the
// tree showed and what an action compares.
const char kAgregados[] =
    "(SELECT SUM(X.Cantidad * X.Valor) FROM MovimientoDetalle X WHERE X.NumeroDoc = %1) AS VALOR, "
    "(SELECT SUM(X.Cantidad) FROM MovimientoDetalle X WHERE X.NumeroDoc = %1) AS CANTIDADES, "
    "(SELECT COUNT(*) FROM MovimientoDetalle X WHERE X.NumeroDoc = %1) AS LINEAS";

// Null matches only null, so a voucher with no lines (null SUM) never matches a shown value.
// Otherwise the tolerance is relative: for 100 against 100.00000005 the difference 5e-8 is within
// 1e-9 × 100 = 1e-7, so the two are equal.
bool Igual(const QVariant& a, const QVariant& b) {
    if (a.isNull() || b.isNull()) return a.isNull() == b.isNull();
    const double x = a.toDouble(), y = b.toDouble();
    return std::fabs(x - y) <= 1e-9 * std::max({1.0, std::fabs(x), std::fabs(y)});
}

// Runs a write of a step; its failure carries the step's numbered text.
template <class F>
void Paso(const QString& numerado, const QString& referencia, bool detieneTodas, F&& escribe) {
    try {
        escribe();
    } catch (const FallaAutorizacion&) {
        // An error already numbered by an inner step passes through unchanged rather than being
        // wrapped a second time.
        throw;
    } catch (const DbError& e) {
        // A DbError gets the step's text, its reference and whether it stops all further actions;
        // any other exception leaves Paso untouched.
        throw FallaAutorizacion(numerado, referencia, e, detieneTodas);
    }
}
}  // namespace

// The order matters: revisa compares these aggregates by position against the huella list, so the
// huella must be built in this same order.
QStringList LiberacionVale::ColumnasHuella() {
    return {QStringLiteral("VALOR"), QStringLiteral("CANTIDADES"), QStringLiteral("LINEAS")};
}

// kAgregados is given E.NumeroDoc for each %1, so its three subqueries are correlated with each
// row's voucher and count every line, catalogued or not. The query binds only `login`.
Consulta LiberacionVale::Pendientes(const QString& login) const {
    // A pair of authoriser and requester that stands twice in the hierarchy
    // lists his vouchers once.
    return db_.consulta(
        QStringLiteral(
            "SELECT J.Usuarios, J.Autoriza, Usuarios.Descripcion AS NombreUsuario, E.NumeroDoc, "
            "E.Transaccion, "
            "E.FechaProceso, E.Estado, D.IdxId, D.CodigoItem, D.Bodega, D.Cantidad, Catalogo.Descripcion, "
            "Destinos.Descripcion AS Destinos, ") +
            QString::fromLatin1(kAgregados).arg(QStringLiteral("E.NumeroDoc")) +
            QStringLiteral(
                " FROM (SELECT DISTINCT Usuarios, Autoriza FROM UsuariosJerarquia WHERE Usuarios = ?) J"
                " INNER JOIN Usuarios ON Usuarios.Login = J.Autoriza"
                " INNER JOIN MovimientoEncabezado E ON E.Usuario = Usuarios.Login"
                " INNER JOIN MovimientoDetalle D ON D.NumeroDoc = E.NumeroDoc"
                " INNER JOIN Catalogo ON Catalogo.CodigoItem = D.CodigoItem"
                " LEFT JOIN Destinos ON Destinos.CodigoDestino = E.Destino"
                " WHERE E.Estado = 'IN'"
                " ORDER BY J.Autoriza, E.NumeroDoc, D.IdxId"),
        {login});
}

std::optional<Desenlace> LiberacionVale::revisa(qint64 numero, const QVariantList& huella, const double* tope,
                                                QString* tipo) const {
    // BloqueoFilas appends the dialect's row lock, so the header stays locked until the
    // transaction ends and no concurrent action can change its state between the check and the
    // write.
    Consulta h = db_.consulta(
        QStringLiteral("SELECT Transaccion, Estado FROM MovimientoEncabezado WHERE NumeroDoc = ?") +
            BloqueoFilas(db_),
        {numero});
    // A missing voucher and any state other than "IN" (trimmed, case ignored) both come out as
    // Cambiado.
    if (!h.next() ||
        h.texto(QStringLiteral("Estado")).trimmed().compare(QLatin1String("IN"), Qt::CaseInsensitive))
        return Desenlace::Cambiado;
    if (tipo) *tipo = h.texto(QStringLiteral("Transaccion")).trimmed().toUpper();
    // Here %1 becomes a placeholder in each of the three subqueries, which is why the voucher
    // number is bound three times.
    Consulta a =
        db_.consulta(QStringLiteral("SELECT ") + QString::fromLatin1(kAgregados).arg(QStringLiteral("?")),
                     {numero, numero, numero});
    a.next();
    const QVariant valor = a.value(QStringLiteral("VALOR"));
    // The value is summed again under the lock, never taken from the huella. A voucher with no
    // lines has a null value and is refused whenever a limit is given; for example, tope 500
    // against a value of 520 gives SobreTope.
    if (tope && (valor.isNull() || valor.toDouble() > *tope)) return Desenlace::SobreTope;
    if (huella.isEmpty()) return std::nullopt;
    const QStringList columnas = ColumnasHuella();
    // A huella shorter than the column list yields a null QVariant at that position, which Igual
    // treats as a change.
    for (qsizetype i = 0; i < columnas.size(); ++i)
        if (!Igual(a.value(columnas[i]), huella.value(i))) return Desenlace::Cambiado;
    return std::nullopt;
}

bool LiberacionVale::Pendiente(qint64 numero, const QVariantList& huella) const {
    bool pendiente = false;
    // A transaction is opened only so that revisa can lock the header while it reads.
    enTransaccion(db_, [&] { pendiente = !revisa(numero, huella, nullptr, nullptr).has_value(); });
    return pendiente;
}

Liberacion LiberacionVale::Aprueba(qint64 numero, const QVariantList& huella, const QString& login,
                                   double tope, const QDateTime& ahora) {
    Liberacion l;
    enTransaccion(db_, [&] {
        // Cleared inside the lambda so that, if enTransaccion runs it more than once, no result
        // from an earlier run is left behind.
        l = Liberacion();
        QString tipo;
        if (const auto d = revisa(numero, huella, &tope, &tipo)) {
            l.desenlace = *d;
            return;
        }
        // The update is guarded by Estado = 'IN' as well as by the lock. A failure here stops all
        // further actions, while later steps pass false.
        Paso(kErrorAU, QString::number(numero), true, [&] {
            db_.ejecuta(QStringLiteral("UPDATE MovimientoEncabezado SET Autorizo = ?, FechaAutorizo = ?, "
                                       "Estado = 'AU' WHERE NumeroDoc = ? AND Estado = 'IN'"),
                        {login, ahora, numero});
        });
        // libera runs between "AU" and "EN", so the lines are cut back before the voucher reaches
        // the warehouse.
        libera(numero, tipo, ahora, l);
        Paso(kErrorEN, QString::number(numero), false, [&] {
            db_.ejecuta(
                QStringLiteral(
                    "UPDATE MovimientoEncabezado SET Estado = 'EN' WHERE NumeroDoc = ? AND Estado = 'AU'"),
                {numero});
        });
    });
    return l;
}

void LiberacionVale::libera(qint64 numero, const QString& tipo, const QDateTime& ahora, Liberacion& l) {
    struct Linea {
        int idx;
        QString item, bodega;
        double cantidad;
    };
    QList<Linea> lineas;
    Consulta rs =
        db_.consulta(QStringLiteral("SELECT IdxId, CodigoItem, Bodega, Cantidad FROM MovimientoDetalle "
                                    "WHERE NumeroDoc = ? ORDER BY IdxId"),
                     {numero});
    while (rs.next())
        lineas << Linea{rs.entero(QStringLiteral("IdxId")), rs.texto(QStringLiteral("CodigoItem")).trimmed(),
                        rs.texto(QStringLiteral("Bodega")).trimmed(), rs.numero(QStringLiteral("Cantidad"))};
    // Only issues ("VS") and transfers ("TS") are measured against stock; every other type keeps
    // its quantities and takes no lock.
    const bool salida = tipo == QLatin1String("VS") || tipo == QLatin1String("TS");

    // Two releases of one item, or a release and a posting, wait for each
    // other here, through the lock every posting takes, so the second sees
    // what the first promised or took.
    QMap<QPair<QString, QString>, double> usado;
    // One entry per item-and-warehouse key, starting at 0. These totals are what earlier lines of
    // this voucher have already taken, and the same keys are the ones locked.
    for (const Linea& x : lineas) usado.insert(ClaveItemBodega(x.item, x.bodega), 0);
    if (salida) BloqueaItemsBodegas(db_, usado.keys());

    for (const Linea& x : lineas) {
        Consulta ex = db_.consulta(
            QStringLiteral("SELECT Descripcion FROM ExCatalogo WHERE CodigoItem = ? AND Bodega = ?"),
            {x.item, x.bodega});
        // A line whose item is not in its warehouse's catalogue is recorded and skipped for every
        // type, so its quantity stays as it was.
        if (!ex.next()) {
            l.sinCatalogo << x.item;
            continue;
        }
        if (!salida) continue;
        double& tomado = usado[ClaveItemBodega(x.item, x.bodega)];
        // The available quantity is stock at `ahora` plus the committed quantity, rounded to 4
        // decimals, less what this voucher already took. For example, with 10 in stock and 2
        // committed, a first line of 8 fits, leaving `tomado` at 8; a second line of 6 on the same
        // pair sees 4 available.
        const double disponible = std::round((ExistenciaFecha(db_, x.item, x.bodega, ahora) +
                                              CantidadComprometida(db_, x.item, x.bodega)) *
                                             1e4) /
                                      1e4 -
                                  tomado;
        if (disponible >= x.cantidad) {
            tomado += x.cantidad;
            continue;
        }
        // Continuing that example: queda is 4, the shortage is 6 − 4 = 2, and the line is
        // rewritten to 4. If nothing is available, queda is 0, the line becomes 0, and the open
        // order lines are listed as well.
        const bool algo = disponible > 0;
        const double queda = algo ? disponible : 0;
        Faltante f{x.item,
                   ex.texto(QStringLiteral("Descripcion")),
                   x.cantidad - queda,
                   numero,
                   ListaRqPendientes(db_, x.item, 0),
                   algo ? QString() : ListaOcPendientes(db_, x.item, 0)};
        // A partial cut reports under the voucher number (-4), while a cut to zero reports under
        // the item (-6).
        Paso(algo ? kErrorBaja : kErrorCero, algo ? QString::number(numero) : x.item, false, [&] {
            db_.ejecuta(
                QStringLiteral("UPDATE MovimientoDetalle SET Cantidad = ? WHERE NumeroDoc = ? AND IdxId = ?"),
                {queda, numero, x.idx});
        });
        tomado += queda;
        l.faltantes << f;
    }
}

Desenlace LiberacionVale::Anula(qint64 numero, const QVariantList& huella, const QString& login,
                                const QDateTime& ahora) {
    Desenlace r = Desenlace::Hecho;
    enTransaccion(db_, [&] {
        r = Desenlace::Hecho;
        if (const auto d = revisa(numero, huella, nullptr, nullptr)) {
            r = *d;
            return;
        }
        // The same guarded change as approval, but to "AN": the annulling login and time are
        // stamped in Autorizo and FechaAutorizo.
        Paso(kErrorAN, QString::number(numero), true, [&] {
            db_.ejecuta(QStringLiteral("UPDATE MovimientoEncabezado SET Autorizo = ?, FechaAutorizo = ?, "
                                       "Estado = 'AN' WHERE NumeroDoc = ? AND Estado = 'IN'"),
                        {login, ahora, numero});
        });
    });
    return r;
}

void LiberacionVale::BorraItem(qint64 numero, const QString& item) {
    enTransaccion(db_, [&] {
        Consulta h = db_.consulta(
            QStringLiteral("SELECT Estado FROM MovimientoEncabezado WHERE NumeroDoc = ?") + BloqueoFilas(db_),
            {numero});
        // A missing header raises RegistroCambiado(true); any state other than "IN" or "EN" raises
        // RegistroCambiado(false).
        if (!h.next()) throw RegistroCambiado(true);
        const QString estado = h.texto(QStringLiteral("Estado")).trimmed().toUpper();
        if (estado != QLatin1String("IN") && estado != QLatin1String("EN")) throw RegistroCambiado(false);
        Paso(kErrorBorra, QString::number(numero), true, [&] {
            db_.ejecuta(
                QStringLiteral("DELETE FROM MovimientoDetalle WHERE NumeroDoc = ? AND CodigoItem = ?"),
                {numero, item});
            // The lines left are numbered again from 0: the windows read lines up to the first gap.
            QList<int> quedan;
            Consulta rs = db_.consulta(
                QStringLiteral("SELECT IdxId FROM MovimientoDetalle WHERE NumeroDoc = ? ORDER BY IdxId"),
                {numero});
            while (rs.next()) quedan << rs.entero(QStringLiteral("IdxId"));
            // Renumbering walks the remaining lines in ascending order, so each target index is
            // already free. For example, 0, 2, 3 becomes 2→1 and then 3→2, with no collision.
            for (int i = 0; i < quedan.size(); ++i)
                if (quedan[i] != i)
                    db_.ejecuta(
                        QStringLiteral(
                            "UPDATE MovimientoDetalle SET IdxId = ? WHERE NumeroDoc = ? AND IdxId = ?"),
                        {i, numero, quedan[i]});
        });
    });
}

std::optional<qint64> LiberacionVale::CreaRequisicion(qint64 vale, const QList<Faltante>& filas,
                                                      const QString& autorizo, const QDateTime& ahora) {
    std::optional<qint64> numero;
    enTransaccion(db_, [&] {
        numero.reset();
        Consulta h = db_.consulta(
            QStringLiteral("SELECT Destino, Usuario FROM MovimientoEncabezado WHERE NumeroDoc = ?"), {vale});
        // If the voucher is gone, the transaction writes nothing and the result stays empty.
        if (!h.next()) return;
        qint64 n = 0;
        Paso(kErrorRq, QString::number(vale), true, [&] {
            // insertaId returns the generated NumeroDoc. The requisition takes the voucher's
            // destination and requester, records the voucher number in DocumentoDos with type
            // 'VS', and starts at priority 1, state "IN".
            n = db_.insertaId(
                QStringLiteral(
                    "INSERT INTO Requisiciones (Prioridad, FechaProceso, Autorizo, FechaAutorizo, Destino, "
                    "DocumentoDos, TipoDocumento, Usuario, HoraUsuario, Estado) "
                    "VALUES (1, ?, ?, ?, ?, ?, 'VS', ?, ?, 'IN')"),
                {ahora, autorizo, ahora, h.texto(QStringLiteral("Destino")), QString::number(vale),
                 h.texto(QStringLiteral("Usuario")), ahora},
                QStringLiteral("NumeroDoc"));
        });
        // A requisition holds one line per item: rows of one item add up.
        QList<QPair<QString, double>> lineas;
        for (const Faltante& f : filas) {
            auto it = std::find_if(lineas.begin(), lineas.end(), [&](const QPair<QString, double>& l) {
                return l.first.compare(f.item, Qt::CaseInsensitive) == 0;
            });
            if (it == lineas.end())
                lineas << qMakePair(f.item, f.cantidad);
            else
                it->second += f.cantidad;
        }
        // A failure on any line raises under the requisition's number, not the voucher's.
        Paso(kErrorRqLinea, QString::number(n), true, [&] {
            for (int i = 0; i < lineas.size(); ++i)
                db_.ejecuta(QStringLiteral(
                                "INSERT INTO RequisicionesDetalle (NumeroDoc, IdxId, CodigoItem, Cantidad, "
                                "Estado) VALUES (?, ?, ?, ?, 'IN')"),
                            {n, i, lineas[i].first, lineas[i].second});
        });
        numero = n;
    });
    return numero;
}

}  // namespace korva
