/*
 * Serves the dispatch list window's reads and its one delete, each a single statement on the
 * shared connection. Propuesta turns an order number into item and quantity lines. Navega finds an
 * import past "IN" by taking MIN or MAX over import numbers. Borra removes an import's lines, and
 * CreaReporte builds the IMP_DESPACHOS work table for printing.
 */
#include "imports/ListaDespachosStore.h"

#include "patterns/ReporteStore.h"

namespace korva {

Lineas ListaDespachosStore::Propuesta(const QString& orden) const {
    bool ok = false;
    const qint64 n = orden.trimmed().toLongLong(&ok);
    if (!ok) return {};
    Consulta rs = db_.consulta(QStringLiteral("SELECT CodigoItem, CantidadPedida FROM ComprasDetalle"
                                              " WHERE NumeroDoc = ? ORDER BY IdxId"),
                               {n});
    Lineas l;
    while (rs.next()) l << QVariantList{rs.value(0).toString().trimmed(), rs.value(1)};
    return l;
}

std::optional<qint64> ListaDespachosStore::Navega(const QString& accion, std::optional<qint64> actual) const {
    // A Null state counts as past "IN" through COALESCE, and numbers of zero or below are never
    // reached.
    const QString pasadas = QStringLiteral("NumeroDoc > 0 AND COALESCE(Estado, '') <> 'IN'");
    QString sql;
    QVariantList valores;
    // With no current import, "Proximo" falls to the first and "Previo" to the last. With imports
    // 3, 7 and 9 past "IN" and 7 shown, "Proximo" gives 9 and "Previo" gives 3.
    if (accion == QLatin1String("Proximo") && actual) {
        sql = QStringLiteral("SELECT MIN(NumeroDoc) FROM Importaciones WHERE %1 AND NumeroDoc > ?");
        valores << *actual;
    } else if (accion == QLatin1String("Previo") && actual) {
        sql = QStringLiteral("SELECT MAX(NumeroDoc) FROM Importaciones WHERE %1 AND NumeroDoc < ?");
        valores << *actual;
    } else if (accion == QLatin1String("Top") || accion == QLatin1String("Proximo")) {
        sql = QStringLiteral("SELECT MIN(NumeroDoc) FROM Importaciones WHERE %1");
    } else {
        sql = QStringLiteral("SELECT MAX(NumeroDoc) FROM Importaciones WHERE %1");
    }
    Consulta rs = db_.consulta(sql.arg(pasadas), valores);
    // MIN or MAX over no rows yields one Null row, which is turned into nothing rather than 0.
    if (!rs.next() || rs.value(0).isNull()) return std::nullopt;
    return rs.value(0).toLongLong();
}

void ListaDespachosStore::Borra(qint64 importacion) const {
    // Removing a list that was never stored deletes no rows and is not an error.
    db_.ejecuta(QStringLiteral("DELETE FROM Despachos WHERE NumeroDoc = ?"), {importacion});
}

void ListaDespachosStore::CreaReporte(qint64 importacion) const {
    ReporteStore(db_).CreaTablaTrabajo(
        QStringLiteral("IMP_DESPACHOS"),
        QStringLiteral("SELECT Despachos.NumeroDoc, Despachos.CodigoItem, Catalogo.Descripcion,"
                       " Despachos.Cantidad, Usuarios_T.Descripcion AS Usuario, Despachos.FechaUsuario,"
                       " Importaciones.NumeroOc AS NumeroOC, Importaciones.Descripcion AS Observaciones,"
                       " Compras.FechaColocado"
                       " FROM Despachos"
                       " LEFT JOIN Catalogo ON Despachos.CodigoItem = Catalogo.CodigoItem"
                       " LEFT JOIN Usuarios_T ON Despachos.Usuario = Usuarios_T.Login"
                       " LEFT JOIN Importaciones ON Despachos.NumeroDoc = Importaciones.NumeroDoc"
                       " LEFT JOIN Compras ON Importaciones.NumeroOc = Compras.NumeroDoc"),
        CondicionReporte{QStringLiteral("Despachos.NumeroDoc = ?"), {importacion}});
}

}  // namespace korva
