#include "reports/RepInformeMultiple.h"

#include <QApplication>
#include <QLineEdit>

#include "comun/BrowseCatalogo.h"
#include "comun/Estado.h"
#include "reports/RepMultipleStore.h"

namespace korva {

namespace {

// Header fields, by their place in the declaration.
enum : int { kCodigo, kColumna };

DefinicionLineas Declaracion() {
    DefinicionLineas d;
    d.nombre = QStringLiteral("RepInformeMultiple");
    d.titulo = QStringLiteral("Reporte Múltiple");
    d.tablaEncabezado = QStringLiteral("InformeMultiple");
    d.claveEncabezado = QStringLiteral("CodigoInforme");
    d.clavesEncabezado = {QStringLiteral("CodigoInforme"), QStringLiteral("Columna")};
    d.encabezado = {{.columna = QStringLiteral("CodigoInforme"),
                     .titulo = QStringLiteral("Codigo Informe"),
                     .largo = 15,
                     .control = TipoControl::Mascara,
                     .nombre = QStringLiteral("MemVar_1"),
                     .ancho = 120,
                     .tablaRelacionada = QStringLiteral("NombreInformes"),
                     .claveRelacionada = QStringLiteral("CodigoNombre"),
                     .descripcionRelacionada = QStringLiteral("Descripcion")},
                    {.columna = QStringLiteral("Columna"),
                     .titulo = QStringLiteral("Columna"),
                     .largo = 4,
                     .control = TipoControl::Mascara,
                     .dato = TipoDato::Numero,
                     .nombre = QStringLiteral("MemVar_2"),
                     .ancho = 60,
                     .entero = true,
                     .graba = false},
                    {.columna = QStringLiteral("NombreColumna"),
                     .titulo = QStringLiteral("Texto 1"),
                     .largo = 15,
                     .control = TipoControl::Mascara,
                     .nombre = QStringLiteral("MemVar_3"),
                     .ancho = 120},
                    {.columna = QStringLiteral("Descripcion"),
                     .titulo = QStringLiteral("Texto 2"),
                     .largo = 50,
                     .control = TipoControl::Mascara,
                     .nombre = QStringLiteral("MemVar_4"),
                     .ancho = 320}};
    d.browseEncabezado = QStringLiteral("NombreInformes");
    d.tablaLineas = QStringLiteral("InformeMultipleDetalle");
    d.claveLineas = QStringLiteral("CodigoInforme");
    d.clavesLineas = d.clavesEncabezado;
    d.columnas = {{.columna = QStringLiteral("CuentaInventario"),
                   .titulo = QStringLiteral("Código Item"),
                   .largo = 15,
                   .nombre = QStringLiteral("MemVar_5"),
                   .ancho = 120,
                   .tablaRelacionada = QStringLiteral("exCatalogo"),
                   .claveRelacionada = QStringLiteral("CodigoItem"),
                   .descripcionRelacionada = QStringLiteral("Descripcion"),
                   .browse = QStringLiteral("exCatalogo"),
                   .etiqueta = QStringLiteral("SubLabel5"),
                   .anchoEtiqueta = 300,
                   .teclas = {.escape = true, .grabar = true}}};
    d.tituloGrilla = QStringLiteral("Còdigo de Items a incluirse en la columna");
    d.n = 49;
    d.visibles = 11;
    d.paso = 10;
    d.permiso = QStringLiteral("RepInformeMultiple");
    d.creaEncabezado = true;
    d.segundoIntento = false;
    d.revisaRelacionadosAlGrabar = true;
    d.textoErrorBorrar = textos::kErrorBorrado;
    return d;
}

}  // namespace

RepInformeMultiple::RepInformeMultiple(QWidget* parent) : VentanaLineas(Declaracion(), parent) {
    // Ctrl+G in a row saves as "Grabar" does (the same right asked); Esc
    // goes back to "Columna".
    grilla()->grabaTeclado = [this] { EjecutaAccion(QStringLiteral("Grabar")); };
    grilla()->sale = [this] { campoColumna()->setFocus(Qt::OtherFocusReason); };
}

QWidget* RepInformeMultiple::campoColumna() const { return campoEncabezado(kColumna); }

void RepInformeMultiple::EjecutaAccion(const QString& clave) {
    // The column lookup lists the columns of the report typed.
    if (clave == QLatin1String("Browse") && QApplication::focusWidget() == campoColumna()) {
        BrowseCatalogo::Abre(1, RepMultipleStore::ConsultaColumnas(), campoColumna(), false,
                             {clavesTexto().value(kCodigo)});
        return;
    }
    // "Proximo" and "Previo" from a box without a column number start from
    // the first and the last column.
    if (!claveValida() && clave == QLatin1String("Proximo"))
        return VentanaLineas::EjecutaAccion(QStringLiteral("Top"));
    if (!claveValida() && clave == QLatin1String("Previo"))
        return VentanaLineas::EjecutaAccion(QStringLiteral("Bottom"));
    VentanaLineas::EjecutaAccion(clave);
}

// The report must be named; the items were looked up by the pattern.
bool RepInformeMultiple::revisaGrabar() {
    if (buscaRelacionadoEncabezado(kCodigo)) return true;
    QWidget* codigo = campoEncabezado(kCodigo);
    MuestraAviso(codigo, textos::kRequiereRelacionado);
    codigo->setFocus(Qt::OtherFocusReason);
    return false;
}

// The column's items go with it: left behind they would still count in the
// report's run, without titles.
void RepInformeMultiple::BorraRegistro() {
    VentanaLineas::BorraRegistro();
    const QStringList clave = clavesTexto();
    tablaLineas().borra({clave.value(kCodigo), clave.value(kColumna).trimmed().toInt()});
}

// A column that is no whole number is refused where it was typed; an empty
// one shows nothing new: the window stays as it is.
bool RepInformeMultiple::claveNoEncontrada() {
    if (claveValida()) return VentanaLineas::claveNoEncontrada();
    auto* columna = qobject_cast<QLineEdit*>(campoColumna());
    if (!columna->text().trimmed().isEmpty()) {
        MuestraAviso(columna, textos::kValorNoValido);
        columna->setFocus(Qt::OtherFocusReason);
    }
    return true;
}

}  // namespace korva
