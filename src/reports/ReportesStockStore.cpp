#include "reports/ReportesStockStore.h"

#include <QHash>
#include <QLocale>
#include <QVariantList>

#include "comun/Rutinas.h"
#include "patterns/ReporteStore.h"
#include "platform/Db.h"
#include "platform/Dialecto.h"
#include "stock/Extracto.h"

namespace korva {

namespace {

// " AND <columna> IN (?, ...)" for the warehouses wanted; nothing for all.
QString EnBodegas(const QString& columna, const std::optional<QStringList>& bodegas, QVariantList& valores) {
    if (!bodegas) return {};
    if (bodegas->isEmpty()) return QStringLiteral(" AND 1 = 0");
    QStringList marcas;
    for (const QString& b : *bodegas) {
        marcas << QStringLiteral("?");
        valores << b;
    }
    return QStringLiteral(" AND %1 IN (%2)").arg(columna, marcas.join(QLatin1Char(',')));
}

// " AND <columna> = ?" when the filter holds a value.
QString Igual(const QString& columna, const FiltroTexto& f, QVariantList& valores) {
    if (!f) return {};
    valores << *f;
    return QStringLiteral(" AND %1 = ?").arg(columna);
}

QDateTime Inicio(const QDate& d) { return QDateTime(d, QTime(0, 0, 0)); }
QDateTime Fin(const QDate& d) { return QDateTime(d, QTime(23, 59, 59)); }

// The item's posted lines in one warehouse, each kind read along its stock
// index (item, warehouse, state) from the lines' copies of their header's
// state, date and warehouses: Tipo, Transaccion, NumeroDoc, CodigoItem,
// Fecha, Existencia, Cantidad, Valor, Bodega. Two values each: item, warehouse.
const char* const kHistoria[] = {
    "SELECT CASE WHEN d.TransaccionDoc = 'DV' THEN 'D' ELSE 'C' END, d.TransaccionDoc, d.NumeroDoc,"
    " d.CodigoItem, d.FechaDoc, d.Existencia, d.CanDespachada, d.Valor, d.Bodega FROM MovimientoDetalle d"
    " WHERE d.CodigoItem = ? AND d.Bodega = ? AND d.EstadoDoc = 'AC'",
    "SELECT 'D', 'CO', d.NumeroDoc, d.CodigoItem, d.FechaDoc, d.ExistenciaPrevia, d.CantidadRecibida, "
    "d.Valor,"
    " d.Bodega FROM RecepcionesDetalle d"
    " WHERE d.CodigoItem = ? AND d.Bodega = ? AND d.EstadoDoc = 'AC' AND d.CantidadRecibida > 0",
    "SELECT 'D', 'TE', d.NumeroDoc, d.CodigoItem, d.FechaDoc, d.ExistenciaPrevia, d.Cantidad, d.Valor, "
    "d.Bodega"
    " FROM TrasladosDetalle d WHERE d.CodigoItem = ? AND d.Bodega = ? AND d.EstadoDoc = 'AC'",
    "SELECT 'C', 'BS', d.NumeroDoc, d.CodigoItem, d.FechaDoc, d.ExistenciaPreviaOrigen, d.Cantidad, d.Valor,"
    " d.BodegaOrigenDoc FROM TrasBodegaDetalle d"
    " WHERE d.CodigoItem = ? AND d.BodegaOrigenDoc = ? AND d.EstadoDoc = 'AC'",
    "SELECT 'D', 'BE', d.NumeroDoc, d.CodigoItem, d.FechaDoc, d.ExistenciaPreviaDestino, d.Cantidad, d.Valor,"
    " d.BodegaDestinoDoc FROM TrasBodegaDetalle d"
    " WHERE d.CodigoItem = ? AND d.BodegaDestinoDoc = ? AND d.EstadoDoc = 'AC'",
    "SELECT d.Tipo, CASE WHEN d.Tipo = 'D' THEN 'JD' ELSE 'JC' END, d.Numero, d.Referencia, d.FechaDoc,"
    " d.ExistenciaPrevia, d.Cantidad, d.Valor, d.Bodega FROM AjustesDetalle d"
    " WHERE d.Referencia = ? AND d.Bodega = ? AND d.EstadoDoc = 'AC'",
};

const char kColumnasExtracto[] =
    "Tipo {TEXT}, Transaccion {TEXT}, NumeroDoc {BIGINT}, CodigoItem {TEXT}, Fecha {DATETIME},"
    " Existencia {REAL}, Cantidad {REAL}, Valor {REAL}, Bodega {TEXT}";

// A line's signed quantity as SaldoItem counts it.
const char kSigno[] = "CASE r.Tipo WHEN 'C' THEN -r.Cantidad WHEN 'D' THEN r.Cantidad ELSE 0 END";

}  // namespace

bool ReportesStockStore::ExisteItem(const QString& item) {
    if (TieneTextoConNulo({item})) return false;  // no item's code holds a NUL
    return db_.existe(QStringLiteral("SELECT 1 FROM Catalogo WHERE CodigoItem = ?"), {item});
}

double ReportesStockStore::Extracto(const QString& item, const QString& bodega, const QDateTime& ini,
                                    const QDateTime& fin) {
    ReporteStore reportes(db_);
    Transaccion t(db_, false);
    QStringList partes;
    CondicionReporte todo{QStringLiteral("1=1"), {}};
    for (const char* parte : kHistoria) {
        partes << QString::fromLatin1(parte);
        todo.valores << item << bodega;
    }
    reportes.CreaTablaDeclarada(QStringLiteral("REPEXT"), QString::fromLatin1(kColumnasExtracto),
                                QStringLiteral("SELECT * FROM (") +
                                    partes.join(QStringLiteral(" UNION ALL ")) + QStringLiteral(") u"),
                                todo);
    // The stock just before the first moment: the signed sum of the history
    // before it, the same lines the statement counts (an item's posted lines
    // count also where it has no item-and-warehouse row); every row then adds
    // its own movement to it, one running sum in date order, so the rows of
    // one moment all show the balance after that moment.
    const double inicial =
        db_.valor(QStringLiteral("SELECT COALESCE(SUM(%1), 0) FROM REPEXT r WHERE r.Fecha < ?")
                      .arg(QLatin1String(kSigno)),
                  {ini})
            .toDouble();
    CondicionReporte rango{QStringLiteral("1=1"), {inicial, ini, fin}};
    reportes.CreaTablaDeclarada(
        QStringLiteral("CONEXT"),
        QString::fromLatin1(kColumnasExtracto) + QStringLiteral(", Descripcion {TEXT}, SALDOVA {REAL}"),
        db_.traduce(
            QStringLiteral(
                "SELECT x.Tipo, x.Transaccion, x.NumeroDoc, x.CodigoItem, x.Fecha, x.Existencia, x.Cantidad,"
                " x.Valor, x.Bodega, e.Descripcion, CAST(? AS {REAL}) + x.Movido FROM ("
                "SELECT r.*, SUM(%1) OVER (ORDER BY r.Fecha) AS Movido FROM REPEXT r"
                " WHERE r.Fecha >= ? AND r.Fecha <= ?) x"
                " INNER JOIN ExCatalogo e ON e.CodigoItem = x.CodigoItem AND e.Bodega = x.Bodega")
                .arg(QLatin1String(kSigno))),
        rango);
    t.commit();
    return inicial;
}

QString ReportesStockStore::CentroCuentasPorCobrar() {
    Consulta rs = db_.consulta(QStringLiteral("SELECT CuentasxCobrar FROM Parametros"));
    return rs.next() ? rs.texto(QStringLiteral("CuentasxCobrar")).trimmed() : QString();
}

void ReportesStockStore::CuentasPorCobrar(const QString& centro, const QDate& ini, const QDate& fin,
                                          FormaCxC forma) {
    QString origen = QStringLiteral(
        " FROM MovimientoEncabezado"
        " INNER JOIN MovimientoDetalle ON MovimientoDetalle.NumeroDoc = MovimientoEncabezado.NumeroDoc"
        " INNER JOIN Destinos ON Destinos.CodigoDestino = MovimientoEncabezado.Destino"
        " INNER JOIN CentroDestino ON CentroDestino.Destino = Destinos.CodigoDestino"
        " INNER JOIN CentroCosto ON CentroCosto.CentroCosto = CentroDestino.CentroCosto"
        " LEFT JOIN Catalogo ON Catalogo.CodigoItem = MovimientoDetalle.CodigoItem");
    // A line counts whole whatever its destination's split.
    const CondicionReporte c{QStringLiteral("MovimientoEncabezado.Estado = 'AC'"
                                            " AND MovimientoEncabezado.FechaEntrega >= ?"
                                            " AND MovimientoEncabezado.FechaEntrega <= ?"
                                            " AND CentroCosto.CentroCosto = ?"),
                             {Inicio(ini), Fin(fin), centro}};
    ReporteStore reportes(db_);
    if (forma == FormaCxC::Detalle) {
        reportes.CreaTablaTrabajo(
            QStringLiteral("INF_CXC"),
            QStringLiteral("SELECT MovimientoEncabezado.NumeroDoc, MovimientoEncabezado.Transaccion,"
                           " MovimientoEncabezado.FechaEntrega, MovimientoDetalle.CodigoItem,"
                           " Catalogo.Descripcion, MovimientoDetalle.CanDespachada, MovimientoDetalle.Valor,"
                           " Destinos.CodigoDestino, Destinos.Descripcion AS DesDes,"
                           " CentroCosto.CentroCosto, CentroCosto.Descripcion AS DesCen") +
                origen,
            c);
        return;
    }
    // The unit value weighted by quantity: quantity times value is what was delivered.
    QString grupo = QStringLiteral(
        "GROUP BY MovimientoEncabezado.Transaccion, MovimientoDetalle.CodigoItem, Catalogo.Descripcion,"
        " Destinos.CodigoDestino, Destinos.Descripcion, CentroCosto.Descripcion");
    QString porcentaje;
    if (forma == FormaCxC::Facturar) {
        origen +=
            QStringLiteral(" INNER JOIN GrupoContable ON GrupoContable.GrupoContab = Catalogo.GrupoContable");
        grupo += QStringLiteral(", GrupoContable.PorcentajeVenta");
        porcentaje = QStringLiteral(", GrupoContable.PorcentajeVenta");
    }
    reportes.CreaTablaTrabajo(
        QStringLiteral("INF_CXC"),
        QStringLiteral(
            "SELECT MovimientoEncabezado.Transaccion, MovimientoDetalle.CodigoItem, Catalogo.Descripcion,"
            " SUM(MovimientoDetalle.CanDespachada) AS CanDespachada,"
            " CASE WHEN SUM(MovimientoDetalle.CanDespachada) <> 0"
            " THEN SUM(MovimientoDetalle.CanDespachada * MovimientoDetalle.Valor)"
            " / SUM(MovimientoDetalle.CanDespachada)"
            " ELSE AVG(MovimientoDetalle.Valor) END AS Valor,"
            " Destinos.CodigoDestino, Destinos.Descripcion AS DesDes, CentroCosto.Descripcion AS DesCen") +
            porcentaje + origen,
        c, grupo);
}

void ReportesStockStore::Movimientos(const FiltrosMovimientos& f) {
    const QString fecha = f.porProceso ? QStringLiteral("MovimientoEncabezado.FechaProceso")
                                       : QStringLiteral("MovimientoEncabezado.FechaEntrega");
    const QString fechas =
        f.porProceso ? QStringLiteral("MovimientoEncabezado.FechaProceso, MovimientoEncabezado.FechaEntrega")
                     : QStringLiteral("MovimientoEncabezado.FechaEntrega, MovimientoEncabezado.FechaProceso");
    // The processing-date listing reports the quantity asked.
    const QString cantidad = f.porProceso ? QStringLiteral("MovimientoDetalle.Cantidad AS CanDespachada")
                                          : QStringLiteral("MovimientoDetalle.CanDespachada");
    const QString seleccion =
        QStringLiteral(
            "SELECT MovimientoEncabezado.NumeroDoc, MovimientoEncabezado.Usuario, "
            "MovimientoEncabezado.Transaccion, "
            "%1, MovimientoDetalle.CodigoItem, MovimientoDetalle.Existencia, %2, MovimientoDetalle.Valor,"
            " ExCatalogo.Descripcion, Destinos_T.Descripcion AS DesDes, MovimientoEncabezado.DocumentoDos,"
            " MovimientoEncabezado.TipoDocumento"
            " FROM MovimientoEncabezado"
            " INNER JOIN MovimientoDetalle ON MovimientoDetalle.NumeroDoc = MovimientoEncabezado.NumeroDoc"
            " INNER JOIN ExCatalogo ON ExCatalogo.CodigoItem = MovimientoDetalle.CodigoItem"
            " AND ExCatalogo.Bodega = MovimientoDetalle.Bodega"
            " INNER JOIN Destinos_T ON Destinos_T.CodigoDestino = MovimientoEncabezado.Destino")
            .arg(fechas, cantidad);
    CondicionReporte c;
    c.texto = QStringLiteral("%1 >= ? AND %1 <= ? AND MovimientoEncabezado.Estado = ?").arg(fecha);
    c.valores << Inicio(f.ini) << Fin(f.fin) << f.estado;
    c.texto += Igual(QStringLiteral("MovimientoEncabezado.Transaccion"), f.transaccion, c.valores);
    c.texto += Igual(QStringLiteral("MovimientoEncabezado.Usuario"), f.usuario, c.valores);
    c.texto += Igual(QStringLiteral("MovimientoEncabezado.Destino"), f.destino, c.valores);
    c.texto += Igual(QStringLiteral("ExCatalogo.GrupoContable"), f.grupoContable, c.valores);
    c.texto += Igual(QStringLiteral("ExCatalogo.GrupoInventarioM"), f.grupoM, c.valores);
    c.texto += Igual(QStringLiteral("ExCatalogo.GrupoInventarioS"), f.grupoS, c.valores);
    c.texto += Igual(QStringLiteral("ExCatalogo.GrupoInventarioD"), f.grupoD, c.valores);
    c.texto += Igual(QStringLiteral("ExCatalogo.CodigoItem"), f.item, c.valores);
    c.texto += Igual(QStringLiteral("MovimientoEncabezado.DocumentoDos"), f.documentoDos, c.valores);
    c.texto += EnBodegas(QStringLiteral("ExCatalogo.Bodega"), f.bodegas, c.valores);
    ReporteStore(db_).CreaTablaTrabajo(QStringLiteral("INF_SAL"), seleccion, c);
}

namespace {

// One movement table of the balance: the value of one kind of posted line
// per accounting group of the line's item in the line's warehouse. Kinds
// that share their lines (`clase`: the column that tells them apart, `codigo`
// its value) are summed in one pass over those lines.
struct MovimientoBalance {
    const char* tabla;
    const char* valor;   // the summed column's name
    const char* origen;  // header H, lines D, catalogue groups X (BAL_GRUPOS)
    const char* importe;
    const char* fecha;
    const char* condicion;
    const char* bodega;
    const char* clase = nullptr;
    const char* codigo = nullptr;
    bool conGrupo = false;  // rows without a group left out
};

const char kVales[] =
    "MovimientoEncabezado H INNER JOIN MovimientoDetalle D ON D.NumeroDoc = H.NumeroDoc"
    " LEFT JOIN BAL_GRUPOS X ON X.CodigoItem = D.CodigoItem AND X.Bodega = D.Bodega";
const char kAjustes[] =
    "Ajustes H INNER JOIN AjustesDetalle D ON D.Numero = H.Numero"
    " LEFT JOIN BAL_GRUPOS X ON X.CodigoItem = D.Referencia AND X.Bodega = D.Bodega";
const char kRecepciones[] =
    "Recepciones H INNER JOIN RecepcionesDetalle D ON D.NumeroDoc = H.NumeroDoc AND D.Factura = H.Factura"
    " INNER JOIN BAL_GRUPOS X ON X.CodigoItem = D.CodigoItem AND X.Bodega = D.Bodega";

const MovimientoBalance kBalance[] = {
    {"INF_BAL_VS", "VALOR", kVales, "D.CanDespachada * D.Valor", "H.FechaEntrega", "H.Estado = 'AC'",
     "D.Bodega", "H.Transaccion", "VS", true},
    {"INF_BAL_TS", "VALOR", kVales, "D.CanDespachada * D.Valor", "H.FechaEntrega", "H.Estado = 'AC'",
     "D.Bodega", "H.Transaccion", "TS", false},
    {"INF_BAL_AJC", "VALOR", kAjustes, "D.Cantidad * D.Valor", "H.Fecha", "H.Estado = 'AC'", "D.Bodega",
     "D.Tipo", "C", false},
    {"INF_BAL_CO", "Valor", kRecepciones,
     "D.CantidadRecibida * (D.Valor * (1 - COALESCE(D.Descuentos, 0) / 100))", "H.FechaLlegada",
     "H.Estado = \'AC\'", "D.Bodega", nullptr, nullptr, false},
    // The reception's freight and other costs once, on its line 0.
    {"INF_BAL_CO_FLE", "Valor", kRecepciones,
     "CASE WHEN D.IdxId = 0 THEN COALESCE(H.ValorFleteProveedor, 0) + COALESCE(H.ValorFleteTerceros, 0)"
     " + COALESCE(H.Otros, 0) ELSE 0 END",
     "H.FechaLlegada", "H.Estado = \'AC\'", "D.Bodega", nullptr, nullptr, false},
    {"INF_BAL_DV", "VALOR", kVales, "D.CanDespachada * D.Valor", "H.FechaEntrega", "H.Estado = 'AC'",
     "D.Bodega", "H.Transaccion", "DV", false},
    {"INF_BAL_AJD", "VALOR", kAjustes, "D.Cantidad * D.Valor", "H.Fecha", "H.Estado = 'AC'", "D.Bodega",
     "D.Tipo", "D", false},
    // Entries count when posted, as every other kind and the stock figure.
    {"INF_BAL_TE", "VALOR",
     "Traslados H INNER JOIN TrasladosDetalle D ON D.NumeroDoc = H.NumeroDoc"
     " LEFT JOIN BAL_GRUPOS X ON X.CodigoItem = D.CodigoItem AND X.Bodega = D.Bodega",
     "D.Cantidad * D.Valor", "H.Fecha", "H.Estado = \'AC\'", "D.Bodega", nullptr, nullptr, false},
    {"INF_BAL_BS", "VALOR",
     "TrasBodega H INNER JOIN TrasBodegaDetalle D ON D.NumeroDoc = H.NumeroDoc"
     " LEFT JOIN BAL_GRUPOS X ON X.CodigoItem = D.CodigoItem AND X.Bodega = H.BodegaOrigen",
     "D.Cantidad * D.Valor", "H.Fecha", "H.Estado = \'AC\'", "H.BodegaOrigen", nullptr, nullptr, false},
    {"INF_BAL_BE", "VALOR",
     "TrasBodega H INNER JOIN TrasBodegaDetalle D ON D.NumeroDoc = H.NumeroDoc"
     " LEFT JOIN BAL_GRUPOS X ON X.CodigoItem = D.CodigoItem AND X.Bodega = H.BodegaDestino",
     "D.Cantidad * D.Valor", "H.Fecha", "H.Estado = \'AC\'", "H.BodegaDestino", nullptr, nullptr, false},
};

}  // namespace

void ReportesStockStore::Balance(const QDate& ini, const QDate& fin,
                                 const std::optional<QStringList>& bodegas) {
    ReporteStore reportes(db_);
    Transaccion t(db_, false);
    // Each catalogue row's accounting group, read once into a work table the
    // ten sums join by hash (the catalogue view joined in each of them is
    // planned as a row or two per line, and looped over).
    reportes.CreaTablaTrabajo(QStringLiteral("BAL_GRUPOS"),
                              QStringLiteral("SELECT CodigoItem, Bodega, GrupoContable FROM ExCatalogo"),
                              CondicionReporte{QStringLiteral("1=1"), {}});
    QHash<QString, QString> pasadas;  // lines summed per kind: their table
    for (const MovimientoBalance& m : kBalance) {
        CondicionReporte c;
        c.texto = QStringLiteral("%1 AND %2 >= ? AND %2 <= ?")
                      .arg(QLatin1String(m.condicion), QLatin1String(m.fecha));
        c.valores << Inicio(ini) << Fin(fin);
        c.texto += EnBodegas(QLatin1String(m.bodega), bodegas, c.valores);
        if (!m.clase) {
            reportes.CreaTablaTrabajo(
                QLatin1String(m.tabla),
                QStringLiteral("SELECT X.GrupoContable AS GrupoContable, SUM(%1) AS %2 FROM %3")
                    .arg(QLatin1String(m.importe), QLatin1String(m.valor), QLatin1String(m.origen)),
                c, QStringLiteral("GROUP BY X.GrupoContable"));
            continue;
        }
        QString& pasada = pasadas[QLatin1String(m.origen)];
        if (pasada.isEmpty()) {
            pasada = QStringLiteral("BAL_PASADA%1").arg(pasadas.size());
            reportes.CreaTablaTrabajo(
                pasada,
                QStringLiteral(
                    "SELECT %1 AS Clase, X.GrupoContable AS GrupoContable, SUM(%2) AS VALOR FROM %3")
                    .arg(QLatin1String(m.clase), QLatin1String(m.importe), QLatin1String(m.origen)),
                c, QStringLiteral("GROUP BY %1, X.GrupoContable").arg(QLatin1String(m.clase)));
        }
        reportes.CreaTablaTrabajo(
            QLatin1String(m.tabla),
            QStringLiteral("SELECT GrupoContable, VALOR AS %1 FROM %2").arg(QLatin1String(m.valor), pasada),
            CondicionReporte{QStringLiteral("Clase = ?") +
                                 (m.conGrupo ? QStringLiteral(" AND GrupoContable IS NOT NULL") : QString()),
                             {QLatin1String(m.codigo)}});
    }
    QString juntas;
    for (const MovimientoBalance& m : kBalance) {
        const QString alias = QString::fromLatin1(m.tabla).mid(8);
        juntas += QStringLiteral(" LEFT JOIN %1 %2 ON %2.GrupoContable = G.GrupoContab")
                      .arg(QLatin1String(m.tabla), alias);
    }
    // A group without freight keeps its receptions: each sum counts 0 when missing.
    reportes.CreaTablaTrabajo(
        QStringLiteral("INFBALFINAL_T"),
        QStringLiteral("SELECT G.GrupoContab, G.GrupoMayor, G.Detalle, COALESCE(VS.VALOR, 0) AS VS,"
                       " COALESCE(AJC.VALOR, 0) AS AJC, COALESCE(TS.VALOR, 0) + COALESCE(BS.VALOR, 0) AS TS,"
                       " COALESCE(CO.Valor, 0) + COALESCE(CO_FLE.Valor, 0) AS CO,"
                       " COALESCE(TE.VALOR, 0) + COALESCE(BE.VALOR, 0) AS TE, COALESCE(DV.VALOR, 0) AS DV,"
                       " COALESCE(AJD.VALOR, 0) AS AJD FROM GrupoContable G") +
            juntas,
        CondicionReporte{QStringLiteral("1=1"), {}});
    // The stock history at the end of the day before the period, for the
    // opening value the templates show.
    ArmaExtracto(db_, QDateTime(ini.addDays(-1), QTime(23, 59, 59)), bodegas);
    t.commit();
}

QList<QDate> ReportesStockStore::FinesDeMes(const QDate& ini) {
    QList<QDate> fines;
    const QDate primero(ini.year(), ini.month(), 1);
    for (int k = 1; k <= 12; ++k) fines << primero.addMonths(k).addDays(-1);
    return fines;
}

QStringList ReportesStockStore::FormulasMeses(const QDate& ini) {
    // Spanish on any machine: "ENE" .. "DIC".
    static const char* const kMeses[] = {"ENE", "FEB", "MAR", "ABR", "MAY", "JUN",
                                         "JUL", "AGO", "SEP", "OCT", "NOV", "DIC"};
    QStringList f;
    const QList<QDate> fines = FinesDeMes(ini);
    for (int k = 0; k < fines.size(); ++k)
        f << QStringLiteral("F%1='%2'").arg(k + 1).arg(QLatin1String(kMeses[fines[k].month() - 1]));
    return f;
}

void ReportesStockStore::ResumenInventario(const QDate& ini, const QStringList& bodegas, const QDate& hoy) {
    // Month k (1 .. 12) is the bucket of its first day; everything before
    // month 1 falls in bucket 0 (the first day of the month before). Each
    // item and warehouse takes, per bucket, its stock (the monthly balance
    // SaldoItem reads: the newest one of the bucket) and its cost (the newest
    // costed line of the bucket, ordered as CostoItem orders them); a month
    // without either carries the figure of the month before. One pass over
    // the balances and one over the costed lines, whatever the months; no
    // stock or cost function per row and month.
    const QDate primero(ini.year(), ini.month(), 1);
    QList<QDateTime> meses;  // buckets 0 .. 12
    for (int k = 0; k <= 12; ++k) meses << QDateTime(primero.addMonths(k - 1), QTime(0, 0, 0));
    const QDateTime hasta(primero.addMonths(12).addDays(-1), QTime(23, 59, 59));
    const std::optional<QStringList> elegidas(bodegas);

    QVariantList v;  // the values of the statement being written
    auto balde = [&](const QString& columna) {
        v << meses[1] << meses[0];
        return QStringLiteral("CASE WHEN %1 < ? THEN CAST(? AS {DATETIME}) ELSE InicioMes(%1) END")
            .arg(columna);
    };
    auto pivote = [&](const QString& columna, const QString& prefijo) {
        QStringList cols;
        for (int k = 0; k <= 12; ++k) {
            cols << QStringLiteral("MAX(CASE WHEN Mes = ? THEN %1 END) AS %2%3").arg(columna, prefijo).arg(k);
            v << meses[k];
        }
        return cols.join(QStringLiteral(", "));
    };

    // Stock per bucket: the balance of each of the twelve months that has
    // one, and for bucket 0 the newest balance before the first month.
    QString saldos = QStringLiteral("SELECT CodigoItem, Bodega, ") +
                     pivote(QStringLiteral("Saldo"), QStringLiteral("S")) +
                     QStringLiteral(
                         " FROM (SELECT s.CodigoItem, s.Bodega, s.Periodo AS Mes, s.Saldo"
                         " FROM SaldosPeriodo s WHERE s.Periodo >= ? AND s.Periodo <= ?");
    v << meses[1] << meses[12];
    saldos += EnBodegas(QStringLiteral("s.Bodega"), elegidas, v) +
              QStringLiteral(
                  " UNION ALL SELECT s.CodigoItem, s.Bodega, CAST(? AS {DATETIME}), s.Saldo"
                  " FROM SaldosPeriodo s INNER JOIN (SELECT CodigoItem, Bodega, MAX(Periodo) AS Periodo"
                  " FROM SaldosPeriodo WHERE Periodo < ?");
    v << meses[0] << meses[1];
    saldos += EnBodegas(QStringLiteral("Bodega"), elegidas, v) +
              QStringLiteral(
                  " GROUP BY CodigoItem, Bodega) u ON u.CodigoItem = s.CodigoItem"
                  " AND u.Bodega = s.Bodega AND u.Periodo = s.Periodo) q GROUP BY CodigoItem, Bodega");

    // Each half is made into a work table of its own before the join, so
    // PostgreSQL joins them to the catalogue by hash on their true sizes (as
    // subqueries it takes each for a row or two and loops).
    QStringList columnas{QStringLiteral("CodigoItem {TEXT}"), QStringLiteral("Bodega {TEXT}")};
    auto mitad = [&](const QString& tabla, const QString& prefijo, const QString& seleccion) {
        QStringList cols = columnas;
        for (int k = 0; k <= 12; ++k) cols << QStringLiteral("%1%2 {REAL}").arg(prefijo).arg(k);
        ReporteStore(db_).CreaTablaDeclarada(
            tabla, cols.join(QStringLiteral(", ")),
            db_.traduce(QStringLiteral("SELECT * FROM (") + seleccion + QStringLiteral(") q")),
            CondicionReporte{QStringLiteral("1=1"), v});
        v.clear();
    };
    Transaccion t(db_, false);
    mitad(QStringLiteral("CATCONMES_S"), QStringLiteral("S"), saldos);

    // Cost per bucket: the costed kinds of CostoItem, newest first.
    QString costos = QStringLiteral("SELECT CodigoItem, Bodega, ") +
                     pivote(QStringLiteral("Costo"), QStringLiteral("K")) +
                     QStringLiteral(
                         " FROM (SELECT u.CodigoItem, u.Bodega, u.Costo, u.Mes, ROW_NUMBER() OVER ("
                         "PARTITION BY ") +
                     ParticionPorPar(db_, QStringLiteral("u.CodigoItem"), QStringLiteral("u.Bodega")) +
                     QStringLiteral(
                         ", u.Mes"
                         " ORDER BY u.Fecha DESC, u.Clase, u.Doc DESC, u.Idx DESC) AS n FROM (");
    struct Costeada {
        const char* item;
        const char* bodega;
        const char* resto;
    };
    const Costeada clases[] = {
        {"d.CodigoItem", "d.Bodega",
         "d.CostoSegundaMoneda AS Costo, d.FechaDoc AS Fecha, 1 AS Clase, d.SecuenciaDoc AS Doc, d.IdxId AS "
         "Idx"
         " FROM RecepcionesDetalle d WHERE d.CantidadRecibida > 0"},
        {"d.CodigoItem", "d.Bodega",
         "d.ValorSegunaMoneda, d.FechaDoc, 2, d.NumeroDoc, d.IdxId FROM TrasladosDetalle d WHERE d.Cantidad "
         "> 0"},
        {"d.Referencia", "d.Bodega",
         "d.ValorSegundaMoneda, d.FechaDoc, 3, d.Numero, d.IdxId FROM AjustesDetalle d WHERE d.Cantidad > 0"},
        {"d.CodigoItem", "d.BodegaDestinoDoc",
         "d.ValorSegundaMoneda, d.FechaDoc, 4, d.NumeroDoc, d.IdxId FROM TrasBodegaDetalle d WHERE "
         "d.Cantidad > 0"},
    };
    QStringList partes;
    for (const Costeada& c : clases) {
        QString p = QStringLiteral("SELECT %1 AS CodigoItem, %2 AS Bodega, ")
                        .arg(QLatin1String(c.item), QLatin1String(c.bodega));
        p += balde(QStringLiteral("d.FechaDoc")) + QStringLiteral(" AS Mes, ") + QLatin1String(c.resto) +
             QStringLiteral(" AND d.EstadoDoc = 'AC' AND d.FechaDoc <= ?");
        v << hasta;
        p += EnBodegas(QLatin1String(c.bodega), elegidas, v);
        partes << p;
    }
    costos += partes.join(QStringLiteral(" UNION ALL ")) +
              QStringLiteral(") u) q WHERE n = 1 GROUP BY CodigoItem, Bodega");
    mitad(QStringLiteral("CATCONMES_K"), QStringLiteral("K"), costos);

    // Month k's value: cost times stock at its end; a month not begun, 0.
    QStringList valores;
    for (int k = 1; k <= 12; ++k) {
        if (meses[k].date() > hoy) {
            valores << QStringLiteral("0 AS C%1").arg(k);
            continue;
        }
        QStringList s, c;
        for (int j = k; j >= 0; --j) {
            s << QStringLiteral("s.S%1").arg(j);
            c << QStringLiteral("c.K%1").arg(j);
        }
        valores << QStringLiteral("COALESCE(%1, 0) * COALESCE(%2, 0) AS C%3")
                       .arg(c.join(QStringLiteral(", ")), s.join(QStringLiteral(", ")))
                       .arg(k);
    }
    CondicionReporte cond{QStringLiteral("1=1"), {}};
    cond.texto += EnBodegas(QStringLiteral("e.Bodega"), elegidas, cond.valores);
    columnas << QStringLiteral("GrupoContable {TEXT}");
    for (int k = 1; k <= 12; ++k) columnas << QStringLiteral("C%1 {REAL}").arg(k);
    ReporteStore(db_).CreaTablaDeclarada(
        QStringLiteral("CATCONMES"), columnas.join(QStringLiteral(", ")),
        QStringLiteral("SELECT e.CodigoItem, e.Bodega, e.GrupoContable, ") +
            valores.join(QStringLiteral(", ")) +
            QStringLiteral(" FROM ExCatalogo e LEFT JOIN CATCONMES_S s"
                           " ON s.CodigoItem = e.CodigoItem AND s.Bodega = e.Bodega LEFT JOIN CATCONMES_K c"
                           " ON c.CodigoItem = e.CodigoItem AND c.Bodega = e.Bodega"),
        cond);
    t.commit();
}

void ReportesStockStore::SinMovimiento(const FiltrosSinMovimiento& f) {
    QVariantList v;
    const QString ahora = QStringLiteral("?");
    auto dias = [&](const QString& desde) {
        v << f.ahora;
        return DiasEntre(db_, desde, ahora);
    };
    QString dias1 = dias(QStringLiteral("e.FechaCreacion"));
    QString dias2 = dias(QStringLiteral("m.Entrega"));
    QString dias3 = dias(QStringLiteral("r.Llegada"));
    QString dias4 = dias(QStringLiteral("m.Entrega"));
    // Movement is a posted reception or a posted delivery, of the item in any
    // warehouse: read from the lines' own copies of their header's state and
    // date, without joining every line to its header.
    const QString seleccion =
        QStringLiteral(
            "SELECT e.CodigoItem, e.Descripcion, e.Ubicacion, e.GrupoContable, e.FechaCreacion,"
            " r.Llegada, m.Entrega, COALESCE(s.Cantidad, 0), k.Costo,"
            " CASE WHEN r.Llegada IS NULL AND m.Entrega IS NULL THEN %1"
            " WHEN r.Llegada IS NULL THEN %2"
            " WHEN m.Entrega IS NULL OR m.Entrega <= r.Llegada THEN %3 ELSE %4 END, e.Bodega"
            " FROM ExCatalogo e"
            " LEFT JOIN (SELECT d.CodigoItem, MAX(d.FechaDoc) AS Llegada FROM RecepcionesDetalle d"
            " WHERE d.EstadoDoc = 'AC' GROUP BY d.CodigoItem) r ON r.CodigoItem = e.CodigoItem"
            " LEFT JOIN (SELECT d.CodigoItem, MAX(d.FechaDoc) AS Entrega FROM MovimientoDetalle d"
            " WHERE d.EstadoDoc = 'AC' AND d.FechaDoc IS NOT NULL GROUP BY d.CodigoItem) m"
            " ON m.CodigoItem = e.CodigoItem"
            " LEFT JOIN SALDOS_AL s ON s.CodigoItem = e.CodigoItem AND s.Bodega = e.Bodega"
            " LEFT JOIN COSTOS_AL k ON k.CodigoItem = e.CodigoItem AND k.Bodega = e.Bodega")
            .arg(dias1, dias2, dias3, dias4);
    CondicionReporte c{QStringLiteral("1=1"), v};
    c.texto += EnBodegas(QStringLiteral("e.Bodega"), f.bodegas, c.valores);
    c.texto += Igual(QStringLiteral("e.GrupoContable"), f.grupoContable, c.valores);
    c.texto += Igual(QStringLiteral("e.GrupoInventarioM"), f.grupoM, c.valores);
    c.texto += Igual(QStringLiteral("e.GrupoInventarioS"), f.grupoS, c.valores);
    c.texto += Igual(QStringLiteral("e.GrupoInventarioD"), f.grupoD, c.valores);
    // The stock and cost of every row at once, as SaldoItem and CostoItem
    // answer them "now" (a pair that never moved: 0 and Null).
    Transaccion t(db_, false);
    ArmaSaldosAl(db_, f.ahora, f.bodegas);
    ReporteStore(db_).CreaTablaDeclarada(
        QStringLiteral("SINMOVI"),
        QStringLiteral(
            "CodigoItem {TEXT}, Descripcion {TEXT}, Ubicacion {TEXT}, GrupoContable {TEXT},"
            " FechaCreacion {DATETIME}, MaxDeFechaLlegada {DATETIME}, MaxDeFechaEntrega {DATETIME},"
            " Existencia {REAL}, ValorPromedio {REAL}, DIAS {INT}, Bodega {TEXT}"),
        seleccion, c);
    t.commit();
}

}  // namespace korva
