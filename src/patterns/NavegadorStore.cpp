/*
 * Builds the browser's SQL from the declared names and binds what the user chose as values. Every
 * declared identifier passes through Nombre before it enters the statement text. origen and
 * origenEncabezado give the FROM clause for browsing by line or by header. condicion gives the
 * WHERE clause and fills the value list in the order of its markers. Documentos, Lineas and
 * CreaTrabajo combine these pieces, and CreaResumen and CreaTrabajo hand the finished text to
 * ReporteStore to build work tables.
 */
#include "patterns/NavegadorStore.h"

#include <QRegularExpression>
#include <stdexcept>

#include "comun/Estado.h"
#include "patterns/ReporteStore.h"

namespace korva {

NavegadorStore::NavegadorStore(Db& db, TablasNavegador tablas) : db_(db), t_(std::move(tablas)) {}

QString NavegadorStore::Nombre(const QString& declarado) {
    // Accepts an identifier, at most one table qualifier, and an optional " AS alias" with exactly
    // one space on each side: "Lineas.Cantidad AS Cant" passes, while "Cantidad+1", "a.b.c" or "x
    // AS y" throw.
    static const QRegularExpression nombre(
        QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*(\\.[A-Za-z_][A-Za-z0-9_]*)?( AS [A-Za-z_][A-Za-z0-9_]*)?$"));
    if (!nombre.match(declarado).hasMatch())
        throw std::invalid_argument("nombre no valido en la declaracion: " + declarado.toStdString());
    return declarado;
}

// Checks the table and the column separately, so "Requisiciones" and "Destino" give
// "Requisiciones.Destino".
QString NavegadorStore::de(const QString& tabla, const QString& columna) const {
    return Nombre(tabla) + QLatin1Char('.') + Nombre(columna);
}

// Inner joins all: a line whose item or a document whose destination is
// missing is not browsed.
QString NavegadorStore::origen() const {
    // The nine-argument arg fills %1 to %9; %10 is then the lowest marker left, and the second arg
    // call puts the line's item column there.
    return QStringLiteral(
               " FROM %1 INNER JOIN %2 ON %3 = %4 INNER JOIN %5 ON %6 = %7 INNER JOIN %8 ON %9 = %10")
        .arg(Nombre(t_.encabezado), Nombre(t_.destinos), de(t_.destinos, t_.codigoDestino),
             de(t_.encabezado, t_.destino), Nombre(t_.lineas), de(t_.lineas, t_.numero),
             de(t_.encabezado, t_.numero), Nombre(t_.items), de(t_.items, t_.codigoItem))
        .arg(de(t_.lineas, t_.item));
}

// By header: a document whose destination or second key is missing from its
// table, or that has no summary row, is not browsed.
QString NavegadorStore::origenEncabezado() const {
    // The second-key and summary joins are added only when their tables are declared, so each one
    // filters documents only when present.
    QString o = QStringLiteral(" FROM %1 INNER JOIN %2 ON %3 = %4")
                    .arg(Nombre(t_.encabezado), Nombre(t_.destinos), de(t_.destinos, t_.codigoDestino),
                         de(t_.encabezado, t_.destino));
    if (!t_.segundas.isEmpty())
        o += QStringLiteral(" INNER JOIN %1 ON %2 = %3")
                 .arg(Nombre(t_.segundas), de(t_.segundas, t_.codigoSegunda), de(t_.encabezado, t_.segunda));
    if (!t_.resumen.isEmpty())
        o += QStringLiteral(" INNER JOIN %1 ON %2 = %3")
                 .arg(Nombre(t_.resumen), de(t_.resumen, t_.numero), de(t_.encabezado, t_.numero));
    return o;
}

// The text and `valores` grow together, so each marker lines up with its value; the caller must
// bind `valores` in this order, with no values of its own before them.
QString NavegadorStore::condicion(const EleccionNavegador& e, QVariantList& valores) const {
    // %1 appears twice and both bounds use the same column, so a date equal to `hasta` is still
    // included.
    QString c = QStringLiteral("%1 >= ? AND %1 <= ?").arg(de(t_.encabezado, t_.fecha));
    valores << e.desde << e.hasta;
    // By lines the state is always compared, even an empty one; by header an empty state adds no
    // condition.
    if (!t_.porEncabezado) {
        c += QStringLiteral(" AND %1 = ?").arg(de(t_.lineas, t_.estadoLinea));
        valores << e.estado;
    } else if (!e.estado.isEmpty()) {
        c += QStringLiteral(" AND %1 = ?").arg(de(t_.encabezado, t_.estadoEncabezado));
        valores << e.estado;
    }
    for (const EleccionNavegador::Filtro& f : e.filtros) {
        c += QStringLiteral(" AND %1 = ?").arg(de(t_.encabezado, f.columna));
        valores << f.valor;
    }
    // Declared conditions bind no values, so they add no markers; the parentheses keep an OR
    // inside one from spreading over the rest of the clause.
    for (const QString& declarada : e.condiciones) c += QStringLiteral(" AND (%1)").arg(declarada);
    return c;
}

Consulta NavegadorStore::Documentos(const EleccionNavegador& e) const {
    QVariantList valores;
    // Without a second-key table, NombreSegunda repeats the code itself.
    const QString nombreSegunda =
        t_.segundas.isEmpty() ? de(t_.encabezado, t_.segunda) : de(t_.segundas, t_.nombreSegunda);
    // NULL fills the columns a declaration lacks, so every caller gets the same nine columns.
    const QString tipo = t_.tipoDestino.isEmpty() ? QStringLiteral("NULL") : de(t_.destinos, t_.tipoDestino);
    const QString item = t_.porEncabezado ? QStringLiteral("NULL") : de(t_.lineas, t_.item);
    const QString referencia =
        t_.referencia.isEmpty() ? QStringLiteral("NULL") : de(t_.encabezado, t_.referencia);
    // Every choice ends on the document number, so the lines of one document stay together.
    QString orden;
    if (t_.segundaPorDestino)
        orden = QStringLiteral(" ORDER BY %1, %2, %3")
                    .arg(de(t_.destinos, t_.nombreDestino), de(t_.encabezado, t_.destino),
                         de(t_.encabezado, t_.numero));
    else if (e.porSegunda)
        orden = QStringLiteral(" ORDER BY %1, %2, %3")
                    .arg(de(t_.encabezado, t_.segunda), de(t_.encabezado, t_.destino),
                         de(t_.encabezado, t_.numero));
    else
        orden = QStringLiteral(" ORDER BY %1, %2, %3, %4")
                    .arg(de(t_.destinos, t_.nombreDestino), de(t_.encabezado, t_.destino),
                         de(t_.encabezado, t_.segunda), de(t_.encabezado, t_.numero));
    // Adds the line order only by lines; by header there is one row per document.
    if (!t_.porEncabezado) orden += QStringLiteral(", ") + de(t_.lineas, t_.ordenLinea);
    const QString sql =
        QStringLiteral(
            "SELECT %1 AS Destino, %2 AS NombreDes, %3 AS Segunda, %4 AS NombreSegunda,"
            " %5 AS TipoDes, %6 AS Numero, %7 AS Fecha, %8 AS Item, %9 AS Referencia")
            .arg(de(t_.encabezado, t_.destino), de(t_.destinos, t_.nombreDestino),
                 de(t_.encabezado, t_.segunda), nombreSegunda, tipo, de(t_.encabezado, t_.numero),
                 de(t_.encabezado, t_.fecha), item, referencia) +
        (t_.porEncabezado ? origenEncabezado() : origen()) + QStringLiteral(" WHERE ") +
        condicion(e, valores) + orden;
    return db_.consulta(sql, valores);
}

// Columns are aliased by index: {"Lineas.Cantidad", "Precio*2"} with calculadas {1} gives
// "Lineas.Cantidad AS C0, Precio*2 AS C1", and the second is not checked.
Consulta NavegadorStore::Lineas(qint64 numero, const QString& estado, const QStringList& columnas,
                                const QList<int>& calculadas) const {
    QStringList lista;
    for (int i = 0; i < columnas.size(); ++i)
        lista << QStringLiteral("%1 AS C%2")
                     .arg(calculadas.contains(i) ? columnas[i] : Nombre(columnas[i]))
                     .arg(i);
    QVariantList valores{numero};
    // Without a line table the document's own header row is read by its number, and `estado` is
    // not used.
    if (t_.lineas.isEmpty())
        return db_.consulta(
            QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?")
                .arg(lista.join(QStringLiteral(", ")), Nombre(t_.encabezado), de(t_.encabezado, t_.numero)),
            valores);
    // The full join makes the header, destination, line and item columns all available to the
    // list.
    QString sql = QStringLiteral("SELECT ") + lista.join(QStringLiteral(", ")) + origen();
    // Declared joins are appended as written.
    if (!t_.unionesLineas.isEmpty()) sql += QLatin1Char(' ') + t_.unionesLineas;
    sql += QStringLiteral(" WHERE %1 = ?").arg(de(t_.encabezado, t_.numero));
    // The state marker is added after the number, matching the order of `valores`.
    if (!t_.porEncabezado) {
        sql += QStringLiteral(" AND %1 = ?").arg(de(t_.lineas, t_.estadoLinea));
        valores << estado;
    }
    sql += QStringLiteral(" ORDER BY %1").arg(de(t_.lineas, t_.ordenLinea));
    return db_.consulta(sql, valores);
}

// The condition "1=1" with no values keeps every row the declared SELECT yields.
void NavegadorStore::CreaResumen() const {
    if (t_.resumen.isEmpty()) return;
    ReporteStore(db_).CreaTablaTrabajo(Nombre(t_.resumen), t_.seleccionResumen,
                                       CondicionReporte{QStringLiteral("1=1"), {}}, t_.agrupacionResumen);
}

// Each column is checked by Nombre, so an expression cannot be listed here, unlike in Lineas.
void NavegadorStore::CreaTrabajo(const QString& tabla, const QStringList& columnas,
                                 const EleccionNavegador& e) const {
    QStringList lista;
    for (const QString& c : columnas) lista << Nombre(c);
    CondicionReporte c;
    // Text and values come from one condicion call, so they stay matched.
    c.texto = condicion(e, c.valores);
    // Ordered by destination code, not description, then second key and number.
    QString orden =
        QStringLiteral("ORDER BY %1, %2, %3")
            .arg(de(t_.encabezado, t_.destino), de(t_.encabezado, t_.segunda), de(t_.encabezado, t_.numero));
    if (!t_.porEncabezado) orden += QStringLiteral(", ") + de(t_.lineas, t_.ordenLinea);
    ReporteStore(db_).CreaTablaTrabajo(Nombre(tabla),
                                       QStringLiteral("SELECT ") + lista.join(QStringLiteral(", ")) +
                                           (t_.porEncabezado ? origenEncabezado() : origen()),
                                       c, orden);
}

}  // namespace korva
