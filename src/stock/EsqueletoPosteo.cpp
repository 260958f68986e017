/*
 * Runs the shared posting steps around a variant's own steps, and answers the variant's lookups by
 * item and warehouse. corre fills the pair list through the variant's leeLineas and agregaPar,
 * then sorts it and rebuilds indice_, which maps each pair's key to its position. That position
 * also indexes saldos_ and costos_, which leeSaldos fills for the same list. Locking adds the
 * pairs of paresSoloBloqueo only to its own copy, so they are never read or costed.
 */
#include "stock/EsqueletoPosteo.h"

#include <QSet>
#include <algorithm>

#include "platform/Db.h"
#include "stock/Bloqueo.h"

namespace korva {

namespace {

bool EnOrden(const QPair<QString, QString>& a, const QPair<QString, QString>& b) {
    return ClaveItemBodega(a.first, a.second) < ClaveItemBodega(b.first, b.second);
}

}  // namespace

void EsqueletoPosteo::corre(const QDateTime& ahora) {
    // Everything is emptied inside the transaction's body, so running the body again starts from
    // empty lists and does not append to the pairs of an earlier attempt.
    enTransaccion(db_, [&] {
        ahora_ = ahora;
        pares_.clear();
        indice_.clear();
        saldos_.clear();
        costos_.clear();
        leeLineas();
        // Sorting moves pairs away from the positions agregaPar stored: lines naming B then A give
        // {B:0, A:1}, and after the sort pares_ is [A, B], so the index is rebuilt as {A:0, B:1}.
        std::sort(pares_.begin(), pares_.end(), EnOrden);
        indice_.clear();
        for (int k = 0; k < pares_.size(); ++k)
            indice_.insert(ClaveItemBodega(pares_[k].first, pares_[k].second), k);
        if (conBloqueos) bloquea();
        leeSaldos();
        regla();
        escribeLineas();
        cambiaEstado();
    });
}

void EsqueletoPosteo::agregaPar(const QString& item, const QString& bodega) {
    const auto clave = ClaveItemBodega(item, bodega);
    // A pair named again by a later line is neither appended nor re-indexed.
    if (indice_.contains(clave)) return;
    indice_.insert(clave, pares_.size());
    pares_.append({item, bodega});
}

int EsqueletoPosteo::indicePar(const QString& item, const QString& bodega) const {
    return indice_.value(ClaveItemBodega(item, bodega), -1);
}

double EsqueletoPosteo::saldo(const QString& item, const QString& bodega) const {
    const int k = indicePar(item, bodega);
    // QList::value gives 0.0 for a position the list does not hold, as before leeSaldos has run.
    return k >= 0 ? saldos_.value(k) : 0.0;
}

double EsqueletoPosteo::costo(const QString& item, const QString& bodega) const {
    const int k = indicePar(item, bodega);
    return k >= 0 ? costos_.value(k) : 0.0;
}

void EsqueletoPosteo::bloquea() {
    QList<QPair<QString, QString>> todos = pares_;
    QSet<QPair<QString, QString>> hay(indice_.keyBegin(), indice_.keyEnd());
    for (const auto& par : paresSoloBloqueo())
        if (!hay.contains(ClaveItemBodega(par.first, par.second))) {
            hay.insert(ClaveItemBodega(par.first, par.second));
            todos.append(par);
        }
    // Sorted again because the lock-only pairs were appended at the end.
    std::sort(todos.begin(), todos.end(), EnOrden);
    BloqueaItemsBodegas(db_, todos);
}

void EsqueletoPosteo::leeSaldos() { LeeSaldosCostos(db_, pares_, ahora_, saldos_, costos_); }

}  // namespace korva
