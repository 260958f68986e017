/*
 * The import order document window, built on VentanaDocumento. Configuracion lays out its header
 * fields over ImportacionesStore. The window adds the "Liquidar Pedido" and "Lista de Despachos"
 * buttons and a "PEDIDO LIQUIDADO" label, shown or hidden by the displayed document's state.
 * Leaving the order number looks up the purchase order and proposes its payment form. Liquida
 * checks the right, the required fields and unsaved changes before LiquidacionStore closes the
 * import, and printing builds the report data first.
 */
#include "imports/Importaciones.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "comun/ControlReporte.h"
#include "comun/DerechoAccion.h"
#include "comun/Estado.h"
#include "comun/Rutinas.h"
#include "comun/Setup.h"
#include "comun/Textos.h"
#include "comun/Ventanas.h"
#include "imports/DocumentoImportacion.h"
#include "imports/LiquidacionStore.h"
#include "imports/ListaDespachos.h"
#include "platform/Mensajes.h"
#include "platform/Reloj.h"

namespace korva {

namespace {

const QString kNoOrden = QStringLiteral("Esta Orden de Compra No se Localiza, Verifique");
const QString kNoImportacion = QStringLiteral("Esta Orden de Compra no es de Importacion, Verifique");

// Text fields longer than 30 characters get a 300-wide box, the rest 160: "Descripcion" at 255 is
// wide, "NumeroGuia" at 30 is narrow.
Campo Texto(const char* nombre, const char* columna, const char* titulo, int largo) {
    return {.columna = QString::fromLatin1(columna),
            .titulo = QString::fromUtf8(titulo),
            .largo = largo,
            .nombre = QString::fromLatin1(nombre),
            .ancho = largo > 30 ? 300 : 160};
}

ConfigDocumento Configuracion() {
    ConfigDocumento c =
        ConfigImportacion(QStringLiteral("Importaciones"), QStringLiteral("Importaciones - General"),
                          QStringLiteral("Importaciones"), QStringLiteral("LIQUIDADAS"));
    // MemVar_2 is the box CampoDejado checks; MemVar_4, MemVar_5 and MemVar_6 are the rate,
    // payment form and agent that Liquida reads by name.
    c.encabezado = {
        {.columna = QStringLiteral("NumeroOc"),
         .titulo = QStringLiteral("Orden de Compra No."),
         .largo = 10,
         .dato = TipoDato::Numero,
         .nombre = QStringLiteral("MemVar_2"),
         .ancho = 100,
         .browse = QStringLiteral("Compras"),
         .entero = true},
        Texto("xNum", "NumeroInterno", "Numero Interno", 30),
        Texto("MemVar_3", "Descripcion", "Descripción General", 255),
        {.columna = QStringLiteral("TazaCambio"),
         .titulo = QStringLiteral("Tasa de Cambio"),
         .control = TipoControl::Mascara,
         .dato = TipoDato::Numero,
         .nombre = QStringLiteral("MemVar_4"),
         .ancho = 120,
         .clase = ClaseNumero::Importe},
        Texto("MemVar_5", "FormadePago", "Forma de Pago", 50),
        {.columna = QStringLiteral("CodigoAgente"),
         .titulo = QStringLiteral("Agente de Aduanas"),
         .largo = 15,
         .nombre = QStringLiteral("MemVar_6"),
         .ancho = 120,
         .tablaRelacionada = QStringLiteral("Proveedores"),
         .claveRelacionada = QStringLiteral("Nit"),
         .descripcionRelacionada = QStringLiteral("Razonsocial"),
         .browse = QStringLiteral("Proveedores"),
         .avisoRelacionado = QStringLiteral("No se localizo al proveedor, Verifique")},
        CampoFecha("MemVar_7", "FechallegadaPto", "Fecha Llegada Puerto"),
        CampoFecha("MemVar_8", "Fechavencenal", "Fecha Vencimiento Nal."),
        CampoFecha("MemVar_9", "FechaRetiroAduana", "Fecha Retiro Aduana"),
        Texto("MemVar_10", "NumeroGuia", "Número de Guía", 30),
        CampoFecha("MemVar_11", "FechaGuia", "Fecha Guía"),
        Texto("MemVar_12", "NumeroDeclaracion", "Número Declaración", 30),
        CampoFecha("MemVar_13", "FechaDeclaracion", "Fecha Declaraciones"),
        {.columna = QStringLiteral("ValorDeclaracion"),
         .titulo = QStringLiteral("Valor Declaraciones"),
         .control = TipoControl::Mascara,
         .dato = TipoDato::Numero,
         .nombre = QStringLiteral("MemVar_14"),
         .ancho = 120,
         .clase = ClaseNumero::Importe},
        {.columna = QStringLiteral("CodigoCiudad"),
         .titulo = QStringLiteral("Ciudad"),
         .largo = 10,
         .nombre = QStringLiteral("MemVar_15"),
         .ancho = 100,
         .tablaRelacionada = QStringLiteral("Ciudades"),
         .claveRelacionada = QStringLiteral("Codigo"),
         .descripcionRelacionada = QStringLiteral("Descripcion"),
         .browse = QStringLiteral("Ciudades"),
         .avisoRelacionado = QStringLiteral("No se localizo la ciudad, Verifique")},
    };
    c.prefijoCreador = QString();
    c.nuevoUnaVez = true;
    // Only documents in state "IN", the filter's "EN PROCESO", may be deleted.
    c.estadosBorrar = {QStringLiteral("IN")};
    c.vaciosConservan = true;
    c.grabaAlFinal = true;
    c.avisoSinFoco = {QStringLiteral("MemVar_6"), QStringLiteral("MemVar_15")};
    return c;
}

}  // namespace

Importaciones::Importaciones()
    : VentanaDocumento(Configuracion(), std::make_unique<ImportacionesStore>(Conexion())) {
    // Label1 is renamed only when the base window made one.
    if (auto* l = findChild<QLabel*>(QStringLiteral("Label1")))
        l->setText(QStringLiteral("Número Importación"));
    Command2 =
        AgregaBoton(QStringLiteral("Command2"), QStringLiteral("Liquidar Pedido"), [this] { Liquida(); });
    // Both buttons and the label start hidden; AlMostrar shows the right ones for each document.
    Command2->hide();
    Command3 = AgregaBoton(QStringLiteral("Command3"), QStringLiteral("Lista de Despachos"),
                           [this] { ListaDeDespachos(); });
    Command3->hide();
    xPl = AgregaEtiqueta(QStringLiteral("xPl"), QStringLiteral("PEDIDO LIQUIDADO"));
    xPl->setStyleSheet(QStringLiteral("color: blue; font-weight: bold;"));
    xPl->hide();
}

qint64 Importaciones::CreaDocumento() { return CreaConFecha(store()); }

void Importaciones::AlMostrar(const DocumentoMostrado& d) {
    // A document in state "IN" shows only "Liquidar Pedido"; any other state shows the dispatch
    // list button and the liquidated label instead.
    const bool enProceso = d.estado() == QLatin1String("IN");
    Command2->setVisible(enProceso);
    Command3->setVisible(!enProceso);
    xPl->setVisible(!enProceso);
    // The state panel is cleared when the store has no text for this state.
    if (QLabel* p = panel(QStringLiteral("Estado")); p && !store().textoEstado(d.estado())) p->clear();
}

void Importaciones::CampoDejado(int i) {
    // Only the purchase-order box is checked on leaving, and an empty box passes.
    if (campo(i)->objectName() != QLatin1String("MemVar_2")) return;
    const QString texto = textoCampo(i).trimmed();
    if (texto.isEmpty()) return;
    const auto orden = importaciones().Orden(texto);
    if (!orden) {
        MuestraAviso(campo(i), kNoOrden);
        campo(i)->setFocus(Qt::OtherFocusReason);
        return;
    }
    // The order's payment form is proposed whatever the kind of order.
    fijaTextoCampo(indiceCampo(QStringLiteral("MemVar_5")), orden->formaPago);
    // A national order is refused and focus is sent back, but the payment form filled in above
    // stays.
    if (orden->nacional) {
        MuestraAviso(campo(i), kNoImportacion);
        campo(i)->setFocus(Qt::OtherFocusReason);
    }
}

void Importaciones::Imprime() {
    bool ok = false;
    // A number box that does not parse as an integer prints nothing.
    const qint64 n = MemVar_1->text().trimmed().toLongLong(&ok);
    if (!ok) return;
    // The report data for this import is built before the report file is printed.
    importaciones().CreaReporte(n);
    ImprimeReporte(QStringLiteral("SQLRepImportaciones.Rpt"), {}, -1, this);
}

void Importaciones::Liquida() {
    // Nothing happens when AsientaNumero returns true or no document is shown.
    if (AsientaNumero() || !Mostrado()) return;
    // The liquidation closes the import: the window's full right, as "Grabar" asks.
    if (!PideDerecho(this, config().permiso, Alcance::Total)) return;
    if (!Pregunta(QStringLiteral("Esta seguro de Liquidar el Pedido"), QStringLiteral("Liquidar Pedido"),
                  this))
        return;
    const int iTasa = indiceCampo(QStringLiteral("MemVar_4"));
    const int iForma = indiceCampo(QStringLiteral("MemVar_5"));
    const int iAgente = indiceCampo(QStringLiteral("MemVar_6"));
    // The rate as the box stands for it: the stored one while it shows it untouched.
    bool leida = true;
    const QVariant valorTasa =
        ValorCajaCampo(config().encabezado[iTasa], campo(iTasa), textoCampo(iTasa), &leida);
    // A rate the box cannot read counts as 0 in the check that follows.
    const double tasa = leida ? valorTasa.toDouble() : 0.0;
    const QString falta = LiquidacionStore::Revisa(tasa, textoCampo(iForma), textoCampo(iAgente));
    if (!falta.isEmpty()) {
        Mensaje(falta, QString(), QMessageBox::Ok, QMessageBox::Information, this);
        // Focus goes to the first box at fault, in the order rate, payment form, agent. An empty
        // or zero rate picks MemVar_4 and a blank form picks MemVar_5. Any other fault Revisa
        // reports sends focus to the agent box.
        const QString n = textoCampo(iTasa).isEmpty() || tasa == 0 ? QStringLiteral("MemVar_4")
                          : textoCampo(iForma).trimmed().isEmpty() ? QStringLiteral("MemVar_5")
                                                                   : QStringLiteral("MemVar_6");
        campo(n)->setFocus(Qt::OtherFocusReason);
        return;
    }
    // The import is liquidated as stored: a box that differs must be saved first.
    QVariantMap valores;
    // When the header values cannot be gathered, the liquidation stops here.
    if (!ValoresEncabezado(&valores)) return;
    // Any box whose value differs from the stored header, as MismoValor compares them, stops the
    // liquidation until it is saved.
    for (auto it = valores.cbegin(); it != valores.cend(); ++it)
        if (!MismoValor(it.value(), Mostrado()->encabezado.value(it.key()))) {
            Mensaje(textos::kCambiosSinGrabar, QString(), QMessageBox::Ok, QMessageBox::Information, this);
            return;
        }
    // The concept of import VAT counts 0 (the later of two entries).
    QStringList items;
    // The read's result is not checked. ValorSetup gives an empty concept when [CONCEPTOIVA] is
    // missing or is the last item.
    LeeItemsSetup(RutaSetup(), items);
    const QString excluido = ValorSetup(items, QStringLiteral("[CONCEPTOIVA]"));
    try {
        Reloj r;
        // The stored document and the rate read from the box are passed. A refusal shows its text
        // and a database error its own message; both leave the view as it was.
        LiquidacionStore(store().db()).Liquida(*Mostrado(), tasa, excluido);
    } catch (const LiquidacionNegada& e) {
        Mensaje(e.texto, QString(), QMessageBox::Ok, QMessageBox::Warning, this);
        return;
    } catch (const DbError& e) {
        MuestraErrorCambio(e);
        return;
    }
    // After a liquidation the document is shown again, so the buttons and label follow its new
    // state.
    MuestraDeNuevo();
}

void Importaciones::ListaDeDespachos() {
    // The dispatch list is the single window instance, made on first use. It is opened with the
    // import number and the purchase-order number as the boxes show them.
    auto* w = Ventanas::instancia<ListaDespachos>();
    w->Abre(MemVar_1->text(), textoCampo(indiceCampo(QStringLiteral("MemVar_2"))));
}

bool Importaciones::eventFilter(QObject* o, QEvent* e) {
    // Up in the description goes back to the order number, past the internal reference.
    if (e->type() == QEvent::KeyPress && o == campo(QStringLiteral("MemVar_3")) &&
        static_cast<QKeyEvent*>(e)->key() == Qt::Key_Up) {
        campo(QStringLiteral("MemVar_2"))->setFocus(Qt::BacktabFocusReason);
        // Returning true keeps the key from reaching the description box.
        return true;
    }
    return VentanaDocumento::eventFilter(o, e);
}

}  // namespace korva
