#include "imports/ListaDespachos.h"

#include <QComboBox>
#include <QLineEdit>
#include <QToolBar>

#include "comun/ControlReporte.h"
#include "comun/Estado.h"
#include "comun/Rutinas.h"
#include "comun/Textos.h"
#include "platform/Reloj.h"

namespace korva {

namespace {

const QString kNoRegistrado = QStringLiteral("El Documento no se encuentra Registrado, Verifique");

DefinicionLineas Declaracion() {
    DefinicionLineas d;
    d.nombre = QStringLiteral("ListaDespachos");
    d.titulo = QStringLiteral("Lista de Despachos");
    d.tablaEncabezado = QStringLiteral("Importaciones");
    // Reached from the import window, the lists are the import's: they save
    // and delete under its right.
    d.permiso = QStringLiteral("Importaciones");
    d.claveEncabezado = QStringLiteral("NumeroDoc");
    d.encabezado = {
        {.columna = QStringLiteral("NumeroDoc"),
         .titulo = QStringLiteral("Orden Importacion"),
         .nombre = QStringLiteral("MemVar_1"),
         .ancho = 100},
        // The import's order: it proposes the lines, and is never stored here.
        {.columna = QStringLiteral("NumeroOc"),
         .titulo = QStringLiteral("Orden de Compra"),
         .nombre = QStringLiteral("xCO"),
         .ancho = 100,
         .navega = false,
         .graba = false},
        {.columna = QStringLiteral("Descripcion"),
         .titulo = QStringLiteral("Observaciones"),
         .nombre = QStringLiteral("MemVar_2"),
         .ancho = 400,
         .navega = false,
         .soloLectura = true,
         .graba = false},
    };
    d.browseEncabezado = QStringLiteral("Despachos");
    d.tablaLineas = QStringLiteral("Despachos");
    d.claveLineas = QStringLiteral("NumeroDoc");
    d.columnas = {
        {.columna = QStringLiteral("CodigoItem"),
         .titulo = QStringLiteral("Código Item y Descripcion"),
         .largo = 15,
         .nombre = QStringLiteral("MemVar_3"),
         .ancho = 110,
         .tablaRelacionada = QStringLiteral("Catalogo"),
         .claveRelacionada = QStringLiteral("CodigoItem"),
         .descripcionRelacionada = QStringLiteral("Descripcion"),
         .browse = QStringLiteral("Catalogo"),
         .etiqueta = QStringLiteral("SubLabel3"),
         .anchoEtiqueta = 280,
         .avisoRelacionado = QStringLiteral("Este Codigo no esta Registrado, Verifique")},
        {.columna = QStringLiteral("Cantidad"),
         .titulo = QStringLiteral("Cantidad"),
         .control = TipoControl::Mascara,
         .dato = TipoDato::Numero,
         .nombre = QStringLiteral("MemVar_4"),
         .ancho = 100,
         .clase = ClaseNumero::Cantidad},
        // The line's place among the filled rows, set by the save; not shown.
        {.columna = QStringLiteral("IdxId"),
         .dato = TipoDato::Numero,
         .nombre = QStringLiteral("xIdx"),
         .ancho = -1,
         .soloLectura = true},
    };
    d.n = ListaDespachos::kUltimaLinea;
    d.visibles = 20;
    d.paso = 19;
    // One line per item, in the grid's order; rows removed, emptied or
    // recoded leave the list at the next save.
    d.lineaPor = QStringLiteral("CodigoItem");
    d.sellosLineas = true;
    d.claveEntera = true;
    d.creaEncabezado = false;
    d.avisoSinEncabezado = kNoRegistrado;
    d.ultimaRevisada = 19;
    d.textoErrorBorrar = textos::kErrorBorrado;
    return d;
}

}  // namespace

ListaDespachos::ListaDespachos() : VentanaLineas(Declaracion()), store_(Conexion()) {
    Combo2 = new QComboBox(this);
    Combo2->setObjectName(QStringLiteral("Combo2"));
    Combo2->addItems(
        {QStringLiteral("TODAS"), QStringLiteral("AUTORIZADAS"), QStringLiteral("SIN AUTORIZAR")});
    Tbar->addWidget(Combo2);
    // The entries name no state of an import: each only goes to the first one.
    connect(Combo2, &QComboBox::activated, this, [this] { EjecutaAccion(QStringLiteral("Top")); });
}

std::optional<qint64> ListaDespachos::importacion() const {
    bool entero = false;
    const qint64 n = claveTexto().trimmed().toLongLong(&entero);
    return entero ? std::optional<qint64>(n) : std::nullopt;
}

void ListaDespachos::Abre(const QString& importacion, const QString& orden) {
    if (auto* co = qobject_cast<QLineEdit*>(campoEncabezado(QStringLiteral("xCO")))) co->setText(orden);
    Presenta(importacion);
}

void ListaDespachos::EjecutaAccion(const QString& clave) {
    if (clave == QLatin1String("Top") || clave == QLatin1String("Bottom") ||
        clave == QLatin1String("Proximo") || clave == QLatin1String("Previo")) {
        // Through the imports past "IN", each shown with its own order.
        Protege(this, [&] {
            if (const auto n = store_.Navega(clave, importacion())) MuestraClave(QString::number(*n));
        });
        return;
    }
    VentanaLineas::EjecutaAccion(clave);
}

std::optional<Lineas> ListaDespachos::propuesta() {
    const auto* co = qobject_cast<QLineEdit*>(campoEncabezado(QStringLiteral("xCO")));
    const Lineas l = store_.Propuesta(co ? co->text() : QString());
    return l.isEmpty() ? std::nullopt : std::optional<Lineas>(l);
}

bool ListaDespachos::claveNoEncontrada() {
    // The grid keeps what it showed; the number goes back to be mended.
    MuestraAviso(claveEdit(), kNoRegistrado);
    return false;
}

void ListaDespachos::BorraRegistro() { store_.Borra(*importacion()); }

bool ListaDespachos::revisaGrabar() {
    // Filled rows are stored in grid order: IdxId 0, 1, 2 ...
    int n = 0;
    for (int i = 0; i <= kUltimaLinea; ++i)
        if (lineaLlena(i)) fijaCampo(2, i, n++);
    return true;
}

// The import again: its order's lines are proposed anew.
void ListaDespachos::despuesDeBorrar() { buscaClave(); }

void ListaDespachos::Imprime() {
    const auto n = importacion();
    if (!n) return;
    if (!Protege(this, [&] {
            Reloj r;
            store_.CreaReporte(*n);
        }))
        return;
    ImprimeReporte(QStringLiteral("SQLDespachos.Rpt"), {}, -1, this);
}

}  // namespace korva
