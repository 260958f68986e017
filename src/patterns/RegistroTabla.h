#pragma once
// The record store under every window pattern: one table whose rows a key
// (one or more columns) names. A pattern finds, navigates, inserts, updates
// and deletes through it and never writes SQL of its own; every value is
// bound, and a write runs inside the caller's `Transaccion` (or one of its
// own). An update or delete acts only on the row as it was shown: when
// another workstation changed or deleted it meanwhile, `RegistroCambiado`
// is thrown and nothing is written.
//
//   RegistroTabla t(Conexion(), "Bodegas", {"CodigoBodega"});
//   QSqlRecord r = t.navega("Proximo", {"01"}, Navegacion::Reabre);
//   t.actualiza({"01"}, {{"Descripcion", "Central"}}, r);   // refused if r changed meanwhile

#include <QList>
#include <QSqlRecord>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>

#include "platform/Db.h"

namespace korva {

// A row changed or deleted by another workstation since it was shown.
class RegistroCambiado : public DbError {
  public:
    explicit RegistroCambiado(bool borrado);
    bool borrado;
};

// A fixed SQL condition of a member (never typed text) with its bound values.
struct Filtro {
    QString sql = {};
    QVariantList valores = {};
    bool vacio() const { return sql.isEmpty(); }
};

// How "Proximo" and "Previo" behave past either end.
enum class Navegacion {
    Reabre,              // ask again inclusively: the window stays on the last or the first row
    SinSegundaConsulta,  // no row: the window shows a new record
    EnTabla,             // past either end the last or the first row; nothing on an empty table
};

// Whether two readings of a row hold the same values in `columnas` (all the
// columns of `a` when empty). Texts compare exactly, numbers as numbers,
// dates as dates.
bool MismaFila(const QSqlRecord& a, const QSqlRecord& b, const QStringList& columnas = {});
bool MismoValor(const QVariant& a, const QVariant& b);

class RegistroTabla {
  public:
    RegistroTabla(Db& db, QString tabla, QStringList claves);

    const QString& tabla() const { return tabla_; }
    const QStringList& claves() const { return claves_; }

    // The row of a key; an empty record when there is none (a key text
    // holding a NUL names none).
    QSqlRecord busca(const QVariantList& clave) const;
    bool existe(const QVariantList& clave) const;
    // The first or last row in key order that passes the filter.
    QSqlRecord primero(const Filtro& filtro = {}) const;
    QSqlRecord ultimo(const Filtro& filtro = {}) const;
    // The row after (or before) `clave` in key order that passes the filter;
    // `inclusivo` admits the key itself.
    QSqlRecord siguiente(const QVariantList& clave, const Filtro& filtro = {}, bool inclusivo = false) const;
    QSqlRecord anterior(const QVariantList& clave, const Filtro& filtro = {}, bool inclusivo = false) const;
    // A toolbar's navigation key ("Top", "Bottom", "Proximo", "Previo") from
    // the key shown: `extremos` is the member's end condition (first and
    // last row), `filtro` the filter of every step. An empty record: nothing
    // to show (the window enters the new-record state).
    QSqlRecord navega(const QString& accion, const QVariantList& clave, Navegacion modo,
                      const Filtro& filtro = {}, const Filtro& extremos = {}) const;

    void inserta(const QVariantMap& valores) const;
    // Writes `valores` into the row of `clave` while it still holds what
    // `mostrada` held in the columns written; otherwise RegistroCambiado.
    void actualiza(const QVariantList& clave, const QVariantMap& valores, const QSqlRecord& mostrada) const;
    // Writes `valores` into the row of `clave` whatever it holds now: for a
    // change that does not rest on what a window showed (a new password).
    // Answers whether there was such a row.
    bool escribe(const QVariantList& clave, const QVariantMap& valores) const;
    // Deletes the row of `clave`; with `mostrada` only while it is still as
    // shown. False when there was no row.
    bool borra(const QVariantList& clave, const QSqlRecord& mostrada = {}) const;
    // The row of `clave` as it stands now, locked until the end of the
    // caller's transaction (PostgreSQL; SQLite holds the database already): a
    // save that rests on the row waits for any other workstation writing or
    // deleting it, and then sees what that one left. Empty: no such row.
    QSqlRecord bloquea(const QVariantList& clave) const;

    // The values of one column of a table in its order (lists of a field).
    static QStringList ValoresColumna(Db& db, const QString& tabla, const QString& columna);
    // Each row's values of `columnas` joined by a blank ("01 Central"), in
    // the order of the first one (`ordenadas` false: as the source gives them).
    static QStringList ValoresColumnas(Db& db, const QString& tabla, const QStringList& columnas,
                                       bool ordenadas = true);
    // The rows of a table or view: the values of `columnas`, in the order of
    // the first one (`ordenadas` false: as the source gives them).
    static QList<QVariantList> Filas(Db& db, const QString& tabla, const QStringList& columnas,
                                     bool ordenadas = true);
    // The description of a related code; false when the code is not there
    // (or is no value the key column takes, or a text holding a NUL). A read that fails otherwise
    // throws: a code is never taken for missing because the server is gone.
    static bool Descripcion(Db& db, const QString& tabla, const QString& clave, const QString& columna,
                            const QVariant& codigo, QString* descripcion);

  private:
    QSqlRecord lee(const QString& resto, const QVariantList& valores) const;
    QSqlRecord vecino(const QVariantList& clave, const Filtro& filtro, bool adelante, bool inclusivo) const;
    QString condicionClave() const;

    Db& db_;
    QString tabla_;
    QStringList claves_;
};

}  // namespace korva
