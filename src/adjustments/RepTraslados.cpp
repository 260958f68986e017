/*
 * Runs the report of transfer entries. The base gets a declaration that uses a date-and-time range
 * and the transfer warehouse column, and the constructor proposes the current month up to the
 * moment of opening. The work table is the stored query "Traslado" with the base's condition and
 * ordered by document number. The template receives formulas with both ends of the range and TR=0.
 */
#include "adjustments/RepTraslados.h"

#include <QDateTimeEdit>

#include "comun/Rutinas.h"
#include "platform/Db.h"
#include "platform/Reloj.h"

namespace korva {

namespace {
VentanaReporte::Definicion Declaracion() {
    VentanaReporte::Definicion d;
    d.nombre = QStringLiteral("RepTraslados");
    d.titulo = QStringLiteral("Reportes Traslados Entradas");
    d.tablaTrabajo = QStringLiteral("REPTRASLADO");
    d.columnaFecha = QStringLiteral("Traslados.Fecha");
    d.columnaBodega = QStringLiteral("TrasladosDetalle.Bodega");
    d.fechaIni = QStringLiteral("xFecIni");
    d.fechaFin = QStringLiteral("xFecFin");
    d.conHora = true;
    d.casillaTodas = false;
    d.ejecutarEsSSCommand2 = true;
    d.plantilla = QStringLiteral("SQLRepTrasladosDetalle.Rpt");
    d.ultimaFormula = 3;
    return d;
}
}  // namespace

RepTraslados::RepTraslados(QWidget* padre) : VentanaReporte(Declaracion(), padre) { ProponeFechas(Ahora()); }

void RepTraslados::ProponeFechas(const QDateTime& apertura) {
    const QDate d = apertura.date();
    // Opened on the 17th at 14:05:33.250, the range runs from the 1st at 00:00:00 to the 17th at
    // 14:05:33.
    fechaIni()->setDateTime(QDateTime(QDate(d.year(), d.month(), 1), QTime(0, 0)));
    // Whole seconds: the end is compared to the second.
    fechaFin()->setDateTime(
        QDateTime(d, QTime(apertura.time().hour(), apertura.time().minute(), apertura.time().second())));
}

QString RepTraslados::TextoMomento(const QDateTime& m) {
    QString t = m.toString(QStringLiteral("dd/MM/yyyy"));
    // Midnight prints as the date alone, so the month start proposed above shows with no time.
    if (m.time() != QTime(0, 0)) t += m.toString(QStringLiteral(" HH:mm:ss"));
    return t;
}

void RepTraslados::construyeTrabajo(const Condicion& c) {
    const QString base = TraeQuery(QStringLiteral("Traslado"));
    // Stops with DbError when the stored query is missing or blank, instead of building the table
    // from an empty select.
    if (base.trimmed().isEmpty())
        throw DbError(QStringLiteral("No se encuentra la consulta almacenada \"Traslado\""));
    CreaTablaTrabajo(definicion().tablaTrabajo, base, c, QStringLiteral("ORDER BY Traslados.NumeroDoc"));
}

QStringList RepTraslados::formulas() const {
    // FI and FF print the range as TextoMomento writes it, and TR is always 0 here.
    return {QStringLiteral("FI='%1'").arg(TextoMomento(fechaIni()->dateTime())),
            QStringLiteral("FF='%1'").arg(TextoMomento(fechaFin()->dateTime())), QStringLiteral("TR=0")};
}

}  // namespace korva
