#pragma once
// The steps every posting takes, in this order and in one transaction:
//   1. leeLineas      the document's lines; each names its item-and-warehouse
//                     pair with agregaPar()
//   2. bloquea        every pair (and the pairs of paresSoloBloqueo()) through
//                     BloqueaItemsBodegas, in item then warehouse order
//   3. leeSaldos      stock and current cost of every pair, in one statement
//   4. regla          the posting's own rule: its checks and each line's figures
//   5. escribeLineas  the lines and their costs
//   6. cambiaEstado   the header, only from the state the posting expects
// A variant (adjustments, entries, transfers, deliveries, receptions) writes
// its own steps 1, 4, 5 and 6; the locking and the reading of the figures are
// this class's, so every posting takes its locks the same way. A step that
// refuses throws: the transaction is rolled back and nothing is written. A
// serialisation failure or deadlock runs every step again from the start.

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QPair>
#include <QString>

namespace korva {

class Db;

class EsqueletoPosteo {
  public:
    virtual ~EsqueletoPosteo() = default;

    // Off only to show what the PostgreSQL row locks prevent.
    bool conBloqueos = true;

  protected:
    explicit EsqueletoPosteo(Db& db) : db_(db) {}

    // Runs the steps at `ahora` in one transaction.
    void corre(const QDateTime& ahora);

    virtual void leeLineas() = 0;
    // Pairs the document moves without costing them (a transfer's origin):
    // locked with the others, so a posting there waits for this one.
    virtual QList<QPair<QString, QString>> paresSoloBloqueo() { return {}; }
    virtual void regla() = 0;
    virtual void escribeLineas() = 0;
    virtual void cambiaEstado() = 0;

    // Step 1 names a line's pair; the codes are kept as the first line wrote them.
    void agregaPar(const QString& item, const QString& bodega);
    // From step 3 on: the pair's stock and current cost (0 when none) as read.
    double saldo(const QString& item, const QString& bodega) const;
    double costo(const QString& item, const QString& bodega) const;
    int indicePar(const QString& item, const QString& bodega) const;
    const QList<QPair<QString, QString>>& pares() const { return pares_; }
    const QDateTime& ahora() const { return ahora_; }

    Db& db_;

  private:
    void bloquea();
    void leeSaldos();

    QDateTime ahora_;
    QList<QPair<QString, QString>> pares_;  // item then warehouse order, from step 2 on
    QHash<QPair<QString, QString>, int> indice_;
    QList<double> saldos_, costos_;
};

}  // namespace korva
