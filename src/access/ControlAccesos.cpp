/*
 * Permission window for one profile, built on VentanaLineas. The header is a `NombrePerfiles` row
 * chosen by `CodigoPerfil`, and the lines are `Acceso` rows tied to it through their `Usuario`
 * column; each line names a program and carries two check flags. An extra header button fills the
 * lines with the programs. An unknown profile code brings a warning instead of a new profile, and
 * the generic "Borrar" action is ignored.
 */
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

// Used both as the declaration's notice and by claveNoEncontrada, so both paths show the same
// text.
const QString kSinPerfil = QStringLiteral("Se requiere que el nombre de perfil este definido, Verifique");

DefinicionLineas declaracion() {
    DefinicionLineas d;
    d.nombre = QStringLiteral("ControlAccesos");
    d.titulo = QStringLiteral("Asignación de Permisos");
    d.tablaEncabezado = QStringLiteral("NombrePerfiles");
    d.claveEncabezado = QStringLiteral("CodigoPerfil");
    d.encabezado = {
        {.columna = QStringLiteral("CodigoPerfil"),
         .titulo = QStringLiteral("Perfil"),
         .largo = 15,
         .nombre = QStringLiteral("MemVar_1"),
         .ancho = 130},
        {.columna = QStringLiteral("Descripcion"),
         .titulo = QStringLiteral("Descripción"),
         .largo = 30,
         .nombre = QStringLiteral("MemVar_2"),
         .ancho = 250},
    };
    d.browseEncabezado = QStringLiteral("NombrePerfiles");
    d.browseModal = true;
    d.tablaLineas = QStringLiteral("Acceso");
    d.claveLineas = QStringLiteral("Usuario");
    // The program typed on a line is looked up in `Programas`, and its `Descripcion` is shown in
    // the label beside the line.
    d.columnas = {
        {.columna = QStringLiteral("Programa"),
         .titulo = QStringLiteral("Programa"),
         .largo = 21,
         .nombre = QStringLiteral("MemVar_4"),
         .ancho = 150,
         .tablaRelacionada = QStringLiteral("Programas"),
         .claveRelacionada = QStringLiteral("Programa"),
         .descripcionRelacionada = QStringLiteral("Descripcion"),
         .etiqueta = QStringLiteral("SubLabel4"),
         .anchoEtiqueta = 300,
         .tituloEtiqueta = QStringLiteral("Descripción")},
        {.columna = QStringLiteral("Acceso"),
         .titulo = QStringLiteral("Acceso"),
         .control = TipoControl::Marca,
         .nombre = QStringLiteral("MemVar_5"),
         .ancho = 50},
        {.columna = QStringLiteral("Total"),
         .titulo = QStringLiteral("Total"),
         .control = TipoControl::Marca,
         .nombre = QStringLiteral("MemVar_6"),
         .ancho = 50},
    };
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
    // A database error while loading is shown as a message instead of escaping the slot; other
    // exceptions are not caught here.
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

// Returning false after the warning stops the window from going on with a profile code that has no
// row.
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
