/*
 * Builds the catalogue report window on the report pattern. The definition supplies the base
 * selection, the work table, four group filters and the default template. The constructor adds the
 * cut-off date, the boxes for the kind of report, the location range and the stock choice.
 * construyeTrabajo narrows the pattern's condition, fills the work table and the stock history up
 * to the cut-off date. formulas and plantilla read the same boxes in the same order of precedence
 * (minimum, then summary, then physical count) to pick the template and its formula values.
 */
#include "catalog/Repcatalogo.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QLocale>
#include <QRadioButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "comun/Estado.h"
#include "platform/Numero.h"
#include "platform/Reloj.h"
#include "stock/Extracto.h"

namespace korva {

namespace {

// Stock and average cost now, from the posted documents: the stored columns
// of Existencias are kept by nothing.
const char kSeleccion[] =
    "SELECT Catalogo.CodigoItem, Catalogo.Descripcion, Catalogo.Minimo, Unidades.Descripcion AS DesUnidades,"
    " Catalogo.GrupoContable, Catalogo.Seriable, GrupoM.Detalle AS MDetalle, GrupoD.Detalle AS DDetalle,"
    " GrupoS.Detalle AS SDetalle, GrupoContable.Detalle AS GDetalle, Existencias.Bodega,"
    " SaldoItem(Catalogo.CodigoItem, Existencias.Bodega, {NOW}) AS Existencia,"
    " SaldoItem(Catalogo.CodigoItem, Existencias.Bodega, {NOW}) AS Disponibles, Existencias.Ubicacion,"
    " COALESCE(CostoItem(Catalogo.CodigoItem, Existencias.Bodega, {NOW}), 0) AS ValorPromedio,"
    " Existencias.ValorSegundaMoneda, Eqitem(Catalogo.CodigoItem) AS Eq"
    " FROM Catalogo INNER JOIN GrupoM ON GrupoM.GrupoM = Catalogo.GrupoInventarioM"
    " INNER JOIN GrupoS ON GrupoS.GrupoS = Catalogo.GrupoInventarioS"
    " INNER JOIN GrupoD ON GrupoD.GrupoD = Catalogo.GrupoInventarioD"
    " INNER JOIN GrupoContable ON GrupoContable.GrupoContab = Catalogo.GrupoContable"
    " INNER JOIN Unidades ON Unidades.CodigoUnidad = Catalogo.Unidad"
    " INNER JOIN Existencias ON Catalogo.CodigoItem = Existencias.CodigoItem";

// Appended to an existing condition text, so it opens with AND. It keeps only items whose minimum
// is positive and whose current balance is below that minimum: for example, a minimum of 10 and a
// balance of 4 is listed, while a minimum of 0 never is. It holds {NOW}, so it goes through
// db.traduce before use.
const char kMinimo[] =
    " AND Catalogo.Minimo > 0 AND SaldoItem(Catalogo.CodigoItem, Existencias.Bodega, {NOW}) < "
    "Catalogo.Minimo";

// Each call returns a fresh definition; the constructor hands it to VentanaReporte.
VentanaReporte::Definicion DefinicionCatalogo() {
    VentanaReporte::Definicion d;
    d.nombre = QStringLiteral("Repcatalogo");
    d.titulo = QStringLiteral("Reporte Catálogo");
    d.tablaTrabajo = QStringLiteral("CON_CATALOGO_T");
    d.seleccion = QString::fromLatin1(kSeleccion);
    d.columnaBodega = QStringLiteral("Existencias.Bodega");
    d.bodegasPorSeleccion = true;
    // Each filter ties a combo control and its label to the query that lists its codes and to the
    // catalogue column its choice is compared with.
    auto filtro = [](const char* combo, const QString& etiqueta, const char* consulta, const char* columna) {
        VentanaReporte::Filtro f;
        f.control = QString::fromLatin1(combo);
        f.etiqueta = etiqueta;
        f.consulta = QString::fromLatin1(consulta);
        f.ancho = 0;  // entries are the code, a blank and the description
        f.columna = QString::fromLatin1(columna);
        return f;
    };
    // Combo4 is the accounting group. formulas() also reads its chosen description back for the
    // general report.
    d.filtros = {filtro("Combo1", QStringLiteral("Grupo Mayor"),
                        "SELECT GrupoM, Detalle FROM GrupoM ORDER BY GrupoM", "Catalogo.GrupoInventarioM"),
                 filtro("Combo2", QStringLiteral("SubGrupo"),
                        "SELECT GrupoS, Detalle FROM GrupoS ORDER BY GrupoS", "Catalogo.GrupoInventarioS"),
                 filtro("Combo3", QStringLiteral("Detalle"),
                        "SELECT GrupoD, Detalle FROM GrupoD ORDER BY GrupoD", "Catalogo.GrupoInventarioD"),
                 filtro("Combo4", QStringLiteral("Grupo Contable"),
                        "SELECT GrupoContab, Detalle FROM GrupoContable ORDER BY GrupoContab",
                        "Catalogo.GrupoContable")};
    d.plantilla = QStringLiteral("SQLCatalogo.Rpt");
    d.ultimaFormula = 3;
    return d;
}

}  // namespace

// All widgets here go into the pattern's own area, in the order they are created.
Repcatalogo::Repcatalogo() : VentanaReporte(DefinicionCatalogo()) {
    auto* form = new QFormLayout;
    // The cut-off date starts on today's date and uses the application's common date format.
    xFecha = new QDateEdit(Hoy(), this);
    xFecha->setObjectName(QStringLiteral("xFecha"));
    xFecha->setCalendarPopup(true);
    xFecha->setDisplayFormat(QString::fromLatin1(kFormatoFecha));
    form->addRow(QStringLiteral("Fecha de Corte"), xFecha);
    areaPropia()->addLayout(form);
    auto casilla = [this](const char* nombre, const QString& texto) {
        auto* c = new QCheckBox(texto, this);
        c->setObjectName(QString::fromLatin1(nombre));
        areaPropia()->addWidget(c);
        return c;
    };
    xMin = casilla("xMin", QStringLiteral("Informe de Mínimos    "));
    xResumen = casilla("xResumen", QStringLiteral("Grupo Contable "));
    xFis = casilla("xFis", QStringLiteral("Para Inventario Físico"));

    Frame3 = new QGroupBox(QStringLiteral("Por Ubicación"), this);
    Frame3->setObjectName(QStringLiteral("Frame3"));
    auto* u = new QFormLayout(Frame3);
    Check1 = new QCheckBox(QStringLiteral("Ubicaciones"), Frame3);
    Check1->setObjectName(QStringLiteral("Check1"));
    oUbicacionInicial = new QLineEdit(Frame3);
    oUbicacionInicial->setObjectName(QStringLiteral("oUbicacionInicial"));
    // Both ends of the location range are limited to 10 characters.
    oUbicacionInicial->setMaxLength(10);
    oUbicacionFinal = new QLineEdit(Frame3);
    oUbicacionFinal->setObjectName(QStringLiteral("oUbicacionFinal"));
    oUbicacionFinal->setMaxLength(10);
    u->addRow(Check1);
    u->addRow(QStringLiteral("Inicial"), oUbicacionInicial);
    u->addRow(QStringLiteral("Final"), oUbicacionFinal);
    areaPropia()->addWidget(Frame3);
    // The two location edits are enabled only while Ubicaciones is marked; construyeTrabajo reads
    // them only in that case.
    connect(Check1, &QCheckBox::toggled, this, [this](bool marcada) {
        oUbicacionInicial->setEnabled(marcada);
        oUbicacionFinal->setEnabled(marcada);
    });

    auto* opciones = new QHBoxLayout;
    SSOption3 = new QRadioButton(QStringLiteral("Con Existencias"), this);
    SSOption3->setObjectName(QStringLiteral("SSOption3"));
    SSOption2 = new QRadioButton(QStringLiteral("Todos"), this);
    SSOption2->setObjectName(QStringLiteral("SSOption2"));
    // "Con Existencias" is the starting choice. This choice reaches the report only as the EX
    // formula.
    SSOption3->setChecked(true);
    opciones->addWidget(SSOption3);
    opciones->addWidget(SSOption2);
    areaPropia()->addLayout(opciones);
    // Check2 is never shown. construyeTrabajo marks it when no warehouse is selected, and then
    // passes it to ArmaExtracto.
    Check2 = new QCheckBox(this);
    Check2->setObjectName(QStringLiteral("Check2"));
    Check2->hide();

    // A click on a column heading sorts the warehouses by it, ascending.
    ListView1->header()->setSectionsClickable(true);
    connect(ListView1->header(), &QHeaderView::sectionClicked, this,
            [this](int columna) { ListView1->sortItems(columna, Qt::AscendingOrder); });
}

// The pattern's condition `c` already carries the group and warehouse choices; this method only
// adds to a copy of it.
void Repcatalogo::construyeTrabajo(const Condicion& c) {
    Db& db = Conexion();
    // The summary prints every item of the chosen warehouses: group, minimum
    // and location choices do not apply to it.
    Condicion k = xResumen->isChecked() ? condicionBodegas() : c;
    QString orden;
    if (xResumen->isChecked()) {
        orden = QStringLiteral("ORDER BY Catalogo.GrupoContable, Catalogo.CodigoItem");
    } else {
        // Minimums and locations apply only outside the summary; both may be added to the same
        // condition.
        if (xMin->isChecked()) k.texto += db.traduce(QString::fromLatin1(kMinimo));
        if (Check1->isChecked()) {
            // The range is inclusive at both ends, and the two placeholders are bound in the order
            // initial, final. For example, "A01" to "A09" keeps both "A01" and "A09".
            k.texto += QStringLiteral(" AND (Existencias.Ubicacion >= ? AND Existencias.Ubicacion <= ?)");
            k.valores << oUbicacionInicial->text() << oUbicacionFinal->text();
        }
    }
    // The selection also holds {NOW}, so it is translated as well. An ordering is given only for
    // the summary; otherwise the order string stays empty.
    CreaTablaTrabajo(definicion().tablaTrabajo, db.traduce(definicion().seleccion), k, orden);
    // Check2 is marked when no warehouse is marked, which means every warehouse is used for the
    // history.
    Check2->setChecked(bodegasMarcadas().isEmpty());
    // The history is cut at 23:59:59 of the chosen day, so every posting of that day counts.
    ArmaExtracto(ListView1, QDateTime(xFecha->date(), QTime(23, 59, 59)), Check2);
}

// Both values are built before any test. The minimum-stock report takes no formulas at all, and
// only the general report adds GC.
QStringList Repcatalogo::formulas() const {
    const QString ex = QStringLiteral("EX='%1'").arg(SSOption3->isChecked() ? QStringLiteral("True")
                                                                            : QStringLiteral("False"));
    // The date is written with Spanish month abbreviations in the form dd-MMM-yyyy, whatever the
    // system locale is.
    const QString fe = QStringLiteral("FE='%1'").arg(
        QLocale(QLocale::Spanish).toString(xFecha->date(), QStringLiteral("dd-MMM-yyyy")));
    // The three report boxes are not exclusive; xMin wins over xResumen, and xResumen wins over
    // xFis, exactly as in plantilla().
    if (xMin->isChecked()) return {};
    if (xResumen->isChecked()) return {ex, fe};
    if (xFis->isChecked()) return {ex};
    return {ex, fe, QStringLiteral("GC='%1'").arg(descripcionElegida(QStringLiteral("Combo4")))};
}

// The same precedence as formulas(), so each template gets the formula set built for it. With no
// box marked, the definition's SQLCatalogo.Rpt is used.
QString Repcatalogo::plantilla() const {
    if (xMin->isChecked()) return QStringLiteral("SQLCatalogoMinimo.Rpt");
    if (xResumen->isChecked()) return QStringLiteral("SQLCatalogo_Resumen.Rpt");
    if (xFis->isChecked()) return QStringLiteral("SQLCatalogoFisi.Rpt");
    return definicion().plantilla;
}

}  // namespace korva
