/*
 * Builds the SQL behind the sixteen-column reports and checks the report design. InformeAlmacen
 * and InformeCostos each fill a SeleccionInfAlm with a key, an amount, a column and their joins,
 * then hand it to LlenaInfAlm, which turns it into one grouped INSERT of conditional sums into
 * INF_ALM_T. Because kLineasDiseno is an inner join on InformeAlmacenDetalle, a line whose group
 * is in no design row counts nowhere, and a group listed in two rows would count twice.
 * ColumnaDelGrupo and RevisaGruposUnicos keep each group in a single column. Encabezados and
 * Formulas turn the design's headings and the period's dates into template formulas.
 */
#include "reports/InformeAlmacenStore.h"

#include <QLocale>

#include "platform/Db.h"

namespace korva {

namespace {

// An issue line joined once with every design row that lists its item's group.
constexpr const char* kLineasDiseno =
    " JOIN MovimientoDetalle ON MovimientoEncabezado.NumeroDoc = MovimientoDetalle.NumeroDoc"
    " JOIN Catalogo ON Catalogo.CodigoItem = MovimientoDetalle.CodigoItem"
    " JOIN InformeAlmacenDetalle ON Catalogo.GrupoContable = InformeAlmacenDetalle.CuentaInventario";

}  // namespace

void InformeAlmacenStore::LlenaInfAlm(const SeleccionInfAlm& s, const CondicionReporte& c) {
    // The first sum becomes Valor and counts every joined row. The loop then adds one sum per
    // column k, in the same order as C1 to C16 in INF_ALM_T. For example, a row with Columna 3 and
    // amount 100 adds 100 to Valor and to C3 and 0 to the rest, while a row with Columna 20 adds
    // only to Valor.
    QStringList sumas{QStringLiteral("SUM(%1)").arg(s.importe)};
    for (int k = 1; k <= kColumnasInforme; ++k)
        sumas << QStringLiteral("SUM(CASE WHEN %1 = %2 THEN %3 ELSE 0 END)")
                     .arg(s.columna, QString::number(k), s.importe);
    QStringList columnas{QStringLiteral("Codigo {TEXT(50)}"), QStringLiteral("Valor {REAL}")};
    for (int k = 1; k <= kColumnasInforme; ++k) columnas << QStringLiteral("C%1 {REAL}").arg(k);
    // With no typed conditions, "1=1" keeps the WHERE clause well formed.
    QString donde = c.texto.isEmpty() ? QStringLiteral("1=1") : c.texto;
    // The report's fixed conditions are wrapped in parentheses, so an OR inside them cannot mix
    // with the typed part.
    if (!s.condicion.isEmpty()) donde = QStringLiteral("(%1) AND %2").arg(s.condicion, donde);

    // The create, delete and insert run under one transaction, which is committed only after the
    // insert.
    Transaccion t(db_, false);
    // The braced column types go through db_.traduce before the statement runs. IF NOT EXISTS lets
    // later runs on the same connection reuse the table.
    db_.ejecuta(db_.traduce(QStringLiteral("CREATE TEMP TABLE IF NOT EXISTS INF_ALM_T (%1)")
                                .arg(columnas.join(QStringLiteral(", ")))));
    // This clears the rows of the connection's previous run, because the table itself outlives it.
    db_.ejecuta(QStringLiteral("DELETE FROM INF_ALM_T"));
    // s.clave is used both as the first selected value (Codigo) and as the grouping. The typed
    // conditions' values are bound as parameters from c.valores.
    db_.ejecuta(QStringLiteral("INSERT INTO INF_ALM_T SELECT %1, %2 %3 WHERE %4 GROUP BY %1")
                    .arg(s.clave, sumas.join(QStringLiteral(", ")), s.origen, donde),
                c.valores);
    t.commit();
}

// Joining Destinos_T keeps only the destinations listed there. Each issue line is worth its
// delivered quantity times its unit value.
void InformeAlmacenStore::InformeAlmacen(const CondicionReporte& c) {
    SeleccionInfAlm s;
    s.clave = QStringLiteral("MovimientoEncabezado.Destino");
    s.importe = QStringLiteral("MovimientoDetalle.CanDespachada * MovimientoDetalle.Valor");
    s.columna = QStringLiteral("InformeAlmacenDetalle.Columna");
    s.origen = QStringLiteral(
                   "FROM Destinos_T JOIN MovimientoEncabezado ON Destinos_T.CodigoDestino = "
                   "MovimientoEncabezado.Destino") +
               QLatin1String(kLineasDiseno);
    s.condicion =
        QStringLiteral("MovimientoEncabezado.Transaccion = 'VS' AND MovimientoEncabezado.Estado = 'AC'");
    LlenaInfAlm(s, c);
}

// Each CentroDestino row of a destination yields its own share. For example, 10 units at 5 with
// Porcentaje 40 give 20 to that centre, and the same line as a "DV" return gives -20.
void InformeAlmacenStore::InformeCostos(const CondicionReporte& c, bool porDestinos) {
    SeleccionInfAlm s;
    s.clave =
        porDestinos ? QStringLiteral("Destinos.CodigoDestino") : QStringLiteral("CentroCosto.CentroCosto");
    // A return takes its share off.
    s.importe = QStringLiteral(
        "(CASE WHEN MovimientoEncabezado.Transaccion = 'DV' THEN -1 ELSE 1 END) * "
        "(MovimientoDetalle.CanDespachada * MovimientoDetalle.Valor * CentroDestino.Porcentaje / 100)");
    s.columna = QStringLiteral("InformeAlmacenDetalle.Columna");
    s.origen = QStringLiteral(
                   "FROM Destinos JOIN CentroDestino ON Destinos.CodigoDestino = CentroDestino.Destino"
                   " JOIN CentroCosto ON CentroDestino.CentroCosto = CentroCosto.CentroCosto"
                   " JOIN MovimientoEncabezado ON Destinos.CodigoDestino = MovimientoEncabezado.Destino") +
               QLatin1String(kLineasDiseno);
    s.condicion = QStringLiteral(
        "MovimientoEncabezado.Estado = 'AC' AND MovimientoEncabezado.Transaccion IN ('VS', 'DV')");
    LlenaInfAlm(s, c);
}

// MIN over no matching rows is NULL, and the header promises 0 for that case. The match on
// CuentaInventario is exact, so callers pass the group as stored.
int InformeAlmacenStore::ColumnaDelGrupo(const QString& grupo, int columna) {
    return db_
        .valor(QStringLiteral("SELECT MIN(Columna) FROM InformeAlmacenDetalle WHERE CuentaInventario = ? AND "
                              "Columna <> ?"),
               {grupo, columna})
        .toInt();
}

// The column being saved is excluded, so its own rows from an earlier save do not count against
// it.
void InformeAlmacenStore::RevisaGruposUnicos(int columna, const QStringList& grupos) {
    // A group is listed once in the whole design, whichever workstation
    // saves: design saves take their turn on the group table.
    if (db_.esPostgres())
        db_.ejecuta(QStringLiteral("LOCK TABLE InformeAlmacenDetalle IN SHARE ROW EXCLUSIVE MODE"));
    // The first group found in another column throws, which stops the save in progress.
    for (const QString& g : grupos)
        if (const int otra = ColumnaDelGrupo(g, columna); otra > 0) throw DbError(TextoGrupoRepetido(otra));
}

QString InformeAlmacenStore::TextoGrupoRepetido(int columna) {
    return QStringLiteral("Grupo contable ya incluido en la columna %1, Verifique").arg(columna);
}

QList<EncabezadoColumna> InformeAlmacenStore::Encabezados() {
    // The list starts with sixteen empty heading pairs. The query admits only Columna 1 to 16, so
    // k - 1 stays within 0 to 15.
    QList<EncabezadoColumna> out(kColumnasInforme);
    Consulta rs = db_.consulta(
        QStringLiteral(
            "SELECT Columna, NombreColumna, Descripcion FROM InformeAlmacen WHERE Columna BETWEEN 1 "
            "AND ? ORDER BY Columna"),
        {kColumnasInforme});
    while (rs.next()) {
        const int k = rs.entero(QStringLiteral("Columna"));
        out[k - 1] = {rs.texto(QStringLiteral("NombreColumna")), rs.texto(QStringLiteral("Descripcion"))};
    }
    return out;
}

QStringList InformeAlmacenStore::Formulas(const QList<EncabezadoColumna>& encabezados, const QDate& ini,
                                          const QDate& fin) {
    QStringList f;
    for (int k = 0; k < kColumnasInforme; ++k) {
        // value(k) gives an empty pair when the list is shorter, for example before any run has
        // read the headings.
        const EncabezadoColumna e = encabezados.value(k);
        f << QStringLiteral("F%1='%2'").arg(k + 1).arg(e.first)
          << QStringLiteral("F%1A='%2'").arg(k + 1).arg(e.second);
    }
    // A fixed Spanish locale writes the month names in Spanish whatever the machine's locale is.
    const QLocale es(QLocale::Spanish);
    f << QStringLiteral("FI='%1'").arg(es.toString(ini, QStringLiteral("dd MMMM yyyy")))
      << QStringLiteral("FF='%1'").arg(es.toString(fin, QStringLiteral("dd MMMM yyyy")));
    return f;
}

}  // namespace korva
