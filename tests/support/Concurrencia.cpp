/*
 * Runs test steps on several database connections at once, each connection on a thread of its own,
 * to check how concurrent transactions interleave. Concurrencia opens one Hilo per connection on
 * the fixture's database; paso queues a step on one thread and returns once the step has finished
 * or is seen waiting for a lock held by another of these connections, while espera and barrera
 * wait for the queued steps to drain. Each step's outcome goes by name into the shared Registro,
 * read back with error, codigo and registro and cleared by olvida. DosOrdenes runs two sides in
 * both orders, retrying the second, and CopiasDesiguales lists line rows whose copied header
 * columns disagree with their header.
 */
#include "support/Concurrencia.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QSet>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <future>
#include <map>
#include <mutex>
#include <thread>

#include "comun/Estado.h"

namespace korva::prueba {

// Shared by every queued step through a shared_ptr and guarded by m. A name used twice keeps only
// the later result in resultados, while orden keeps every step in the order it finished, with its
// error appended.
struct Concurrencia::Registro {
    mutable std::mutex m;
    std::map<QString, std::pair<QString, QString>> resultados;  // name -> (error, code)
    QStringList orden;
};

// One connection and the thread it lives on: Qt's connections belong to the
// thread that opens them, and a statement waiting for a lock holds its thread.
struct Concurrencia::Hilo {
    std::mutex m;
    std::condition_variable cv;
    std::deque<std::function<void(Db&)>> cola;
    // Raised by paso before the step is queued and lowered by the thread after it runs, so zero
    // means the queue is drained; waiters wake on cv.
    int pendientes = 0;  // steps given and not finished
    bool fin = false;
    // The server's backend id, left at 0 on SQLite or when opening failed; atomic because paso
    // reads it from the test's thread.
    std::atomic<int> pid{0};
    QString errorApertura;
    std::thread t;

    // Does not return until the thread has tried to open its connection, so pid and errorApertura
    // are set by then; this wait is also what keeps the stack-held promise, captured by reference,
    // alive while the thread uses it.
    Hilo(const QString& destino, bool postgres) {
        std::promise<void> abierta;
        auto listo = abierta.get_future();
        t = std::thread([this, destino, postgres, &abierta] {
            std::unique_ptr<Db> db;
            try {
                db = postgres ? Db::abrirPostgresConexion(qEnvironmentVariable("KORVA_TEST_PG"), destino)
                              : Db::abrirSQLite(destino);
                if (postgres) pid = db->valor(QStringLiteral("SELECT pg_backend_pid()")).toInt();
            } catch (const DbError& e) {
                errorApertura = e.texto;
            }
            abierta.set_value();
            for (;;) {
                std::function<void(Db&)> trabajo;
                {
                    std::unique_lock l(m);
                    cv.wait(l, [this] { return fin || !cola.empty(); });
                    // The thread leaves only when fin is set and the queue is empty, so steps
                    // queued before the destructor still run.
                    if (cola.empty()) break;
                    trabajo = std::move(cola.front());
                    cola.pop_front();
                }
                // With no connection the step is dropped unrun, yet still counted down so waiters
                // do not hang; its wrapper never runs, so error and codigo report nothing for it.
                if (db) trabajo(*db);
                {
                    std::lock_guard l(m);
                    --pendientes;
                }
                cv.notify_all();
            }
            if (db) db->cerrar();
        });
        listo.wait();
    }
    // Sets fin under the lock so the thread's wait sees it, then joins after the queue drains.
    ~Hilo() {
        {
            std::lock_guard l(m);
            fin = true;
        }
        cv.notify_all();
        t.join();
    }
};

namespace {
// How long a step may take before the test gives up on it.
constexpr int kLimiteMs = 30000;
}  // namespace

Concurrencia::Concurrencia(int n, Db& base) : registro_(std::make_shared<Registro>()) {
    // The fixture's connection names the database: its schema on PostgreSQL,
    // its file on SQLite.
    const bool pg = base.esPostgres();
    const QString destino =
        pg ? base.valor(QStringLiteral("SELECT current_schema()")).toString() : base.descripcion();
    for (int i = 0; i < n; ++i) {
        hilos_.push_back(std::make_unique<Hilo>(destino, pg));
        if (!hilos_.back()->errorApertura.isEmpty())
            ADD_FAILURE() << "connection " << i << ": " << hilos_.back()->errorApertura.toStdString();
    }
}

// Waits for every queued step before the threads in hilos_ are stopped and joined.
Concurrencia::~Concurrencia() { barrera(); }

int Concurrencia::conexiones() const { return int(hilos_.size()); }

bool Concurrencia::paso(int i, const QString& nombre, std::function<void(Db&)> trabajo) {
    Hilo& h = *hilos_.at(size_t(i));
    auto registro = registro_;
    {
        std::lock_guard l(h.m);
        ++h.pendientes;
        h.cola.push_back([registro, nombre, trabajo = std::move(trabajo)](Db& db) {
            QString error, codigo;
            try {
                trabajo(db);
            } catch (const DbError& e) {
                // An empty DbError text becomes "error", since an empty error is read everywhere
                // else as success.
                error = e.texto.isEmpty() ? QStringLiteral("error") : e.texto;
                codigo = e.codigo;
            } catch (const std::exception& e) {
                error = QString::fromLocal8Bit(e.what());
            }
            std::lock_guard l(registro->m);
            registro->resultados[nombre] = {error, codigo};
            registro->orden << (error.isEmpty() ? nombre : nombre + QStringLiteral(": ") + error);
        });
    }
    h.cv.notify_all();

    // Done, or waiting for a lock another of these connections holds:
    // PostgreSQL names the blockers (a wait on anything else, such as another
    // test's backend or a relation being extended, passes and is not taken as
    // the wait the case is about); SQLite has no such view, and a step still
    // running after a moment is taken as waiting.
    QSet<int> propios;
    // Only a blocker among the other connections, plus the fixture's own backend, counts as the
    // awaited lock; other blockers are ignored.
    for (const auto& otro : hilos_)
        if (otro.get() != &h && otro->pid > 0) propios.insert(otro->pid);
    if (h.pid > 0 && Cn) propios.insert(Cn->valor(QStringLiteral("SELECT pg_backend_pid()")).toInt());
    QElapsedTimer reloj;
    reloj.start();
    for (;;) {
        {
            std::unique_lock l(h.m);
            // Polls every 2 ms: a drained queue means the step is done and paso returns true.
            if (h.cv.wait_for(l, std::chrono::milliseconds(2), [&] { return h.pendientes == 0; }))
                return true;
        }
        if (h.pid > 0 && Cn) {
            // pg_blocking_pids gives a list such as "4120,4133"; if 4133 is another thread's pid,
            // the step is taken as waiting and paso returns false.
            const QStringList bloqueadores =
                Cn->valor(QStringLiteral("SELECT array_to_string(pg_blocking_pids(?), ',')"), {int(h.pid)})
                    .toString()
                    .split(QLatin1Char(','), Qt::SkipEmptyParts);
            for (const QString& b : bloqueadores)
                if (propios.contains(b.toInt())) return false;
        } else if (reloj.elapsed() > 300) {
            return false;
        }
        // After 30000 ms with neither outcome the test fails and paso returns false.
        if (reloj.elapsed() > kLimiteMs) {
            ADD_FAILURE() << "step " << nombre.toStdString() << " neither finished nor waits for a lock";
            return false;
        }
    }
}

void Concurrencia::espera(int i) {
    Hilo& h = *hilos_.at(size_t(i));
    std::unique_lock l(h.m);
    // Waits up to kLimiteMs for this connection's queue to drain; on timeout it records a failure
    // and returns anyway.
    if (!h.cv.wait_for(l, std::chrono::milliseconds(kLimiteMs), [&] { return h.pendientes == 0; }))
        ADD_FAILURE() << "connection " << i << " still waits: a lock never released";
}

void Concurrencia::barrera() {
    for (int i = 0; i < conexiones(); ++i) espera(i);
}

QString Concurrencia::error(const QString& nombre) const {
    std::lock_guard l(registro_->m);
    auto it = registro_->resultados.find(nombre);
    return it == registro_->resultados.end() ? QString() : it->second.first;
}

QString Concurrencia::codigo(const QString& nombre) const {
    std::lock_guard l(registro_->m);
    auto it = registro_->resultados.find(nombre);
    return it == registro_->resultados.end() ? QString() : it->second.second;
}

QStringList Concurrencia::registro() const {
    std::lock_guard l(registro_->m);
    return registro_->orden;
}

// Clears results only; steps still queued will record theirs afterwards.
void Concurrencia::olvida() {
    std::lock_guard l(registro_->m);
    registro_->resultados.clear();
    registro_->orden.clear();
}

// ------------------------------------------------------------------ two orders

namespace {

void abre(Db& db, Aislamiento aislamiento) {
    // SQLite has one writer: its write lock is taken at once.
    db.begin(true);
    // The isolation level is set right after begin, before any statement of the transaction, which
    // PostgreSQL requires.
    if (db.esPostgres() && aislamiento == Aislamiento::LecturaRepetible)
        db.ejecuta(QStringLiteral("SET TRANSACTION ISOLATION LEVEL REPEATABLE READ"));
}

// A side's work in its transaction; on failure the transaction is rolled back
// and the error goes on to the step's record.
std::function<void(Db&)> trabajoAbierto(const Lado& l, Aislamiento aislamiento) {
    // On failure the transaction is rolled back before the error is rethrown, so the connection is
    // not left inside a transaction for the next step.
    return [l, aislamiento](Db& db) {
        abre(db, aislamiento);
        try {
            l.trabajo(db);
        } catch (...) {
            db.rollback();
            throw;
        }
    };
}

void cierra(Db& db) {
    // Commits only while a transaction is open, so after a failed, rolled-back work it does
    // nothing.
    if (db.profundidad() > 0) db.commit();
}

// Builds a DbError from the code alone just to ask whether that code is retryable.
bool reintentable(const QString& codigo) { return DbError(QString(), codigo).reintentable(); }

}  // namespace

void DosOrdenes(Concurrencia& c, const Lado& a, const Lado& b, Aislamiento aislamiento,
                const std::function<void()>& prepara, const std::function<void(const Orden&)>& verifica) {
    // The same pair runs twice, a first and then b first; prepara resets the data before each
    // round.
    for (bool aPrimero : {true, false}) {
        c.olvida();
        prepara();
        Orden o;
        o.aPrimero = aPrimero;
        const int primero = aPrimero ? 0 : 1, segundo = 1 - primero;
        const Lado& lp = aPrimero ? a : b;
        const Lado& ls = aPrimero ? b : a;
        const QString np = lp.nombre, ns = ls.nombre;
        SCOPED_TRACE((o.nombre() + QStringLiteral(": ") + np + QStringLiteral(", then ") + ns).toStdString());

        // The second side's work may block on the first's lock, so paso returns false for it; the
        // first then commits, and both queues must drain before the second commits.
        c.paso(primero, np, trabajoAbierto(lp, aislamiento));
        c.paso(segundo, ns, trabajoAbierto(ls, aislamiento));
        c.paso(primero, np + QStringLiteral(" commit"), cierra);
        c.espera(primero);
        c.espera(segundo);
        // The second side commits only if its work succeeded; a failed work was already rolled
        // back.
        if (c.error(ns).isEmpty()) c.paso(segundo, ns + QStringLiteral(" commit"), cierra);
        c.espera(segundo);

        // A side's error is that of its work step, or, when that succeeded, that of its commit
        // step.
        QString errorP = c.error(np).isEmpty() ? c.error(np + QStringLiteral(" commit")) : c.error(np);
        QString codigoP = c.error(np).isEmpty() ? c.codigo(np + QStringLiteral(" commit")) : c.codigo(np);
        QString errorS = c.error(ns).isEmpty() ? c.error(ns + QStringLiteral(" commit")) : c.error(ns);
        QString codigoS = c.error(ns).isEmpty() ? c.codigo(ns + QStringLiteral(" commit")) : c.codigo(ns);
        // The program runs a save again after a serialisation failure or deadlock.
        while (!errorS.isEmpty() && reintentable(codigoS) && o.reintentos < 4) {
            ++o.reintentos;
            const QString n = ns + QStringLiteral(" again %1").arg(o.reintentos);
            c.paso(segundo, n, [ls, aislamiento](Db& db) {
                trabajoAbierto(ls, aislamiento)(db);
                cierra(db);
            });
            c.espera(segundo);
            errorS = c.error(n);
            codigoS = c.codigo(n);
        }
        (aPrimero ? o.errorA : o.errorB) = errorP;
        (aPrimero ? o.codigoA : o.codigoB) = codigoP;
        (aPrimero ? o.errorB : o.errorA) = errorS;
        (aPrimero ? o.codigoB : o.codigoA) = codigoS;
        verifica(o);
        // After verifica, every round also checks that no line row's copied columns disagree with
        // its header.
        if (Cn) {
            const QStringList malas = CopiasDesiguales(*Cn);
            EXPECT_TRUE(malas.isEmpty()) << "stale stock copies:\n"
                                         << malas.join(QLatin1Char('\n')).toStdString();
        }
    }
}

// ------------------------------------------------------------------ stock copies

QStringList CopiasDesiguales(Db& db) {
    // One line table and its header table, the join between them, the key columns for the report,
    // and pairs of line column and header column that must match.
    struct Tabla {
        const char* linea;
        const char* cabecera;
        const char* union_;
        const char* clave;  // the line's key, for the report
        std::vector<std::pair<const char*, const char*>> copias;
    };
    const Tabla tablas[] = {
        {"MovimientoDetalle",
         "MovimientoEncabezado",
         "h.NumeroDoc = d.NumeroDoc",
         "d.NumeroDoc, d.IdxId",
         {{"EstadoDoc", "Estado"}, {"FechaDoc", "FechaEntrega"}, {"TransaccionDoc", "Transaccion"}}},
        {"RecepcionesDetalle",
         "Recepciones",
         "h.NumeroDoc = d.NumeroDoc AND h.Factura = d.Factura",
         "d.NumeroDoc, d.Factura, d.IdxId",
         {{"EstadoDoc", "Estado"}, {"FechaDoc", "FechaLlegada"}, {"SecuenciaDoc", "Secuencia"}}},
        {"TrasladosDetalle",
         "Traslados",
         "h.NumeroDoc = d.NumeroDoc",
         "d.NumeroDoc, d.IdxId",
         {{"EstadoDoc", "Estado"}, {"FechaDoc", "Fecha"}}},
        {"AjustesDetalle",
         "Ajustes",
         "h.Numero = d.Numero",
         "d.Numero, d.IdxId",
         {{"EstadoDoc", "Estado"}, {"FechaDoc", "Fecha"}}},
        {"TrasBodegaDetalle",
         "TrasBodega",
         "h.NumeroDoc = d.NumeroDoc",
         "d.NumeroDoc, d.IdxId",
         {{"EstadoDoc", "Estado"},
          {"FechaDoc", "Fecha"},
          {"BodegaOrigenDoc", "BodegaOrigen"},
          {"BodegaDestinoDoc", "BodegaDestino"}}},
    };
    QStringList malas;
    for (const Tabla& t : tablas) {
        QStringList copias, cabecera, distintas;
        for (const auto& [c, h] : t.copias) {
            copias << QStringLiteral("d.%1").arg(QLatin1String(c));
            cabecera << QStringLiteral("h.%1").arg(QLatin1String(h));
            // IS NOT DISTINCT FROM treats two nulls as equal; a line with no header is compared
            // against the left join's nulls, so any non-null copy of it is reported.
            distintas << QStringLiteral("NOT (d.%1 IS NOT DISTINCT FROM h.%2)")
                             .arg(QLatin1String(c), QLatin1String(h));
        }
        Consulta rs = db.consulta(QStringLiteral("SELECT %1, %2, %3 FROM %4 d LEFT JOIN %5 h ON %6 WHERE %7")
                                      .arg(QLatin1String(t.clave), copias.join(QStringLiteral(", ")),
                                           cabecera.join(QStringLiteral(", ")), QLatin1String(t.linea),
                                           QLatin1String(t.cabecera), QLatin1String(t.union_),
                                           distintas.join(QStringLiteral(" OR "))));
        // Counts the key columns by the commas in clave: "d.NumeroDoc, d.Factura, d.IdxId" gives
        // 3.
        const int nClave = QString::fromLatin1(t.clave).count(QLatin1Char(',')) + 1;
        const int n = int(t.copias.size());
        while (rs.next()) {
            auto valores = [&](int desde, int cuantos) {
                QStringList v;
                for (int i = desde; i < desde + cuantos; ++i) {
                    const QVariant x = rs.value(i);
                    // Nulls print as Null and datetimes through textoFecha, so both sides of a
                    // mismatch read alike.
                    v << (x.isNull()                           ? QStringLiteral("Null")
                          : x.typeId() == QMetaType::QDateTime ? textoFecha(x.toDateTime())
                                                               : x.toString());
                }
                return v.join(QLatin1Char(' '));
            };
            // One line per mismatch: table, key, line copies, then header values, as in
            // "AjustesDetalle 7 2: X Null / Y Null".
            malas << QStringLiteral("%1 %2: %3 / %4")
                         .arg(QLatin1String(t.linea), valores(0, nClave), valores(nClave, n),
                              valores(nClave + n, n));
        }
    }
    return malas;
}

}  // namespace korva::prueba
