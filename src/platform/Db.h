#pragma once
// The one database layer of KORVA. Every statement runs here, with bound
// values only; the engine differences (SQLite, PostgreSQL) stay inside.

#include <QDateTime>
#include <QHash>
#include <QMap>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <memory>
#include <stdexcept>

struct sqlite3;
struct pg_conn;

namespace korva {

class SentenciaAjena;

enum class Motor { SQLite, PostgreSQL };

// A failed statement or connection. `texto` is what the user is shown: the
// engine's own reason.
class DbError : public std::runtime_error {
  public:
    DbError(const QString& texto, const QString& codigo = {});
    QString texto;
    QString codigo;  // SQLSTATE on PostgreSQL, the native code on SQLite
    // A serialisation failure or deadlock: worth another try. (A busy SQLite
    // database has already been waited for.)
    bool reintentable() const;
};

// The rows of one statement. Values come back in the program's own types:
// texts as QString, numbers as double/int, dates as QDateTime on both engines.
class Consulta {
  public:
    Consulta() = default;
    explicit Consulta(QSqlQuery q) : q_(std::move(q)) {}
    bool next() {
        if (pendiente_) {
            pendiente_ = false;
            return true;
        }
        return q_.next();
    }
    // The row just read is read again by the next next(): a look-ahead that
    // leaves the caller before the first row.
    void retrocedeUno() { pendiente_ = true; }
    bool activa() const { return q_.isActive(); }
    QVariant value(const QString& columna) const;
    QVariant value(int i) const;
    bool isNull(const QString& columna) const { return q_.isNull(columna); }
    QString texto(const QString& columna) const;    // Null gives ""
    double numero(const QString& columna) const;    // Null gives 0
    int entero(const QString& columna) const;       // Null gives 0
    bool flag(const QString& columna) const;        // Null gives false
    QDateTime fecha(const QString& columna) const;  // Null gives an invalid date-time
    QSqlRecord record() const { return q_.record(); }
    QSqlQuery& query() { return q_; }

  private:
    QSqlQuery q_;
    bool pendiente_ = false;
};

// A column's value read as Consulta reads it, for rows read whole (Db::filas).
QString TextoDe(const QVariant& v);  // Null gives ""
double NumeroDe(const QVariant& v);  // Null gives 0
int EnteroDe(const QVariant& v);     // Null gives 0

// Date-time in the one text form both engines store and compare.
QString textoFecha(const QDateTime& f);
QDateTime leeFecha(const QVariant& v);

// A result column of outside text, as its statement describes it.
struct ColumnaAjena {
    QString nombre;
    QString tipo;  // the engine's declared type; empty when it declares none
};

class Db {
  public:
    // SQLite file; created (with the schema) when it does not exist. All the
    // waits of the opening for a busy file stay within `esperaMs`, and so does
    // each statement's wait on the connection afterwards.
    static std::unique_ptr<Db> abrirSQLite(const QString& archivo, int esperaMs = esperaOcupadaMs());
    // An SQLite file of another system, as it is: no schema is created and a
    // missing file is not made (DbError). `crear` makes a new, empty file.
    static std::unique_ptr<Db> abrirSQLiteTalCual(const QString& archivo, bool crear = false);
    // PostgreSQL from a server ("host" or "host:port") and a database name,
    // each passed to the client library as one value, whatever it holds;
    // user and password come from the client's own configuration
    // (PGUSER, PGPASSWORD, ~/.pgpass, service file), never from the program.
    // With `sinServidor`, a server that cannot be reached now still gives a
    // connection: lost from the start, it is opened (and the schema made when
    // the database is new) by the first action once the server answers; the
    // reason it could not be opened now goes to `sinServidor`.
    static std::unique_ptr<Db> abrirPostgres(const QString& servidor, const QString& base,
                                             QString* sinServidor = nullptr);
    // PostgreSQL from a libpq-style "key=value ..." string (values may be
    // quoted: 'a b'); `esquema`, when given, is created when missing and put
    // first in the search path.
    static std::unique_ptr<Db> abrirPostgresConexion(const QString& conexion, const QString& esquema = {},
                                                     QString* sinServidor = nullptr);
    // A lost PostgreSQL connection is opened again by the next action outside
    // a transaction; after a try that failed, the next one waits at least this
    // long, twice as long after each further failure, up to the bound.
    static constexpr int kPrimeraEsperaMs = 500;
    static constexpr int kMayorEsperaMs = 8000;
    // How long until a lost connection is tried again (0: at the next action).
    int esperaReconexionMs() const;

    // How long a statement waits for a busy SQLite database before it fails:
    // kEsperaOcupadaMs, or the milliseconds of the environment variable
    // KORVA_ESPERA_OCUPADA_MS.
    static constexpr int kEsperaOcupadaMs = 5000;
    static int esperaOcupadaMs();

    ~Db();
    Db(const Db&) = delete;
    Db& operator=(const Db&) = delete;

    Motor motor() const { return motor_; }
    bool esPostgres() const { return motor_ == Motor::PostgreSQL; }
    bool abierta() const;
    // Open, or a PostgreSQL connection lost that the next action opens again.
    bool utilizable() const;
    void cerrar();
    QSqlDatabase& qdb() { return db_; }
    QString descripcion() const { return descripcion_; }
    sqlite3* manejadorSQLite() const;    // nullptr on PostgreSQL
    pg_conn* manejadorPostgres() const;  // nullptr on SQLite or while closed

    // Runs a statement with its bound values; throws DbError.
    Consulta consulta(const QString& sql, const QVariantList& valores = {});
    // Runs a statement and answers the rows it changed.
    int ejecuta(const QString& sql, const QVariantList& valores = {});
    // First column of the first row, or a null QVariant when there is no row.
    QVariant valor(const QString& sql, const QVariantList& valores = {});
    // Whether the statement answers any row.
    bool existe(const QString& sql, const QVariantList& valores = {});
    // Every row of a statement, read whole: the values of each row in the
    // order of its columns.
    QList<QVariantList> filas(const QString& sql, const QVariantList& valores = {});
    // Inside a SentenciaAjena: the result columns of a statement, prepared
    // under its rules and never run.
    QList<ColumnaAjena> columnasAjenas(const QString& sql);
    // Runs an INSERT and answers the value the engine gave `columnaId`.
    qint64 insertaId(const QString& sqlInsert, const QVariantList& valores, const QString& columnaId);

    // Whether a table or view of that name (temporary ones included) exists.
    bool existeTabla(const QString& nombre);
    // Whether the schema is present; applies it to an empty database.
    bool tieneEsquema();
    void creaEsquema();
    int versionEsquema();
    static constexpr int kVersionEsquema = 1;

    // What the opening of the database made that the server's administrator
    // should know (the restricted role of outside statements, made here);
    // empty when nothing. Each notice is answered once, then forgotten; it
    // is also written to the program's log as it happens.
    QString tomaAvisoAdministrador();
    void avisaAdministrador(const QString& aviso);

    // Loads an SQL script from the program's resources (":/db/...") or a
    // file, with the engine tokens replaced, one statement at a time.
    void ejecutaScript(const QString& texto);
    QString traduce(const QString& sql) const;

    // Transactions nest: only the outermost one begins and commits.
    void begin(bool bloqueoTotal);
    void commit();
    void rollback();
    int profundidad() const { return profundidad_; }

  private:
    friend class SentenciaAjena;
    Db(Motor m, const QString& nombreConexion);
    void preparaSQLite();
    void preparaPostgres();
    void preparaSesion();
    void reabre();
    // `guardada`: the caller reads the whole result and finishes the query
    // before it returns, so the prepared statement can be kept for the next
    // call of the same text.
    QSqlQuery prepara(const QString& sql, const QVariantList& valores, bool guardada = false);
    QSqlQuery ejecutaUnaVez(const QString& sql, const QVariantList& valores, bool guardada);
    void olvidaPreparadas();
    // Whether a statement of the program's own only reads (run again after a
    // lost connection is reopened; a write never is).
    static bool esLectura(const QString& sql);
    QSqlQuery ejecutaAjenaPostgres(const QString& sql, const QVariantList& valores);
    // PQprepare of outside text under `nombre`; throws the server's refusal.
    void preparaAjenaPostgres(const QByteArray& nombre, const QString& sql);
    static int autorizaAjena(void* p, int accion, const char* a, const char* b, const char* base,
                             const char* vista);
    DbError falla(const QSqlError& e) const;
    static std::unique_ptr<Db> abrePostgres(const QMap<QString, QString>& parametros, const QString& esquema,
                                            QString* sinServidor = nullptr);
    void preparaConexion();
    bool servidorAusente(const QSqlError& e) const;
    void fallaReapertura();
    static int esperaOcupada(void* db, int veces);
    Motor motor_;
    QString nombre_;
    QString descripcion_;
    QString esquema_;
    QSqlDatabase db_;
    int profundidad_ = 0;
    bool fallida_ = false;
    bool perdida_ = false;       // the PostgreSQL connection was lost inside a transaction
    bool comenzando_ = false;    // BEGIN of the outermost transaction is running
    bool cerrada_ = false;       // closed by the program: never opened again
    bool sinPreparar_ = false;   // never opened yet: session, extension and schema still to be made
    qint64 proximoIntento_ = 0;  // monotonic ms before which a lost connection is not tried again
    int espera_ = 0;             // the wait after the last failed try
    qint64 inicioEspera_ = -1;   // when the current statement started to wait for a busy SQLite
    int esperaOcupadaMs_ = kEsperaOcupadaMs;  // how long a statement may wait for a busy SQLite
    bool cursorEspera_ = false;
    // Statements with bound values prepared on this connection and kept, by
    // their text: a statement run again and again is prepared once (on
    // PostgreSQL each call is then one round trip instead of prepare,
    // execute and deallocate). Only those whose result the Db reads whole.
    QHash<QString, QSqlQuery> preparadas_;
    static constexpr int kMaxPreparadas = 500;
    // Statements of outside text under way (SentenciaAjena): how many scopes,
    // what they may do, and the work table they may make and fill.
    int ajenas_ = 0;
    int usoAjeno_ = 0;
    QString tablaAjena_;
    int numeroAjena_ = 0;
    QString avisoAdministrador_;
};

// Statements whose text comes from outside the program (report templates,
// stored queries) run inside one of these. While it lives every statement the
// Db runs is such a statement, and by construction:
// - it is prepared alone: SQLite's prepare and PostgreSQL's extended protocol
//   (libpq's PQprepare, never a text PREPARE) refuse a second statement, so
//   a COMMIT hidden behind a comment or a quote never runs; on SQLite a
//   statement that ends inside a comment (which would swallow what the
//   program appended) is refused;
// - it reads only: SQLite's query-only mode and an authorizer that allows
//   reading (and, for a work table, filling that one temporary table); on
//   PostgreSQL a savepoint in read-only mode, undone afterwards;
// - it never reads the users' password hashes (Usuarios_T.Password): the
//   SQLite authorizer refuses that column, and on PostgreSQL the statement
//   runs as the database's read-only role (named after the database,
//   platform/RolConsultas.h), or is refused, with the command that makes the
//   role, while the server lacks what the connection cannot make itself;
// - it leaves no lock behind: on PostgreSQL the advisory locks it took
//   (session ones outlive a statement and read-only mode) are given back
//   when it ends, whether it ran or failed; the program's own stay.
// - it leaves no large object behind: read-only mode does not stop the
//   large-object writers; what a read makes is undone with its savepoint, and
//   a work table's fill that made, wrote or unlinked one is undone and refused;
// - a text holding a NUL is refused before it is run (the client library
//   would end it there, dropping what the program appended).
class SentenciaAjena {
  public:
    enum class Uso {
        Lectura,       // rows read and shown; nothing kept
        LlenaTrabajo,  // inserts rows into the temporary work table `tabla`
    };
    explicit SentenciaAjena(Db& db, Uso uso = Uso::Lectura, const QString& tabla = {});
    ~SentenciaAjena();
    // Ends the statement keeping the rows it filled (work tables only);
    // throws when it holds a lock that only undoing it gives back.
    void conserva();
    SentenciaAjena(const SentenciaAjena&) = delete;
    SentenciaAjena& operator=(const SentenciaAjena&) = delete;

  private:
    void termina(bool conservar);
    Db& db_;
    Uso uso_;
    bool abierta_ = false;
    QList<QVariantList> bloqueos_;  // the session's advisory locks before the statement
    // Work tables on PostgreSQL: the role the statement runs as, and its
    // large objects before it (HuellaObjetosGrandes).
    QString duenoObjetos_;
    QString objetosGrandes_;
};

// One save, posting or import: all of it is written or none of it.
// Rolls back unless commit() was called. `bloqueoTotal` takes SQLite's write
// lock at once (postings); PostgreSQL postings lock their rows with FOR UPDATE.
class Transaccion {
  public:
    explicit Transaccion(Db& db, bool bloqueoTotal = true);
    ~Transaccion();
    void commit();
    Transaccion(const Transaccion&) = delete;
    Transaccion& operator=(const Transaccion&) = delete;

  private:
    Db& db_;
    bool hecha_ = false;
};

// Runs `trabajo` in one transaction, again when the engine reports a
// serialisation failure or deadlock (a bounded number of times).
template <class F>
void enTransaccion(Db& db, F&& trabajo, int intentos = 4) {
    for (int i = 1;; ++i) {
        try {
            Transaccion t(db);
            trabajo();
            t.commit();
            return;
        } catch (const DbError& e) {
            if (!e.reintentable() || i >= intentos || db.profundidad() > 0) throw;
        }
    }
}

// Outside text put inside a statement of our own, on lines of its own: a
// final "--" comment ends with its line and cannot swallow what follows.
QString TextoAjeno(const QString& sql);

// Outside text as the subquery of a SELECT of our own: by construction a
// query that answers rows, never a command or a statement that writes.
QString SubconsultaAjena(const QString& sql);

// One statement of outside text (a stored query opened as it is) run under
// SentenciaAjena's rules, as a subquery; its rows are read afterwards.
Consulta ConsultaAjena(Db& db, const QString& sql, const QVariantList& valores = {});

// Splits a script into statements, keeping quoted text, comments and
// dollar-quoted bodies whole.
QStringList separaSentencias(const QString& script);

// The SQLite file of another system, opened as it is (no schema made). Every
// failure is a DbError that names it as the user knows it, `nombre` ("la base
// de datos local"): no path given, no such file, a file that is no database.
std::unique_ptr<Db> AbreBaseAjena(const QString& archivo, const QString& nombre);

}  // namespace korva
