#pragma once
// The multiple reports: the names (NombreInformes), the columns a manager
// defines for each (InformeMultiple: the two titles; InformeMultipleDetalle:
// the items a column adds up) and their run into INF_ALM_T, the work table
// of the sixteen-column reports.

#include <QString>

#include "reports/InformeAlmacenStore.h"

namespace korva {

class RepMultipleStore {
  public:
    explicit RepMultipleStore(Db& db) : db_(db) {}

    // Every report name, code first, for the run's list of reports.
    static QString ConsultaNombres();
    // The columns of one report (its code bound), number first, for the
    // lookup of the definition window.
    static QString ConsultaColumnas();

    // Whether a report of that code is named.
    bool ExisteInforme(const QString& codigo);

    // Empties INF_ALM_T and fills it with the net issues (issues less
    // returns, posted vouchers only, existing destinations and items) of the
    // report `codigo`, by destination: the total over every item row of the
    // report, and per column 1 to 16 the items listed under it. `porValor`:
    // delivered quantity times unit value; otherwise the delivered quantity.
    // `c` compares MovimientoEncabezado.FechaEntrega and MovimientoDetalle.Bodega.
    void Llena(const QString& codigo, bool porValor, const CondicionReporte& c);

    // The titles of report columns 1 to 16: those of the definition row whose
    // Columna is that number, empty texts when there is none.
    QList<EncabezadoColumna> Titulos(const QString& codigo);

    // The report columns, 1 to 16, the report has, in rising order: those of
    // a definition row, titled or not, and those items are still listed under
    // (their row deleted): the others add up nothing and are not printed.
    QList<int> Columnas(const QString& codigo);

    // The report's name (NombreInformes.Descripcion), "" when it has none.
    QString Nombre(const QString& codigo);

  private:
    Db& db_;
};

}  // namespace korva
