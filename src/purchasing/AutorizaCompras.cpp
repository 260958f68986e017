/*
 * Builds the purchase-authorisation window by giving `VentanaAutorizacion` a configuration: node
 * keys, texts and images for the tree, the ceiling rule, the popup entries and the messages. The
 * tree is filled from the stored query "AutCompra". Approval, rejection and the pending check go
 * to `ComprasStore` by order number, along with the login, the ceiling from `Monto()` and the
 * current time. One counter is shared by the item-key lambda and the window, and `Pendientes`
 * zeroes it so item keys restart on each rebuild. "Ver Orden de Compra" prints an order only if
 * its value is within the ceiling.
 */
#include "purchasing/AutorizaCompras.h"

#include <QLocale>

#include "comun/Estado.h"
#include "comun/Rutinas.h"
#include "platform/Mensajes.h"
#include "platform/Numero.h"
#include "platform/Reloj.h"
#include "purchasing/ImprimeOrdenCompra.h"

namespace korva {

namespace {

// Keys and texts are built by joining these trimmed column texts with no separator between them.
QString Columna(const QSqlRecord& r, const char* c) { return r.value(QLatin1String(c)).toString().trimmed(); }

const QString kSobreTope =
    QStringLiteral("El Valor de la Orden de Compra Sobrepasa el Valor Maximo para Usted Asignado, Verifique");

// The configuration keeps the shared counter `k` inside `claveLinea`, so the window can reset the
// same object later through `k_`.
ConfigAutorizacion configuracion(const std::shared_ptr<qint64>& k) {
    ConfigAutorizacion c;
    c.ventana = QStringLiteral("AutorizaCompras");
    c.titulo = QStringLiteral("Autoriza Compras");
    c.columnaSolicitante = QStringLiteral("UsuAut");
    c.columnaNombre = QStringLiteral("UsuAut");
    c.columnaValor = QStringLiteral("Valort");
    c.columnaEstado = QStringLiteral("Valort");
    c.columnaNumero = QStringLiteral("NumeroDoc");
    c.columnasHuella = {QStringLiteral("NumeroDoc")};
    c.letraDocumento = QLatin1Char('C');
    c.intermedios = {{.clave =
                          [](const QSqlRecord& r) {
                              // An intermediate node is keyed by "B" plus user plus supplier, so
                              // one supplier under two users gives two separate nodes.
                              return QStringLiteral("B") + Columna(r, "UsuAut") + Columna(r, "Proveedor");
                          },
                      .texto = [](const QSqlRecord& r) { return Columna(r, "Razonsocial"); },
                      .imagen = 3}};
    c.claveDocumento = [](const QSqlRecord& r) {
        // An order's key is the supplier node's parts plus the order number, under "C", so orders
        // of different suppliers never collide.
        return QStringLiteral("C") + Columna(r, "UsuAut") + Columna(r, "Proveedor") + Columna(r, "NumeroDoc");
    };
    c.textoDocumento = [](const QSqlRecord& r) {
        // The number is zero-padded to 7 digits in base 10, so order 42 shows as "0000042",
        // followed by the Spanish-locale date and the formatted total.
        return QStringLiteral("%1").arg(r.value(QStringLiteral("NumeroDoc")).toLongLong(), 7, 10,
                                        QLatin1Char('0')) +
               QStringLiteral(" Fecha Colocado ") +
               QLocale(QLocale::Spanish)
                   .toString(leeFecha(r.value(QStringLiteral("FechaColocado"))),
                             QStringLiteral("dd MMM yyyy")) +
               QStringLiteral(" Valor Total==>") +
               FormateaNumero(r.value(QStringLiteral("Valort")).toDouble(), QStringLiteral("####,###,###"));
    };
    // k counts the item nodes of the whole tree, so their keys never repeat.
    c.claveLinea = [k](const QSqlRecord& r) {
        // The counter uses pre-increment, so the first item after a reset gets 1: for user U,
        // supplier P and order 42, the third item's key is "DUP423".
        return QStringLiteral("D") + Columna(r, "UsuAut") + Columna(r, "Proveedor") +
               Columna(r, "NumeroDoc") + QString::number(++*k);
    };
    c.textoLinea = [](const QSqlRecord& r) {
        return Columna(r, "CodigoItem") + QLatin1Char(' ') + Columna(r, "Catdes") + QStringLiteral(" ==> ") +
               TextoNumero(r.value(QStringLiteral("CantidadPedida")).toDouble());
    };
    c.imagenDocumento = [](const QSqlRecord&) { return 3; };
    c.imagenLinea = 7;
    c.tope = Tope::AlClic;
    // The lambda reads `MontoMaximoCompras` on every call, so a ceiling changed after the window
    // is built still applies.
    c.monto = [] { return double(MontoMaximoCompras); };
    c.mensajeTope = kSobreTope;
    c.popup = {{.nombre = QStringLiteral("a2"),
                .texto = QStringLiteral("Autoriza Orden de Compra"),
                .accion = AccionArbol::ApruebaUna},
               {.nombre = QStringLiteral("a5"),
                .texto = QStringLiteral("Ver Orden de Compra"),
                .accion = AccionArbol::Propia},
               {.nombre = QStringLiteral("a3"), .separador = true},
               {.nombre = QStringLiteral("a4"),
                .texto = QStringLiteral("Anula Orden de Compra"),
                .accion = AccionArbol::Anula}};
    c.botones = BotonesAutorizaRechaza();
    c.permiso = QStringLiteral("AutorizaCompras");
    c.codigoAnulacion = QStringLiteral("OC");
    c.preguntaAnula = kPreguntaBorraRelaciones;
    c.errorAprueba = kErrorApruebaOT;
    c.errorAnula = kErrorAnulaVale;
    c.nombreRefrescar = QStringLiteral("Command1");
    return c;
}

}  // namespace

// Makes the one counter, starting at 0, that both the configuration lambda and `k_` will point to.
AutorizaCompras::AutorizaCompras() : AutorizaCompras(std::make_shared<qint64>(0)) {}

// `configuracion(k)` runs in the base initializer, before `k` is moved into `k_`, so the lambda
// gets its own copy of the shared pointer and not an empty one.
AutorizaCompras::AutorizaCompras(std::shared_ptr<qint64> k)
    : VentanaAutorizacion(configuracion(k)), store_(Conexion()), k_(std::move(k)) {}

AutorizaCompras::~AutorizaCompras() = default;

// The stored query as it stands, nothing appended.
Consulta AutorizaCompras::Pendientes() {
    *k_ = 0;
    // `*k_` is zeroed just before this, so each rebuild of the tree numbers its item keys from 1
    // again.
    return ConsultaAjena(Conexion(), TraeQuery(QStringLiteral("AutCompra")));
}

Desenlace AutorizaCompras::Aprueba(const DocumentoNodo& d) {
    // Approval is done entirely by the store, using the order number, the login, the current
    // ceiling and the time; its `Desenlace` goes straight back to the pattern.
    return store_.AutorizaArbol(d.numero, Login, Monto(), Ahora());
}

bool AutorizaCompras::Pendiente(const DocumentoNodo& d) { return store_.PendienteArbol(d.numero); }

Desenlace AutorizaCompras::Anula(const DocumentoNodo& d) {
    return store_.RechazaArbol(d.numero, Login, Monto(), Ahora());
}

void AutorizaCompras::AccionPropia(const QString& entrada, const DocumentoNodo& d) {
    // "a5" is the only entry handled here; any other entry is ignored.
    if (entrada != QLatin1String("a5")) return;
    // Above the ceiling an order is not printed here either.
    if (!d.valor.isNull() && d.valor.toDouble() > Monto()) {
        // This is reached only when the node has a non-null value above `Monto()`. A node with a
        // null value skips the check and is printed.
        Mensaje(kSobreTope, {}, QMessageBox::Ok, QMessageBox::Information, this);
        return;
    }
    // The national/imported flag is read from the store by order number, not from the tree node.
    ImprimeOrdenCompra(d.numero, store_.Nacional(d.numero), this);
}

}  // namespace korva
