/*
 * Reads a purchase-on-demand contract named by a voucher. De builds one only for document type
 * "CD" with a non-blank second document, holding that document as text. linea gives the contracted
 * quantity and value of the item's first line. consumido sums that item's moved quantities over
 * movements in the given states within the contract's period, leaving one movement out. Each query
 * first turns the held text into a number, and a non-numeric number gives no line and zero
 * consumption.
 */
#include "stock/ContratoVale.h"

#include "platform/Db.h"

namespace korva {

namespace {

// The contract number as the contract tables key it; none for a text that is none.
std::optional<qint64> numeroContrato(const QString& texto) {
    bool ok = false;
    const qint64 n = texto.trimmed().toLongLong(&ok);
    // " 42 " gives 42, and "A1" gives none.
    return ok ? std::optional<qint64>(n) : std::nullopt;
}

}  // namespace

std::optional<ContratoVale> ContratoVale::De(Db& db, const QString& tipoDocumento,
                                             const QString& documentoDos) {
    // Both values are compared trimmed, so " CD " also counts.
    if (tipoDocumento.trimmed() != QLatin1String("CD") || documentoDos.trimmed().isEmpty())
        return std::nullopt;
    return ContratoVale(db, documentoDos.trimmed());
}

QStringList ContratoVale::EstadosVigentes() {
    return {QStringLiteral("IN"), QStringLiteral("AU"), QStringLiteral("EN"), QStringLiteral("ER"),
            QStringLiteral("AC")};
}

std::optional<ContratoVale::Linea> ContratoVale::linea(const QString& item) const {
    const auto n = numeroContrato(numero_);
    if (!n) return std::nullopt;
    Consulta rs = db_->consulta(
        QStringLiteral("SELECT Cantidad, Valor FROM ComprasPorDemandaDetalle WHERE NumeroDoc = ? AND "
                       "CodigoItem = ? ORDER BY IdxId"),
        {*n, item.trimmed()});
    // With several lines for the item, the lowest IdxId wins.
    if (!rs.next()) return std::nullopt;
    return Linea{rs.numero(QStringLiteral("Cantidad")), rs.numero(QStringLiteral("Valor"))};
}

double ContratoVale::consumido(const QString& item, qint64 excluido, const QStringList& estados) const {
    const auto n = numeroContrato(numero_);
    // No states means no query and zero.
    if (!n || estados.isEmpty()) return 0;
    Consulta periodo = db_->consulta(
        QStringLiteral(
            "SELECT Fechainiciacion, Fechafinalizacion FROM ComprasPorDemanda WHERE NumeroDoc = ?"),
        {*n});
    // A contract number with no header row gives zero.
    if (!periodo.next()) return 0;
    const QDateTime inicio = periodo.fecha(QStringLiteral("Fechainiciacion"));
    const QDateTime fin = periodo.fecha(QStringLiteral("Fechafinalizacion"));
    QString sql = QStringLiteral(
        "SELECT COALESCE(SUM(d.Cantidad), 0) FROM MovimientoDetalle d INNER JOIN MovimientoEncabezado e "
        "ON d.NumeroDoc = e.NumeroDoc WHERE d.CodigoItem = ? AND e.NumeroDoc <> ? AND e.Estado IN (");
    // The excluded number keeps one movement, such as the one being posted, out of its own total.
    QVariantList valores{item.trimmed(), excluido};
    // One placeholder per state: three states give "IN (?, ?, ?)".
    for (int k = 0; k < estados.size(); ++k) {
        sql += k ? QStringLiteral(", ?") : QStringLiteral("?");
        valores << estados[k];
    }
    sql += QLatin1Char(')');
    // The period is whole days: from the first day's start to before the day after the last.
    if (inicio.isValid()) {
        sql += QStringLiteral(" AND e.FechaProceso >= ?");
        valores << QDateTime(inicio.date(), QTime(0, 0));
    }
    if (fin.isValid()) {
        sql += QStringLiteral(" AND e.FechaProceso < ?");
        // A movement processed at any time on the last day still counts, since the bound is
        // midnight of the next day.
        valores << QDateTime(fin.date().addDays(1), QTime(0, 0));
    }
    return db_->valor(sql, valores).toDouble();
}

}  // namespace korva
