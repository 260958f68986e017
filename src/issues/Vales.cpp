#include "issues/Vales.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QCompleter>
#include <QCursor>
#include <QDateTimeEdit>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>

#include "comun/Estado.h"
#include "comun/Rutinas.h"
#include "comun/Setup.h"
#include "comun/Textos.h"
#include "comun/Ventanas.h"
#include "issues/ImpresionVale.h"
#include "patterns/EstadoRegistro.h"
#include "patterns/GrillaLineas.h"
#include "platform/Mantenimiento.h"
#include "platform/Mensajes.h"
#include "platform/Reloj.h"
#include "stock/EstadoItem.h"
#include "stock/Existencias.h"
#include "suppliers/Trasportador.h"

namespace korva {

namespace {

// Header fields, in tab order.
enum Encabezado { kFecha = 0, kDestino = 1, kTipoDocumento = 2, kDocumentoDos = 3, kObservaciones = 4 };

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
         .mayusculas = true},
        {.columna = QStringLiteral("TipoDocumento"),
         .titulo = QStringLiteral("Segundo Documento"),
         .control = TipoControl::Lista,
         .nombre = QStringLiteral("Combo1"),
         .tooltip = QStringLiteral("Se Utiliza Cuando se desea Asociar a otro Documento"),
         .ancho = 100},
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
    c.lineas = {
        {.columna = QStringLiteral("CodigoItem"),
         .titulo = QStringLiteral("Código y Descripción Item"),
         .largo = 12,
         .nombre = QStringLiteral("MemVar_5"),
         .ancho = 100,
         .browse = QStringLiteral("Con_Existencias"),
         .etiqueta = QStringLiteral("SubLabel5"),
         .anchoEtiqueta = 230},
        {.columna = QStringLiteral("Bodega"),
         .titulo = QStringLiteral("Código Bodega"),
         .nombre = QStringLiteral("MemVar_11"),
         .ancho = 40,
         .browse = QStringLiteral("Bodegas"),
         .etiqueta = QStringLiteral("SubLabel11"),
         .anchoEtiqueta = 120},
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
    c.menuEquivalencias = QStringLiteral("Equivalencia");
    c.nombreMenuEquivalencias = QStringLiteral("epop");
    c.filtros = {
        .entradas = {QStringLiteral("TODOS"), QStringLiteral("SIN AUTORIZAR"), QStringLiteral("AUTORIZADOS")},
        .condiciones = {QString(), QStringLiteral("Estado = 'IN'"), QStringLiteral("Estado = 'EN'")}};
    return c;
}

QString columna(const DocumentoMostrado& d, const char* nombre) {
    const int k = d.encabezado.indexOf(QLatin1String(nombre));
    return k < 0 ? QString() : d.encabezado.value(k).toString().trimmed();
}

}  // namespace

QWidget* AbreVales() {
    const bool abierta = Ventanas::cargada<Vales>() != nullptr;
    Vales* v = Ventanas::instancia<Vales>();
    if (abierta) v->TomaTipo(TransaccionVale);
    return v;
}

Vales::Vales()
    : VentanaDocumento(configuracion(), std::make_unique<ValesStore>(Conexion())), tipo_(TransaccionVale) {
    Label7 = new QLabel(Contenido()->parentWidget());
    Label7->setObjectName(QStringLiteral("Label7"));
    Label7->setStyleSheet(QStringLiteral("font-weight: bold;"));
    Label9 = new QLabel(Contenido()->parentWidget());
    Label9->setObjectName(QStringLiteral("Label9"));
    Label9->hide();
    SSCommand3 = new QPushButton(QStringLiteral("Autorizar Salida"), Contenido()->parentWidget());
    SSCommand3->setObjectName(QStringLiteral("SSCommand3"));
    SSCommand3->hide();
    connect(SSCommand3, &QPushButton::clicked, this, [this] { Protege(this, [&] { autorizaSalida(); }); });
    SSCommand1 = new QPushButton(QStringLiteral("Datos del Transportador"), Contenido()->parentWidget());
    SSCommand1->setObjectName(QStringLiteral("SSCommand1"));
    connect(SSCommand1, &QPushButton::clicked, this,
            [this] { Protege(this, [&] { datosTransportador(); }); });
    xLista2 = new QCheckBox(QStringLiteral("Lista Maestra"), Contenido()->parentWidget());
    xLista2->setObjectName(QStringLiteral("xLista2"));
    xLista2->setToolTip(QStringLiteral("Trae una lista de repuestos desde un archivo existente "));
    Combo2 = new QComboBox(Contenido()->parentWidget());
    Combo2->setObjectName(QStringLiteral("Combo2"));
    Combo2->hide();
    Combo2->installEventFilter(this);
    connect(xLista2, &QCheckBox::toggled, this, [this](bool v) { Protege(this, [&] { muestraListas(v); }); });
    connect(Combo2, &QComboBox::activated, this,
            [this](int k) { Protege(this, [&] { CopiaLista(Combo2->itemData(k).toString()); }); });
    for (QWidget* w :
         {static_cast<QWidget*>(Label7), static_cast<QWidget*>(Label9), static_cast<QWidget*>(SSCommand3),
          static_cast<QWidget*>(SSCommand1), static_cast<QWidget*>(xLista2), static_cast<QWidget*>(Combo2)})
        Contenido()->addWidget(w);

    // Loading: the second-document types of the settings file, the
    // maintenance system's database when the system works with it.
    auto* combo1 = qobject_cast<QComboBox*>(campo(kTipoDocumento));
    if (!CargaListaSetup(QString::fromLatin1(kArchivoSetup), combo1, QStringLiteral("[TIPOSDOCUMENTOS]"),
                         false))
        Mensaje(TextoFallaSetup(QStringLiteral("Error al Cargar Archivo de setup"),
                                QStringLiteral("[TIPOSDOCUMENTOS]")),
                QString(), QMessageBox::Ok, QMessageBox::Information, this);
    combo1->setCurrentIndex(-1);
    Protege(this, [&] {
        asociada_ = EstaAsociadaKORVA(Conexion());
        if (asociada_) mantenimiento_ = AbreMantenimientoAsociado(Conexion());
    });
    xLista2->setVisible(asociada_);
    ponTitulo(tipo_);
}

Vales::~Vales() = default;

void Vales::ponTitulo(const QString& tipo) {
    Label7->setText(ValesStore::TituloTransaccion(tipo));
    SSCommand1->setVisible(tipo == QLatin1String("TS"));
}

void Vales::TomaTipo(const QString& tipo) {
    if (tipo.isEmpty() || tipo == tipo_) return;
    tipo_ = tipo;
    ponTitulo(tipo_);
    if (isVisible()) Protege(this, [&] { ReiniciaFiltro(); });
}

Filtro Vales::FiltroPropio() const { return {QStringLiteral("Transaccion = ?"), {tipo_}}; }

qint64 Vales::CreaDocumento() { return vales().Crea(tipo_, Login, Ahora()); }

QString Vales::tipoMostrado() const { return Mostrado() ? columna(*Mostrado(), "Transaccion") : tipo_; }

// ------------------------------------------------------------ display

void Vales::AlMostrar(const DocumentoMostrado& d) {
    Label7->setText(ValesStore::TituloTransaccion(columna(d, "Transaccion")));
    Label9->hide();
    if (columna(d, "TipoDocumento") == kCD)
        if (const auto c = vales().BuscaContrato(columna(d, "DocumentoDos"))) {
            Label9->setText(c->observaciones);
            Label9->show();
        }
    const auto destino = vales().BuscaDestino(columna(d, "Destino"));
    xMaquinaDestino = destino ? destino->maquina : QString();
    OTRequerida = asociada_ && destino && destino->tipo != QLatin1String("CC");
    SSCommand3->setVisible(d.estado() == QLatin1String("IN") &&
                           VerificaAcceso(nullptr, QStringLiteral("Autoriza"), 1));

    // The lines' descriptions, names and figures; an issue asking more than
    // is available shows its quantity in red.
    GrillaLineas* g = grilla();
    const bool pinta = columna(d, "Transaccion") == QLatin1String("VS");
    for (int i = 0; i < g->filasCreadas(); ++i) {
        QLineEdit* cantidad = qobject_cast<QLineEdit*>(g->campo(kCantidad, i));
        cantidad->setStyleSheet(QString());
        if (!g->lineaLlena(i)) continue;
        const QString item = g->texto(kItem, i);
        const QString bodega = g->texto(kBodega, i);
        if (const auto it = vales().BuscaItem(item, bodega)) {
            g->etiqueta(kItem, i)->setText(it->descripcion);
            g->etiqueta(kItem, i)->setToolTip(it->descripcion);
            figuras(i);
        }
        if (const auto nombre = vales().NombreBodega(bodega)) g->etiqueta(kBodega, i)->setText(*nombre);
        if (pinta && disponible(i) < g->valor(kCantidad, i).toDouble())
            cantidad->setStyleSheet(QStringLiteral("background-color: rgb(255, 0, 0);"));
    }
}

void Vales::figuras(int i) {
    GrillaLineas* g = grilla();
    const QString item = g->texto(kItem, i);
    const QString bodega = g->texto(kBodega, i);
    if (const auto c = contrato()) {
        // The contract takes the place of the stock: contracted and remaining.
        const auto linea = c->linea(item);
        if (!linea) {
            limpiaFiguras(i);
            return;
        }
        g->fija(kExistencias, i, linea->cantidad);
        g->fija(kDisponibles, i, linea->cantidad - consumoContrato(*c, i));
        return;
    }
    const double s = ExistenciaFecha(item, bodega, Ahora());
    const double c = CantidadComprometida(item, bodega);
    g->fija(kExistencias, i, s);
    g->fija(kDisponibles, i, s + c);
}

void Vales::limpiaFiguras(int i) {
    grilla()->fija(kExistencias, i, QVariant());
    grilla()->fija(kDisponibles, i, QVariant());
}

double Vales::disponible(int i) const { return grilla()->valor(kDisponibles, i).toDouble(); }

// ------------------------------------------------------------ header fields

void Vales::CampoDejado(int i) {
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
    if (destino->tipo == QLatin1String("CC") || !asociada_) {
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
    if (mantenimiento_)
        for (qint64 n : mantenimiento_->otAbiertas(xMaquinaDestino)) ordenes << QString::number(n);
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
        if (asociada_ && OTRequerida) {
            Mensaje(QStringLiteral("Se necesita una OT asociada a la salida de almacen"), QString(),
                    QMessageBox::Ok, QMessageBox::Information, this);
            caja->setFocus(Qt::OtherFocusReason);
        }
        return;
    }
    if (tipo == kOT && asociada_) {
        const auto ot = mantenimiento_ ? ValesStore::BuscaOT(*mantenimiento_, numero) : std::nullopt;
        if (!ot) {
            MuestraAviso(caja, QStringLiteral("OT no localizada, Verifique"));
            caja->setFocus(Qt::OtherFocusReason);
            return;
        }
        if (ot->cerrada) {
            MuestraAviso(caja, QStringLiteral("Esta OT ya esta Cerrada, Verifique"));
            caja->setFocus(Qt::OtherFocusReason);
        }
        if (ot->maquina.compare(xMaquinaDestino, Qt::CaseInsensitive) == 0) {
            Label9->setText(ot->descripcion);
            Label9->show();
        } else {
            MuestraAviso(caja, QStringLiteral("Esta OT no Corresponde a esta Maquina , Verifique"));
            caja->setFocus(Qt::OtherFocusReason);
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
        if ((c->inicio.isValid() && hoy < c->inicio.date()) || (c->fin.isValid() && hoy > c->fin.date())) {
            Mensaje(QStringLiteral("Este contrato se encuentra fuera de Fechas, Verifique"), QString(),
                    QMessageBox::Ok, QMessageBox::Information, this);
            caja->setFocus(Qt::OtherFocusReason);
        } else if (!c->autorizado) {
            Mensaje(QStringLiteral("Este contrato NO esta Autorizado, Verifique"), QString(), QMessageBox::Ok,
                    QMessageBox::Information, this);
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
    if (!vales().BuscaDestino(textoCampo(kDestino).trimmed())) {
        MuestraAviso(campo(kDestino),
                     QStringLiteral("Se requiere que el Documento tenga un Destino, Verifique"));
        campo(kDestino)->setFocus(Qt::OtherFocusReason);
        return false;
    }
    // A line whose item left the contract keeps its value; the save goes on.
    if (const auto c = contrato()) {
        GrillaLineas* g = grilla();
        for (int i = 0; i < g->filasCreadas(); ++i) {
            const QString item = g->texto(kItem, i).trimmed();
            if (!g->lineaLlena(i) || c->linea(item)) continue;
            Mensaje(QStringLiteral("Error al cargar valor del Item ") + item +
                        QStringLiteral(" del contrato de Compra ") + c->numero() +
                        QStringLiteral(", Verifique"),
                    QString(), QMessageBox::Ok, QMessageBox::Information, this);
        }
    }
    Label9->hide();
    return true;
}

std::optional<ContratoVale> Vales::contrato() const {
    return ContratoVale::De(Conexion(), textoCampo(kTipoDocumento), textoCampo(kDocumentoDos));
}

double Vales::consumoContrato(const ContratoVale& c, int i) const {
    GrillaLineas* g = grilla();
    const QString item = g->texto(kItem, i).trimmed();
    double k = c.consumido(item, Mostrado() ? Mostrado()->numero : 0, ContratoVale::EstadosVigentes());
    for (int j = 0; j < g->filasCreadas(); ++j)
        if (j != i && g->lineaLlena(j) && g->texto(kItem, j).trimmed() == item)
            k += g->valor(kCantidad, j).toDouble();
    return k;
}

void Vales::Imprime() {
    if (AsientaNumero() || !Mostrado()) return;
    ImprimeVale(Mostrado()->numero, tipoMostrado(), this);
}

void Vales::datosTransportador() {
    Trasportador* t = Ventanas::instancia<Trasportador>();
    t->MuestraPara(MemVar_1->text());
}

void Vales::autorizaSalida() {
    if (AsientaNumero() || !Mostrado()) return;
    SSCommand3->setEnabled(false);
    try {
        vales().Autoriza(*Mostrado(), Login, Ahora());
    } catch (const DbError& e) {
        SSCommand3->setEnabled(true);
        MuestraErrorCambio(e);
        return;
    }
    SSCommand3->setEnabled(true);
    MuestraDeNuevo();
}

void Vales::DespuesDeAnular(const DocumentoMostrado& d) {
    // The items of an annulled work-order voucher leave that order's material list.
    if (!asociada_ || !mantenimiento_ || columna(d, "TipoDocumento") != kOT) return;
    const QString ot = columna(d, "DocumentoDos");
    for (const QVariantList& l : d.lineas) {
        const QString item = l.value(0).toString().trimmed();
        if (item.isEmpty()) break;
        if (!ValesStore::QuitaMaterialOT(*mantenimiento_, ot, item))
            Mensaje(QStringLiteral("Documento Borrado, no se localizo el Item ") + item +
                        QStringLiteral(" en ") + columna(d, "TipoDocumento") + QLatin1Char(' ') + ot,
                    QString(), QMessageBox::Ok, QMessageBox::Information, this);
    }
}

// ------------------------------------------------------------ lines

void Vales::LineasCreadas() {
    GrillaLineas* g = grilla();
    g->teclaPropia = [this](int f, int i, int tecla, Qt::KeyboardModifiers mods) {
        return teclaLinea(f, i, tecla, mods);
    };
    for (int i = 0; i < g->filasCreadas(); ++i) {
        g->campo(kExistencias, i)->setFocusPolicy(Qt::NoFocus);
        g->campo(kDisponibles, i)->setFocusPolicy(Qt::NoFocus);
        auto* item = qobject_cast<QLineEdit*>(g->campo(kItem, i));
        item->installEventFilter(this);
        // A row's figures belong to its item: typing another clears them.
        connect(item, &QLineEdit::textEdited, this, [this, i] { limpiaFiguras(i); });
    }
}

bool Vales::teclaLinea(int f, int i, int tecla, Qt::KeyboardModifiers mods) {
    GrillaLineas* g = grilla();
    if (f == kItem && (mods & Qt::ControlModifier) && tecla == Qt::Key_G) {
        EjecutaAccion(QStringLiteral("Grabar"));
        MemVar_1->setFocus(Qt::OtherFocusReason);
        return true;
    }
    if (mods & Qt::ControlModifier) return false;
    if (f == kItem && tecla == Qt::Key_Escape) {
        MemVar_1->setFocus(Qt::OtherFocusReason);
        return true;
    }
    if (f == kBodega && (tecla == Qt::Key_Return || tecla == Qt::Key_Enter)) {
        g->enfoca(kCantidad, i);
        return true;
    }
    if ((f == kItem || f == kBodega) && tecla == Qt::Key_Down) {
        if (i < g->n()) {
            g->AvanzaBarra(i);
            g->enfoca(kItem, i + 1);
        }
        return true;
    }
    if ((f == kItem || f == kBodega) && tecla == Qt::Key_Up) {
        if (i > 0) {
            g->RetrocedeBarra(i);
            g->enfoca(kItem, i - 1);
        }
        return true;
    }
    return false;
}

void Vales::CampoLineaDejado(int f, int i) {
    if (f == kItem) RevisaItem(i);
    if (f == kBodega) RevisaBodega(i);
    if (f == kCantidad) RevisaCantidad(i);
}

void Vales::RevisaItem(int i) {
    GrillaLineas* g = grilla();
    QString item = g->texto(kItem, i);
    if (item.isEmpty()) return;
    // Typed again on a later row: the row empties and the earlier one shows.
    for (int j = 0; j < i; ++j) {
        if (g->texto(kItem, j) != item) continue;
        g->LimpiaLinea(i);
        g->oMove->setValue(j);
        g->enfoca(kItem, j);
        return;
    }
    item = BuscaEquivalencia(item).toUpper();
    g->fijaTexto(kItem, i, item);
    const auto it = vales().BuscaItem(item);
    if (!it) {
        g->MuestraAviso(g->campo(kItem, i), textos::kRequiereRelacionado);
        g->fijaTexto(kBodega, i, QString());
        g->etiqueta(kItem, i)->clear();
        g->enfoca(kItem, i);
        return;
    }
    g->etiqueta(kItem, i)->setText(it->descripcion);
    if (it->desactivado) {
        g->MuestraAviso(g->campo(kItem, i),
                        QStringLiteral("Este Item se encuentra Desactivado, Vefirique con Almacen"));
        g->enfoca(kItem, i);
    }
}

void Vales::RevisaBodega(int i) {
    GrillaLineas* g = grilla();
    const QString bodega = g->texto(kBodega, i).trimmed();
    if (bodega.isEmpty()) return;
    QWidget* caja = g->campo(kBodega, i);
    const auto nombre = vales().NombreBodega(bodega);
    if (!nombre) {
        g->MuestraAviso(caja, QStringLiteral("La Bodega No Existe, Por Favor Verifique"));
        g->etiqueta(kBodega, i)->clear();
        g->enfoca(kBodega, i);
        return;
    }
    if (!vales().BodegaDeUsuario(Login, bodega)) {
        g->MuestraAviso(caja, QStringLiteral("Usuario no autorizado para Bodega, Por Favor Verifique"));
        g->fijaTexto(kBodega, i, QString());
        g->enfoca(kBodega, i);
        return;
    }
    if (const auto c = contrato(); c && !c->linea(g->texto(kItem, i))) {
        Mensaje(QStringLiteral("El item no se encuentra registrado bajo ese contrato, Verifique"), QString(),
                QMessageBox::Ok, QMessageBox::Information, this);
        g->fijaTexto(kBodega, i, QString());
        g->enfoca(kItem, i);
        return;
    }
    g->etiqueta(kBodega, i)->setText(*nombre);
    if (!vales().BuscaItem(g->texto(kItem, i), bodega)) {
        g->MuestraAviso(caja, QStringLiteral("El Item en la Bodega especificada no existe, Verifique"));
        g->enfoca(kBodega, i);
        return;
    }
    figuras(i);
}

void Vales::RevisaCantidad(int i) {
    GrillaLineas* g = grilla();
    if (const auto c = contrato()) {
        // Every type, returns too, is held to what the contract still allows;
        // the typed quantity stays for the user to correct.
        const auto linea = c->linea(g->texto(kItem, i));
        const double limite = linea ? linea->cantidad : 0;
        if (consumoContrato(*c, i) + g->valor(kCantidad, i).toDouble() <= limite) return;
        Mensaje(QStringLiteral("La cantidad excedio el limite del contrato, Verifique"), QString(),
                QMessageBox::Ok, QMessageBox::Information, this);
        g->enfoca(kCantidad, i);
        return;
    }
    const QString tipo = tipoMostrado();
    if (tipo == QLatin1String("DV")) return;  // a return takes any quantity
    if (disponible(i) >= g->valor(kCantidad, i).toDouble()) return;
    g->MuestraAviso(g->campo(kCantidad, i),
                    QStringLiteral("La Cantidad Pedida es Mayor que Saldo del Item en la Bodega, Verifique"));
    g->fija(kCantidad, i, 0);
    g->enfoca(kCantidad, i);
}

void Vales::EligeEquivalencia(int i, const QString& item, const QString& bodega) {
    GrillaLineas* g = grilla();
    g->fijaTexto(kItem, i, item);
    g->fijaTexto(kBodega, i, bodega);
    limpiaFiguras(i);
    RevisaItem(i);
    RevisaBodega(i);
    g->enfoca(kCantidad, i);
}

void Vales::muestraListas(bool ver) {
    Combo2->setVisible(ver);
    if (!ver || !mantenimiento_) return;
    // The lists are added again at each check, as they always were.
    const auto listas = mantenimiento_->listasMateriales();
    for (const auto& [codigo, descripcion] : listas)
        Combo2->addItem(codigo + QLatin1Char(' ') + descripcion, codigo);
    if (!listas.isEmpty()) Combo2->setCurrentIndex(int(Combo2->count() - listas.size()));
}

void Vales::CopiaLista(const QString& lista) {
    if (!mantenimiento_ || lista.isEmpty()) return;
    GrillaLineas* g = grilla();
    const auto lineas = mantenimiento_->lineasLista(lista);
    int k = 0;
    for (const auto& [item, cantidad] : lineas) {
        if (k > g->n()) break;
        g->fijaTexto(kItem, k, item);
        limpiaFiguras(k);
        RevisaItem(k);
        g->fija(kCantidad, k, cantidad);
        ++k;
    }
    for (; k <= g->n(); ++k) {
        g->fijaTexto(kItem, k, QString());
        g->etiqueta(kItem, k)->clear();
        g->fijaTexto(kCantidad, k, QString());
        limpiaFiguras(k);
    }
    g->enfoca(kItem, 0);
}

bool Vales::eventFilter(QObject* o, QEvent* e) {
    if (o == Combo2 && e->type() == QEvent::KeyPress) return true;  // no typing into the list
    int f = -1;
    const int i = grilla() ? grilla()->ubicacion(o, &f) : -1;
    if (i >= 0 && f == kItem) {
        if ((e->type() == QEvent::FocusIn || e->type() == QEvent::KeyPress) &&
            grilla()->modo() == GrillaLineas::Modo::Edicion)
            // A row's item changes only while its quantity is empty.
            qobject_cast<QLineEdit*>(o)->setReadOnly(!grilla()->texto(kCantidad, i).isEmpty());
    }
    return VentanaDocumento::eventFilter(o, e);
}

}  // namespace korva
