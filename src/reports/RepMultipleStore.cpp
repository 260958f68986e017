/*
 * Holds the SQL of the multiple reports. Two static query texts feed the report and column
 * lookups, and ExisteInforme checks a code before a run. Llena describes the selection for
 * InformeAlmacenStore and ties the caller's condition to one report. Titulos, Columnas and Nombre
 * read what the printed page needs for that same code.
 */
#include "reports/RepMultipleStore.h"

#include "comun/Rutinas.h"
#include "platform/Db.h"

namespace korva {

QString RepMultipleStore::ConsultaNombres() {
    return QStringLiteral("SELECT CodigoNombre, Descripcion FROM NombreInformes ORDER BY CodigoNombre");
}

QString RepMultipleStore::ConsultaColumnas() {
    return QStringLiteral(
        "SELECT Columna, NombreColumna, Descripcion FROM InformeMultiple WHERE CodigoInforme = ? ORDER BY "
        "Columna");
}

bool RepMultipleStore::ExisteInforme(const QString& codigo) {
    if (TieneTextoConNulo({codigo})) return false;  // no report's code holds a NUL
    return db_.existe(QStringLiteral("SELECT 1 FROM NombreInformes WHERE CodigoNombre = ?"), {codigo});
}

void RepMultipleStore::Llena(const QString& codigo, bool porValor, const CondicionReporte& c) {
    SeleccionInfAlm s;
    // Rows are keyed by destination. E.g. a DV line of 3 delivered at 2.50 adds -7.50 by value and
    // -3 by quantity.
    s.clave = QStringLiteral("MovimientoEncabezado.Destino");
    // A return takes its amount off.
    s.importe = QStringLiteral("(CASE WHEN MovimientoEncabezado.Transaccion = 'DV' THEN -1 ELSE 1 END) * ") +
                (porValor ? QStringLiteral("(MovimientoDetalle.CanDespachada * MovimientoDetalle.Valor)")
                          : QStringLiteral("MovimientoDetalle.CanDespachada"));
    s.columna = QStringLiteral("InformeMultipleDetalle.Columna");
    // A line is joined once with every item row of the report that lists its item.
    s.origen = QStringLiteral(
        "FROM MovimientoEncabezado JOIN Destinos ON Destinos.CodigoDestino = MovimientoEncabezado.Destino"
        " JOIN MovimientoDetalle ON MovimientoEncabezado.NumeroDoc = MovimientoDetalle.NumeroDoc"
        " JOIN InformeMultipleDetalle ON InformeMultipleDetalle.CuentaInventario = "
        "MovimientoDetalle.CodigoItem"
        " JOIN Catalogo ON Catalogo.CodigoItem = MovimientoDetalle.CodigoItem");
    // Only issues and returns in state AC count; TS vouchers and any other state never enter.
    s.condicion = QStringLiteral(
        "MovimientoEncabezado.Transaccion IN ('VS', 'DV') AND MovimientoEncabezado.Estado = 'AC'");
    CondicionReporte conCodigo;
    // The caller's text goes in parentheses so an OR in it cannot reach past the code test; an
    // empty one becomes 1=1.
    conCodigo.texto = QStringLiteral("InformeMultipleDetalle.CodigoInforme = ? AND (%1)")
                          .arg(c.texto.isEmpty() ? QStringLiteral("1=1") : c.texto);
    // The code's value comes first, matching the first placeholder above.
    conCodigo.valores = QVariantList{codigo} + c.valores;
    InformeAlmacenStore(db_).LlenaInfAlm(s, conCodigo);
}

QList<EncabezadoColumna> RepMultipleStore::Titulos(const QString& codigo) {
    // Starts with kColumnasInforme empty entries; row k lands at index k-1, kept in range by the
    // BETWEEN. If two rows share a number, the last one read wins.
    QList<EncabezadoColumna> out(kColumnasInforme);
    Consulta rs =
        db_.consulta(QStringLiteral("SELECT Columna, NombreColumna, Descripcion FROM InformeMultiple "
                                    "WHERE CodigoInforme = ? AND Columna BETWEEN 1 AND ?"),
                     {codigo, kColumnasInforme});
    while (rs.next()) {
        const int k = rs.entero(QStringLiteral("Columna"));
        out[k - 1] = {rs.texto(QStringLiteral("NombreColumna")), rs.texto(QStringLiteral("Descripcion"))};
    }
    return out;
}

QList<int> RepMultipleStore::Columnas(const QString& codigo) {
    QList<int> out;
    // UNION drops a number found in both tables, and ORDER BY 1 sorts the result rising.
    Consulta rs = db_.consulta(
        QStringLiteral(
            "SELECT Columna FROM InformeMultiple WHERE CodigoInforme = ? AND Columna BETWEEN 1 AND ?"
            " UNION SELECT Columna FROM InformeMultipleDetalle WHERE CodigoInforme = ? AND"
            " Columna BETWEEN 1 AND ? ORDER BY 1"),
        {codigo, kColumnasInforme, codigo, kColumnasInforme});
    while (rs.next()) out << rs.entero(QStringLiteral("Columna"));
    return out;
}

QString RepMultipleStore::Nombre(const QString& codigo) {
    return db_
        .valor(QStringLiteral("SELECT Descripcion FROM NombreInformes WHERE CodigoNombre = ?"), {codigo})
        .toString()
        .trimmed();
}

}  // namespace korva
