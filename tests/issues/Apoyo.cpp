/*
 * Opens a second connection to the test's own database: LugarDe reads the current schema on
 * PostgreSQL or the main file from SQLite's database list, ConectaA opens that place again, and
 * OtraConexion joins the two. The other two functions read a voucher's header column or its detail
 * lines back, so a test compares them with what it expects.
 */
#include "Apoyo.h"

namespace korva::prueba {

QString LugarDe(Db& db) {
    if (db.esPostgres()) return db.valor(QStringLiteral("SELECT current_schema()")).toString();
    Consulta rs = db.consulta(QStringLiteral("PRAGMA database_list"));
    // Only the row named "main" gives the file; with no such row the place is empty.
    while (rs.next())
        if (rs.texto(QStringLiteral("name")) == QLatin1String("main"))
            return rs.texto(QStringLiteral("file"));
    return {};
}

std::unique_ptr<Db> ConectaA(bool postgres, const QString& lugar) {
    // The PostgreSQL connection settings come from the KORVA_TEST_PG environment variable, the
    // schema from lugar.
    if (postgres) return Db::abrirPostgresConexion(qEnvironmentVariable("KORVA_TEST_PG"), lugar);
    return Db::abrirSQLite(lugar);
}

std::unique_ptr<Db> OtraConexion(Db& db) { return ConectaA(db.esPostgres(), LugarDe(db)); }

QVariant ColumnaVale(Db& db, qint64 numero, const QString& columna) {
    return db.valor(QStringLiteral("SELECT %1 FROM MovimientoEncabezado WHERE NumeroDoc = ?").arg(columna),
                    {numero});
}

QStringList LineasGuardadas(Db& db, qint64 numero) {
    QStringList l;
    Consulta rs =
        db.consulta(QStringLiteral("SELECT IdxId, CodigoItem, Bodega, Cantidad FROM MovimientoDetalle "
                                   "WHERE NumeroDoc = ? ORDER BY IdxId"),
                    {numero});
    while (rs.next())
        l << QStringLiteral("%1:%2/%3/%4")
                 .arg(rs.entero(QStringLiteral("IdxId")))
                 .arg(rs.texto(QStringLiteral("CodigoItem")), rs.texto(QStringLiteral("Bodega")))
                 .arg(rs.numero(QStringLiteral("Cantidad")));
    return l;
}

}  // namespace korva::prueba
