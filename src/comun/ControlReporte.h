#pragma once
// The one report control of the program (`oCr`) and the printer choice, for
// every window that prints. A window prints a report with:
//     oCr().Reset();
//     oCr().setFormula(0, "FI='" + ... + "'");
//     oCr().setReportFileName(RutaReporte + "SQLRepX.Rpt");
//     oCr().Action(1);
//     LimpiaFormulas(oCr(), 1);
// or in one call: ImprimeReporte("SQLRepX.Rpt", {"FI='...'", "FF='...'"}).

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class QWidget;

namespace korva {

class ControlReporte;
class Db;

// The report control, living as long as the program; it reads through `Cn`.
ControlReporte& oCr();

// A report control of a window whose reports read another database (the
// maintenance system's): its runs to the screen show in the preview window,
// as those of `oCr` do.
std::unique_ptr<ControlReporte> NuevoControlReporte(std::function<Db&()> conexion);

// Sets the formula text at every index from 0 to `nUltima` to the empty text;
// nothing when `nUltima` is negative.
void LimpiaFormulas(ControlReporte& oReporte, int nUltima);

// Reset, the formulas at 0, 1, ..., report file = RutaReporte + `plantilla`,
// run, then the formulas cleared up to `nUltima` (at least the ones given).
// `titulo`, when given, is the control's text: the report's title;
// `documento`, the number of the document printed (its saved copy is named
// after it). Answers whether the report was produced.
bool ImprimeReporte(const QString& plantilla, const QStringList& formulas = {}, int nUltima = -1,
                    QWidget* padre = nullptr, const QString& titulo = {}, const QString& documento = {});

// "Establecer Impresora": the printer dialog; the printer chosen is where
// every report prints from then on.
void EstablecerImpresora(QWidget* padre = nullptr);

// "Presupuesto Filtros Para PM's": runs "SQLRepPreFiltros.Rpt" of the report
// folder, which reads its data by itself.
void PresupuestoFiltrosPM(QWidget* padre = nullptr);

}  // namespace korva
