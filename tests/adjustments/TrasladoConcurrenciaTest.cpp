// A transfer posted while another workstation posts an adjustment at the
// transfer's origin: whichever commits first, the other sees its stock, as
// if the two had run one after the other.
#include <gtest/gtest.h>

#include "AyudaTraslados.h"
#include "stock/Posteo.h"
#include "support/Concurrencia.h"

using namespace korva;
using namespace korva::prueba;

namespace {

class TrasladoConcurrenciaTest : public PruebaTraslados {};

TEST_F(TrasladoConcurrenciaTest, AdjustmentAtTheOriginSeesTheTransfer) {
    if (!db().esPostgres()) GTEST_SKIP() << "SQLite has one writer at a time";
    // Transfer: 5 of A1 from 02 (20 at 130) to 01. Adjustment: 2 of A1 out
    // of 02 valued 100, whose cost depends on the stock it finds at 02.
    ej(QStringLiteral("INSERT INTO TrasBodega (Fecha, Usuario, Estado, BodegaOrigen, BodegaDestino) VALUES "
                      "(?, 'ana', 'IN', '02', '01')"),
       {antes.addDays(1)});
    const qint64 t = db().valor(QStringLiteral("SELECT MAX(NumeroDoc) FROM TrasBodega")).toLongLong();
    ej(QStringLiteral("INSERT INTO TrasBodegaDetalle (NumeroDoc, IdxId, CodigoItem, Cantidad, Valor) VALUES "
                      "(?, 0, 'A1', 5, 130)"),
       {t});
    ej(QStringLiteral("INSERT INTO Ajustes (Estado, Fecha, Usuario) VALUES ('AU', ?, 'ana')"),
       {antes.addDays(1)});
    const qint64 j = db().valor(QStringLiteral("SELECT MAX(Numero) FROM Ajustes")).toLongLong();
    ej(QStringLiteral("INSERT INTO AjustesDetalle (Numero, IdxId, Tipo, Referencia, Bodega, Cantidad, Valor) "
                      "VALUES (?, 0, 'C', 'A1', '02', 2, 100)"),
       {j});
    const auto costoAjuste = [](double s) {
        return std::fabs(double(float(s) * 130.0f) - 2 * 100.0) / (s - 2);
    };

    Concurrencia c(2, db());
    DosOrdenes(
        c, {QStringLiteral("post transfer"), [t](Db& d) { Posteo(d, Posteo::Traslados()).postea(t); }},
        {QStringLiteral("post adjustment"), [j](Db& d) { Posteo(d, Posteo::Ajustes()).postea(j); }},
        Aislamiento::LecturaConfirmada,
        [&] {
            ej(QStringLiteral("UPDATE TrasBodega SET Estado = 'IN' WHERE NumeroDoc = ?"), {t});
            ej(QStringLiteral("UPDATE Ajustes SET Estado = 'AU' WHERE Numero = ?"), {j});
        },
        [&](const Orden& o) {
            EXPECT_EQ(o.errorA, QString());
            EXPECT_EQ(o.errorB, QString());
            const double s = o.aPrimero ? 15 : 20;
            EXPECT_NEAR(
                db().valor(QStringLiteral("SELECT ValorSegundaMoneda FROM AjustesDetalle WHERE Numero = ?"),
                           {j})
                    .toDouble(),
                costoAjuste(s), 1e-6);
            EXPECT_DOUBLE_EQ(
                db().valor(QStringLiteral(
                               "SELECT ValorSegundaMoneda FROM TrasBodegaDetalle WHERE NumeroDoc = ?"),
                           {t})
                    .toDouble(),
                110.0);
        });
}

}  // namespace
