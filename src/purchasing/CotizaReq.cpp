/*
 * Window for the suppliers asked to quote a requisition, built on the VentanaLineas pattern from
 * Declaracion, with store_ sharing the window's connection. requisicion() turns the key box into a
 * requisition number, and propuesta, navigation, deletion and printing all start from it.
 * Navigation actions go to store_.Navega, which only visits requisitions with a stored list; every
 * other action goes to the base. Printing reads the stored ticked rows and, for each, builds
 * REPCOTPRO and prints it.
 */
#include "purchasing/CotizaReq.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolBar>

#include "comun/ControlReporte.h"
#include "comun/Estado.h"
#include "comun/Rutinas.h"
#include "comun/Textos.h"
#include "platform/Reloj.h"
#include "platform/Reporte.h"

namespace korva {

namespace {

// Shown when the key has no requisition and when printing has no usable number; it is also the
// pattern's warning for a missing header.
const QString kNoSeLocaliza = QStringLiteral("No se localiza el numero de requisición, Verifique");

DefinicionLineas Declaracion() {
    DefinicionLineas d;
    d.nombre = QStringLiteral("CotizaReq");
    d.titulo = QStringLiteral("Cotiza Requisiciones");
    d.tablaEncabezado = QStringLiteral("Requisiciones");
    d.claveEncabezado = QStringLiteral("NumeroDoc");
    // Only the number is typed; the destination is displayed read-only and skipped by navigation,
    // and AlMostrar adds its description.
    d.encabezado = {
        {.columna = QStringLiteral("NumeroDoc"),
         .titulo = QStringLiteral("Requisición"),
         .nombre = QStringLiteral("MemVar_1"),
         .ancho = 100},
        {.columna = QStringLiteral("Destino"),
         .titulo = QStringLiteral("Destino"),
         .nombre = QStringLiteral("MemVar_2"),
         .ancho = 100,
         .navega = false,
         .soloLectura = true},
    };
    d.browseEncabezado = QStringLiteral("ReqCotizadas");
    d.tablaLineas = QStringLiteral("ReqCotizadas");
    d.claveLineas = QStringLiteral("NumeroReq");
    // The supplier decides whether a row is filled, so it comes first.
    d.columnas = {
        {.columna = QStringLiteral("Proveedor"),
         .titulo = QStringLiteral("Proveedor"),
         .largo = 15,
         .control = TipoControl::Mascara,
         .nombre = QStringLiteral("MemVar_4"),
         .ancho = 120,
         .tablaRelacionada = QStringLiteral("Proveedores_T"),
         .claveRelacionada = QStringLiteral("Nit"),
         .descripcionRelacionada = QStringLiteral("Razonsocial"),
         .etiqueta = QStringLiteral("SubLabel4"),
         .anchoEtiqueta = 280},
        {.columna = QStringLiteral("Seleccionada"),
         .titulo = QStringLiteral("Cotizar"),
         .control = TipoControl::Marca,
         .nombre = QStringLiteral("MemVar_3"),
         .ancho = 60},
    };
    d.n = 100;
    d.visibles = 16;
    d.paso = 15;
    d.permiso = QStringLiteral("CotizaReq");
    d.lineaPor = QStringLiteral("Proveedor");
    d.conservaNoMostradas = true;  // a supplier taken off the grid keeps its row
    d.revisaBlancos = false;
    d.sellosLineas = true;
    d.claveEntera = true;
    // Requisitions are not created here; avisoSinEncabezado holds the text for a number that has
    // none.
    d.creaEncabezado = false;
    d.avisoSinEncabezado = kNoSeLocaliza;
    d.textoErrorBorrar = textos::kErrorBorrado;
    return d;
}

}  // namespace

// SubLabel2 goes in row 1 of the header zone, from column 2 across two columns, beside the
// destination.
CotizaReq::CotizaReq() : VentanaLineas(Declaracion()), store_(Conexion()) {
    SubLabel2 = new QLabel(this);
    SubLabel2->setObjectName(QStringLiteral("SubLabel2"));
    zonaEncabezado()->addWidget(SubLabel2, 1, 2, 1, 2);
}

// The trimmed key must parse whole as an integer: " 42 " gives 42, while "" or "42a" gives
// nothing.
std::optional<qint64> CotizaReq::requisicion() const {
    bool entero = false;
    const qint64 n = claveTexto().trimmed().toLongLong(&entero);
    return entero ? std::optional<qint64>(n) : std::nullopt;
}

// The window opens empty, its toolbar already as the profile allows.
void CotizaReq::PrimeraActivacion() {
    // A key already typed and found is shown at once; otherwise only the toolbar rights are
    // applied.
    if (!claveTexto().isEmpty() && claveValida() && existeEncabezado(claveTexto())) {
        buscaClave();
        return;
    }
    VerificaAcceso(Tbar, definicion().permiso, 2);
}

void CotizaReq::AlMostrar(const QSqlRecord& fila) {
    const QSqlRecord destino =
        RegistroTabla(Conexion(), QStringLiteral("Destinos"), {QStringLiteral("CodigoDestino")})
            .busca({fila.value(QStringLiteral("Destino")).toString().trimmed()});
    if (!destino.isEmpty())
        SubLabel2->setText(destino.value(QStringLiteral("Descripcion")).toString().trimmed());
}

// The destination label is cleared so it cannot go on describing another requisition, and false is
// returned after the warning.
bool CotizaReq::claveNoEncontrada() {
    // The grid keeps what it showed.
    SubLabel2->clear();
    MuestraAviso(claveEdit(), kNoSeLocaliza);
    VerificaAcceso(Tbar, definicion().permiso, 2);
    return false;
}

std::optional<Lineas> CotizaReq::propuesta() {
    const auto n = requisicion();
    if (!n) return std::nullopt;
    return store_.Propuesta(*n);
}

void CotizaReq::EjecutaAccion(const QString& clave) {
    if (clave == QLatin1String("Top") || clave == QLatin1String("Bottom") ||
        clave == QLatin1String("Proximo") || clave == QLatin1String("Previo")) {
        // From one requisition with a stored list to another.
        Protege(this, [&] {
            // With no valid number, Navega treats "Proximo" as "Top" and "Previo" as "Bottom";
            // when it returns nothing the window stays where it is.
            const auto n = store_.Navega(clave, requisicion());
            if (n) MuestraClave(QString::number(*n));
        });
        return;
    }
    VentanaLineas::EjecutaAccion(clave);
}

// Removes only the stored supplier list, not the requisition, and expects the key to hold a whole
// number.
void CotizaReq::BorraRegistro() { store_.Borra(*requisicion()); }

// The requisition again, with its proposal.
void CotizaReq::despuesDeBorrar() { buscaClave(); }

void CotizaReq::Imprime() {
    const auto n = requisicion();
    if (!n) {
        MuestraAviso(claveEdit(), kNoSeLocaliza);
        claveEdit()->setFocus(Qt::OtherFocusReason);
        return;
    }
    // The stored ticks, not the screen's: a tick not saved is not printed.
    QList<CotizaReqStore::Solicitud> solicitudes;
    // A failed read stops the printing before any work table is built.
    if (!Protege(this, [&] { solicitudes = store_.Marcadas(*n); })) return;
    for (const CotizaReqStore::Solicitud& s : solicitudes) {
        if (!Protege(this, [&] {
                Reloj r;
                store_.CreaSolicitud(s.id);
            }))
            return;
        // One table and one report per ticked supplier, titled with its name and e-mail; the first
        // failure stops the remaining ones.
        if (!ImprimeReporte(QStringLiteral("SQLRepCotPro.Rpt"), {}, -1, this, s.titulo)) return;
    }
}

}  // namespace korva
