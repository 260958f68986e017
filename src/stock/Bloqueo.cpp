#include "stock/Bloqueo.h"

#include <QDateTime>
#include <QSet>
#include <QStringList>
#include <QVariantList>
#include <algorithm>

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

QList<QPair<QString, QString>> OrdenBloqueo(const QList<QPair<QString, QString>>& pares) {
    QList<QPair<QString, QString>> orden;
    QSet<QPair<QString, QString>> vistos;
    for (const auto& par : pares) {
        const auto clave = ClaveItemBodega(par.first.trimmed(), par.second.trimmed());
        if (!vistos.contains(clave)) {
            vistos.insert(clave);
            orden << clave;
        }
    }
    // Upper-cased codes compared character by character: no engine's
    // collation decides, so "A_" and "AB" stand in one order on every path.
    std::sort(orden.begin(), orden.end());
    return orden;
}

void BloqueaItemsBodegas(Db& db, const QList<QPair<QString, QString>>& pares) {
    if (!db.esPostgres() || pares.isEmpty()) return;  // SQLite: BEGIN IMMEDIATE holds the database
    // Every pair is locked by its name, whether or not it has an Existencias
    // row yet: a pair whose row appears between two postings is then still
    // the same lock for both. The name includes the schema (companies sharing
    // one database have their own items, and one company's posting must not
    // wait for another's). The locks are taken in the order of their own
    // numbers, so two postings never wait on each other in a circle, not even
    // when two names share a number.
    QStringList marcasNombres;
    QVariantList nombres;
    for (const auto& par : OrdenBloqueo(pares)) {
        marcasNombres << QStringLiteral("(?)");
        nombres << par.first + QLatin1Char('\x1f') + par.second;
    }
    // Read whole, so the statement stays prepared for the next posting.
    db.filas(QStringLiteral("SELECT pg_advisory_xact_lock(19283, s.h) FROM (SELECT DISTINCT "
                            "hashtext(current_schema() || chr(31) || CAST(v.column1 AS text)) AS h"
                            " FROM (VALUES ") +
                 marcasNombres.join(QStringLiteral(", ")) + QStringLiteral(") AS v ORDER BY 1) AS s"),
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
