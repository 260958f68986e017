/*
 * Reuses the warehouse report under its own name, title and template. It adds the "Por Destinos"
 * check box, which picks both the store's grouping key and the template.
 */
#include "reports/RepInformeCostos.h"

#include <QCheckBox>
#include <QVBoxLayout>

namespace korva {

RepInformeCostos::RepInformeCostos(QWidget* padre)
    : RepInformeAlmacen(Declaracion(QStringLiteral("RepInformeCostos"), QStringLiteral("Informe de Costos"),
                                    QStringLiteral("SQLInformeCostos.Rpt")),
                        padre) {
    Check2 = new QCheckBox(QStringLiteral("Por Destinos"), this);
    Check2->setObjectName(QStringLiteral("Check2"));
    areaPropia()->addWidget(Check2);
}

void RepInformeCostos::llenaTrabajo(InformeAlmacenStore& store, const Condicion& c) {
    // The check box is read at run time, so the grouping follows its state when the report runs.
    store.InformeCostos(c, Check2->isChecked());
}

QString RepInformeCostos::plantilla() const {
    return Check2->isChecked() ? QStringLiteral("SQLInformeCostosDestinos.rpt")
                               : QStringLiteral("SQLInformeCostos.Rpt");
}

}  // namespace korva
