#include "purchasing/RepMasPedidosStore.h"

#include <QDateTime>

#include "patterns/ReporteStore.h"
#include "platform/Db.h"

namespace korva {

namespace {

// One kind of movement: the sum of `cantidad` over posted documents of the
// kind, per item, within the period and the chosen warehouses. The lines
// carry their header's state, date, transaction and warehouses (kept equal to
// the header by the database), so no header is visited.
struct Clase {
    const char* columna;
    const char* cantidad;
    const char* lineas;
    const char* condicion;
    const char* item;
    const char* bodega;
};

constexpr Clase kClases[] = {
    {"VS", "d.CanDespachada", "MovimientoDetalle d", "d.EstadoDoc = 'AC' AND d.TransaccionDoc <> 'DV'",
     "d.CodigoItem", "d.Bodega"},
    {"DV", "d.CanDespachada", "MovimientoDetalle d", "d.EstadoDoc = 'AC' AND d.TransaccionDoc = 'DV'",
     "d.CodigoItem", "d.Bodega"},
    {"CO", "d.CantidadRecibida", "RecepcionesDetalle d", "d.EstadoDoc = 'AC' AND d.CantidadRecibida > 0",
     "d.CodigoItem", "d.Bodega"},
    {"TE", "d.Cantidad", "TrasladosDetalle d", "d.EstadoDoc = 'AC'", "d.CodigoItem", "d.Bodega"},
    {"BS", "d.Cantidad", "TrasBodegaDetalle d", "d.EstadoDoc = 'AC'", "d.CodigoItem", "d.BodegaOrigenDoc"},
    {"BE", "d.Cantidad", "TrasBodegaDetalle d", "d.EstadoDoc = 'AC'", "d.CodigoItem", "d.BodegaDestinoDoc"},
    {"JD", "d.Cantidad", "AjustesDetalle d", "d.EstadoDoc = 'AC' AND d.Tipo = 'D'", "d.Referencia",
     "d.Bodega"},
    {"JC", "d.Cantidad", "AjustesDetalle d", "d.EstadoDoc = 'AC' AND d.Tipo = 'C'", "d.Referencia",
     "d.Bodega"},
};

}  // namespace

void RepMasPedidosStore::CreaRep10Mas(const Eleccion& e) {
    const QString primera = e.bodegas.value(0);
    QStringList marcas;
    for (qsizetype k = 0; k < e.bodegas.size(); ++k) marcas << QStringLiteral("?");
    const QString en = QStringLiteral(" IN (") + marcas.join(QStringLiteral(", ")) + QLatin1Char(')');
    // Whole days at both ends.
    const QDateTime desde(e.inicio, QTime(0, 0, 0));
    const QDateTime hasta(e.fin, QTime(23, 59, 59));

    // Each kind summed once per item over the period's lines (one pass over
    // its table), joined to the items: no item without movement is lost.
    QString seleccion = QStringLiteral("SELECT x.CodigoItem, ? AS FecIni, ? AS Bodega");
    QString desdeTablas = QStringLiteral(" FROM ExCatalogo x");
    CondicionReporte c;
    c.valores << e.inicio.addDays(-1).toString(QStringLiteral("MM/dd/yyyy")) + QStringLiteral(" 23:59:59")
              << primera;
    for (const Clase& k : kClases) {
        const QLatin1String columna(k.columna);
        seleccion += QStringLiteral(", COALESCE(k%1.Cantidad, 0) AS %1").arg(columna);
        desdeTablas +=
            QStringLiteral(
                " LEFT JOIN (SELECT %2 AS CodigoItem, SUM(%3) AS Cantidad FROM %4 WHERE %5 AND "
                "d.FechaDoc >= ? AND d.FechaDoc <= ? AND %6%7 GROUP BY %2) k%1 ON k%1.CodigoItem = "
                "x.CodigoItem")
                .arg(columna, QLatin1String(k.item), QLatin1String(k.cantidad), QLatin1String(k.lineas),
                     QLatin1String(k.condicion), QLatin1String(k.bodega), en);
        c.valores << desde << hasta;
        for (const QString& b : e.bodegas) c.valores << b;
    }
    seleccion += desdeTablas;
    c.texto = QStringLiteral("x.Bodega = ?");
    c.valores << primera;
    const std::pair<const char*, const QString*> grupos[] = {{"x.GrupoContable", &e.grupoContable},
                                                             {"x.GrupoInventarioM", &e.grupoM},
                                                             {"x.GrupoInventarioS", &e.grupoS},
                                                             {"x.GrupoInventarioD", &e.grupoD}};
    for (const auto& [columna, valor] : grupos) {
        if (valor->isEmpty()) continue;
        c.texto += QStringLiteral(" AND %1 = ?").arg(QLatin1String(columna));
        c.valores << *valor;
    }
    ReporteStore(db_).CreaTablaDeclarada(
        QStringLiteral("REP10MAS"),
        QStringLiteral(
            "CodigoItem {TEXT(15)}, FecIni {TEXT(20)}, Bodega {TEXT(2)}, VS {REAL}, DV {REAL}, CO {REAL}, "
            "TE {REAL}, BS {REAL}, BE {REAL}, JD {REAL}, JC {REAL}"),
        seleccion, c);
}

}  // namespace korva
