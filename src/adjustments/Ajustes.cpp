#include "adjustments/Ajustes.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>

#include "comun/ControlReporte.h"
#include "comun/Estado.h"
#include "comun/Rutinas.h"
#include "comun/Setup.h"
#include "comun/Textos.h"
#include "patterns/BarraRegistro.h"
#include "patterns/GrillaLineas.h"
#include "platform/Mensajes.h"
#include "platform/Reloj.h"
#include "stock/EstadoItem.h"
#include "stock/Existencias.h"
#include "stock/ItemBodega.h"

namespace korva {

namespace {

enum Encabezado { kFecha = 0, kObservacion = 1, kTipoAjuste = 2 };

const QString kTiposPermitidos =
    QStringLiteral("Los Tipos permitidos solo son C para Credito y D para Debitos");

ConfigDocumento configuracion() {
    ConfigDocumento c;
    c.ventana = QStringLiteral("Ajustes");
    c.titulo = QStringLiteral("Ajustes al Inventario y Devoluciones a Proveedores");
    c.permiso = QStringLiteral("Frm047");
    c.codigoAnulacion = QStringLiteral("AJ");
    c.tipoFoto = QStringLiteral("AJ");
    c.preguntaAnulacion =
        QStringLiteral("Esta seguro de Anular el Registro \r\nLas relaciones si las hay seran borradas");
    c.tooltipNumero = QStringLiteral("Click en El Boton Nuevo para agregar nuevo Registro ==>");
    c.encabezado = {
        {.columna = QStringLiteral("Fecha"),
         .titulo = QStringLiteral("Fecha"),
         .control = TipoControl::FechaSel,
         .dato = TipoDato::Fecha,
         .tipo = 8,
         .nombre = QStringLiteral("MemVar_2"),
         .ancho = 150},
        {.columna = QStringLiteral("Observacion"),
         .titulo = QStringLiteral("Observación"),
         .largo = 255,
         .nombre = QStringLiteral("MemVar_3"),
         .tooltip = QStringLiteral("Se Detalla la Justificacion del Ajuste"),
         .ancho = 420},
        {.columna = QStringLiteral("Tipo"),
         .titulo = QStringLiteral("Tipo de Ajuste"),
         .control = TipoControl::Lista,
         .nombre = QStringLiteral("Combo1"),
         .ancho = 200},
    };
    c.lineas = {
        {.columna = QStringLiteral("Tipo"),
         .titulo = QStringLiteral("C-D"),
         .largo = 1,
         .nombre = QStringLiteral("MemVar_4"),
         .tooltip = QStringLiteral("Digite C para Creditos y D para Debitos"),
         .ancho = 30,
         .mayusculas = true,
         .teclas = {.escape = true, .grabar = true}},
        {.columna = QStringLiteral("Referencia"),
         .titulo = QStringLiteral("Referencia y Descripcion"),
         .largo = 15,
         .nombre = QStringLiteral("MemVar_5"),
         .tooltip = QStringLiteral("Pulse F4 para buscar el Item"),
         .ancho = 110,
         .browse = QStringLiteral("ExCatalogo"),
         .etiqueta = QStringLiteral("SubLabel5"),
         .anchoEtiqueta = 200},
        {.columna = QStringLiteral("Bodega"),
         .titulo = QStringLiteral("    Bodega"),
         .largo = 2,
         .nombre = QStringLiteral("MemVar_8"),
         .tooltip = QStringLiteral("Pulse F4 para buscar la Bodega"),
         .ancho = 40,
         .browse = QStringLiteral("Bodegas"),
         .etiqueta = QStringLiteral("SubLabel8"),
         .anchoEtiqueta = 120,
         .teclas = {.enter = Salto{Ajustes::kCantidad, 0},
                    .abajo = Salto{Ajustes::kItem, 1},
                    .arriba = Salto{Ajustes::kItem, -1}}},
        {.titulo = QStringLiteral("Existencias"),
         .dato = TipoDato::Numero,
         .nombre = QStringLiteral("SubLabel6"),
         .ancho = 90,
         .soloLectura = true,
         .clase = ClaseNumero::Cantidad,
         .graba = false},
        {.titulo = QStringLiteral("Disponibles"),
         .dato = TipoDato::Numero,
         .nombre = QStringLiteral("SubLabel7"),
         .ancho = 90,
         .soloLectura = true,
         .clase = ClaseNumero::Cantidad,
         .graba = false},
        {.columna = QStringLiteral("Cantidad"),
         .titulo = QStringLiteral("Cantidad"),
         .dato = TipoDato::Numero,
         .nombre = QStringLiteral("MemVar_6"),
         .tooltip = QStringLiteral("Se digita la cantidad que se va ajustar"),
         .ancho = 90,
         .clase = ClaseNumero::Cantidad},
        {.columna = QStringLiteral("Valor"),
         .titulo = QStringLiteral("Valor"),
         .dato = TipoDato::Numero,
         .nombre = QStringLiteral("MemVar_7"),
         .tooltip = QStringLiteral("Se Digita el valor del Item"),
         .ancho = 110,
         .clase = ClaseNumero::Importe,
         .teclas = {.enter = Salto{Ajustes::kTipo, 1},
                    .abajo = Salto{Ajustes::kCantidad, 1},
                    .arriba = Salto{Ajustes::kCantidad, -1}}},
    };
    c.n = Ajustes::kUltimaLinea;
    // An item may stand on several rows: a credit and a debit of it.
    c.filaStock = {.item = Ajustes::kItem,
                   .bodega = Ajustes::kBodega,
                   .cantidad = Ajustes::kCantidad,
                   .valor = Ajustes::kValor,
                   .existencias = Ajustes::kExistencias,
                   .disponibles = Ajustes::kDisponibles,
                   .itemFijoConCantidad = true,
                   .textoNoAutorizado = textos::kBodegaNoAutorizadaAjuste};
    c.autoriza = {.nombre = QStringLiteral("SSCommand3"),
                  .texto = QStringLiteral("Autorizar Ajuste"),
                  .derecho = QStringLiteral("AutorizaAjustes")};
    c.filtros = {
        .nombre = QStringLiteral("Combo2"),
        .entradas = {QStringLiteral("AUTORIZADAS"), QStringLiteral("SIN AUTORIZAR"), QStringLiteral("TODAS")},
        .condiciones = {QStringLiteral("Estado = 'AU'"), QStringLiteral("Estado = 'IN'"), QString()}};
    c.estadoImprime = QString();
    c.columnaCreador = QStringLiteral("Usuario");
    c.columnaHoraCreador = QStringLiteral("FechaProceso");
    c.columnaAutorizo = QStringLiteral("UsuarioAutorizo");
    c.columnaFechaAutorizo = QStringLiteral("FechaAutorizo");
    // Every adjustment is reached from every workstation, and each "Nuevo"
    // makes a new one.
    c.porUsuario = false;
    c.reusaBlanco = false;
    return c;
}

}  // namespace

Ajustes::Ajustes() : VentanaDocumento(configuracion(), std::make_unique<AjustesStore>(Conexion())) {
    Label10->setObjectName(QStringLiteral("Label9"));
    oBar->setObjectName(QStringLiteral("Bar1"));
    // The filter list opens on "TODAS", filtering nothing.
    {
        const QSignalBlocker sin(Combo5);
        Combo5->setCurrentIndex(Combo5->findText(QStringLiteral("TODAS")));
    }
    SSCommand3 = botonAutoriza;
    SSCommand1 = AgregaBoton(QStringLiteral("SSCommand1"), QStringLiteral("Actualizar"),
                             [this] { ActualizaKardex(); });
    SSCommand1->setEnabled(false);
    if (!cargaTipos())
        Mensaje(TextoFallaSetup(QStringLiteral("Error al Cargar Setup AJSUTESTIPOS"),
                                QStringLiteral("[TIPOSAJUSTES]")),
                QString(), QMessageBox::Ok, QMessageBox::Information, this);
}

bool Ajustes::cargaTipos() {
    auto* combo1 = qobject_cast<QComboBox*>(campo(kTipoAjuste));
    return CargaListaSetup(QString::fromLatin1(kArchivoSetup), combo1, QStringLiteral("[TIPOSAJUSTES]"),
                           true);
}

qint64 Ajustes::CreaDocumento() {
    for (int i = 0; i < grilla()->filasCreadas(); ++i) grilla()->LimpiaLinea(i);
    if (!cargaTipos())
        Mensaje(TextoFallaSetup(QStringLiteral("Error al Cargar Setup AJSUTESTIPOS"),
                                QStringLiteral("[TIPOSAJUSTES]")),
                QString(), QMessageBox::Ok, QMessageBox::Information, this);
    return ajustes().Crea(Login, textoCampo(kTipoAjuste), Ahora());
}

// ------------------------------------------------------------ display

void Ajustes::AlMostrar(const DocumentoMostrado& d) {
    const QString estado = d.estado();
    // The tree's authoriser only: the window's own button writes other columns.
    QString autorizo = QStringLiteral("AUTORIZO: ") + d.texto(QStringLiteral("UsuarioAutorizo"));
    const int k = d.encabezado.indexOf(QStringLiteral("FechaAutorizo"));
    if (k >= 0 && !d.encabezado.isNull(k))
        autorizo += QLatin1Char(' ') + TextoFechaCampo(leeFecha(d.encabezado.value(k)), true);
    panel(QStringLiteral("Autorizo"))->setText(autorizo);
    panel(QStringLiteral("Entrega"))->clear();
    SSCommand1->setEnabled(estado == QLatin1String("AU") &&
                           VerificaAcceso(nullptr, QStringLiteral("PuedeVerJD"), 1));
}

// ------------------------------------------------------------ actions

void Ajustes::ActualizaKardex() {
    if (AsientaNumero() || !Mostrado() || Mostrado()->estado() != QLatin1String("AU")) return;
    // The posting costs the stored lines: a grid that differs from them is
    // refused rather than posted as something the stock never counts.
    if (!GrillaComoGuardada()) return;
    SSCommand1->setEnabled(false);
    try {
        Reloj r;
        ajustes().Postea(*Mostrado());
    } catch (const EstadoDistinto& e) {
        MensajeError(e.texto, textos::kErrorDatos, this);
        MuestraDeNuevo();
        return;
    } catch (const DbError& e) {
        MensajeError(e.texto, textos::kErrorDatos, this);
        SSCommand1->setEnabled(true);
        return;
    }
    // The panels show the posted state at once; the grid stays as shown.
    RefrescaEstado();
    PonHabilitado(Tbar->boton(QStringLiteral("Grabar")), false);
    SSCommand1->setEnabled(false);
}

bool Ajustes::RevisaGrabar() {
    GrillaLineas* g = grilla();
    for (int i = 0; i <= g->n() && g->lineaLlena(i); ++i) {
        const QString tipo = g->texto(kTipo, i);
        if (tipo != QLatin1String("C") && tipo != QLatin1String("D")) {
            Mensaje(kTiposPermitidos, QString(), QMessageBox::Ok, QMessageBox::Information, this);
            g->enfoca(kTipo, i);
            return false;
        }
        // A line whose item has no row in its warehouse would count nowhere.
        const QString bodega = g->texto(kBodega, i).trimmed();
        if (bodega.isEmpty() || !BuscaItemBodega(store().db(), g->texto(kItem, i), bodega)) {
            g->MuestraAviso(g->campo(kBodega, i), textos::kItemSinBodega);
            g->enfoca(kBodega, i);
            return false;
        }
    }
    return true;
}

void Ajustes::CompletaEncabezado(QVariantMap* valores) {
    valores->insert(QStringLiteral("Usuario"), Login);
    valores->insert(QStringLiteral("FechaProceso"), Ahora());
}

void Ajustes::Imprime() {
    if (!Mostrado()) return;
    Reloj r;
    ajustes().CreaRepAjuste(Mostrado()->numero);
    ImprimeReporte(QStringLiteral("SQLRepAjusteDetalle.Rpt"), {}, 1, this);
}

// ------------------------------------------------------------ lines

void Ajustes::CampoLineaDejado(int f, int i) {
    switch (f) {
        case kTipo:
            revisaTipo(i);
            break;
        case kCantidad:
            revisaCantidad(i);
            break;
        default:
            break;
    }
}

void Ajustes::revisaTipo(int i) {
    const QString tipo = grilla()->texto(kTipo, i);
    if (!tipo.isEmpty() && tipo != QLatin1String("C") && tipo != QLatin1String("D"))
        Mensaje(kTiposPermitidos, QString(), QMessageBox::Ok, QMessageBox::Information, this);
}

void Ajustes::revisaCantidad(int i) {
    GrillaLineas* g = grilla();
    if (g->texto(kTipo, i) != QLatin1String("C")) return;
    if (g->valor(kDisponibles, i).toDouble() >= g->valor(kCantidad, i).toDouble()) return;
    g->MuestraAviso(g->campo(kCantidad, i),
                    QStringLiteral("La Cantidad Solicitada Sobrepara las Existencias, Verifique"));
    g->enfoca(kCantidad, i);
}

}  // namespace korva
