/*
 * Holds the pieces the consumption report windows share, and the weighted-consumption window
 * itself. The consumos helpers build the common filter and text declarations, attach the
 * equivalence lookup to an item box, and gather a window's choices into FiltrosConsumo;
 * RepConsumoDes reuses them. The window first builds the monthly consumption for its filters and
 * dates. It then builds a stock extract at the end date over every warehouse, and names the months
 * in formulas MS0 onward.
 */
#include "issues/RepConsumosPonderados.h"

#include <QDateEdit>
#include <QLineEdit>
#include <QTreeWidget>

#include "stock/EstadoItem.h"
#include "stock/Extracto.h"

namespace korva {

namespace consumos {

VentanaReporte::Filtro FiltroColumna() {
    VentanaReporte::Filtro f;
    f.control = QStringLiteral("Combo4");
    f.etiqueta = QStringLiteral("Columna Inf. Almacén");
    f.todos = QStringLiteral("TODAS");
    f.consulta =
        QStringLiteral("SELECT Columna, NombreColumna, Descripcion FROM InformeAlmacen ORDER BY Columna");
    f.ancho = 0;
    f.separador = QStringLiteral("  ");
    return f;
}

VentanaReporte::Filtro FiltroGrupo(const QString& etiqueta, const QString& separador) {
    VentanaReporte::Filtro f;
    f.control = QStringLiteral("Combo3");
    f.etiqueta = etiqueta;
    f.consulta = QStringLiteral("SELECT GrupoContab, Detalle FROM GrupoContable ORDER BY GrupoContab");
    // The group code is padded to width 15 before `separador` and the description.
    f.ancho = 15;
    f.separador = separador;
    return f;
}

VentanaReporte::Texto TextoItem() {
    return {QStringLiteral("Text1"), QStringLiteral("Código Item"), QStringLiteral("TODOS")};
}

void ConectaEquivalencia(QLineEdit* caja) {
    // The box itself is the connection's context, so the hook is dropped when the box is
    // destroyed.
    QObject::connect(caja, &QLineEdit::editingFinished, caja, [caja] {
        QString codigo = caja->text();
        BuscaEquivalencia(codigo);
        // Writing back only on a change avoids touching the box when the code was already an
        // item's.
        if (codigo != caja->text()) caja->setText(codigo);
    });
}

FiltrosConsumo Filtros(const VentanaReporte& w) {
    FiltrosConsumo f;
    f.destino = w.codigoElegido(QStringLiteral("Combo1"));
    // A column code that is not a number, such as the "TODAS" entry's, gives 0 through
    // QString::toInt.
    f.columna = w.codigoElegido(QStringLiteral("Combo4")).toInt();
    f.grupo = w.codigoElegido(QStringLiteral("Combo3"));
    f.item = w.textoFiltro(QStringLiteral("Text1"));
    f.descripcion = w.textoFiltro(QStringLiteral("Text2"));
    f.bodegas = w.bodegasMarcadas();
    return f;
}

}  // namespace consumos

namespace {

VentanaReporte::Definicion Declaracion() {
    VentanaReporte::Definicion d;
    d.nombre = QStringLiteral("RepConsumosPonderados");
    d.titulo = QStringLiteral("Consumos Ponderados");
    d.tablaTrabajo = QStringLiteral("INF_CON_CPP");
    d.columnaFecha = QStringLiteral("MovimientoEncabezado.FechaEntrega");
    d.columnaBodega = QStringLiteral("MovimientoDetalle.Bodega");
    d.filtros = {consumos::FiltroColumna(),
                 consumos::FiltroGrupo(QStringLiteral("Grupo de Inventario"), QString())};
    d.textos = {consumos::TextoItem(),
                {QStringLiteral("Text2"), QStringLiteral("Nombre"), QStringLiteral("TODAS")}};
    d.plantilla = QStringLiteral("SQLRepPromediosPonderados.Rpt");
    d.ultimaFormula = 6;
    d.fechaIni = QStringLiteral("xFecIni");
    d.fechaFin = QStringLiteral("xFecFin");
    d.ejecutarEsSSCommand2 = true;
    d.casillaTodas = false;
    d.marcoBodegas = QStringLiteral("Bodega a Incluir");
    return d;
}

}  // namespace

RepConsumosPonderados::RepConsumosPonderados(QWidget* padre) : VentanaReporte(Declaracion(), padre) {
    consumos::ConectaEquivalencia(texto(QStringLiteral("Text1")));
}

void RepConsumosPonderados::construyeTrabajo(const Condicion&) {
    ConsumosStore::ConsumosMensuales(consumos::Filtros(*this), oFecIni->date(), oFecFin->date(),
                                     bodegaActual());
    // The template's stock history always covers every warehouse; it reads
    // no cost.
    QObject todas;
    todas.setProperty("checked", true);
    ArmaExtracto(ListView1, QDateTime(oFecFin->date(), QTime(0, 0)), &todas, false);
}

QStringList RepConsumosPonderados::formulas() const {
    // The list starts empty: unlike the other consumption windows, none of the base formulas are
    // passed.
    QStringList f;
    const QList<QDate> meses = ConsumosStore::Meses(oFecIni->date());
    // MS0 names the first month Meses returns from the start date, MS1 the next, and so on, with
    // one formula per month.
    for (int k = 0; k < meses.size(); ++k)
        f << QStringLiteral("MS%1='%2'").arg(k).arg(ConsumosStore::NombreMes(meses[k].month()));
    return f;
}

}  // namespace korva
