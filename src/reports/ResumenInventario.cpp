/*
 * Sets up the "Resumen Inventario" report window from a fixed definition and puts a confirmation
 * question between the warehouse check and the run. The stock store builds the work table from the
 * start date, the ticked warehouses and today's date. The template's formulas come from the same
 * start date, so both follow the date chosen.
 */
#include "reports/ResumenInventario.h"

#include <QApplication>
#include <QDateEdit>
#include <QPushButton>

#include "comun/Estado.h"
#include "platform/Mensajes.h"
#include "platform/Reloj.h"
#include "reports/ReportesStockStore.h"

namespace korva {

namespace {

VentanaReporte::Definicion Declaracion() {
    VentanaReporte::Definicion d;
    d.nombre = QStringLiteral("ResumenInventario");
    d.titulo = QStringLiteral("Resumen Inventario");
    d.tablaTrabajo = QStringLiteral("CATCONMES");
    d.columnaFecha = QStringLiteral("Fecha");
    d.columnaBodega = QStringLiteral("Bodega");
    d.fechaIni = QStringLiteral("xFecIni");
    d.fechaFin = QStringLiteral("xFecFin");
    d.casillaTodas = false;
    d.avisoBodegas = QStringLiteral("Debe Escoger al Menos Una Bodega");
    d.plantilla = QStringLiteral("SQLRepCatConMat.Rpt");
    d.ultimaFormula = 13;
    return d;
}

}  // namespace

// The base window has already wired the run button to its own slot. Every connection from the
// button's click to this window is dropped first, so one click runs only the question-asking slot.
ResumenInventario::ResumenInventario(QWidget* padre) : VentanaReporte(Declaracion(), padre) {
    // The question stands between the warehouse check and the run.
    QPushButton* ejecutar = botonEjecutar();
    disconnect(ejecutar, &QPushButton::clicked, this, nullptr);
    connect(ejecutar, &QPushButton::clicked, this, &ResumenInventario::EjecutarConPregunta);
}

void ResumenInventario::EjecutarConPregunta() {
    // With no warehouse ticked, the question is skipped and the call goes straight to Ejecutar.
    if (!bodegasMarcadas().isEmpty() &&
        !Pregunta(QStringLiteral("Esta seguro de ejecutar el proceso \r\nEsto puede demorar varios minutos"),
                  QStringLiteral("Borrado de Registro"), this))
        return;
    // Pending events, such as the repaint left by the closed question, are handled before the long
    // run holds the event loop.
    QApplication::processEvents();
    Ejecutar();
}

void ResumenInventario::construyeTrabajo(const Condicion&) {
    ReportesStockStore(Conexion()).ResumenInventario(oFecIni->date(), bodegasMarcadas(), Hoy());
}

// The twelve formulas are computed from the same start date as the work table, so template labels
// and table columns stay in step.
QStringList ResumenInventario::formulas() const { return ReportesStockStore::FormulasMeses(oFecIni->date()); }

}  // namespace korva
