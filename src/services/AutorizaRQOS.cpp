/*
 * Sets up the service requisition authorisation tree on the shared pattern: configuracion gives
 * node keys, node text, a popup with both Autorizar and Rechazar, the pattern's authorise and
 * reject buttons and the "RO" code for the rejection reason. With no ceiling, the overrides pass
 * only the login and the moment to the store. Pendiente lets the pattern ask whether a node is
 * still "IN", and Aprueba and Anula differ only in the state they write.
 */
#include "services/AutorizaRQOS.h"

#include <QLocale>
#include <QPushButton>

#include "comun/Estado.h"
#include "platform/Numero.h"
#include "platform/Reloj.h"

namespace korva {

namespace {

// "0000000055 CC01 05-dic-2026 " and the first 50 characters of the reference.
QString TextoRequisicion(const QSqlRecord& r) {
    const QDateTime fecha = leeFecha(r.value(QStringLiteral("Fecha")));
    QString referencia = r.value(QStringLiteral("Referencia")).toString();
    while (referencia.endsWith(QLatin1Char(' '))) referencia.chop(1);
    // Number 55 with destination "CC01 " gives "0000000055 CC01 " then the date and the
    // reference's first 50 characters, cut after its trailing spaces are removed; an unreadable
    // date leaves two spaces together.
    return QStringLiteral("%1").arg(r.value(QStringLiteral("NumeroDoc")).toLongLong(), 10, 10,
                                    QLatin1Char('0')) +
           QLatin1Char(' ') + r.value(QStringLiteral("Destino")).toString().trimmed() + QLatin1Char(' ') +
           (fecha.isValid() ? QLocale(QLocale::Spanish).toString(fecha.date(), QStringLiteral("dd-MMM-yyyy"))
                            : QString()) +
           QLatin1Char(' ') + referencia.left(50);
}

ConfigAutorizacion configuracion() {
    ConfigAutorizacion c;
    c.ventana = QStringLiteral("AutorizaRQOS");
    c.titulo = QString::fromUtf8("Autorización Requisición Orden de Servicio");
    c.claveDocumento = [](const QSqlRecord& r) {
        return QStringLiteral("T") + QString::number(r.value(QStringLiteral("NumeroDoc")).toLongLong());
    };
    c.textoDocumento = TextoRequisicion;
    c.imagenDocumento = [](const QSqlRecord&) { return 7; };
    c.columnaNumero = QStringLiteral("NumeroDoc");
    c.tope = Tope::Ninguno;
    c.textoMenu = QStringLiteral("Autoriza");
    c.popup = {
        {.nombre = QStringLiteral("a2"),
         .texto = QStringLiteral("Autorizar"),
         .accion = AccionArbol::ApruebaUna},
        {.nombre = QStringLiteral("a3"), .texto = QStringLiteral("Rechazar"), .accion = AccionArbol::Anula},
        {.nombre = QStringLiteral("a4"), .separador = true},
        {.nombre = QStringLiteral("a5"), .texto = QStringLiteral("Salir")}};
    c.botones = BotonesAutorizaRechaza();
    c.permiso = QStringLiteral("AutorizaRqOs");
    c.codigoAnulacion = QStringLiteral("RO");
    c.errorAprueba = kErrorApruebaOT;
    c.errorAnula = kErrorAnulaVale;
    c.mensajeCambiado = QStringLiteral(
        "La Requisicion ya no esta pendiente o fue modificada en otra estacion, Verifique ==> ");
    return c;
}

}  // namespace

AutorizaRQOS::AutorizaRQOS() : VentanaAutorizacion(configuracion()), store_(Conexion()) {
    // The pattern's refresh button under this window's name.
    Command1 = Command2;
    // Renamed so the shared button is also found by the object name "Command1".
    Command1->setObjectName(QStringLiteral("Command1"));
}

AutorizaRQOS::~AutorizaRQOS() = default;

Consulta AutorizaRQOS::Pendientes() { return store_.Pendientes(Login); }

// A plain read outside any transaction; the decision itself checks the state again when it writes.
bool AutorizaRQOS::Pendiente(const DocumentoNodo& d) { return store_.Pendiente(d.numero); }

Desenlace AutorizaRQOS::Aprueba(const DocumentoNodo& d) {
    return store_.Decide(d.numero, QStringLiteral("AU"), Login, Ahora());
}

Desenlace AutorizaRQOS::Anula(const DocumentoNodo& d) {
    return store_.Decide(d.numero, QStringLiteral("AN"), Login, Ahora());
}

}  // namespace korva
