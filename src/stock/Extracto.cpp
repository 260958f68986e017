#include "stock/Extracto.h"

#include <QStringList>
#include <QVariant>

#include "platform/Db.h"

namespace korva {

namespace {

// One part of a statement: its SELECT text (with a "?" for the day) and the
// column its warehouse filter tests.
struct Parte {
    const char* sql;
    const char* columnaBodega;
};

// Every part reads its header's state and date (and the voucher's
// transaction, the transfer's warehouses) from the copies on its lines, which
// the schema's triggers keep equal to the header, as the stock functions do: no
// header is joined (on PostgreSQL the receptions' join on number and invoice
// was misjudged into a nested loop over the whole history).
const Parte kMovimientos[] = {
    {"SELECT CASE WHEN MovimientoDetalle.TransaccionDoc = 'DV' THEN 'D' ELSE 'C' END AS Tipo,"
     " MovimientoDetalle.CodigoItem AS CodigoItem, MovimientoDetalle.Bodega AS Bodega, "
     "Catalogo.GrupoContable AS GrupoContable,"
     " CASE WHEN MovimientoDetalle.TransaccionDoc = 'DV' THEN MovimientoDetalle.CanDespachada"
     " ELSE -MovimientoDetalle.CanDespachada END AS Cantidad"
     " FROM MovimientoDetalle INNER JOIN Catalogo ON MovimientoDetalle.CodigoItem = Catalogo.CodigoItem"
     " WHERE MovimientoDetalle.EstadoDoc = 'AC' AND MovimientoDetalle.FechaDoc <= ?",
     "MovimientoDetalle.Bodega"},
    {"SELECT 'D', RecepcionesDetalle.CodigoItem, RecepcionesDetalle.Bodega, Catalogo.GrupoContable,"
     " RecepcionesDetalle.CantidadRecibida"
     " FROM RecepcionesDetalle INNER JOIN Catalogo ON RecepcionesDetalle.CodigoItem = Catalogo.CodigoItem"
     " WHERE RecepcionesDetalle.EstadoDoc = 'AC' AND RecepcionesDetalle.CantidadRecibida > 0 AND "
     "RecepcionesDetalle.FechaDoc <= ?",
     "RecepcionesDetalle.Bodega"},
    {"SELECT 'D', TrasladosDetalle.CodigoItem, TrasladosDetalle.Bodega, Catalogo.GrupoContable, "
     "TrasladosDetalle.Cantidad"
     " FROM TrasladosDetalle INNER JOIN Catalogo ON TrasladosDetalle.CodigoItem = Catalogo.CodigoItem"
     " WHERE TrasladosDetalle.EstadoDoc = 'AC' AND TrasladosDetalle.FechaDoc <= ?",
     "TrasladosDetalle.Bodega"},
    {"SELECT 'C', TrasBodegaDetalle.CodigoItem, TrasBodegaDetalle.BodegaOrigenDoc, Catalogo.GrupoContable, "
     "-TrasBodegaDetalle.Cantidad"
     " FROM TrasBodegaDetalle INNER JOIN Catalogo ON TrasBodegaDetalle.CodigoItem = Catalogo.CodigoItem"
     " WHERE TrasBodegaDetalle.EstadoDoc = 'AC' AND TrasBodegaDetalle.FechaDoc <= ?",
     "TrasBodegaDetalle.BodegaOrigenDoc"},
    {"SELECT 'D', TrasBodegaDetalle.CodigoItem, TrasBodegaDetalle.BodegaDestinoDoc, Catalogo.GrupoContable, "
     "TrasBodegaDetalle.Cantidad"
     " FROM TrasBodegaDetalle INNER JOIN Catalogo ON TrasBodegaDetalle.CodigoItem = Catalogo.CodigoItem"
     " WHERE TrasBodegaDetalle.EstadoDoc = 'AC' AND TrasBodegaDetalle.FechaDoc <= ?",
     "TrasBodegaDetalle.BodegaDestinoDoc"},
    {"SELECT AjustesDetalle.Tipo, AjustesDetalle.Referencia, AjustesDetalle.Bodega, Catalogo.GrupoContable,"
     " CASE WHEN AjustesDetalle.Tipo = 'D' THEN AjustesDetalle.Cantidad ELSE -AjustesDetalle.Cantidad END"
     " FROM AjustesDetalle INNER JOIN Catalogo ON AjustesDetalle.Referencia = Catalogo.CodigoItem"
     " WHERE AjustesDetalle.EstadoDoc = 'AC' AND AjustesDetalle.FechaDoc <= ?",
     "AjustesDetalle.Bodega"},
};

const Parte kCostos[] = {
    {"SELECT RecepcionesDetalle.CodigoItem AS CodigoItem, RecepcionesDetalle.Bodega AS Bodega,"
     " RecepcionesDetalle.CostoSegundaMoneda AS CostoPromedio, RecepcionesDetalle.FechaDoc AS Fecha"
     " FROM RecepcionesDetalle"
     " WHERE RecepcionesDetalle.FechaDoc <= ? AND RecepcionesDetalle.EstadoDoc = 'AC' AND "
     "RecepcionesDetalle.CantidadRecibida > 0",
     "RecepcionesDetalle.Bodega"},
    {"SELECT TrasladosDetalle.CodigoItem, TrasladosDetalle.Bodega, TrasladosDetalle.ValorSegunaMoneda, "
     "TrasladosDetalle.FechaDoc"
     " FROM TrasladosDetalle"
     " WHERE TrasladosDetalle.FechaDoc <= ? AND TrasladosDetalle.EstadoDoc = 'AC' AND "
     "TrasladosDetalle.Cantidad > 0",
     "TrasladosDetalle.Bodega"},
    {"SELECT AjustesDetalle.Referencia, AjustesDetalle.Bodega, AjustesDetalle.ValorSegundaMoneda, "
     "AjustesDetalle.FechaDoc"
     " FROM AjustesDetalle"
     " WHERE AjustesDetalle.FechaDoc <= ? AND AjustesDetalle.EstadoDoc = 'AC' AND AjustesDetalle.Cantidad > "
     "0",
     "AjustesDetalle.Bodega"},
    {"SELECT TrasBodegaDetalle.CodigoItem, TrasBodegaDetalle.BodegaDestinoDoc, "
     "TrasBodegaDetalle.ValorSegundaMoneda, TrasBodegaDetalle.FechaDoc"
     " FROM TrasBodegaDetalle"
     " WHERE TrasBodegaDetalle.FechaDoc <= ? AND TrasBodegaDetalle.EstadoDoc = 'AC' AND "
     "TrasBodegaDetalle.Cantidad > 0",
     "TrasBodegaDetalle.BodegaDestinoDoc"},
};

// The union of the parts, each with the day and, unless every warehouse is
// wanted, its own warehouse filter, as bound values.
template <size_t N>
QString Union(const Parte (&partes)[N], const QDateTime& dia, bool todas, const QStringList& bodegas,
              QVariantList& valores) {
    QStringList textos;
    for (const Parte& p : partes) {
        QString sql = QString::fromLatin1(p.sql);
        valores << dia;
        if (!todas) {
            if (bodegas.isEmpty()) {
                sql += QStringLiteral(" AND 1 = 0");
            } else {
                QStringList marcas;
                for (const QString& b : bodegas) {
                    marcas << QStringLiteral("?");
                    valores << b;
                }
                sql += QStringLiteral(" AND %1 IN (%2)")
                           .arg(QLatin1String(p.columnaBodega), marcas.join(QLatin1Char(',')));
            }
        }
        textos << sql;
    }
    return textos.join(QStringLiteral(" UNION ALL "));
}

}  // namespace

void ArmaExtracto(Db& db, const QDateTime& dFecha, const std::optional<QStringList>& bodegasElegidas) {
    const QDateTime dia(dFecha.date(), QTime(23, 59, 59));
    const bool todas = !bodegasElegidas;
    const QStringList bodegas = bodegasElegidas.value_or(QStringList());

    Transaccion t(db, false);
    QVariantList valores;
    QString sql = Union(kMovimientos, dia, todas, bodegas, valores);
    // Made first and filled after: PostgreSQL cannot bind values into CREATE TABLE ... AS.
    // Only this connection's own table is dropped, never a shared one of that name.
    const QString temporal = db.esPostgres() ? QStringLiteral("pg_temp.") : QStringLiteral("temp.");
    db.ejecuta(QStringLiteral("DROP TABLE IF EXISTS ") + temporal + QStringLiteral("CG_REPEXT"));
    db.ejecuta(db.traduce(
        QStringLiteral("CREATE TEMP TABLE CG_REPEXT (Tipo {TEXT}, CodigoItem {TEXT}, Bodega {TEXT},"
                       " GrupoContable {TEXT}, Cantidad {REAL})")));
    db.ejecuta(
        QStringLiteral("INSERT INTO CG_REPEXT (Tipo, CodigoItem, Bodega, GrupoContable, Cantidad) ") + sql,
        valores);

    valores.clear();
    sql = Union(kCostos, dia, todas, bodegas, valores);
    db.ejecuta(QStringLiteral("DROP TABLE IF EXISTS ") + temporal + QStringLiteral("C_REPEXT"));
    db.ejecuta(
        db.traduce(QStringLiteral("CREATE TEMP TABLE C_REPEXT (CodigoItem {TEXT}, Bodega {TEXT},"
                                  " CostoPromedio {REAL}, Fecha {DATETIME})")));
    // LOWER() sorts as the case-insensitive column does, folding each code once
    // instead of at every comparison (on PostgreSQL a citext sort of the whole
    // history took seconds).
    db.ejecuta(
        QStringLiteral("INSERT INTO C_REPEXT (CodigoItem, Bodega, CostoPromedio, Fecha) SELECT * FROM (") +
            sql + QStringLiteral(") u ORDER BY LOWER(CodigoItem), Fecha DESC"),
        valores);
    t.commit();
}

}  // namespace korva
