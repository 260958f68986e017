// The requisition window's exchange files: an authorised requisition goes
// out to the purchasing system as the stored requisition, and an entered one
// takes its header and lines from a pair of files.
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "comun/Estado.h"
#include "comun/Rutinas.h"
#include "comun/Textos.h"
#include "patterns/GrillaLineas.h"
#include "platform/Mensajes.h"
#include "platform/Numero.h"
#include "requisitions/IntercambioRequisicion.h"
#include "requisitions/Requisiciones.h"

namespace korva {

namespace {
const QString kIN = QStringLiteral("IN");
const QString kAU = QStringLiteral("AU");
const QString kAN = QStringLiteral("AN");
}  // namespace

// A header or grid that cannot be read counts as a change, so Exportar refuses rather than export
// values it could not compare with the stored ones.
bool Requisiciones::HayCambios() {
    if (!Mostrado()) return false;
    QVariantMap encabezado;
    Lineas lineas;
    return !ValoresEncabezado(&encabezado) || !LineasGrilla(&lineas) ||
           RequisicionesStore::Difiere(*Mostrado(), encabezado, lineas);
}

void Requisiciones::Exportar() {
    // Only an authorised ("AU") requisition that this login may change is exported; every other
    // case returns without a message.
    if (AsientaNumero() || !Mostrado() || Mostrado()->estado() != kAU || !PuedeCambiar()) return;
    // The file is built from the stored requisition, not from the grid, so unsaved edits block the
    // export instead of being left out of it silently.
    if (HayCambios()) {
        MuestraAviso(SSCommand3, textos::kCambiosSinGrabar);
        return;
    }
    // The stored requisition, as shown: annulled lines stay out.
    const DocumentoMostrado& d = *Mostrado();
    RequisicionIntercambio r;
    r.numero = QString::number(d.numero);
    // The priority is stored as a number, so the file carries its digits, for example "2", not the
    // list's text.
    r.prioridad = QString::number(d.encabezado.value(QStringLiteral("Prioridad")).toInt());
    r.fecha =
        leeFecha(d.encabezado.value(QStringLiteral("FechaProceso"))).toString(QStringLiteral("yyyy/MM/dd"));
    r.destino = d.texto(QStringLiteral("Destino"));
    r.tipoDocumento = d.texto(QStringLiteral("TipoDocumento"));
    r.documentoDos = d.texto(QStringLiteral("DocumentoDos"));
    for (const QVariantList& l : d.lineas) {
        if (l.value(RequisicionesStore::kEstado).toString().trimmed() == kAN) continue;
        r.lineas << RequisicionIntercambio::Linea{
            l.value(RequisicionesStore::kItem).toString().trimmed(),
            TextoNumeroCampo(l.value(RequisicionesStore::kCantidad).toDouble(), ClaseNumero::Simple)};
    }
    // The stored requisition must still match what was shown before any file is written; otherwise
    // the change error is shown and nothing is exported.
    if (!rqs().comoMostrado(d)) {
        MuestraErrorCambio(RegistroCambiado(false));
        return;
    }
    try {
        // The file is written before the state changes, so a failed write leaves the requisition
        // "AU" and the export can be repeated. A failure in MarcaExportada after this point leaves
        // the file written and the state unchanged.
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
    // Only a requisition still "IN" takes an import.
    if (AsientaNumero() || !Mostrado() || Mostrado()->estado() != kIN || !PuedeCambiar()) return;
    const QString archivo = DialogoAbrirArchivo(this, QStringLiteral("Importar Datos"),
                                                QStringLiteral("Archivos RQE (*.RQE)"), RutaReporte);
    // A cancelled dialog imports nothing and puts the focus back on the first field.
    if (archivo.isEmpty()) {
        MemVar_1->setFocus(Qt::OtherFocusReason);
        return;
    }
    const intercambio::Lectura l = intercambio::LeeArchivos(archivo);
    // Every failure of the pair of files is reported, one per line, and nothing is filled in.
    if (!l.valida()) {
        QStringList fallas;
        for (const auto& f : l.fallas) fallas << f.describe();
        MensajeError(fallas.join(QLatin1Char('\n')), textos::kErrorDatos, this);
        return;
    }
    const RequisicionIntercambio& r = l.requisicion;
    // The header is filled before the lines are checked, so a refusal further down leaves these
    // fields already replaced.
    fijaTextoCampo(kPrioridad, r.prioridad);
    fijaTextoCampo(kFecha, r.fecha);
    fijaTextoCampo(kDestino, r.destino);
    fijaTextoCampo(kTipoDocumento, r.tipoDocumento);
    fijaTextoCampo(kDocumentoDos, r.documentoDos);
    // An unknown destination clears its description and warns, but the import goes on.
    if (const auto destino = rqs().BuscaDestino(r.destino)) {
        subLabel(kDestino)->setText(destino->descripcion);
    } else {
        subLabel(kDestino)->clear();
        MuestraAviso(campo(kDestino), textos::kRequiereRelacionado);
    }
    GrillaLineas* g = grilla();
    // All target rows are checked before any row is written, so a refusal leaves the grid as it
    // was.
    for (int i = 0; i < r.lineas.size(); ++i) {
        if (g->filaLectura(i)) {
            // A line another step owns is never replaced by a file.
            MensajeError(textos::kLineaNoPendiente, textos::kErrorDatos, this);
            return;
        }
    }
    // File line i fills grid row i. Rows past the file's last line keep what they held.
    for (int i = 0; i < r.lineas.size(); ++i) {
        g->fijaTexto(kItem, i, r.lineas[i].item);
        g->fijaTexto(kCantidad, i, r.lineas[i].cantidad);
        // An item missing from warehouse "01" keeps its code in the row but gets no description
        // and a warning.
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

}  // namespace korva
