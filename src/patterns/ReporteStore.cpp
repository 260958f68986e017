#include "patterns/ReporteStore.h"

#include <QSqlRecord>

#include "platform/Db.h"

namespace korva {

// The work table is this connection's own: another workstation's run never
// touches it.
void ReporteStore::quitaTrabajo(const QString& tabla) {
    if (db_.existeTabla(tabla))
        db_.ejecuta(QStringLiteral("DROP TABLE IF EXISTS %1.%2")
                        .arg(db_.esPostgres() ? QStringLiteral("pg_temp") : QStringLiteral("temp"), tabla));
}

void ReporteStore::CreaTablaTrabajo(const QString& tabla, const QString& seleccion, const CondicionReporte& c,
                                    const QString& agrupacion) {
    Transaccion t(db_, false);
    quitaTrabajo(tabla);
    const QString grupo = agrupacion.isEmpty() ? QString() : QLatin1Char(' ') + agrupacion;
    // The selection may be a stored query (outside text): it only ever runs
    // under SentenciaAjena's rules. The table's columns are those its
    // statement describes, prepared under those rules and never run; the
    // table is then declared by a statement of the program's own alone.
    QList<ColumnaAjena> columnas;
    {
        SentenciaAjena ajena(db_);
        columnas = db_.columnasAjenas(TextoAjeno(seleccion) + QStringLiteral("WHERE 1=0") + grupo);
    }
    QStringList declaradas;
    for (const ColumnaAjena& columna : columnas) {
        QString nombre = columna.nombre;
        declaradas << QLatin1Char('"') + nombre.replace(QLatin1Char('"'), QStringLiteral("\"\"")) +
                          QLatin1Char('"') +
                          (columna.tipo.isEmpty() ? QString() : QLatin1Char(' ') + columna.tipo);
    }
    db_.ejecuta(
        QStringLiteral("CREATE TEMP TABLE %1 (%2)").arg(tabla, declaradas.join(QStringLiteral(", "))));
    llena(tabla, seleccion, c, grupo);
    t.commit();
}

void ReporteStore::llena(const QString& tabla, const QString& seleccion, const CondicionReporte& c,
                         const QString& grupo) {
    SentenciaAjena ajena(db_, SentenciaAjena::Uso::LlenaTrabajo, tabla);
    db_.ejecuta(QStringLiteral("INSERT INTO %1").arg(tabla) + TextoAjeno(seleccion) +
                    QStringLiteral("WHERE %1%2").arg(c.texto, grupo),
                c.valores);
    ajena.conserva();
}

void ReporteStore::CreaTablaDeclarada(const QString& tabla, const QString& columnas, const QString& seleccion,
                                      const CondicionReporte& c, const QString& agrupacion) {
    Transaccion t(db_, false);
    quitaTrabajo(tabla);
    db_.ejecuta(db_.traduce(QStringLiteral("CREATE TEMP TABLE %1 (%2)").arg(tabla, columnas)));
    // The program's own selection (never a stored query): a save may make
    // such a table and go on writing in the same transaction.
    const QString grupo = agrupacion.isEmpty() ? QString() : QLatin1Char(' ') + agrupacion;
    db_.ejecuta(QStringLiteral("INSERT INTO %1 %2 WHERE %3%4").arg(tabla, seleccion, c.texto, grupo),
                c.valores);
    t.commit();
}

QList<QStringList> ReporteStore::FilasFiltro(const QString& consulta) {
    QList<QStringList> filas;
    Consulta rs = db_.consulta(consulta);
    while (rs.next()) {
        QStringList fila;
        for (int c = 0; c < rs.record().count(); ++c) fila << rs.value(c).toString().trimmed();
        filas << fila;
    }
    return filas;
}

QPair<QDateTime, QDateTime> ReporteStore::PeriodoProceso() {
    Consulta rs =
        db_.consulta(QStringLiteral("SELECT FechaInicialProceso, FechaFinalProceso FROM Parametros"));
    if (!rs.next()) return {};
    return {rs.fecha(QStringLiteral("FechaInicialProceso")), rs.fecha(QStringLiteral("FechaFinalProceso"))};
}

QList<QPair<QString, QString>> ReporteStore::Bodegas() {
    QList<QPair<QString, QString>> bodegas;
    Consulta rs = db_.consulta(QStringLiteral("SELECT * FROM Bodegas ORDER BY CodigoBodega"));
    while (rs.next())
        bodegas.append({rs.texto(QStringLiteral("CodigoBodega")).trimmed(),
                        rs.texto(QStringLiteral("Descripcion")).trimmed()});
    return bodegas;
}

}  // namespace korva
