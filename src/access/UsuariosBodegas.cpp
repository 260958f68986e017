/*
 * Window for the warehouses each user may use, built on VentanaLineas. The header is a
 * `Usuarios_T` row chosen by `Login` and browsed through `Con_usuarios`. The lines are
 * `UsuariosBodegas` rows keyed by `Usuario`, each a `Bodega` checked against `Bodegas` with its
 * description beside it. A warehouse combo sits above the header, and deleting a record removes
 * only the user's lines.
 */
#include "access/UsuariosBodegas.h"

#include <QComboBox>
#include <QGridLayout>

#include "comun/Estado.h"
#include "platform/Db.h"
#include "platform/Mensajes.h"

namespace korva {

namespace {

DefinicionLineas declaracion() {
    DefinicionLineas d;
    d.nombre = QStringLiteral("UsuariosBodegas");
    d.titulo = QStringLiteral("Usuarios Bodegas");
    d.tablaEncabezado = QStringLiteral("Usuarios_T");
    d.claveEncabezado = QStringLiteral("Login");
    d.encabezado = {
        {.columna = QStringLiteral("Login"),
         .titulo = QStringLiteral("Usuario"),
         .largo = 10,
         .nombre = QStringLiteral("MemVar_1"),
         .ancho = 100},
        {.columna = QStringLiteral("Descripcion"),
         .titulo = QStringLiteral("Nombre"),
         .largo = 50,
         .nombre = QStringLiteral("MemVar_2"),
         .ancho = 300},
    };
    d.browseEncabezado = QStringLiteral("Con_usuarios");
    d.tablaLineas = QStringLiteral("UsuariosBodegas");
    d.claveLineas = QStringLiteral("Usuario");
    d.columnas = {{.columna = QStringLiteral("Bodega"),
                   .titulo = QStringLiteral("Bodega"),
                   .largo = 10,
                   .nombre = QStringLiteral("MemVar_6"),
                   .ancho = 90,
                   .tablaRelacionada = QStringLiteral("Bodegas"),
                   .claveRelacionada = QStringLiteral("CodigoBodega"),
                   .descripcionRelacionada = QStringLiteral("Descripcion"),
                   .browse = QStringLiteral("Bodegas"),
                   .etiqueta = QStringLiteral("SubLabel6"),
                   .anchoEtiqueta = 280,
                   .tituloEtiqueta = QStringLiteral("Descripción")}};
    d.tituloGrilla = QStringLiteral("Bodegas Autorizadas");
    d.n = 19;
    d.permiso = QStringLiteral("UsuariosBodegas");
    // This condition keeps out the row whose login is "*".
    d.filtroExtremos = QStringLiteral("Login <> '*'");
    // Users are created in the users window; lines for a login without a
    // user row are refused.
    d.creaEncabezado = false;
    // A code typed and not yet left is checked at the save as well.
    d.revisaRelacionadosAlGrabar = true;
    return d;
}

}  // namespace

UsuariosBodegas::UsuariosBodegas() : VentanaLineas(declaracion()) {
    Combo5 = new QComboBox(this);
    Combo5->setObjectName(QStringLiteral("Combo5"));
    Combo5->setEditable(true);
    // The editable combo starts with "TODAS" shown rather than a warehouse.
    Combo5->setEditText(QStringLiteral("TODAS"));
    Protege(this, [&] {
        Combo5->addItems(
            RegistroTabla::ValoresColumnas(Conexion(), QStringLiteral("Bodegas"),
                                           {QStringLiteral("CodigoBodega"), QStringLiteral("Descripcion")}));
    });
    // Adding items to an empty combo makes the first item current and replaces the edit text, so
    // "TODAS" is set again. If loading failed, the combo holds only this text.
    Combo5->setEditText(QStringLiteral("TODAS"));
    zonaEncabezado()->addWidget(Combo5, 0, 5);
    // Any choice shows the first user: the list filters nothing.
    connect(Combo5, &QComboBox::activated, this, [this] { EjecutaAccion(QStringLiteral("Top")); });
}

// Deletes only the `UsuariosBodegas` rows for the current key; the user's `Usuarios_T` row is not
// touched here.
void UsuariosBodegas::BorraRegistro() { tablaLineas().borra({claveTexto()}); }

}  // namespace korva
