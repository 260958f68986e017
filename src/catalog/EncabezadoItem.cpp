/*
 * Gives the two line windows over an item their shared header: the header fields, the hint for an
 * unregistered code, the look of the key and description boxes, and the check run when the typed
 * key matches no item. The windows call PreparaEncabezadoItem once after the window is built, and
 * ItemNoEncontrado when a key is not found.
 */
#include "catalog/EncabezadoItem.h"

#include <QLineEdit>

#include "comun/MsgC.h"

namespace korva {

// Only the description sets navega and graba to false; the code field keeps the Campo defaults.
QList<Campo> EncabezadoItem() {
    return {{.columna = QStringLiteral("CodigoItem"),
             .titulo = QStringLiteral("Código"),
             .largo = 12,
             .nombre = QStringLiteral("MemVar_1"),
             .ancho = 110},
            {.columna = QStringLiteral("Descripcion"),
             .titulo = QStringLiteral("Descripción"),
             .largo = 50,
             .nombre = QStringLiteral("MemVar_2"),
             .ancho = 340,
             .navega = false,
             .graba = false}};
}

QString AvisoItemNoRegistrado() {
    return QStringLiteral("El Documento no se encuentra Registrado, Verifique");
}

void PreparaEncabezadoItem(VentanaLineas* ventana) {
    QLineEdit* clave = ventana->claveEdit();
    clave->setToolTip(QStringLiteral("Digite el codigo del Item"));
    QFont negrita = clave->font();
    negrita.setBold(true);
    clave->setFont(negrita);
    // Index 1 is the description's place in EncabezadoItem's list, so the two must change
    // together.
    auto* descripcion = qobject_cast<QLineEdit*>(ventana->campoEncabezado(1));
    descripcion->setReadOnly(true);
    descripcion->setFocusPolicy(Qt::ClickFocus);
    descripcion->setBackgroundRole(QPalette::Button);
}

bool ItemNoEncontrado(VentanaLineas* ventana) {
    // An empty key returns true and shows no hint.
    if (ventana->claveEdit()->text().isEmpty()) return true;
    MuestraAviso(ventana, ventana->claveEdit(), AvisoItemNoRegistrado());
    return false;
}

}  // namespace korva
