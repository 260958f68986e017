#include "imports/PagosCuentas.h"

#include "comun/Textos.h"

namespace korva {

namespace {

DefinicionLineas Declaracion() {
    DefinicionLineas d;
    d.nombre = QStringLiteral("PagosCuentas");
    d.titulo = QStringLiteral("Pagos - Cuentas");
    d.tablaEncabezado = QStringLiteral("PagosCuentas");
    d.claveEncabezado = QStringLiteral("Codigo");
    d.encabezado = {
        {.columna = QStringLiteral("Codigo"),
         .titulo = QStringLiteral("Código "),
         .largo = 10,
         .nombre = QStringLiteral("MemVar_1"),
         .ancho = 100},
        {.columna = QStringLiteral("Descripcion"),
         .titulo = QStringLiteral("Descripción"),
         .largo = 30,
         .nombre = QStringLiteral("MemVar_2"),
         .ancho = 260},
        // The account of each request's first record in the voucher file.
        {.columna = QStringLiteral("CodigoCuenta"),
         .titulo = QStringLiteral("Cuenta Contable"),
         .largo = 15,
         .nombre = QStringLiteral("MemVar_3"),
         .ancho = 130},
    };
    d.browseEncabezado = QStringLiteral("PagosCuentas");
    d.tablaLineas = QStringLiteral("PagosCuentasDetalles");
    d.claveLineas = QStringLiteral("Codigo");
    d.columnas = {
        {.columna = QStringLiteral("Cuenta"),
         .titulo = QStringLiteral("Cuenta"),
         .largo = 10,
         .nombre = QStringLiteral("MemVar_4"),
         .ancho = 110},
        {.columna = QStringLiteral("Tipo"),
         .titulo = QStringLiteral("Tipo"),
         .nombre = QStringLiteral("MemVar_5"),
         .ancho = 60},
        {.columna = QStringLiteral("Porcentaje"),
         .titulo = QStringLiteral("Porcentaje"),
         .dato = TipoDato::Numero,
         .nombre = QStringLiteral("MemVar_6"),
         .ancho = 90},
    };
    d.n = 19;
    d.visibles = 11;
    d.paso = 10;
    d.permiso = QStringLiteral("PagosCuentas");
    d.creaEncabezado = true;
    d.segundoIntento = true;
    d.revisaRelacionadosAlGrabar = true;
    d.textoErrorBorrar = textos::kErrorBorrado;
    return d;
}

}  // namespace

PagosCuentas::PagosCuentas() : VentanaLineas(Declaracion()) {}

bool PagosCuentas::claveNoEncontrada() {
    // A new code keeps the description typed, and starts without an account:
    // it never takes the account of the concept shown before.
    VentanaLineas::claveNoEncontrada();
    fijaEncabezado(2, QVariant());
    return true;
}

// The concept goes with its split lines (inside the delete's transaction);
// the database refuses it while a payment line or a service order names it.
void PagosCuentas::BorraRegistro() {
    tablaLineas().borra({claveTexto()});
    VentanaLineas::BorraRegistro();
}

}  // namespace korva
