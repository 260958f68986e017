// The merge of an obsolete item code into the right one, as an administrator
// runs it: the rows of every table it touches compared before and after.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QElapsedTimer>
#include <QThread>
#include <atomic>
#include <future>
#include <thread>

#include "Impresion.h"
#include "catalog/ConsultaExistencias.h"
#include "catalog/PasaMov.h"
#include "comun/Estado.h"
#include "comun/Ventanas.h"
#include "stock/EstadoItem.h"
#include "stock/Existencias.h"
#include "support/BaseDatosPrueba.h"
#include "support/Documentos.h"

using namespace korva;
using namespace korva::prueba;

namespace {

// S is merged into D; O is a bystander whose rows must come out of every run unchanged.
const QString S = QStringLiteral("VIEJO");
const QString D = QStringLiteral("NUEVO");
const QString O = QStringLiteral("OTRO");
// Message texts are compared verbatim with what the window shows, accents and spelling included.
const QString kExito = QStringLiteral("El Cambio se realizo satisfactoriamente");
const QString kNoValido = QStringLiteral("Código que Recibe los Movimientos no valido, Verifique");
const QString kError = QStringLiteral("Error al borrar item, verifique equivalencias");

// The tables the merge reads or changes, with the column that names the item.
struct Tabla {
    const char* nombre;
    const char* columna;
};
// Each pair is counted per code by Cuentas. Equivalencias appears twice, once for the item that
// owns the row and once for the code it names. A table the merge touches must be listed here for
// the before/after snapshots to cover it.
const Tabla kTablas[] = {
    {"Catalogo", "CodigoItem"},
    {"Existencias", "CodigoItem"},
    {"MovimientoDetalle", "CodigoItem"},
    {"ComprasDetalle", "CodigoItem"},
    {"RecepcionesDetalle", "CodigoItem"},
    {"CotizacionesDetalle", "CodigoItem"},
    {"Cotizaciones", "CodigoItem"},
    {"AjustesDetalle", "Referencia"},
    {"TrasladosDetalle", "CodigoItem"},
    {"TrasBodegaDetalle", "CodigoItem"},
    {"RequisicionesDetalle", "CodigoItem"},
    {"Equivalencias", "CodigoItem"},
    {"Equivalencias", "Equivalencia"},
    {"Fisico", "CodigoItem"},
};

// Every case starts with two warehouses, S stocked in 01 and 02, O in 01, five documents each with
// one line for S and one for O, and S's own equivalence and physical count. D exists only after
// DestinoExistente.
class PasaMovTest : public PruebaBD {
  protected:
    void SetUp() override {
        PruebaBD::SetUp();
        // A fatal failure in the base setup leaves no database to fill.
        if (HasFatalFailure()) return;
        doc = std::make_unique<Documentos>(db());
        doc->Bodega(QStringLiteral("01"));
        doc->Bodega(QStringLiteral("02"));
        doc->Item(S);
        doc->Existencia(S, QStringLiteral("01"));
        doc->Existencia(S, QStringLiteral("02"));
        doc->Item(O);
        doc->Existencia(O, QStringLiteral("01"));
        // The document numbers 1 to 5 are the ones Lineas writes lines into. All dates are early
        // 2025, so ExistenciaFecha taken now includes every line.
        doc->Vale(1, "VS", "AC", F("2025-02-01 10:00:00"));
        doc->Recepcion(2, "F1", "AC", F("2025-01-01 10:00:00"));
        doc->Ajuste(3, "AC", F("2025-01-02 10:00:00"));
        doc->Entrada(4, "AC", F("2025-01-03 10:00:00"));
        doc->Traslado(5, "AC", F("2025-01-04 10:00:00"), QStringLiteral("01"), QStringLiteral("02"));
        int idx = 0;
        // S takes line position 0 and O position 1, so their lines share each document without
        // clashing.
        for (const QString& item : {S, O}) Lineas(item, idx++);
        db().ejecutaScript(QStringLiteral(
            "INSERT INTO Equivalencias (CodigoItem, IdxId, Equivalencia, Fabricante, Reemplaza) "
            "VALUES ('VIEJO', 0, 'V-EQ', 'Acme', 0);"
            "INSERT INTO Fisico (CodigoItem, CantidadFisico) VALUES ('VIEJO', 3);"));
    }
    // The driver goes before the base teardown.
    void TearDown() override {
        c.reset();
        PruebaBD::TearDown();
    }

    // One line of every kind of document for the item, and a quotation with a discount band.
    void Lineas(const QString& item, int idx) {
        // In warehouse 01 the reception brings 50 and the adjustment 6, while the voucher issues 4
        // and the transfer takes 5 to 02, leaving 47. The entry adds 7 in 02.
        doc->LineaVale(1, idx, item, QStringLiteral("01"), 4, 4);
        doc->LineaRecepcion(2, QStringLiteral("F1"), idx, item, QStringLiteral("01"), 50, 2);
        doc->LineaAjuste(3, idx, QStringLiteral("D"), item, QStringLiteral("01"), 6, 2);
        doc->LineaEntrada(4, idx, item, QStringLiteral("02"), 7, 2);
        doc->LineaTraslado(5, idx, item, 5, 2);
        db().ejecuta(
            QStringLiteral("INSERT INTO ComprasDetalle (NumeroDoc, IdxId, CodigoItem, CantidadPedida) "
                           "VALUES (6, ?, ?, 9)"),
            {idx, item});
        db().ejecuta(
            QStringLiteral("INSERT INTO RequisicionesDetalle (NumeroDoc, IdxId, CodigoItem, Cantidad) "
                           "VALUES (7, ?, ?, 2)"),
            {idx, item});
        db().ejecuta(
            QStringLiteral("INSERT INTO Cotizaciones (CodigoItem, Nit, NoCotizacion) VALUES (?, 'P1', 'C1')"),
            {item});
        db().ejecuta(QStringLiteral(
                         "INSERT INTO CotizacionesDetalle (CodigoItem, Nit, NoCotizacion, IdxId, Descuento) "
                         "VALUES (?, 'P1', 'C1', 0, 5)"),
                     {item});
    }

    // The destination as an existing item with rows of its own and two equivalences.
    void DestinoExistente() {
        doc->Item(D);
        doc->Existencia(D, QStringLiteral("01"));
        Lineas(D, 2);
        db().ejecutaScript(QStringLiteral(
            "INSERT INTO Equivalencias (CodigoItem, IdxId, Equivalencia, Fabricante, Reemplaza) VALUES "
            "('NUEVO', 0, 'N-EQ0', 'Acme', 0), ('NUEVO', 1, 'N-EQ1', 'Acme', 1);"));
    }

    // Rows per table that name the code.
    QMap<QString, int> Cuentas(const QString& codigo) {
        QMap<QString, int> m;
        for (const Tabla& t : kTablas)
            m[QStringLiteral("%1.%2").arg(QLatin1String(t.nombre), QLatin1String(t.columna))] =
                db().valor(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = ?")
                               .arg(QLatin1String(t.nombre), QLatin1String(t.columna)),
                           {codigo})
                    .toInt();
        return m;
    }
    // Fixed order: index 0 is the source, 1 the destination, 2 the bystander.
    QList<QMap<QString, int>> Foto() { return {Cuentas(S), Cuentas(D), Cuentas(O)}; }

    // Types the codes as a user does and clicks "Ejecutar"; answers whether it
    // could be clicked. The messages shown from the first box on are recorded.
    bool Ejecuta(const QString& fuente, const QString& destino, bool equivalencia,
                 QMessageBox::StandardButton respuesta = QMessageBox::Yes) {
        // The driver is reused across calls, so a second run in one test sees the window as the
        // first run left it.
        if (!c) c = std::make_unique<Conductor>(Ventanas::instancia<PasaMov>());
        // Earlier messages and answers are cleared, so every question in this run gets respuesta
        // and the recording starts empty.
        mensajes.limpia();
        mensajes.respuestas.clear();
        mensajes.responde(respuesta);
        c->llena(QStringLiteral("Text1"), fuente);
        c->escribe(QStringLiteral("Text2"), destino);
        // The Return leaves the destination box as a user would, before the check box is set.
        c->tecla(QStringLiteral("Text2"), Qt::Key_Return);
        c->fija(QStringLiteral("Check1"), equivalencia);
        // Gives false when Command1 is still disabled, which happens while the source is refused.
        return c->pulsa(QStringLiteral("Command1"));
    }

    // Returns "Equivalencia|Fabricante|Reemplaza" for the row at position idx of the item, or an
    // empty string when there is none.
    QString Equivalencia(int idx, const QString& item) {
        Consulta rs =
            db().consulta(QStringLiteral("SELECT Equivalencia, Fabricante, Reemplaza FROM Equivalencias "
                                         "WHERE CodigoItem = ? AND IdxId = ?"),
                          {item, idx});
        if (!rs.next()) return {};
        return QStringLiteral("%1|%2|%3")
            .arg(rs.texto(QStringLiteral("Equivalencia")), rs.texto(QStringLiteral("Fabricante")))
            .arg(rs.entero(QStringLiteral("Reemplaza")));
    }

    std::unique_ptr<Documentos> doc;
    std::unique_ptr<Conductor> c;
};

TEST_F(PasaMovTest, DestinationNotAnItemTakesTheItemItself) {
    c = std::make_unique<Conductor>(Ventanas::instancia<PasaMov>());
    // Before any code is typed, Ejecutar is disabled and the equivalence box is unchecked.
    EXPECT_EQ(c->texto("PasaMov"), QStringLiteral("Traslado de Códigos"));
    EXPECT_FALSE(c->habilitado("Command1"));
    EXPECT_FALSE(c->control<QCheckBox>("Check1")->isChecked());
    const auto antes = Foto();
    ASSERT_TRUE(Ejecuta(QStringLiteral("viejo"), QStringLiteral("nuevo"), true));
    // The lowercase input comes back uppercased, and Label3 shows the source's description.
    EXPECT_EQ(c->texto("Text1"), S);
    EXPECT_EQ(c->texto("Label3"), QStringLiteral("ITEM VIEJO"));
    EXPECT_EQ(c->texto("Text2"), D);
    ASSERT_EQ(
        mensajes.textos(),
        QStringList(
            {QStringLiteral("Desea trasladar los movimientos del código VIEJO al código NUEVO?"), kExito}));
    // The first box, the question, carries the window title.
    EXPECT_EQ(mensajes.mostrados.first().titulo, QStringLiteral("Traslado de Códigos"));

    const auto despues = Foto();
    // Walks every table key; the source's counts are compared against the destination's after the
    // run.
    for (auto it = antes[0].cbegin(); it != antes[0].cend(); ++it) {
        const QString& t = it.key();
        SCOPED_TRACE(t.toStdString());
        // The source's own equivalences and count stay; its quotations go; the
        // destination gets the rest and the new equivalence.
        if (t == QLatin1String("Equivalencias.CodigoItem")) {
            EXPECT_EQ(despues[0][t], 1);
            EXPECT_EQ(despues[1][t], 1);
        } else if (t == QLatin1String("Equivalencias.Equivalencia")) {
            EXPECT_EQ(despues[0][t], 1);
            EXPECT_EQ(despues[1][t], 0);
        } else if (t == QLatin1String("Fisico.CodigoItem")) {
            EXPECT_EQ(despues[0][t], 1);
            EXPECT_EQ(despues[1][t], 0);
        } else if (t.startsWith(QLatin1String("Cotizaciones"))) {
            EXPECT_EQ(despues[0][t], 0);
            EXPECT_EQ(despues[1][t], 0);
        } else {
            EXPECT_EQ(despues[0][t], 0);
            EXPECT_EQ(despues[1][t], it.value());
        }
    }
    // The bystander item must match its snapshot exactly.
    EXPECT_EQ(despues[2], antes[2]);
    // With no equivalence of its own, D gets the new one at position 0: the old code, maker
    // "Reemplazo Codigo", Reemplaza 1.
    EXPECT_EQ(Equivalencia(0, D), QStringLiteral("VIEJO|Reemplazo Codigo|1"));
    // The catalogue row moved across keeps the source's description.
    EXPECT_EQ(
        db().valor(QStringLiteral("SELECT Descripcion FROM Catalogo WHERE CodigoItem = ?"), {D}).toString(),
        QStringLiteral("ITEM VIEJO"));
    // The old code now finds the new item.
    QString codigo = S;
    // BuscaEquivalencia resolves the old code to D through the new equivalence row.
    EXPECT_EQ(BuscaEquivalencia(codigo), D);
}

TEST_F(PasaMovTest, ExistingDestinationTakesTheMovementsOnly) {
    DestinoExistente();
    const QDateTime ahora = QDateTime::currentDateTime();
    // After the merge, D's stock in 01 must equal the sum of both codes' stock taken now.
    const double saldo =
        ExistenciaFecha(S, QStringLiteral("01"), ahora) + ExistenciaFecha(D, QStringLiteral("01"), ahora);
    const auto antes = Foto();
    ASSERT_TRUE(Ejecuta(S, D, true));
    ASSERT_EQ(mensajes.ultimo(), kExito);

    const auto despues = Foto();
    // Document line tables, where every source line must be moved over to D and none lost: D ends
    // with its own count plus the source's.
    const QStringList lineas = {"MovimientoDetalle.CodigoItem",   "ComprasDetalle.CodigoItem",
                                "RecepcionesDetalle.CodigoItem",  "AjustesDetalle.Referencia",
                                "TrasladosDetalle.CodigoItem",    "TrasBodegaDetalle.CodigoItem",
                                "RequisicionesDetalle.CodigoItem"};
    for (const QString& t : lineas) {
        SCOPED_TRACE(t.toStdString());
        EXPECT_EQ(despues[0][t], 0);
        EXPECT_EQ(despues[1][t], antes[0][t] + antes[1][t]);
    }
    // The source keeps its catalogue, stock, equivalence and physical count rows.
    for (const char* t :
         {"Catalogo.CodigoItem", "Existencias.CodigoItem", "Equivalencias.CodigoItem", "Fisico.CodigoItem"}) {
        SCOPED_TRACE(t);
        EXPECT_EQ(despues[0][QString::fromLatin1(t)], antes[0][QString::fromLatin1(t)]);
    }
    // The source's quotation is dropped, not moved: D still has only its own single one.
    for (const char* t : {"Cotizaciones.CodigoItem", "CotizacionesDetalle.CodigoItem"}) {
        EXPECT_EQ(despues[0][QString::fromLatin1(t)], 0) << t;
        EXPECT_EQ(despues[1][QString::fromLatin1(t)], 1) << t;
    }
    // None of S's stock rows are added to D, not even the one in 02 that D lacks.
    EXPECT_EQ(despues[1]["Existencias.CodigoItem"], 1);
    EXPECT_EQ(despues[2], antes[2]);
    // The next free position, not position 0 that the destination holds.
    EXPECT_EQ(Equivalencia(0, D), QStringLiteral("N-EQ0|Acme|0"));
    EXPECT_EQ(Equivalencia(2, D), QStringLiteral("VIEJO|Reemplazo Codigo|1"));
    // Checks that the combined 01 balance computed before the run now belongs to D.
    EXPECT_DOUBLE_EQ(ExistenciaFecha(D, QStringLiteral("01"), ahora), saldo);

    // A second run finds nothing left to move and the equivalence in place.
    const auto primera = Foto();
    ASSERT_TRUE(Ejecuta(S, D, true));
    EXPECT_EQ(mensajes.ultimo(), kExito);
    // Identical snapshots show nothing left to move and no second equivalence added.
    EXPECT_EQ(Foto(), primera);

    // The enquiry typed with the old code shows the new item.
    Conductor e(Ventanas::instancia<ConsultaExistencias>());
    e.llena(QStringLiteral("Text1"), QStringLiteral("viejo"));
    EXPECT_EQ(e.texto("Text1"), D);
    EXPECT_EQ(e.texto("Label6"), QStringLiteral("ITEM NUEVO"));
}

TEST_F(PasaMovTest, FullDestinationRefusesTheEquivalenceBeforehand) {
    DestinoExistente();
    // With positions 0 to 19 filled, D has 20 equivalences and counts as full.
    for (int i = 2; i < 20; ++i)
        db().ejecuta(
            QStringLiteral("INSERT INTO Equivalencias (CodigoItem, IdxId, Equivalencia) VALUES (?, ?, ?)"),
            {D, i, QStringLiteral("N-%1").arg(i)});
    const auto antes = Foto();
    ASSERT_TRUE(Ejecuta(S, D, true));
    // Only one box appears: the refusal comes before the confirmation question, and nothing has
    // changed.
    ASSERT_EQ(mensajes.cuenta(), 1);
    EXPECT_TRUE(mensajes.ultimo().startsWith(kError)) << mensajes.ultimo().toStdString();
    EXPECT_EQ(Foto(), antes);

    // Without the equivalence nothing needs a position: the merge runs.
    ASSERT_TRUE(Ejecuta(S, D, false));
    EXPECT_EQ(mensajes.ultimo(), kExito);
    EXPECT_EQ(Cuentas(S)["MovimientoDetalle.CodigoItem"], 0);
    // Still 20, because no equivalence was added.
    EXPECT_EQ(Cuentas(D)["Equivalencias.CodigoItem"], 20);

    // A code that is an equivalence already needs none either.
    db().ejecuta(
        QStringLiteral("UPDATE Equivalencias SET Equivalencia = 'VIEJO' WHERE CodigoItem = ? AND IdxId = 19"),
        {D});
    // Position 19 already names VIEJO, so no free position is needed and the run succeeds.
    ASSERT_TRUE(Ejecuta(S, D, true));
    EXPECT_EQ(mensajes.ultimo(), kExito);
    // Still exactly one row names VIEJO, so no duplicate was added.
    EXPECT_EQ(Cuentas(S)["Equivalencias.Equivalencia"], 1);
}

TEST_F(PasaMovTest, RefusalsChangeNothing) {
    DestinoExistente();
    struct Caso {
        const char* nombre;
        QString fuente;
        QString destino;
        QMessageBox::StandardButton respuesta;
        QString mensaje;
    };
    // Each case gets past the button, since Ejecuta returns true, but must leave the database as
    // it was and never show success.
    const Caso casos[] = {
        {"no source", QString(), D, QMessageBox::Yes, QStringLiteral("Codigo No Localizado")},
        {"empty destination", S, QString(), QMessageBox::Yes, kNoValido},
        {"destination equal to the source", S, QStringLiteral("viejo"), QMessageBox::Yes, kNoValido},
        {"destination longer than an item code", S, QStringLiteral("ABCDEFGHIJKLM"), QMessageBox::Yes,
         kNoValido},
        {"question answered No", S, D, QMessageBox::No,
         QStringLiteral("Desea trasladar los movimientos del código VIEJO al código NUEVO?")},
    };
    const auto antes = Foto();
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nombre);
        EXPECT_TRUE(Ejecuta(k.fuente, k.destino, true, k.respuesta));
        EXPECT_EQ(mensajes.ultimo(), k.mensaje);
        EXPECT_FALSE(mensajes.contiene(kExito));
        EXPECT_EQ(Foto(), antes);
    }
    // A source that is no item is refused when its box is left, and the focus
    // keeps returning to it: "Ejecutar" never gets enabled.
    EXPECT_FALSE(Ejecuta(QStringLiteral("nohay"), D, true));
    EXPECT_EQ(mensajes.textos().first(), QStringLiteral("Codigo No Localizado"));
    // The refused source stays in the box, uppercased.
    EXPECT_EQ(c->texto("Text1"), QStringLiteral("NOHAY"));
    EXPECT_EQ(c->foco(), c->control("Text1"));
    EXPECT_EQ(Foto(), antes);
}

TEST_F(PasaMovTest, FailureAtTheAdjustmentsRollsEverythingBack) {
    DestinoExistente();
    // Any update of an AjustesDetalle row is made to fail. PostgreSQL needs a trigger function for
    // this; SQLite raises the abort in the trigger body.
    if (db().esPostgres())
        db().ejecutaScript(
            QStringLiteral("CREATE FUNCTION falla_ajuste() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN "
                           "RAISE EXCEPTION 'ajuste bloqueado'; END $$;"
                           "CREATE TRIGGER falla_ajuste BEFORE UPDATE ON AjustesDetalle FOR EACH ROW "
                           "EXECUTE FUNCTION falla_ajuste();"));
    else
        db().ejecuta(
            QStringLiteral("CREATE TRIGGER falla_ajuste BEFORE UPDATE ON AjustesDetalle "
                           "BEGIN SELECT RAISE(ABORT, 'ajuste bloqueado'); END"));
    const auto antes = Foto();
    ASSERT_TRUE(Ejecuta(S, D, true));
    // The question and then the error: the fixed text, a newline, and the database's own message.
    ASSERT_EQ(mensajes.cuenta(), 2);
    EXPECT_TRUE(mensajes.ultimo().startsWith(kError + QLatin1Char('\n'))) << mensajes.ultimo().toStdString();
    EXPECT_TRUE(mensajes.ultimo().contains(QStringLiteral("ajuste bloqueado")))
        << mensajes.ultimo().toStdString();
    // Whatever the merge had changed before the failing update is undone as well.
    EXPECT_EQ(Foto(), antes);
}

// Another workstation posts a line of the source code and holds the posting's
// locks while the merge starts: the merge waits, then moves that line too.
TEST_F(PasaMovTest, MergeWaitsForAPostingAndMovesItsLine) {
    if (!db().esPostgres()) GTEST_SKIP() << "SQLite serialises every writer with BEGIN IMMEDIATE";
    DestinoExistente();
    // The schema and backend pid of the test's own connection: the second connection opens the
    // same schema, and the pid finds this connection's waits in pg_locks.
    const QString esquema = db().valor(QStringLiteral("SELECT current_schema()")).toString();
    const int proceso = db().valor(QStringLiteral("SELECT pg_backend_pid()")).toInt();
    std::promise<void> bloqueado;
    std::atomic<bool> vioEspera{false};
    std::string error;
    std::thread otra([&] {
        try {
            // A second connection, from KORVA_TEST_PG, stands in for the other workstation.
            auto cn = Db::abrirPostgresConexion(qEnvironmentVariable("KORVA_TEST_PG"), esquema);
            Transaccion t(*cn);
            // Locks S's stock rows in warehouse order, inside a transaction that is not yet
            // committed.
            Consulta filas = cn->consulta(QStringLiteral("SELECT CodigoItem, Bodega FROM Existencias WHERE "
                                                         "CodigoItem = ? ORDER BY Bodega FOR UPDATE"),
                                          {S});
            // Draining the result makes sure every selected row has been fetched, and so locked.
            while (filas.next()) {
            }
            // An uncommitted issue of 3 from 01 at position 9 of voucher 1.
            cn->ejecuta(QStringLiteral("INSERT INTO MovimientoDetalle (NumeroDoc, IdxId, CodigoItem, Bodega, "
                                       "Cantidad, CanDespachada) VALUES (1, 9, ?, '01', 3, 3)"),
                        {S});
            // Lets the main thread start the merge only once the locks are held.
            bloqueado.set_value();
            // Commits once the merge's connection is seen waiting for a lock.
            QElapsedTimer reloj;
            reloj.start();
            // Polls every 20 ms, for up to 20 s, for an ungranted lock of the merge's pid. It
            // commits either way, so the merge is never left waiting for good, and vioEspera
            // records whether the wait was seen.
            while (reloj.elapsed() < 20000) {
                if (cn->valor(QStringLiteral("SELECT COUNT(*) FROM pg_locks WHERE pid = ? AND NOT granted"),
                              {proceso})
                        .toInt() > 0) {
                    vioEspera = true;
                    break;
                }
                QThread::msleep(20);
            }
            t.commit();
        } catch (const DbError& e) {
            error = e.texto.toStdString();
            try {
                bloqueado.set_value();
            } catch (...) {
            }
        }
    });
    bloqueado.get_future().wait();
    ASSERT_TRUE(error.empty()) << error;
    // One second ahead, so that the line committed while the merge waits falls inside the cut-off.
    const QDateTime ahora = QDateTime::currentDateTime().addSecs(1);
    // Blocks on the held locks until the other thread commits; the equivalence is off.
    ASSERT_TRUE(Ejecuta(S, D, false));
    // Joined before error and vioEspera are read, since the thread writes both.
    otra.join();
    ASSERT_TRUE(error.empty()) << error;
    EXPECT_TRUE(vioEspera);
    EXPECT_EQ(mensajes.ultimo(), kExito);
    EXPECT_EQ(Cuentas(S)["MovimientoDetalle.CodigoItem"], 0);
    EXPECT_EQ(db().valor(QStringLiteral(
                             "SELECT CodigoItem FROM MovimientoDetalle WHERE NumeroDoc = 1 AND IdxId = 9"))
                  .toString(),
              D);
    // Both codes' stock, the posted line included, is the destination's now:
    // each held 50 + 6 - 4 - 5 in 01, and the new line issued 3 more.
    EXPECT_DOUBLE_EQ(ExistenciaFecha(D, QStringLiteral("01"), ahora), 47 + 47 - 3);
    EXPECT_DOUBLE_EQ(ExistenciaFecha(S, QStringLiteral("01"), ahora), 0);
}

}  // namespace
