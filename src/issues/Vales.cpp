/*
 * A store-movement voucher window built on VentanaDocumento. configuracion() declares the header
 * fields, a line grid with stock columns, authorization, list filters and key jumps. Vales adds
 * the rules for one voucher type, tipo_, which sets the title, the list filter and the type given
 * to new documents. Header checks tie a destination to a work order or a contract. When a contract
 * is named it replaces stock in the line figures and caps the quantities. Otherwise a quantity is
 * held to the warehouse's available stock, except for returns ("DV").
 */
#include "issues/Vales.h"

#include <QComboBox>
#include <QCompleter>
#include <QDateTimeEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "comun/Estado.h"
#include "comun/Rutinas.h"
#include "comun/Setup.h"
#include "comun/Textos.h"
#include "comun/Ventanas.h"
#include "issues/ImpresionVale.h"
#include "patterns/GrillaLineas.h"
#include "platform/Mantenimiento.h"
#include "platform/Mensajes.h"
#include "platform/Reloj.h"
#include "suppliers/Trasportador.h"

namespace korva {

namespace {

// Header fields, in tab order.
enum Encabezado { kFecha = 0, kDestino = 1, kTipoDocumento = 2, kDocumentoDos = 3, kObservaciones = 4 };

// Second-document type codes compared with the TipoDocumento field: OT leads to work-order checks,
// CD to contract checks, and OS to a browse of the OT table.
const QString kOT = QStringLiteral("OT");
const QString kCD = QStringLiteral("CD");
const QString kOS = QStringLiteral("OS");

ConfigDocumento configuracion() {
    ConfigDocumento c;
    c.ventana = QStringLiteral("Vales");
    c.titulo = QStringLiteral("Movimientos Almacén");
    c.permiso = QStringLiteral("Frm039");
    c.derechoVerTodos = QStringLiteral("PuedeVerVS");
    c.codigoAnulacion = QStringLiteral("VS");
    c.tipoFoto = QStringLiteral("VS");
    c.tooltipNumero = QStringLiteral("Pulse Nuevo para Nuevo Vale");
    c.avisoReuso = QStringLiteral("Utilice el vale que se encuentra en blanco pulse la tecla ENTER");
    // These entries follow the Encabezado order, because campo(), CampoDejado and the checks index
    // the header by those values; kFecha, for instance, is cast to the date-time editor.
    c.encabezado = {
        {.columna = QStringLiteral("FechaProceso"),
         .titulo = QStringLiteral("Fecha"),
         .control = TipoControl::FechaSel,
         .dato = TipoDato::Fecha,
         .formato = QStringLiteral("yyyy/MM/dd HH:mm"),
         .nombre = QStringLiteral("MemVar_2"),
         .ancho = 150},
        {.columna = QStringLiteral("Destino"),
         .titulo = QStringLiteral("Destino"),
         .largo = 10,
         .nombre = QStringLiteral("MemVar_3"),
         .tooltip = QStringLiteral("Pulse F4 para buscar un Destino"),
         .ancho = 100,
         .tablaRelacionada = QStringLiteral("Destinos"),
         .claveRelacionada = QStringLiteral("CodigoDestino"),
         .descripcionRelacionada = QStringLiteral("Descripcion"),
         .browse = QStringLiteral("Destinos"),
         .mayusculas = true,
         .requerido = textos::kRequiereDestino},
        {.columna = QStringLiteral("TipoDocumento"),
         .titulo = QStringLiteral("Segundo Documento"),
         .control = TipoControl::Lista,
         .nombre = QStringLiteral("Combo1"),
         .tooltip = QStringLiteral("Se Utiliza Cuando se desea Asociar a otro Documento"),
         .ancho = 100,
         .listaSeccion = QStringLiteral("[TIPOSDOCUMENTOS]"),
         .errorListaSeccion = QStringLiteral("Error al Cargar Archivo de setup")},
        {.columna = QStringLiteral("DocumentoDos"),
         .titulo = QStringLiteral("Tipo y Numero"),
         .largo = 20,
         .nombre = QStringLiteral("MemVar_4"),
         .ancho = 120},
        {.columna = QStringLiteral("Observaciones"),
         .titulo = QStringLiteral("Observaciones"),
         .nombre = QStringLiteral("xObs"),
         .ancho = 420,
         .navega = false},
    };
    // The Existencias and Disponibles columns are read-only and never saved. Figuras fills them
    // for each line.
    c.lineas = {
        {.columna = QStringLiteral("CodigoItem"),
         .titulo = QStringLiteral("Código y Descripción Item"),
         .largo = 12,
         .nombre = QStringLiteral("MemVar_5"),
         .ancho = 100,
         .browse = QStringLiteral("Con_Existencias"),
         .etiqueta = QStringLiteral("SubLabel5"),
         .anchoEtiqueta = 230,
         .teclas = {.abajo = Salto{Vales::kItem, 1},
                    .arriba = Salto{Vales::kItem, -1},
                    .escape = true,
                    .grabar = true}},
        {.columna = QStringLiteral("Bodega"),
         .titulo = QStringLiteral("Código Bodega"),
         .nombre = QStringLiteral("MemVar_11"),
         .ancho = 40,
         .browse = QStringLiteral("Bodegas"),
         .etiqueta = QStringLiteral("SubLabel11"),
         .anchoEtiqueta = 120,
         .teclas = {.enter = Salto{Vales::kCantidad, 0},
                    .abajo = Salto{Vales::kItem, 1},
                    .arriba = Salto{Vales::kItem, -1}}},
        {.titulo = QStringLiteral("Existencias"),
         .dato = TipoDato::Numero,
         .nombre = QStringLiteral("SubLabel6"),
         .ancho = 100,
         .soloLectura = true,
         .clase = ClaseNumero::Cantidad,
         .graba = false},
        {.titulo = QStringLiteral("Disponibles"),
         .dato = TipoDato::Numero,
         .nombre = QStringLiteral("SubLabel7"),
         .ancho = 100,
         .soloLectura = true,
         .clase = ClaseNumero::Cantidad,
         .graba = false},
        {.columna = QStringLiteral("Cantidad"),
         .titulo = QStringLiteral("Cantidad"),
         .dato = TipoDato::Numero,
         .nombre = QStringLiteral("MemVar_6"),
         .ancho = 100,
         .clase = ClaseNumero::Cantidad},
    };
    c.n = Vales::kUltimaLinea;
    c.filaStock = {.item = Vales::kItem,
                   .bodega = Vales::kBodega,
                   .cantidad = Vales::kCantidad,
                   .existencias = Vales::kExistencias,
                   .disponibles = Vales::kDisponibles,
                   .duplicado = Duplicado::VaAlPrimero,
                   .itemFijoConCantidad = true};
    c.autoriza = {.nombre = QStringLiteral("SSCommand3"),
                  .texto = QStringLiteral("Autorizar Salida"),
                  .derecho = QStringLiteral("Autoriza")};
    c.mantenimiento = true;
    c.listaMaestra = QStringLiteral("Lista Maestra");
    c.menuEquivalencias = QStringLiteral("Equivalencia");
    c.nombreMenuEquivalencias = QStringLiteral("epop");
    c.filtros = {
        .entradas = {QStringLiteral("TODOS"), QStringLiteral("SIN AUTORIZAR"), QStringLiteral("AUTORIZADOS")},
        .condiciones = {QString(), QStringLiteral("Estado = 'IN'"), QStringLiteral("Estado = 'EN'")}};
    return c;
}

}  // namespace

QWidget* AbreVales() {
    // This is checked before instancia may create the window. Only a window that was already
    // loaded is switched back to the voucher type; a new one gets that type from its constructor.
    const bool abierta = Ventanas::cargada<Vales>() != nullptr;
    Vales* v = Ventanas::instancia<Vales>();
    if (abierta) v->TomaTipo(TransaccionVale);
    return v;
}

Vales::Vales()
    : VentanaDocumento(configuracion(), std::make_unique<ValesStore>(Conexion())), tipo_(TransaccionVale) {
    Label7 = AgregaEtiqueta(QStringLiteral("Label7"));
    Label7->setStyleSheet(QStringLiteral("font-weight: bold;"));
    Label9 = AgregaEtiqueta(QStringLiteral("Label9"));
    Label9->hide();
    // The authorization button is created by the base window from c.autoriza.
    SSCommand3 = botonAutoriza;
    SSCommand1 = AgregaBoton(QStringLiteral("SSCommand1"), QStringLiteral("Datos del Transportador"),
                             [this] { datosTransportador(); });
    ponTitulo(tipo_);
}

Vales::~Vales() = default;

void Vales::ponTitulo(const QString& tipo) {
    Label7->setText(ValesStore::TituloTransaccion(tipo));
    // Only transfers ("TS") show the carrier-data button.
    SSCommand1->setVisible(tipo == QLatin1String("TS"));
}

void Vales::TomaTipo(const QString& tipo) {
    // An empty type, or the type already set, changes nothing. Otherwise the title changes, and a
    // visible window reloads its list under the new filter.
    if (tipo.isEmpty() || tipo == tipo_) return;
    tipo_ = tipo;
    ponTitulo(tipo_);
    if (isVisible()) Protege(this, [&] { ReiniciaFiltro(); });
}

// The list shows only documents whose Transaccion is the window's type.
Filtro Vales::FiltroPropio() const { return {QStringLiteral("Transaccion = ?"), {tipo_}}; }

// A new document takes the window's type, the logged user and the current time.
qint64 Vales::CreaDocumento() { return vales().Crea(tipo_, Login, Ahora()); }

// The shown document's own type wins over the window's, so printing and quantity checks follow the
// voucher actually on screen.
QString Vales::tipoMostrado() const {
    return Mostrado() ? Mostrado()->texto(QStringLiteral("Transaccion")) : tipo_;
}

// ------------------------------------------------------------ display

void Vales::AlMostrar(const DocumentoMostrado& d) {
    Label7->setText(ValesStore::TituloTransaccion(d.texto(QStringLiteral("Transaccion"))));
    // Label9 is hidden on each display. It reappears only when a CD contract is found, showing the
    // contract's observations.
    Label9->hide();
    if (d.texto(QStringLiteral("TipoDocumento")) == kCD)
        if (const auto c = vales().BuscaContrato(d.texto(QStringLiteral("DocumentoDos")))) {
            Label9->setText(c->observaciones);
            Label9->show();
        }
    const auto destino = vales().BuscaDestino(d.texto(QStringLiteral("Destino")));
    xMaquinaDestino = destino ? destino->maquina : QString();
    // A work order is required only when maintenance is linked and the destination is not of type
    // "CC".
    OTRequerida = Asociada() && destino && destino->tipo != QLatin1String("CC");

    // An issue asking more than is available shows its quantity in red.
    GrillaLineas* g = grilla();
    // Only "VS" vouchers are painted. Every row is cleared first, so colour left by an earlier
    // document never stays.
    const bool pinta = d.texto(QStringLiteral("Transaccion")) == QLatin1String("VS");
    for (int i = 0; i < g->filasCreadas(); ++i) {
        QLineEdit* cantidad = qobject_cast<QLineEdit*>(g->campo(kCantidad, i));
        cantidad->setStyleSheet(QString());
        if (!g->lineaLlena(i)) continue;
        // Example: 5 available and 8 asked turns the quantity red.
        if (pinta && disponible(i) < g->valor(kCantidad, i).toDouble())
            cantidad->setStyleSheet(QStringLiteral("background-color: rgb(255, 0, 0);"));
    }
}

void Vales::Figuras(int i) {
    GrillaLineas* g = grilla();
    if (const auto c = contrato()) {
        // The contract takes the place of the stock: contracted and remaining.
        const auto linea = c->linea(g->texto(kItem, i));
        if (!linea) {
            // An item outside the contract gets no figures at all.
            LimpiaFiguras(i);
            return;
        }
        g->fija(kExistencias, i, linea->cantidad);
        g->fija(kDisponibles, i, linea->cantidad - consumoContrato(*c, i));
        return;
    }
    VentanaDocumento::Figuras(i);
}

double Vales::disponible(int i) const { return grilla()->valor(kDisponibles, i).toDouble(); }

// ------------------------------------------------------------ header fields

void Vales::CampoDejado(int i) {
    // `i` is the header field left, in Encabezado values. Only the date, destination and second
    // number have checks.
    switch (i) {
        case kFecha:
            revisaFecha();
            break;
        case kDestino:
            revisaDestino();
            break;
        case kDocumentoDos:
            revisaSegundoDocumento();
            break;
        default:
            break;
    }
}

void Vales::revisaFecha() {
    if (!Mostrado()) return;
    const QString estado = Mostrado()->estado();
    // Only documents in state IN or EN are held to the period. A bound that is not valid leaves
    // that side open.
    if (estado != QLatin1String("IN") && estado != QLatin1String("EN")) return;
    const QDateTime f = qobject_cast<QDateTimeEdit*>(campo(kFecha))->dateTime();
    const auto [inicio, fin] = vales().Periodo();
    if ((inicio.isValid() && f < inicio) || (fin.isValid() && f > fin)) {
        MuestraAviso(campo(kFecha), QStringLiteral("La fecha esta fuera de rango, Verifique"));
        campo(kFecha)->setFocus(Qt::OtherFocusReason);
    }
}

void Vales::revisaDestino() {
    const QString codigo = textoCampo(kDestino).trimmed();
    if (codigo.isEmpty()) return;
    const auto destino = vales().BuscaDestino(codigo);
    if (!destino) return;  // the pattern's related check has said so
    xMaquinaDestino = destino->maquina;
    // A "CC" destination, or no maintenance link, clears the second document and drops the
    // work-order requirement.
    if (destino->tipo == QLatin1String("CC") || !Asociada()) {
        fijaTextoCampo(kTipoDocumento, QString());
        fijaTextoCampo(kDocumentoDos, QString());
        Label9->hide();
        OTRequerida = false;
        campo(kDocumentoDos)->setFocus(Qt::OtherFocusReason);
        return;
    }
    // A machine: its open work orders are offered in the number box.
    fijaTextoCampo(kTipoDocumento, kOT);
    QStringList ordenes;
    // Without a maintenance connection the list is empty, so nothing is offered.
    if (Mantenimiento())
        for (qint64 n : Mantenimiento()->otAbiertas(xMaquinaDestino)) ordenes << QString::number(n);
    auto* numero = qobject_cast<QLineEdit*>(campo(kDocumentoDos));
    auto* completa = new QCompleter(ordenes, numero);
    completa->setCompletionMode(QCompleter::InlineCompletion);
    numero->setCompleter(completa);
    numero->setToolTip(ordenes.join(QStringLiteral(", ")));
    OTRequerida = true;
}

void Vales::revisaSegundoDocumento() {
    const QString numero = textoCampo(kDocumentoDos).trimmed();
    const QString tipo = textoCampo(kTipoDocumento).trimmed();
    QWidget* caja = campo(kDocumentoDos);
    if (numero.isEmpty()) {
        // An empty number is only an error when a work order is required.
        if (Asociada() && OTRequerida) {
            Informa(QStringLiteral("Se necesita una OT asociada a la salida de almacen"), this);
            caja->setFocus(Qt::OtherFocusReason);
        }
        return;
    }
    if (tipo == kOT && Asociada()) {
        // A work order found for the destination's machine shows its description in Label9.
        if (const auto descripcion = RevisaOrdenTrabajo(kDocumentoDos, xMaquinaDestino,
                                                        QStringLiteral("OT no localizada, Verifique"))) {
            Label9->setText(*descripcion);
            Label9->show();
        }
        return;
    }
    if (tipo == kCD) {
        const auto c = vales().BuscaContrato(numero);
        if (!c) return;
        Label9->setText(c->observaciones);
        Label9->show();
        // The period is whole days: its last day counts to its end.
        const QDate hoy = Hoy();
        // The dates are checked before the authorization, so an out-of-date contract reports only
        // its dates.
        if ((c->inicio.isValid() && hoy < c->inicio.date()) || (c->fin.isValid() && hoy > c->fin.date())) {
            Informa(QStringLiteral("Este contrato se encuentra fuera de Fechas, Verifique"), this);
            caja->setFocus(Qt::OtherFocusReason);
        } else if (!c->autorizado) {
            Informa(QStringLiteral("Este contrato NO esta Autorizado, Verifique"), this);
            caja->setFocus(Qt::OtherFocusReason);
        }
    }
}

QString Vales::FuenteBrowse(int i, int* tipo) const {
    if (i == kDocumentoDos) {
        *tipo = 2;
        return textoCampo(kTipoDocumento).trimmed() == kOS ? QStringLiteral("Select * from OT ") : QString();
    }
    return VentanaDocumento::FuenteBrowse(i, tipo);
}

// ------------------------------------------------------------ actions

bool Vales::RevisaGrabar() {
    // A line whose item left the contract keeps its value; the save goes on.
    if (const auto c = contrato()) {
        GrillaLineas* g = grilla();
        for (int i = 0; i < g->filasCreadas(); ++i) {
            const QString item = g->texto(kItem, i).trimmed();
            // Only filled lines whose item is missing from the contract warn. The check never
            // blocks the save.
            if (!g->lineaLlena(i) || c->linea(item)) continue;
            Informa(QStringLiteral("Error al cargar valor del Item ") + item +
                        QStringLiteral(" del contrato de Compra ") + c->numero() +
                        QStringLiteral(", Verifique"),
                    this);
        }
    }
    Label9->hide();
    return true;
}

std::optional<ContratoVale> Vales::contrato() const {
    // Read afresh from the two header fields on each call, so Figuras, revisaContrato and
    // RevisaCantidad follow edits at once.
    return ContratoVale::De(Conexion(), textoCampo(kTipoDocumento), textoCampo(kDocumentoDos));
}

double Vales::consumoContrato(const ContratoVale& c, int i) const {
    GrillaLineas* g = grilla();
    const QString item = g->texto(kItem, i).trimmed();
    // The total counts what other vouchers in the EstadosVigentes states used, excluding the shown
    // one (number 0 when new), plus the filled lines of this voucher with the same item. Line `i`
    // itself is left out, so its own quantity can be tested against the rest.
    double k = c.consumido(item, Mostrado() ? Mostrado()->numero : 0, ContratoVale::EstadosVigentes());
    for (int j = 0; j < g->filasCreadas(); ++j)
        if (j != i && g->lineaLlena(j) && g->texto(kItem, j).trimmed() == item)
            k += g->valor(kCantidad, j).toDouble();
    return k;
}

void Vales::Imprime() {
    // Nothing prints while AsientaNumero() returns true or no document is shown.
    if (AsientaNumero() || !Mostrado()) return;
    ImprimeVale(Mostrado()->numero, tipoMostrado(), this);
}

void Vales::datosTransportador() {
    Trasportador* t = Ventanas::instancia<Trasportador>();
    // The carrier window is reused and shown for the text of MemVar_1.
    t->MuestraPara(MemVar_1->text());
}

void Vales::DespuesDeAnular(const DocumentoMostrado& d) {
    // The items of an annulled work-order voucher leave that order's material list.
    if (!Asociada() || !Mantenimiento() || d.texto(QStringLiteral("TipoDocumento")) != kOT) return;
    const QString ot = d.texto(QStringLiteral("DocumentoDos"));
    for (const QVariantList& l : d.lineas) {
        const QString item = l.value(0).toString().trimmed();
        // Column 0 holds the item. The first empty item ends the lines.
        if (item.isEmpty()) break;
        // A failed removal is reported, and the remaining items are still removed.
        if (!ValesStore::QuitaMaterialOT(*Mantenimiento(), ot, item))
            Informa(QStringLiteral("Documento Borrado, no se localizo el Item ") + item +
                        QStringLiteral(" en ") + d.texto(QStringLiteral("TipoDocumento")) + QLatin1Char(' ') +
                        ot,
                    this);
    }
}

// ------------------------------------------------------------ lines

void Vales::CampoLineaDejado(int f, int i) {
    // Leaving the warehouse checks the contract; leaving the quantity checks the amount.
    if (f == kBodega) revisaContrato(i);
    if (f == kCantidad) RevisaCantidad(i);
}

void Vales::revisaContrato(int i) {
    // A contract voucher takes only the contract's items.
    GrillaLineas* g = grilla();
    // An item outside the contract loses its warehouse, and focus returns to the item.
    if (const auto c = contrato(); c && !c->linea(g->texto(kItem, i))) {
        Informa(QStringLiteral("El item no se encuentra registrado bajo ese contrato, Verifique"), this);
        g->fijaTexto(kBodega, i, QString());
        g->enfoca(kItem, i);
    }
}

void Vales::RevisaCantidad(int i) {
    GrillaLineas* g = grilla();
    if (const auto c = contrato()) {
        // Every type, returns too, is held to what the contract still allows;
        // the typed quantity stays for the user to correct.
        const auto linea = c->linea(g->texto(kItem, i));
        const double limite = linea ? linea->cantidad : 0;
        // Example: limit 100, 70 used elsewhere and 40 typed gives 110, so it warns. An item
        // missing from the contract has limit 0.
        if (consumoContrato(*c, i) + g->valor(kCantidad, i).toDouble() <= limite) return;
        Informa(QStringLiteral("La cantidad excedio el limite del contrato, Verifique"), this);
        g->enfoca(kCantidad, i);
        return;
    }
    const QString tipo = tipoMostrado();
    if (tipo == QLatin1String("DV")) return;  // a return takes any quantity
    // Example: 5 available and 8 typed warns and resets the quantity to 0.
    if (disponible(i) >= g->valor(kCantidad, i).toDouble()) return;
    g->MuestraAviso(g->campo(kCantidad, i),
                    QStringLiteral("La Cantidad Pedida es Mayor que Saldo del Item en la Bodega, Verifique"));
    g->fija(kCantidad, i, 0);
    g->enfoca(kCantidad, i);
}

}  // namespace korva
