#include "requisitions/Requisiciones.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QDateTimeEdit>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>

#include "compartidas/Anulaciones.h"
#include "comun/ControlReporte.h"
#include "comun/Estado.h"
#include "comun/Rutinas.h"
#include "comun/Setup.h"
#include "comun/Textos.h"
#include "patterns/BarraRegistro.h"
#include "patterns/EstadoRegistro.h"
#include "patterns/GrillaLineas.h"
#include "patterns/VentanaReporte.h"
#include "platform/Mantenimiento.h"
#include "platform/Mensajes.h"
#include "platform/Reloj.h"
#include "requisitions/IntercambioRequisicion.h"
#include "stock/EstadoItem.h"
#include "stock/Existencias.h"

namespace korva {

namespace {

// Header fields, in tab order.
enum Encabezado {
    kPrioridad = 0,
    kFecha = 1,
    kDestino = 2,
    kTipoDocumento = 3,
    kDocumentoDos = 4,
    kTipoRq = 5,
    kAutoriza = 6,
    kObservaciones = 7
};

const QString kIN = QStringLiteral("IN");
const QString kAU = QStringLiteral("AU");
const QString kAC = QStringLiteral("AC");
const QString kAN = QStringLiteral("AN");
const QString kOT = QStringLiteral("OT");
const QString kDerecho = QStringLiteral("PuedeVerRQ");
const QString kAvisoNoExiste = QStringLiteral("Para Crear un Nuevo Documento, Presione Boton NUEVO");
const QString kNoPendiente = QStringLiteral("La linea ya no esta pendiente, Verifique");
const QString kNoPropia = QStringLiteral("La Requisicion pertenece a otro Usuario, Verifique");

ConfigDocumento configuracion() {
    ConfigDocumento c;
    c.ventana = QStringLiteral("Requisiciones");
    c.titulo = QStringLiteral("Requisiciones");
    c.permiso = QStringLiteral("Frm051");
    c.derechoVerTodos = kDerecho;
    c.codigoAnulacion = QStringLiteral("RQ");
    c.tipoFoto = QStringLiteral("RQ");
    c.tooltipNumero = QStringLiteral("Pulse Nuevo para agregar Registros");
    c.avisoReuso = QStringLiteral("Utilice la Requisicion que se encuentra en blanco pulse la tecla ENTER");
    c.encabezado = {
        {.columna = QStringLiteral("Prioridad"),
         .titulo = QStringLiteral("Prioridad"),
         .control = TipoControl::Lista,
         .nombre = QStringLiteral("MemVar_2"),
         .ancho = 120},
        {.columna = QStringLiteral("FechaProceso"),
         .titulo = QStringLiteral("Fecha"),
         .control = TipoControl::FechaSel,
         .dato = TipoDato::Fecha,
         .formato = QStringLiteral("yyyy/MM/dd"),
         .nombre = QStringLiteral("MemVar_3"),
         .ancho = 120},
        {.columna = QStringLiteral("Destino"),
         .titulo = QStringLiteral("Destino"),
         .largo = 10,
         .nombre = QStringLiteral("MemVar_4"),
         .tooltip = QStringLiteral("Pulse \"F4\" para Buscar el Destino"),
         .ancho = 100,
         .tablaRelacionada = QStringLiteral("Destinos"),
         .claveRelacionada = QStringLiteral("CodigoDestino"),
         .descripcionRelacionada = QStringLiteral("Descripcion"),
         .browse = QStringLiteral("Destinos"),
         .mayusculas = true},
        {.columna = QStringLiteral("TipoDocumento"),
         .titulo = QStringLiteral("Tipo Documento"),
         .control = TipoControl::Lista,
         .nombre = QStringLiteral("Combo1"),
         .ancho = 100,
         .listaTabla = QStringLiteral("TiposDocumentos.Documento")},
        {.columna = QStringLiteral("DocumentoDos"),
         .titulo = QStringLiteral("Segundo Documento"),
         .largo = 10,
         .nombre = QStringLiteral("MemVar_5"),
         .ancho = 100},
        {.columna = QStringLiteral("Nacional"),
         .titulo = QStringLiteral("Tipo de Requisición"),
         .control = TipoControl::Lista,
         .nombre = QStringLiteral("Combo3"),
         .tooltip = QStringLiteral("Se Utiliza para clasificar la Requisicion "),
         .ancho = 150},
        {.columna = QStringLiteral("Autorizador"),
         .titulo = QStringLiteral("Autoriza"),
         .control = TipoControl::Lista,
         .nombre = QStringLiteral("Combo4"),
         .ancho = 150},
        {.columna = QStringLiteral("Observaciones"),
         .titulo = QStringLiteral("Observaciones"),
         .control = TipoControl::Memo,
         .nombre = QStringLiteral("MemVar_10"),
         .ancho = 420,
         .navega = false},
    };
    c.lineas = {
        {.columna = QStringLiteral("CodigoItem"),
         .titulo = QStringLiteral("Código y Descripción Item"),
         .largo = 12,
         .nombre = QStringLiteral("MemVar_6"),
         .ancho = 100,
         .browse = QStringLiteral("ExCatalogo"),
         .etiqueta = QStringLiteral("SubLabel6"),
         .anchoEtiqueta = 200},
        {.columna = QStringLiteral("Existencia"),
         .titulo = QStringLiteral("Existencias"),
         .dato = TipoDato::Numero,
         .nombre = QStringLiteral("SubLabel7"),
         .ancho = 90,
         .soloLectura = true,
         .clase = ClaseNumero::Cantidad,
         .graba = false},
        {.columna = QStringLiteral("Cantidad"),
         .titulo = QStringLiteral("Cantidad"),
         .dato = TipoDato::Numero,
         .nombre = QStringLiteral("MemVar_7"),
         .ancho = 80,
         .clase = ClaseNumero::Cantidad},
        {.columna = QStringLiteral("EnRQ"),
         .titulo = QStringLiteral("  Otras Requisiciones"),
         .nombre = QStringLiteral("MemVar_8"),
         .ancho = 150,
         .soloLectura = true,
         .graba = false},
        {.columna = QStringLiteral("EnCO"),
         .titulo = QStringLiteral("Otras  Compras"),
         .nombre = QStringLiteral("MemVar_9"),
         .ancho = 150,
         .soloLectura = true,
         .graba = false},
        {.titulo = QStringLiteral("Estados RQ/Item"),
         .nombre = QStringLiteral("MemVar_11"),
         .ancho = 130,
         .soloLectura = true,
         .graba = false},
        {.columna = QStringLiteral("Observaciones"),
         .titulo = QStringLiteral("Observacion Item"),
         .largo = 255,
         .nombre = QStringLiteral("MemVar_12"),
         .ancho = 200},
    };
    c.n = Requisiciones::kUltimaLinea;
    c.menuEquivalencias = QStringLiteral("Equivalencia");
    c.nombreMenuEquivalencias = QStringLiteral("epop");
    c.filtros = {
        .entradas = {QStringLiteral("TODAS"), QStringLiteral("AUTORIZADAS"), QStringLiteral("SIN AUTORIZAR")},
        .condiciones = {QString(), QStringLiteral("Estado = 'AU'"), QStringLiteral("Estado = 'IN'")}};
    return c;
}

QString columna(const DocumentoMostrado& d, const char* nombre) {
    const int k = d.encabezado.indexOf(QLatin1String(nombre));
    return k < 0 ? QString() : d.encabezado.value(k).toString().trimmed();
}

QString TextoValor(const QVariant& v) { return v.isNull() ? QString() : v.toString().trimmed(); }

}  // namespace

Requisiciones::Requisiciones()
    : VentanaDocumento(configuracion(), std::make_unique<RequisicionesStore>(Conexion())) {
    QWidget* marco = Contenido()->parentWidget();
    oNuevo->setObjectName(QStringLiteral("SSCommand1"));
    Label8 = new QLabel(marco);
    Label8->setObjectName(QStringLiteral("Label8"));
    Label9 = new QLabel(marco);
    Label9->setObjectName(QStringLiteral("Label9"));
    Label9->hide();
    Label12 = new QLabel(QStringLiteral("ANULADO"), marco);
    Label12->setObjectName(QStringLiteral("Label12"));
    Label12->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
    Label12->hide();
    SSCommand2 = new QPushButton(QStringLiteral("Importar"), marco);
    SSCommand2->setObjectName(QStringLiteral("SSCommand2"));
    SSCommand3 = new QPushButton(QStringLiteral("Exportar"), marco);
    SSCommand3->setObjectName(QStringLiteral("SSCommand3"));
    connect(SSCommand2, &QPushButton::clicked, this, [this] { Protege(this, [&] { Importar(); }); });
    connect(SSCommand3, &QPushButton::clicked, this, [this] { Protege(this, [&] { Exportar(); }); });
    xLista2 = new QCheckBox(QStringLiteral("Lista Maestra  "), marco);
    xLista2->setObjectName(QStringLiteral("xLista2"));
    xLista2->setToolTip(QStringLiteral("Trae una lista de repuestos desde un archivo existente "));
    Combo2 = new QComboBox(marco);
    Combo2->setObjectName(QStringLiteral("Combo2"));
    Combo2->hide();
    Combo2->installEventFilter(this);
    connect(xLista2, &QCheckBox::toggled, this, [this](bool v) { Protege(this, [&] { muestraListas(v); }); });
    connect(Combo2, &QComboBox::activated, this,
            [this](int k) { Protege(this, [&] { CopiaLista(Combo2->itemData(k).toString()); }); });
    for (QWidget* w :
         {static_cast<QWidget*>(Label8), static_cast<QWidget*>(Label9), static_cast<QWidget*>(Label12),
          static_cast<QWidget*>(SSCommand2), static_cast<QWidget*>(SSCommand3),
          static_cast<QWidget*>(xLista2), static_cast<QWidget*>(Combo2)})
        Contenido()->addWidget(w);
    Label10->setStyleSheet(QStringLiteral("font-weight: bold;"));

    // The three lists of the settings file, each with its own message when it cannot be read.
    const QString setup = QString::fromLatin1(kArchivoSetup);
    const struct {
        int campo;
        const char* seccion;
        const char* error;
    } listas[] = {{kTipoRq, "[TIPOSREQ]", "Error al Cargar Archivo de setup"},
                  {kPrioridad, "[PRIORIDADES]", "Error al Cargar Archivo de setup PRIORIDADES"},
                  {kAutoriza, "[AUTORIZARQ]", "Error al Cargar Archivo de setup AUTORIZARQ"}};
    for (const auto& l : listas)
        if (!CargaListaSetup(setup, qobject_cast<QComboBox*>(campo(l.campo)), QString::fromLatin1(l.seccion),
                             true))
            Mensaje(TextoFallaSetup(QString::fromLatin1(l.error), QString::fromLatin1(l.seccion)), QString(),
                    QMessageBox::Ok, QMessageBox::Information, this);
    Protege(this, [&] {
        asociada_ = EstaAsociadaKORVA(Conexion());
        if (asociada_) mantenimiento_ = AbreMantenimientoAsociado(Conexion());
    });
    xLista2->setVisible(asociada_);
}

Requisiciones::~Requisiciones() = default;

qint64 Requisiciones::CreaDocumento() {
    return rqs().Crea(Login, Ahora(), textoCampo(kPrioridad), textoCampo(kTipoRq), textoCampo(kAutoriza));
}

bool Requisiciones::PuedeCambiar() const {
    if (!Mostrado()) return false;
    return columna(*Mostrado(), "Usuario").compare(Login, Qt::CaseInsensitive) == 0 ||
           VerificaAcceso(nullptr, kDerecho, 1);
}

// ------------------------------------------------------------ display

void Requisiciones::AlMostrar(const DocumentoMostrado& d) {
    const QString estado = d.estado();
    const bool veTodos = VerificaAcceso(nullptr, kDerecho, 1);
    const bool propia = columna(d, "Usuario").compare(Login, Qt::CaseInsensitive) == 0;
    // An authorised requisition still takes its header; a posted one only
    // from a holder of the right; an annulled one from nobody. Never another
    // user's without the right.
    const bool cambia = estado != kAN && (propia || veTodos) && (estado != kAC || veTodos);
    PonHabilitado(Tbar->boton(QStringLiteral("Grabar")), cambia);
    PonHabilitado(Tbar->boton(QStringLiteral("Borrar")), cambia);
    PonHabilitado(Tbar->boton(QStringLiteral("Imprimir")), true);
    SSCommand2->setEnabled(estado == kIN && cambia);
    SSCommand3->setEnabled(estado == kAU && cambia);
    Label12->setVisible(estado == kAN);
    static const QMap<QString, QString> palabras = {{kIN, QStringLiteral("INGRESADO")},
                                                    {kAU, QStringLiteral("AUTORIZADO")},
                                                    {kAC, QStringLiteral("ACTUALIZADO")},
                                                    {kAN, QStringLiteral("ANULADO")}};
    if (palabras.contains(estado)) Label10->setText(palabras.value(estado));
    Label10->setVisible(true);
    Label8->setText(columna(d, "Usuario"));
    Label9->hide();
    if (const auto destino = rqs().BuscaDestino(columna(d, "Destino")))
        MaquinaDestino = destino->maquina.isEmpty() ? QStringLiteral(" ") : destino->maquina;
    panel(QStringLiteral("Autorizo"))
        ->setText(QStringLiteral("AUTORIZO: ") + columna(d, "Autorizo") + QLatin1Char(' ') +
                  TextoValor(d.encabezado.value(QStringLiteral("FechaAutorizo"))));

    GrillaLineas* g = grilla();
    for (int i = 0; i < d.lineas.size() && i <= kUltimaLinea; ++i) {
        const QString item = g->texto(kItem, i);
        if (const auto descripcion = rqs().DescripcionAlmacen(item)) {
            g->etiqueta(kItem, i)->setText(*descripcion);
            g->etiqueta(kItem, i)->setToolTip(*descripcion);
            figuras(i);
        } else {
            g->fija(kExistencia, i, QVariant());
            g->campo(kExistencia, i)->setToolTip(QString());
        }
        g->fijaTexto(kEnRQ, i, ListaRqPendientes(item, d.numero));
        g->fijaTexto(kEnCO, i, ListaOcPendientes(item, 0));
        g->fijaTexto(kEstadoRq, i, EstadoItemRq(item, d.numero));
        g->ponFilaLectura(i, !RequisicionesStore::LineaAbierta(d, i));
    }
}

void Requisiciones::figuras(int i) {
    GrillaLineas* g = grilla();
    const auto f = RequisicionesStore::FigurasItem(g->texto(kItem, i), Mostrado() ? Mostrado()->numero : 0);
    g->fija(kExistencia, i, f.existencia);
    g->campo(kExistencia, i)->setToolTip(QStringLiteral("Disponibles ==> ") + QString::number(f.disponibles));
    g->fijaTexto(kEnRQ, i, f.enRQ);
    g->fijaTexto(kEnCO, i, f.enCO);
}

// ------------------------------------------------------------ header fields

void Requisiciones::CampoDejado(int i) {
    if (i == kDestino) revisaDestino();
    if (i == kDocumentoDos) revisaSegundoDocumento();
}

void Requisiciones::revisaDestino() {
    const auto destino = rqs().BuscaDestino(textoCampo(kDestino).trimmed());
    if (destino) MaquinaDestino = destino->maquina.isEmpty() ? QStringLiteral(" ") : destino->maquina;
}

void Requisiciones::revisaSegundoDocumento() {
    const QString numero = textoCampo(kDocumentoDos).trimmed();
    if (numero.isEmpty() || !asociada_ || textoCampo(kTipoDocumento).trimmed() != kOT) return;
    QWidget* caja = campo(kDocumentoDos);
    bool esNumero = false;
    const qint64 n = numero.toLongLong(&esNumero);
    Consulta ot;
    if (!mantenimiento_ || !esNumero || !mantenimiento_->busca(ot, kOT, QStringLiteral("PrimaryKey"), {n}) ||
        !ot.next()) {
        MuestraAviso(caja, textos::kRequiereRelacionado);
        caja->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (!ot.texto(QStringLiteral("FechaCierre")).trimmed().isEmpty()) {
        MuestraAviso(caja, QStringLiteral("Esta OT ya esta Cerrada, Verifique"));
        caja->setFocus(Qt::OtherFocusReason);
    }
    if (ot.texto(QStringLiteral("Maquina"))
            .trimmed()
            .compare(MaquinaDestino.trimmed(), Qt::CaseInsensitive) != 0) {
        MuestraAviso(caja, QStringLiteral("Esta OT no Corresponde a esta Maquina , Verifique"));
        caja->setFocus(Qt::OtherFocusReason);
        return;
    }
    Label9->setText(ot.texto(QStringLiteral("Descripcion")));
    Label9->show();
}

void Requisiciones::Browse() {
    // F4 in the second-document number: the open work orders of the destination's machine.
    if (QApplication::focusWidget() == campo(kDocumentoDos)) {
        if (!asociada_ || !mantenimiento_ || textoCampo(kTipoDocumento).trimmed() != kOT) return;
        QMenu menu(this);
        menu.setObjectName(QStringLiteral("ListaOT"));
        for (qint64 n : mantenimiento_->otAbiertas(MaquinaDestino.trimmed()))
            menu.addAction(QString::number(n));
        if (QAction* a = menu.exec(QCursor::pos())) {
            fijaTextoCampo(kDocumentoDos, a->text());
            revisaSegundoDocumento();
        }
        return;
    }
    VentanaDocumento::Browse();
}

// ------------------------------------------------------------ actions

bool Requisiciones::RevisaGrabar() {
    if (textoCampo(kDestino).trimmed().isEmpty() || !rqs().BuscaDestino(textoCampo(kDestino).trimmed())) {
        MuestraAviso(campo(kDestino),
                     QStringLiteral("Se requiere que el Documento tenga un Destino, Verifique"));
        campo(kDestino)->setFocus(Qt::OtherFocusReason);
        return false;
    }
    Label9->hide();
    return true;
}

void Requisiciones::Graba() {
    if (AsientaNumero()) return;
    if (!Mostrado()) {
        MuestraAviso(MemVar_1, kAvisoNoExiste);
        return;
    }
    if (!PuedeCambiar()) {
        MuestraAviso(MemVar_1, kNoPropia);
        return;
    }
    SaveValores();
}

void Requisiciones::Borra() {
    if (AsientaNumero() || !Mostrado()) return;
    if (!PuedeCambiar()) {
        MuestraAviso(MemVar_1, kNoPropia);
        return;
    }
    VentanaDocumento::Borra();
}

void Requisiciones::Imprime() {
    bool ok = false;
    const qint64 n = MemVar_1->text().trimmed().toLongLong(&ok);
    VentanaReporte::CreaTablaTrabajo(QStringLiteral("IMPREQ"), TraeQuery(QStringLiteral("Rq")),
                                     {QStringLiteral("RequisicionesDetalle.NumeroDoc = ?"), {ok ? n : 0}},
                                     QStringLiteral("ORDER BY RequisicionesDetalle.IdxId"));
    ImprimeReporte(QStringLiteral("SQLRepRequisicionES.rpt"), {}, -1, this);
}

bool Requisiciones::HayCambios() {
    if (!Mostrado()) return false;
    const DocumentoMostrado& d = *Mostrado();
    QVariantMap encabezado;
    if (!ValoresEncabezado(&encabezado)) return true;
    for (auto it = encabezado.cbegin(); it != encabezado.cend(); ++it) {
        const QVariant guardado = d.encabezado.value(it.key());
        if (it.key() == QLatin1String("Prioridad")) {
            if (RequisicionesStore::ValorPrioridad(it.value().toString()) != guardado.toInt()) return true;
        } else if (it.key() == QLatin1String("FechaProceso")) {
            if (leeFecha(it.value()).date() != leeFecha(guardado).date()) return true;
        } else if (TextoValor(it.value()) != TextoValor(guardado)) {
            return true;
        }
    }
    Lineas lineas;
    if (!LineasGrilla(&lineas)) return true;
    if (lineas.size() != d.lineas.size()) return true;
    for (qsizetype i = 0; i < lineas.size(); ++i)
        for (int k :
             {RequisicionesStore::kItem, RequisicionesStore::kCantidad, RequisicionesStore::kObservaciones})
            if (!MismoValor(lineas[i].value(k), d.lineas[i].value(k)) &&
                TextoValor(lineas[i].value(k)) != TextoValor(d.lineas[i].value(k)))
                return true;
    return false;
}

void Requisiciones::Exportar() {
    if (AsientaNumero() || !Mostrado() || Mostrado()->estado() != kAU || !PuedeCambiar()) return;
    if (HayCambios()) {
        MuestraAviso(SSCommand3, textos::kCambiosSinGrabar);
        return;
    }
    // The stored requisition, as shown: annulled lines stay out.
    const DocumentoMostrado& d = *Mostrado();
    RequisicionIntercambio r;
    r.numero = QString::number(d.numero);
    r.prioridad = QString::number(d.encabezado.value(QStringLiteral("Prioridad")).toInt());
    r.fecha =
        leeFecha(d.encabezado.value(QStringLiteral("FechaProceso"))).toString(QStringLiteral("yyyy/MM/dd"));
    r.destino = columna(d, "Destino");
    r.tipoDocumento = columna(d, "TipoDocumento");
    r.documentoDos = columna(d, "DocumentoDos");
    for (const QVariantList& l : d.lineas) {
        if (l.value(RequisicionesStore::kEstado).toString().trimmed() == kAN) continue;
        r.lineas << RequisicionIntercambio::Linea{
            l.value(RequisicionesStore::kItem).toString().trimmed(),
            TextoNumeroCampo(l.value(RequisicionesStore::kCantidad).toDouble(), ClaseNumero::Simple)};
    }
    if (!rqs().comoMostrado(d)) {
        MuestraErrorCambio(RegistroCambiado(false));
        return;
    }
    try {
        intercambio::Escribe(RutaReporte, r);
    } catch (const ErrorIntercambio& e) {
        MensajeError(e.texto, textos::kErrorDatos, this);
        return;
    }
    try {
        rqs().MarcaExportada(d);
    } catch (const DbError& e) {
        MuestraErrorCambio(e);
        return;
    }
    MuestraDeNuevo();
}

void Requisiciones::Importar() {
    if (AsientaNumero() || !Mostrado() || Mostrado()->estado() != kIN || !PuedeCambiar()) return;
    const QString archivo = DialogoAbrirArchivo(this, QStringLiteral("Importar Datos"),
                                                QStringLiteral("Archivos RQE (*.RQE)"), RutaReporte);
    if (archivo.isEmpty()) {
        MemVar_1->setFocus(Qt::OtherFocusReason);
        return;
    }
    const intercambio::Lectura l = intercambio::LeeArchivos(archivo);
    if (!l.valida()) {
        QStringList fallas;
        for (const auto& f : l.fallas) fallas << f.describe();
        MensajeError(fallas.join(QLatin1Char('\n')), textos::kErrorDatos, this);
        return;
    }
    const RequisicionIntercambio& r = l.requisicion;
    fijaTextoCampo(kPrioridad, r.prioridad);
    fijaTextoCampo(kFecha, r.fecha);
    fijaTextoCampo(kDestino, r.destino);
    fijaTextoCampo(kTipoDocumento, r.tipoDocumento);
    fijaTextoCampo(kDocumentoDos, r.documentoDos);
    if (const auto destino = rqs().BuscaDestino(r.destino)) {
        subLabel(kDestino)->setText(destino->descripcion);
    } else {
        subLabel(kDestino)->clear();
        MuestraAviso(campo(kDestino), textos::kRequiereRelacionado);
    }
    GrillaLineas* g = grilla();
    for (int i = 0; i < r.lineas.size(); ++i) {
        if (g->filaLectura(i)) {
            // A line another step owns is never replaced by a file.
            MensajeError(kNoPendiente, textos::kErrorDatos, this);
            return;
        }
    }
    for (int i = 0; i < r.lineas.size(); ++i) {
        g->fijaTexto(kItem, i, r.lineas[i].item);
        g->fijaTexto(kCantidad, i, r.lineas[i].cantidad);
        if (const auto descripcion = rqs().DescripcionAlmacen(r.lineas[i].item)) {
            g->etiqueta(kItem, i)->setText(*descripcion);
            g->etiqueta(kItem, i)->setToolTip(*descripcion);
        } else {
            g->etiqueta(kItem, i)->clear();
            g->etiqueta(kItem, i)->setToolTip(QString());
            g->MuestraAviso(g->campo(kItem, i), textos::kRequiereRelacionado);
        }
    }
    MemVar_1->setFocus(Qt::OtherFocusReason);
}

// ------------------------------------------------------------ lines

void Requisiciones::LineasCreadas() {
    GrillaLineas* g = grilla();
    g->teclaPropia = [this](int f, int i, int tecla, Qt::KeyboardModifiers mods) {
        return teclaLinea(f, i, tecla, mods);
    };
    for (int i = 0; i < g->filasCreadas(); ++i) {
        for (int f : {kExistencia, kEnRQ, kEnCO}) g->campo(f, i)->setFocusPolicy(Qt::NoFocus);
        g->campo(kItem, i)->installEventFilter(this);
        g->campo(kEstadoRq, i)->installEventFilter(this);
    }
}

bool Requisiciones::teclaLinea(int f, int i, int tecla, Qt::KeyboardModifiers mods) {
    GrillaLineas* g = grilla();
    if (mods & Qt::ControlModifier) {
        if (tecla == Qt::Key_I || tecla == Qt::Key_D) {
            // Rows that would move or go: i .. n - 1 down for an insertion, i .. n up for a deletion.
            const int hasta = tecla == Qt::Key_I ? g->n() - 1 : g->n();
            for (int k = i; k <= hasta; ++k)
                if (g->filaLectura(k)) {
                    g->MuestraAviso(g->campo(f, i), kNoPendiente);
                    return true;
                }
            return false;
        }
        if (f == kItem && tecla == Qt::Key_G) {
            EjecutaAccion(QStringLiteral("Grabar"));
            MemVar_1->setFocus(Qt::OtherFocusReason);
            return true;
        }
        return false;
    }
    if (f == kItem && tecla == Qt::Key_Escape) {
        MemVar_1->setFocus(Qt::OtherFocusReason);
        return true;
    }
    if (f == kItem && (tecla == Qt::Key_Return || tecla == Qt::Key_Enter)) {
        g->enfoca(kCantidad, i);
        return true;
    }
    return false;
}

void Requisiciones::CampoLineaDejado(int f, int i) {
    if (f == kItem) RevisaItem(i);
    if (f == kCantidad) RevisaCantidad(i);
}

void Requisiciones::RevisaItem(int i) {
    GrillaLineas* g = grilla();
    if (g->filaLectura(i)) return;
    QString item = g->texto(kItem, i);
    if (item.isEmpty()) return;
    item = BuscaEquivalencia(item).toUpper();
    g->fijaTexto(kItem, i, item);
    // Typed again below an earlier row: the row empties and the earlier one shows.
    for (int k = 0; k < i; ++k) {
        if (g->texto(kItem, k) != item) continue;
        g->LimpiaLinea(i);
        g->oMove->setValue(k);
        g->enfoca(kItem, k);
        return;
    }
    const auto it = rqs().BuscaItem(item);
    if (!it) {
        g->MuestraAviso(g->campo(kItem, i), textos::kRequiereRelacionado);
        g->etiqueta(kItem, i)->clear();
        g->fija(kExistencia, i, QVariant());
        g->campo(kExistencia, i)->setToolTip(QString());
        const qint64 n = Mostrado() ? Mostrado()->numero : 0;
        g->fijaTexto(kEnRQ, i, ListaRqPendientes(item, n));
        g->fijaTexto(kEnCO, i, ListaOcPendientes(item, 0));
        g->enfoca(kItem, i);
        return;
    }
    g->etiqueta(kItem, i)->setText(it->descripcion);
    g->etiqueta(kItem, i)->setToolTip(it->descripcion);
    figuras(i);
    if (it->desactivado) {
        g->MuestraAviso(g->campo(kItem, i),
                        QStringLiteral("Este Item se encuentra Desactivado, Vefirique con Almacen"));
        g->enfoca(kItem, i);
    }
}

void Requisiciones::RevisaCantidad(int i) {
    GrillaLineas* g = grilla();
    if (g->valor(kExistencia, i).toDouble() > 0)
        g->MuestraAviso(g->campo(kCantidad, i), QStringLiteral("Existe Saldo en Almacen, Vefirique"));
}

void Requisiciones::muestraAnulacion() {
    if (!Mostrado()) return;
    Mensaje(ObservacionAnulacion(QStringLiteral("RQ"), Mostrado()->numero), QString(), QMessageBox::Ok,
            QMessageBox::Information, this);
}

void Requisiciones::EligeEquivalencia(int i, const QString& item, const QString&) {
    if (grilla()->filaLectura(i)) return;
    grilla()->fijaTexto(kItem, i, item);
    RevisaItem(i);
    grilla()->enfoca(kCantidad, i);
}

void Requisiciones::muestraListas(bool ver) {
    Combo2->setVisible(ver);
    if (!ver || !mantenimiento_) return;
    Combo2->clear();
    // The code rides in the entry's data: no width is assumed.
    for (const auto& [codigo, descripcion] : mantenimiento_->listasMateriales())
        Combo2->addItem(codigo + QLatin1Char(' ') + descripcion, codigo);
}

void Requisiciones::CopiaLista(const QString& lista) {
    if (!mantenimiento_ || lista.isEmpty()) return;
    GrillaLineas* g = grilla();
    for (int k = 0; k <= g->n(); ++k)
        if (g->filaLectura(k)) {
            g->MuestraAviso(Combo2, kNoPendiente);
            return;
        }
    int k = 0;
    for (const auto& [item, cantidad] : mantenimiento_->lineasLista(lista)) {
        if (k > g->n()) break;
        g->fijaTexto(kItem, k, item);
        RevisaItem(k);
        g->fija(kCantidad, k, cantidad);
        ++k;
    }
    for (; k <= g->n(); ++k) g->LimpiaLinea(k);
    g->enfoca(kItem, 0);
}

bool Requisiciones::eventFilter(QObject* o, QEvent* e) {
    if (o == Combo2 && e->type() == QEvent::KeyPress) return true;  // no typing into the list
    if (o == campo(kPrioridad) && e->type() == QEvent::FocusIn && textoCampo(kPrioridad).isEmpty())
        fijaTextoCampo(kPrioridad, QStringLiteral("2"));
    int f = -1;
    const int i = grilla() ? grilla()->ubicacion(o, &f) : -1;
    if (i >= 0 && f == kEstadoRq && e->type() == QEvent::MouseButtonPress &&
        grilla()->texto(kEstadoRq, i) == QLatin1String("ANULADA")) {
        Protege(this, [&] { muestraAnulacion(); });
        return true;
    }
    return VentanaDocumento::eventFilter(o, e);
}

}  // namespace korva
