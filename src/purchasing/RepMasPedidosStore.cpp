#include "purchasing/RepMasPedidosStore.h"

#include <QDateTime>

#include "patterns/ReporteStore.h"
#include "platform/Db.h"

namespace korva {

namespace {

// One kind of movement: the sum of `cantidad` over posted documents of the
// kind, for the row's item, within the period and the chosen warehouses.
struct Clase {
    const char* columna;
    const char* cantidad;
    const char* desde;  // header joined to lines
    const char* condicion;
    const char* item;
    const char* fecha;
    const char* bodega;
};

constexpr Clase kClases[] = {
    {"VS", "d.CanDespachada",
     "MovimientoEncabezado h INNER JOIN MovimientoDetalle d ON d.NumeroDoc = h.NumeroDoc",
     "h.Transaccion <> 'DV' AND h.Estado = 'AC'", "d.CodigoItem", "h.FechaEntrega", "d.Bodega"},
    {"DV", "d.CanDespachada",
     "MovimientoEncabezado h INNER JOIN MovimientoDetalle d ON d.NumeroDoc = h.NumeroDoc",
     "h.Transaccion = 'DV' AND h.Estado = 'AC'", "d.CodigoItem", "h.FechaEntrega", "d.Bodega"},
    {"CO", "d.CantidadRecibida",
     "Recepciones h INNER JOIN RecepcionesDetalle d ON d.NumeroDoc = h.NumeroDoc AND d.Factura = h.Factura",
     "h.Estado = 'AC' AND d.CantidadRecibida > 0", "d.CodigoItem", "h.FechaLlegada", "d.Bodega"},
    {"TE", "d.Cantidad", "Traslados h INNER JOIN TrasladosDetalle d ON d.NumeroDoc = h.NumeroDoc",
     "h.Estado = 'AC'", "d.CodigoItem", "h.Fecha", "d.Bodega"},
    {"BS", "d.Cantidad", "TrasBodega h INNER JOIN TrasBodegaDetalle d ON d.NumeroDoc = h.NumeroDoc",
     "h.Estado = 'AC'", "d.CodigoItem", "h.Fecha", "h.BodegaOrigen"},
    {"BE", "d.Cantidad", "TrasBodega h INNER JOIN TrasBodegaDetalle d ON d.NumeroDoc = h.NumeroDoc",
     "h.Estado = 'AC'", "d.CodigoItem", "h.Fecha", "h.BodegaDestino"},
    {"JD", "d.Cantidad", "Ajustes h INNER JOIN AjustesDetalle d ON d.Numero = h.Numero",
     "h.Estado = 'AC' AND d.Tipo = 'D'", "d.Referencia", "h.Fecha", "d.Bodega"},
    {"JC", "d.Cantidad", "Ajustes h INNER JOIN AjustesDetalle d ON d.Numero = h.Numero",
     "h.Estado = 'AC' AND d.Tipo = 'C'", "d.Referencia", "h.Fecha", "d.Bodega"},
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

    QString seleccion = QStringLiteral("SELECT x.CodigoItem, ? AS FecIni, ? AS Bodega");
    CondicionReporte c;
    c.valores << e.inicio.addDays(-1).toString(QStringLiteral("MM/dd/yyyy")) + QStringLiteral(" 23:59:59")
              << primera;
    for (const Clase& k : kClases) {
        seleccion += QStringLiteral(
                         ", (SELECT COALESCE(SUM(%1), 0) FROM %2 WHERE %3 = x.CodigoItem AND %4 AND "
                         "%5 >= ? AND %5 <= ? AND %6%7) AS %8")
                         .arg(QLatin1String(k.cantidad), QLatin1String(k.desde), QLatin1String(k.item),
                              QLatin1String(k.condicion), QLatin1String(k.fecha), QLatin1String(k.bodega), en,
                              QLatin1String(k.columna));
        c.valores << desde << hasta;
        for (const QString& b : e.bodegas) c.valores << b;
    }
    seleccion += QStringLiteral(" FROM ExCatalogo x");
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
