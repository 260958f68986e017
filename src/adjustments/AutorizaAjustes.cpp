/*
 * Turns the rows of the stored query "AutAjuste" into a tree of users, adjustments and lines by
 * filling a ConfigAutorizacion for the generic VentanaAutorizacion base, and connects the base's
 * four hooks to AjustesStore. The public constructor creates one counter that is shared three
 * ways: the line-key lambda captures it, k_ keeps it, and Pendientes zeroes it before each load,
 * so line keys are unique within one build. Approving and annulling both read the adjustment
 * number from the node's first compared column ("Numero"). Each of them passes that number, Login,
 * Monto() and the current time to the store and returns the store's Desenlace.
 */
#include "adjustments/AutorizaAjustes.h"

#include <QLocale>
#include <QPushButton>
#include <memory>

#include "comun/Estado.h"
#include "comun/Rutinas.h"
#include "platform/Numero.h"
#include "platform/Reloj.h"
#include "platform/Reporte.h"

namespace korva {

namespace {

// Reads a column by name as trimmed text, so padding in the stored values never reaches the keys
// or the line text.
QString Columna(const QSqlRecord& r, const char* c) { return r.value(QLatin1String(c)).toString().trimmed(); }

// The number the node keeps (the first of its compared columns), whatever
// its text shows.
qint64 Numero(const DocumentoNodo& d) { return d.huella.value(0).toLongLong(); }

// Builds the description the base works from; k is the counter that the line-key lambda
// increments.
ConfigAutorizacion configuracion(const std::shared_ptr<qint64>& k) {
    ConfigAutorizacion c;
    c.ventana = QStringLiteral("AutorizaAjustes");
    c.titulo = QString::fromUtf8("Autorización Ajustes al Inventario");
    c.columnaSolicitante = QStringLiteral("Usuario");
    c.columnaNombre = QStringLiteral("Usuario");
    c.columnaValor = QStringLiteral("Valort");
    c.columnaEstado = QStringLiteral("Valort");
    c.columnasHuella = {QStringLiteral("Numero")};
    c.letraDocumento = QLatin1Char('B');
    c.claveDocumento = [](const QSqlRecord& r) {
        // Document key is "B", then the user, then the number: user "ana" with number 12 gives
        // "Bana12".
        return QStringLiteral("B") + Columna(r, "Usuario") + Columna(r, "Numero");
    };
    c.textoDocumento = [](const QSqlRecord& r) {
        // Zero-pads the number to 7 digits (42 becomes "0000042"), then adds the process date with
        // Spanish month names and the total value; posicionNumero 0 and largoNumero 7 below match
        // the span this padded number takes at the start of the text.
        return QStringLiteral("%1").arg(r.value(QStringLiteral("Numero")).toLongLong(), 7, 10,
                                        QLatin1Char('0')) +
               QStringLiteral(" Fecha Colocado ") +
               QLocale(QLocale::Spanish)
                   .toString(leeFecha(r.value(QStringLiteral("FechaProceso"))),
                             QStringLiteral("dd MMM yyyy")) +
               QStringLiteral(" Valor Total==>") +
               FormateaNumero(r.value(QStringLiteral("Valort")).toDouble(), QStringLiteral("####,###,###"));
    };
    // k counts the rows of the whole result, so line keys never repeat.
    c.claveLinea = [k](const QSqlRecord& r) {
        // Pre-increment, so the first line of a build gets 1: the third line read in a build,
        // under user "ana" and number 12, is keyed "Cana12" followed by "3".
        return QStringLiteral("C") + Columna(r, "Usuario") + Columna(r, "Numero") + QString::number(++*k);
    };
    c.textoLinea = [](const QSqlRecord& r) {
        return Columna(r, "Referencia") + QLatin1Char(' ') + Columna(r, "Descripcion") +
               QStringLiteral(" ==> ") + TextoNumero(r.value(QStringLiteral("Cantidad")).toDouble());
    };
    // Every adjustment node uses image 3 and every line node image 7, whatever the row holds.
    c.imagenDocumento = [](const QSqlRecord&) { return 3; };
    c.imagenLinea = 7;
    c.posicionNumero = 0;
    c.largoNumero = 7;
    c.tope = Tope::AlClic;
    // The lambda reads MontoMaximoCompras each time it is called, not when the configuration is
    // built, so a later change in that value is seen.
    c.monto = [] { return double(MontoMaximoCompras); };
    c.mensajeTope = QStringLiteral(
        "El Valor de la Orden de Compra Sobrepasa el Valor Maximo para Usted Asignado, Verifique");
    c.textoMenu = QStringLiteral("Menu Autoriza");
    // Items are matched by name: a2 approves the selected adjustment, a3 annuls it, a4 is only a
    // separator, and a5 "Salida" is given no action here.
    c.popup = {{.nombre = QStringLiteral("a2"),
                .texto = QStringLiteral("Autoriza Ajuste"),
                .accion = AccionArbol::ApruebaUna},
               {.nombre = QStringLiteral("a3"),
                .texto = QStringLiteral("Anula Ajuste"),
                .accion = AccionArbol::Anula},
               {.nombre = QStringLiteral("a4"), .separador = true},
               {.nombre = QStringLiteral("a5"), .texto = QStringLiteral("Salida")}};
    c.botones = BotonesAutorizaRechaza();
    c.permiso = QStringLiteral("AutorizaAjustes");
    c.codigoAnulacion = QStringLiteral("AJ");
    c.preguntaAnula = kPreguntaBorraRelaciones;
    c.errorAprueba = kErrorApruebaOT;
    c.errorAnula = kErrorAnulaVale;
    return c;
}

}  // namespace

// Delegates so that one freshly zeroed counter is both captured by configuracion and kept in k_;
// the base is therefore built before k_ is set.
AutorizaAjustes::AutorizaAjustes() : AutorizaAjustes(std::make_shared<qint64>(0)) {}

AutorizaAjustes::AutorizaAjustes(std::shared_ptr<qint64> k)
    : VentanaAutorizacion(configuracion(k)), store_(Conexion()), k_(std::move(k)) {
    Command2->setObjectName(QStringLiteral("Command1"));
}

AutorizaAjustes::~AutorizaAjustes() = default;

// The stored query as it stands, nothing appended.
Consulta AutorizaAjustes::Pendientes() {
    *k_ = 0;
    // The counter was zeroed just above, before any row is read, so every reload numbers its lines
    // from 1 again.
    return ConsultaAjena(Conexion(), TraeQuery(QStringLiteral("AutAjuste")));
}

Desenlace AutorizaAjustes::Aprueba(const DocumentoNodo& d) {
    // The store decides the outcome; this only supplies the number, the user, the ceiling and the
    // moment.
    return store_.AutorizaArbol(Numero(d), Login, Monto(), Ahora());
}

// A node counts as pending while the store still reports its adjustment number as Ingresado.
bool AutorizaAjustes::Pendiente(const DocumentoNodo& d) { return store_.Ingresado(Numero(d)); }

Desenlace AutorizaAjustes::Anula(const DocumentoNodo& d) {
    // Same arguments as Aprueba; only the store operation differs.
    return store_.AnulaArbol(Numero(d), Login, Monto(), Ahora());
}

}  // namespace korva
