/*
 * Builds the payment-request window: a header of date, import number, supplier, remarks and a
 * payment type over a grid of payment-concept codes and amounts, saved through a PagosStore.
 * Configuracion declares the fields, and the constructor fills the type list from the settings
 * file. AlMostrar puts a stored type back into the list, and CompletaEncabezado writes it into the
 * header on save. CampoDejado warns when the typed import is no longer "IN", and Imprime fills the
 * receipt's work table before printing its report.
 */
#include "imports/Pagos.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

#include "comun/ControlReporte.h"
#include "comun/Estado.h"
#include "comun/Rutinas.h"
#include "comun/Setup.h"
#include "imports/DocumentoImportacion.h"
#include "platform/Mensajes.h"
#include "platform/Reloj.h"

namespace korva {

namespace {

// Hint placed beside the import field by CampoDejado; it does not block the save.
const QString kLiquidada = QStringLiteral("Esta importacion ya esta LIQUIDADA, Verifique");

ConfigDocumento Configuracion() {
    ConfigDocumento c = ConfigImportacion(QStringLiteral("Pagos"), QStringLiteral("Solicitud de Pago"),
                                          QStringLiteral("Pagos"), QStringLiteral("LIQUIDADO"));
    // Only the entries with a .columna are bound to header columns; the payment type has none, so
    // it reaches TipoGasto only through CompletaEncabezado and comes back through AlMostrar.
    c.encabezado = {
        CampoFecha("MemVar_2", "Fecha", "Fecha"),
        {.columna = QStringLiteral("NumeroOI"),
         .titulo = QStringLiteral("No. Importación"),
         .largo = 10,
         .dato = TipoDato::Numero,
         .nombre = QStringLiteral("MemVar_3"),
         .ancho = 100,
         .tablaRelacionada = QStringLiteral("Importaciones"),
         .claveRelacionada = QStringLiteral("NumeroDoc"),
         .descripcionRelacionada = QStringLiteral("Descripcion"),
         .entero = true,
         .avisoRelacionado = QStringLiteral("No se localizo la importacion, Verifique")},
        {.columna = QStringLiteral("Proveedor"),
         .titulo = QStringLiteral("Proveedor"),
         .largo = 15,
         .nombre = QStringLiteral("MemVar_4"),
         .ancho = 120,
         .tablaRelacionada = QStringLiteral("Proveedores"),
         .claveRelacionada = QStringLiteral("Nit"),
         .descripcionRelacionada = QStringLiteral("Razonsocial"),
         .browse = QStringLiteral("Proveedores"),
         .avisoRelacionado = QStringLiteral("No se localizo al proveedor, Verifique")},
        {.columna = QStringLiteral("Observaciones"),
         .titulo = QStringLiteral("Observaciones"),
         .control = TipoControl::Memo,
         .nombre = QStringLiteral("MemVar_5"),
         .ancho = 420},
        // Written by the member: the first 35 characters of the text.
        {.titulo = QStringLiteral("Tipo de Pago"),
         .control = TipoControl::Lista,
         .nombre = QStringLiteral("Combo1"),
         .ancho = 260,
         .navega = false},
    };
    // Each line's code is checked against PagosCuentas.Codigo, with its description shown in
    // SubLabel6; the amount uses a currency mask that shows negatives in parentheses, so -1500
    // displays as ($1,500.00).
    c.lineas = {
        {.columna = QStringLiteral("CodigoGasto"),
         .titulo = QStringLiteral("Código Tipo de Gasto"),
         .largo = 10,
         .nombre = QStringLiteral("MemVar_6"),
         .ancho = 110,
         .tablaRelacionada = QStringLiteral("PagosCuentas"),
         .claveRelacionada = QStringLiteral("Codigo"),
         .descripcionRelacionada = QStringLiteral("Descripcion"),
         .browse = QStringLiteral("PagosCuentas"),
         .etiqueta = QStringLiteral("SubLabel6"),
         .anchoEtiqueta = 240},
        {.columna = QStringLiteral("Valor"),
         .titulo = QStringLiteral("Valor"),
         .control = TipoControl::Mascara,
         .dato = TipoDato::Numero,
         .formato = QStringLiteral("$#,##0.00;($#,##0.00)"),
         .nombre = QStringLiteral("MemVar_7"),
         .ancho = 130,
         .clase = ClaseNumero::Importe},
    };
    c.n = 20;
    // A row counts by its code: a code emptied in the middle takes its line
    // out and the rest are renumbered.
    c.revisaBlancos = false;
    return c;
}

}  // namespace

// The store gets the same connection that the rest of the window uses.
Pagos::Pagos() : VentanaDocumento(Configuracion(), std::make_unique<PagosStore>(Conexion())) {
    // Relies on the configuration declaring "Combo1" as a list control; the cast is null for any
    // other widget, and the lines below dereference it.
    Combo1 = qobject_cast<QComboBox*>(campo(QStringLiteral("Combo1")));
    // The settings list only proposes: any type may be typed.
    Combo1->setEditable(true);
    // Typed text stays as the current text without being added, so the list only ever holds the
    // settings entries.
    Combo1->setInsertPolicy(QComboBox::NoInsert);
    // A failed load only shows the message; the window still opens, with an empty list and free
    // typing.
    if (!CargaListaSetup(QString::fromLatin1(kArchivoSetup), Combo1, QStringLiteral("[TIPOSPAGOS]"), true))
        Mensaje(TextoFallaSetup(QStringLiteral("Error al Cargar Archivo de setup"),
                                QStringLiteral("[TIPOSPAGOS]")));
}

qint64 Pagos::CreaDocumento() { return CreaConFecha(store()); }

// Setting the current text on an editable combo also accepts a stored type that is not in the
// settings list.
void Pagos::AlMostrar(const DocumentoMostrado& d) {
    // A request without a type leaves the type shown before.
    const QString tipo = d.texto(QStringLiteral("TipoGasto"));
    if (tipo.isEmpty()) return;
    Combo1->setCurrentText(tipo);
}

// Called for every field left; only the import number (MemVar_3) is checked, and an import that is
// not found gives no hint here.
void Pagos::CampoDejado(int i) {
    if (campo(i)->objectName() != QLatin1String("MemVar_3")) return;
    // Found: a liquidated import only gets its hint; the request is stored all the same.
    const auto imp = pagos().BuscaImportacion(textoCampo(i));
    // For example, state "AC" or "AN" shows the hint and returns the focus to the field, while
    // "IN" passes silently.
    if (imp && imp->estado != QLatin1String("IN")) {
        MuestraAviso(campo(i), kLiquidada);
        campo(i)->setFocus(Qt::OtherFocusReason);
    }
}

void Pagos::CompletaEncabezado(QVariantMap* valores) {
    // Surrounding spaces go before the cut, so "  Fletes  " is stored as "Fletes".
    const QString tipo = Combo1->currentText().trimmed().left(35);
    // An empty type is stored as a null string, so the column gets NULL rather than an empty text.
    valores->insert(QStringLiteral("TipoGasto"),
                    tipo.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : tipo);
}

void Pagos::Imprime() {
    bool ok = false;
    // A number that does not parse, such as a blank one on an unsaved request, prints nothing.
    const qint64 n = MemVar_1->text().trimmed().toLongLong(&ok);
    if (!ok) return;
    {
        // The Reloj lives only while the work table is built and ends before the report opens.
        Reloj r;
        pagos().CreaRecibo(n);
    }
    // The report reads the CON_IMPORTACIONES table just built for this request.
    ImprimeReporte(QStringLiteral("SQLRecibosPagos.Rpt"), {}, 1, this);
}

}  // namespace korva
