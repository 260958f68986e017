/*
 * Adds to an SQLite connection the stock functions that its SQL calls. SaldoItem and CostoItem run
 * a body taken from the PostgreSQL schema file with a regular expression. Each of them keeps a
 * FuncionSql record holding the connection, the body and a prepared statement that later calls
 * reuse. Eqitem and InicioMes are written in C++ instead. registraFuncionesStock adds the
 * functions and quitaFuncionesStock takes them off again, which lets SQLite run destruye on each
 * record.
 */
#include "platform/FuncionesStock.h"

#include <sqlite3.h>

#include <QFile>
#include <QRegularExpression>
#include <string>

namespace korva {

namespace {

// A Qt resource path. CuerpoFuncionStock reads this file only once per process.
const char kArchivoFunciones[] = ":/db/schema/9046_stock_functions.pg.sql";

// One registered function that runs an SQL body with its arguments bound to
// $1, $2, ... The statement is prepared once per connection and reused: the
// reports call these functions once per row.
struct FuncionSql {
    sqlite3* db = nullptr;
    std::string sql;
    // Prepared on the first call and owned by this record until destruye finalizes it.
    sqlite3_stmt* stmt = nullptr;
};

// SQLite calls this when the function is removed or replaced, or when the connection closes. It
// finalizes the cached statement, because an open statement would stop the connection from
// closing.
void destruye(void* p) {
    auto* f = static_cast<FuncionSql*>(p);
    if (f->stmt) sqlite3_finalize(f->stmt);
    delete f;
}

void ejecutaCuerpo(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    auto* f = static_cast<FuncionSql*>(sqlite3_user_data(ctx));
    sqlite3_stmt* st = f->stmt;
    bool propia = false;
    // A call nested inside another use of the same body gets a statement of its own.
    if (!st || sqlite3_stmt_busy(st)) {
        sqlite3_stmt* nuevo = nullptr;
        if (sqlite3_prepare_v3(f->db, f->sql.c_str(), int(f->sql.size()), SQLITE_PREPARE_PERSISTENT, &nuevo,
                               nullptr) != SQLITE_OK) {
            sqlite3_result_error(ctx, sqlite3_errmsg(f->db), -1);
            return;
        }
        // The first statement prepared becomes the cached one. A cached statement that is still
        // busy means this call runs inside another call of the same body. Such a nested call uses
        // a temporary statement, finalized below.
        if (!st)
            f->stmt = nuevo;
        else
            propia = true;
        st = nuevo;
    }
    // Binds at most three arguments, the first to $1, and so on. A name the body does not use gets
    // index 0 and is skipped.
    static const char* const kParametros[] = {"$1", "$2", "$3"};
    for (int i = 0; i < argc && i < 3; ++i) {
        const int idx = sqlite3_bind_parameter_index(st, kParametros[i]);
        if (idx > 0) sqlite3_bind_value(st, idx, argv[i]);
    }
    // The result is the first column of the first row; a body that returns no row gives NULL.
    const int rc = sqlite3_step(st);
    if (rc == SQLITE_ROW)
        sqlite3_result_value(ctx, sqlite3_column_value(st, 0));
    else if (rc == SQLITE_DONE)
        sqlite3_result_null(ctx);
    else
        sqlite3_result_error(ctx, sqlite3_errmsg(f->db), -1);
    // Resets the statement and clears its bindings, so that the next call starts fresh and gets no
    // values left over from this one.
    sqlite3_reset(st);
    sqlite3_clear_bindings(st);
    if (propia) sqlite3_finalize(st);
}

void registraCuerpo(sqlite3* db, const char* nombre, int argumentos, const QString& cuerpo) {
    auto* f = new FuncionSql;
    f->db = db;
    f->sql = cuerpo.toStdString();
    sqlite3_create_function_v2(db, nombre, argumentos, SQLITE_UTF8, f, ejecutaCuerpo, nullptr, nullptr,
                               destruye);
}

// Eqitem has no engine-neutral body (the text aggregates differ): the same
// answer as the PostgreSQL function, built here.
void eqitem(sqlite3_context* ctx, int, sqlite3_value** argv) {
    sqlite3* db = sqlite3_context_db_handle(ctx);
    sqlite3_stmt* st = nullptr;
    // Rows come back in IdxId order and are joined with ", ": rows A and B give "A, B". When there
    // are no rows the result is NULL.
    static const char sql[] =
        "SELECT Equivalencia FROM Equivalencias WHERE CodigoItem = ?1 AND Equivalencia IS NOT NULL "
        "AND Equivalencia <> '' ORDER BY IdxId";
    if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) != SQLITE_OK) {
        sqlite3_result_error(ctx, sqlite3_errmsg(db), -1);
        return;
    }
    sqlite3_bind_value(st, 1, argv[0]);
    std::string texto;
    bool alguno = false;
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        if (alguno) texto += ", ";
        texto += reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        alguno = true;
    }
    if (rc != SQLITE_DONE)
        sqlite3_result_error(ctx, sqlite3_errmsg(db), -1);
    else if (alguno)
        sqlite3_result_text(ctx, texto.c_str(), int(texto.size()), SQLITE_TRANSIENT);
    else
        sqlite3_result_null(ctx);
    sqlite3_finalize(st);
}

// InicioMes: the first day of the moment's month at 00:00, in the one text
// form the database layer writes dates in ("yyyy-MM-dd HH:mm:ss").
void inicioMes(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    const auto* texto = reinterpret_cast<const char*>(sqlite3_value_text(argv[0]));
    const int n = sqlite3_value_bytes(argv[0]);
    // Fewer than 7 bytes cannot hold "yyyy-MM". The result is those 7 bytes followed by "-01
    // 00:00:00".
    if (!texto || n < 7) {
        sqlite3_result_null(ctx);
        return;
    }
    std::string r(texto, 7);
    r += "-01 00:00:00";
    sqlite3_result_text(ctx, r.c_str(), int(r.size()), SQLITE_TRANSIENT);
}

}  // namespace

QString CuerpoFuncionStock(const QString& nombre) {
    // If the file cannot be read, the text is empty and every lookup returns an empty body.
    static const QString texto = [] {
        QFile f(QString::fromLatin1(kArchivoFunciones));
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }();
    // The statement a PL/pgSQL body returns: "$$ BEGIN RETURN ( <statement> ); END $$".
    const QRegularExpression re(
        QStringLiteral(
            "CREATE\\s+FUNCTION\\s+%1\\s*\\(.*?\\$\\$\\s*BEGIN\\s+RETURN\\s*\\((.*?)\\);\\s*END\\s*\\$\\$")
            .arg(QRegularExpression::escape(nombre)),
        QRegularExpression::DotMatchesEverythingOption | QRegularExpression::CaseInsensitiveOption);
    // The regular expression ignores case and escapes the name so that it matches literally. The
    // lazy group stops at the first ");" that is followed by END $$.
    const auto m = re.match(texto);
    return m.hasMatch() ? m.captured(1).trimmed() : QString();
}

void registraFuncionesStock(sqlite3* conexion) {
    if (!conexion) return;
    registraCuerpo(conexion, "SaldoItem", 3, CuerpoFuncionStock(QStringLiteral("SaldoItem")));
    registraCuerpo(conexion, "CostoItem", 3, CuerpoFuncionStock(QStringLiteral("CostoItem")));
    sqlite3_create_function_v2(conexion, "Eqitem", 1, SQLITE_UTF8, nullptr, eqitem, nullptr, nullptr,
                               nullptr);
    // SQLITE_DETERMINISTIC tells SQLite that equal arguments always give the same result. This
    // lets SQLite reuse a result instead of calling again.
    sqlite3_create_function_v2(conexion, "InicioMes", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr,
                               inicioMes, nullptr, nullptr, nullptr);
}

// A function is removed by registering it again with null callbacks and the same argument count: 3
// for SaldoItem and CostoItem, 1 for Eqitem and InicioMes.
void quitaFuncionesStock(sqlite3* conexion) {
    if (!conexion) return;
    for (const char* nombre : {"SaldoItem", "CostoItem"})
        sqlite3_create_function_v2(conexion, nombre, 3, SQLITE_UTF8, nullptr, nullptr, nullptr, nullptr,
                                   nullptr);
    for (const char* nombre : {"Eqitem", "InicioMes"})
        sqlite3_create_function_v2(conexion, nombre, 1, SQLITE_UTF8, nullptr, nullptr, nullptr, nullptr,
                                   nullptr);
}

}  // namespace korva
