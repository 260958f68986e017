/*
 * Drives the modal window where a dispatcher delivers one voucher. AlMostrar loads each line's
 * IdxId, warehouse, authorised quantity, serial flag and stock into filas_, which runs in step
 * with the grid rows, and sets every delivered quantity to "0". Leaving a quantity or serial field
 * runs revisaCantidad or revisaSerie, which open or close "Grabar". GrabaEntrega re-reads the
 * stored voucher, re-checks every row, and then SaveValores builds the FilaEntrega list and posts
 * it through EntregaStore. "Imprimir" is enabled only after a successful posting.
 */
#include "issues/EntregaVale.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QVBoxLayout>

#include "comun/Estado.h"
#include "comun/Rutinas.h"
#include "comun/Textos.h"
#include "issues/ImpresionVale.h"
#include "patterns/BarraRegistro.h"
#include "patterns/EstadoRegistro.h"
#include "patterns/GrillaLineas.h"
#include "platform/Mensajes.h"
#include "platform/Reloj.h"
#include "stock/Existencias.h"
#include "stock/PosteoEntrega.h"

namespace korva {

namespace {

// Texts of the refusals. A Falla carrying one of these shows it as a hint at the field, unless its
// `mensaje` flag asks for a message box.
const QString kFormatoNoValido = QStringLiteral("Valor para el formato no valido");
const QString kMayorAutorizada =
    QStringLiteral("La Cantidad Despachada debe ser Menor o Igual a la autorizada, Verifique");
const QString kMenorAutorizada =
    QStringLiteral("La Cantidad Recibida no puede ser menor a la autorizada, Verifique");
const QString kExcedeContrato = QStringLiteral("La cantidad excedio el limite del contrato, Verifique");
const QString kRequiereSerie =
    QStringLiteral("Este Item requiere que le escriba una Serie o Referencia, Verifique");
const QString kRequiereDestino = QStringLiteral("Se requiere que el Documento tenga un Destino, Verifique");
constexpr double kHolgura = 1e-9;  // quantities compared as typed, not by binary noise

// Two fields change this pattern setup. The delivered column has no `columna`, and item and
// ordered quantity have `graba` false, so the grid itself stores no line value; delivered
// quantities reach the database only through SaveValores.
ConfigDocumento configuracion() {
    ConfigDocumento c;
    c.ventana = QStringLiteral("EntregaVale");
    c.titulo = QStringLiteral("Entregas");
    c.nuevo = false;
    c.navegacion = false;
    c.anulacion = false;
    c.porUsuario = false;
    c.reusaBlanco = false;
    c.avisoNoExiste = textos::kRequiereRelacionado;
    c.tituloErrorApertura = QStringLiteral("Error de Apertura");
    // Date and destination are read-only, so the dispatcher cannot change the header.
    c.encabezado = {
        {.columna = QStringLiteral("FechaProceso"),
         .titulo = QStringLiteral("Fecha"),
         .largo = 10,
         .dato = TipoDato::Fecha,
         .nombre = QStringLiteral("MemVar_2"),
         .ancho = 100,
         .soloLectura = true},
        {.columna = QStringLiteral("Destino"),
         .titulo = QStringLiteral("Destino"),
         .largo = 10,
         .nombre = QStringLiteral("MemVar_3"),
         .ancho = 100,
         .tablaRelacionada = QStringLiteral("Destinos"),
         .claveRelacionada = QStringLiteral("CodigoDestino"),
         .descripcionRelacionada = QStringLiteral("Descripcion"),
         .soloLectura = true},
    };
    c.lineas = {
        {.columna = QStringLiteral("CodigoItem"),
         .titulo = QString::fromUtf8("Código Item"),
         .largo = 12,
         .nombre = QStringLiteral("MemVar_4"),
         .ancho = 100,
         .soloLectura = true,
         .etiqueta = QStringLiteral("SubLabel4"),
         .anchoEtiqueta = 230,
         .tituloEtiqueta = QStringLiteral("Descripcion"),
         .graba = false},
        {.columna = QStringLiteral("Cantidad"),
         .titulo = QStringLiteral("Cant. Pedida"),
         .dato = TipoDato::Numero,
         .nombre = QStringLiteral("SubLabel5"),
         .ancho = 100,
         .soloLectura = true,
         .clase = ClaseNumero::Cantidad,
         .graba = false},
        // Checked by the window itself: its own hint for a text that is no number.
        {.titulo = QStringLiteral("Cant. Entreg."),
         .largo = 10,
         .nombre = QStringLiteral("MemVar_5"),
         .ancho = 100},
        {.columna = QStringLiteral("Serie"),
         .titulo = QStringLiteral("Serie"),
         .largo = 20,
         .nombre = QStringLiteral("MemVar_6"),
         .ancho = 160},
    };
    // kUltimaLinea is the last row index, not a count. filas_ holds kUltimaLinea+1 entries, one
    // per grid row, and every row loop runs up to i <= kUltimaLinea.
    c.n = EntregaVale::kUltimaLinea;
    return c;
}

// Finds a header column by name. It returns an empty string when the column is absent, so a test
// such as == "CD" is then simply false.
QString columna(const DocumentoMostrado& d, const char* nombre) {
    const int k = d.encabezado.indexOf(QLatin1String(nombre));
    return k < 0 ? QString() : d.encabezado.value(k).toString().trimmed();
}

struct Titulos {
    const char* tipo;
    const char* titulo;
    const char* autorizada;
    const char* despachada;
};
// One entry per transaction type: the window title and the headings of the authorised and
// delivered columns. A type not listed leaves the current titles in place.
constexpr Titulos kTitulos[] = {
    {"VS", "Vale de Salida", "Cantidad Ped.", "Cantidad Desp."},
    {"TS", "Traslado de Almacen", "Cantidad Trasl.", "Cantidad Recibida"},
    {"DV", "Devolucion al Almacen", "Cantidad Devuelta", "Cantidad Recibida"},
};

}  // namespace

// Label9 stays hidden until a contract voucher with a contract found is loaded. "Grabar" and
// "Imprimir" start disabled: the first opens after a passing field check, the second after a
// posting.
EntregaVale::EntregaVale()
    : VentanaDocumento(configuracion(), std::make_unique<EntregaStore>(Conexion())),
      filas_(kUltimaLinea + 1) {
    if (auto* l = findChild<QLabel*>(QStringLiteral("Label1"))) l->setText(QString::fromUtf8("Número Vale"));
    MemVar_1->setMaxLength(10);
    MemVar_1->setValidator(nullptr);  // kind 4: the window's own check words the refusal
    Label7 = new QLabel(Contenido()->parentWidget());
    Label7->setObjectName(QStringLiteral("Label7"));
    Label7->setStyleSheet(QStringLiteral("font-weight: bold;"));
    Label9 = new QLabel(Contenido()->parentWidget());
    Label9->setObjectName(QStringLiteral("Label9"));
    Label9->hide();
    Contenido()->addWidget(Label7);
    Contenido()->addWidget(Label9);
    // Grid keys are offered first to teclaFila, and its boolean answer is passed straight back to
    // the grid.
    grilla()->teclaPropia = [this](int f, int i, int tecla, Qt::KeyboardModifiers mods) {
        return teclaFila(f, i, tecla, mods);
    };
    ponGrabar(false);
    PonHabilitado(Tbar->boton(QStringLiteral("Imprimir")), false);
    // Keys without an action here.
    for (const char* k : {"Browse", "Foto"}) PonHabilitado(Tbar->boton(QString::fromLatin1(k)), false);
}

void EntregaVale::MuestraModal() { korva::MuestraModal(this); }

void EntregaVale::LineasCreadas() {
    // Any change of a delivered quantity, typed or loaded, closes the gate
    // until a check passes again.
    for (QWidget* w : grilla()->arreglo(kDespachada))
        if (auto* e = qobject_cast<QLineEdit*>(w))
            connect(e, &QLineEdit::textChanged, this, [this] { ponGrabar(false); });
}

// Sets titles from TransaccionEntrega before the window appears. AlMostrar later replaces them
// with the shown voucher's own type.
void EntregaVale::showEvent(QShowEvent* e) {
    ponTitulos(TransaccionEntrega);
    VentanaDocumento::showEvent(e);
}

// The type is compared trimmed and upper-cased, so " ts" matches "TS". The loop does not stop at a
// match, but the types are distinct, so at most one entry applies.
void EntregaVale::ponTitulos(const QString& tipo) {
    for (const Titulos& t : kTitulos) {
        if (tipo.trimmed().toUpper() != QLatin1String(t.tipo)) continue;
        Label7->setText(QString::fromLatin1(t.titulo));
        grilla()->titulo(kAutorizada)->setText(QString::fromLatin1(t.autorizada));
        grilla()->titulo(kDespachada)->setText(QString::fromLatin1(t.despachada));
    }
}

void EntregaVale::ponGrabar(bool habilitado) {
    PonHabilitado(Tbar->boton(QStringLiteral("Grabar")), habilitado);
}

// Takes any text that converts to an int. With a maximum length of 10, "9999999999" overflows int
// and gets the format hint.
bool EntregaVale::RevisaNumero(const QString& texto) {
    bool ok = false;
    texto.toInt(&ok);
    if (ok) return true;
    MuestraAviso(MemVar_1, kFormatoNoValido);
    MemVar_1->setFocus(Qt::OtherFocusReason);
    return false;
}

// tipo_ keeps the voucher's own type. revisaCantidad and ImprimeDocumento rely on it, not on
// TransaccionEntrega.
void EntregaVale::AlMostrar(const DocumentoMostrado& d) {
    Reloj r;
    tipo_ = columna(d, "Transaccion");
    ponTitulos(tipo_);
    if (auto* sub = findChild<QLabel*>(QStringLiteral("SubLabel3")); sub && sub->text().isEmpty()) {
        sub->setText(QStringLiteral("NO LOCALIZADO"));
        MuestraAviso(campo(QStringLiteral("MemVar_3")), kRequiereDestino);
    }
    // contrato_ comes from the voucher's document type and second document number. When it holds a
    // value, revisaCantidad checks against the contract line instead of the authorised quantity
    // and stock.
    contrato_ = ContratoVale::De(store().db(), columna(d, "TipoDocumento"), columna(d, "DocumentoDos"));
    if (columna(d, "TipoDocumento") == QLatin1String("CD"))
        if (const auto c = entregas().BuscaContrato(columna(d, "DocumentoDos"))) {
            Label9->setText(QStringLiteral("CONTRATO DE COMPRA POR DEMENDA ") + c->observaciones);
            Label9->show();
        }

    // The pattern has put each line's item, quantity and serial in its row
    // (lines in IdxId order, past any gap); each row keeps the rest.
    GrillaLineas* g = grilla();
    g->ponModo(GrillaLineas::Modo::Edicion);
    // Resets every row to idx -1, so rows beyond the voucher's lines are skipped by every check
    // and by the posting.
    filas_.fill(Fila{});
    const QDateTime ahora = Ahora();
    // At most kUltimaLinea+1 lines are taken. Any further line gets no row and is left out of the
    // posting.
    for (int i = 0; i < d.lineas.size() && i <= kUltimaLinea; ++i) {
        const QVariantList& l = d.lineas[i];
        Fila& f = filas_[i];
        f.idx = l.value(EntregaStore::kIdx).toInt();
        f.bodega = l.value(EntregaStore::kBodega).toString().trimmed();
        f.autorizada = l.value(EntregaStore::kCantidad).toDouble();
        const QString item = l.value(EntregaStore::kItem).toString().trimmed();
        // Stock is read once, at loading time. When the item has no catalogue row, the row keeps
        // seriable false and stock 0, so on a "VS" or "TS" voucher without a contract any positive
        // quantity fails the stock check.
        if (const auto it = entregas().ItemCatalogo(item, f.bodega)) {
            g->etiqueta(kItem, i)->setText(it->descripcion);
            f.seriable = it->seriable;
            f.existencia = ExistenciaFecha(store().db(), item, f.bodega, ahora);
        } else {
            Mensaje(QStringLiteral(" Error no se encuentra el item ") + item +
                        QStringLiteral(" en Catalogo de item"),
                    QString(), QMessageBox::Ok, QMessageBox::Information, this);
        }
        // Filling "0" fires textChanged, which closes "Grabar". The dispatcher must leave a
        // quantity field that passes before "Grabar" opens.
        g->fijaTexto(kDespachada, i, QStringLiteral("0"));
    }
    ponGrabar(false);
}

// ------------------------------------------------------------ checks

EntregaVale::Resultado EntregaVale::revisaCantidad(int i, bool alGrabar, Falla* falla) const {
    // Checks run in this order: number format, then by type. "DV" refuses only less than
    // authorised, and more passes. A type other than "DV", "VS" or "TS" passes with any number.
    const auto q = LeeNumero(grilla()->texto(kDespachada, i));
    if (!q) {
        *falla = {kFormatoNoValido};
        return Resultado::Falla;
    }
    const Fila& f = filas_[i];
    const QString tipo = tipo_.toUpper();
    if (tipo == QLatin1String("DV")) {
        if (*q < f.autorizada - kHolgura) {
            *falla = {kMenorAutorizada};
            return Resultado::Falla;
        }
        return Resultado::Pasa;
    }
    if (tipo != QLatin1String("VS") && tipo != QLatin1String("TS")) return Resultado::Pasa;
    if (contrato_) {
        const QString item = grilla()->texto(kItem, i).trimmed();
        const auto linea = contrato_->linea(item);
        // Off the contract: no limit to hold it to. The field check leaves
        // "Grabar" closed without a word; the posting keeps the line's value.
        if (!linea) return alGrabar ? Resultado::Pasa : Resultado::Callado;
        // Adds what consumido reports for the item under state "AC" to the typed quantity. With a
        // limit of 10 and 7 used, typing 4 gives 11 and is refused with a message box; typing 3
        // gives 10 and passes.
        const double usado = contrato_->consumido(item, 0, {QStringLiteral("AC")});
        if (usado + *q > linea->cantidad + kHolgura) {
            *falla = {kExcedeContrato, true};
            return Resultado::Falla;
        }
        return Resultado::Pasa;
    }
    // Without a contract, the authorised quantity is checked before stock. With 5 authorised, 3 in
    // stock and 4 typed, the stock message is shown.
    if (*q > f.autorizada + kHolgura) {
        *falla = {kMayorAutorizada};
        return Resultado::Falla;
    }
    if (*q > f.existencia + kHolgura) {
        *falla = {PosteoEntrega::MensajeSinSaldo()};
        return Resultado::Falla;
    }
    return Resultado::Pasa;
}

// When a field is left, a serial-requiring row with no serial is refused even at quantity 0. At
// saving, an unreadable quantity counts as 0 and needs no serial.
std::optional<EntregaVale::Falla> EntregaVale::revisaSerie(int i, bool alGrabar) const {
    if (!filas_[i].seriable || !grilla()->texto(kSerie, i).trimmed().isEmpty()) return std::nullopt;
    // At saving, only what is handed out needs its serial.
    if (alGrabar && LeeNumero(grilla()->texto(kDespachada, i)).value_or(0) <= 0) return std::nullopt;
    return Falla{kRequiereSerie};
}

// The row is scrolled into view first, so the field that takes the focus is visible.
void EntregaVale::muestraFalla(int f, int i, const Falla& falla) {
    GrillaLineas* g = grilla();
    g->muestraFila(i);
    if (falla.mensaje)
        Mensaje(falla.texto, QString(), QMessageBox::Ok, QMessageBox::Information, this);
    else
        g->MuestraAviso(g->campo(f, i), falla.texto);
    g->enfoca(f, i);
}

// Callado leaves "Grabar" as it is; the text change has already closed it. A serial check never
// opens or closes "Grabar".
void EntregaVale::CampoLineaDejado(int f, int i) {
    // Rows of no voucher shown (a number typed that none has) check nothing.
    if (!Mostrado() || filas_[i].idx < 0) return;
    if (f == kDespachada) {
        Falla falla;
        switch (revisaCantidad(i, false, &falla)) {
            case Resultado::Pasa:
                ponGrabar(true);
                break;
            case Resultado::Falla:
                ponGrabar(false);
                muestraFalla(f, i, falla);
                break;
            case Resultado::Callado:
                break;
        }
    } else if (f == kSerie) {
        if (const auto falla = revisaSerie(i, false)) muestraFalla(f, i, *falla);
    }
}

// ------------------------------------------------------------ keys

bool EntregaVale::teclaFila(int f, int i, int tecla, Qt::KeyboardModifiers mods) {
    // Rows stand for their lines: nothing inserts or removes one here.
    if ((mods & Qt::ControlModifier) && (tecla == Qt::Key_I || tecla == Qt::Key_D)) return true;
    // Enter in the serial field moves to the next row's delivered quantity. On the last row it is
    // still consumed, and nothing moves.
    if (f == kSerie && (tecla == Qt::Key_Return || tecla == Qt::Key_Enter)) {
        if (i < kUltimaLinea) {
            grilla()->AvanzaBarra(i);
            grilla()->enfoca(kDespachada, i + 1);
        }
        return true;
    }
    return false;
}

// Return, Enter or Down in the voucher-number field jump to the first delivered quantity. Every
// other key and object goes to the base filter.
bool EntregaVale::eventFilter(QObject* o, QEvent* e) {
    if (o == MemVar_1 && e->type() == QEvent::KeyPress) {
        const int k = static_cast<QKeyEvent*>(e)->key();
        if (k == Qt::Key_Return || k == Qt::Key_Enter || k == Qt::Key_Down) {
            // Row 0 comes back into view before it takes the focus.
            grilla()->oMove->setValue(0);
            grilla()->enfoca(kDespachada, 0);
            return true;
        }
    }
    return VentanaDocumento::eventFilter(o, e);
}

// ------------------------------------------------------------ posting and print

void EntregaVale::GrabaEntrega() {
    // A number typed and not yet confirmed is shown first: nothing is
    // posted into a voucher whose rows are not the ones on screen.
    if (AsientaNumero() || !Mostrado()) return;
    // The voucher is re-read from storage, so one posted or removed since it was loaded is refused
    // before any row check.
    const qint64 numero = Mostrado()->numero;
    const auto guardado = store().lee(numero);
    if (!guardado) {
        Mensaje(PosteoEntrega::MensajeNoEncontrado(numero), QString(), QMessageBox::Ok,
                QMessageBox::Information, this);
        return;
    }
    if (guardado->estado() != QLatin1String("EN")) {
        Mensaje(PosteoEntrega::MensajeYaPosteado(), QString(), QMessageBox::Ok, QMessageBox::Information,
                this);
        return;
    }
    // Every row passes its field rules, not only the last one left.
    GrillaLineas* g = grilla();
    // The first failing row stops the loop. Quantity is checked before serial, and rows with no
    // line or no item are skipped.
    for (int i = 0; i <= kUltimaLinea; ++i) {
        if (filas_[i].idx < 0 || g->texto(kItem, i).trimmed().isEmpty()) continue;
        Falla falla;
        if (revisaCantidad(i, true, &falla) == Resultado::Falla) {
            ponGrabar(false);
            muestraFalla(kDespachada, i, falla);
            return;
        }
        if (const auto s = revisaSerie(i, true)) {
            ponGrabar(false);
            muestraFalla(kSerie, i, *s);
            return;
        }
    }
    // "Grabar" is closed before posting, and neither outcome reopens it; only a later passing
    // field check does.
    ponGrabar(false);
    SaveValores();
}

// Rows are sent with the IdxId from loading, the authorised quantity, and the serial as typed,
// untrimmed.
bool EntregaVale::SaveValores() {
    if (!Mostrado()) return false;
    const qint64 numero = Mostrado()->numero;
    GrillaLineas* g = grilla();
    QList<FilaEntrega> entrega;
    for (int i = 0; i <= kUltimaLinea; ++i) {
        const Fila& f = filas_[i];
        if (f.idx < 0 || g->texto(kItem, i).trimmed().isEmpty()) continue;
        const auto q = LeeNumero(g->texto(kDespachada, i));
        if (!q) {  // never posted as 0: the quantity is refused where it stands
            muestraFalla(kDespachada, i, {kFormatoNoValido});
            return false;
        }
        entrega << FilaEntrega{f.idx, g->texto(kItem, i).trimmed(), *q, g->texto(kSerie, i), f.autorizada};
    }
    PosteoEntrega::Respuesta r;
    try {
        Reloj reloj;
        r = entregas().PosteaEntrega(numero, entrega, Login);
    } catch (const DbError& e) {
        MensajeError(e.texto, textos::kErrorDatos, this);
        return false;
    }
    // Maps the refused line's IdxId back to its row. A stock refusal on a known row appears as a
    // hint at that quantity; every other refusal, or an IdxId below 0, gets a message box.
    if (r.resultado != PosteoEntrega::Resultado::Posteado) {
        int fila = -1;
        for (int i = 0; i <= kUltimaLinea && r.idx >= 0; ++i)
            if (filas_[i].idx == r.idx) fila = i;
        if (r.resultado == PosteoEntrega::Resultado::SinSaldo && fila >= 0)
            muestraFalla(kDespachada, fila, {r.mensaje});
        else
            Mensaje(r.mensaje, QString(), QMessageBox::Ok, QMessageBox::Information, this);
        return false;
    }
    // Warnings come only after a successful posting, each in its own box.
    for (const QString& aviso : r.avisos)
        Mensaje(aviso, QString(), QMessageBox::Ok, QMessageBox::Information, this);
    // The rows keep what was delivered; the panels show the posted state, and
    // the voucher can be printed.
    RefrescaEstado();
    PonHabilitado(Tbar->boton(QStringLiteral("Imprimir")), true);
    return true;
}

// A typed number not yet confirmed is shown first. The print uses the voucher's own type, which
// picks the report in ImprimeVale.
void EntregaVale::ImprimeDocumento() {
    if (AsientaNumero() || !Mostrado()) return;
    ImprimeVale(Mostrado()->numero, tipo_, this);
}

}  // namespace korva
