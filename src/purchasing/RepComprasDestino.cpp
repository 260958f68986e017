/*
 * Builds the detailed purchase report window. A declaration fixes its work table REPCOMDES, date
 * pickers that keep the time of day, and five filter combos. The constructor adds the two ticks
 * and fills the purchase-type combo from the settings file. On a run, construyeTrabajo passes the
 * pickers' full moments and each combo's chosen code to RepComprasDestinoStore, which remakes
 * REPCOMDES. Then formulas hands the template the two moments and the state text, and plantilla
 * picks one of three templates from the two ticks.
 */
#include "purchasing/RepComprasDestino.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QVBoxLayout>

#include "comun/Estado.h"
#include "comun/Setup.h"
#include "platform/Mensajes.h"
#include "purchasing/RepComprasDestinoStore.h"

namespace korva {

namespace {

// A filter combo the window applies itself (the store states the columns).
VentanaReporte::Filtro Lista(const char* control, const char* etiqueta, const char* consulta, int ancho,
                             const char* separador, QStringList lista = {}, bool editable = false) {
    // The column is left empty. The chosen code reaches the statement through construyeTrabajo,
    // which passes it to the store.
    return {.control = QString::fromLatin1(control),
            .etiqueta = QString::fromUtf8(etiqueta),
            .consulta = QString::fromLatin1(consulta),
            .ancho = ancho,
            .columna = {},
            .lista = std::move(lista),
            .separador = QString::fromLatin1(separador),
            .editable = editable};
}

VentanaReporte::Definicion Declaracion() {
    VentanaReporte::Definicion d;
    d.nombre = QStringLiteral("RepComprasDestino");
    d.titulo = QStringLiteral("Reporte Detallado Compras");
    d.tablaTrabajo = QStringLiteral("REPCOMDES");
    // The pickers keep their time of day; the state chosen picks the column.
    d.columnaFecha = QStringLiteral("-");
    d.conHora = true;
    d.fechaIni = QStringLiteral("xFecIni");
    d.fechaFin = QStringLiteral("xFecFin");
    d.ejecutarEsSSCommand2 = true;
    // Combo3 has no query, only the fixed codes AC and IN. With no state chosen, the store takes
    // every reception except the annulled ones.
    d.filtros = {
        Lista("Combo1", "Destino", "SELECT CodigoDestino, Descripcion FROM Destinos ORDER BY CodigoDestino",
              10, " "),
        Lista("Combo2", "Proveedor", "SELECT Nit, RazonSocial FROM Proveedores_T ORDER BY Nit", 0, "  "),
        Lista("Combo3", "Estado", "", 0, " ", {QStringLiteral("AC"), QStringLiteral("IN")}),
        Lista("Combo4", "Grupo", "SELECT GrupoContab, Detalle FROM GrupoContable ORDER BY GrupoContab", 15,
              " "),
        // The purchase types of the settings file, stored whole on the orders.
        Lista("Combo5", "Tipo Compra", "", 0, " ", {}, true)};
    d.plantilla = QStringLiteral("SQLRepComprasDetallado.Rpt");
    d.ultimaFormula = 2;
    return d;
}

}  // namespace

RepComprasDestino::RepComprasDestino(QWidget* padre) : VentanaReporte(Declaracion(), padre) {
    Check1 = new QCheckBox(QStringLiteral("Resumido"), this);
    Check1->setObjectName(QStringLiteral("Check1"));
    Check2 = new QCheckBox(QStringLiteral("Envío Proveedor"), this);
    Check2->setObjectName(QStringLiteral("Check2"));
    areaPropia()->addWidget(Check1);
    areaPropia()->addWidget(Check2);
    // A failed load only shows a message and the window still opens. Combo5 is editable, so a
    // purchase type can still be typed in.
    if (!CargaListaSetup(QString::fromLatin1(kArchivoSetup), filtro(QStringLiteral("Combo5")),
                         QStringLiteral("[TIPOS]"), false))
        Mensaje(
            TextoFallaSetup(QStringLiteral("Error al Cargar Archivo de setup"), QStringLiteral("[TIPOS]")),
            {}, QMessageBox::Ok, QMessageBox::NoIcon, this);
}

// A moment at midnight gives only dd/MM/yyyy. A moment at 14:05:00 gives the date followed by "
// 14:05:00", so a day-only range prints without times.
QString RepComprasDestino::TextoMomento(const QDateTime& m) {
    QString t = m.toString(QStringLiteral("dd/MM/yyyy"));
    if (m.time() != QTime(0, 0)) t += m.toString(QStringLiteral(" HH:mm:ss"));
    return t;
}

// The Condicion the pattern built is ignored. The store writes its own WHERE from the pickers'
// full moments, seconds included, and from the five chosen codes.
void RepComprasDestino::construyeTrabajo(const Condicion&) {
    RepComprasDestinoStore(Conexion())
        .CreaRepComDes({.desde = fechaIni()->dateTime(),
                        .hasta = fechaFin()->dateTime(),
                        .destino = codigoElegido(QStringLiteral("Combo1")),
                        .proveedor = codigoElegido(QStringLiteral("Combo2")),
                        .grupoContable = codigoElegido(QStringLiteral("Combo4")),
                        .tipoCompra = codigoElegido(QStringLiteral("Combo5")),
                        .estado = codigoElegido(QStringLiteral("Combo3"))});
}

QStringList RepComprasDestino::formulas() const {
    // ES carries the state combo's text as shown, not its chosen code. It is left empty when no
    // state is chosen.
    return {QStringLiteral("FI='%1'").arg(TextoMomento(fechaIni()->dateTime())),
            QStringLiteral("FF='%1'").arg(TextoMomento(fechaFin()->dateTime())),
            QStringLiteral("ES='%1'").arg(filtro(QStringLiteral("Combo3"))->currentText())};
}

// "Envío Proveedor" only chooses between the two summaries.
QString RepComprasDestino::plantilla() const {
    // Resumido off gives the detailed template. Resumido on gives the supplier summary with Envío
    // Proveedor ticked, or the plain summary without it.
    if (!Check1->isChecked()) return QStringLiteral("SQLRepComprasDetallado.Rpt");
    return Check2->isChecked() ? QStringLiteral("SQLRepComprasDetalladoResumenPro.Rpt")
                               : QStringLiteral("SQLRepComprasDetalladoResumen.Rpt");
}

}  // namespace korva
