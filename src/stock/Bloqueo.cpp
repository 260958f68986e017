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

void BloqueaItemsBodegas(Db& db, const QList<QPair<QString, QString>>& pares) {
    if (!db.esPostgres() || pares.isEmpty()) return;  // SQLite: BEGIN IMMEDIATE holds the database
    QStringList condiciones;
    QVariantList valores;
    for (const auto& [item, bodega] : pares) {
        condiciones << QStringLiteral("(CodigoItem = ? AND Bodega = ?)");
        valores << item << bodega;
    }
    Consulta rs = db.consulta(QStringLiteral("SELECT CodigoItem, Bodega FROM Existencias WHERE ") +
                                  condiciones.join(QStringLiteral(" OR ")) +
                                  QStringLiteral(" ORDER BY CodigoItem, Bodega FOR UPDATE"),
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
    QStringList partes;
    QVariantList valores;
    for (int k = 0; k < pares.size(); ++k) {
        partes << QStringLiteral(
            "SELECT CAST(? AS INTEGER) AS K, SaldoItem(?, ?, ?) AS S,"
            " COALESCE(CostoItem(?, ?, ?), 0) AS C");
        valores << k << pares[k].first << pares[k].second << ahora << pares[k].first << pares[k].second
                << ahora;
    }
    Consulta rs = db.consulta(partes.join(QStringLiteral(" UNION ALL ")), valores);
    while (rs.next()) {
        const int k = rs.entero(QStringLiteral("K"));
        s[k] = rs.numero(QStringLiteral("S"));
        c[k] = rs.numero(QStringLiteral("C"));
    }
}

}  // namespace korva
