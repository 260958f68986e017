// A requisition is never deleted while a service order or a quotation that
// names it is being saved at the same moment: the first to start decides,
// as if they had run one after the other (a save first refuses the delete; a
// delete first leaves the save naming a number that has no row any more).
// SQLite has one writer at a time; these run on PostgreSQL.
#include <gtest/gtest.h>

#include "ApoyoServicios.h"
#include "support/Concurrencia.h"

using namespace korva;
using namespace korva::prueba;

namespace {

class BorradoRqOsConcurrenteTest : public ServiciosBase {
  protected:
    void SetUp() override {
        ServiciosBase::SetUp();
        if (HasFatalFailure()) return;
        if (!db().esPostgres()) GTEST_SKIP() << "SQLite has one writer at a time";
    }
};

TEST_F(BorradoRqOsConcurrenteTest, UnaOrdenOUnaCotizacionYElBorradoSeOrdenan) {
    struct Caso {
        const char* tabla;
        const char* columna;
        const char* alta;  // the row naming requisition ?
    };
    const Caso casos[] = {
        {"CotizacionesOS", "NumeroRQOS",
         "INSERT INTO CotizacionesOS (NoCotizacion, NumeroRQOS, Nit, ValorCotizado) VALUES ('C1', ?, '900', "
         "10)"},
        {"OT", "norq", "INSERT INTO OT (Proveedor, norq, Estado) VALUES ('900', ?, 'IN')"},
    };
    Concurrencia c(2, db());
    qint64 n = 0;
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.tabla);
        const Lado guarda{QStringLiteral("save naming the requisition"),
                          [&](Db& d) { d.ejecuta(QString::fromLatin1(k.alta), {n}); }};
        const Lado borra{QStringLiteral("delete of the requisition"), [&](Db& d) {
                             d.ejecuta(QStringLiteral("DELETE FROM RqOs WHERE NumeroDoc = ?"), {n});
                         }};
        DosOrdenes(
            c, guarda, borra, Aislamiento::LecturaConfirmada,
            [&] {
                ej(QStringLiteral("DELETE FROM CotizacionesOS"));
                ej(QStringLiteral("DELETE FROM OT"));
                n = Requisicion();
            },
            [&](const Orden& o) {
                const bool existe =
                    db().existe(QStringLiteral("SELECT 1 FROM RqOs WHERE NumeroDoc = ?"), {n});
                const bool nombrada = db().existe(QStringLiteral("SELECT 1 FROM %1 WHERE %2 = ?")
                                                      .arg(QLatin1String(k.tabla), QLatin1String(k.columna)),
                                                  {n});
                EXPECT_EQ(o.errorA, QString());
                EXPECT_TRUE(nombrada);
                if (o.aPrimero) {
                    EXPECT_EQ(o.codigoB, QStringLiteral("23503")) << o.errorB.toStdString();
                    EXPECT_TRUE(existe) << "the requisition went while a saved row names it";
                } else {
                    EXPECT_EQ(o.errorB, QString());
                    EXPECT_FALSE(existe);
                }
            });
    }
}

}  // namespace
