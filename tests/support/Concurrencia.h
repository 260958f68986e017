#pragma once
// Several workstations at once, for tests of rules that must hold under
// concurrent connections (PostgreSQL).
//
// `Concurrencia` opens N connections of its own to the test's database, each
// on a thread of its own (a connection that waits for a lock blocks its
// thread), and drives them one named step at a time: `paso` starts a step on
// one connection and returns as soon as the step has finished or is waiting
// for a lock another connection holds, so the test decides exactly what runs
// while what is held. `barrera` waits until every step given has finished.
//
// `DosOrdenes` is the usual use: two pieces of work, each in one transaction
// of its own connection, run in both orders (A holds its uncommitted work while
// B runs, then the other way round), each order on fresh data, and checked
// afterwards; the stock copies of every document line are checked too.
//
//     Concurrencia c(2, db());
//     DosOrdenes(c, {"alta de linea", [](Db& d) { d.ejecuta(...); }},
//                   {"cambio de estado", [](Db& d) { d.ejecuta(...); }},
//                Aislamiento::LecturaConfirmada,
//                [&] { /* fresh rows, on the fixture's connection */ },
//                [&](const Orden& o) { /* what each serial order leaves */ });

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

#include "platform/Db.h"

namespace korva::prueba {

class Concurrencia {
  public:
    // `n` connections to the database `base` is connected to: on PostgreSQL
    // the server of KORVA_TEST_PG with the schema `base` works in; on SQLite
    // the same file.
    Concurrencia(int n, Db& base);
    ~Concurrencia();
    Concurrencia(const Concurrencia&) = delete;
    Concurrencia& operator=(const Concurrencia&) = delete;

    int conexiones() const;

    // Starts `trabajo` on connection `i` under the name `nombre`; steps of one
    // connection run in the order given. Returns true when the step finished,
    // false when it is waiting for a lock (it finishes later on its own).
    bool paso(int i, const QString& nombre, std::function<void(Db&)> trabajo);
    // Waits until connection `i` has finished every step given to it.
    void espera(int i);
    // Waits until every connection has finished every step given to it.
    void barrera();

    // A finished step's error (DbError::texto and codigo); empty when it worked.
    QString error(const QString& nombre) const;
    QString codigo(const QString& nombre) const;
    // The finished steps in the order they finished, "name" or "name: error".
    QStringList registro() const;
    void olvida();  // forgets the finished steps

  private:
    struct Hilo;
    std::vector<std::unique_ptr<Hilo>> hilos_;
    struct Registro;
    std::shared_ptr<Registro> registro_;
};

enum class Aislamiento { LecturaConfirmada, LecturaRepetible };

// One side of a two-connection test: its name and its work, run inside one
// transaction of its connection.
struct Lado {
    QString nombre;
    std::function<void(Db&)> trabajo;
};

// What an order left: which side went first, and each side's error (empty
// when it committed). A side that failed with a serialisation failure or
// deadlock was run again whole, as the program's retry does; `reintentos`
// counts those runs.
struct Orden {
    bool aPrimero = true;
    QString errorA, errorB, codigoA, codigoB;
    int reintentos = 0;
    QString nombre() const { return aPrimero ? QStringLiteral("A first") : QStringLiteral("B first"); }
};

// Runs `a` and `b` in both orders: the first one's transaction does its work
// and stays open, the second one's starts (and may wait for it), the first
// commits, then the second finishes and commits. `prepara` resets the data
// before each order (on the fixture's connection); `verifica` checks what each
// order left, and every document line's stock copies are checked after it.
void DosOrdenes(Concurrencia& c, const Lado& a, const Lado& b, Aislamiento aislamiento,
                const std::function<void()>& prepara, const std::function<void(const Orden&)>& verifica);

// The document lines whose copies of their header (state, date, transaction,
// warehouses) differ from the header they name, or are not Null without one:
// "table key: copies / header" per line. Empty when every copy is true.
QStringList CopiasDesiguales(Db& db);

}  // namespace korva::prueba
