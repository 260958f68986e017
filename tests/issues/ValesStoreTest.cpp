// The voucher's store without any window: creation, save of header and lines
// in one transaction, the state changes and their guards.
#include <gtest/gtest.h>

#include <atomic>
#include <barrier>
#include <thread>

#include "Apoyo.h"
#include "comun/Estado.h"
#include "issues/ValesStore.h"
#include "support/BaseDatosPrueba.h"

using namespace korva;
using namespace korva::prueba;

namespace {

// Fixture for the voucher store on its own, with warehouse 01 and catalog items A1, B2 and C3.
class ValesStoreTest : public PruebaBD {
  protected:
    void SetUp() override {
        PruebaBD::SetUp();
        // After a fatal failure in the base setup, neither the store nor the seed rows are
        // created.
        if (HasFatalFailure()) return;
        store = std::make_unique<ValesStore>(db());
        db().ejecuta(
            QStringLiteral("INSERT INTO Bodegas (CodigoBodega, Descripcion) VALUES ('01', 'CENTRAL')"));
        for (const char* i : {"A1", "B2", "C3"})
            db().ejecuta(QStringLiteral("INSERT INTO Catalogo (CodigoItem, Descripcion) VALUES (?, ?)"),
                         {QString::fromLatin1(i), QStringLiteral("ITEM ") + QString::fromLatin1(i)});
    }
    void TearDown() override {
        // The store, built on db(), is destroyed before the base tears the database down.
        store.reset();
        PruebaBD::TearDown();
    }
    // A voucher of `login` created by the store and moved to `estado` as
    // another step of the system would leave it.
    qint64 Vale(const QString& estado = QStringLiteral("IN"), const QString& tipo = QStringLiteral("VS"),
                const QString& login = QStringLiteral("ana")) {
        // Crea leaves a new voucher in IN, as CreaConNumeroDelMotor checks, so the requested state
        // is forced by SQL afterwards; for the default "IN" the UPDATE changes nothing.
        const qint64 n = store->Crea(tipo, login, QDateTime::currentDateTime());
        db().ejecuta(QStringLiteral("UPDATE MovimientoEncabezado SET Estado = ? WHERE NumeroDoc = ?"),
                     {estado, n});
        return n;
    }
    // Reads the voucher as a window would show it. The voucher must exist, because lee's result is
    // dereferenced without a check.
    DocumentoMostrado Muestra(qint64 n) { return *store->lee(n); }
    // Saves through GuardaVale with the current time and destination D1. The two empty arguments
    // are the ones ValorEsElCostoOElPrecioDelContrato fills with "CD" and "77".
    void Guarda(const DocumentoMostrado& d, const QList<LineaVale>& lineas, const QString& obs = {}) {
        store->GuardaVale(d, QDateTime::currentDateTime(), QStringLiteral("D1"), {}, {}, obs, lineas);
    }
    QString Estado(qint64 n) { return ColumnaVale(db(), n, QStringLiteral("Estado")).toString(); }

    std::unique_ptr<ValesStore> store;
};

TEST_F(ValesStoreTest, CreaConNumeroDelMotor) {
    const QDateTime ahora = QDateTime::currentDateTime();
    const qint64 a = store->Crea(QStringLiteral("VS"), QStringLiteral("ana"), ahora);
    const qint64 b = store->Crea(QStringLiteral("TS"), QStringLiteral("ana"), ahora);
    // Numbers come from the engine; they are positive and rise with each creation.
    EXPECT_GT(a, 0);
    EXPECT_GT(b, a);
    const auto d = store->lee(b);
    ASSERT_TRUE(d);
    EXPECT_EQ(d->estado(), "IN");
    EXPECT_EQ(ColumnaVale(db(), b, QStringLiteral("Transaccion")).toString(), "TS");
    EXPECT_EQ(ColumnaVale(db(), b, QStringLiteral("Usuario")).toString(), "ana");
    // HoraUsuario keeps the time passed to Crea, compared to the second.
    EXPECT_EQ(leeFecha(ColumnaVale(db(), b, QStringLiteral("HoraUsuario"))).toString("yyyyMMddHHmmss"),
              ahora.toString("yyyyMMddHHmmss"));
    // A new voucher has no lines.
    EXPECT_TRUE(d->lineas.isEmpty());
}

TEST_F(ValesStoreTest, FechaDeUnValeNuevoDentroDelPeriodo) {
    // The process period is set to March 2025.
    db().ejecuta(
        QStringLiteral("UPDATE Parametros SET FechaInicialProceso = ?, FechaFinalProceso = ?"),
        {QDateTime(QDate(2025, 3, 1), QTime(0, 0)), QDateTime(QDate(2025, 3, 31), QTime(23, 59, 59))});
    const QDateTime dentro(QDate(2025, 3, 15), QTime(10, 0));
    const QDateTime despues(QDate(2025, 4, 2), QTime(8, 0));
    const QDateTime antes(QDate(2025, 2, 2), QTime(8, 0));
    // FechaNuevo keeps a date inside the period. A date after the period, or before it, becomes
    // the period's last moment, 31 March 23:59:59, not its start.
    EXPECT_EQ(store->FechaNuevo(dentro), dentro);
    EXPECT_EQ(store->FechaNuevo(despues), QDateTime(QDate(2025, 3, 31), QTime(23, 59, 59)));
    EXPECT_EQ(store->FechaNuevo(antes), QDateTime(QDate(2025, 3, 31), QTime(23, 59, 59)));
    const qint64 n = store->Crea(QStringLiteral("VS"), QStringLiteral("ana"), despues);
    // Crea stores the clamped date as FechaProceso but the real time as HoraUsuario: 2 April
    // becomes 31 March in the first and stays 2 April in the second.
    EXPECT_EQ(leeFecha(ColumnaVale(db(), n, QStringLiteral("FechaProceso"))).date(), QDate(2025, 3, 31));
    EXPECT_EQ(leeFecha(ColumnaVale(db(), n, QStringLiteral("HoraUsuario"))).date(), QDate(2025, 4, 2));
}

// Every action from every state: what is allowed and what it leaves.
TEST_F(ValesStoreTest, TransicionesDesdeCadaEstado) {
    // The three guarded actions are saving lines, releasing and annulling.
    enum Accion { Grabar, Autorizar, Anular };
    struct Caso {
        const char* desde;
        Accion accion;
        bool permitida;
        const char* queda;
    };
    // Each case lists the starting state, the action, whether it is allowed, and the state left.
    // Saving needs IN. Releasing moves IN to EN and is refused from every other state. Annulling
    // turns IN, AU, EN or ER into AN and is refused for AC and AN.
    const Caso casos[] = {
        {"IN", Grabar, true, "IN"},     {"AU", Grabar, false, "AU"},    {"EN", Grabar, false, "EN"},
        {"ER", Grabar, false, "ER"},    {"AC", Grabar, false, "AC"},    {"AN", Grabar, false, "AN"},
        {"IN", Autorizar, true, "EN"},  {"AU", Autorizar, false, "AU"}, {"EN", Autorizar, false, "EN"},
        {"ER", Autorizar, false, "ER"}, {"AC", Autorizar, false, "AC"}, {"AN", Autorizar, false, "AN"},
        {"IN", Anular, true, "AN"},     {"AU", Anular, true, "AN"},     {"EN", Anular, true, "AN"},
        {"ER", Anular, true, "AN"},     {"AC", Anular, false, "AC"},    {"AN", Anular, false, "AN"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(
            QStringLiteral("%1 accion %2").arg(QLatin1String(c.desde)).arg(int(c.accion)).toStdString());
        const qint64 n = Vale(QString::fromLatin1(c.desde));
        const DocumentoMostrado d = Muestra(n);
        // A refusal shows only as RegistroCambiado; any other exception escapes and fails the
        // test.
        bool refusada = false;
        try {
            if (c.accion == Grabar)
                Guarda(d, {{QStringLiteral("A1"), QStringLiteral("01"), 2}}, QStringLiteral("X"));
            if (c.accion == Autorizar)
                store->autoriza(d, QStringLiteral("jefe"), QDateTime::currentDateTime());
            if (c.accion == Anular) store->anula(d);
        } catch (const RegistroCambiado&) {
            refusada = true;
        }
        EXPECT_EQ(!refusada, c.permitida);
        EXPECT_EQ(Estado(n), QString::fromLatin1(c.queda));
        // A line is written only by an allowed save.
        EXPECT_EQ(LineasGuardadas(db(), n).size(), c.permitida && c.accion == Grabar ? 1 : 0);
        // Autorizo holds "jefe" only when a release went through.
        EXPECT_EQ(ColumnaVale(db(), n, QStringLiteral("Autorizo")).toString(),
                  c.permitida && c.accion == Autorizar ? "jefe" : "");
        // anulable answers from the state string alone and agrees with the annul column: it is
        // false only for AC and AN.
        EXPECT_EQ(store->anulable(QString::fromLatin1(c.desde)),
                  c.desde != QLatin1String("AC") && c.desde != QLatin1String("AN"));
    }
}

TEST_F(ValesStoreTest, GrabaEncabezadoYLineasSinHuecos) {
    const qint64 n = Vale();
    // Duplicate items stay separate lines; the two A1 lines are not merged.
    Guarda(Muestra(n),
           {{QStringLiteral("A1"), QStringLiteral("01"), 2.5},
            {QStringLiteral("B2"), QStringLiteral("01"), 4},
            {QStringLiteral("A1"), QStringLiteral("01"), 1}},
           QStringLiteral("PARA EL TALLER"));
    // Indices follow the list order, starting at 0.
    EXPECT_EQ(LineasGuardadas(db(), n), QStringList({"0:A1/01/2.5", "1:B2/01/4", "2:A1/01/1"}));
    EXPECT_EQ(ColumnaVale(db(), n, QStringLiteral("Observaciones")).toString(), "PARA EL TALLER");
    EXPECT_EQ(ColumnaVale(db(), n, QStringLiteral("Destino")).toString(), "D1");
    // Fewer lines: the ones left over are gone, the rest renumbered from 0.
    Guarda(Muestra(n), {{QStringLiteral("C3"), QStringLiteral("01"), 9}});
    EXPECT_EQ(LineasGuardadas(db(), n), QStringList({"0:C3/01/9"}));
    // An empty list removes every line.
    Guarda(Muestra(n), {});
    EXPECT_TRUE(LineasGuardadas(db(), n).isEmpty());
}

// Lines another step left behind a gap are read, and the next save numbers
// them without gaps.
TEST_F(ValesStoreTest, LineasTrasUnHuecoSeLeenYSeRenumeran) {
    const qint64 n = Vale();
    // Lines are inserted at 0, 1, 2 and 4, with item I<idx> and quantity idx + 1, leaving a gap at
    // 3.
    for (int idx : {0, 1, 2, 4})
        db().ejecuta(
            QStringLiteral("INSERT INTO MovimientoDetalle (NumeroDoc, IdxId, CodigoItem, Bodega, Cantidad) "
                           "VALUES (?, ?, ?, '01', ?)"),
            {n, idx, QStringLiteral("I%1").arg(idx), idx + 1});
    const DocumentoMostrado d = Muestra(n);
    // All four lines are read, including the one after the gap.
    ASSERT_EQ(d.lineas.size(), 4);
    EXPECT_EQ(d.lineas[3].value(0).toString(), "I4");
    QList<LineaVale> lineas;
    // Each shown line is a row of values in the order item, warehouse, quantity.
    for (const QVariantList& l : d.lineas)
        lineas << LineaVale{l[0].toString(), l[1].toString(), l[2].toDouble()};
    Guarda(d, lineas);
    // The line stored at 4 comes back at index 3, with its quantity of 5.
    EXPECT_EQ(LineasGuardadas(db(), n), QStringList({"0:I0/01/1", "1:I1/01/2", "2:I2/01/3", "3:I4/01/5"}));
}

TEST_F(ValesStoreTest, ValorEsElCostoOElPrecioDelContrato) {
    const qint64 n = Vale();
    // Contract 77 prices B2 at 123.5.
    db().ejecuta(QStringLiteral("INSERT INTO ComprasPorDemanda (NumeroDoc, Estado) VALUES (77, 1)"));
    db().ejecuta(
        QStringLiteral("INSERT INTO ComprasPorDemandaDetalle (NumeroDoc, IdxId, CodigoItem, Cantidad, Valor) "
                       "VALUES (77, 0, 'B2', 10, 123.5)"));
    // With "CD" and "77" passed, B2's line takes the contract price, while A1, which is not in the
    // contract, takes its current cost.
    store->GuardaVale(
        Muestra(n), QDateTime::currentDateTime(), QStringLiteral("D1"), QStringLiteral("CD"),
        QStringLiteral("77"), {},
        {{QStringLiteral("A1"), QStringLiteral("01"), 1}, {QStringLiteral("B2"), QStringLiteral("01"), 1}});
    Consulta rs = db().consulta(
        QStringLiteral("SELECT IdxId, Valor FROM MovimientoDetalle WHERE NumeroDoc = ? ORDER BY IdxId"), {n});
    ASSERT_TRUE(rs.next());
    EXPECT_EQ(rs.numero(QStringLiteral("Valor")), 0.0);  // no contract line: the current cost (none yet)
    ASSERT_TRUE(rs.next());
    EXPECT_EQ(rs.numero(QStringLiteral("Valor")), 123.5);
}

// A line the database refuses: neither the header nor any line is written.
TEST_F(ValesStoreTest, FallaEnUnaLineaNoEscribeNada) {
    // The rejecting trigger is written per engine: PostgreSQL needs a trigger function, while
    // SQLite puts the condition in the trigger itself.
    if (db().esPostgres()) {
        db().ejecuta(
            QStringLiteral("CREATE FUNCTION falla_linea() RETURNS trigger AS $$ BEGIN "
                           "IF NEW.CodigoItem = 'C3' THEN RAISE EXCEPTION 'linea rechazada'; END IF; "
                           "RETURN NEW; END $$ LANGUAGE plpgsql"));
        db().ejecuta(
            QStringLiteral("CREATE TRIGGER falla_linea BEFORE INSERT ON MovimientoDetalle "
                           "FOR EACH ROW EXECUTE FUNCTION falla_linea()"));
    } else {
        db().ejecuta(
            QStringLiteral("CREATE TRIGGER falla_linea BEFORE INSERT ON MovimientoDetalle "
                           "WHEN NEW.CodigoItem = 'C3' BEGIN SELECT RAISE(ABORT, 'linea rechazada'); END"));
    }
    const qint64 n = Vale();
    // The first save has no C3 line, so it goes through.
    Guarda(Muestra(n), {{QStringLiteral("A1"), QStringLiteral("01"), 1}}, QStringLiteral("ANTES"));
    EXPECT_THROW(Guarda(Muestra(n),
                        {{QStringLiteral("B2"), QStringLiteral("01"), 2},
                         {QStringLiteral("C3"), QStringLiteral("01"), 3}},
                        QStringLiteral("DESPUES")),
                 DbError);
    // The header and the lines are those of the first save; nothing of the failed save remains.
    EXPECT_EQ(ColumnaVale(db(), n, QStringLiteral("Observaciones")).toString(), "ANTES");
    EXPECT_EQ(LineasGuardadas(db(), n), QStringList({"0:A1/01/1"}));
}

// Another workstation changes the voucher after it was shown: every change
// of this one is refused and nothing is written.
TEST_F(ValesStoreTest, CambiadoPorOtraEstacionSeRechaza) {
    // A second connection stands for the other workstation.
    auto otra = OtraConexion(db());
    ASSERT_TRUE(otra);
    const struct {
        const char* que;
        const char* sql;
    } cambios[] = {
        {"encabezado", "UPDATE MovimientoEncabezado SET Observaciones = 'OTRA' WHERE NumeroDoc = ?"},
        {"linea", "UPDATE MovimientoDetalle SET Cantidad = 99 WHERE NumeroDoc = ? AND IdxId = 0"},
        {"linea nueva",
         "INSERT INTO MovimientoDetalle (NumeroDoc, IdxId, CodigoItem, Bodega, Cantidad) "
         "VALUES (?, 1, 'C3', '01', 1)"},
        {"estado", "UPDATE MovimientoEncabezado SET Estado = 'EN' WHERE NumeroDoc = ?"},
    };
    // Each change is tried against each of the three actions, every time on a fresh voucher with
    // one saved line.
    for (const auto& c : cambios) {
        SCOPED_TRACE(c.que);
        for (int accion = 0; accion < 3; ++accion) {
            const qint64 n = Vale();
            Guarda(Muestra(n), {{QStringLiteral("A1"), QStringLiteral("01"), 1}});
            // The shown copy is taken before the other workstation's change, so it is stale when
            // the action runs.
            const DocumentoMostrado d = Muestra(n);
            otra->ejecuta(QString::fromLatin1(c.sql), {n});
            // The expected state and lines are read after the other change, so the check is that
            // this station adds nothing on top of it.
            const QString estado = Estado(n);
            const QStringList lineas = LineasGuardadas(db(), n);
            if (accion == 0) {
                EXPECT_THROW(
                    Guarda(d, {{QStringLiteral("B2"), QStringLiteral("01"), 5}}, QStringLiteral("MIA")),
                    RegistroCambiado);
            } else if (accion == 1) {
                EXPECT_THROW(store->autoriza(d, QStringLiteral("jefe"), QDateTime::currentDateTime()),
                             RegistroCambiado);
            } else {
                EXPECT_THROW(store->anula(d), RegistroCambiado);
            }
            EXPECT_EQ(Estado(n), estado);
            EXPECT_EQ(LineasGuardadas(db(), n), lineas);
            EXPECT_NE(ColumnaVale(db(), n, QStringLiteral("Observaciones")).toString(), "MIA");
        }
    }
}

// Two workstations act on one shown voucher at the same moment: a release
// and an annulment, or two releases. Exactly one of them is applied; the
// other is refused and writes nothing.
TEST_F(ValesStoreTest, DosEstacionesALaVezSoloUnaGana) {
    // There are six rounds. Even rounds pit a release against an annulment: t1 annuls in rounds 0
    // and 4, and t2 annuls in round 2. Odd rounds run two releases.
    for (int ronda = 0; ronda < 6; ++ronda) {
        SCOPED_TRACE(ronda);
        const qint64 n = Vale();
        Guarda(Muestra(n), {{QStringLiteral("A1"), QStringLiteral("01"), 1}});
        const DocumentoMostrado d = Muestra(n);
        const QString lugar = LugarDe(db());
        const bool pg = db().esPostgres();
        // Both threads update these counters, hence atomic.
        std::atomic<int> aplicadas = 0, rechazadas = 0;
        std::barrier juntos(2);
        // Each thread opens its own connection to the same database.
        auto estacion = [&](bool anula) {
            // Each thread has its own connection and store, and both act on the same shown copy d.
            auto cn = ConectaA(pg, lugar);
            ValesStore s(*cn);
            // Both threads block here until both have connected, so the two actions race.
            juntos.arrive_and_wait();
            try {
                if (anula)
                    s.anula(d);
                else
                    s.autoriza(d, QStringLiteral("jefe"), QDateTime::currentDateTime());
                ++aplicadas;
            } catch (const RegistroCambiado&) {
                ++rechazadas;
            }
        };
        const bool conAnulacion = ronda % 2 == 0;
        std::thread t1(estacion, conAnulacion && ronda % 4 == 0);
        std::thread t2(estacion, conAnulacion && ronda % 4 != 0);
        t1.join();
        t2.join();
        EXPECT_EQ(aplicadas, 1);
        EXPECT_EQ(rechazadas, 1);
        const QString estado = Estado(n);
        // The winner's state remains: EN after a release, AN after an annulment. In rounds of two
        // releases it can only be EN.
        EXPECT_TRUE(estado == "EN" || estado == "AN") << estado.toStdString();
        // Autorizo is set exactly when a release won.
        EXPECT_EQ(ColumnaVale(db(), n, QStringLiteral("Autorizo")).toString(), estado == "EN" ? "jefe" : "");
    }
}

TEST_F(ValesStoreTest, ValeEnBlancoSoloElMasRecienteEnIngresoYSinLineas) {
    struct Caso {
        const char* que;
        std::function<qint64()> prepara;  // answers the number expected, 0 for none
    };
    const QString ana = QStringLiteral("ana");
    // Each case builds its own vouchers and answers which one ValeEnBlanco must find for ana and
    // type VS.
    const Caso casos[] = {
        {"sin vales", [&] { return qint64(0); }},
        {"en blanco", [&] { return Vale(); }},
        {"con lineas",
         [&] {
             const qint64 n = Vale();
             Guarda(Muestra(n), {{QStringLiteral("A1"), QStringLiteral("01"), 1}});
             return qint64(0);
         }},
        {"autorizado",
         [&] {
             Vale(QStringLiteral("EN"));
             return qint64(0);
         }},
        {"anulado",
         [&] {
             Vale(QStringLiteral("AN"));
             return qint64(0);
         }},
        {"uno en blanco y luego otro con lineas",
         [&] {
             // The older blank voucher is not returned, because the most recent one has lines.
             Vale();
             const qint64 n = Vale();
             Guarda(Muestra(n), {{QStringLiteral("A1"), QStringLiteral("01"), 1}});
             return qint64(0);
         }},
        {"otro tipo mas reciente",
         [&] {
             const qint64 n = Vale();
             // A newer DV voucher does not hide the VS one.
             Vale(QStringLiteral("IN"), QStringLiteral("DV"));
             return n;
         }},
        {"de otro usuario",
         [&] {
             // A blank voucher belonging to luis is not found for ana.
             Vale(QStringLiteral("IN"), QStringLiteral("VS"), QStringLiteral("luis"));
             return qint64(0);
         }},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.que);
        // Documents are cleared, so each case sees only its own vouchers.
        db().ejecuta(QStringLiteral("DELETE FROM MovimientoDetalle"));
        db().ejecuta(QStringLiteral("DELETE FROM MovimientoEncabezado"));
        const qint64 esperado = c.prepara();
        const auto n = store->ValeEnBlanco(ana, QStringLiteral("VS"));
        // "No voucher" is compared as 0.
        EXPECT_EQ(n.value_or(0), esperado);
    }
}

TEST_F(ValesStoreTest, NavegacionConFiltrosYRespaldo) {
    // The five vouchers, a < b < otroTipo < c < d in number order: b is EN, otroTipo is DV, and c
    // belongs to luis.
    const qint64 a = Vale(QStringLiteral("IN"));
    const qint64 b = Vale(QStringLiteral("EN"));
    const qint64 otroTipo = Vale(QStringLiteral("IN"), QStringLiteral("DV"));
    const qint64 c = Vale(QStringLiteral("IN"), QStringLiteral("VS"), QStringLiteral("luis"));
    const qint64 d = Vale(QStringLiteral("IN"));
    const Filtro mios = ValesStore::FiltroUsuario(QStringLiteral("VS"), QStringLiteral("ana"), false);
    const Filtro todos = ValesStore::FiltroUsuario(QStringLiteral("VS"), QStringLiteral("ana"), true);
    // Y adds the IN condition to mios.
    const Filtro ingresados = Y(mios, {QStringLiteral("Estado = ?"), {QStringLiteral("IN")}});
    EXPECT_EQ(store->navega("Top", mios), a);
    EXPECT_EQ(store->navega("Bottom", mios), d);
    EXPECT_EQ(store->navega("Proximo", mios, b), d);  // skips the other type and the other user
    EXPECT_EQ(store->navega("Proximo", todos, b), c);
    EXPECT_EQ(store->navega("Proximo", mios, d), d);  // the last one stays
    EXPECT_EQ(store->navega("Previo", mios, a), a);   // the first one stays
    // Searching back from d among ana's IN vouchers skips b, which is EN, and finds a.
    EXPECT_EQ(store->navega("Previo", ingresados, d), a);
    // A start past every voucher finds nothing.
    EXPECT_FALSE(store->navega("Proximo", mios, otroTipo + 1000));
    // No voucher is AC, so Top finds nothing.
    EXPECT_FALSE(store->navega("Top", Y(mios, {QStringLiteral("Estado = ?"), {QStringLiteral("AC")}})));
}

TEST_F(ValesStoreTest, TextosDeEstadoYTitulos) {
    // Only IN, EN, AC and AN have a state text; AU and ER have none.
    EXPECT_EQ(store->textoEstado(QStringLiteral("IN")).value_or("-"), "ESTADO: INGRESADO");
    EXPECT_EQ(store->textoEstado(QStringLiteral("EN")).value_or("-"), "ESTADO: AUTORIZADO");
    EXPECT_EQ(store->textoEstado(QStringLiteral("AC")).value_or("-"), "ESTADO: ACTUALIZADO");
    EXPECT_EQ(store->textoEstado(QStringLiteral("AN")).value_or("-"), "ESTADO: ANULADO");
    EXPECT_FALSE(store->textoEstado(QStringLiteral("AU")));
    EXPECT_FALSE(store->textoEstado(QStringLiteral("ER")));
    // These are the titles of the three types the batch window offers.
    EXPECT_EQ(ValesStore::TituloTransaccion(QStringLiteral("VS")), "VALE SUMINISTRO");
    EXPECT_EQ(ValesStore::TituloTransaccion(QStringLiteral("DV")), "DEVOLUCION");
    EXPECT_EQ(ValesStore::TituloTransaccion(QStringLiteral("TS")), "TRASLADOS");
}

}  // namespace
