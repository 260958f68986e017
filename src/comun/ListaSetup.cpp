// The settings-file list in a combo box: the window library's part of Setup.h.
#include <QComboBox>

#include "comun/Setup.h"

namespace korva {

bool CargaListaSetup(const QString& xArchivo, QComboBox* xCombo, const QString& xSeccion, bool xPrimero) {
    QStringList items;
    if (!LeeItemsSetup(RutaSetup(xArchivo), items)) return false;
    QStringList valores;
    if (!ListaSetup(items, xSeccion, valores)) return false;
    if (!xCombo) return true;
    for (int k = 0; k < valores.size(); ++k) {
        xCombo->addItem(valores[k]);
        if (xPrimero && k == 0) {
            if (xCombo->isEditable())
                xCombo->setEditText(valores[k]);
            else
                xCombo->setCurrentIndex(xCombo->count() - 1);
        }
    }
    return true;
}

}  // namespace korva
