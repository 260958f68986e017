/*
 * Wires the program's single report control to the printing helpers that windows call. oCr builds
 * its control on first use, and every helper drives that same control through the same sequence:
 * Reset, title and formulas, report file, Action(1), then clearing the formulas. Whatever one run
 * leaves on the control is therefore seen by the next run unless that run resets it.
 */
#include "comun/ControlReporte.h"

#include "comun/Estado.h"
#include "platform/Mensajes.h"
#include "platform/Reporte.h"
#include "platform/VistaReporte.h"

namespace korva {

std::unique_ptr<ControlReporte> NuevoControlReporte(std::function<Db&()> conexion) {
    // Runs to the screen show in the preview window.
    return std::make_unique<ControlReporte>(std::move(conexion), AbreVistaReporte);
}

ControlReporte& oCr() {
    // Built on the first call only; the lambda calls Conexion() at each run, so a connection
    // opened or reopened after start-up is the one the report reads.
    static const std::unique_ptr<ControlReporte> control =
        NuevoControlReporte([]() -> Db& { return Conexion(); });
    return *control;
}

void LimpiaFormulas(ControlReporte& oReporte, int nUltima) {
    for (int i = 0; i <= nUltima; ++i) oReporte.setFormula(i, QString());
}

bool ImprimeReporte(const QString& plantilla, const QStringList& formulas, int nUltima, QWidget* padre,
                    const QString& titulo, const QString& documento) {
    ControlReporte& cr = oCr();
    cr.Reset();
    if (!titulo.isEmpty()) cr.setText(titulo);
    cr.setDocumento(documento);
    for (int i = 0; i < formulas.size(); ++i) cr.setFormula(i, formulas[i]);
    cr.setReportFileName(RutaReporte + plantilla);
    const bool hecho = cr.Action(1, padre);
    // Clears at least every formula set here, even when Action failed: two formulas with nUltima
    // -1 clear indices 0 and 1, so the next report starts without them.
    LimpiaFormulas(cr, std::max(nUltima, int(formulas.size()) - 1));
    return hecho;
}

void EstablecerImpresora(QWidget* padre) { DialogoImpresora(padre, ImpresoraReportes()); }

void PresupuestoFiltrosPM(QWidget* padre) {
    ControlReporte& cr = oCr();
    cr.Reset();
    cr.setReportFileName(RutaReporte + QStringLiteral("SQLRepPreFiltros.Rpt"));
    cr.Action(1, padre);
}

}  // namespace korva
