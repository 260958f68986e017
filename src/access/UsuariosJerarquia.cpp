#include "access/UsuariosJerarquia.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QStatusBar>

#include "comun/Estado.h"
#include "platform/Db.h"
#include "platform/Mensajes.h"

namespace korva {

namespace {

DefinicionLineas declaracion() {
    using T = CampoEncabezado::Tipo;
    DefinicionLineas d;
    d.nombre = QStringLiteral("UsuariosJerarquia");
    d.titulo = QStringLiteral("Jerarquía Usuarios");
    d.tablaEncabezado = QStringLiteral("Usuarios_T");
    d.claveEncabezado = QStringLiteral("Login");
    d.encabezado = {
        {QStringLiteral("MemVar_1"), QStringLiteral("Login"), QStringLiteral("Usuario"), T::Texto, 10, 100},
        {QStringLiteral("MemVar_2"), QStringLiteral("Descripcion"), QStringLiteral("Nombre"), T::Texto, 50,
         300},
        {QStringLiteral("MemVar_3"), QStringLiteral("Password"), QStringLiteral("Clave"), T::Clave, 8, 100},
        {QStringLiteral("MemVar_4"), QStringLiteral("Cargo"), QStringLiteral("Cargo"), T::Texto, 30, 220},
        {QStringLiteral("xEmail"), QStringLiteral("Email"), QStringLiteral("E-mail"), T::Texto, 30, 220},
        {QStringLiteral("xMonto"), QStringLiteral("MontoMaximoSalidas"),
         QStringLiteral("Monto Saliadas y OS"), T::Numero, 15, 120},
        {QStringLiteral("xMontoC"), QStringLiteral("MontoMaximoCompras"), QStringLiteral("Monto Compras"),
         T::Numero, 0, 120},
        {QStringLiteral("Combo1"), QStringLiteral("Perfil"), QStringLiteral("Perfil"), T::Combo, 0, 150},
        {QStringLiteral("MemVar_5"), QStringLiteral("Estado"), QStringLiteral("Usuario Activo"), T::Marca, 0,
         150, true, false},
    };
    d.browseEncabezado = QStringLiteral("Select login,descripcion From Usuarios");
    d.tipoBrowse = 2;
    d.tablaLineas = QStringLiteral("UsuariosJerarquia");
    d.claveLineas = QStringLiteral("Usuarios");
    const CampoLinea autoriza =
        CampoLinea::texto(QStringLiteral("MemVar_6"), QStringLiteral("Autoriza"), QStringLiteral("Usuario"),
                          10, 100)
            .relacion(QStringLiteral("Usuarios"), QStringLiteral("Login"), QStringLiteral("Descripcion"),
                      QStringLiteral("SubLabel6"), QStringLiteral("Nombre"), 300);
    d.campos = {autoriza};
    d.tituloGrilla = QStringLiteral("Usuario que Autoriza");
    d.n = 50;
    d.permiso = QStringLiteral("Frm038");
    d.creaEncabezado = true;
    d.sellos = true;
    // A code typed and not yet left is checked at the save as well.
    d.revisaRelacionadosAlGrabar = true;
    d.textoErrorBorrar = QStringLiteral(
        "Error al borrar el registro, existe relaciones con otros archivos las cuales \r\n"
        "             no permiten que se borre este registro, verifique");
    return d;
}

}  // namespace

UsuariosJerarquia::UsuariosJerarquia() : VentanaLineas(declaracion()) {
    MemVar_3 = qobject_cast<QLineEdit*>(campoEncabezado(QStringLiteral("MemVar_3")));
    xMonto = qobject_cast<QLineEdit*>(campoEncabezado(QStringLiteral("xMonto")));
    xMontoC = qobject_cast<QLineEdit*>(campoEncabezado(QStringLiteral("xMontoC")));
    Combo1 = qobject_cast<QComboBox*>(campoEncabezado(QStringLiteral("Combo1")));
    MemVar_5 = qobject_cast<QCheckBox*>(campoEncabezado(QStringLiteral("MemVar_5")));
    // The profile list holds the codes, in the table's order; the box starts
    // on the first.
    try {
        Consulta rs = Conexion().consulta(
            QStringLiteral("SELECT CodigoPerfil FROM NombrePerfiles ORDER BY CodigoPerfil"));
        while (rs.next()) Combo1->addItem(rs.texto(QStringLiteral("CodigoPerfil")));
    } catch (const DbError& e) {
        MensajeError(e.texto, QStringLiteral("Error de Datos"), this);
    }
    if (Combo1->count() > 0) Combo1->setCurrentIndex(0);
    panelUsuario = new QLabel(this);
    panelUsuario->setObjectName(QStringLiteral("Usuario"));
    statusBar()->addWidget(panelUsuario, 1);
}

void UsuariosJerarquia::muestraExtras(const QSqlRecord& fila) {
    const QDateTime hora = leeFecha(fila.value(QStringLiteral("HoraUsuario")));
    panelUsuario->setText(
        QStringLiteral("USUARIO  ") + fila.value(QStringLiteral("Usuario")).toString() + QLatin1Char(' ') +
        (hora.isValid() ? hora.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")) : QString()));
}

void UsuariosJerarquia::despuesDeGrabar() {
    // The running program's ceilings follow the card only when the card is
    // the logged-in user's own.
    if (claveTexto().trimmed().compare(Login.trimmed(), Qt::CaseInsensitive) != 0) return;
    MontoMaximoSalidas = qint32(qRound64(valorNumerico(xMonto->text())));
    MontoMaximoCompras = qint32(qRound64(valorNumerico(xMontoC->text())));
}

bool UsuariosJerarquia::teclaEncabezado(int campo, int tecla, Qt::KeyboardModifiers) {
    // The profile is chosen from the list, never typed.
    if (campoEncabezado(campo) == Combo1 && tecla >= Qt::Key_Space && tecla <= Qt::Key_AsciiTilde)
        return true;
    // The active flag stands outside the chain: Up leads back to the position.
    if (campoEncabezado(campo) != MemVar_5) return false;
    if (tecla == Qt::Key_Up) campoEncabezado(QStringLiteral("MemVar_4"))->setFocus(Qt::OtherFocusReason);
    return tecla == Qt::Key_Up || tecla == Qt::Key_Down || tecla == Qt::Key_Return ||
           tecla == Qt::Key_Enter || tecla == Qt::Key_F4;
}

}  // namespace korva
