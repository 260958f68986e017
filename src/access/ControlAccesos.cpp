#include "access/ControlAccesos.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "comun/Estado.h"
#include "comun/MsgC.h"
#include "comun/Textos.h"
#include "platform/Db.h"
#include "platform/Mensajes.h"

namespace korva {

namespace {

const QString kSinPerfil = QStringLiteral("Se requiere que el nombre de perfil este definido, Verifique");

DefinicionLineas declaracion() {
    using T = CampoEncabezado::Tipo;
    DefinicionLineas d;
    d.nombre = QStringLiteral("ControlAccesos");
    d.titulo = QStringLiteral("Asignación de Permisos");
    d.tablaEncabezado = QStringLiteral("NombrePerfiles");
    d.claveEncabezado = QStringLiteral("CodigoPerfil");
    d.encabezado = {
        {QStringLiteral("MemVar_1"), QStringLiteral("CodigoPerfil"), QStringLiteral("Perfil"), T::Texto, 15,
         130},
        {QStringLiteral("MemVar_2"), QStringLiteral("Descripcion"), QStringLiteral("Descripción"), T::Texto,
         30, 250},
    };
    d.browseEncabezado = QStringLiteral("NombrePerfiles");
    d.browseModal = true;
    d.tablaLineas = QStringLiteral("Acceso");
    d.claveLineas = QStringLiteral("Usuario");
    const CampoLinea programa =
        CampoLinea::texto(QStringLiteral("MemVar_4"), QStringLiteral("Programa"), QStringLiteral("Programa"),
                          21, 150)
            .relacion(QStringLiteral("Programas"), QStringLiteral("Programa"), QStringLiteral("Descripcion"),
                      QStringLiteral("SubLabel4"), QStringLiteral("Descripción"), 300);
    const CampoLinea acceso =
        CampoLinea::marca(QStringLiteral("MemVar_5"), QStringLiteral("Acceso"), QStringLiteral("Acceso"));
    const CampoLinea total =
        CampoLinea::marca(QStringLiteral("MemVar_6"), QStringLiteral("Total"), QStringLiteral("Total"));
    d.campos = {programa, acceso, total};
    d.n = 99;
    d.visibles = 16;
    d.paso = 15;
    d.permiso = QStringLiteral("Frm088");
    d.segundoIntento = false;
    d.creaEncabezado = false;
    d.avisoSinEncabezado = kSinPerfil;
    return d;
}

}  // namespace

ControlAccesos::ControlAccesos() : VentanaLineas(declaracion()) {
    SSCommand1 = new QPushButton(QStringLiteral("Cargar Progarmas"), this);
    SSCommand1->setObjectName(QStringLiteral("SSCommand1"));
    zonaEncabezado()->addWidget(SSCommand1, 1, 5);
    connect(SSCommand1, &QPushButton::clicked, this, [this] {
        try {
            CargaProgramas();
        } catch (const DbError& e) {
            MensajeError(e.texto, textos::kErrorDatos, this);
        }
    });
}

void ControlAccesos::EjecutaAccion(const QString& clave) {
    // Profiles are deleted in the profiles window; a permission goes by
    // emptying or deleting its line and saving.
    if (clave == QLatin1String("Borrar")) return;
    VentanaLineas::EjecutaAccion(clave);
}

bool ControlAccesos::claveNoEncontrada() {
    korva::MuestraAviso(this, claveEdit(), kSinPerfil);
    return false;
}

void ControlAccesos::CargaProgramas() {
    const QList<QVariantList> programas =
        RegistroTabla::Filas(Conexion(), QStringLiteral("Con_Programas"),
                             {QStringLiteral("Programa"), QStringLiteral("Descripcion")}, false);
    // The grid has n + 1 lines; programs beyond them are left out.
    for (int i = 0; i <= nUltimaLinea() && i < programas.size(); ++i) {
        fijaCampo(0, i, programas[i][0]);
        etiqueta(0, i)->setText(programas[i][1].toString());
        fijaCampo(1, i, true);
        fijaCampo(2, i, true);
    }
}

}  // namespace korva
