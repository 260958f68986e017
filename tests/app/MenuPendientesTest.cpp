// The main window's reminder of requisitions waiting for the logged-in
// authoriser, with a clock and ticks the test drives.
#include <gtest/gtest.h>

#include <QTimer>

#include "MenuPrueba.h"
#include "app/MenuStore.h"
#include "app/Pendientes.h"

using namespace korva;
using namespace korva::prueba;

namespace {

// Title that both the pending-requisitions question and the failed-count message carry.
const QString kTitulo = QStringLiteral("Chequeo Automático");

// Before each test, the administrator owns one requisition of six lines with none waiting, and a
// second authoriser owns one with two lines waiting. The timer is stopped and the clock is frozen
// at a value the test sets.
class MenuPendientesTest : public MenuPrueba {
  protected:
    void SetUp() override {
        MenuPrueba::SetUp();
        Falsa(QStringLiteral("AutorizaRequisiciones"));
        // All six lines start in state 'AU'; Pendientes(n) later turns the first n of them to
        // 'IN'.
        rq_ = NuevaRequisicion(QStringLiteral("admin"), 6);
        // Someone else's requisition never counts here.
        const qint64 otra = NuevaRequisicion(QStringLiteral("otro"), 2);
        // Both lines of the other authoriser's requisition wait. This is why the first test counts
        // 2 for "otro".
        db().ejecuta(QStringLiteral("UPDATE RequisicionesDetalle SET Estado = 'IN' WHERE NumeroDoc = ?"),
                     {otra});
        Pendientes(0);
        AbreMenu();
        Ingresa(QStringLiteral("admin"), QString::fromLatin1(kClaveInicialAdmin));
        ASSERT_TRUE(menu_->Ingresado());
        // Checks that logging in started the timer before the test takes it over.
        ASSERT_TRUE(menu_->Timer1->isActive());
        menu_->Timer1->stop();  // the test ticks it
        // Each tick reads the time from ahora_, which A() sets, instead of the real clock.
        menu_->Reloj = [this] { return ahora_; };
        // Drops any message left over from the login.
        mensajes.limpia();
    }
    // Inserts a requisition header naming the authoriser, plus `lineas` detail lines numbered from
    // IdxId 0, all in state 'AU'. It returns the new NumeroDoc.
    qint64 NuevaRequisicion(const QString& autorizador, int lineas) {
        const qint64 n = db().insertaId(
            QStringLiteral("INSERT INTO Requisiciones (Usuario, Autorizador, Estado) VALUES (?, ?, 'IN')"),
            {QStringLiteral("jperez"), autorizador}, QStringLiteral("NumeroDoc"));
        for (int i = 0; i < lineas; ++i)
            db().ejecuta(
                QStringLiteral("INSERT INTO RequisicionesDetalle (NumeroDoc, IdxId, CodigoItem, Cantidad, "
                               "Estado) VALUES (?, ?, ?, 1, 'AU')"),
                {n, i, QStringLiteral("ITEM%1").arg(i)});
        return n;
    }
    // `n` lines of the user's requisition wait for a decision.
    void Pendientes(int n) {
        // For example, n = 3 on the six lines makes IdxId 0, 1 and 2 'IN' and 3 to 5 'AU'. With n
        // = 0 none wait, and any n of 6 or more makes all six wait.
        db().ejecuta(
            QStringLiteral("UPDATE RequisicionesDetalle SET Estado = CASE WHEN IdxId < ? THEN 'IN' ELSE "
                           "'AU' END WHERE NumeroDoc = ?"),
            {n, rq_});
    }
    // Sets the frozen clock to the given "hh:mm:ss" on a fixed day.
    void A(const char* hora) {
        ahora_ = QDateTime(QDate(2026, 3, 2), QTime::fromString(QString::fromLatin1(hora)));
    }

    qint64 rq_ = 0;
    QDateTime ahora_;
};

// A login containing a quote must still run the count and yield 0 when no line names it.
TEST_F(MenuPendientesTest, CountsTheLinesNamingTheUserAsAuthoriser) {
    Pendientes(3);
    EXPECT_EQ(CuentaRqPorAutorizar(QStringLiteral("admin")), 3);
    EXPECT_EQ(CuentaRqPorAutorizar(QStringLiteral("otro")), 2);
    EXPECT_EQ(CuentaRqPorAutorizar(QStringLiteral("o'brien")), 0);
}

// Counts the whole-minute marks passed between two times. From 10:00:30 to 11:01:00 it passes
// 10:01 through 11:01, which is 61 marks, while stopping at 11:00:59 gives 60. A null start counts
// as more than an hour.
TEST_F(MenuPendientesTest, MinuteBoundaries) {
    const QDate d(2026, 3, 2);
    EXPECT_EQ(LimitesDeMinuto(QDateTime(d, QTime(10, 0, 30)), QDateTime(d, QTime(11, 1, 0))), 61);
    EXPECT_EQ(LimitesDeMinuto(QDateTime(d, QTime(10, 0, 30)), QDateTime(d, QTime(11, 0, 59))), 60);
    EXPECT_EQ(LimitesDeMinuto(QDateTime(d, QTime(10, 0, 59)), QDateTime(d, QTime(10, 1, 0))), 1);
    EXPECT_GT(LimitesDeMinuto(QDateTime(), QDateTime(d, QTime(0, 0))), 60);
}

TEST_F(MenuPendientesTest, AsksWhenTheCountGrowsOrHourlyWhileSomeWait) {
    struct Paso {
        const char* hora;
        int pendientes;
        int pregunta;  // the count the question shows; -1: no question
    } pasos[] = {
        {"10:00:30", 3, 3},  // first tick after login with three waiting
        {"10:00:40", 3, -1}, {"10:59:59", 3, -1},
        {"11:00:59", 3, -1},                       // 60 minute boundaries since the question
        {"11:01:00", 3, 3},                        // 61
        {"11:01:10", 4, 4},                        // a new one asks at once
        {"11:01:20", 2, -1},                       // a fall only lowers the stored count
        {"11:01:30", 3, 3},                        // rising above it again asks
        {"11:01:40", 0, -1}, {"14:00:00", 0, -1},  // 0 never asks, however long since the last question
        {"14:00:10", 1, 1},  {"14:00:20", 1, -1},
    };
    // Each step sets the clock and the waiting count, queues a No answer, then ticks once.
    for (const Paso& p : pasos) {
        SCOPED_TRACE(p.hora);
        A(p.hora);
        Pendientes(p.pendientes);
        mensajes.limpia();
        mensajes.responde(QMessageBox::No);
        menu_->Timer1_Timer();
        if (p.pregunta < 0) {
            EXPECT_EQ(mensajes.cuenta(), 0) << mensajes.ultimo().toStdString();
            // Discards the unused queued answer so it cannot answer the next step's question.
            mensajes.respuestas.clear();
        } else {
            ASSERT_EQ(mensajes.cuenta(), 1);
            const MensajeMostrado& m = mensajes.mostrados.first();
            EXPECT_EQ(
                m.texto,
                QStringLiteral("Tiene -%1- Requisiciones para autorizar \r\nDesea hacerlo en este momento")
                    .arg(p.pregunta));
            EXPECT_EQ(m.titulo, kTitulo);
            EXPECT_EQ(m.botones, QMessageBox::Yes | QMessageBox::No);
            EXPECT_EQ(m.icono, QMessageBox::NoIcon);
            // The time of the last question is what the hourly rule measures from.
            EXPECT_EQ(menu_->dUltimoAviso, ahora_);
        }
        // The stored count follows the current count at every tick, whether or not a question was
        // asked.
        EXPECT_EQ(menu_->nUltimaCuenta, p.pendientes);
    }
    EXPECT_EQ(Cargada(QStringLiteral("AutorizaRequisiciones")), nullptr);  // every answer was No
}

TEST_F(MenuPendientesTest, YesOpensTheAuthorisationTreeFilteredForTheUser) {
    A("09:00:00");
    Pendientes(2);
    mensajes.responde(QMessageBox::Yes);
    menu_->Timer1_Timer();
    ASSERT_EQ(mensajes.cuenta(), 1);
    VentanaFalsa* w = Cargada(QStringLiteral("AutorizaRequisiciones"));
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->windowModality(), Qt::NonModal);
    // The combo holds the login in upper case.
    EXPECT_EQ(w->Combo1->currentText(), QStringLiteral("ADMIN"));
    // A single entry shows the tree was rebuilt once, after the combo was set.
    EXPECT_EQ(w->armadoCon, QStringList{QStringLiteral("ADMIN")});  // rebuilt after the combo was set
}

TEST_F(MenuPendientesTest, NoSecondQuestionWhileOneIsOpen) {
    A("09:00:00");
    Pendientes(2);
    int preguntas = 0;
    // The hook is called while the question is shown, so the ticks inside it run while that
    // question is still open.
    fijaGanchoMensajes([&](const MensajeMostrado&) {
        ++preguntas;
        if (preguntas == 1) {
            // Ticks that fall while the question is open: one with a new
            // requisition, one an hour later.
            Pendientes(5);
            // This tick has a higher count, yet it must not ask again. It still raises the stored
            // count to 5.
            menu_->Timer1_Timer();
            A("10:30:00");
            menu_->Timer1_Timer();
        }
        return QMessageBox::No;
    });
    menu_->Timer1_Timer();
    EXPECT_EQ(preguntas, 1);
    EXPECT_EQ(menu_->nUltimaCuenta, 5);
    mensajes.instala();
}

TEST_F(MenuPendientesTest, AFailingCountIsShownOnceAndTheTimerGoesOn) {
    // Running timer, so the test can check that a failing count does not stop it.
    menu_->Timer1->start();
    // Dropping the view makes every count fail.
    db().ejecuta(QStringLiteral("DROP VIEW CREQUISICIONES2"));
    for (const char* h : {"09:00:00", "09:00:10", "09:00:20"}) {
        A(h);
        menu_->Timer1_Timer();
    }
    ASSERT_EQ(mensajes.cuenta(), 1);
    EXPECT_EQ(mensajes.mostrados.first().titulo, kTitulo);
    EXPECT_TRUE(menu_->Timer1->isActive());
    EXPECT_TRUE(menu_->isVisible());
    menu_->Timer1->stop();
}

TEST_F(MenuPendientesTest, NoWindowYetStillCountsAndAsks) {
    RegistraVentana(QStringLiteral("AutorizaRequisiciones"), {});
    if (ExisteVentana(QStringLiteral("AutorizaRequisiciones")))
        GTEST_SKIP() << "the program has the window now";
    A("09:00:00");
    Pendientes(1);
    menu_->Timer1_Timer();  // answered Yes
    EXPECT_EQ(mensajes.cuenta(), 1);
    EXPECT_EQ(menu_->nUltimaCuenta, 1);
}

}  // namespace
