/*
 * Declares the order-status report for VentanaReporte, filtered by requester and by reception
 * type. It also supplies FiltroSolicitante, which the opportunity report reuses. When the report
 * runs, construyeTrabajo passes the condition, the text of Combo1 and the current time to
 * SeguimientoStore.
 */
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
    d.filtros = {FiltroSolicitante(QStringLiteral("Usuario")), recepcion};
    d.plantilla = QStringLiteral("SQLRepEstadoPedidos.Rpt");
    d.ultimaFormula = -1;  // sets no formula
    return d;
}
}  // namespace

// Both reports place the requester choice on Combo2. Its entries are the Login values of Usuarios,
// it is editable, and it matches against Requisiciones.Usuario.
VentanaReporte::Filtro FiltroSolicitante(const QString& etiqueta) {
    VentanaReporte::Filtro f;
    f.control = QStringLiteral("Combo2");
    f.etiqueta = etiqueta;
    f.consulta = QStringLiteral("SELECT Login FROM Usuarios");
    f.ancho = 0;  // the login alone is the entry's text
    f.separador = QString();
    f.editable = true;
    f.columna = QStringLiteral("Requisiciones.Usuario");
    return f;
}

RepEstadoPedidos::RepEstadoPedidos(QWidget* padre) : VentanaReporte(Declaracion(), padre) {}

void RepEstadoPedidos::construyeTrabajo(const Condicion& c) {
    // The text is taken as it stands, so a typed value is passed just like a listed one.
    SeguimientoStore::EstadoPedidos(c, filtro(QStringLiteral("Combo1"))->currentText(), Ahora());
}

}  // namespace korva
