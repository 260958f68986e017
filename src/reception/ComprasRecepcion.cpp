#include "reception/ComprasRecepcion.h"

#include <QDateTimeEdit>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QStatusBar>
#include <QTimer>
#include <algorithm>
#include <cmath>

#include "catalog/Equivalencias.h"
#include "comun/ControlReporte.h"
#include "comun/Derechos.h"
#include "comun/Estado.h"
#include "comun/Rutinas.h"
#include "comun/Textos.h"
#include "comun/Ventanas.h"
#include "patterns/BarraRegistro.h"
#include "patterns/EstadoRegistro.h"
#include "patterns/GrillaLineas.h"
#include "patterns/Servicios.h"
#include "platform/Correo.h"
#include "platform/Mensajes.h"
#include "platform/Reloj.h"
#include "reception/CorreoSetup.h"
#include "stock/ItemBodega.h"

namespace korva {

namespace {

const QString kPermiso = QStringLiteral("Frm042");
// Hidden value of a new reception's order-line row: the quantity the window
// proposed in "Este Pedido" (what was pending when the row was shown).
const QString kPropuesta = QStringLiteral("Propuesta");
const QString kFormatoFlete = QStringLiteral("$#,##0;($#,##0)");

ConfigDocumento configuracion() {
    using R = ComprasRecepcion;
    ConfigDocumento c;
    c.ventana = QStringLiteral("ComprasRecepcion");
    c.titulo = QStringLiteral("Recepción Orden de Compra ");
    c.permiso = kPermiso;
    c.encabezado = {
        {.columna = QStringLiteral("Factura"),
         .titulo = QStringLiteral("Número Factura"),
         .largo = 20,
         .nombre = QStringLiteral("MemVar_2"),
         .ancho = 150,
         .graba = false},
        {.titulo = QStringLiteral("Proveedor"),
         .largo = 15,
         .nombre = QStringLiteral("MemVar_3"),
         .ancho = 120,
         .tablaRelacionada = QStringLiteral("Proveedores"),
         .claveRelacionada = QStringLiteral("Nit"),
         .descripcionRelacionada = QStringLiteral("Razonsocial"),
         .graba = false},
        {.columna = QStringLiteral("FechaLlegada"),
         .titulo = QStringLiteral("Fecha Llegada"),
         .control = TipoControl::FechaSel,
         .dato = TipoDato::Fecha,
         .formato = QString::fromLatin1(kFormatoFechaHora),
         .nombre = QStringLiteral("MemVar_4"),
         .ancho = 150,
         .teclas = {.arriba = Salto{R::kFactura, 0}}},
        {.columna = QStringLiteral("ValorFleteProveedor"),
         .titulo = QStringLiteral("Flete Proveedor"),
         .control = TipoControl::Mascara,
         .dato = TipoDato::Numero,
         .formato = kFormatoFlete,
         .nombre = QStringLiteral("MemVar_5"),
         .ancho = 120,
         .clase = ClaseNumero::Importe,
         .teclas = {.arriba = Salto{R::kFactura, 0}}},
        {.columna = QStringLiteral("NitTercero"),
         .titulo = QStringLiteral("Nit. Tercero"),
         .largo = 15,
         .nombre = QStringLiteral("MemVar_6"),
         .ancho = 120,
         .tablaRelacionada = QStringLiteral("Proveedores"),
         .claveRelacionada = QStringLiteral("Nit"),
         .descripcionRelacionada = QStringLiteral("Razonsocial")},
        {.columna = QStringLiteral("ValorFleteTerceros"),
         .titulo = QStringLiteral("Flete Tercero"),
         .control = TipoControl::Mascara,
         .dato = TipoDato::Numero,
         .formato = kFormatoFlete,
         .nombre = QStringLiteral("MemVar_7"),
         .ancho = 120,
         .clase = ClaseNumero::Importe},
        {.columna = QStringLiteral("Otros"),
         .titulo = QStringLiteral("Otros"),
         .control = TipoControl::Mascara,
         .dato = TipoDato::Numero,
         .formato = kFormatoFlete,
         .nombre = QStringLiteral("MemVar_11"),
         .ancho = 120,
         .clase = ClaseNumero::Importe,
         .teclas = {.enter = Salto{R::kObs, 0}, .abajo = Salto{R::kObs, 0}}},
        {.columna = QStringLiteral("ObservacionesRec"),
         .titulo = QStringLiteral("Observaciones"),
         .nombre = QStringLiteral("MemVar_12"),
         .ancho = 420,
         .navega = false},
    };
    c.lineas = {
        {.columna = QStringLiteral("CodigoItem"),
         .titulo = QStringLiteral("Código Item"),
         .largo = 12,
         .nombre = QStringLiteral("MemVar_8"),
         .ancho = 100,
         .etiqueta = QStringLiteral("SubLabel8"),
         .anchoEtiqueta = 200,
         .teclas = {.enter = Salto{R::kEste, 0}}},
        {.columna = QStringLiteral("Bodega"),
         .titulo = QStringLiteral("Codigo Bodega "),
         .largo = 2,
         .nombre = QStringLiteral("MemVar_13"),
         .ancho = 40,
         .browse = QStringLiteral("Bodegas"),
         .etiqueta = QStringLiteral("SubLabel13"),
         .anchoEtiqueta = 120,
         .teclas = {.enter = Salto{R::kEste, 0}}},
        {.columna = QStringLiteral("CantidadPedida"),
         .titulo = QStringLiteral("Pedido"),
         .dato = TipoDato::Numero,
         .nombre = QStringLiteral("MemVar_9"),
         .ancho = 90,
         .clase = ClaseNumero::Cantidad,
         .teclas = {.enter = Salto{R::kEste, 0}}},
        {.titulo = QStringLiteral("Recibido"),
         .dato = TipoDato::Numero,
         .nombre = QStringLiteral("SubLabel9"),
         .ancho = 90,
         .soloLectura = true,
         .clase = ClaseNumero::Cantidad,
         .graba = false},
        {.columna = QStringLiteral("CantidadRecibida"),
         .titulo = QStringLiteral("Este Pedido"),
         .dato = TipoDato::Numero,
         .nombre = QStringLiteral("MemVar_10"),
         .ancho = 90,
         .clase = ClaseNumero::Cantidad,
         .teclas = {.enter = Salto{R::kBodega, 1}, .abajo = Salto{R::kBodega, 1}}},
    };
    c.n = R::kUltimaLinea;
    c.visibles = 13;
    c.paso = 12;
    c.filaStock = {.item = R::kItem,
                   .bodega = R::kBodega,
                   .cantidad = R::kEste,
                   .textoNoAutorizado = textos::kBodegaNoAutorizadaRecepcion};
    c.filtros = {
        .nombre = QStringLiteral("Combo2"),
        .entradas = {QStringLiteral("TODAS"), QStringLiteral("RECEPCIONADAS"),
                     QStringLiteral("ACTUALIZADAS")},
        .condiciones = {QString(), QStringLiteral("Estado = 'RE'"), QStringLiteral("Estado = 'AC'")}};
    c.navegaAlFiltrar = QStringLiteral("Bottom");
    c.estadoImprime = QString();
    c.nombreBarraEstado = QStringLiteral("Bar1");
    c.panelCreador = QStringLiteral("Usuario");
    c.columnaAutorizo = QStringLiteral("UsuarioAutorizo");
    c.columnaEntrega = QString();
    c.prefijoAutorizo = QStringLiteral("AUTORIZO: ");
    c.avisoNoExiste = QString();
    c.porUsuario = false;
    c.reusaBlanco = false;
    c.nuevo = false;
    c.preguntaAnulacion = textos::kPreguntaBorrado;
    return c;
}

}  // namespace

ComprasRecepcion::ComprasRecepcion()
    : VentanaDocumento(configuracion(), std::make_unique<RecepcionStore>(Conexion())) {
    SSCommand1 =
        AgregaBoton(QStringLiteral("SSCommand1"), QStringLiteral("Actualizar"), [this] { Actualiza(); });
    SSCommand1->hide();
    SSCommand2 = AgregaBoton(QStringLiteral("SSCommand2"), QStringLiteral("Equivalencias"),
                             [] { Ventanas::instancia<Equivalencias>()->MuestraModal(); });
    // Rows moved by Ctrl+I or Ctrl+D leave the refusals' marks behind.
    grilla()->teclaPropia = [this](int, int, int tecla, Qt::KeyboardModifiers mods) {
        if ((mods & Qt::ControlModifier) && (tecla == Qt::Key_I || tecla == Qt::Key_D)) QuitaMarcas();
        return false;
    };
    auto* flete = qobject_cast<QLineEdit*>(campo(kFleteProveedor));
    connect(flete, &QLineEdit::textChanged, this, [this] { AjustaTercero(); });
    const QStringList iniciales = {QStringLiteral("ESTADO"), QStringLiteral("USUARIO"),
                                   QStringLiteral("AUTORIZO")};
    const QStringList claves = {QStringLiteral("Estado"), QStringLiteral("Usuario"),
                                QStringLiteral("Autorizo")};
    for (int k = 0; k < claves.size(); ++k) panel(claves[k])->setText(iniciales[k]);
    // The order number box is the document's number.
    if (auto* l = findChild<QLabel*>(QStringLiteral("Label1")))
        l->setText(QStringLiteral("Número Documento"));
}

qint64 ComprasRecepcion::numeroOrden() const { return MemVar_1->text().trimmed().toLongLong(); }

bool ComprasRecepcion::RecepcionNueva() const {
    return !Mostrado() || Mostrado()->encabezado.isEmpty() || Mostrado()->segunda.isNull();
}

// ------------------------------------------------------------ activation

void ComprasRecepcion::showEvent(QShowEvent* e) {
    VentanaDocumento::showEvent(e);
    RevisaTrm();
}

void ComprasRecepcion::RevisaTrm() {
    // With a second currency the window works only on a day with its exchange rate.
    if (!recepciones().pideTrm() || recepciones().hayTrm(Hoy())) return;
    Mensaje(textos::kSinTrm, QString(), QMessageBox::Ok, QMessageBox::Information, this);
    QTimer::singleShot(0, this, &QWidget::close);
}

void ComprasRecepcion::MuestraInicial() {
    const auto d = recepciones().ultima();
    MuestraDocumento(d);
    if (!d) LoadValores();
}

// ------------------------------------------------------------ display

void ComprasRecepcion::LoadValores() {
    GrillaLineas* g = grilla();
    QuitaMarcas();
    g->ponLineas({});
    if (!Mostrado()) return;
    const DocumentoMostrado& d = *Mostrado();
    const QList<FilaRecepcion> filas =
        RecepcionNueva() ? recepciones().filasOrden(d.numero, textoCampo(kFactura).trimmed())
                         : recepciones().filasRecepcion(d.numero, d.segunda.toString());
    Db& db = store().db();
    const bool nueva = RecepcionNueva();
    for (int r = 0; r < filas.size() && r < g->filasCreadas(); ++r) {
        const FilaRecepcion& f = filas[r];
        g->fijaTexto(kItem, r, f.item);
        g->fijaTexto(kBodega, r, f.bodega);
        g->fija(kPedido, r, f.pedida);
        g->fija(kRecibido, r, f.recibido);
        g->fija(kEste, r, f.este);
        const auto it = BuscaItemBodega(db, f.item);
        g->etiqueta(kItem, r)->setText(it ? it->descripcion : QString());
        g->etiqueta(kItem, r)->setToolTip(it ? it->descripcion : QString());
        g->etiqueta(kBodega, r)->setText(NombreBodega(db, f.bodega).value_or(QString()));
        QVariantMap ocultos = f.ocultos;
        if (nueva) ocultos.insert(kPropuesta, f.este);
        g->fijaOculto(r, ocultos);
        g->ponCeldaCerrada(kEste, r, !f.abierta);
    }
}

void ComprasRecepcion::AlMostrar(const DocumentoMostrado& d) {
    const QString estado = d.estado();
    const bool recepcion = !d.segunda.isNull();
    const bool enCurso = estado == QLatin1String("RE") || estado == QLatin1String("IN");
    if (enCurso || estado == QLatin1String("AC") || estado == QLatin1String("AN")) {
        SSCommand1->setVisible(recepcion && estado == QLatin1String("RE") &&
                               VerificaAcceso(nullptr, QStringLiteral("PuedeVerRC"), 1));
        SSCommand2->setVisible(enCurso);
        PonHabilitado(Tbar->boton(QStringLiteral("Imprimir")),
                      estado == QLatin1String("RE") || estado == QLatin1String("AC"));
    }
    // A reception names who posted it; an order row who authorised the order.
    const QString quien = d.texto(recepcion ? QStringLiteral("UsuarioAutorizo") : QStringLiteral("Autorizo"));
    QString autorizo = QStringLiteral("AUTORIZO: ") + quien;
    const int k = d.encabezado.indexOf(QStringLiteral("FechaAutorizo"));
    if (k >= 0 && !d.encabezado.isNull(k))
        autorizo += QLatin1Char(' ') + TextoFechaCampo(leeFecha(d.encabezado.value(k)), true);
    panel(QStringLiteral("Autorizo"))->setText(autorizo);
    AjustaTercero();
}

void ComprasRecepcion::AjustaTercero() {
    // A supplier's freight leaves no freight to a third party; what the
    // third party's boxes hold stays and is saved.
    const bool libre = LeeNumero(textoCampo(kFleteProveedor)).value_or(0) <= 0;
    campo(kTercero)->setEnabled(libre);
    campo(kFleteTercero)->setEnabled(libre);
}

// ------------------------------------------------------------ the boxes

bool ComprasRecepcion::RevisaNumero(const QString& texto) {
    const qint64 orden = texto.trimmed().toLongLong();
    const auto r = recepciones().revisaOrden(orden);
    const bool existe = !r || r->texto != textos::kOrdenNoExiste;
    if (existe && !(r && r->mensaje)) {
        const QString nit = recepciones().proveedorOrden(orden);
        fijaTextoCampo(kProveedor, nit);
        QString nombre;
        RegistroTabla::Descripcion(store().db(), QStringLiteral("Proveedores"), QStringLiteral("Nit"),
                                   QStringLiteral("Razonsocial"), nit, &nombre);
        subLabel(kProveedor)->setText(nombre);
    }
    if (r) MuestraRechazo(*r);
    // The lines come when the invoice is given.
    return false;
}

void ComprasRecepcion::dejaOrden() {
    const QString t = MemVar_1->text().trimmed();
    const auto& m = Mostrado();
    // Leaving the box shows no other reception (the invoice does that): the
    // order shown asks nothing and keeps what was typed. Nor does an order
    // that is missing or may not be received: it replaces nothing, so its
    // refusal is said and every box keeps what it shows.
    if (!m || t != QString::number(m->numero)) {
        // An empty box is looked up as order 0.
        if (const auto r = recepciones().revisaOrden(t.toLongLong()); r && r->detiene) {
            RevisaNumero(t);
            return;
        }
        bool descartados = false;
        if (HayCambios() && !ConfirmaSalida(&descartados)) {
            // The user stays on the reception shown, back in its order number.
            MemVar_1->setText(QString::number(m->numero));
            MemVar_1->setFocus(Qt::OtherFocusReason);
            return;
        }
        if (descartados) {
            // Dropped edits leave the screen: no later save writes them.
            DescartaCambios();
            MemVar_1->setText(t);
        }
    }
    RevisaNumero(t);
}

bool ComprasRecepcion::AsientaOrden() {
    if (Mostrado() && MemVar_1->text().trimmed() == QString::number(Mostrado()->numero)) return false;
    dejaOrden();
    return true;
}

void ComprasRecepcion::MuestraRechazo(const RechazoRecepcion& r) {
    using D = RechazoRecepcion::Donde;
    if (r.donde == D::Orden) {
        if (r.mensaje)
            Mensaje(r.texto, QString(), QMessageBox::Ok, QMessageBox::Information, this);
        else
            MuestraAviso(MemVar_1, r.texto);
        if (r.foco) MemVar_1->setFocus(Qt::OtherFocusReason);
        return;
    }
    const int f = r.donde == D::Item ? kItem : kBodega;
    grilla()->muestraFila(r.fila);
    grilla()->MuestraAviso(grilla()->campo(f, r.fila), r.texto);
    grilla()->enfoca(f, r.fila);
}

void ComprasRecepcion::CampoDejado(int i) {
    if (i == kFactura && !navegando_) dejaFactura();
}

void ComprasRecepcion::dejaFactura() {
    QWidget* caja = campo(kFactura);
    const QString escrita = textoCampo(kFactura);
    const QString factura = escrita.trimmed();
    if (factura.isEmpty()) {
        MuestraAviso(caja, textos::kFacturaEnBlanco);
        caja->setFocus(Qt::OtherFocusReason);
        return;
    }
    const qint64 orden = numeroOrden();
    const auto& m = Mostrado();
    if (m && !m->segunda.isNull() && m->numero == orden &&
        MismoTextoClave(factura, m->segunda.toString().trimmed()) && HayCambios()) {
        // The reception shown, edited: nothing is read again, the user's
        // edits stay. Unedited, it is shown again as it stands now (its
        // state, the rights of this moment, what is pending).
        grabarComoMostrado();
        return;
    }
    // An order number left missing or refused replaces nothing: the edits
    // stay, unasked, on the reception shown, and the order is said again.
    if (m && m->numero != orden && HayCambios())
        if (const auto r = recepciones().revisaOrden(orden); r && r->detiene) {
            MuestraAviso(MemVar_1, r->texto);
            grabarComoMostrado();
            return;
        }
    // Another invoice replaces the lines: edits are asked about first, on
    // the reception they were made on.
    if (HayCambios()) {
        const QString numero = MemVar_1->text();
        fijaTextoCampo(kFactura, m->segunda.toString());
        bool descartados = false;
        if (!ConfirmaSalida(&descartados)) {
            // The user stays on the reception shown, back in its invoice.
            grabarComoMostrado();
            caja->setFocus(Qt::OtherFocusReason);
            return;
        }
        if (descartados) DescartaCambios();
        MemVar_1->setText(numero);
        fijaTextoCampo(kFactura, escrita);
    }
    if (const auto d = recepciones().lee(orden, factura)) {
        MuestraDocumento(d);
        return;
    }
    // A new reception: what the boxes show is proposed for it.
    DocumentoMostrado nuevo;
    nuevo.numero = orden;
    nuevo.segunda = factura;
    FijaMostrado(nuevo);
    okFind->hide();
    okNew->show();
    PonHabilitado(Tbar->boton(QStringLiteral("Grabar")), true);
    grilla()->ponModo(GrillaLineas::Modo::Edicion);
    panel(QStringLiteral("Estado"))->setText(QStringLiteral("ESTADO: Ingresado"));
    panel(QStringLiteral("Usuario"))->setText(QStringLiteral("USUARIO: ") + Login);
    panel(QStringLiteral("Autorizo"))->setText(QStringLiteral("AUTORIZO: "));
    SSCommand1->hide();
    SSCommand2->show();
    LoadValores();
    // The proposal is what the new reception stands for until the user types.
    TomaMostrado();
}

void ComprasRecepcion::ProponeLlegada() {
    auto* llegada = qobject_cast<QDateTimeEdit*>(campo(kLlegada));
    ProponeCampo(llegada, [llegada] { llegada->setDateTime(Ahora()); });
}

bool ComprasRecepcion::eventFilter(QObject* o, QEvent* e) {
    if (o == MemVar_1 && e->type() == QEvent::FocusOut) {
        // The order number box is the reception's own: another order is
        // checked, not shown, and an empty box is order 0.
        const auto razon = static_cast<QFocusEvent*>(e)->reason();
        if (!dejandoOrden_ && razon != Qt::ActiveWindowFocusReason && razon != Qt::PopupFocusReason) {
            const QScopedValueRollback<bool> dejando(dejandoOrden_, true);
            Protege(this, [&] { dejaOrden(); });
        }
        return QMainWindow::eventFilter(o, e);
    }
    if (o == campo(kFactura) && e->type() == QEvent::FocusIn) {
        PonHabilitado(Tbar->boton(QStringLiteral("Grabar")), false);
        if (textoCampo(kFactura).isEmpty()) fijaTextoCampo(kFactura, QStringLiteral("ND"));
    } else if (o == campo(kLlegada) && e->type() == QEvent::FocusIn) {
        // Each visit of the arrival date proposes this moment.
        ProponeLlegada();
    } else if (o == campo(kFactura) && e->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent*>(e)->key();
        if (tecla == Qt::Key_Down || tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
            ProponeLlegada();
            campo(kFleteProveedor)->setFocus(Qt::TabFocusReason);
            return true;
        }
    }
    return VentanaDocumento::eventFilter(o, e);
}

bool ComprasRecepcion::ExcedePendiente(int i) const {
    const GrillaLineas* g = grilla();
    const double pedido = g->valor(kPedido, i).toDouble();
    const double este = g->valor(kEste, i).toDouble();
    // For a stored reception "Recibido" counts this invoice too.
    const double otras =
        g->valor(kRecibido, i).toDouble() - g->oculto(i).value(RecepcionStore::kCargada).toDouble();
    return este > RecepcionStore::Pendiente(pedido, otras) + 1e-9;
}

void ComprasRecepcion::CampoLineaDejado(int f, int i) {
    if (f != kEste) return;
    GrillaLineas* g = grilla();
    // Returns to a supplier are another document: nothing is received below zero.
    QString rechazo;
    if (g->valor(kEste, i).toDouble() < 0)
        rechazo = textos::kRecibidaNegativa;
    else if (ExcedePendiente(i))
        rechazo = textos::kRecibidaMayor;
    if (rechazo.isEmpty()) {
        MarcaRechazo(i, QString());
        return;
    }
    g->MuestraAviso(g->campo(kEste, i), rechazo);
    g->fijaTexto(kEste, i, QStringLiteral("0"));
    g->enfoca(kEste, i);
}

bool ComprasRecepcion::Grabable() const {
    // Whether the reception shown may be saved, whatever "Grabar" shows
    // while the invoice box is being settled; an order reached by
    // navigation is no reception yet. A new reception is saved by whoever
    // works in the window, a stored one only with its full right.
    const auto& d = Mostrado();
    if (!d || d->segunda.isNull()) return false;
    if (RecepcionNueva()) return TieneDerecho(kPermiso);
    return store().editable(d->estado()) && TieneDerecho(kPermiso, true);
}

void ComprasRecepcion::grabarComoMostrado() {
    // As the show or the new reception left it.
    PonHabilitado(Tbar->boton(QStringLiteral("Grabar")), RecepcionNueva() || Grabable());
}

void ComprasRecepcion::DescartaCambios() {
    if (!RecepcionNueva() || !Mostrado() || Mostrado()->segunda.isNull()) {
        VentanaDocumento::DescartaCambios();
        return;
    }
    // A new reception stands for its proposal: the boxes as proposed, the
    // order's lines with what is pending.
    ReponeMostrado();
    LoadValores();
    TomaMostrado();
}

std::optional<ItemBodega> ComprasRecepcion::BuscaItemFila(const QString& item) const {
    QString descripcion;
    if (!RegistroTabla::Descripcion(store().db(), QStringLiteral("Catalogo"), QStringLiteral("CodigoItem"),
                                    QStringLiteral("Descripcion"), item, &descripcion))
        return std::nullopt;
    return ItemBodega{.descripcion = descripcion};
}

QVariant ComprasRecepcion::ValorOculto(int fila, const QString& columna) const {
    const QVariantMap ocultos = grilla()->oculto(fila);
    // A row typed by hand (inserted or cleared) stands for no order line.
    if (columna == QLatin1String("IdxIdCompra") && !ocultos.contains(columna)) return -1;
    return ocultos.value(columna);
}

QString ComprasRecepcion::FuenteBrowse(int i, int* tipo) const {
    if (i != kFactura) return VentanaDocumento::FuenteBrowse(i, tipo);
    // The order's invoices; the order number is a number the box admits only.
    *tipo = 2;
    return QStringLiteral(
               "Select Factura, FechaLlegada, ObservacionesRec From Recepciones Where Numerodoc=") +
           QString::number(numeroOrden());
}

// ------------------------------------------------------------ actions

bool ComprasRecepcion::Asentado() {
    if (AsientaOrden()) return false;
    const QString factura = textoCampo(kFactura).trimmed();
    if (!Mostrado() || Mostrado()->segunda.isNull() || factura.isEmpty()) {
        // An order reached by navigation: the invoice decides the reception.
        MuestraAviso(campo(kFactura), textos::kFacturaEnBlanco);
        campo(kFactura)->setFocus(Qt::OtherFocusReason);
        return false;
    }
    if (factura.compare(Mostrado()->segunda.toString().trimmed(), Qt::CaseInsensitive) != 0) {
        dejaFactura();
        return false;
    }
    return true;
}

void ComprasRecepcion::Graba() {
    if (!Asentado()) return;
    // A new reception is saved with access to the window, a stored one only
    // with its full right.
    if (!TieneDerecho(kPermiso, !RecepcionNueva())) {
        Mensaje(QString::fromUtf8(kSinDerecho), QString(), QMessageBox::Ok, QMessageBox::Warning, this);
        return;
    }
    recepciones().olvidaRechazo();
    if (!SaveValores()) {
        if (const auto r = recepciones().ultimoRechazo();
            r && r->donde == RechazoRecepcion::Donde::Cantidad) {
            MuestraCantidadRechazada(*r);
            return;
        }
    }
    MemVar_1->setFocus(Qt::OtherFocusReason);
}

void ComprasRecepcion::MuestraCantidadRechazada(const RechazoRecepcion& r) {
    GrillaLineas* g = grilla();
    const DocumentoMostrado& d = *Mostrado();
    const bool nueva = RecepcionNueva();
    // What the order's other invoices hold now of each order line: another
    // workstation may have taken what the grid showed pending.
    const QMap<int, double> otras = recepciones().recibidoOtras(d.numero, d.segunda.toString().trimmed());
    for (int i = 0; i < g->filasCreadas(); ++i) {
        if (!g->lineaLlena(i)) continue;
        const QVariantMap ocultos = g->oculto(i);
        const QVariant k = ocultos.value(QStringLiteral("IdxIdCompra"));
        // A row typed by hand stands for no order line: it stays as typed.
        // A row's order line is the one it was loaded with, wherever Ctrl+I
        // and Ctrl+D have moved it since.
        if (!k.isValid() || k.isNull() || k.toInt() < 0) continue;
        const int linea = k.toInt();
        // For a stored reception "Recibido" counts this invoice's line too.
        const double recibido =
            otras.value(linea) + (nueva ? 0.0 : ocultos.value(RecepcionStore::kCargada).toDouble());
        g->fija(kRecibido, i, recibido);
        // A quantity the window proposed (not typed) becomes what is pending now.
        if (!nueva || !ocultos.contains(kPropuesta) ||
            std::abs(g->valor(kEste, i).toDouble() - ocultos.value(kPropuesta).toDouble()) > 1e-9)
            continue;
        const double pedido = g->valor(kPedido, i).toDouble();
        const double pendiente = RecepcionStore::Pendiente(pedido, recibido);
        g->fija(kEste, i, pendiente);
        QVariantMap propuesta = ocultos;
        propuesta.insert(kPropuesta, pendiente);
        g->fijaOculto(i, propuesta);
        g->ponCeldaCerrada(kEste, i, std::abs(pedido - recibido) < 1e-9);
    }
    QuitaMarcas();
    const QList<int> filas = r.filas.isEmpty() ? QList<int>{r.fila} : r.filas;
    for (int i : filas)
        if (i >= 0 && i < g->filasCreadas()) MarcaRechazo(i, r.texto);
    const int fila = std::clamp(r.fila, 0, g->filasCreadas() - 1);
    g->muestraFila(fila);
    g->MuestraAviso(g->campo(kEste, fila), r.texto);
    g->enfoca(kEste, fila);
}

void ComprasRecepcion::MarcaRechazo(int i, const QString& texto) {
    QWidget* caja = grilla()->campo(kEste, i);
    if (!caja || caja->toolTip() == texto) return;
    caja->setToolTip(texto);
    caja->setStyleSheet(texto.isEmpty() ? QString() : QStringLiteral("color: red;"));
}

void ComprasRecepcion::QuitaMarcas() {
    GrillaLineas* g = grilla();
    for (int i = 0; i < g->filasCreadas(); ++i) MarcaRechazo(i, QString());
}

bool ComprasRecepcion::RevisaGrabar() {
    Lineas lineas;
    if (!LineasGrilla(&lineas)) return false;
    if (const auto r = recepciones().revisaGrabar(numeroOrden(), lineas, Login)) {
        MuestraRechazo(*r);
        return false;
    }
    return true;
}

void ComprasRecepcion::Borra() {
    if (!Asentado()) return;
    if (RecepcionNueva() || !store().editable(Mostrado()->estado())) return;
    if (!TieneDerecho(kPermiso, true)) {
        Mensaje(QString::fromUtf8(kSinDerecho), QString(), QMessageBox::Ok, QMessageBox::Warning, this);
        return;
    }
    if (!Pregunta(textos::kPreguntaBorrado, textos::kTituloBorrado, this)) return;
    try {
        recepciones().borra(*Mostrado());
    } catch (const RegistroCambiado& e) {
        MuestraErrorCambio(e);
        return;
    } catch (const DbError&) {
        Mensaje(textos::kErrorBorrado, QString(), QMessageBox::Ok, QMessageBox::Warning, this);
        return;
    }
    MuestraInicial();
}

void ComprasRecepcion::Navega(const QString& clave) {
    // An empty order box stands for order 0.
    if (MemVar_1->text().trimmed().isEmpty()) MemVar_1->setText(QStringLiteral("0"));
    const QScopedValueRollback<bool> navegando(navegando_, true);
    VentanaDocumento::Navega(clave);
}

void ComprasRecepcion::Foto() {
    // The reception's picture is kept under the order number and the invoice.
    AdjuntaFotoDocumento(MemVar_1->text().trimmed(), textoCampo(kFactura).trimmed(), this);
}

// ------------------------------------------------------------ posting

bool ComprasRecepcion::MontosComoGuardados() {
    QVariantMap valores;
    if (!ValoresEncabezado(&valores)) return false;
    for (const char* c : {"ValorFleteProveedor", "ValorFleteTerceros", "Otros"}) {
        const QString columna = QString::fromLatin1(c);
        const double caja = valores.value(columna).toDouble();
        const double guardado = Mostrado()->encabezado.value(columna).toDouble();
        if (std::abs(caja - guardado) > 1e-9) {
            Mensaje(textos::kCambiosSinGrabar, QString(), QMessageBox::Ok, QMessageBox::Information, this);
            return false;
        }
    }
    return true;
}

void ComprasRecepcion::Actualiza() {
    if (!Asentado() || RecepcionNueva()) return;
    // The right is asked where the posting runs, not only by showing the button.
    if (!VerificaAcceso(nullptr, QStringLiteral("PuedeVerRC"), 1)) {
        Mensaje(QString::fromUtf8(kSinDerecho), QString(), QMessageBox::Ok, QMessageBox::Warning, this);
        return;
    }
    if (Mostrado()->estado() == QLatin1String("RE") && !MontosComoGuardados()) return;
    SSCommand1->setEnabled(false);
    {
        Reloj reloj;
        PosteaMostrado(QStringLiteral("RE"), [this] {
            try {
                recepciones().Postea(*Mostrado(), Login, Ahora());
            } catch (const PosteoRechazado& e) {
                // Nothing was written: the reception stays received.
                Mensaje(e.texto, QString(), QMessageBox::Ok, QMessageBox::Information, this);
            }
        });
    }
    SSCommand1->setEnabled(true);
    MemVar_1->setFocus(Qt::OtherFocusReason);
}

// ------------------------------------------------------------ print and notice

void ComprasRecepcion::Imprime() {
    if (!Asentado() || RecepcionNueva()) return;
    const DocumentoMostrado d = *Mostrado();
    try {
        recepciones().CreaTablasImpresion(d.numero, d.segunda.toString().trimmed());
    } catch (const DbError& e) {
        Mensaje(
            QStringLiteral(" se presento un error en el Query de Recepcion") + QStringLiteral("\n") + e.texto,
            QString(), QMessageBox::Ok, QMessageBox::Warning, this);
        return;
    }
    ImprimeReporte(QStringLiteral("SQLRecepcion.Rpt"),
                   {QStringLiteral("US='") + Login + QLatin1Char('\''),
                    QStringLiteral("BO='") + d.estado() + QLatin1Char('\'')},
                   1, this);
    if (Mensaje(QStringLiteral("Confirme si desea enviar un correo de anuncio de llegada"),
                QStringLiteral("E-mail llegada "), QMessageBox::Yes | QMessageBox::No, QMessageBox::Question,
                this) != QMessageBox::Yes)
        return;
    AnunciaLlegada();
}

void ComprasRecepcion::AnunciaLlegada() {
    const QList<AvisoLlegada> avisos = recepciones().AvisosLlegada();
    if (avisos.isEmpty()) return;
    const CorreoSetup setup = LeeCorreoSetup(Login);
    if (setup.dominio.isEmpty()) {
        Mensaje(TextoSinDominio(), QStringLiteral("E-mail llegada "), QMessageBox::Ok, QMessageBox::Warning,
                this);
        return;
    }
    QList<MensajeCorreo> mensajes;
    for (const AvisoLlegada& a : avisos)
        mensajes.append(
            {.para = a.usuario + QLatin1Char('@') + setup.dominio, .asunto = a.asunto, .texto = a.texto});
    QStringList errores;
    {
        Reloj reloj;
        errores = Correo(setup.correo).envia(mensajes);
    }
    // Every requester that was not told, and why; the others were.
    QStringList faltan;
    for (int k = 0; k < errores.size(); ++k)
        if (!errores[k].isEmpty())
            faltan << avisos[k].usuario + QStringLiteral(" (") + mensajes[k].para + QStringLiteral("): ") +
                          errores[k];
    if (!faltan.isEmpty())
        Mensaje(QStringLiteral("No se envio el anuncio de llegada a:\n") + faltan.join(QLatin1Char('\n')),
                QStringLiteral("E-mail llegada "), QMessageBox::Ok, QMessageBox::Warning, this);
}

}  // namespace korva
