// The approval with its release step, the annulment and the shortage actions
// of the voucher authorisation tree, without a window.
#include <gtest/gtest.h>

#include <QDateTime>
#include <atomic>
#include <barrier>
#include <thread>

#include "Apoyo.h"
#include "ApoyoAutoriza.h"
#include "issues/LiberacionVale.h"
#include "patterns/RegistroTabla.h"

using namespace korva;
using namespace korva::prueba;

namespace {

// The tests drive LiberacionVale on the AutorizaBase fixture database, using helpers such as Vale,
// Existencia, Comprometido, Estado, Lineas and ej, and no window. Huella reads the pending list
// for "jefe" and takes the ColumnasHuella values of one voucher's row as its fingerprint. Aprueba,
// Anula and Pendiente compare that fingerprint with the current rows, and a voucher that differs
// is reported as Cambiado and left untouched. A Liberacion carries the outcome, the shortages as
// Faltante values and the items without a catalogue row. Textos turns shortages into strings so
// whole lists can be compared.
class LiberacionValeTest : public AutorizaBase {
  protected:
    void SetUp() override {
        AutorizaBase::SetUp();
        // A fatal failure in the base setup leaves lib unset, and the test stops.
        if (HasFatalFailure()) return;
        // lib works on the fixture's own connection.
        lib = std::make_unique<LiberacionVale>(db());
    }
    void TearDown() override {
        // lib is built on db(), so it is destroyed before the base tears the database down.
        lib.reset();
        AutorizaBase::TearDown();
    }
    // The fingerprint the tree showed for voucher n.
    QVariantList Huella(qint64 n) {
        // The voucher's row is searched for among the pending rows that "jefe" would see.
        Consulta rs = lib->Pendientes(QStringLiteral("jefe"));
        while (rs.next())
            if (rs.value(QStringLiteral("NumeroDoc")).toLongLong() == n) {
                QVariantList h;
                for (const QString& c : LiberacionVale::ColumnasHuella()) h << rs.value(c);
                return h;
            }
        // A voucher that is not pending gives an empty fingerprint, which Aprueba then receives
        // unchanged.
        return {};
    }
    Liberacion Aprueba(qint64 n, double tope = 100000) {
        // The default ceiling of 100000 is far above any voucher value used here.
        return lib->Aprueba(n, Huella(n), QStringLiteral("jefe"), tope, QDateTime::currentDateTime());
    }
    static QStringList Textos(const QList<Faltante>& fs) {
        QStringList l;
        // A shortage of 6 of A1 on voucher 12 with no open orders becomes "A1 6 vale12". Any
        // listed orders add " OC".
        for (const Faltante& f : fs)
            l << QStringLiteral("%1 %2 vale%3%4")
                     .arg(f.item)
                     .arg(f.cantidad)
                     .arg(f.vale)
                     .arg(f.enCompras.isEmpty() ? "" : " OC");
        return l;
    }
    std::unique_ptr<LiberacionVale> lib;
};

TEST_F(LiberacionValeTest, LiberaCortandoLoQueNoAlcanza) {
    struct Caso {
        const char* que;
        double stock;
        double comprometido;
        const char* tipo;
        QStringList lineas;
        bool ordenAbierta;
        QStringList quedan;
        QStringList faltan;  // "item missing vale" with " OC" when open orders are listed
        QStringList sinCatalogo = {};
    };
    // Each case gives A1's stock and committed amount, the voucher type, its lines, whether an
    // open purchase line exists, and the expected outcome. Lines after release read
    // "index:item/quantity", and shortages use %1 for the voucher number. In the first case, 6 in
    // stock minus 2 committed leaves 4, so the 10 asked is cut to 4 and 6 are missing.
    const Caso casos[] = {
        {"10 asked, 6 in stock, 2 committed", 6, 2, "VS", {"A1/01/10"}, false, {"0:A1/4"}, {"A1 6 vale%1"}},
        {"nothing available: cut to 0 with the open orders",
         2,
         2,
         "VS",
         {"A1/01/10"},
         true,
         {"0:A1/0"},
         {"A1 10 vale%1 OC"}},
        {"a transfer is checked too", 3, 0, "TS", {"A1/01/5"}, false, {"0:A1/3"}, {"A1 2 vale%1"}},
        {"a return goes as it is", 0, 0, "DV", {"A1/01/10"}, false, {"0:A1/10"}, {}},
        {"enough stock: nothing cut", 8, 0, "VS", {"A1/01/8", "B2/01/0"}, false, {"0:A1/8", "1:B2/0"}, {}},
        {"two lines of one item share what is there",
         8,
         0,
         "VS",
         {"A1/01/6", "A1/01/6"},
         false,
         {"0:A1/6", "1:A1/2"},
         {"A1 4 vale%1"}},
        {"a line of an item not in its warehouse keeps its quantity",
         0,
         0,
         "VS",
         {"A1/01/0", "C3/02/4"},
         false,
         {"0:A1/0", "1:C3/4"},
         {},
         {"C3"}},
    };
    // Voucher and purchase tables are emptied per case, and stock and commitments are written only
    // when positive.
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.que);
        ej(QStringLiteral("DELETE FROM MovimientoDetalle"));
        ej(QStringLiteral("DELETE FROM MovimientoEncabezado"));
        ej(QStringLiteral("DELETE FROM ComprasDetalle"));
        if (c.stock > 0) Existencia(QStringLiteral("A1"), c.stock);
        if (c.comprometido > 0) Comprometido(QStringLiteral("A1"), c.comprometido);
        // An open purchase line for A1 in state IN is what makes the shortage carry " OC".
        if (c.ordenAbierta)
            ej(QStringLiteral(
                "INSERT INTO ComprasDetalle (NumeroDoc, IdxId, CodigoItem, CantidadPedida, Estado) "
                "VALUES (77, 0, 'A1', 5, 'IN')"));
        const qint64 n = Vale(QString::fromLatin1(c.tipo), c.lineas);
        const Liberacion l = Aprueba(n);
        EXPECT_EQ(l.desenlace, Desenlace::Hecho);
        EXPECT_EQ(Estado(n), "EN");
        // In the two-line case, 8 are available: the first line keeps 6, the second gets the
        // remaining 2, and 4 are missing.
        EXPECT_EQ(Lineas(n), c.quedan);
        QStringList faltan;
        // The voucher number fills %1 only after the voucher exists.
        for (const QString& f : c.faltan) faltan << f.arg(n);
        EXPECT_EQ(Textos(l.faltantes), faltan);
        EXPECT_EQ(l.sinCatalogo, c.sinCatalogo);
        // Every release in this table records "jefe" and a date as the authorisation.
        EXPECT_EQ(ColumnaVale(db(), n, QStringLiteral("Autorizo")).toString(), "jefe");
        EXPECT_FALSE(ColumnaVale(db(), n, QStringLiteral("FechaAutorizo")).isNull());
    }
}

TEST_F(LiberacionValeTest, FaltanteLlevaLasRequisicionesAbiertasDelItem) {
    Existencia(QStringLiteral("A1"), 1);
    // An open requisition of another user asks for 7 of A1.
    ej(QStringLiteral("INSERT INTO Requisiciones (Usuario, Estado) VALUES ('luis', 'IN')"));
    const qint64 rq = db().valor(QStringLiteral("SELECT MAX(NumeroDoc) FROM Requisiciones")).toLongLong();
    ej(QStringLiteral("INSERT INTO RequisicionesDetalle (NumeroDoc, IdxId, CodigoItem, Cantidad, Estado) "
                      "VALUES (?, 0, 'A1', 7, 'IN')"),
       {rq});
    const Liberacion l = Aprueba(Vale(QStringLiteral("VS"), {QStringLiteral("A1/01/3")}));
    ASSERT_EQ(l.faltantes.size(), 1);
    // Each open requisition is listed as "RQ <number>==> <quantity>".
    EXPECT_EQ(l.faltantes[0].otrasRequisiciones, QStringLiteral("RQ %1==> 7").arg(rq));
    EXPECT_EQ(l.faltantes[0].descripcion, "ITEM A1");
    EXPECT_EQ(l.faltantes[0].enCompras, "");  // something was available
}

// Stock is 8. Releasing v1 commits 5, so v2 finds only 3 and is cut to 3 with 2 missing.
TEST_F(LiberacionValeTest, ElSegundoValeCuentaLoQueElPrimeroComprometio) {
    Existencia(QStringLiteral("A1"), 8);
    const qint64 v1 = Vale(QStringLiteral("VS"), {QStringLiteral("A1/01/5")});
    const qint64 v2 = Vale(QStringLiteral("VS"), {QStringLiteral("A1/01/5")});
    EXPECT_TRUE(Aprueba(v1).faltantes.isEmpty());
    const Liberacion l = Aprueba(v2);
    EXPECT_EQ(Lineas(v2), QStringList({"0:A1/3"}));
    EXPECT_EQ(Textos(l.faltantes), QStringList({QStringLiteral("A1 2 vale%1").arg(v2)}));
}

TEST_F(LiberacionValeTest, TopeDelAutorizador) {
    struct Caso {
        double tope;
        Desenlace desenlace;
        const char* estado;
    };
    // The voucher totals 4 x 200 + 40 x 5 = 1000. A ceiling of exactly 1000 releases it, while 999
    // gives SobreTope and leaves it "IN".
    for (const Caso& c : {Caso{1000, Desenlace::Hecho, "EN"}, Caso{999, Desenlace::SobreTope, "IN"}}) {
        SCOPED_TRACE(c.tope);
        // Each round adds a new voucher, and the previous round's voucher stays in the table.
        Existencia(QStringLiteral("A1"), 10);
        const qint64 n =
            Vale(QStringLiteral("VS"), {QStringLiteral("A1/01/4/200"), QStringLiteral("B2/01/0/5")});
        // The second line's quantity is raised to 40 after insertion, so only the value column set
        // by Vale applies.
        ej(QStringLiteral("UPDATE MovimientoDetalle SET Cantidad = 40 WHERE NumeroDoc = ? AND IdxId = 1"),
           {n});
        EXPECT_EQ(Aprueba(n, c.tope).desenlace, c.desenlace);  // 4 x 200 + 40 x 5
        EXPECT_EQ(Estado(n), c.estado);
    }
}

TEST_F(LiberacionValeTest, SoloSeTocaLoQueSigueComoSeMostro) {
    struct Caso {
        const char* que;
        const char* cambio;  // done by another workstation after the tree was read
        Desenlace desenlace;
        const char* estado;
        double tope;
    };
    // Each change is made after the fingerprint was taken. In the last case, 50 x 10 = 500 exceeds
    // 400, so the outcome is SobreTope rather than Cambiado: the ceiling is judged on the current
    // rows.
    const Caso casos[] = {
        {"annulled", "UPDATE MovimientoEncabezado SET Estado = 'AN' WHERE NumeroDoc = ?", Desenlace::Cambiado,
         "AN", 100000},
        {"released", "UPDATE MovimientoEncabezado SET Estado = 'EN' WHERE NumeroDoc = ?", Desenlace::Cambiado,
         "EN", 100000},
        {"a quantity changed", "UPDATE MovimientoDetalle SET Cantidad = 3 WHERE NumeroDoc = ?",
         Desenlace::Cambiado, "IN", 100000},
        {"a line added",
         "INSERT INTO MovimientoDetalle (NumeroDoc, IdxId, CodigoItem, Bodega, Cantidad) VALUES (?, 1, 'B2', "
         "'01', 0)",
         Desenlace::Cambiado, "IN", 100000},
        {"grown above the ceiling", "UPDATE MovimientoDetalle SET Cantidad = 50 WHERE NumeroDoc = ?",
         Desenlace::SobreTope, "IN", 400},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.que);
        const qint64 n = Vale(QStringLiteral("VS"), {QStringLiteral("A1/01/2/10")});
        const QVariantList huella = Huella(n);
        // The change goes through a separate connection, which is closed before the approval runs.
        auto otra = OtraConexion(db());
        otra->ejecuta(QString::fromLatin1(c.cambio), {n});
        otra.reset();
        // The changed voucher no longer matches its fingerprint.
        EXPECT_FALSE(lib->Pendiente(n, huella));
        const Liberacion l =
            lib->Aprueba(n, huella, QStringLiteral("jefe"), c.tope, QDateTime::currentDateTime());
        EXPECT_EQ(l.desenlace, c.desenlace);
        EXPECT_EQ(Estado(n), c.estado);
        // No case records an authoriser, so a refused approval writes nothing.
        EXPECT_TRUE(ColumnaVale(db(), n, QStringLiteral("Autorizo")).toString().isEmpty());
        // Anula refuses the same stale fingerprint, and the state is checked again afterwards.
        if (c.desenlace == Desenlace::Cambiado) {
            EXPECT_EQ(lib->Anula(n, huella, QStringLiteral("jefe"), QDateTime::currentDateTime()),
                      Desenlace::Cambiado);
        }
        EXPECT_EQ(Estado(n), c.estado);
    }
}

TEST_F(LiberacionValeTest, AnulaUnValePendiente) {
    const qint64 n = Vale(QStringLiteral("TS"), {QStringLiteral("A1/01/2")});
    // The fingerprint still matches, because nothing changed the voucher.
    ASSERT_TRUE(lib->Pendiente(n, Huella(n)));
    EXPECT_EQ(lib->Anula(n, Huella(n), QStringLiteral("jefe"), QDateTime::currentDateTime()),
              Desenlace::Hecho);
    EXPECT_EQ(Estado(n), "AN");
    EXPECT_EQ(ColumnaVale(db(), n, QStringLiteral("Autorizo")).toString(), "jefe");
    EXPECT_EQ(Lineas(n), QStringList({"0:A1/2"}));  // annulment never deletes lines
}

// A release step that fails halfway leaves the voucher "IN" with its lines as they were.
TEST_F(LiberacionValeTest, UnaFallaNoDejaElValeEnAU) {
    // The release step is made to fail, so Aprueba must throw.
    FallaAlLiberar();
    Existencia(QStringLiteral("A1"), 1);
    const qint64 n = Vale(QStringLiteral("VS"), {QStringLiteral("A1/01/5")});
    try {
        Aprueba(n);
        FAIL() << "no failure";
    } catch (const FallaAutorizacion& f) {
        // The message starts with "-1", names the voucher number and ends its first line with
        // CRLF.
        EXPECT_TRUE(f.mensaje().startsWith(
            QStringLiteral("-1 Se produjo un error al intentar Actualizar encabezado, Vales ==>%1\r\n")
                .arg(n)))
            << f.mensaje().toStdString();
        EXPECT_TRUE(f.mensaje().contains(QStringLiteral("sin liberar")));
        EXPECT_FALSE(f.detieneTodas);
    }
    // After the failure the voucher stays "IN" with its quantity of 5 uncut, although only 1 is in
    // stock.
    EXPECT_EQ(Estado(n), "IN");
    EXPECT_EQ(Lineas(n), QStringList({"0:A1/5"}));
}

TEST_F(LiberacionValeTest, BorraItemNumeraDeNuevoLasLineas) {
    const qint64 n = Vale(QStringLiteral("VS"),
                          {QStringLiteral("A1/01/1"), QStringLiteral("B2/01/2"), QStringLiteral("A1/01/3"),
                           QStringLiteral("C3/01/4")},
                          QStringLiteral("ana"), QStringLiteral("EN"));
    // Lower-case "a1" removes both A1 lines, so the item match ignores case. The remaining lines
    // are renumbered from 0.
    lib->BorraItem(n, QStringLiteral("a1"));
    EXPECT_EQ(Lineas(n), QStringList({"0:B2/2", "1:C3/4"}));
    // A delivered voucher keeps its lines.
    const qint64 entregado =
        Vale(QStringLiteral("VS"), {QStringLiteral("A1/01/1")}, QStringLiteral("ana"), QStringLiteral("AC"));
    // A voucher not in a state that allows it throws RegistroCambiado and keeps its line.
    EXPECT_THROW(lib->BorraItem(entregado, QStringLiteral("A1")), RegistroCambiado);
    EXPECT_EQ(Lineas(entregado), QStringList({"0:A1/1"}));
}

TEST_F(LiberacionValeTest, RequisicionDelSolicitante) {
    const qint64 n =
        Vale(QStringLiteral("VS"), {QStringLiteral("A1/01/1")}, QStringLiteral("ana"), QStringLiteral("EN"));
    const QDateTime ahora = QDateTime::currentDateTime();
    // The shortages A1 6 and a1 1 refer to one item, and B2 2.5 to another.
    const auto rq = lib->CreaRequisicion(
        n,
        {Faltante{"A1", "ITEM A1", 6, n}, Faltante{"B2", "ITEM B2", 2.5, n}, Faltante{"a1", "ITEM A1", 1, n}},
        QStringLiteral("jefe"), ahora);
    ASSERT_TRUE(rq.has_value());
    // The header takes the requester, destination and type from the voucher and the authoriser
    // from the call, and starts in state IN with priority 1.
    Consulta h = db().consulta(QStringLiteral("SELECT * FROM Requisiciones WHERE NumeroDoc = ?"), {*rq});
    ASSERT_TRUE(h.next());
    EXPECT_EQ(h.texto(QStringLiteral("Usuario")), "ana");
    EXPECT_EQ(h.texto(QStringLiteral("Autorizo")), "jefe");
    EXPECT_EQ(h.entero(QStringLiteral("Prioridad")), 1);
    EXPECT_EQ(h.texto(QStringLiteral("Destino")), "D1");
    EXPECT_EQ(h.texto(QStringLiteral("DocumentoDos")), QString::number(n));
    EXPECT_EQ(h.texto(QStringLiteral("TipoDocumento")), "VS");
    EXPECT_EQ(h.texto(QStringLiteral("Estado")), "IN");
    for (const char* c : {"FechaProceso", "FechaAutorizo", "HoraUsuario"})
        EXPECT_EQ(h.fecha(QLatin1String(c)).toSecsSinceEpoch(), ahora.toSecsSinceEpoch()) << c;
    QStringList lineas;
    Consulta d = db().consulta(
        QStringLiteral(
            "SELECT IdxId, CodigoItem, Cantidad, Estado FROM RequisicionesDetalle WHERE NumeroDoc = ? "
            "ORDER BY IdxId"),
        {*rq});
    while (d.next())
        lineas << QStringLiteral("%1:%2/%3/%4")
                      .arg(d.entero(QStringLiteral("IdxId")))
                      .arg(d.texto(QStringLiteral("CodigoItem")))
                      .arg(d.numero(QStringLiteral("Cantidad")))
                      .arg(d.texto(QStringLiteral("Estado")));
    // 6 + 1 = 7 for A1, kept at index 0, with B2 at index 1.
    EXPECT_EQ(lineas, QStringList({"0:A1/7/IN", "1:B2/2.5/IN"}));  // two rows of A1: one line
    // A voucher that no longer exists gets none.
    EXPECT_FALSE(
        lib->CreaRequisicion(n + 100, {Faltante{"A1", "", 1, n + 100}}, QStringLiteral("jefe"), ahora));
    EXPECT_EQ(db().valor(QStringLiteral("SELECT COUNT(*) FROM Requisiciones")).toInt(), 1);
}

// Two workstations approve at the same moment: two vouchers of one item
// share the stock as a serial replay would, and one voucher is released once.
TEST_F(LiberacionValeTest, DosAutorizadoresALaVez) {
    // Each thread opens its own connection to this same database.
    const QString lugar = LugarDe(db());
    const bool pg = db().esPostgres();
    // Odd rounds approve one voucher twice. ronda % 4 < 2 decides which thread gets which voucher,
    // so rounds 2 and 3 swap the order of rounds 0 and 1.
    for (int ronda = 0; ronda < 6; ++ronda) {
        SCOPED_TRACE(ronda);
        const bool mismoVale = ronda % 2 == 1;
        ej(QStringLiteral("DELETE FROM MovimientoDetalle"));
        ej(QStringLiteral("DELETE FROM MovimientoEncabezado"));
        Existencia(QStringLiteral("A1"), 8);
        const qint64 v1 = Vale(QStringLiteral("VS"), {QStringLiteral("A1/01/5")});
        const qint64 v2 = mismoVale ? v1 : Vale(QStringLiteral("VS"), {QStringLiteral("A1/01/5")});
        const QVariantList h1 = Huella(v1), h2 = Huella(v2);
        std::atomic<int> hechos = 0, cambiados = 0;
        // The barrier holds both threads until each has its own connection, so the two Aprueba
        // calls start together.
        std::barrier juntos(2);
        auto estacion = [&](qint64 n, QVariantList huella) {
            auto cn = ConectaA(pg, lugar);
            LiberacionVale l(*cn);
            juntos.arrive_and_wait();
            const Desenlace d =
                l.Aprueba(n, huella, QStringLiteral("jefe"), 100000, QDateTime::currentDateTime()).desenlace;
            // Any outcome other than Hecho is counted as cambiados.
            ++(d == Desenlace::Hecho ? hechos : cambiados);
        };
        std::thread t1(estacion, ronda % 4 < 2 ? v1 : v2, ronda % 4 < 2 ? h1 : h2);
        std::thread t2(estacion, ronda % 4 < 2 ? v2 : v1, ronda % 4 < 2 ? h2 : h1);
        t1.join();
        t2.join();
        // One voucher: one thread releases and the other finds it changed. Two vouchers: both
        // release.
        EXPECT_EQ(hechos, mismoVale ? 1 : 2);
        EXPECT_EQ(cambiados, mismoVale ? 1 : 0);
        EXPECT_EQ(Estado(v1), "EN");
        EXPECT_EQ(Estado(v2), "EN");
        const double liberado =
            db().valor(
                    QStringLiteral("SELECT SUM(Cantidad) FROM MovimientoDetalle WHERE NumeroDoc IN (?, ?)"),
                    {v1, v2})
                .toDouble();
        // Two vouchers share 8 as 5 + 3, whichever runs first. One voucher releases its 5 only
        // once.
        EXPECT_EQ(liberado, mismoVale ? 5 : 8);
        if (!mismoVale) {
            const QStringList l1 = Lineas(v1), l2 = Lineas(v2);
            // Either voucher may have won the race, so both orders are accepted.
            EXPECT_TRUE((l1 == QStringList{"0:A1/5"} && l2 == QStringList{"0:A1/3"}) ||
                        (l1 == QStringList{"0:A1/3"} && l2 == QStringList{"0:A1/5"}))
                << l1.join(',').toStdString() << " " << l2.join(',').toStdString();
        }
    }
}

}  // namespace
