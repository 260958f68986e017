/*
 * Builds the items-without-movement window. Declaracion sets four group lists, the two day-range
 * boxes starting at 100 and 200, and the warehouse list; the constructor only picks up the range
 * boxes. construyeTrabajo passes warehouses, groups and the current time to the store that fills
 * SINMOVI. The range itself is not part of the fill but reaches the template through formulas,
 * with the ticked warehouses' names.
 */
#include "reports/RepSinMovi.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

#include "comun/Estado.h"
#include "platform/Reloj.h"
#include "reports/RepMovimientos.h"
#include "reports/ReportesStockStore.h"

namespace korva {

namespace {

// Like the lists of the movements report, but with width always 0; each caller gives its own
// separator.
VentanaReporte::Filtro Grupo(const char* control, const char* etiqueta, const char* consulta,
                             const char* separador) {
    VentanaReporte::Filtro f;
    f.control = QLatin1String(control);
    f.etiqueta = QLatin1String(etiqueta);
    f.consulta = QLatin1String(consulta);
    f.ancho = 0;
    f.separador = QLatin1String(separador);
    f.editable = true;
    return f;
}

VentanaReporte::Definicion Declaracion() {
    VentanaReporte::Definicion d;
    d.nombre = QStringLiteral("RepSinMovi");
    d.titulo = QStringLiteral("Reporte Ítems sin Movimiento");
    d.tablaTrabajo = QStringLiteral("SINMOVI");
    d.columnaBodega = QStringLiteral("Bodega");
    d.casillaTodas = false;
    d.filtros = {
        Grupo("Combo1", "Grupo Contable", "SELECT GrupoContab, Detalle FROM GrupoContable", "  "),
        Grupo("Combo2", "Grupo Mayor", "SELECT GrupoM, Detalle FROM GrupoM", " "),
        Grupo("Combo3", "SubGrupo", "SELECT GrupoS, Detalle FROM GrupoS", " "),
        Grupo("Combo4", "Detalle", "SELECT GrupoD, Detalle FROM GrupoD", " "),
    };
    VentanaReporte::Texto inicial;
    inicial.control = QStringLiteral("Text1");
    inicial.etiqueta = QStringLiteral("Rango Inicial");
    inicial.inicial = QStringLiteral("100");
    inicial.unidad = QString::fromUtf8("Número de días");
    VentanaReporte::Texto final_;
    final_.control = QStringLiteral("Text2");
    final_.etiqueta = QStringLiteral("Rango Final");
    final_.inicial = QStringLiteral("200");
    final_.unidad = QString::fromUtf8("Número de días");
    d.textos = {inicial, final_};
    d.plantilla = QStringLiteral("SQLRepSinMovi.Rpt");
    d.ultimaFormula = 3;
    return d;
}

// "##": a number without decimals; any other text as typed.
QString Rango(const QString& t) {
    bool ok = false;
    const double n = t.trimmed().toDouble(&ok);
    // E.g. '150.6' gives '151', ' 100 ' gives '100', and 'abc' is kept as typed.
    return ok ? QString::number(qRound64(n)) : t;
}

}  // namespace

RepSinMovi::RepSinMovi(QWidget* padre) : VentanaReporte(Declaracion(), padre) {
    Text1 = texto(QStringLiteral("Text1"));
    Text2 = texto(QStringLiteral("Text2"));
}

void RepSinMovi::construyeTrabajo(const Condicion&) {
    FiltrosSinMovimiento f;
    f.bodegas = bodegasMarcadas();
    // No cut is given, so typed text goes whole into each group filter.
    f.grupoContable = RepMovimientos::ValorLista(filtro(QStringLiteral("Combo1")));
    f.grupoM = RepMovimientos::ValorLista(filtro(QStringLiteral("Combo2")));
    f.grupoS = RepMovimientos::ValorLista(filtro(QStringLiteral("Combo3")));
    f.grupoD = RepMovimientos::ValorLista(filtro(QStringLiteral("Combo4")));
    // Taken once, so every row's days are counted from the same instant.
    f.ahora = Ahora();
    // The button stays off during the fill; the guard's destructor turns it back on even when
    // SinMovimiento throws.
    botonEjecutar()->setEnabled(false);
    struct Habilita {
        QPushButton* b;
        ~Habilita() { b->setEnabled(true); }
    } habilita{botonEjecutar()};
    ReportesStockStore(Conexion()).SinMovimiento(f);
}

QStringList RepSinMovi::formulas() const {
    QStringList nombres;
    // Names follow the list's order, code in column 0 and name in column 1: ticking B1 'Central'
    // and B3 'Norte' gives BO='Central y Norte'.
    for (int i = 0; i < ListView1->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* it = ListView1->topLevelItem(i);
        if (bodegasMarcadas().contains(it->text(0))) nombres << it->text(1);
    }
    return {QStringLiteral("AI='%1'").arg(Rango(Text1->text())),
            QStringLiteral("AF='%1'").arg(Rango(Text2->text())),
            QStringLiteral("BO='%1'").arg(nombres.join(QStringLiteral(" y ")))};
}

}  // namespace korva
