// "Refused while referenced" holds between two workstations: for every pair of
// tables a delete trigger guards, a row naming a code saved (added, or changed
// to name it) while another connection deletes the code, in both orders. The
// first to start decides, as if they had run one after the other: a save first
// makes the delete fail; a delete first lets the save name a code that no
// longer has a row (as a typed code may). Never both: an orphan. SQLite has one
// writer at a time; these run on PostgreSQL.
#include <gtest/gtest.h>

#include "support/BaseDatosPrueba.h"
#include "support/Concurrencia.h"

using namespace korva;
using namespace korva::prueba;

namespace {

// A guarded table's key and a column of another table that names it.
struct Regla {
    QString tabla, clave, referente, columna;
    std::string nombre() const {
        return (referente + "." + columna + " -> " + tabla + "." + clave).toStdString();
    }
};

class ReferenciasConcurrentesTest : public PruebaBD {
  protected:
    void SetUp() override {
        PruebaBD::SetUp();
        if (HasFatalFailure()) return;
        if (!db().esPostgres()) GTEST_SKIP() << "SQLite has one writer at a time";
    }

    // Every rule of the delete triggers, read from the triggers themselves.
    std::vector<Regla> Reglas() {
        std::vector<Regla> r;
        Consulta rs = db().consulta(
            QStringLiteral("SELECT c.relname, encode(t.tgargs, 'escape') FROM pg_trigger t JOIN pg_class c "
                           "ON c.oid = t.tgrelid"
                           " JOIN pg_proc p ON p.oid = t.tgfoid WHERE p.proname = 'korva_borrado_restringido'"
                           " AND c.relnamespace = (SELECT oid FROM pg_namespace WHERE nspname = "
                           "current_schema()) ORDER BY 1, 2"));
        while (rs.next()) {
            const QStringList a = rs.value(1).toString().split(QStringLiteral("\\000"), Qt::SkipEmptyParts);
            for (int i = 1; i + 1 < a.size(); i += 2)
                r.push_back({rs.value(0).toString(), a[0].toLower(), a[i].toLower(), a[i + 1].toLower()});
        }
        return r;
    }

    // A row of `tabla` with `columna` = `valor` and every other column that
    // must have a value given one of its own.
    static void InsertaFila(Db& d, const QString& tabla, const QString& columna, const QString& valor) {
        static int contador = 0;
        QStringList columnas{columna}, marcas{QStringLiteral("?")};
        QVariantList valores{valor};
        Consulta rs = d.consulta(
            QStringLiteral(
                "SELECT column_name, data_type FROM information_schema.columns WHERE table_schema = "
                "current_schema() AND table_name = ? AND is_nullable = 'NO' AND column_default IS NULL"
                " AND is_identity = 'NO' AND column_name <> ?"),
            {tabla, columna});
        while (rs.next()) {
            const QString tipo = rs.value(1).toString();
            columnas << rs.value(0).toString();
            marcas << QStringLiteral("?");
            ++contador;
            if (tipo.contains(QLatin1String("int")))
                valores << 100000 + contador;
            else if (tipo.contains(QLatin1String("double")) || tipo == QLatin1String("numeric"))
                valores << 0.0;
            else if (tipo.startsWith(QLatin1String("timestamp")))
                valores << QDateTime(QDate(2025, 1, 1), QTime(0, 0));
            else
                valores << QStringLiteral("R%1").arg(contador);
        }
        d.ejecuta(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                      .arg(tabla, columnas.join(QStringLiteral(", ")), marcas.join(QStringLiteral(", "))),
                  valores);
    }
};

TEST_F(ReferenciasConcurrentesTest, ASaveNamingACodeAndTheCodesDeleteSerializeInBothOrders) {
    const std::vector<Regla> reglas = Reglas();
    // The groups, accounting groups, activity types, warehouses, cost centres,
    // destinations, VAT rates, suppliers and items the windows delete.
    ASSERT_GE(reglas.size(), 30u);
    Concurrencia c(2, db());
    int n = 0;
    for (const Regla& r : reglas)
        for (bool cambio : {false, true}) {
            SCOPED_TRACE(r.nombre() + (cambio ? " (row changed to name it)" : " (row added)"));
            QString codigo, otro;
            const Lado guarda{
                QStringLiteral("save naming the code"), [&](Db& d) {
                    if (cambio)
                        d.ejecuta(
                            QStringLiteral("UPDATE %1 SET %2 = ? WHERE %2 = ?").arg(r.referente, r.columna),
                            {codigo, otro});
                    else
                        InsertaFila(d, r.referente, r.columna, codigo);
                }};
            const Lado borra{
                QStringLiteral("delete of the code"), [&](Db& d) {
                    d.ejecuta(QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(r.tabla, r.clave), {codigo});
                }};
            DosOrdenes(
                c, guarda, borra, Aislamiento::LecturaConfirmada,
                [&] {
                    ++n;
                    codigo = QStringLiteral("Z%1").arg(n);
                    otro = QStringLiteral("Y%1").arg(n);
                    InsertaFila(db(), r.tabla, r.clave, codigo);
                    if (cambio) InsertaFila(db(), r.referente, r.columna, otro);
                },
                [&](const Orden& o) {
                    const bool existe = db().existe(
                        QStringLiteral("SELECT 1 FROM %1 WHERE %2 = ?").arg(r.tabla, r.clave), {codigo});
                    const bool nombrado = db().existe(
                        QStringLiteral("SELECT 1 FROM %1 WHERE %2 = ?").arg(r.referente, r.columna),
                        {codigo});
                    EXPECT_EQ(o.errorA, QString());
                    EXPECT_TRUE(nombrado);
                    if (o.aPrimero) {
                        EXPECT_EQ(o.codigoB, QStringLiteral("23503")) << o.errorB.toStdString();
                        EXPECT_TRUE(existe) << "orphan: the code was deleted while a saved row names it";
                    } else {
                        EXPECT_EQ(o.errorB, QString());
                        EXPECT_FALSE(existe);
                    }
                });
        }
}

}  // namespace
