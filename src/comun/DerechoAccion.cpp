/*
 * Asks TieneDerecho for the profile's right and shows the refusal over the asking window, so each
 * writing action checks in one call.
 */
#include "comun/DerechoAccion.h"

#include <QMessageBox>

#include "comun/Derechos.h"
#include "platform/Mensajes.h"

namespace korva {

bool PideDerecho(QWidget* ventana, const QString& programa, Alcance alcance) {
    if (TieneDerecho(programa, alcance == Alcance::Total)) return true;
    Mensaje(QString::fromUtf8(kSinDerecho), QString(), QMessageBox::Ok, QMessageBox::Warning, ventana);
    return false;
}

}  // namespace korva
