#include "purchasing/RepMasPedidosStore.h"

#include <QDateTime>

#include "patterns/ReporteStore.h"
#include "platform/Db.h"

namespace korva {

namespace {

// One kind of movement: the sum of `cantidad` over posted documents of the
// kind, for the row's item, within the period and the chosen warehouses. The
// lines carry their header's state, date, transaction and warehouses (kept
// equal to the header by the database), so each sum is one range of the
// kind's stock index, without a visit to the header of every line.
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

    QString seleccion = QStringLiteral("SELECT x.CodigoItem, ? AS FecIni, ? AS Bodega");
    CondicionReporte c;
    c.valores << e.inicio.addDays(-1).toString(QStringLiteral("MM/dd/yyyy")) + QStringLiteral(" 23:59:59")
              << primera;
    for (const Clase& k : kClases) {
        seleccion +=
            QStringLiteral(
                ", (SELECT COALESCE(SUM(%1), 0) FROM %2 WHERE %3 = x.CodigoItem AND %4 AND "
                "d.FechaDoc >= ? AND d.FechaDoc <= ? AND %5%6) AS %7")
                .arg(QLatin1String(k.cantidad), QLatin1String(k.lineas), QLatin1String(k.item),
                     QLatin1String(k.condicion), QLatin1String(k.bodega), en, QLatin1String(k.columna));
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
