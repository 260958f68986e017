/*
 * Runs the service requisition window on top of VentanaServicio. configuracion() describes the
 * header fields, the state filter, the stamp columns and the authorise button. The constructor
 * hands that description and a ReqOsStore to the base, gives the pattern's controls this window's
 * names and fills the supplier-kind list. AlMostrar puts a shown requisition on screen.
 * RevisaGrabar and CompletaEncabezado take part in a save. Imprime, Borra and the event filter
 * pass their work to the store or to the number field.
 */
#include "services/ReqOs.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "compartidas/Anulaciones.h"
#include "comun/ControlReporte.h"
#include "comun/Derechos.h"
#include "comun/Estado.h"
#include "comun/Rutinas.h"
#include "comun/Textos.h"
#include "patterns/BarraRegistro.h"
#include "patterns/EstadoRegistro.h"
#include "platform/Mensajes.h"
#include "platform/Numero.h"
#include "platform/Reloj.h"

namespace korva {

namespace {

// Goes into derechoVerTodos, so VentanaServicio reads it twice: any grant lets a login see other
// users' requisitions, and the full grant keeps saving and deleting open past "IN".
const QString kVerTodas = QStringLiteral("PuedeVerRQOS");
// Serves as the configuration's annulment code and as the key that muestraObservacion passes to
// ObservacionAnulacion.
const QString kCodigoRechazo = QStringLiteral("RO");

// These are positions in c.encabezado below, so campo(kTipo) is the fourth entry, the list control
// that the constructor casts to QComboBox.
enum Campo_ { kFecha = 0, kSolicitante, kDestino, kTipo, kReferencia, kDescripcion };

ConfigDocumento configuracion() {
    ConfigDocumento c;
    c.ventana = QStringLiteral("ReqOs");
    c.titulo = QString::fromUtf8("Requisición Órdenes de Servicio");
    c.derechoVerTodos = kVerTodas;
    c.codigoAnulacion = kCodigoRechazo;
    c.tipoFoto = QStringLiteral("RQOS");
    // The supplier-kind entry has no column. CompletaEncabezado adds its value to the saved fields
    // as TipoActividad instead.
    c.encabezado = {
        {.columna = QStringLiteral("Fecha"),
         .titulo = QStringLiteral("Fecha"),
         .control = TipoControl::FechaSel,
         .dato = TipoDato::Fecha,
         .nombre = QStringLiteral("MemVar_2"),
         .ancho = 150},
        {.columna = QStringLiteral("Solicitante"),
         .titulo = QStringLiteral("Solicitante"),
         .largo = 20,
         .nombre = QStringLiteral("MemVar_5"),
         .tooltip = QStringLiteral("Presione F4 para buscar el usuario que supervisara la orden"),
         .ancho = 120,
         .tablaRelacionada = QStringLiteral("Interventores"),
         .claveRelacionada = QStringLiteral("Login"),
         .descripcionRelacionada = QStringLiteral("Descripcion"),
         .browse = QStringLiteral("Interventores")},
        {.columna = QStringLiteral("Destino"),
         .titulo = QStringLiteral("Destino"),
         .largo = 10,
         .nombre = QStringLiteral("MemVar_6"),
         .tooltip = QStringLiteral("Presione F4 para buscar un centro de costo"),
         .ancho = 100,
         .tablaRelacionada = QStringLiteral("Destinos"),
         .claveRelacionada = QStringLiteral("CodigoDestino"),
         .descripcionRelacionada = QStringLiteral("Descripcion"),
         .browse = QStringLiteral("Destinos")},
        // The member keeps the kind of supplier: each entry holds its code.
        {.titulo = QStringLiteral("Tipo de Proveedor"),
         .control = TipoControl::Lista,
         .nombre = QStringLiteral("Combo1"),
         .ancho = 300},
        {.columna = QStringLiteral("Referencia"),
         .titulo = QStringLiteral("Referencia"),
         .largo = 50,
         .nombre = QStringLiteral("MemVar_7"),
         .ancho = 420},
        {.columna = QStringLiteral("Descripcion"),
         .titulo = QString::fromUtf8("Descripción"),
         .control = TipoControl::Memo,
         .nombre = QStringLiteral("MemVar_3"),
         .ancho = 420},
    };
    // Entries and conditions pair by position: "AUTORIZADAS" filters with Estado = 'AU', and
    // "TODAS" has an empty condition.
    c.filtros = {
        .nombre = QStringLiteral("Combo3"),
        .entradas = {QStringLiteral("TODAS"), QStringLiteral("AUTORIZADAS"), QStringLiteral("SIN AUTORIZAR")},
        .condiciones = {QString(), QStringLiteral("Estado = 'AU'"), QStringLiteral("Estado = 'IN'")}};
    c.estadoImprime = QString();
    c.reusaBlanco = false;
    // "Borrar" deletes the requisition (the member's own), never annuls it.
    c.anulacion = false;
    c.avisoNoExiste = QStringLiteral("El Documento no se encuentra Registrado, Verifique");
    c.conservaSiNoExiste = true;
    c.columnaCreador = QStringLiteral("Usuario");
    c.columnaHoraCreador = QStringLiteral("Fecha");
    c.columnaAutorizo = QStringLiteral("Autorizo");
    c.columnaFechaAutorizo = QStringLiteral("HoraAutorizo");
    c.columnaEntrega = QString();
    c.panelCreador = QStringLiteral("Usuario");
    // The constructor binds this button to SSCommand3. It carries the right named AutorizaRQOS.
    c.autoriza = {.nombre = QStringLiteral("SSCommand3"),
                  .texto = QStringLiteral("Autorizar RQ OS"),
                  .derecho = QStringLiteral("AutorizaRQOS")};
    c.mensajeCreacion = QStringLiteral("Se produjo un error al crear Registro");
    return c;
}

// A stored moment as the status panels show it.
PanelSello Sello(const QString& prefijo, const QString& usuario, const QString& hora) {
    // The prefix, the user column and the time column, with the shared date-time format, which
    // TextoPanelSello turns into a panel's text.
    return {prefijo, usuario, hora, QString::fromLatin1(kFormatoFechaHora)};
}

}  // namespace

// The store is built on Conexion() before the body runs, so the body may already query through
// requisiciones().
ReqOs::ReqOs() : VentanaServicio(configuracion(), std::make_unique<ReqOsStore>(Conexion())) {
    // The pattern's controls under this window's names.
    MemVar_1->setMaxLength(10);
    // These are aliases of widgets the pattern already built; no new buttons or combos are created
    // here.
    Command1 = oNuevo;
    Command1->setObjectName(QStringLiteral("Command1"));
    Combo3 = Combo5;
    SSCommand3 = botonAutoriza;
    Label6 = Label10;
    Label6->setObjectName(QStringLiteral("Label6"));
    // Without this filter, clicks on the "ANULADO" label would never reach eventFilter.
    Label6->installEventFilter(this);
    subLabel(kSolicitante)->setObjectName(QStringLiteral("Label10"));
    subLabel(kDestino)->setObjectName(QStringLiteral("Label11"));
    // The only widget added here. AlMostrar writes the service-order caption into it.
    xOs = AgregaEtiqueta(QStringLiteral("xOs"));
    xOs->setStyleSheet(QStringLiteral("font-weight: bold;"));

    // The kTipo entry is declared as a Lista control, which is why this cast is expected to give a
    // combo box.
    Combo1 = qobject_cast<QComboBox*>(campo(kTipo));
    Combo1->clear();
    // Filled inside Protege. Each text pads the code to three characters: code "A" with
    // description "Obras" shows "A   Obras", while the item data keeps the bare "A".
    Protege(this, [&] {
        for (const auto& [codigo, descripcion] : requisiciones().TiposActividad())
            Combo1->addItem(codigo.leftJustified(3) + QLatin1Char(' ') + descripcion, codigo);
    });
    // Selects the first kind, or nothing when the table returned no rows.
    Combo1->setCurrentIndex(Combo1->count() > 0 ? 0 : -1);
}

ReqOs::~ReqOs() = default;

void ReqOs::AlMostrar(const DocumentoMostrado& d) {
    // The kind of supplier by its whole code; one the list lacks is shown as stored.
    const QString tipo = d.texto(QStringLiteral("TipoActividad"));
    // The match is against item data, ignoring case, and stops at the first hit. An empty stored
    // type skips the search and leaves k at -1.
    int k = -1;
    for (int i = 0; i < Combo1->count() && k < 0 && !tipo.isEmpty(); ++i)
        if (Combo1->itemData(i).toString().compare(tipo, Qt::CaseInsensitive) == 0) k = i;
    // A stored code that the list lacks is appended with the code as its text. It then stays in
    // the list, and later shows match it.
    if (k < 0 && !tipo.isEmpty()) {
        Combo1->addItem(tipo, tipo);
        k = Combo1->count() - 1;
    }
    // For an empty type k is -1, which clears the selection.
    Combo1->setCurrentIndex(k);

    const QString estado = d.estado();
    const QVariant noOs = d.encabezado.value(QStringLiteral("NoOS"));
    // The caption adds the state unless NoOS is a non-null zero. A null NoOS with state "IN" gives
    // "O.S. 0 IN", a zero gives "O.S. 0", and 15 with state "AU" gives "O.S. 15 AU".
    QString os = QStringLiteral("O.S. ") + QString::number(noOs.toLongLong());
    if (noOs.isNull() || noOs.toLongLong() != 0) os += QLatin1Char(' ') + estado;
    xOs->setText(os);

    panel(QStringLiteral("Estado"))->setText(QStringLiteral("ESTADO: ") + os);
    // The stamp columns match columnaCreador/columnaHoraCreador and
    // columnaAutorizo/columnaFechaAutorizo in the configuration.
    panel(QStringLiteral("Usuario"))
        ->setText(TextoPanelSello(
            Sello(QStringLiteral("USUARIO: "), QStringLiteral("Usuario"), QStringLiteral("Fecha")),
            d.encabezado));
    panel(QStringLiteral("Autorizo"))
        ->setText(TextoPanelSello(
            Sello(QStringLiteral("AUTORIZO: "), QStringLiteral("Autorizo"), QStringLiteral("HoraAutorizo")),
            d.encabezado));

    // Past "IN" only the full right keeps saving and deleting; the other keys stay.
    const bool editable = Editable(estado);
    // Only these two buttons change. Authorise and the others keep whatever state the pattern gave
    // them.
    PonHabilitado(Tbar->boton(QStringLiteral("Grabar")), editable);
    PonHabilitado(Tbar->boton(QStringLiteral("Borrar")), editable);
}

// Only clears the name. Filling it is left to the pattern.
void ReqOs::CampoDejado(int i) {
    // An emptied supervisor or destination leaves no name beside it.
    if ((i == kSolicitante || i == kDestino) && textoCampo(i).trimmed().isEmpty()) subLabel(i)->clear();
}

// The checks run in order, and the first failure shows its message, focuses the field and refuses
// the save. The right comes first, then the supervisor must be a Login in Interventores, then the
// destination a CodigoDestino in Destinos, then non-blank texts.
bool ReqOs::RevisaGrabar() {
    if (!Editable(Mostrado()->estado())) {
        SinDerecho();
        return false;
    }
    const auto rechaza = [this](const QString& texto, int i) {
        Mensaje(texto, QString(), QMessageBox::Ok, QMessageBox::Information, this);
        campo(i)->setFocus(Qt::OtherFocusReason);
        return false;
    };
    // The looked-up description is not used here; only whether the lookup succeeded counts.
    QString nombre;
    if (!RegistroTabla::Descripcion(store().db(), QStringLiteral("Interventores"), QStringLiteral("Login"),
                                    QStringLiteral("Descripcion"), textoCampo(kSolicitante).trimmed(),
                                    &nombre))
        return rechaza(QStringLiteral("Debe colocar un Solicitante, Verifique"), kSolicitante);
    if (!RegistroTabla::Descripcion(store().db(), QStringLiteral("Destinos"), QStringLiteral("CodigoDestino"),
                                    QStringLiteral("Descripcion"), textoCampo(kDestino).trimmed(), &nombre))
        return rechaza(QStringLiteral("Debe colocar un Destino, Verifique"), kDestino);
    // Focus goes to the reference even when only the description is blank.
    if (textoCampo(kReferencia).trimmed().isEmpty() || textoCampo(kDescripcion).trimmed().isEmpty())
        return rechaza(
            QString::fromUtf8("La Referencia y/o Descripción no pueden estar en Blanco, Verifique"),
            kReferencia);
    return true;
}

void ReqOs::CompletaEncabezado(QVariantMap* valores) {
    // The chosen entry's whole code, never a part of its text.
    const QVariant codigo = Combo1->currentIndex() < 0 ? QVariant() : Combo1->currentData();
    valores->insert(QStringLiteral("TipoActividad"), codigo);
}

void ReqOs::Imprime() {
    // Stops when AsientaNumero returns true or when no requisition is shown.
    if (AsientaNumero() || !Mostrado()) return;
    Reloj r;
    // The work table must hold this requisition before the report reads it.
    requisiciones().CreaImpresion(Mostrado()->numero);
    ImprimeReporte(QStringLiteral("SQLRQOS.Rpt"), {}, -1, this);
}

void ReqOs::Borra() {
    // The requisition was the one row reached: the window holds none after it.
    BorraMostrado([this] { requisiciones().borra(*Mostrado()); }, textos::kErrorBorrado);
}

void ReqOs::muestraObservacion() {
    bool ok = false;
    // Only a numeric number field leads to a lookup; any other text does nothing.
    const qint64 n = MemVar_1->text().trimmed().toLongLong(&ok);
    if (!ok) return;
    Mensaje(ObservacionAnulacion(kCodigoRechazo, n), QString(), QMessageBox::Ok, QMessageBox::Information,
            this);
}

bool ReqOs::eventFilter(QObject* o, QEvent* e) {
    // The click is consumed, so the base filter never sees it.
    if (o == Label6 && e->type() == QEvent::MouseButtonRelease) {
        Protege(this, [&] { muestraObservacion(); });
        return true;
    }
    // Up from the destination and from the reference goes back to the number.
    if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_Up &&
        (o == campo(kDestino) || o == campo(kReferencia))) {
        // Focus moves to the number field and the key is consumed there.
        MemVar_1->setFocus(Qt::BacktabFocusReason);
        return true;
    }
    return VentanaDocumento::eventFilter(o, e);
}

}  // namespace korva
