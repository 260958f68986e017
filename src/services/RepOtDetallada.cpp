/*
 * Declares the detailed service order report for VentanaReporte. The REPOTDET work table comes
 * from RepOtDetalladaStore's selection, ordered by order number and dated by OT.FechaProceso
 * between xFecIni and xFecFin. Five editable filters narrow it by destination, supplier, state,
 * order type and user. The constructor proposes the current month, fills the type list from the
 * setup file's [OT] section and adds the Resumido box, which plantilla reads to choose between the
 * detailed and summary templates.
 */
#include "services/RepOtDetallada.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QVBoxLayout>

#include "comun/Setup.h"
#include "platform/Mensajes.h"
#include "platform/Reloj.h"
#include "services/RepOtDetalladaStore.h"

namespace korva {

namespace {

// A combo that takes typed text: a chosen entry filters on its key, any
// other text as typed; "TODOS" exactly (case included) filters nothing.
VentanaReporte::Filtro Combo(const char* control, const char* etiqueta, const char* columna) {
    VentanaReporte::Filtro f;
    f.control = QString::fromLatin1(control);
    f.etiqueta = QString::fromLatin1(etiqueta);
    f.columna = QString::fromLatin1(columna);
    f.editable = true;
    return f;
}

VentanaReporte::Definicion Declaracion() {
    VentanaReporte::Definicion d;
    d.nombre = QStringLiteral("RepOtDetallada");
    d.titulo = QStringLiteral("Reporte Ordenes de Trabajo");
    d.tablaTrabajo = RepOtDetalladaStore::kTabla;
    d.seleccion = RepOtDetalladaStore::Seleccion();
    d.agrupacion = RepOtDetalladaStore::Orden();
    d.columnaFecha = QStringLiteral("OT.FechaProceso");
    d.fechaIni = QStringLiteral("xFecIni");
    d.fechaFin = QStringLiteral("xFecFin");
    d.ejecutarEsSSCommand2 = true;

    VentanaReporte::Filtro destino = Combo("Combo1", "Destino", "OT.CentroCosto");
    destino.consulta =
        QStringLiteral("SELECT CodigoDestino, Descripcion FROM Destinos ORDER BY CodigoDestino");
    destino.ancho = 10;
    VentanaReporte::Filtro proveedor = Combo("Combo2", "Proveedor", "OT.Proveedor");
    proveedor.consulta = QStringLiteral("SELECT Nit, Razonsocial FROM Proveedores ORDER BY Nit");
    proveedor.ancho = 0;
    proveedor.separador = QStringLiteral("  ");
    VentanaReporte::Filtro estado = Combo("Combo3", "Estado", "OT.Estado");
    estado.lista = {QStringLiteral("AC"), QStringLiteral("IN"), QStringLiteral("TODOS"),
                    QStringLiteral("AU")};
    VentanaReporte::Filtro tipo = Combo("Combo5", "Tipo OS", "OT.Tipoot");
    VentanaReporte::Filtro usuario = Combo("Combo4", "Usuarios", "OT.Usuario");
    usuario.consulta = QStringLiteral("SELECT Login FROM Usuarios ORDER BY Login");
    usuario.ancho = 0;
    usuario.separador = QString();
    d.filtros = {destino, proveedor, estado, tipo, usuario};
    d.plantilla = QStringLiteral("SQLRepOTDetallado.Rpt");
    d.ultimaFormula = 2;
    return d;
}

}  // namespace

RepOtDetallada::RepOtDetallada(QWidget* padre) : VentanaReporte(Declaracion(), padre) {
    // The range proposed is the current month up to today.
    const QDate hoy = Hoy();
    // On the 20th of a month, for example, the range proposed runs from the 1st to the 20th.
    fechaIni()->setDate(QDate(hoy.year(), hoy.month(), 1));
    fechaFin()->setDate(hoy);
    // The state list holds "TODOS" among its entries and opens on "AC".
    QComboBox* estado = filtro(QStringLiteral("Combo3"));
    estado->removeItem(0);
    estado->setCurrentIndex(0);
    QComboBox* tipo = filtro(QStringLiteral("Combo5"));
    // When the setup file or its [OT] section cannot be loaded, a message is shown and the window
    // still opens with whatever entries the list already holds.
    if (!CargaListaSetup(QString::fromLatin1(kArchivoSetup), tipo, QStringLiteral("[OT]"), false))
        Mensaje(TextoFallaSetup(QStringLiteral("Error al Cargar Archivo de setup"), QStringLiteral("[OT]")),
                {}, QMessageBox::Ok, QMessageBox::NoIcon, this);
    // Selects the first type entry when there is one.
    tipo->setCurrentIndex(0);
    Check1Resumido = new QCheckBox(QStringLiteral("Resumido"), this);
    // The object name is "Check1" while the member is Check1Resumido.
    Check1Resumido->setObjectName(QStringLiteral("Check1"));
    areaPropia()->addWidget(Check1Resumido);
}

QString RepOtDetallada::plantilla() const {
    // Read when the template is asked for, so the box's state at that moment decides: checked
    // gives one line per order.
    return Check1Resumido->isChecked() ? QStringLiteral("SQLOTRES.Rpt")
                                       : QStringLiteral("SQLRepOTDetallado.Rpt");
}

}  // namespace korva
