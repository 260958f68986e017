/*
 * Writes the import voucher interface file from the pending payment requests, all inside one
 * transaction. Procesa reads the joined rows ordered by request, then request line, then split
 * line. The first row of each request becomes a "B" record and every later row a "C" record;
 * `grupo` tracks which request the previous row belonged to. It then names the pending requests
 * that gave no rows, with a reason. Only when at least one record was written does it close the
 * file and, with `cerrar`, mark the written requests before committing.
 */
#include "imports/ComprobanteImpStore.h"

#include "comun/InterfazContable.h"
#include "platform/Dialecto.h"

namespace korva {

namespace {

// Pads to seven digits, so import 42 gives "0000042"; rightJustified does not truncate by default,
// so a longer number is kept whole.
QString Siete(const QVariant& n) {
    return QString::number(n.toLongLong()).rightJustified(7, QLatin1Char('0'));
}

}  // namespace

// Only the first Parametros row is read. A null voucher number becomes an empty string.
std::optional<ComprobanteImpStore::Parametros> ComprobanteImpStore::LeeParametros() const {
    Consulta rs =
        db_.consulta(QStringLiteral("SELECT FechaFinalProceso, NumeroComprobanteIR FROM Parametros"));
    if (!rs.next()) return std::nullopt;
    return Parametros{rs.fecha(QStringLiteral("FechaFinalProceso")).date(),
                      rs.value(1).isNull() ? QString() : rs.value(1).toString().trimmed()};
}

ComprobanteImpStore::Resultado ComprobanteImpStore::Procesa(const QDate& fecha, const QDate& hoy,
                                                            const QString& archivo, bool cerrar) {
    Resultado r;
    // SQLite: the whole database held from here; PostgreSQL: the pending
    // requests, locked before they are read.
    Transaccion t(db_, cerrar);
    // On PostgreSQL, a closing run first selects the pending headers with the suffix BloqueoFilas
    // gives. This locks them before the main read, so another workstation's closing run waits on
    // them. Without `cerrar` no such select is made.
    if (cerrar && db_.esPostgres())
        db_.consulta(
            QStringLiteral("SELECT NumeroDoc FROM PagosEncabezado WHERE Procesado = 0 ORDER BY NumeroDoc%1")
                .arg(BloqueoFilas(db_)));
    // The outer NOT EXISTS drops a whole request when any of its lines names a concept without
    // split lines. The ORDER BY keeps each request's rows together, and the `grupo` test below
    // relies on that.
    Consulta rs = db_.consulta(QStringLiteral(
        "SELECT Importaciones.NumeroDoc, PagosEncabezado.NumeroDoc AS NumeroPago, PagosEncabezado.Proveedor,"
        " Proveedores_T.RazonSocial, PagosDetalle.Valor, PagosCuentas.CodigoCuenta, "
        "PagosCuentasDetalles.Cuenta,"
        " PagosCuentasDetalles.Porcentaje, PagosCuentasDetalles.Tipo"
        " FROM PagosEncabezado"
        " INNER JOIN PagosDetalle ON PagosDetalle.NumeroDoc = PagosEncabezado.NumeroDoc"
        " INNER JOIN PagosCuentas ON PagosCuentas.Codigo = PagosDetalle.CodigoGasto"
        " INNER JOIN PagosCuentasDetalles ON PagosCuentasDetalles.Codigo = PagosCuentas.Codigo"
        " INNER JOIN Importaciones ON Importaciones.NumeroDoc = PagosEncabezado.NumeroOI"
        " INNER JOIN Proveedores_T ON Proveedores_T.Nit = PagosEncabezado.Proveedor"
        " INNER JOIN PagosTipos ON PagosTipos.Codigo = PagosEncabezado.TipoGasto"
        " WHERE PagosEncabezado.Procesado = 0"
        " AND NOT EXISTS (SELECT 1 FROM PagosDetalle d WHERE d.NumeroDoc = PagosEncabezado.NumeroDoc"
        " AND NOT EXISTS (SELECT 1 FROM PagosCuentas pc INNER JOIN PagosCuentasDetalles pd"
        " ON pd.Codigo = pc.Codigo WHERE pc.Codigo = d.CodigoGasto))"
        " ORDER BY PagosEncabezado.NumeroDoc, PagosDetalle.IdxId, PagosCuentasDetalles.IdxId"));
    ArchivoInterfaz f(archivo);
    // -1 stands for no request yet; a row whose request differs from the previous row's starts a
    // new group.
    qint64 grupo = -1;
    while (rs.next()) {
        const qint64 pago = rs.value(1).toLongLong();
        const QVariant importacion = rs.value(0);
        const QVariant valor = rs.value(4);
        const QVariant factor = rs.value(7);
        const bool primera = pago != grupo;
        auto falla = [&](const QString& que) {
            return ErrorInterfaz(QStringLiteral("Solicitud de pago %1: %2").arg(pago).arg(que));
        };
        // A null line value throws before the file is closed or any request is marked; the error
        // names the request.
        if (valor.isNull()) throw falla(QStringLiteral("el valor de una linea esta vacio"));
        // The percentage is checked only on "C" rows; the "B" record takes the whole line value
        // and a fixed 16 in field 13.
        if (!primera && factor.isNull())
            throw falla(QStringLiteral("el porcentaje de la cuenta %1 esta vacio")
                            .arg(rs.value(6).toString().trimmed()));
        const QString tercero = NumeroTercero(rs.value(2).toString().trimmed());
        QVariantList c;
        // Makes kCamposRegistro + 1 null slots, so index kCamposRegistro is usable; every field
        // not set below stays null.
        for (int i = 0; i <= kCamposRegistro; ++i) c << QVariant();
        c[1] = fecha.month();
        // Month times 100 plus day: day 15 of month 3 gives 315.
        c[2] = fecha.month() * 100 + fecha.day();
        c[3] = QStringLiteral("XI");
        c[4] = 1;
        c[10] = 0;
        c[12] = valor;
        c[14] = QStringLiteral(" ");
        c[15] = QStringLiteral(" ");
        c[16] = hoy;
        c[17] = QStringLiteral(" ");
        c[18] = hoy;
        c[19] = QStringLiteral("  ");
        c[22] = valor;
        c[23] = 0;
        // The "B" record carries the concept's account code, "D" with the whole line value, the
        // description with the padded import number, and the provider's third-party number and
        // name.
        if (primera) {
            c[5] = rs.value(5).toString().trimmed();
            c[6] = QStringLiteral("XOL");
            c[7] = QStringLiteral("Cargue Inv. IR ") + Siete(importacion);
            c[8] = QStringLiteral("D");
            c[9] = valor;
            c[11] = QStringLiteral("01");
            c[13] = 16;
            c[20] = QStringLiteral(" ");
            c[21] = QStringLiteral(" ");
            c[24] = tercero;
            c[29] = rs.value(3).toString().trimmed();
            c[30] = QStringLiteral("19");
            c[31] = QStringLiteral("A");
        } else {
            const QString numero = QString::number(importacion.toLongLong());
            c[5] = rs.value(6).toString().trimmed();
            c[6] = tercero;
            c[7] = QStringLiteral("Registro Gastos OI ") + Siete(importacion);
            c[8] = rs.value(8).toString().trimmed().left(1);
            // The split amount is the line value times the factor as stored, with no division by
            // 100: value 1000 and factor 0.5 give 500.
            c[9] = valor.toDouble() * factor.toDouble();
            c[11] = QStringLiteral("  ");
            c[13] = factor;
            c[20] = QStringLiteral("OI");
            c[21] = numero;
            c[25] = QStringLiteral("OI");
            c[26] = numero;
            c[27] = QStringLiteral("01");
            c[32] = QStringLiteral("Registro gastos OI ") + Siete(importacion);
            c[33] = fecha;
            c[34] = fecha.addDays(30);
            c[35] = fecha;
        }
        // A write failure is rethrown with the request number put before the writer's own text.
        try {
            f.EscribeRegistro(c, primera ? QStringLiteral("B") : QStringLiteral("C"), QStringLiteral(" "));
        } catch (const ErrorInterfaz& e) {
            throw falla(e.texto);
        }
        // Each request is listed once, at its first row. This list decides both what gets marked
        // and what is skipped in the left-out list.
        if (primera) r.escritas << pago;
        grupo = pago;
    }
    r.registros = f.registros();
    // Pending requests the joins leave out stay pending, named with why. A
    // request with one line whose concept has no split lines is left out
    // whole: half of it in the ledger and the rest marked would never be
    // offered again.
    Consulta fuera = db_.consulta(QStringLiteral(
        "SELECT PagosEncabezado.NumeroDoc,"
        " CASE WHEN NOT EXISTS (SELECT 1 FROM PagosDetalle WHERE PagosDetalle.NumeroDoc = "
        "PagosEncabezado.NumeroDoc)"
        " THEN 'sin lineas'"
        " WHEN NOT EXISTS (SELECT 1 FROM Importaciones WHERE Importaciones.NumeroDoc = "
        "PagosEncabezado.NumeroOI)"
        " THEN 'importacion inexistente'"
        " WHEN NOT EXISTS (SELECT 1 FROM Proveedores_T WHERE Proveedores_T.Nit = PagosEncabezado.Proveedor)"
        " THEN 'proveedor inexistente'"
        " WHEN NOT EXISTS (SELECT 1 FROM PagosTipos WHERE PagosTipos.Codigo = PagosEncabezado.TipoGasto)"
        " THEN 'tipo de pago inexistente'"
        " ELSE 'concepto sin cuentas' END,"
        " (SELECT MIN(d.CodigoGasto) FROM PagosDetalle d WHERE d.NumeroDoc = PagosEncabezado.NumeroDoc"
        " AND NOT EXISTS (SELECT 1 FROM PagosCuentas pc INNER JOIN PagosCuentasDetalles pd"
        " ON pd.Codigo = pc.Codigo WHERE pc.Codigo = d.CodigoGasto))"
        " FROM PagosEncabezado WHERE PagosEncabezado.Procesado = 0 ORDER BY PagosEncabezado.NumeroDoc"));
    // Requests already in the file are skipped. Each remaining one is named as "number (reason)";
    // when the reason is a concept without splits, the lowest such concept code is named.
    while (fuera.next()) {
        if (r.escritas.contains(fuera.value(0).toLongLong())) continue;
        QString por = fuera.value(1).toString();
        const QString concepto = fuera.value(2).toString().trimmed();
        if (por == QLatin1String("concepto sin cuentas") && !concepto.isEmpty())
            por = QStringLiteral("concepto %1 sin cuentas").arg(concepto);
        r.omitidas << QStringLiteral("%1 (%2)").arg(fuera.value(0).toString(), por);
    }
    // The left-out list is still returned with zero records, so the caller can report both.
    if (r.registros == 0) {
        t.commit();  // nothing written, nothing marked
        return r;
    }
    // The file is closed before any request is marked, so a close that throws leaves every request
    // pending.
    f.Cierra();
    if (cerrar)
        for (qint64 p : r.escritas)
            db_.ejecuta(QStringLiteral(
                            "UPDATE PagosEncabezado SET Procesado = 1 WHERE NumeroDoc = ? AND Procesado = 0"),
                        {p});
    t.commit();
    return r;
}

}  // namespace korva
