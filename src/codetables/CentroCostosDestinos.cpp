/*
 * Builds the window that splits a destination's cost among cost centres on the line-grid pattern.
 * The header is the destination, read from Destinos, and each line of CentroDestino holds a cost
 * centre and its percentage. Before saving, revisaGrabar collects every line up to the last one
 * and lets SumaRepartoCorrecta decide. On refusal it shows the message, scrolls the grid back to
 * the top and puts the focus on the first percentage. Imprime prints the split report.
 */
#include "codetables/CentroCostosDestinos.h"

#include <QScrollBar>

#include "codetables/RepartoDestino.h"
#include "comun/ControlReporte.h"
#include "comun/Estado.h"
#include "patterns/VentanaTablaCodigos.h"
#include "platform/Mensajes.h"
#include "platform/Reporte.h"

namespace korva {

namespace {

DefinicionLineas definicionReparto() {
    DefinicionLineas d;
    d.nombre = QStringLiteral("CentroCostosDestinos");
    d.titulo = QStringLiteral("Centros de Costos - Destinos ");
    // Destinations are read, and deleted by "Borrar", through their read-only
    // name; the description is shown, never stored.
    d.tablaEncabezado = QStringLiteral("Destinos");
    d.claveEncabezado = QStringLiteral("CodigoDestino");
    d.encabezado = {{.columna = QStringLiteral("CodigoDestino"),
                     .titulo = QStringLiteral("Destino"),
                     .largo = 10,
                     .nombre = QStringLiteral("MemVar_1"),
                     .ancho = 120},
                    {.columna = QStringLiteral("Descripcion"),
                     .titulo = QStringLiteral("Descripción"),
                     .largo = 50,
                     .nombre = QStringLiteral("MemVar_2"),
                     .ancho = 300,
                     .graba = false}};
    d.browseEncabezado = QStringLiteral("Destinos");

    d.tablaLineas = QStringLiteral("CentroDestino");
    d.claveLineas = QStringLiteral("Destino");
    // Each cost centre typed is looked up in CentroCosto by the same column name; its description
    // is shown in SubLabel3, and the browse is CentroCosto.
    d.columnas = {{.columna = QStringLiteral("CentroCosto"),
                   .titulo = QStringLiteral("Centro de Costo"),
                   .largo = 10,
                   .nombre = QStringLiteral("MemVar_3"),
                   .ancho = 90,
                   .tablaRelacionada = QStringLiteral("CentroCosto"),
                   .claveRelacionada = QStringLiteral("CentroCosto"),
                   .descripcionRelacionada = QStringLiteral("Descripcion"),
                   .browse = QStringLiteral("CentroCosto"),
                   .etiqueta = QStringLiteral("SubLabel3")},
                  {.columna = QStringLiteral("Porcentaje"),
                   .titulo = QStringLiteral("Porcentaje"),
                   .largo = 4,
                   .dato = TipoDato::Numero,
                   .nombre = QStringLiteral("MemVar_4"),
                   .ancho = 70}};
    d.n = 19;
    d.visibles = 6;
    d.paso = 5;
    d.permiso = QStringLiteral("Frm046");
    d.segundoIntento = false;
    // The split belongs to a stored destination and names stored cost centres,
    // checked again whenever it is saved.
    d.creaEncabezado = false;
    d.revisaRelacionadosAlGrabar = true;
    d.textoErrorBorrar = VentanaTablaCodigos::ErrorBorradoComun();
    return d;
}

}  // namespace

CentroCostosDestinos::CentroCostosDestinos(QWidget* parent) : VentanaLineas(definicionReparto(), parent) {}

bool CentroCostosDestinos::revisaGrabar() {
    // The percentages are summed as they will be stored, exactly; a page
    // that does not add up to 100 is not saved by any key.
    QList<LineaReparto> filas;
    // Every line from 0 through nUltimaLinea() is collected, blank ones included, each one paired
    // with its code and its percentage.
    for (int i = 0; i <= nUltimaLinea(); ++i) filas.append({textoCampo(0, i), numeroCampo(1, i)});
    if (SumaRepartoCorrecta(filas)) return true;
    Mensaje(QString::fromLatin1(kMensajeSumaReparto), {}, QMessageBox::Ok, QMessageBox::Information, this);
    // The grid is scrolled back to the top first, so that the line-0 percentage box is on screen
    // when it takes focus.
    oMove->setValue(0);
    // The box may be missing, so focus is set only when campo returns one.
    if (QWidget* w = campo(1, 0)) w->setFocus(Qt::OtherFocusReason);
    return false;
}

void CentroCostosDestinos::Imprime() {
    // The template path is built from RutaReporte; the report is then run for this window.
    oCr().setReportFileName(RutaReporte + QStringLiteral("SQLRepCentroDestinos.Rpt"));
    oCr().Action(1, this);
}

}  // namespace korva
