#include "patterns/ReporteStore.h"

#include <QSet>
#include <QSqlRecord>

#include "platform/Db.h"

namespace korva {

namespace {

// The columns' names made unique as SQLite's own CREATE TABLE ... AS makes
// them, on both engines: a name already taken (ignoring the case of ASCII
// letters, as SQLite compares) loses a final ":<digits>" and takes ":1",
// ":2" ... the first that is free; a name made so is taken too, so a later
// column of that name moves on in turn. (SQLite draws the number at random
// after the fourth try; here it goes on counting.) `maxBytes`, when given,
// is the engine's longest name: the part before the number is cut on a
// character so that the whole fits, as the engine would cut it otherwise and
// make the clash again.
QStringList NombresUnicos(const QList<ColumnaAjena>& columnas, int maxBytes) {
    const auto clave = [](const QString& n) {
        QString k = n;
        for (QChar& c : k)
            if (c.unicode() < 128) c = c.toLower();
        return k;
    };
    QSet<QString> tomados;
    QStringList nombres;
    for (const ColumnaAjena& columna : columnas) {
        QString nombre = columna.nombre;
        int j = int(nombre.size()) - 1;
        while (j > 0 && nombre.at(j).unicode() < 128 && nombre.at(j).isDigit()) --j;
        const QString base = j >= 0 && nombre.at(j) == QLatin1Char(':') ? nombre.left(j) : nombre;
        for (int n = 1; tomados.contains(clave(nombre)); ++n) {
            const QString sufijo = QLatin1Char(':') + QString::number(n);
            QString parte = base;
            while (maxBytes > 0 && !parte.isEmpty() && (parte + sufijo).toUtf8().size() > maxBytes)
                parte.chop(parte.size() > 1 && parte.at(parte.size() - 1).isLowSurrogate() ? 2 : 1);
            nombre = parte + sufijo;
        }
        tomados.insert(clave(nombre));
        nombres << nombre;
    }
    return nombres;
}

}  // namespace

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
    // A query may repeat a column's name (the catalogue's CodigoItem beside
    // the line's): the table's names are made unique, the first keeping its own.
    const QStringList nombres = NombresUnicos(columnas, db_.esPostgres() ? 63 : 0);
    QStringList declaradas;
    for (int i = 0; i < columnas.size(); ++i) {
        QString nombre = nombres.at(i);
        declaradas << QLatin1Char('"') + nombre.replace(QLatin1Char('"'), QStringLiteral("\"\"")) +
                          QLatin1Char('"') +
                          (columnas.at(i).tipo.isEmpty() ? QString()
                                                         : QLatin1Char(' ') + columnas.at(i).tipo);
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
