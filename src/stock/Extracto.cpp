#include "stock/Extracto.h"

#include <QStringList>
#include <QVariant>

#include "platform/Db.h"
#include "platform/FuncionesStock.h"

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

// Item, warehouse and stock at `dia` of every pair that has moved: the
// balance of the last month closed before `dia`'s month (SaldosPeriodo) and
// the lines of `dia`'s month up to it, as rows (CodigoItem, Bodega, Cantidad)
// to sum per pair. Reads one row per pair and month, not the history.
QString SaldosAl(const QDateTime& dia, QVariantList& valores) {
    QStringList partes;
    partes << QStringLiteral(
        "SELECT s.CodigoItem AS CodigoItem, s.Bodega AS Bodega, s.Saldo AS Cantidad FROM SaldosPeriodo s"
        " JOIN (SELECT CodigoItem, Bodega, MAX(Periodo) AS Periodo FROM SaldosPeriodo WHERE Periodo < "
        "InicioMes(?)"
        " GROUP BY CodigoItem, Bodega) u"
        " ON u.CodigoItem = s.CodigoItem AND u.Bodega = s.Bodega AND u.Periodo = s.Periodo");
    valores << dia;
    for (const char* lineas : kLineasDelMes) {
        QString sql = QString::fromLatin1(lineas);
        sql += sql.contains(QLatin1String(" WHERE ")) ? QStringLiteral(" AND") : QStringLiteral(" WHERE");
        sql += QStringLiteral(" d.EstadoDoc = 'AC' AND d.FechaDoc >= InicioMes(?) AND d.FechaDoc <= ?");
        valores << dia << dia;
        partes << sql;
    }
    return partes.join(QStringLiteral(" UNION ALL "));
}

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

}  // namespace

void ArmaExtracto(Db& db, const QDateTime& dFecha, const std::optional<QStringList>& bodegasElegidas,
                  bool conCostos) {
    const QDateTime dia(dFecha.date(), QTime(23, 59, 59));
    const bool todas = !bodegasElegidas;
    const QStringList bodegas = bodegasElegidas.value_or(QStringList());

    Transaccion t(db, false);
    // Made first and filled after: PostgreSQL cannot bind values into CREATE TABLE ... AS.
    // Only this connection's own table is dropped, never a shared one of that name.
    const QString temporal = db.esPostgres() ? QStringLiteral("pg_temp.") : QStringLiteral("temp.");
    db.ejecuta(QStringLiteral("DROP TABLE IF EXISTS ") + temporal + QStringLiteral("CG_REPEXT"));
    db.ejecuta(db.traduce(
        QStringLiteral("CREATE TEMP TABLE CG_REPEXT (Tipo {TEXT}, CodigoItem {TEXT}, Bodega {TEXT},"
                       " GrupoContable {TEXT}, Cantidad {REAL})")));
    // One row per catalogued item and warehouse that has moved: its stock at
    // the end of the day, "D" when not negative, "C" when it is.
    QVariantList valores;
    const QString saldos = SaldosAl(dia, valores);
    const QString filtro = FiltroBodegas(QStringLiteral("x.Bodega"), todas, bodegas, valores);
    db.ejecuta(QStringLiteral("INSERT INTO CG_REPEXT (Tipo, CodigoItem, Bodega, GrupoContable, Cantidad)"
                              " SELECT CASE WHEN SUM(x.Cantidad) < 0 THEN 'C' ELSE 'D' END, x.CodigoItem,"
                              " x.Bodega, Catalogo.GrupoContable, SUM(x.Cantidad) FROM (") +
                   saldos +
                   QStringLiteral(") x"
                                  " INNER JOIN Catalogo ON Catalogo.CodigoItem = x.CodigoItem"
                                  " WHERE x.Cantidad IS NOT NULL") +
                   filtro + QStringLiteral(" GROUP BY x.CodigoItem, x.Bodega, Catalogo.GrupoContable"),
               valores);

    db.ejecuta(QStringLiteral("DROP TABLE IF EXISTS ") + temporal + QStringLiteral("C_REPEXT"));
    db.ejecuta(
        db.traduce(QStringLiteral("CREATE TEMP TABLE C_REPEXT (CodigoItem {TEXT}, Bodega {TEXT},"
                                  " CostoPromedio {REAL}, Fecha {DATETIME})")));
    if (conCostos) {
        // The cost of every item and warehouse that has moved, at the end of
        // the day (the cost rule: its newest costed line), one row each. On
        // PostgreSQL the rule's statement is written into this one, each pair
        // a correlated read of a few index entries, instead of a function
        // call per pair (a PL/pgSQL call costs more than the read itself).
        QString costo = QStringLiteral("CostoItem(p.CodigoItem, p.Bodega, f.Dia)");
        if (db.esPostgres())
            costo = QLatin1Char('(') +
                    CuerpoFuncionStock(QStringLiteral("CostoItem"))
                        .replace(QLatin1String("$1"), QLatin1String("p.CodigoItem"))
                        .replace(QLatin1String("$2"), QLatin1String("p.Bodega"))
                        .replace(QLatin1String("$3"), QLatin1String("f.Dia")) +
                    QLatin1Char(')');
        valores = {dia};
        const QString filtroCostos = FiltroBodegas(QStringLiteral("p.Bodega"), todas, bodegas, valores);
        db.ejecuta(
            db.traduce(QStringLiteral("INSERT INTO C_REPEXT (CodigoItem, Bodega, CostoPromedio, Fecha)"
                                      " SELECT c.CodigoItem, c.Bodega, c.Costo, c.Dia FROM ("
                                      " SELECT p.CodigoItem, p.Bodega, ") +
                       costo +
                       QStringLiteral(" AS Costo, f.Dia"
                                      " FROM (SELECT DISTINCT CodigoItem, Bodega FROM SaldosPeriodo) p"
                                      " CROSS JOIN (SELECT CAST(? AS {DATETIME}) AS Dia) f WHERE 1 = 1") +
                       filtroCostos + QStringLiteral(") c WHERE c.Costo IS NOT NULL")),
            valores);
    }
    t.commit();
}

}  // namespace korva
