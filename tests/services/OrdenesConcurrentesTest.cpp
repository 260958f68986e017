// Two workstations save two service orders on one requisition at the same
// moment: the first to save takes it, the other is refused and writes
// nothing, as if they had run one after the other. SQLite has one writer at
// a time; this runs on PostgreSQL.
#include <gtest/gtest.h>

#include "ApoyoOrdenes.h"
#include "services/OrdenesTrabajoStore.h"
#include "support/Concurrencia.h"

using namespace korva;
using namespace korva::prueba;

namespace {

class OrdenesConcurrentesTest : public OrdenesBase {
  protected:
    // The base setup runs first, and its fatal failure ends this setup before db() is used. On
    // SQLite the test is skipped, because one writer at a time would make both saves sequential.
    void SetUp() override {
        OrdenesBase::SetUp();
        if (HasFatalFailure()) return;
        if (!db().esPostgres()) GTEST_SKIP() << "SQLite has one writer at a time";
    }
};

TEST_F(OrdenesConcurrentesTest, DosOrdenesUnaRequisicion) {
    Concurrencia c(2, db());
    // The preparing lambda sets these and the save and check lambdas read them, all through
    // references.
    qint64 rq = 0, a = 0, b = 0;
    std::optional<DocumentoMostrado> ma, mb;
    // A fixed moment is used so that both saves pass the same timestamp.
    const QDateTime ahora = QDateTime(QDate(2026, 12, 10), QTime(11, 0));
    // The lambda dereferences `m` without a check, so `ma` and `mb` must be filled by the
    // preparing step before either save runs. Each save links `rq` with value 1000 and concept SER
    // for its own supplier, under the user the shown order carries.
    const auto graba = [&](Db& d, const std::optional<DocumentoMostrado>& m, const QString& nit) {
        OrdenesTrabajoStore(d).GrabaOrden(*m,
                                          {{QStringLiteral("norq"), rq},
                                           {QStringLiteral("Proveedor"), nit},
                                           {QStringLiteral("Valor"), 1000},
                                           {QStringLiteral("Concepto"), QStringLiteral("SER")}},
                                          QString(), m->texto(QStringLiteral("Usuario")), ahora);
    };
    // The two named saves, the read-committed isolation level, a preparing step and a check that
    // learns which save went first are all handed to DosOrdenes.
    DosOrdenes(
        c, {QStringLiteral("order of ana"), [&](Db& d) { graba(d, ma, QStringLiteral("900")); }},
        {QStringLiteral("order of luis"), [&](Db& d) { graba(d, mb, QStringLiteral("800")); }},
        Aislamiento::LecturaConfirmada,
        [&] {
            // The link and order tables are emptied before the requisition is created again, so
            // rows left by an earlier run of this step cannot count here.
            ej(QStringLiteral("DELETE FROM RQCotizacionesOS"));
            ej(QStringLiteral("DELETE FROM OT"));
            ej(QStringLiteral("DELETE FROM CotizacionesDetalleOS"));
            ej(QStringLiteral("DELETE FROM CotizacionesOS"));
            rq = Requisicion(QStringLiteral("ana"), QStringLiteral("AU"));
            Cotizacion(rq, QStringLiteral("900"), QStringLiteral("A"), 1000);
            Cotizacion(rq, QStringLiteral("800"), QStringLiteral("B"), 1100);
            // Both orders start as IN with no requisition (0), one for each login.
            a = Orden(QStringLiteral("ana"), QStringLiteral("IN"), 0);
            b = Orden(QStringLiteral("luis"), QStringLiteral("IN"), 0);
            ma = OrdenesTrabajoStore(db()).lee(a);
            mb = OrdenesTrabajoStore(db()).lee(b);
        },
        [&](const ::korva::prueba::Orden& o) {
            // The winner follows `aPrimero`: with a first, order `a` must hold the requisition and
            // `b` must carry the refusal.
            const qint64 gana = o.aPrimero ? a : b;
            const qint64 pierde = o.aPrimero ? b : a;
            const QString& errorGana = o.aPrimero ? o.errorA : o.errorB;
            const QString& errorPierde = o.aPrimero ? o.errorB : o.errorA;
            EXPECT_EQ(errorGana, QString());
            EXPECT_EQ(errorPierde, OrdenesTrabajoStore::kRequisicionTomada);
            EXPECT_EQ(Estado(rq), "AC");
            EXPECT_EQ(Columna(rq, QStringLiteral("NoOS")).toLongLong(), gana);
            EXPECT_EQ(ColumnaOT(gana, QStringLiteral("norq")).toLongLong(), rq);
            // The refused save leaves its order with a null norq, so nothing of it was written.
            EXPECT_TRUE(ColumnaOT(pierde, QStringLiteral("norq")).isNull());
            // Each entry reads nit/quotation/flag, and only the winner's supplier is flagged 1.
            // For example, when a goes first, 900/A/1 and 800/B/0.
            EXPECT_EQ(Comparadas(rq), (QStringList{QStringLiteral("800/B/") + (o.aPrimero ? "0" : "1"),
                                                   QStringLiteral("900/A/") + (o.aPrimero ? "1" : "0")}));
        });
}

}  // namespace
