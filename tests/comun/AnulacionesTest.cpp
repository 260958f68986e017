// The cancellation log: the window as the document windows open it, and the
// reason read back.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDateTimeEdit>
#include <QTimer>
#include <QTreeWidget>

#include "compartidas/Anulaciones.h"
#include "comun/BrowseCatalogo.h"
#include "comun/Estado.h"
#include "comun/Ventanas.h"
#include "support/BaseDatosPrueba.h"

using namespace korva;
using korva::prueba::Conductor;
using korva::prueba::PruebaBD;

namespace {

// Drives the cancellation window as the document windows open it, and reads the reasons back.
// Anulaciones::Registra opens the window modally and returns only once it is unloaded. So registra
// queues the user's steps with a zero-delay single shot that runs inside that wait, then presses
// Salida if the window is still loaded. Each test checks the Anulaciones table and what
// ObservacionAnulacion returns, which is Sin Observaciones for a pair with no row. TearDown
// unloads every window before the base teardown.
class AnulacionesTest : public PruebaBD {
  protected:
    void TearDown() override {
        // Unloads any window left over, for instance by a test that failed inside the window.
        Ventanas::descargaTodas();
        PruebaBD::TearDown();
    }
    int filas() { return db().valor(QStringLiteral("SELECT COUNT(*) FROM Anulaciones")).toInt(); }
    // Registra waits in the window's own loop: the user acts from inside it.
    void registra(const QString& tr, qint64 numero, std::function<void(Conductor&)> usuario) {
        bool actuo = false;
        // The shot fires once Registra's own loop handles events; an ASSERT failure in here leaves
        // only this lambda.
        QTimer::singleShot(0, [&] {
            auto* w = Ventanas::cargada<Anulaciones>();
            ASSERT_NE(w, nullptr);
            EXPECT_TRUE(w->isModal());
            Conductor c(w);
            usuario(c);
            actuo = true;
            // Salida is pressed only when the user's steps did not already close the window.
            if (Ventanas::cargada<Anulaciones>()) c.pulsa(QStringLiteral("Salida"));
        });
        Anulaciones::Registra(tr, numero);
        // actuo shows that the steps ran before Registra returned.
        EXPECT_TRUE(actuo);
        EXPECT_EQ(Ventanas::cargada<Anulaciones>(), nullptr);  // it always ends unloaded
    }
};

TEST_F(AnulacionesTest, ANewCancellationIsPresetAndSaved) {
    const QDateTime antes = QDateTime::currentDateTime().addSecs(-1);
    // 3000000000 / 2 = 1500000000 is passed as a 64-bit number and is shown and stored as those
    // digits.
    registra(QStringLiteral("RQ"), 3000000000LL / 2, [&](Conductor& c) {
        EXPECT_EQ(c.texto(QStringLiteral("MemVar_1")), QStringLiteral("RQ"));
        EXPECT_EQ(c.texto(QStringLiteral("MemVar_2")), QStringLiteral("1500000000"));
        EXPECT_TRUE(c.visible(QStringLiteral("okNew")));
        EXPECT_FALSE(c.existe(QStringLiteral("Imprimir")));
        EXPECT_FALSE(c.existe(QStringLiteral("Foto")));
        const QDateTime fecha = c.control<QDateTimeEdit>(QStringLiteral("MemVar_3"))->dateTime();
        // The date is preset to now, allowing a minute of slack before antes.
        EXPECT_GE(fecha, antes.addSecs(-60));
        EXPECT_TRUE(c.texto(QStringLiteral("MemVar_4")).isEmpty());
        // The trailing blanks are dropped: the reason reads back as Proveedor no entrega.
        c.escribe(QStringLiteral("MemVar_4"), QStringLiteral("Proveedor no entrega  "));
        c.tecla(QStringLiteral("MemVar_4"), Qt::Key_Return);  // Enter in the reason saves
        // After the save the cursor returns to the code, and the row shows as found.
        EXPECT_EQ(c.foco(), c.control(QStringLiteral("MemVar_1")));
        EXPECT_TRUE(c.visible(QStringLiteral("okFind")));
    });
    EXPECT_EQ(mensajes.cuenta(), 0) << mensajes.ultimo().toStdString();
    Consulta rs = db().consulta(QStringLiteral("SELECT * FROM Anulaciones"));
    ASSERT_TRUE(rs.next());
    EXPECT_EQ(rs.texto(QStringLiteral("Transaccion")), QStringLiteral("RQ"));
    EXPECT_EQ(rs.value(QStringLiteral("NumeroDoc")).toLongLong(), 1500000000LL);
    // Usuario is the login in force at the save.
    EXPECT_EQ(rs.texto(QStringLiteral("Usuario")), Login);
    EXPECT_TRUE(rs.fecha(QStringLiteral("Fecha")).isValid());
    EXPECT_EQ(ObservacionAnulacion(QStringLiteral("RQ"), 1500000000LL),
              QStringLiteral("Proveedor no entrega"));
}

TEST_F(AnulacionesTest, ASecondCancellationOverwritesTheRow) {
    // A row saved by another user; after EntraComo the window shows its reason and date, and
    // saving again replaces that row and its user.
    db().ejecuta(
        QStringLiteral("INSERT INTO Anulaciones (Transaccion, NumeroDoc, Fecha, Observacion, Usuario) "
                       "VALUES ('CO', 77, ?, 'Primera razon', 'otro')"),
        {QDateTime(QDate(2025, 5, 6), QTime(7, 8))});
    EntraComo(QStringLiteral("admin"));
    registra(QStringLiteral("CO"), 77, [&](Conductor& c) {
        EXPECT_TRUE(c.visible(QStringLiteral("okFind")));
        EXPECT_EQ(c.texto(QStringLiteral("MemVar_4")), QStringLiteral("Primera razon"));
        EXPECT_EQ(c.control<QDateTimeEdit>(QStringLiteral("MemVar_3"))->dateTime(),
                  QDateTime(QDate(2025, 5, 6), QTime(7, 8)));
        c.escribe(QStringLiteral("MemVar_4"), QStringLiteral("Segunda razon"));
        c.pulsa(QStringLiteral("Grabar"));
    });
    EXPECT_EQ(filas(), 1);
    Consulta rs = db().consulta(QStringLiteral("SELECT * FROM Anulaciones"));
    ASSERT_TRUE(rs.next());
    EXPECT_EQ(rs.texto(QStringLiteral("Observacion")), QStringLiteral("Segunda razon"));
    EXPECT_EQ(rs.texto(QStringLiteral("Usuario")), QStringLiteral("admin"));
}

TEST_F(AnulacionesTest, ClosedWithoutSavingLeavesNoRow) {
    // Typed but not saved: Salida stores nothing, and the missing pair reads back as Sin
    // Observaciones.
    registra(QStringLiteral("VS"), 12,
             [&](Conductor& c) { c.escribe(QStringLiteral("MemVar_4"), QStringLiteral("x")); });
    EXPECT_EQ(filas(), 0);
    EXPECT_EQ(ObservacionAnulacion(QStringLiteral("VS"), 12), QStringLiteral("Sin Observaciones"));
}

TEST_F(AnulacionesTest, AnEmptyReasonReadsBackEmpty) {
    // A saved empty reason reads back empty, unlike a pair with no row, whether it is the number
    // or the code that differs.
    registra(QStringLiteral("OS"), 5, [&](Conductor& c) { c.pulsa(QStringLiteral("Grabar")); });
    EXPECT_EQ(filas(), 1);
    EXPECT_EQ(ObservacionAnulacion(QStringLiteral("OS"), 5), QString());
    EXPECT_EQ(ObservacionAnulacion(QStringLiteral("OS"), 6), QStringLiteral("Sin Observaciones"));
    EXPECT_EQ(ObservacionAnulacion(QStringLiteral("RO"), 5), QStringLiteral("Sin Observaciones"));
}

TEST_F(AnulacionesTest, ChangingTheNumberSwitchesToThatDocument) {
    db().ejecuta(
        QStringLiteral("INSERT INTO Anulaciones (Transaccion, NumeroDoc, Observacion) VALUES "
                       "('AJ', 1, 'uno'), ('AJ', 2, 'dos'), ('TB', 1, 'tres')"));
    // The pair (AJ, 9) is not stored, so the window opens on a new row.
    registra(QStringLiteral("AJ"), 9, [&](Conductor& c) {
        EXPECT_TRUE(c.visible(QStringLiteral("okNew")));
        // Changing the number looks up the pair, here (AJ, 2).
        c.llena(QStringLiteral("MemVar_2"), QStringLiteral("2"));
        EXPECT_TRUE(c.visible(QStringLiteral("okFind")));
        EXPECT_EQ(c.texto(QStringLiteral("MemVar_4")), QStringLiteral("dos"));
        c.llena(QStringLiteral("MemVar_1"), QStringLiteral("TB"));  // the code alone searches nothing
        EXPECT_EQ(c.texto(QStringLiteral("MemVar_4")), QStringLiteral("dos"));
        // Now the pair is (TB, 1).
        c.llena(QStringLiteral("MemVar_2"), QStringLiteral("1"));
        EXPECT_EQ(c.texto(QStringLiteral("MemVar_4")), QStringLiteral("tres"));
        // Moves step through the log by code and number.
        c.pulsa(QStringLiteral("Top"));
        EXPECT_EQ(c.texto(QStringLiteral("MemVar_4")), QStringLiteral("uno"));
        c.pulsa(QStringLiteral("Proximo"));
        EXPECT_EQ(c.texto(QStringLiteral("MemVar_4")), QStringLiteral("dos"));
        c.pulsa(QStringLiteral("Proximo"));
        EXPECT_EQ(c.texto(QStringLiteral("MemVar_1")), QStringLiteral("TB"));
        // The order is AJ 1, AJ 2, TB 1, so Bottom then Previo lands on AJ 2.
        c.pulsa(QStringLiteral("Bottom"));
        c.pulsa(QStringLiteral("Previo"));
        EXPECT_EQ(c.texto(QStringLiteral("MemVar_4")), QStringLiteral("dos"));
        // A new pair has nothing to delete; the shown one is deleted by its key.
        c.llena(QStringLiteral("MemVar_2"), QStringLiteral("99"));
        EXPECT_FALSE(c.habilitado(QStringLiteral("Borrar")));
        // The code is AJ again after the moves, so this deletes (AJ, 1) and leaves two rows.
        c.llena(QStringLiteral("MemVar_2"), QStringLiteral("1"));
        EXPECT_TRUE(c.pulsa(QStringLiteral("Borrar")));
    });
    EXPECT_EQ(filas(), 2);
    EXPECT_EQ(ObservacionAnulacion(QStringLiteral("AJ"), 1), QStringLiteral("Sin Observaciones"));
}

TEST_F(AnulacionesTest, F4InTheCodeFieldListsTheCodesAndWaits) {
    registra(QStringLiteral("VS"), 4, [&](Conductor& c) {
        QStringList listados;
        // The lookup waits in a loop of its own: act once it is on screen.
        QTimer reloj;
        reloj.setInterval(10);
        QObject::connect(&reloj, &QTimer::timeout, [&] {
            auto* b = Ventanas::cargada<BrowseCatalogo>();
            if (!b || !b->isVisible()) return;
            reloj.stop();
            EXPECT_TRUE(b->isModal());
            Conductor cb(b);
            for (int i = 0; i < b->ListView1->topLevelItemCount(); ++i)
                listados << b->ListView1->topLevelItem(i)->text(0);
            // Typing TB in ollave and pressing Enter picks it, and the code field receives it.
            cb.escribe(QStringLiteral("ollave"), QStringLiteral("TB"));
            cb.tecla(QStringLiteral("ollave"), Qt::Key_Return);
        });
        reloj.start();
        c.tecla(QStringLiteral("MemVar_1"), Qt::Key_F4);
        // The table is empty in this test, so the listed codes do not come from its rows.
        EXPECT_EQ(listados, (QStringList{"AJ", "CO", "OC", "OS", "RO", "RQ", "TB", "TE", "VS"}));
        EXPECT_EQ(c.texto(QStringLiteral("MemVar_1")), QStringLiteral("TB"));
        // F4 in the number field does nothing.
        c.tecla(QStringLiteral("MemVar_2"), Qt::Key_F4);
        auto* b = Ventanas::cargada<BrowseCatalogo>();
        EXPECT_TRUE(b == nullptr || !b->isVisible());
    });
}

}  // namespace
