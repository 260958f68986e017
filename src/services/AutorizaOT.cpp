/*
 * Sets up the service order authorisation tree: configuracion fills the shared pattern's settings
 * (node key, node text, popup, buttons, ceiling message), and the overrides hand the pattern's
 * listing and approval to the store. The authoriser's ceiling from Monto() goes both to the
 * listing and to each approval, so an order listed within it is written only if it still is.
 * Rejection is shut off on both sides: the popup entry is hidden in the constructor and Anula
 * answers Cambiado.
 */
#include "services/AutorizaOT.h"

#include <QAction>
#include <QLocale>
#include <QMenu>
#include <QPushButton>

#include "comun/Estado.h"
#include "platform/Numero.h"
#include "platform/Reloj.h"

namespace korva {

namespace {

// "0000000012 05-dic-2026  1.500.000 REPARACION BOMBA".
QString TextoOrden(const QSqlRecord& r) {
    const QDateTime fecha = leeFecha(r.value(QStringLiteral("FechaProceso")));
    QString referencia = r.value(QStringLiteral("Referencia")).toString();
    while (referencia.endsWith(QLatin1Char(' '))) referencia.chop(1);
    // The number is zero-padded to ten digits (12 gives "0000000012"); an unreadable date leaves
    // an empty gap between the separators, and the reference loses only its trailing spaces.
    return QStringLiteral("%1").arg(r.value(QStringLiteral("NumeroDoc")).toLongLong(), 10, 10,
                                    QLatin1Char('0')) +
           QLatin1Char(' ') +
           (fecha.isValid() ? QLocale(QLocale::Spanish).toString(fecha.date(), QStringLiteral("dd-MMM-yyyy"))
                            : QString()) +
           QStringLiteral("  ") +
           FormateaNumero(r.value(QStringLiteral("Valor")).toDouble(), QStringLiteral("####,###,#00")) +
           QLatin1Char(' ') + referencia;
}

ConfigAutorizacion configuracion() {
    ConfigAutorizacion c;
    c.ventana = QStringLiteral("AutorizaOT");
    c.titulo = QString::fromUtf8("Autorización de Ordenes de Servicio");
    c.columnaValor = QStringLiteral("Valor");
    c.claveDocumento = [](const QSqlRecord& r) {
        // Node keys are "T" followed by the number, so order 12 is keyed "T12".
        return QStringLiteral("T") + QString::number(r.value(QStringLiteral("NumeroDoc")).toLongLong());
    };
    c.textoDocumento = TextoOrden;
    c.imagenDocumento = [](const QSqlRecord&) { return 7; };
    c.columnaNumero = QStringLiteral("NumeroDoc");
    c.tope = Tope::Oculta;
    // The lambda reads MontoMaximoSalidas each time it is called, so the ceiling follows that
    // value's current state rather than the one at construction.
    c.monto = [] { return double(MontoMaximoSalidas); };
    c.mensajeSobreTope = QStringLiteral(
        "El Valor de la Orden de Servicio Sobrepasa el Valor Maximo para Usted Asignado, Verifique");
    c.textoMenu = QStringLiteral("Autoriza ");
    c.popup = {{.nombre = QStringLiteral("a2"),
                .texto = QString::fromUtf8("Autorizar sólo Esta"),
                .accion = AccionArbol::ApruebaUna},
               {.nombre = QStringLiteral("a3"), .texto = QStringLiteral("Rechazar")},
               {.nombre = QStringLiteral("a4"), .separador = true},
               {.nombre = QStringLiteral("a5"), .texto = QStringLiteral("Salida")}};
    // Hidden and disabled; "Rechazar " has nothing behind it: rejecting is
    // the service order window's.
    c.botones = {{.nombre = QStringLiteral("oautoriza"),
                  .texto = QStringLiteral("Autorizar"),
                  .accion = AccionArbol::ApruebaUna},
                 {.nombre = QStringLiteral("Oborra"), .texto = QStringLiteral("Rechazar ")}};
    c.permiso = QStringLiteral("AutorizaOT");
    c.errorAprueba = kErrorApruebaOT;
    c.mensajeCambiado = QStringLiteral(
        "La Orden de Servicio ya no esta pendiente o fue modificada en otra estacion, Verifique ==> ");
    c.nombreRefrescar = QStringLiteral("Command1");
    return c;
}

}  // namespace

AutorizaOT::AutorizaOT() : VentanaAutorizacion(configuracion()), store_(Conexion()) {
    // Command1 becomes a second name for the pattern's Command2; no new button is made.
    Command1 = Command2;
    // The popup offers approval alone.
    if (QAction* a3 = a1->findChild<QAction*>(QStringLiteral("a3"))) a3->setVisible(false);
}

AutorizaOT::~AutorizaOT() = default;

Consulta AutorizaOT::Pendientes() { return store_.Pendientes(Login, Monto()); }

Desenlace AutorizaOT::Aprueba(const DocumentoNodo& d) {
    // Monto() is read again at approval time rather than kept from the listing, so a ceiling
    // lowered since the tree was filled makes the store's guarded update miss and answer
    // SobreTope.
    return store_.Autoriza(d.numero, Login, Ahora(), Monto());
}

// The tree rejects nothing: neither is ever asked.
bool AutorizaOT::Pendiente(const DocumentoNodo&) { return false; }
Desenlace AutorizaOT::Anula(const DocumentoNodo&) { return Desenlace::Cambiado; }

}  // namespace korva
