/*
 * Reports one item's deliveries per destination over a date range, beside machine hours taken from
 * the maintenance database. The item must be found in the catalogue before "Ejecutar" is enabled.
 * BuscaItem does that lookup when Text1 is left, or after a catalogue pick, and fills Label5.
 * Label5's text then reaches the template as the ITEM formula. The work opens the maintenance
 * database, demands its hour tables, loads the hours for the range, and then loads the item's
 * consumption for the warehouse chosen in Combo1.
 */
#include "issues/RepConsumoHtro.h"

#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "comun/BrowseCatalogo.h"
#include "comun/HorasDeducibles.h"
#include "comun/MsgC.h"
#include "issues/ConsumosStore.h"
#include "platform/Mantenimiento.h"
#include "stock/EstadoItem.h"

namespace korva {

namespace {

VentanaReporte::Definicion Declaracion() {
    VentanaReporte::Definicion d;
    d.nombre = QStringLiteral("RepConsumoHtro");
    d.titulo = QStringLiteral("Reporte Consumo Por Horometros");
    d.tablaTrabajo = QStringLiteral("YYYY");
    d.columnaFecha = QStringLiteral("MovimientoEncabezado.FechaEntrega");
    // One warehouse or all, in a combo in place of the list.
    VentanaReporte::Filtro bodega;
    bodega.control = QStringLiteral("Combo1");
    bodega.etiqueta = QStringLiteral("Bodega");
    // "TODAS" is the combo's entry for every warehouse. Codes are padded to width 2, then four
    // spaces come before the description.
    bodega.todos = QStringLiteral("TODAS");
    bodega.consulta = QStringLiteral("SELECT CodigoBodega, Descripcion FROM Bodegas ORDER BY CodigoBodega");
    bodega.ancho = 2;
    bodega.separador = QStringLiteral("    ");
    d.filtros = {bodega};
    // Text1 starts empty: there is no default item.
    d.textos = {{QStringLiteral("Text1"), QStringLiteral("Codigo Iten"), QString()}};
    d.plantilla = QStringLiteral("SQLRepConsumoACPM.Rpt");
    d.ultimaFormula = 2;
    d.fechaIni = QStringLiteral("xFecIni");
    d.fechaFin = QStringLiteral("xFecFin");
    d.etiquetaFechaIni = QStringLiteral("Fecha Salida Inicial");
    d.etiquetaFechaFin = QStringLiteral("Fecha Salida Final");
    return d;
}

}  // namespace

RepConsumoHtro::RepConsumoHtro(QWidget* padre) : VentanaReporte(Declaracion(), padre) {
    Text1 = texto(QStringLiteral("Text1"));
    Image1 = new QToolButton(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setText(QStringLiteral("..."));
    Image1->setToolTip(QStringLiteral("Buscar"));
    Label5 = new QLabel(this);
    Label5->setObjectName(QStringLiteral("Label5"));
    areaPropia()->addWidget(Image1);
    areaPropia()->addWidget(Label5);
    // Execution stays off until BuscaItem finds an item.
    botonEjecutar()->setEnabled(false);
    connect(Text1, &QLineEdit::editingFinished, this, &RepConsumoHtro::BuscaItem);
    connect(Image1, &QToolButton::clicked, this, [this] {
        // The catalogue browse writes the picked code into Text1. Focus goes back to the box, so
        // leaving it then runs BuscaItem on that code.
        BrowseCatalogo::Abre(1, QStringLiteral("Catalogo"), Text1, true);
        Text1->setFocus();
    });
}

void RepConsumoHtro::BuscaItem() {
    QString codigo = Text1->text();
    // An equivalent code is first turned into its item's code, then upper-cased. The box is
    // rewritten only when the text actually changed.
    BuscaEquivalencia(codigo);
    codigo = codigo.toUpper();
    if (codigo != Text1->text()) Text1->setText(codigo);
    QString descripcion;
    bool hallado = false;
    try {
        hallado = ConsumosStore::DescripcionItem(codigo, &descripcion);
    } catch (const DbError&) {
        // A failed lookup counts as not found.
    }
    // A code not found leaves nothing of an earlier item to print under it.
    Label5->setText(hallado ? descripcion : QString());
    // "Ejecutar" follows the result on every lookup, so a later failed code turns it off again.
    botonEjecutar()->setEnabled(hallado);
    if (!hallado) {
        MuestraAviso(this, Text1,
                     QStringLiteral("Este no se encuentra en el Catalogo, Vefirique con Almacen"), 0);
        Text1->setFocus();
    }
}

void RepConsumoHtro::construyeTrabajo(const Condicion&) {
    // The hour tables are demanded on the maintenance connection before HorasMaquinas reads from
    // it.
    const auto m = AbreDatabaseM();
    m->exigeTablas(TablasHorasMaquinas());
    ConsumosStore::HorasMaquinas(*m, oFecIni->date(), oFecFin->date());
    ConsumosStore::ConsumoItem(Text1->text(), codigoElegido(QStringLiteral("Combo1")), oFecIni->date(),
                               oFecFin->date());
}

QStringList RepConsumoHtro::formulas() const {
    // The item's description, which is only set when the lookup found it, goes to the template
    // after the base formulas.
    return VentanaReporte::formulas() << QStringLiteral("ITEM='%1'").arg(Label5->text());
}

}  // namespace korva
