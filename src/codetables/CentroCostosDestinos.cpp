#include "codetables/CentroCostosDestinos.h"

#include <QScrollBar>

#include "codetables/RepartoDestino.h"
#include "patterns/VentanaTablaCodigos.h"
#include "platform/Mensajes.h"
#include "platform/Reporte.h"
#include "comun/ControlReporte.h"
#include "comun/Estado.h"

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
    CampoEncabezado destino{QStringLiteral("MemVar_1"), QStringLiteral("CodigoDestino"),
                            QStringLiteral("Destino"), CampoEncabezado::Tipo::Texto, 10};
    CampoEncabezado descripcion{QStringLiteral("MemVar_2"),
                                QStringLiteral("Descripcion"),
                                QStringLiteral("Descripción"),
                                CampoEncabezado::Tipo::Texto,
                                50,
                                300};
    descripcion.graba = false;
    d.encabezado = {destino, descripcion};
    d.browseEncabezado = QStringLiteral("Destinos");

    d.tablaLineas = QStringLiteral("CentroDestino");
    d.claveLineas = QStringLiteral("Destino");
    CampoLinea centro;
    centro.nombre = QStringLiteral("MemVar_3");
    centro.columna = QStringLiteral("CentroCosto");
    centro.titulo = QStringLiteral("Centro de Costo");
    centro.largo = 10;
    centro.tablaRelacionada = QStringLiteral("CentroCosto");
    centro.claveRelacionada = QStringLiteral("CentroCosto");
    centro.nombreRelacionado = QStringLiteral("Descripcion");
    centro.etiqueta = QStringLiteral("SubLabel3");
    centro.browse = QStringLiteral("CentroCosto");
    CampoLinea porcentaje;
    porcentaje.nombre = QStringLiteral("MemVar_4");
    porcentaje.columna = QStringLiteral("Porcentaje");
    porcentaje.titulo = QStringLiteral("Porcentaje");
    porcentaje.tipo = CampoLinea::Tipo::Numero;
    porcentaje.largo = 4;
    porcentaje.ancho = 70;
    d.campos = {centro, porcentaje};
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
    for (int i = 0; i <= nUltimaLinea(); ++i)
        filas.append({textoCampo(0, i), numeroCampo(1, i)});
    if (SumaRepartoCorrecta(filas)) return true;
    Mensaje(QString::fromLatin1(kMensajeSumaReparto), {}, QMessageBox::Ok, QMessageBox::Information, this);
    oMove->setValue(0);
    if (QWidget* w = campo(1, 0)) w->setFocus(Qt::OtherFocusReason);
    return false;
}

void CentroCostosDestinos::Imprime() {
    oCr().setReportFileName(RutaReporte + QStringLiteral("SQLRepCentroDestinos.Rpt"));
    oCr().Action(1, this);
}

}  // namespace korva
