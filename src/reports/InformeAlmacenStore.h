#pragma once
// The sixteen-column reports: the warehouse report, the cost report and the
// multiple report fill one work table, INF_ALM_T (a temporary table of the
// connection: each workstation has its own), with one grouped statement of
// conditional sums, and give their templates the same 34 formulas: the two
// headings of every column and the period's dates.
//
// INF_ALM_T has eighteen columns, in this order: Codigo (the row's key: a
// destination or a cost centre), Valor (the row's total) and C1 to C16 (the
// part of it that falls in report column 1 to 16).

#include <QDate>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include "patterns/ReporteStore.h"

namespace korva {

class Db;

inline constexpr int kColumnasInforme = 16;

// One grouped statement of a sixteen-column report.
struct SeleccionInfAlm {
    QString clave;      // the row's key ("MovimientoEncabezado.Destino"), also its grouping
    QString importe;    // the amount of one joined row
    QString columna;    // the report column (1 to 16) of one joined row; others count in Valor only
    QString origen;     // "FROM ... JOIN ..."
    QString condicion;  // fixed conditions of the report (no typed text)
};

// The two headings of a report column.
using EncabezadoColumna = QPair<QString, QString>;

class InformeAlmacenStore {
  public:
    explicit InformeAlmacenStore(Db& db) : db_(db) {}

    // Empties INF_ALM_T and fills it from `s` with the chosen dates and
    // warehouses `c`, in one transaction: one row per key with counted rows.
    void LlenaInfAlm(const SeleccionInfAlm& s, const CondicionReporte& c);

    // The warehouse report: the posted issues ("VS", "AC") of existing
    // destinations, by destination, each line at its delivered quantity times
    // its unit value, spread over the design's columns. `c` compares
    // MovimientoEncabezado.FechaEntrega and MovimientoDetalle.Bodega.
    void InformeAlmacen(const CondicionReporte& c);
    // The cost report: posted issues less posted returns, shared over the
    // destinations' cost centres (CentroDestino, existing CentroCosto rows),
    // by cost centre or by destination.
    void InformeCostos(const CondicionReporte& c, bool porDestinos);

    // ---- the design (InformeAlmacen, InformeAlmacenDetalle)
    // The lowest column other than `columna` whose group list holds `grupo`;
    // 0 when none does.
    int ColumnaDelGrupo(const QString& grupo, int columna);
    // Inside a design save: holds every other design save until this one
    // ends (SQLite's write lock already does) and refuses, throwing DbError
    // with TextoGrupoRepetido, a group another column lists.
    void RevisaGruposUnicos(int columna, const QStringList& grupos);
    // The refusal of a group already listed in `columna`.
    static QString TextoGrupoRepetido(int columna);

    // The headings of report columns 1 to 16: those of the design row whose
    // Columna is that number, empty texts when there is none.
    QList<EncabezadoColumna> Encabezados();

    // The 34 formulas: F1, F1A ... F16, F16A, then FI and FF with the dates
    // written "dd mmmm yyyy" (Spanish month names on any machine).
    static QStringList Formulas(const QList<EncabezadoColumna>& encabezados, const QDate& ini,
                                const QDate& fin);

  private:
    Db& db_;
};

}  // namespace korva
