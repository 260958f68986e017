/*
 * Runs the report of posted adjustment lines. Declaracion describes REPAJUSTE to the
 * VentanaReporte base: its select, fixed condition, ordering, date range, warehouse column, two
 * combo filters and a number box. The constructor fills the adjustment-type combo from the setup
 * file. Two overrides change what the base does: a typed adjustment number removes the warehouse
 * requirement, and the chosen direction is added to the condition before the base builds the work
 * table.
 */
#include "adjustments/RepAjustesDetallado.h"

#include <QComboBox>

#include "adjustments/FisicoStore.h"
#include "comun/Setup.h"
#include "platform/Mensajes.h"

namespace korva {

namespace {
VentanaReporte::Definicion Declaracion() {
    VentanaReporte::Definicion d;
    d.nombre = QStringLiteral("RepAjustesDetallado");
    d.titulo = QStringLiteral("Reporte Ajustes");
    d.tablaTrabajo = QStringLiteral("REPAJUSTE");
    d.seleccion = FisicoStore::SeleccionRepAjuste();
    // Only adjustments in state 'AC' are listed.
    d.condicion = QLatin1String(FisicoStore::kCondicionRepAjuste);
    // Groups the lines by adjustment and keeps each adjustment's lines in IdxId order.
    d.agrupacion = QStringLiteral("ORDER BY Ajustes.Numero, AjustesDetalle.IdxId");
    d.columnaFecha = QStringLiteral("Ajustes.Fecha");
    d.fechaIni = QStringLiteral("oFechaInicial");
    d.fechaFin = QStringLiteral("oFechaFinal");
    d.columnaBodega = QStringLiteral("AjustesDetalle.Bodega");
    d.avisoBodegas = QStringLiteral(" Debe escoger una bodega para emitir el listado");
    VentanaReporte::Filtro direccion;
    direccion.control = QStringLiteral("Combo1");
    direccion.etiqueta = QStringLiteral("Tipo Movimiento");
    // The direction filter has no column, so the base does not apply it; construyeTrabajo turns
    // "DEBITO" into Tipo = 'D' and "CREDITO" into Tipo = 'C'.
    direccion.lista = QStringList{QStringLiteral("DEBITO"), QStringLiteral("CREDITO")};
    direccion.editable = true;  // the window applies it (construyeTrabajo)
    VentanaReporte::Filtro tipo;
    tipo.control = QStringLiteral("Combo2");
    tipo.etiqueta = QStringLiteral("Tipo de Ajuste");
    tipo.columna = QStringLiteral("Ajustes.Tipo");
    tipo.editable = true;  // entries from the settings file, filled on opening
    d.filtros = {direccion, tipo};
    VentanaReporte::Texto numero;
    numero.control = QStringLiteral("Text1");
    numero.etiqueta = QStringLiteral("Número de Ajuste");
    numero.inicial = QStringLiteral("TODOS");
    numero.columna = QStringLiteral("Ajustes.Numero");
    numero.entero = true;
    d.textos = {numero};
    d.plantilla = QStringLiteral("SQLRepAjusteDetalle.Rpt");
    return d;
}
}  // namespace

RepAjustesDetallado::RepAjustesDetallado(QWidget* padre) : VentanaReporte(Declaracion(), padre) {
    // A failed load only shows the message; the window is still built, with the type list left
    // unfilled.
    if (!CargaListaSetup(QString::fromLatin1(kArchivoSetup), filtro(QStringLiteral("Combo2")),
                         QStringLiteral("[TIPOSAJUSTES]"), false))
        Mensaje(TextoFallaSetup(QStringLiteral("Error al Cargar Setup AJSUTESTIPOS"),
                                QStringLiteral("[TIPOSAJUSTES]")),
                {}, QMessageBox::Ok, QMessageBox::NoIcon, this);
}

bool RepAjustesDetallado::filtraBodegas() const {
    // The base's warehouse check applies only while no adjustment number is filtered.
    return textoFiltro(QStringLiteral("Text1")).isEmpty() && VentanaReporte::filtraBodegas();
}

void RepAjustesDetallado::construyeTrabajo(const Condicion& c) {
    // c is const, so the direction goes into a copy that then replaces the original in the base
    // call.
    Condicion conDireccion = c;
    FisicoStore::AgregaDireccion(conDireccion, codigoElegido(QStringLiteral("Combo1")));
    VentanaReporte::construyeTrabajo(conDireccion);
}

}  // namespace korva
