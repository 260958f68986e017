/*
 * Keeps the carrier row of one voucher in Transportadores, keyed by NumeroDoc. Activa looks up the
 * number in field 0 and puts the cursor in field 1; it runs on the first activation, on each
 * window activation through event, and after MuestraPara. Navegable lets Proximo and Previo run
 * only over a number. PreparaGrabacion turns a new-record save over a number that already has a
 * row into an update of that row.
 */
#include "suppliers/Trasportador.h"

#include <QEvent>

#include "comun/Estado.h"
#include "comun/Textos.h"
#include "patterns/EstadoRegistro.h"
#include "platform/Db.h"
#include "platform/Mensajes.h"

namespace korva {

namespace {

ConfigTablaCodigos configuracion() {
    ConfigTablaCodigos c;
    c.ventana = QStringLiteral("Trasportador");
    c.titulo = QStringLiteral("Transportadores");
    c.tabla = QStringLiteral("Transportadores");
    c.claves = {QStringLiteral("NumeroDoc")};
    c.sellos = Sellos::Ninguno;
    c.navegacion = Navegacion::SinSegundaConsulta;
    c.campos = {
        {.columna = QStringLiteral("NumeroDoc"),
         .titulo = QStringLiteral("Número Documento"),
         .largo = 8,
         .control = TipoControl::Mascara,
         .dato = TipoDato::Numero,
         .entero = true},
        {.columna = QStringLiteral("Transportador"), .titulo = QStringLiteral("Transportador"), .largo = 30},
        {.columna = QStringLiteral("Direccion"), .titulo = QStringLiteral("Dirección"), .largo = 20},
        {.columna = QStringLiteral("Ciudad"), .titulo = QStringLiteral("Ciudad"), .largo = 15},
        {.columna = QStringLiteral("Conductor"), .titulo = QStringLiteral("Nombre Conductor"), .largo = 30},
        {.columna = QStringLiteral("Placas"), .titulo = QStringLiteral("Placa No. "), .largo = 8},
    };
    return c;
}

}  // namespace

Trasportador::Trasportador() : VentanaTablaCodigos(configuracion()) {}

void Trasportador::PrimeraActivacion() { Activa(); }

void Trasportador::MuestraPara(const QString& numero) {
    // Field 0 is NumeroDoc, the key.
    ponTexto(0, numero);
    show();
    raise();
    activateWindow();
    Activa();
}

void Trasportador::Activa() {
    BuscaClave();
    campo(1)->setFocus(Qt::ActiveWindowFocusReason);
}

bool Trasportador::event(QEvent* e) {
    // The base handles the event first. Activa then runs inside Protege, and the base's answer is
    // returned unchanged.
    const bool hecho = VentanaTablaCodigos::event(e);
    if (e->type() == QEvent::WindowActivate) Protege(this, [&] { Activa(); });
    return hecho;
}

bool Trasportador::Navegable(const QString& clave) const {
    // "Proximo" and "Previo" step from a number; without one they do nothing.
    if (clave != QLatin1String("Proximo") && clave != QLatin1String("Previo")) return true;
    bool ok = false;
    // " 12 " trims to "12" and parses; an empty box or "12a" does not, so the step is refused.
    texto(0).trimmed().toLongLong(&ok);
    return ok;
}

bool Trasportador::PreparaGrabacion(QVariantMap& valores) {
    // A save of an existing record is left to the base.
    if (!NuevoRegistro()) return true;
    // A navigation step that found nothing leaves the new-record state over a
    // number that may have its row: that row is rewritten, never doubled.
    const QVariantList clave{valores.value(QStringLiteral("NumeroDoc"))};
    const QSqlRecord fila = Tabla().busca(clave);
    // The number has no row yet, so the base inserts it.
    if (fila.isEmpty()) return true;
    try {
        // The update runs in its own transaction, with the found row given as the current values.
        // The stored row is then shown again.
        enTransaccion(Conexion(), [&] { Tabla().actualiza(clave, valores, fila); });
        MuestraRegistro(Tabla().busca(clave));
    } catch (const DbError& e) {
        MensajeError(e.texto, textos::kErrorDatos, this);
    }
    // False after the update and after a database error alike, so the base never inserts a second
    // row.
    return false;
}

}  // namespace korva
