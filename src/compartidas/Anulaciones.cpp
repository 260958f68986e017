/*
 * Keeps the cancellation log as a code-table window over `Anulaciones`, keyed by transaction code
 * and document number. Its browse lists a fixed set of transaction codes from `kCodigos`, not
 * table rows. `Registra` fills the key and the date by field position, then shows the window
 * modal. Because the values are set before the window is shown, `PrimeraActivacion` finds them
 * already in place and looks the pair up. `ObservacionAnulacion` reads a stored reason back
 * outside the window.
 */
#include "compartidas/Anulaciones.h"

#include <QDateTime>

#include "comun/Estado.h"
#include "comun/Ventanas.h"
#include "platform/Db.h"
#include "platform/Reloj.h"

namespace korva {

namespace {
// The lookup from the transaction field lists the codes the callers write.
const char* const kCodigos =
    "SELECT 'AJ' AS Transaccion, 'Ajuste de inventario' AS Documento "
    "UNION ALL SELECT 'CO', 'Orden de compra anulada' "
    "UNION ALL SELECT 'OC', 'Orden de compra rechazada' "
    "UNION ALL SELECT 'OS', 'Orden de servicio' "
    "UNION ALL SELECT 'RO', 'Requisicion de servicio' "
    "UNION ALL SELECT 'RQ', 'Requisicion de compra' "
    "UNION ALL SELECT 'TB', 'Traslado entre bodegas' "
    "UNION ALL SELECT 'TE', 'Entrada sin orden de compra' "
    "UNION ALL SELECT 'VS', 'Vale de salida'";
}  // namespace

// The field order matters: `Registra` writes fields 0, 1 and 2 by index, so reordering `campos`
// breaks it. The stamp records only the user, and no `.permiso` is given.
Anulaciones::Anulaciones()
    : VentanaTablaCodigos({
          .ventana = QStringLiteral("Anulaciones"),
          .titulo = QStringLiteral("Anulaciones"),
          .tabla = QStringLiteral("Anulaciones"),
          .claves = {QStringLiteral("Transaccion"), QStringLiteral("NumeroDoc")},
          .sellos = Sellos::Usuario,
          .campos = {{.columna = QStringLiteral("Transaccion"),
                      .titulo = QStringLiteral("Transacción"),
                      .largo = 2},
                     {.columna = QStringLiteral("NumeroDoc"),
                      .titulo = QStringLiteral("Número Doc."),
                      .largo = 10,
                      .dato = TipoDato::Numero},
                     {.columna = QStringLiteral("Fecha"),
                      .titulo = QStringLiteral("Fecha"),
                      .control = TipoControl::FechaSel,
                      .tipo = kCampoFechaSel},
                     // Enter in the reason saves, as in the last field of every code table.
                     {.columna = QStringLiteral("Observacion"),
                      .titulo = QStringLiteral("Observación"),
                      .control = TipoControl::Memo,
                      .tipo = kCampoFecha,
                      .navega = true}},
          .browse = QString::fromLatin1(kCodigos),
          .browseModal = true,
          .barra = {QStringLiteral("Grabar"), QStringLiteral("Browse"), QStringLiteral("Borrar"),
                    QStringLiteral("Top"), QStringLiteral("Previo"), QStringLiteral("Proximo"),
                    QStringLiteral("Bottom"), QStringLiteral("Salida")},
      }) {}

// The lookup relies on the fields `Registra` preset before `MuestraModal`.
void Anulaciones::PrimeraActivacion() { BuscaClave(); }

void Anulaciones::Registra(const QString& transaccion, qint64 numeroDoc) {
    // Fields are set by position. Field 0 gets the code and field 1 gets the number as decimal
    // text, so 1234 becomes "1234". Field 2 gets the value from `Ahora()`.
    auto* w = Ventanas::instancia<Anulaciones>();
    w->ponTexto(0, transaccion);
    w->ponTexto(1, QString::number(numeroDoc));
    w->ponValor(2, Ahora());
    w->MuestraModal();
}

QString ObservacionAnulacion(const QString& xTransaccion, qint64 nNumeroDoc) {
    // Looks up the row by the two-column key (`Transaccion`, `NumeroDoc`); the record comes back
    // empty when no row matches.
    const QSqlRecord r = RegistroTabla(Conexion(), QStringLiteral("Anulaciones"),
                                       {QStringLiteral("Transaccion"), QStringLiteral("NumeroDoc")})
                             .busca({xTransaccion, nNumeroDoc});
    if (r.isEmpty()) return QStringLiteral("Sin Observaciones");
    // Trailing whitespace is chopped one character at a time. For example, "Duplicado  \r\n"
    // becomes "Duplicado", and a reason made only of blanks becomes an empty string.
    QString t = r.value(QStringLiteral("Observacion")).toString();
    while (!t.isEmpty() && t.back().isSpace()) t.chop(1);
    return t;
}

}  // namespace korva
