#include "requisitions/RepEstadoPedidos.h"

#include <QComboBox>

#include "platform/Reloj.h"
#include "requisitions/SeguimientoStore.h"

namespace korva {

namespace {
VentanaReporte::Definicion Declaracion() {
    VentanaReporte::Definicion d;
    d.nombre = QStringLiteral("RepEstadoPedidos");
    d.titulo = QStringLiteral("Reporte Estado de pedidos");
    d.tablaTrabajo = QStringLiteral("Consulta_Estado_Pedidos");
    VentanaReporte::Filtro recepcion;
    recepcion.control = QStringLiteral("Combo1");
    recepcion.etiqueta = QStringLiteral("Tipo de Recepción");
    recepcion.lista = QStringList{QStringLiteral("PARCIALES"), QStringLiteral("TOTALES")};
    recepcion.editable = true;  // "TODOS" chooses too: the store reads the text
    d.filtros = {SeguimientoStore::FiltroSolicitante(QStringLiteral("Usuario")), recepcion};
    d.plantilla = QStringLiteral("SQLRepEstadoPedidos.Rpt");
    d.ultimaFormula = -1;  // sets no formula
    return d;
}
}  // namespace

RepEstadoPedidos::RepEstadoPedidos(QWidget* padre) : VentanaReporte(Declaracion(), padre) {}

void RepEstadoPedidos::construyeTrabajo(const Condicion& c) {
    SeguimientoStore::EstadoPedidos(c, filtro(QStringLiteral("Combo1"))->currentText(), Ahora());
}

}  // namespace korva
