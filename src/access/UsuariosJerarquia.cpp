/*
 * Declares the user card with its authorisers grid and binds the header widgets that the window
 * then uses. `declaracion()` builds the header over `Usuarios_T`, keyed by `Login`, and a line
 * grid over `UsuariosJerarquia`, keyed by `Usuarios`, whose `Autoriza` column is checked against
 * `Usuarios.Login`. The constructor passes that definition to `VentanaLineas` and then looks up
 * the generated header widgets by the names given there, so each name must match in both places.
 * `despuesDeGrabar` copies the saved ceilings into the running program, and `teclaEncabezado`
 * filters keys in the header.
 */
#include "access/UsuariosJerarquia.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

#include "comun/Estado.h"
#include "comun/Textos.h"

namespace korva {

namespace {

DefinicionLineas declaracion() {
    DefinicionLineas d;
    d.nombre = QStringLiteral("UsuariosJerarquia");
    d.titulo = QStringLiteral("Jerarquía Usuarios");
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
        {.columna = QStringLiteral("Password"),
         .titulo = QStringLiteral("Clave"),
         .largo = 8,
         .control = TipoControl::Clave,
         .nombre = QStringLiteral("MemVar_3"),
         .ancho = 100},
        {.columna = QStringLiteral("Cargo"),
         .titulo = QStringLiteral("Cargo"),
         .largo = 30,
         .nombre = QStringLiteral("MemVar_4"),
         .ancho = 220},
        {.columna = QStringLiteral("Email"),
         .titulo = QStringLiteral("E-mail"),
         .largo = 30,
         .nombre = QStringLiteral("xEmail"),
         .ancho = 220},
        {.columna = QStringLiteral("MontoMaximoSalidas"),
         .titulo = QStringLiteral("Monto Saliadas y OS"),
         .largo = 15,
         .dato = TipoDato::Numero,
         .nombre = QStringLiteral("xMonto"),
         .ancho = 120,
         .clase = ClaseNumero::Importe},
        {.columna = QStringLiteral("MontoMaximoCompras"),
         .titulo = QStringLiteral("Monto Compras"),
         .dato = TipoDato::Numero,
         .nombre = QStringLiteral("xMontoC"),
         .ancho = 120,
         .clase = ClaseNumero::Importe},
        // The profile list holds the codes, in the table's order; the box starts on the first.
        {.columna = QStringLiteral("Perfil"),
         .titulo = QStringLiteral("Perfil"),
         .control = TipoControl::Lista,
         .nombre = QStringLiteral("Combo1"),
         .ancho = 150,
         .listaTabla = QStringLiteral("NombrePerfiles.CodigoPerfil")},
        // The active flag stands outside the Up/Down/Enter chain.
        {.columna = QStringLiteral("Estado"),
         .titulo = QStringLiteral("Usuario Activo"),
         .control = TipoControl::Marca,
         .nombre = QStringLiteral("MemVar_5"),
         .ancho = 150,
         .navega = false},
    };
    // The header search lists each user's login and description.
    d.browseEncabezado = QStringLiteral("Select login,descripcion From Usuarios");
    d.tipoBrowse = 2;
    d.tablaLineas = QStringLiteral("UsuariosJerarquia");
    d.claveLineas = QStringLiteral("Usuarios");
    // Each line holds one authorising login, checked against `Usuarios.Login`; the matching
    // `Descripcion` is shown in `SubLabel6`.
    d.columnas = {{.columna = QStringLiteral("Autoriza"),
                   .titulo = QStringLiteral("Usuario"),
                   .largo = 10,
                   .nombre = QStringLiteral("MemVar_6"),
                   .ancho = 100,
                   .tablaRelacionada = QStringLiteral("Usuarios"),
                   .claveRelacionada = QStringLiteral("Login"),
                   .descripcionRelacionada = QStringLiteral("Descripcion"),
                   .etiqueta = QStringLiteral("SubLabel6"),
                   .anchoEtiqueta = 300,
                   .tituloEtiqueta = QStringLiteral("Nombre")}};
    d.tituloGrilla = QStringLiteral("Usuario que Autoriza");
    d.n = 50;
    d.permiso = QStringLiteral("Frm038");
    d.creaEncabezado = true;
    d.sellos = true;
    // The stamp panel shows the prefix followed by the time in this format, for example
    // `31/12/2024 08:05:09`.
    d.panelSello = {.prefijo = QStringLiteral("USUARIO  "),
                    .formatoHora = QStringLiteral("dd/MM/yyyy HH:mm:ss")};
    // A code typed and not yet left is checked at the save as well.
    d.revisaRelacionadosAlGrabar = true;
    d.textoErrorBorrar = textos::kErrorBorrado;
    return d;
}

}  // namespace

// `qobject_cast` yields null when the widget under a name is not of the cast type, so the control
// kinds declared above must match these pointer types.
UsuariosJerarquia::UsuariosJerarquia() : VentanaLineas(declaracion()) {
    MemVar_3 = qobject_cast<QLineEdit*>(campoEncabezado(QStringLiteral("MemVar_3")));
    xMonto = qobject_cast<QLineEdit*>(campoEncabezado(QStringLiteral("xMonto")));
    xMontoC = qobject_cast<QLineEdit*>(campoEncabezado(QStringLiteral("xMontoC")));
    Combo1 = qobject_cast<QComboBox*>(campoEncabezado(QStringLiteral("Combo1")));
    MemVar_5 = qobject_cast<QCheckBox*>(campoEncabezado(QStringLiteral("MemVar_5")));
    // `panelUsuario` points at the same stamp panel that the base builds from `panelSello`; it is
    // not a second widget.
    panelUsuario = panelSello;
}

// The login comparison trims both sides and ignores case, so `"ana "` matches `"ANA"`.
void UsuariosJerarquia::despuesDeGrabar() {
    // The running program's ceilings follow the card only when the card is
    // the logged-in user's own.
    if (claveTexto().trimmed().compare(Login.trimmed(), Qt::CaseInsensitive) != 0) return;
    // The parsed amount is rounded to the nearest whole number (1500.6 becomes 1501) and then
    // narrowed to 32 bits.
    MontoMaximoSalidas = qint32(qRound64(valorNumerico(xMonto->text())));
    MontoMaximoCompras = qint32(qRound64(valorNumerico(xMontoC->text())));
}

// Returning true consumes the key. For the profile box, the range from Space to Tilde covers every
// printable ASCII key, so nothing can be typed into it.
bool UsuariosJerarquia::teclaEncabezado(int campo, int tecla, Qt::KeyboardModifiers) {
    // The profile is chosen from the list, never typed.
    if (campoEncabezado(campo) == Combo1 && tecla >= Qt::Key_Space && tecla <= Qt::Key_AsciiTilde)
        return true;
    // The active flag stands outside the chain: Up leads back to the position.
    if (campoEncabezado(campo) != MemVar_5) return false;
    // On the active flag, Up moves focus to `MemVar_4`. Up, Down, Return, Enter and F4 are then
    // consumed, so they never reach the base navigation; any other key, such as Space, falls
    // through.
    if (tecla == Qt::Key_Up) campoEncabezado(QStringLiteral("MemVar_4"))->setFocus(Qt::OtherFocusReason);
    return tecla == Qt::Key_Up || tecla == Qt::Key_Down || tecla == Qt::Key_Return ||
           tecla == Qt::Key_Enter || tecla == Qt::Key_F4;
}

}  // namespace korva
