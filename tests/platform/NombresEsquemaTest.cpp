// Column names as the schema declares them: PostgreSQL folds them to lower
// case, SQLite answers a view's names as the view writes them; shown, they
// are the same on both engines for every table and view.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "platform/Db.h"
#include "platform/NombresEsquema.h"
#include "support/BaseDatosPrueba.h"

using namespace korva;

namespace {

class NombresEsquemaTest : public prueba::PruebaBD {};

TEST_F(NombresEsquemaTest, EveryTableAndViewShowsTheSameNamesOnBothEngines) {
    if (!prueba::EnPostgres()) GTEST_SKIP() << "compares PostgreSQL's names with SQLite's";
    QTemporaryDir dir;
    auto sqlite = Db::abrirSQLite(dir.filePath(QStringLiteral("nombres.db")));
    const QList<QVariantList> relaciones = sqlite->filas(
        QStringLiteral("SELECT name FROM sqlite_master WHERE type IN ('table', 'view') AND name NOT LIKE "
                       "'sqlite%' ORDER BY name"));
    int comparadas = 0;
    for (const QVariantList& fila : relaciones) {
        const QString nombre = fila.value(0).toString();
        // A few objects exist on one engine only (SQLite's trigger helpers).
        if (!db().existeTabla(nombre)) continue;
        SCOPED_TRACE(nombre.toStdString());
        const QString sql = QStringLiteral("SELECT * FROM %1 LIMIT 0").arg(nombre);
        const QStringList nombres = ColumnasDeclaradas(sqlite->consulta(sql).record(), nombre);
        EXPECT_EQ(ColumnasDeclaradas(db().consulta(sql).record(), nombre), nombres);
        // Where SQLite answers the table's own name, that is the one shown.
        if (nombre.compare(QLatin1String("Cotizaciones"), Qt::CaseInsensitive) == 0) {
            EXPECT_EQ(nombres.value(0), QStringLiteral("Numerodoc"));
        }
        if (nombre.compare(QLatin1String("Destinos_T"), Qt::CaseInsensitive) == 0) {
            EXPECT_EQ(nombres.value(0), QStringLiteral("CodigoDestino"));
        }
        ++comparadas;
    }
    EXPECT_GT(comparadas, 90);
}

// A statement's columns written in any case show as declared; its own
// aliases and quoted names as it writes them.
TEST_F(NombresEsquemaTest, AStatementsOwnAliasesAndQuotedNamesStayAsWritten) {
    const QString sql = QStringLiteral(
        "SELECT * FROM (SELECT d.codigodestino, d.Descripcion AS NombreLargo, 1 AS \"Con Blanco\", "
        "c.NUMERODOC, d.tipo AS tipo FROM Destinos d, Cotizaciones c) x");
    EXPECT_EQ(
        ColumnasDeclaradas(db().consulta(sql + QStringLiteral(" LIMIT 0")).record(), sql),
        (QStringList{QStringLiteral("CodigoDestino"), QStringLiteral("NombreLargo"),
                     QStringLiteral("Con Blanco"), QStringLiteral("Numerodoc"), QStringLiteral("tipo")}));
}

}  // namespace
