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
        {QStringLiteral("MemVar_1"), QStringLiteral("Login"), QStringLiteral("Usuario"),
         CampoEncabezado::Tipo::Texto, 10, 100},
        {QStringLiteral("MemVar_2"), QStringLiteral("Descripcion"), QStringLiteral("Nombre"),
         CampoEncabezado::Tipo::Texto, 50, 300},
    };
    d.browseEncabezado = QStringLiteral("Con_usuarios");
    d.tablaLineas = QStringLiteral("UsuariosBodegas");
    d.claveLineas = QStringLiteral("Usuario");
    CampoLinea bodega = CampoLinea::texto(QStringLiteral("MemVar_6"), QStringLiteral("Bodega"),
                                          QStringLiteral("Bodega"), 10, 90)
                            .relacion(QStringLiteral("Bodegas"), QStringLiteral("CodigoBodega"),
                                      QStringLiteral("Descripcion"), QStringLiteral("SubLabel6"),
                                      QStringLiteral("Descripción"), 280);
    bodega.browse = QStringLiteral("Bodegas");
    d.campos = {bodega};
    d.tituloGrilla = QStringLiteral("Bodegas Autorizadas");
    d.n = 19;
    d.permiso = QStringLiteral("UsuariosBodegas");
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
    Combo5->setEditText(QStringLiteral("TODAS"));
    Protege(this, [&] {
        Combo5->addItems(
            RegistroTabla::ValoresColumnas(Conexion(), QStringLiteral("Bodegas"),
                                           {QStringLiteral("CodigoBodega"), QStringLiteral("Descripcion")}));
    });
    Combo5->setEditText(QStringLiteral("TODAS"));
    zonaEncabezado()->addWidget(Combo5, 0, 5);
    // Any choice shows the first user: the list filters nothing.
    connect(Combo5, &QComboBox::activated, this, [this] { EjecutaAccion(QStringLiteral("Top")); });
}

void UsuariosBodegas::BorraRegistro() { tablaLineas().borra({claveTexto()}); }

}  // namespace korva
