#pragma once
// The statements of the report pattern: a report's work tables, which are
// temporary tables of the connection they are made on (each workstation has
// its own; the report engine reads them through the same connection).

#include <QDateTime>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariantList>

namespace korva {

class Db;

// The chosen dates, filters and warehouses of a report as a condition with
// bound values.
struct CondicionReporte {
    QString texto;
    QVariantList valores;
};

class ReporteStore {
  public:
    explicit ReporteStore(Db& db) : db_(db) {}

    // Drops the temporary work table when there is one and makes it afresh
    // from `seleccion` with the condition, in one transaction. `seleccion`
    // may be a stored query (outside text): the table takes the columns its
    // statement describes (a repeated name made unique as SQLite's own
    // CREATE TABLE ... AS makes it: "CodigoItem", "CodigoItem:1"), and only a
    // read under SentenciaAjena's rules fills it; the program's condition and
    // `agrupacion` follow it on lines of their own.
    void CreaTablaTrabajo(const QString& tabla, const QString& seleccion, const CondicionReporte& c,
                          const QString& agrupacion = {});
    // The same for a statement whose select list binds values too (a moment
    // the figures are taken at): the table is declared first with `columnas`
    // ("CodigoItem {TEXT}, Cantidad {REAL}", the schema's type tokens), as
    // neither engine takes bound values in CREATE TABLE ... AS.
    void CreaTablaDeclarada(const QString& tabla, const QString& columnas, const QString& seleccion,
                            const CondicionReporte& c, const QString& agrupacion = {});

    // The rows of a filter combo's declared statement: each row's columns as
    // trimmed texts (the first the code, the others its description).
    QList<QStringList> FilasFiltro(const QString& consulta);
    // The open processing period of the parameters (invalid moments when
    // there is no parameter row or no date in it).
    QPair<QDateTime, QDateTime> PeriodoProceso();
    // Every warehouse: code and description, by code.
    QList<QPair<QString, QString>> Bodegas();

  private:
    void quitaTrabajo(const QString& tabla);
    // Fills the work table from the selection, as outside text.
    void llena(const QString& tabla, const QString& seleccion, const CondicionReporte& c,
               const QString& grupo);
    Db& db_;
};

}  // namespace korva
