#pragma once
// The maintenance system's database: machines, work orders, material lists,
// hour meters and the calendar of deductible hours, in an SQLite file of its
// own beside the program's database. Its tables and indexes keep the
// maintenance system's names; an index named "PrimaryKey" of table "OT" is the
// SQLite index "OT.PrimaryKey". The windows reach rows the way the
// maintenance system's own tools did: seek one row on an index, walk an index
// in order, delete the row a seek found.

#include <QString>
#include <QStringList>
#include <QVariantList>
#include <functional>
#include <memory>
#include <optional>

#include "platform/Db.h"

namespace korva {

// A table a reader of the file needs, with the columns it reads.
struct TablaLeida {
    QString tabla;
    QStringList columnas;
};

// A work order as the documents check it.
struct OrdenTrabajo {
    QString maquina;
    QString descripcion;
    bool cerrada = false;
};

class BaseMantenimiento {
  public:
    // Opens an existing maintenance file. An empty path, a missing file or a
    // file that is not a database is a DbError whose text says which file and
    // why, ready to be shown.
    explicit BaseMantenimiento(const QString& archivo);
    ~BaseMantenimiento();
    BaseMantenimiento(const BaseMantenimiento&) = delete;
    BaseMantenimiento& operator=(const BaseMantenimiento&) = delete;

    // A new file holding every table and index of the maintenance system,
    // empty (installation, tests), readable and writable by its owner only.
    // An existing file is refused (DbError) and left as it is.
    static void crea(const QString& archivo);
    // The same, filled by `llena` in the transaction that makes the tables
    // (the demo); false, and nothing touched, when a file is already there.
    // A file that could not be made whole is removed: none is left half made.
    static bool creaNueva(const QString& archivo, const std::function<void(Db&)>& llena = {});

    QString archivo() const { return archivo_; }

    // Columns of an index of a table, in index order; DbError when the table
    // has no index of that name. Names compare without regard to case.
    QStringList columnasIndice(const QString& tabla, const QString& indice);

    // Seek "=": the first row, in index order, whose index columns equal
    // `clave` (as many leading columns as values are given). True when found;
    // `fila` then stands on it (its next() answers it).
    bool busca(Consulta& fila, const QString& tabla, const QString& indice, const QVariantList& clave);

    // The rows of a table in the order of an index; with `prefijo`, only the
    // rows whose leading index columns equal it.
    Consulta lista(const QString& tabla, const QString& indice, const QVariantList& prefijo = {});

    // Material lists that hold at least one item: code and name, by code.
    QList<QPair<QString, QString>> listasMateriales();
    // A material list's items with their quantities, in index order.
    QList<QPair<QString, double>> lineasLista(const QString& lista);

    // Numbers of the open work orders of a machine (no closing date), lowest
    // first.
    QList<qint64> otAbiertas(const QString& maquina);
    // The work order of a typed number; none for a number no order has (or no number).
    std::optional<OrdenTrabajo> ot(const QString& numero);

    // Deletes the one row a seek "=" with `clave` on the index finds (the
    // first in index order). True when a row was deleted.
    bool borra(const QString& tabla, const QString& indice, const QVariantList& clave);

    // Whether the file holds a table of that name (views, the maintenance
    // system's saved queries, do not count), without regard to case.
    bool existeTabla(const QString& nombre);

    // Before a reader runs: a DbError naming the first of its tables the
    // file lacks, or the first column such a table lacks (names compare
    // without regard to case). A file that is no maintenance database is
    // then told in words, never by the engine's failure halfway through.
    void exigeTablas(const QList<TablaLeida>& tablas);

    // Any other statement on the file (the calendar sums, the report work
    // tables), with bound values only.
    Db& db() { return *db_; }

  private:
    // The table's own spelling of its name; DbError when it has none.
    QString nombreTabla(const QString& tabla);
    QString condicionClave(const QStringList& columnas, int n) const;
    QString archivo_;
    std::unique_ptr<Db> db_;
};

// The maintenance database the parameters row names (`RutaKORVA`) when the
// system works with the maintenance system (`EstaAsociadaKORVA`); null when it
// does not. Opening failures are a DbError with the file named.
std::unique_ptr<BaseMantenimiento> AbreMantenimientoAsociado(Db& cn);

// Whether the parameters row says the system works with the maintenance
// system (a Null flag or no row count as no).
bool EstaAsociadaKORVA(Db& cn);

}  // namespace korva
