/*
 * Holds the rules the service windows share. Editable opens saving and deleting in "IN" or with
 * the full see-all right. RevisaNumero hides other users' documents from a login without that
 * right. BorraMostrado places a store's delete behind the right check and a confirmation.
 */
#include "services/VentanaServicio.h"

#include <QLineEdit>

#include "comun/Derechos.h"
#include "comun/Estado.h"
#include "comun/Textos.h"
#include "platform/Mensajes.h"

namespace korva {

bool VentanaServicio::Editable(const QString& estado) const {
    return estado == QLatin1String("IN") || TieneDerecho(config().derechoVerTodos, true);
}

void VentanaServicio::SinDerecho() {
    Mensaje(QString::fromUtf8(kSinDerecho), QString(), QMessageBox::Ok, QMessageBox::Warning, this);
}

bool VentanaServicio::RevisaNumero(const QString& texto) {
    // Any grant of the right passes without reading the document.
    if (TieneDerecho(config().derechoVerTodos)) return true;
    const auto d = store().lee(texto);
    // An unknown number also passes here, so the pattern handles it; only another user's existing
    // document is refused.
    if (!d || d->texto(config().columnaCreador).compare(Login, Qt::CaseInsensitive) == 0) return true;
    MuestraAviso(MemVar_1, config().avisoNoExiste);
    MemVar_1->setFocus(Qt::OtherFocusReason);
    return false;
}

bool VentanaServicio::BorraMostrado(const std::function<void()>& borra, const QString& textoError) {
    if (AsientaNumero() || !Mostrado()) return false;
    if (!Editable(Mostrado()->estado())) {
        SinDerecho();
        return false;
    }
    if (!Pregunta(textos::kPreguntaBorrado, textos::kTituloBorrado, this)) return false;
    try {
        borra();
    } catch (const RegistroCambiado& e) {
        MuestraErrorCambio(e);
        return false;
    } catch (const DbError&) {
        Mensaje(textoError, QString(), QMessageBox::Ok, QMessageBox::Warning, this);
        return false;
    }
    // The window is emptied only after a successful delete.
    MuestraDocumento(std::nullopt);
    return true;
}

}  // namespace korva
