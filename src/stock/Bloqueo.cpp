#include "stock/Bloqueo.h"

#include <QDateTime>
#include <QSet>
#include <QStringList>
#include <QVariantList>

#include "platform/Db.h"

namespace korva {

QPair<QString, QString> ClaveItemBodega(const QString& item, const QString& bodega) {
    return {item.toUpper(), bodega.toUpper()};
}

QString FuentePares(const QList<QPair<QString, QString>>& pares, QVariantList& valores) {
    QStringList filas;
    for (int k = 0; k < pares.size(); ++k) {
        // The first row gives the columns their types (codes compare without
        // regard to case); SQLite reads the casts as affinities.
        filas << (k == 0 ? QStringLiteral("(CAST(? AS INTEGER), CAST(? AS citext), CAST(? AS citext))")
                         : QStringLiteral("(?, ?, ?)"));
        valores << k << pares[k].first << pares[k].second;
    }
    return QStringLiteral("(VALUES ") + filas.join(QStringLiteral(", ")) + QStringLiteral(") AS v");
}

void BloqueaItemsBodegas(Db& db, const QList<QPair<QString, QString>>& pares) {
    if (!db.esPostgres() || pares.isEmpty()) return;  // SQLite: BEGIN IMMEDIATE holds the database
    QVariantList valores;
    Consulta rs = db.consulta(QStringLiteral("SELECT e.CodigoItem, e.Bodega FROM Existencias e JOIN ") +
                                  FuentePares(pares, valores) +
                                  QStringLiteral(" ON e.CodigoItem = v.column2 AND e.Bodega = v.column3"
                                                 " ORDER BY e.CodigoItem, e.Bodega FOR UPDATE OF e"),
                              valores);
    QSet<QPair<QString, QString>> conFila;
    while (rs.next())
        conFila.insert(
            ClaveItemBodega(rs.texto(QStringLiteral("CodigoItem")), rs.texto(QStringLiteral("Bodega"))));
    // A pair without a row is locked by its name, after every row lock and in
    // the same order, so two postings never wait on each other in a circle.
    // The name includes the schema: companies sharing one database have their
    // own items, and one company's posting must not wait for another's.
    QStringList sinFila;
    QVariantList nombres;
    for (const auto& par : pares)
        if (!conFila.contains(ClaveItemBodega(par.first, par.second))) {
            sinFila << QStringLiteral("(?)");
            nombres << par.first.toUpper() + QLatin1Char('\x1f') + par.second.toUpper();
        }
    if (sinFila.isEmpty()) return;
    db.consulta(QStringLiteral("SELECT pg_advisory_xact_lock(19283, hashtext(current_schema() || chr(31) || "
                               "CAST(v.column1 AS text)))"
                               " FROM (VALUES ") +
                    sinFila.join(QStringLiteral(", ")) + QStringLiteral(") AS v"),
                nombres);
}

void LeeSaldosCostos(Db& db, const QList<QPair<QString, QString>>& pares, const QDateTime& ahora,
                     QList<double>& s, QList<double>& c) {
    s = QList<double>(pares.size(), 0.0);
    c = QList<double>(pares.size(), 0.0);
    if (pares.isEmpty()) return;
    QVariantList valores{ahora, ahora};
    // Read whole, so the statement stays prepared for the next posting.
    const auto filas =
        db.filas(QStringLiteral("SELECT v.column1 AS K, SaldoItem(v.column2, v.column3, ?) AS S,"
                                " COALESCE(CostoItem(v.column2, v.column3, ?), 0) AS C FROM ") +
                     FuentePares(pares, valores),
                 valores);
    for (const QVariantList& f : filas) {
        const int k = f.at(0).toInt();
        s[k] = f.at(1).toDouble();
        c[k] = f.at(2).toDouble();
    }
}

}  // namespace korva
