#include "imports/LiquidacionStore.h"

#include <cmath>
#include <utility>

#include "comun/RangoValores.h"
#include "patterns/ReporteStore.h"
#include "platform/Dialecto.h"
#include "platform/Numero.h"

namespace korva {

namespace {

const QString kNoOrden = QStringLiteral("Esta Orden de Compra No se Localiza, Verifique");
const QString kNoImportacion = QStringLiteral("Esta Orden de Compra no es de Importacion, Verifique");

// Money kept to four decimals, as the totals always were.
double Cuatro(double v) { return std::round(v * 10000.0) / 10000.0; }

// The requests counted (number and sum) and the other costs they leave
// below zero, in one sentence; amounts with the four decimals the sums keep.
QString TextoOtrosNegativos(const QList<std::pair<QVariant, double>>& pagos, double total) {
    const auto monto = [](double v) { return TextoNumeroCampo(v, ClaseNumero::Cantidad); };
    QStringList nombres;
    for (const auto& [numero, valor] : pagos)
        nombres << QStringLiteral("%1 (%2)").arg(numero.toString(), monto(valor));
    const bool varias = nombres.size() > 1;
    const QString ultima = nombres.isEmpty() ? QString() : nombres.takeLast();
    return (varias ? QStringLiteral("Las solicitudes de pago ") + nombres.join(QStringLiteral(", ")) +
                         QStringLiteral(" y ") + ultima + QStringLiteral(" suman ")
                   : QStringLiteral("La solicitud de pago ") + ultima + QStringLiteral(" suma ")) +
           monto(total) +
           QStringLiteral(
               ": los otros costos de la Orden de Compra no pueden quedar por debajo de cero, "
               "Verifique");
}

}  // namespace

QString LiquidacionStore::Revisa(double tasa, const QString& formaPago, const QString& agente) {
    if (tasa == 0) return QStringLiteral("Debe escribir la taza de cambio de la moneda origen a Pesos");
    if (formaPago.trimmed().isEmpty()) return QStringLiteral("Debe escribir la forma de pago");
    if (agente.trimmed().isEmpty()) return QStringLiteral("Debe escribir el agente de aduanas");
    return {};
}

double LiquidacionStore::Liquida(const DocumentoMostrado& mostrado, double tasa, const QString& excluido) {
    // A rate the number rule refuses never prices a line.
    RevisaNumeroColumna(QStringLiteral("TazaCambio"), tasa);
    double total = 0;
    enTransaccion(db_, [&] {
        total = 0;
        // The import first, locked and still as shown and "IN": a second
        // click or workstation finds it liquidated and writes nothing.
        const QSqlRecord imp =
            RegistroTabla(db_, QStringLiteral("Importaciones"), {QStringLiteral("NumeroDoc")})
                .bloquea({mostrado.numero});
        if (imp.isEmpty()) throw RegistroCambiado(true);
        if (!MismaFila(imp, mostrado.encabezado)) throw RegistroCambiado(false);
        if (imp.value(QStringLiteral("Estado")).toString().trimmed() != QLatin1String("IN"))
            throw RegistroCambiado(false);
        const QVariant orden = imp.value(QStringLiteral("NumeroOc"));
        // Read whole and finished: a statement left open on an SQLite
        // connection keeps it from dropping the work table below.
        const QList<QVariantList> oc = db_.filas(
            QStringLiteral("SELECT Compranacional FROM Compras WHERE NumeroDoc = ?%1").arg(BloqueoFilas(db_)),
            {orden});
        if (orden.isNull() || oc.isEmpty()) throw LiquidacionNegada(kNoOrden);
        if (!oc[0][0].isNull() && oc[0][0].toBool()) throw LiquidacionNegada(kNoImportacion);

        // Every request of the import counts: one the sum could not take in
        // is named, and nothing is written.
        Consulta malas = db_.consulta(
            QStringLiteral("SELECT PagosEncabezado.NumeroDoc, PagosEncabezado.Proveedor, Proveedores_T.Nit,"
                           " PagosDetalle.CodigoGasto, PagosCuentas.Codigo"
                           " FROM PagosEncabezado"
                           " LEFT JOIN Proveedores_T ON Proveedores_T.Nit = PagosEncabezado.Proveedor"
                           " LEFT JOIN PagosDetalle ON PagosDetalle.NumeroDoc = PagosEncabezado.NumeroDoc"
                           " LEFT JOIN PagosCuentas ON PagosCuentas.Codigo = PagosDetalle.CodigoGasto"
                           " WHERE PagosEncabezado.NumeroOI = ?"
                           " AND (Proveedores_T.Nit IS NULL OR (PagosDetalle.NumeroDoc IS NOT NULL AND "
                           "PagosCuentas.Codigo IS NULL))"
                           " ORDER BY PagosEncabezado.NumeroDoc, PagosDetalle.IdxId"),
            {mostrado.numero});
        if (malas.next()) {
            const QString n = malas.value(0).toString();
            if (malas.value(2).isNull())
                throw LiquidacionNegada(
                    QStringLiteral("La solicitud de pago %1: el proveedor %2 no existe, Verifique")
                        .arg(n, malas.value(1).toString().trimmed()));
            throw LiquidacionNegada(
                QStringLiteral("La solicitud de pago %1: el concepto %2 no existe, Verifique")
                    .arg(n, malas.value(3).toString().trimmed()));
        }

        // The sum of each request, the excluded concept counting 0.
        ReporteStore(db_).CreaTablaDeclarada(
            QStringLiteral("REPPAGOS"), QStringLiteral("NumeroDoc {INT}, Valor {REAL}"),
            QStringLiteral("SELECT PagosEncabezado.NumeroDoc,"
                           " SUM(CASE WHEN PagosDetalle.CodigoGasto = ? THEN 0 ELSE PagosDetalle.Valor END)"
                           " FROM PagosEncabezado"
                           " INNER JOIN PagosDetalle ON PagosEncabezado.NumeroDoc = PagosDetalle.NumeroDoc"
                           " INNER JOIN PagosCuentas ON PagosDetalle.CodigoGasto = PagosCuentas.Codigo"
                           " INNER JOIN Proveedores_T ON PagosEncabezado.Proveedor = Proveedores_T.Nit"),
            CondicionReporte{QStringLiteral("PagosEncabezado.NumeroOI = ?"), {excluido, mostrado.numero}},
            QStringLiteral("GROUP BY PagosEncabezado.NumeroDoc"));
        Consulta rs =
            db_.consulta(QStringLiteral("SELECT NumeroDoc, Valor FROM REPPAGOS ORDER BY NumeroDoc"));
        QList<std::pair<QVariant, double>> pagos;
        while (rs.next()) {
            pagos.append({rs.value(0), Cuatro(rs.value(1).toDouble())});
            total = Cuatro(total + pagos.last().second);
        }
        // A credit may take one request below zero, never the order's other
        // costs: the reception would spread them over the items' cost.
        if (total < 0) throw LiquidacionNegada(TextoOtrosNegativos(pagos, total));
        // Sums and prices the columns cannot hold (requests too large
        // together, a price times the rate) are refused before anything is written.
        RevisaNumeroColumna(QStringLiteral("Otros"), total);
        RevisaNumeroColumna(
            QStringLiteral("Valor"),
            db_.valor(QStringLiteral("SELECT MAX(ABS(ValorSegundaMoneda)) * ? FROM ComprasDetalle"
                                     " WHERE NumeroDoc = ?"),
                      {tasa, orden}));
        for (const auto& p : pagos)
            db_.ejecuta(QStringLiteral("UPDATE PagosEncabezado SET Estado = 'AC' WHERE NumeroDoc = ?"),
                        {p.first});
        if (db_.ejecuta(QStringLiteral(
                            "UPDATE Importaciones SET Estado = 'AC' WHERE NumeroDoc = ? AND Estado = 'IN'"),
                        {mostrado.numero}) != 1)
            throw RegistroCambiado(false);
        db_.ejecuta(QStringLiteral("UPDATE Compras SET Otros = ? WHERE NumeroDoc = ?"), {total, orden});
        db_.ejecuta(
            QStringLiteral("UPDATE ComprasDetalle SET Valor = ValorSegundaMoneda * ? WHERE NumeroDoc = ?"),
            {tasa, orden});
    });
    return total;
}

}  // namespace korva
