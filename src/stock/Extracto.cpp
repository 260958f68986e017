#include "stock/Extracto.h"

#include <QStringList>
#include <QVariant>
#include <iterator>

#include "platform/Db.h"

namespace korva {

namespace {

// What each kind of posted line counts in its warehouse, over the lines dated
// from the first day of the month (the first "?") up to the moment (the
// second): item, warehouse and signed quantity, as SaldoItem counts them. The
// lines carry their header's state and date (and the voucher's transaction,
// the transfer's warehouses), which the schema's triggers keep equal to the
// header: no header is joined.
const char* const kLineasDelMes[] = {
    "SELECT d.CodigoItem, d.Bodega, CASE WHEN d.TransaccionDoc = 'DV' THEN d.CanDespachada"
    " WHEN d.TransaccionDoc <> 'DV' THEN -d.CanDespachada END FROM MovimientoDetalle d",
    "SELECT d.CodigoItem, d.Bodega, d.CantidadRecibida FROM RecepcionesDetalle d WHERE d.CantidadRecibida > "
    "0",
    "SELECT d.CodigoItem, d.Bodega, d.Cantidad FROM TrasladosDetalle d",
    "SELECT d.CodigoItem, d.BodegaOrigenDoc, -d.Cantidad FROM TrasBodegaDetalle d",
    "SELECT d.CodigoItem, d.BodegaDestinoDoc, d.Cantidad FROM TrasBodegaDetalle d",
    "SELECT d.Referencia, d.Bodega, CASE WHEN d.Tipo = 'D' THEN d.Cantidad WHEN d.Tipo = 'C' THEN "
    "-d.Cantidad END"
    " FROM AjustesDetalle d",
};

// " AND <columna> IN (?, ...)" for the warehouses wanted, or nothing for all.
QString FiltroBodegas(const QString& columna, bool todas, const QStringList& bodegas, QVariantList& valores) {
    if (todas) return {};
    if (bodegas.isEmpty()) return QStringLiteral(" AND 1 = 0");
    QStringList marcas;
    for (const QString& b : bodegas) {
        marcas << QStringLiteral("?");
        valores << b;
    }
    return QStringLiteral(" AND %1 IN (%2)").arg(columna, marcas.join(QLatin1Char(',')));
}

// Drops this connection's own table `nombre` (never a shared one of that
// name) and makes it afresh, empty, with `columnas`.
void TablaTemporal(Db& db, const QString& nombre, const QString& columnas) {
    const QString temporal = db.esPostgres() ? QStringLiteral("pg_temp.") : QStringLiteral("temp.");
    db.ejecuta(QStringLiteral("DROP TABLE IF EXISTS ") + temporal + nombre);
    db.ejecuta(db.traduce(QStringLiteral("CREATE TEMP TABLE %1 (%2)").arg(nombre, columnas)));
}

// The costed kinds of CostoItem, each line with the keys CostoItem orders by:
// item, warehouse, cost, date, kind, document, line.
const char* const kCosteadas[] = {
    "SELECT d.CodigoItem AS CodigoItem, d.Bodega AS Bodega, d.CostoSegundaMoneda AS Costo, d.FechaDoc AS "
    "Fecha,"
    " 1 AS Clase, d.SecuenciaDoc AS Doc, d.IdxId AS Idx FROM RecepcionesDetalle d WHERE d.CantidadRecibida > "
    "0",
    "SELECT d.CodigoItem, d.Bodega, d.ValorSegunaMoneda, d.FechaDoc, 2, d.NumeroDoc, d.IdxId"
    " FROM TrasladosDetalle d WHERE d.Cantidad > 0",
    "SELECT d.Referencia, d.Bodega, d.ValorSegundaMoneda, d.FechaDoc, 3, d.Numero, d.IdxId"
    " FROM AjustesDetalle d WHERE d.Cantidad > 0",
    "SELECT d.CodigoItem, d.BodegaDestinoDoc, d.ValorSegundaMoneda, d.FechaDoc, 4, d.NumeroDoc, d.IdxId"
    " FROM TrasBodegaDetalle d WHERE d.Cantidad > 0",
};
// Their warehouse column, for the choice of warehouses.
const char* const kBodegaCosteada[] = {"d.Bodega", "d.Bodega", "d.Bodega", "d.BodegaDestinoDoc"};

// PostgreSQL plans a join to a temporary table on a guess of its size (it
// has no statistics until asked): the filled table's statistics, read once.
void Estadisticas(Db& db, const QString& tabla) {
    if (db.esPostgres()) db.ejecuta(QStringLiteral("ANALYZE pg_temp.") + tabla);
}

// Each pair's last month before the moment's month in the monthly table
// `mensual`, into this connection's work table `nombre` (CodigoItem, Bodega,
// Periodo), with its statistics.
void UltimoMes(Db& db, const QString& nombre, const QString& mensual, const QDateTime& momento, bool todas,
               const QStringList& bodegas) {
    TablaTemporal(db, nombre, QStringLiteral("CodigoItem {TEXT}, Bodega {TEXT}, Periodo {DATETIME}"));
    QVariantList valores{momento};
    db.ejecuta(QStringLiteral("INSERT INTO %1 (CodigoItem, Bodega, Periodo) SELECT CodigoItem, Bodega,"
                              " MAX(Periodo) FROM %2 WHERE Periodo < InicioMes(?)")
                       .arg(nombre, mensual) +
                   FiltroBodegas(QStringLiteral("Bodega"), todas, bodegas, valores) +
                   QStringLiteral(" GROUP BY CodigoItem, Bodega"),
               valores);
    Estadisticas(db, nombre);
}

}  // namespace

QString ParticionPorPar(Db& db, const QString& item, const QString& bodega) {
    if (!db.esPostgres()) return item + QStringLiteral(", ") + bodega;
    // PostgreSQL sorts by the pair's lower-case bytes: the same pairs as its
    // case-insensitive text, at a fraction of the cost of comparing that
    // text, and in memory for a few hundred thousand lines.
    db.ejecuta(QStringLiteral("SET LOCAL work_mem = '64MB'"));
    return QStringLiteral("lower(CAST(%1 AS text)) COLLATE \"C\", lower(CAST(%2 AS text)) COLLATE \"C\"")
        .arg(item, bodega);
}

void ArmaSaldosAl(Db& db, const QDateTime& momento, const std::optional<QStringList>& bodegasElegidas,
                  bool conCostos) {
    const bool todas = !bodegasElegidas;
    const QStringList bodegas = bodegasElegidas.value_or(QStringList());
    Transaccion t(db, false);
    // The last balance of each pair before the moment's month, made first: a
    // work table the balances are then joined to. (Joined in one statement,
    // PostgreSQL takes that join on text keys for a row or two and loops over
    // it; a filled temporary table is planned on its true size.)
    UltimoMes(db, QStringLiteral("SALDOS_ULTIMO"), QStringLiteral("SaldosPeriodo"), momento, todas, bodegas);
    QVariantList valores;

    // SaldoItem's sum: that balance plus the month's lines up to the moment.
    TablaTemporal(db, QStringLiteral("SALDOS_AL"),
                  QStringLiteral("CodigoItem {TEXT}, Bodega {TEXT}, Cantidad {REAL}"));
    QStringList partes;
    partes << QStringLiteral(
        "SELECT s.CodigoItem AS CodigoItem, s.Bodega AS Bodega, s.Saldo AS Cantidad FROM SaldosPeriodo s"
        " INNER JOIN SALDOS_ULTIMO u"
        " ON u.CodigoItem = s.CodigoItem AND u.Bodega = s.Bodega AND u.Periodo = s.Periodo");
    valores.clear();
    for (const char* lineas : kLineasDelMes) {
        QString sql = QString::fromLatin1(lineas);
        sql += sql.contains(QLatin1String(" WHERE ")) ? QStringLiteral(" AND") : QStringLiteral(" WHERE");
        sql += QStringLiteral(" d.EstadoDoc = 'AC' AND d.FechaDoc >= InicioMes(?) AND d.FechaDoc <= ?");
        valores << momento << momento;
        partes << sql;
    }
    db.ejecuta(QStringLiteral("INSERT INTO SALDOS_AL (CodigoItem, Bodega, Cantidad)"
                              " SELECT x.CodigoItem, x.Bodega, SUM(x.Cantidad) FROM (") +
                   partes.join(QStringLiteral(" UNION ALL ")) +
                   QStringLiteral(") x WHERE x.Cantidad IS NOT NULL") +
                   FiltroBodegas(QStringLiteral("x.Bodega"), todas, bodegas, valores) +
                   QStringLiteral(" GROUP BY x.CodigoItem, x.Bodega"),
               valores);

    // CostoItem's pick: per pair, the first in CostoItem's order (newest
    // date, then kind, document, line) of its costed lines of the moment's
    // month up to the moment and, before them all, the pick of the last
    // earlier month that has one (CostosPeriodo).
    TablaTemporal(db, QStringLiteral("COSTOS_AL"),
                  QStringLiteral("CodigoItem {TEXT}, Bodega {TEXT}, Costo {REAL}"));
    if (conCostos) {
        UltimoMes(db, QStringLiteral("COSTOS_ULTIMO"), QStringLiteral("CostosPeriodo"), momento, todas,
                  bodegas);
        partes.clear();
        partes << QStringLiteral(
            "SELECT s.CodigoItem AS CodigoItem, s.Bodega AS Bodega, s.Costo AS Costo, s.Fecha AS Fecha,"
            " s.Clase AS Clase, s.Doc AS Doc, s.Idx AS Idx FROM CostosPeriodo s INNER JOIN COSTOS_ULTIMO u"
            " ON u.CodigoItem = s.CodigoItem AND u.Bodega = s.Bodega AND u.Periodo = s.Periodo");
        valores.clear();
        for (size_t k = 0; k < std::size(kCosteadas); ++k) {
            valores << momento << momento;
            partes << QString::fromLatin1(kCosteadas[k]) +
                          QStringLiteral(
                              " AND d.EstadoDoc = 'AC' AND d.FechaDoc >= InicioMes(?)"
                              " AND d.FechaDoc <= ?") +
                          FiltroBodegas(QLatin1String(kBodegaCosteada[k]), todas, bodegas, valores);
        }
        const QString par = ParticionPorPar(db, QStringLiteral("u.CodigoItem"), QStringLiteral("u.Bodega"));
        db.ejecuta(
            QStringLiteral("INSERT INTO COSTOS_AL (CodigoItem, Bodega, Costo)"
                           " SELECT c.CodigoItem, c.Bodega, c.Costo FROM ("
                           "SELECT u.CodigoItem, u.Bodega, u.Costo, ROW_NUMBER() OVER ("
                           "PARTITION BY ") +
                par + QStringLiteral(" ORDER BY u.Fecha DESC, u.Clase, u.Doc DESC, u.Idx DESC) AS n FROM (") +
                partes.join(QStringLiteral(" UNION ALL ")) + QStringLiteral(") u) c WHERE c.n = 1"),
            valores);
    }
    t.commit();
}

void ArmaExtracto(Db& db, const QDateTime& dFecha, const std::optional<QStringList>& bodegas,
                  bool conCostos) {
    const QDateTime dia(dFecha.date(), QTime(23, 59, 59));
    Transaccion t(db, false);
    ArmaSaldosAl(db, dia, bodegas, conCostos);
    // One row per catalogued item and warehouse that has moved: its stock at
    // the end of the day, "D" when not negative, "C" when it is.
    TablaTemporal(db, QStringLiteral("CG_REPEXT"),
                  QStringLiteral("Tipo {TEXT}, CodigoItem {TEXT}, Bodega {TEXT}, GrupoContable {TEXT},"
                                 " Cantidad {REAL}"));
    db.ejecuta(
        QStringLiteral("INSERT INTO CG_REPEXT (Tipo, CodigoItem, Bodega, GrupoContable, Cantidad)"
                       " SELECT CASE WHEN s.Cantidad < 0 THEN 'C' ELSE 'D' END, s.CodigoItem, s.Bodega,"
                       " Catalogo.GrupoContable, s.Cantidad FROM SALDOS_AL s"
                       " INNER JOIN Catalogo ON Catalogo.CodigoItem = s.CodigoItem"));
    // The cost of every item and warehouse that has moved (catalogued or
    // not), at the end of the day, where it has one.
    TablaTemporal(db, QStringLiteral("C_REPEXT"),
                  QStringLiteral("CodigoItem {TEXT}, Bodega {TEXT}, CostoPromedio {REAL}, Fecha {DATETIME}"));
    if (conCostos)
        db.ejecuta(db.traduce(QStringLiteral(
                       "INSERT INTO C_REPEXT (CodigoItem, Bodega, CostoPromedio, Fecha)"
                       " SELECT c.CodigoItem, c.Bodega, c.Costo, CAST(? AS {DATETIME}) FROM COSTOS_AL c"
                       " WHERE c.Costo IS NOT NULL AND EXISTS (SELECT 1 FROM SaldosPeriodo p"
                       " WHERE p.CodigoItem = c.CodigoItem AND p.Bodega = c.Bodega)")),
                   {dia});
    t.commit();
}

}  // namespace korva
