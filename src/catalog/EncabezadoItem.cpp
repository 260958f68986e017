#include "catalog/EncabezadoItem.h"

#include <QLineEdit>

#include "comun/MsgC.h"

namespace korva {

QList<CampoEncabezado> EncabezadoItem() {
    CampoEncabezado descripcion{QStringLiteral("MemVar_2"),
                                QStringLiteral("Descripcion"),
                                QStringLiteral("Descripción"),
                                CampoEncabezado::Tipo::Texto,
                                50,
                                340};
    descripcion.graba = false;
    descripcion.enCadena = false;
    return {{QStringLiteral("MemVar_1"), QStringLiteral("CodigoItem"), QStringLiteral("Código"),
             CampoEncabezado::Tipo::Texto, 12, 110},
            descripcion};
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
    auto* descripcion = qobject_cast<QLineEdit*>(ventana->campoEncabezado(1));
    descripcion->setReadOnly(true);
    descripcion->setFocusPolicy(Qt::ClickFocus);
    descripcion->setBackgroundRole(QPalette::Button);
}

bool ItemNoEncontrado(VentanaLineas* ventana) {
    if (ventana->claveEdit()->text().isEmpty()) return true;
    MuestraAviso(ventana, ventana->claveEdit(), AvisoItemNoRegistrado());
    return false;
}

}  // namespace korva
