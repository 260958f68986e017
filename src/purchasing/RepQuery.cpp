/*
 * Builds the window for the item requisition query report. A declaration of date bounds, an item
 * field and four code-table filters goes to VentanaReporte, and the constructor adds an item
 * lookup button and four purchase-status options. When the report runs, construyeTrabajo appends
 * the chosen status criterion to the condition the base class built. It then fills IMP_ITEM from
 * the stored query "QITEM", ordered by item code. The options and kCriterios are matched by index,
 * so their orders must stay the same.
 */
#include "purchasing/RepQuery.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "comun/BrowseCatalogo.h"
#include "purchasing/BaseGuardada.h"

namespace korva {

namespace {

// A filter on a code table whose chosen code is compared with `columna`.
VentanaReporte::Filtro Grupo(const char* control, const char* etiqueta, const char* consulta,
                             const char* columna, int ancho) {
    // Each filter gets its choices from `consulta`, and `lista` stays empty. Designated
    // initializers must follow the declaration order of Filtro's members, so reordering these
    // lines breaks the build.
    return {.control = QString::fromLatin1(control),
            .etiqueta = QString::fromLatin1(etiqueta),
            .consulta = QString::fromLatin1(consulta),
            .ancho = ancho,
            .columna = QString::fromLatin1(columna),
            .lista = {},
            .separador = QStringLiteral("   ")};
}

// Declaracion is called in RepQuery's constructor initializer, so the whole definition must be
// complete before VentanaReporte is built from it.
VentanaReporte::Definicion Declaracion() {
    VentanaReporte::Definicion d;
    d.nombre = QStringLiteral("RepQuery");
    d.titulo = QStringLiteral("Reporte de Querys de Item con RQ CO IR");
    d.tablaTrabajo = QStringLiteral("IMP_ITEM");
    // Bound dates, the last day counted whole.
    d.columnaFecha = QStringLiteral("Requisiciones.FechaProceso");
    d.fechaIni = QStringLiteral("xFecIni");
    d.fechaFin = QStringLiteral("xFecFin");
    d.textos = {{.control = QStringLiteral("Item"),
                 .etiqueta = QStringLiteral("Codigo Item"),
                 .inicial = QStringLiteral("TODOS"),
                 .columna = QStringLiteral("Catalogo.CodigoItem")}};
    d.filtros = {
        Grupo("Combo4", "Grupo Mayor", "SELECT GrupoM, Detalle FROM GrupoM ORDER BY GrupoM",
              "Catalogo.GrupoInventarioM", 0),
        Grupo("Combo5", "SubGrupo", "SELECT GrupoS, Detalle FROM GrupoS ORDER BY GrupoS",
              "Catalogo.GrupoInventarioS", 0),
        Grupo("Combo6", "Detalle", "SELECT GrupoD, Detalle FROM GrupoD ORDER BY GrupoD",
              "Catalogo.GrupoInventarioD", 0),
        Grupo("Combo1", "Destinos", "SELECT CodigoDestino, Descripcion FROM Destinos ORDER BY CodigoDestino",
              "Requisiciones.Destino", 10)};
    d.plantilla = QStringLiteral("SQLRepQueryItem.Rpt");
    // No formula is passed to the template: formulas() returns an empty list, and ultimaFormula is
    // -1.
    d.ultimaFormula = -1;
    return d;
}

// The purchase-status criteria, in the order of the options: whether the
// requisition line has an order, and a reception of it.
constexpr const char* kCriterios[] = {
    "Compras.NumeroDoc IS NULL",
    "Compras.NumeroDoc IS NOT NULL AND Recepciones.NumeroDoc IS NULL",
    "Compras.NumeroDoc IS NOT NULL AND Recepciones.NumeroDoc IS NOT NULL",
    nullptr,
};

}  // namespace

RepQuery::RepQuery(QWidget* padre) : VentanaReporte(Declaracion(), padre) {
    // The name given to texto() must match the control declared in Declaracion's textos, so
    // renaming one needs the other renamed too.
    Item = texto(QStringLiteral("Item"));
    Image1 = new QToolButton(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setText(QStringLiteral("..."));
    Image1->setToolTip(QStringLiteral("Buscar"));
    areaPropia()->addWidget(Image1);
    // Opens the catalogue browser on the Item field, then gives focus back to the field.
    connect(Image1, &QToolButton::clicked, this, [this] {
        BrowseCatalogo::Abre(1, QStringLiteral("Catalogo"), Item, true);
        Item->setFocus();
    });
    auto* criterios = new QGroupBox(QStringLiteral("Criterios"), this);
    auto* cv = new QVBoxLayout(criterios);
    // Pointers to the member pointers let one loop create all four buttons and store each one in
    // Option1..Option4.
    QRadioButton** opciones[] = {&Option1, &Option2, &Option3, &Option4};
    const char* textos[] = {"Requisiciones sin Compras", "Requisiciones con Compras",
                            "Requisiciones Compradas y Recepcionadas", "Todas"};
    for (int i = 0; i < 4; ++i) {
        *opciones[i] = new QRadioButton(QString::fromUtf8(textos[i]), criterios);
        (*opciones[i])->setObjectName(QStringLiteral("Option%1").arg(i + 1));
        cv->addWidget(*opciones[i]);
    }
    // "Todas" is checked at start and matches the nullptr at index 3 of kCriterios, so by default
    // no status criterion is added.
    Option4->setChecked(true);
    areaPropia()->addWidget(criterios);
    Command1 = botonEjecutar();
    Command1->setObjectName(QStringLiteral("Command1"));
    // Command2 reuses the base class's SSCommand2 instead of creating a new button.
    Command2 = SSCommand2;
    Command2->setObjectName(QStringLiteral("Command2"));
}

// Works on a copy of the condition. The radio buttons share one parent, so Qt keeps at most one of
// them checked. Only that option's criterion is appended: with Option2 checked, texto "X" becomes
// "X AND (Compras.NumeroDoc IS NOT NULL AND Recepciones.NumeroDoc IS NULL)". Option4 appends
// nothing.
void RepQuery::construyeTrabajo(const Condicion& c) {
    Condicion conCriterio = c;
    const QRadioButton* opciones[] = {Option1, Option2, Option3, Option4};
    for (int i = 0; i < 4; ++i)
        if (opciones[i]->isChecked() && kCriterios[i])
            conCriterio.texto += QStringLiteral(" AND (%1)").arg(QLatin1String(kCriterios[i]));
    CreaTablaTrabajo(definicion().tablaTrabajo, BaseGuardada(QStringLiteral("QITEM")), conCriterio,
                     QStringLiteral("ORDER BY Catalogo.CodigoItem"));
}

}  // namespace korva
