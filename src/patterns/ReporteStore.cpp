#include "patterns/ReporteStore.h"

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
    db_.ejecuta(QStringLiteral("CREATE TEMP TABLE %1 AS %2 WHERE 1=0%3 LIMIT 0").arg(tabla, seleccion, grupo));
    db_.ejecuta(QStringLiteral("INSERT INTO %1 %2 WHERE %3%4").arg(tabla, seleccion, c.texto, grupo),
                c.valores);
    t.commit();
}

void ReporteStore::CreaTablaDeclarada(const QString& tabla, const QString& columnas, const QString& seleccion,
                                      const CondicionReporte& c, const QString& agrupacion) {
    Transaccion t(db_, false);
    quitaTrabajo(tabla);
    db_.ejecuta(db_.traduce(QStringLiteral("CREATE TEMP TABLE %1 (%2)").arg(tabla, columnas)));
    const QString grupo = agrupacion.isEmpty() ? QString() : QLatin1Char(' ') + agrupacion;
    db_.ejecuta(QStringLiteral("INSERT INTO %1 %2 WHERE %3%4").arg(tabla, seleccion, c.texto, grupo),
                c.valores);
    t.commit();
}

}  // namespace korva
