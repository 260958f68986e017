/*
 * Builds the closing voucher from the posted warehouse issues of a period. One query sums each
 * issue line's cost by report column and debit group (cost centre, destination description and
 * ledger code), applying each destination's split percentage. The groups are merged case-blind and
 * sorted; the columns' design rows and the company parameters are then read. Per column, one
 * credit takes the total in cents, and the cents are spread over the groups so that the debits add
 * up to it. Debit records go out by group and column, with the account chosen by cost centre.
 * Records collect in an ArchivoInterfaz that is closed only when at least one was written.
 */
#include "reports/ComprobanteCierreStore.h"

#include <QMap>
#include <algorithm>
#include <array>
#include <utility>

#include "comun/InterfazContable.h"
#include "platform/Db.h"
#include "reports/InformeAlmacenStore.h"

namespace korva {

namespace {

// One debit group: a cost centre with the description and ledger code of
// the destinations it reaches, and its cost in each report column.
struct GrupoDebito {
    // The group's key fields are kept as the first row of the group spells them.
    QString centro;
    QString descripcion;
    QString codigo;   // the destinations' CodigoCentroCosto
    QString destino;  // one destination of the group, to name it
    // Indexed by report column 1 to kColumnasInforme; index 0 stays unused.
    std::array<double, kColumnasInforme + 1> valor{};
    // Filled only for columns whose credit is above zero, so columns that are skipped get no
    // debit.
    std::array<qint64, kColumnasInforme + 1> centavos{};
};

// One InformeAlmacen row: inventario is the credit account, egreso the debit account for
// third-party charges, contable the usual debit account.
struct ColumnaDiseno {
    QString nombre;
    QString descripcion;
    QString inventario;
    QString egreso;
    QString contable;
};

// Case-blind first (as the database groups them), then exact, so that both
// engines give one order.
bool Antes(const GrupoDebito& a, const GrupoDebito& b) {
    // Fields are compared in order centre, description, code; the first field that differs decides
    // the order.
    for (const auto& [x, y] : {std::pair{a.centro, b.centro}, std::pair{a.descripcion, b.descripcion},
                               std::pair{a.codigo, b.codigo}}) {
        if (const int c = x.compare(y, Qt::CaseInsensitive); c != 0) return c < 0;
        if (const int c = x.compare(y); c != 0) return c < 0;
    }
    return false;
}

double Redondea15(double v) { return QString::number(v, 'g', 15).toDouble(); }

}  // namespace

qint64 ComprobanteCierreStore::Centavos(double valor) {
    // Six fixed decimals always include a point. For example, 12.349 is written as "12.349000",
    // giving 12 * 100 + 34 = 1234; the third decimal is cut, not rounded.
    const QString t = QString::number(Redondea15(valor), 'f', 6);
    const bool negativo = t.startsWith(QLatin1Char('-'));
    const qsizetype p = t.indexOf(QLatin1Char('.'));
    // The sign is handled apart, so -1.239 gives -(100 + 23) = -123 rather than a cut toward minus
    // infinity.
    const qsizetype desde = negativo ? 1 : 0;
    const qint64 c = t.mid(desde, p - desde).toLongLong() * 100 + t.mid(p + 1, 2).toLongLong();
    return negativo ? -c : c;
}

QString ComprobanteCierreStore::NumeroIdentificacion(const QString& texto) {
    QString n;
    // The digits are taken after the points are removed and the text is trimmed, so " 12a3 " gives
    // "12".
    for (const QChar ch : QString(texto).remove(QLatin1Char('.')).trimmed()) {
        // isDigit also accepts digits from other scripts; the code-point test stops at those as
        // well.
        if (!ch.isDigit() || ch.unicode() > 127) break;
        n += ch;
    }
    return n;
}

QString ComprobanteCierreStore::TextoSinColumna(int columna) {
    return QStringLiteral("La cuenta correspondiente a la columna %1 no se localizo").arg(columna);
}

QString ComprobanteCierreStore::NumeroComprobante() {
    return db_.valor(QStringLiteral("SELECT NumeroComprobanteIR FROM Parametros")).toString();
}

int ComprobanteCierreStore::Procesa(const QDate& ini, const QDate& fin, const QString& ruta, const QDate& hoy,
                                    const CuentasCierre& cuentas) {
    // Each line share once per split row of its destination and per design
    // row listing its item's group; posted issues only, whole days.
    Consulta rs = db_.consulta(
        QStringLiteral(
            "SELECT InformeAlmacenDetalle.Columna AS Columna, CentroCosto.CentroCosto AS CentroCosto,"
            " Destinos.Descripcion AS Descripcion, Destinos.CodigoCentroCosto AS CodigoCentroCosto,"
            " MIN(Destinos.CodigoDestino) AS Destino,"
            " SUM(MovimientoDetalle.CanDespachada * MovimientoDetalle.Valor * CentroDestino.Porcentaje / 100)"
            " AS Valor"
            " FROM Destinos JOIN CentroDestino ON Destinos.CodigoDestino = CentroDestino.Destino"
            " JOIN CentroCosto ON CentroDestino.CentroCosto = CentroCosto.CentroCosto"
            " JOIN MovimientoEncabezado ON Destinos.CodigoDestino = MovimientoEncabezado.Destino"
            " JOIN MovimientoDetalle ON MovimientoEncabezado.NumeroDoc = MovimientoDetalle.NumeroDoc"
            " JOIN Catalogo ON Catalogo.CodigoItem = MovimientoDetalle.CodigoItem"
            " JOIN InformeAlmacenDetalle ON Catalogo.GrupoContable = InformeAlmacenDetalle.CuentaInventario"
            " WHERE MovimientoEncabezado.Transaccion = 'VS' AND MovimientoEncabezado.Estado = 'AC'"
            " AND MovimientoEncabezado.FechaEntrega >= ? AND MovimientoEncabezado.FechaEntrega <= ?"
            " AND InformeAlmacenDetalle.Columna BETWEEN 1 AND ?"
            " GROUP BY InformeAlmacenDetalle.Columna, CentroCosto.CentroCosto, Destinos.Descripcion,"
            " Destinos.CodigoCentroCosto"),
        {QDateTime(ini, QTime(0, 0, 0)), QDateTime(fin, QTime(23, 59, 59)), kColumnasInforme});
    QList<GrupoDebito> grupos;
    QMap<QString, int> indice;
    while (rs.next()) {
        GrupoDebito g{rs.texto(QStringLiteral("CentroCosto")), rs.texto(QStringLiteral("Descripcion")),
                      rs.texto(QStringLiteral("CodigoCentroCosto")), rs.texto(QStringLiteral("Destino"))};
        // The key is joined with the unit separator and upper-cased, so rows that differ only in
        // case add into one group, as the database's grouping does.
        const QString clave = QStringList{g.centro, g.descripcion, g.codigo}.join(QChar(0x1f)).toUpper();
        auto it = indice.find(clave);
        if (it == indice.end()) {
            it = indice.insert(clave, int(grupos.size()));
            grupos << g;
        }
        // The query keeps Columna between 1 and kColumnasInforme, so the index stays inside the
        // array.
        grupos[*it].valor[rs.entero(QStringLiteral("Columna"))] += rs.numero(QStringLiteral("Valor"));
    }
    // A stable sort keeps groups that compare equal in the order they were read, so equal data
    // give an equal order.
    std::stable_sort(grupos.begin(), grupos.end(), Antes);

    QMap<int, ColumnaDiseno> diseno;
    Consulta d = db_.consulta(QStringLiteral(
        "SELECT Columna, NombreColumna, Descripcion, ContabInv, ContabEgr, ContabCon FROM InformeAlmacen"));
    // If a column has more than one design row, the last one read replaces the earlier ones.
    while (d.next())
        diseno.insert(d.entero(QStringLiteral("Columna")),
                      {d.texto(QStringLiteral("NombreColumna")), d.texto(QStringLiteral("Descripcion")),
                       d.texto(QStringLiteral("ContabInv")), d.texto(QStringLiteral("ContabEgr")),
                       d.texto(QStringLiteral("ContabCon"))});

    Consulta p = db_.consulta(QStringLiteral("SELECT NombreCompañia, Nit, CuentasxCobrar FROM Parametros"));
    // Without a Parametros row, the company name, Nit and receivables centre are empty, and the
    // Nit is written as 0.
    const bool hayParametros = p.next();
    const QString compania = hayParametros ? p.texto(QStringLiteral("NombreCompañia")) : QString();
    const QString nit = NumeroIdentificacion(hayParametros ? p.texto(QStringLiteral("Nit")) : QString());
    const QString cxc = hayParametros ? p.texto(QStringLiteral("CuentasxCobrar")).trimmed() : QString();
    // Refused before any record is built, so nothing is written.
    if (nit.size() > 11)
        throw ErrorInterfaz(QStringLiteral("El Nit de la compañía tiene más de 11 dígitos: %1").arg(nit));

    ArchivoInterfaz archivo(ruta);
    // Field 0 is unused. Field 2 is month * 100 + day of the period's end (15 March gives 315).
    // Field 9 is the amount in currency from whole cents, and field 24 is the counterparty number.
    auto registro = [&](const QString& cuenta, const QString& codigo, qint64 tercero, const QString& texto,
                        const char* naturaleza, qint64 centavos) {
        QVariantList c(kCamposRegistro + 1);
        c[1] = fin.month();
        c[2] = fin.month() * 100 + fin.day();
        c[3] = QStringLiteral("XI");
        c[4] = 1;
        c[5] = cuenta;
        c[6] = codigo;
        c[24] = tercero;
        c[7] = texto;
        c[8] = QString::fromLatin1(naturaleza);
        c[9] = double(centavos) / 100.0;
        c[10] = 0;
        c[29] = compania;
        c[30] = QStringLiteral("19");
        c[31] = QStringLiteral("A");
        c[11] = QString();
        c[12] = 0;
        c[13] = 0;
        c[14] = QStringLiteral(" ");
        c[15] = QStringLiteral(" ");
        c[16] = hoy;
        c[17] = QStringLiteral(" ");
        c[18] = hoy;
        c[19] = QStringLiteral("  ");
        c[20] = QStringLiteral(" ");
        c[21] = QStringLiteral(" ");
        c[22] = 0;
        c[23] = 0;
        archivo.EscribeRegistro(c, QStringLiteral("B"), QStringLiteral(" "));
    };

    // Credits, one per column, and the share of each debit group in cents.
    const QString cargue = QStringLiteral("Cargue Costos  ") + fin.toString(QStringLiteral("MM/dd/yyyy"));
    for (int n = 1; n <= kColumnasInforme; ++n) {
        QList<int> con;
        double total = 0;
        for (int g = 0; g < grupos.size(); ++g)
            if (grupos[g].valor[n] > 0) {
                con << g;
                total += grupos[g].valor[n];
            }
        if (con.isEmpty()) continue;
        // This is checked only for a column that has cost, so an unused column may lack its design
        // row.
        if (!diseno.contains(n)) throw ErrorInterfaz(TextoSinColumna(n));
        const qint64 credito = Centavos(total);
        // A total that cuts to zero cents gives no credit, and its groups keep zero cents, so they
        // get no debit either.
        if (credito <= 0) continue;
        qint64 repartido = 0;
        QList<QPair<double, int>> restos;
        for (int g : con) {
            grupos[g].centavos[n] = Centavos(grupos[g].valor[n]);
            repartido += grupos[g].centavos[n];
            restos.append(
                qMakePair(Redondea15(grupos[g].valor[n]) * 100.0 - double(grupos[g].centavos[n]), g));
        }
        std::stable_sort(restos.begin(), restos.end(),
                         [](const auto& a, const auto& b) { return a.first > b.first; });
        // For example, three groups of 0.336 each give a credit of 100 cents but cut to 33 each
        // (99 in total); the group first in the sorted remainders gets one more cent, giving 34,
        // 33 and 33. The loop stops when the credit is reached or the groups run out.
        for (qsizetype k = 0; repartido < credito && k < restos.size(); ++k, ++repartido)
            ++grupos[restos[k].second].centavos[n];
        // The credit goes to the column's inventory account, with the company's code and its own
        // Nit as counterparty.
        registro(diseno[n].inventario, cuentas.empresa, nit.toLongLong(), cargue, "C", credito);
    }

    // Debits, by group and column.
    for (const GrupoDebito& g : grupos) {
        for (int n = 1; n <= kColumnasInforme; ++n) {
            if (g.centavos[n] <= 0) continue;
            const ColumnaDiseno& col = diseno[n];
            QString cuenta = col.contable;
            QString codigo = g.codigo;
            QString tercero = nit;
            if (g.centro == cxc) {
                // Charged to a third party: the destination's code holds its
                // tax identification.
                tercero = NumeroIdentificacion(g.codigo);
                if (tercero.size() > 11)
                    throw ErrorInterfaz(
                        QStringLiteral("El número de tercero del destino %1 tiene más de 11 dígitos: %2")
                            .arg(g.destino, g.codigo));
                cuenta = col.egreso;
                // The code becomes the counterparty number padded with zeros to nine digits:
                // "123.45" gives "000012345". A longer number keeps all its digits.
                codigo = QStringLiteral("%1").arg(tercero.toLongLong(), 9, 10, QLatin1Char('0'));
            } else if (g.centro == cuentas.centroFijo) {
                // The fixed centre keeps the group's ledger code and the company's Nit; only the
                // account changes.
                cuenta = cuentas.cuentaFija;
            }
            registro(cuenta, codigo, tercero.toLongLong(),
                     QStringLiteral("Cargue ") + col.nombre + QLatin1Char(' ') + col.descripcion, "D",
                     g.centavos[n]);
        }
    }
    // Returns before Cierra when no record was built, so no file is written for an empty period.
    if (archivo.registros() == 0) return 0;
    archivo.Cierra();
    return archivo.registros();
}

}  // namespace korva
