/*
 * Sets up the warehouse report window. construyeTrabajo fills INF_ALM_T through the virtual
 * llenaTrabajo, then reads the design's headings, and formulas() joins those headings with the two
 * dates. The protected constructor and the static Declaracion let RepInformeCostos reuse it all
 * under its own name, title and template.
 */
#include "reports/RepInformeAlmacen.h"

#include <QDateEdit>

#include "comun/Estado.h"

namespace korva {

VentanaReporte::Definicion RepInformeAlmacen::Declaracion(const QString& nombre, const QString& titulo,
                                                          const QString& plantilla) {
    Definicion d;
    d.nombre = nombre;
    d.titulo = titulo;
    d.tablaTrabajo = QStringLiteral("INF_ALM_T");
    d.columnaFecha = QStringLiteral("MovimientoEncabezado.FechaEntrega");
    d.columnaBodega = QStringLiteral("MovimientoDetalle.Bodega");
    d.plantilla = plantilla;
    // 2 * 16 + 1 = 33, one less than the 34 formulas that Formulas returns, just as
    // RepExtractoItem sets 2 for its three.
    d.ultimaFormula = 2 * kColumnasInforme + 1;
    return d;
}

RepInformeAlmacen::RepInformeAlmacen(QWidget* padre)
    : RepInformeAlmacen(Declaracion(QStringLiteral("RepInformeAlmacen"), QStringLiteral("Informe de Almacén"),
                                    QStringLiteral("SQLInformeAlmacen.Rpt")),
                        padre) {}

RepInformeAlmacen::RepInformeAlmacen(Definicion d, QWidget* padre) : VentanaReporte(std::move(d), padre) {}

void RepInformeAlmacen::construyeTrabajo(const Condicion& c) {
    InformeAlmacenStore store(Conexion());
    llenaTrabajo(store, c);
    // The headings are read after the fill, so formulas() shows the design as it stood for this
    // run.
    encabezados_ = store.Encabezados();
}

void RepInformeAlmacen::llenaTrabajo(InformeAlmacenStore& store, const Condicion& c) {
    store.InformeAlmacen(c);
}

QStringList RepInformeAlmacen::formulas() const {
    return InformeAlmacenStore::Formulas(encabezados_, oFecIni->date(), oFecFin->date());
}

}  // namespace korva
