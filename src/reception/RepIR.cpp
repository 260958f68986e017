/*
 * Builds the "Informes IR" report window on VentanaReporte. The declaration names the work table
 * CON_IR_FINAL, the template SQLIR.Rpt and the error title. The constructor adds a bold, centred
 * heading to the base window's own area. Building the work ignores the condition and asks
 * ComprobanteIRStore to fill the table.
 */
#include "reception/RepIR.h"

#include <QFont>
#include <QLabel>
#include <QVBoxLayout>

#include "comun/Estado.h"
#include "reception/ComprobanteIRStore.h"

namespace korva {

namespace {
VentanaReporte::Definicion Declaracion() {
    VentanaReporte::Definicion d;
    d.nombre = QStringLiteral("RepIR");
    d.titulo = QStringLiteral("Informes IR");
    d.tablaTrabajo = QStringLiteral("CON_IR_FINAL");
    d.plantilla = QStringLiteral("SQLIR.Rpt");
    d.tituloError = QStringLiteral("Error de Datos");
    return d;
}
}  // namespace

RepIR::RepIR(QWidget* padre) : VentanaReporte(Declaracion(), padre) {
    Label1 = new QLabel(QStringLiteral("INFORMES DE RECEPCION -IR"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    QFont negrita = Label1->font();
    negrita.setBold(true);
    Label1->setFont(negrita);
    Label1->setAlignment(Qt::AlignCenter);
    areaPropia()->addWidget(Label1);
}

void RepIR::construyeTrabajo(const Condicion&) { ComprobanteIRStore(*Cn).ArmaTrabajoReporte(); }

}  // namespace korva
