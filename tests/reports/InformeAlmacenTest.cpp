// The warehouse report design, driven as a user drives it.
#include <gtest/gtest.h>

#include <QLabel>
#include <QScrollBar>

#include "comun/Estado.h"
#include "comun/MsgC.h"
#include "comun/Textos.h"
#include "comun/Ventanas.h"
#include "patterns/EstadoRegistro.h"
#include "reports/InformeAlmacen.h"
#include "reports/InformeAlmacenStore.h"
#include "support/BaseDatosPrueba.h"
#include "support/Concurrencia.h"
#include "support/Documentos.h"

using namespace korva;
using namespace korva::prueba;

namespace {

// Fixture over the test database: it seeds the accounting groups, opens the warehouse report
// window through Ventanas and drives it with a Conductor. Its helpers read the stored header and
// group rows back, so each test compares what was typed with what was saved.
class InformeAlmacenTest : public PruebaBD {
  protected:
    void SetUp() override {
        PruebaBD::SetUp();
        // If the base setup failed fatally, the seeding is skipped so that failure stays the one
        // reported.
        if (HasFatalFailure()) return;
        QString grupos;
        // Seeds groups G1 to G55; for example g=4 gives ('G4', 'Grupo 4'), the name SubLabel7 is
        // expected to show once G4 is left in a row. Every group the tests type exists, up to G50
        // for the full grid, except NOEXISTE, which is meant to be unknown.
        for (int g = 1; g <= 55; ++g)
            grupos += QStringLiteral(
                          "INSERT INTO GrupoContable (GrupoContab, Detalle) VALUES ('G%1', "
                          "'Grupo %1');")
                          .arg(g);
        db().ejecutaScript(grupos);
    }
    void TearDown() override {
        // The conductor was built over w, so it is dropped before the window is unloaded.
        c.reset();
        Ventanas::descarga<InformeAlmacen>();
        PruebaBD::TearDown();
    }
    void abre() {
        // abre must run before any use of w or c; the window belongs to Ventanas and is unloaded
        // in TearDown, not deleted here.
        w = Ventanas::instancia<InformeAlmacen>();
        c = std::make_unique<Conductor>(w);
    }
    // Name of the grid cell for row i: fila(3) is "MemVar_7(3)", and the label that names its
    // group is "SubLabel7(3)".
    static QString fila(int i) { return QStringLiteral("MemVar_7(%1)").arg(i); }
    // Types grupos[i] into row desde+i; rows past the list keep whatever text they had.
    void escribeGrupos(const QStringList& grupos, int desde = 0) {
        for (int i = 0; i < grupos.size(); ++i) c->escribe(fila(desde + i), grupos[i]);
    }
    // Stored group rows of a column: "IdxId code".
    QStringList grupos(int columna) {
        QStringList out;
        // Rows are ordered by IdxId, so the list follows grid order: "0 G1" means grid row 0 holds
        // G1.
        Consulta rs =
            db().consulta(QStringLiteral("SELECT IdxId, CuentaInventario FROM InformeAlmacenDetalle "
                                         "WHERE Columna = ? ORDER BY IdxId"),
                          {columna});
        while (rs.next())
            out << QStringLiteral("%1 %2")
                       .arg(rs.entero(QStringLiteral("IdxId")))
                       .arg(rs.texto(QStringLiteral("CuentaInventario")));
        return out;
    }
    QStringList encabezado(int columna) {
        Consulta rs = db().consulta(QStringLiteral("SELECT NombreColumna, Descripcion, ContabInv, ContabEgr, "
                                                   "ContabCon FROM InformeAlmacen WHERE Columna = ?"),
                                    {columna});
        // An empty list means the column has no header row, which is how the refused cases check
        // that nothing was stored.
        if (!rs.next()) return {};
        QStringList out;
        // The five values come in query order, NombreColumna, Descripcion, ContabInv, ContabEgr
        // and ContabCon, matching MemVar_2 to MemVar_6 in columnaUno.
        for (int i = 0; i < 5; ++i) out << rs.value(i).toString();
        return out;
    }
    QString aviso() const {
        MsgC* m = AvisoDe(w);
        // Returns an empty string when there is no hint box or it is hidden, so isEmpty() means no
        // hint is showing.
        return m && m->isVisible() ? m->MsgText->text() : QString();
    }
    // Column 1 typed on an empty design: headings, accounts and three groups.
    void columnaUno() {
        // llena is used where a test relies on the effect of leaving the field (here, loading
        // column 1); escribe only sets the text.
        c->llena(QStringLiteral("MemVar_1"), QStringLiteral("1"));
        c->escribe(QStringLiteral("MemVar_2"), QStringLiteral("Repuestos"));
        c->escribe(QStringLiteral("MemVar_3"), QStringLiteral("Repuestos de la flota"));
        c->escribe(QStringLiteral("MemVar_4"), QStringLiteral("14350501"));
        c->escribe(QStringLiteral("MemVar_5"), QStringLiteral("13050501"));
        c->escribe(QStringLiteral("MemVar_6"), QStringLiteral("73050501"));
        escribeGrupos({QStringLiteral("G1"), QStringLiteral("G2"), QStringLiteral("G3")});
        ASSERT_TRUE(c->pulsa(QStringLiteral("Grabar")));
        // The save must raise no message at all; on failure the last message is printed to show
        // why.
        ASSERT_EQ(mensajes.cuenta(), 0) << mensajes.ultimo().toStdString();
    }

    InformeAlmacen* w = nullptr;
    std::unique_ptr<Conductor> c;
};

TEST_F(InformeAlmacenTest, UnaColumnaSobreElDisenoVacio) {
    abre();
    // The trailing space is part of the expected title.
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Informe de Almacén "));
    EXPECT_TRUE(c->visible(QStringLiteral("okNew")));
    EXPECT_FALSE(c->visible(QStringLiteral("okFind")));
    EXPECT_EQ(c->texto(QStringLiteral("MemVar_1")), QString());
    columnaUno();
    EXPECT_EQ(encabezado(1), (QStringList{QStringLiteral("Repuestos"),
                                          QStringLiteral("Repuestos de la flota"), QStringLiteral("14350501"),
                                          QStringLiteral("13050501"), QStringLiteral("73050501")}));
    // IdxId is numbered from 0 in grid order, one row per typed group.
    EXPECT_EQ(grupos(1),
              (QStringList{QStringLiteral("0 G1"), QStringLiteral("1 G2"), QStringLiteral("2 G3")}));
    EXPECT_TRUE(c->visible(QStringLiteral("okFind")));
    EXPECT_FALSE(c->visible(QStringLiteral("okNew")));
    // Leaving a group row names the group.
    c->llena(fila(3), QStringLiteral("G4"));
    EXPECT_EQ(c->texto(QStringLiteral("SubLabel7(3)")), QStringLiteral("Grupo 4"));
    // Clearing the rows at the end deletes exactly those.
    c->escribe(fila(3), QString());
    c->escribe(fila(2), QString());
    c->escribe(fila(1), QString());
    ASSERT_TRUE(c->pulsa(QStringLiteral("Grabar")));
    EXPECT_EQ(grupos(1), QStringList{QStringLiteral("0 G1")});
}

// Moving to a column that has no stored row keeps the heading texts, and they are saved into the
// new column.
TEST_F(InformeAlmacenTest, UnaColumnaNuevaConservaLosTextosMostrados) {
    abre();
    columnaUno();
    // A number without a row: the grid is blanked, headings and accounts stay.
    c->llena(QStringLiteral("MemVar_1"), QStringLiteral("2"));
    EXPECT_TRUE(c->visible(QStringLiteral("okNew")));
    EXPECT_EQ(c->texto(QStringLiteral("MemVar_2")), QStringLiteral("Repuestos"));
    EXPECT_EQ(c->texto(fila(0)), QString());
    EXPECT_EQ(c->texto(QStringLiteral("SubLabel7(0)")), QString());
    c->escribe(QStringLiteral("MemVar_2"), QStringLiteral("Combustibles"));
    escribeGrupos({QStringLiteral("G9")});
    ASSERT_TRUE(c->pulsa(QStringLiteral("Grabar")));
    EXPECT_EQ(encabezado(2).value(0), QStringLiteral("Combustibles"));
    // Account 14350501 was typed only for column 1; it reaches column 2 because the shown text was
    // kept.
    EXPECT_EQ(encabezado(2).value(2), QStringLiteral("14350501"));
    EXPECT_EQ(encabezado(1).value(0), QStringLiteral("Repuestos"));
    EXPECT_EQ(grupos(2), QStringList{QStringLiteral("0 G9")});
    // Leaving the box again asks about the unsaved edit; answered No, the
    // stored rows show, the edit gone.
    c->escribe(fila(0), QStringLiteral("G10"));
    // Entering the same number again while a grid edit is unsaved raises kPreguntaCambios; the
    // default answer, No, drops the edit and reloads the stored rows.
    c->llena(QStringLiteral("MemVar_1"), QStringLiteral("2"));
    EXPECT_EQ(mensajes.textos(), QStringList{kPreguntaCambios});
    // Clears the recorded question so the count checked at the end covers only the navigation.
    mensajes.limpia();
    EXPECT_EQ(c->texto(fila(0)), QStringLiteral("G9"));
    EXPECT_EQ(c->texto(QStringLiteral("SubLabel7(0)")), QStringLiteral("Grupo 9"));
    // Navigation: past the last column the shown one stays, with the new mark.
    ASSERT_TRUE(c->pulsa(QStringLiteral("Top")));
    EXPECT_EQ(c->texto(QStringLiteral("MemVar_1")), QStringLiteral("1"));
    ASSERT_TRUE(c->pulsa(QStringLiteral("Proximo")));
    EXPECT_EQ(c->texto(QStringLiteral("MemVar_1")), QStringLiteral("2"));
    ASSERT_TRUE(c->pulsa(QStringLiteral("Proximo")));
    // There is no column after 2, so Proximo leaves 2 shown and the new mark appears.
    EXPECT_EQ(c->texto(QStringLiteral("MemVar_1")), QStringLiteral("2"));
    EXPECT_TRUE(c->visible(QStringLiteral("okNew")));
    EXPECT_EQ(mensajes.cuenta(), 0) << mensajes.ultimo().toStdString();
}

TEST_F(InformeAlmacenTest, CincuentaFilasYLasFilasEnBlanco) {
    abre();
    c->llena(QStringLiteral("MemVar_1"), QStringLiteral("3"));
    QStringList cincuenta;
    for (int i = 1; i <= 50; ++i) cincuenta << QStringLiteral("G%1").arg(i);
    escribeGrupos(cincuenta);
    ASSERT_TRUE(c->pulsa(QStringLiteral("Grabar")));
    EXPECT_EQ(mensajes.cuenta(), 0) << mensajes.ultimo().toStdString();
    // Fifty rows fill the grid; the last IdxId is 49.
    ASSERT_EQ(grupos(3).size(), 50);
    EXPECT_EQ(grupos(3).last(), QStringLiteral("49 G50"));

    // Ctrl+I on a full grid is refused (row 49's group would be lost);
    // Ctrl+D frees row 49, and Ctrl+I then opens a blank row.
    c->control<QScrollBar>(QStringLiteral("oMove"))->setValue(0);
    c->tecla(fila(5), Qt::Key_I, Qt::ControlModifier);
    EXPECT_FALSE(aviso().isEmpty());
    // The refused insert moves nothing: G6 stays in row 5 and G50 in row 49.
    EXPECT_EQ(c->texto(fila(5)), QStringLiteral("G6"));
    EXPECT_EQ(c->texto(fila(49)), QStringLiteral("G50"));
    c->tecla(fila(5), Qt::Key_D, Qt::ControlModifier);
    // Ctrl+D shifts every lower row up by one: G7 moves into row 5 and row 49 is left blank.
    EXPECT_EQ(c->texto(fila(5)), QStringLiteral("G7"));
    EXPECT_EQ(c->texto(fila(49)), QString());
    c->tecla(fila(5), Qt::Key_I, Qt::ControlModifier);
    EXPECT_EQ(c->texto(fila(5)), QString());
    EXPECT_EQ(c->texto(fila(6)), QStringLiteral("G7"));
    EXPECT_EQ(c->texto(fila(49)), QStringLiteral("G50"));
    // Deleting the blank row at 5 and then row 0 leaves G2..G5 and G7..G50, 48 groups, so G50 sits
    // in row 47 and row 48 is blank.
    c->tecla(fila(5), Qt::Key_D, Qt::ControlModifier);
    c->tecla(fila(0), Qt::Key_D, Qt::ControlModifier);
    EXPECT_EQ(c->texto(fila(0)), QStringLiteral("G2"));
    EXPECT_EQ(c->texto(QStringLiteral("SubLabel7(0)")), QStringLiteral("Grupo 2"));
    EXPECT_EQ(c->texto(fila(47)), QStringLiteral("G50"));
    EXPECT_EQ(c->texto(fila(48)), QString());

    // A blank row between filled ones, anywhere, stops the save.
    for (int blanco : {0, 20, 47}) {
        SCOPED_TRACE(blanco);
        // Reloading column 3 meets the unsaved edits; answered No, it shows the stored fifty rows
        // again, so each case starts from them.
        c->llena(QStringLiteral("MemVar_1"), QStringLiteral("3"));
        c->escribe(fila(blanco), QString());
        ASSERT_TRUE(c->pulsa(QStringLiteral("Grabar")));
        // Blanking row 0, row 20 or row 47 leaves filled rows below it, so the save is refused and
        // the stored rows stay fifty.
        EXPECT_EQ(aviso(), textos::kLineaEnBlanco);
        EXPECT_EQ(grupos(3).size(), 50);
    }
}

TEST_F(InformeAlmacenTest, LasTeclasDeLaGrilla) {
    abre();
    c->llena(QStringLiteral("MemVar_1"), QStringLiteral("4"));
    // Down from row 10 scrolls by ten.
    EXPECT_TRUE(c->visible(fila(10)));
    EXPECT_FALSE(c->visible(fila(11)));
    c->tecla(fila(10), Qt::Key_Down);
    // Down from the last shown row scrolls by ten: the bar goes from 0 to 10 and focus moves to
    // row 11.
    EXPECT_EQ(c->control<QScrollBar>(QStringLiteral("oMove"))->value(), 10);
    EXPECT_EQ(c->foco(), c->control(fila(11)));
    // Ctrl+G saves, Esc goes back to "Columna".
    c->control<QScrollBar>(QStringLiteral("oMove"))->setValue(0);
    c->escribe(fila(0), QStringLiteral("G7"));
    c->tecla(fila(0), Qt::Key_G, Qt::ControlModifier);
    // Ctrl+G saved the grid without pressing Grabar.
    EXPECT_EQ(grupos(4), QStringList{QStringLiteral("0 G7")});
    c->tecla(fila(0), Qt::Key_Escape);
    EXPECT_EQ(c->foco(), c->control(QStringLiteral("MemVar_1")));
    // An unknown group left: the hint, the focus back, the label emptied.
    c->llena(fila(1), QStringLiteral("NOEXISTE"));
    // Leaving an unknown group shows kRequiereRelacionado and keeps focus on that row.
    EXPECT_EQ(aviso(), textos::kRequiereRelacionado);
    EXPECT_EQ(c->foco(), c->control(fila(1)));
}

TEST_F(InformeAlmacenTest, GruposDesconocidosORepetidosSeRechazanAlGrabar) {
    abre();
    columnaUno();
    struct Caso {
        const char* que;
        int columna;
        QStringList filas;
        int foco;
        QString aviso;
    };
    // In each case, foco is the index of the offending row, where focus must land after the
    // refusal. "g20" against "G20" shows that a repeat is found regardless of case. G2 was stored
    // in column 1 by columnaUno, so the third case clashes with column 1.
    const Caso casos[] = {
        {"a group the table lacks, saved without leaving its row",
         5,
         {"G20", "G21", "NOEXISTE"},
         2,
         textos::kRequiereRelacionado},
        {"a group twice in the column",
         5,
         {"G20", "G21", "g20"},
         2,
         QStringLiteral("Grupo contable ya incluido en la columna 5, Verifique")},
        {"a group of another column",
         5,
         {"G20", "G2"},
         1,
         QStringLiteral("Grupo contable ya incluido en la columna 1, Verifique")},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.que);
        c->llena(QStringLiteral("MemVar_1"), QString::number(k.columna));
        escribeGrupos(k.filas);
        ASSERT_TRUE(c->pulsa(QStringLiteral("Grabar")));
        EXPECT_EQ(aviso(), k.aviso);
        EXPECT_EQ(c->foco(), c->control(fila(k.foco)));
        // A refused save stores neither the header nor any group of that column.
        EXPECT_TRUE(encabezado(k.columna).isEmpty());
        EXPECT_TRUE(grupos(k.columna).isEmpty());
    }
    // Column 1 saved again keeps its own groups. Each refused case was left
    // with its edits unsaved: the next column asked first (answered No);
    // nothing else is a message.
    c->llena(QStringLiteral("MemVar_1"), QStringLiteral("1"));
    ASSERT_TRUE(c->pulsa(QStringLiteral("Grabar")));
    QStringList otros = mensajes.textos();
    otros.removeAll(kPreguntaCambios);
    EXPECT_EQ(otros, QStringList{});
    // Column 1 still holds its three groups, G1 to G3, after being saved again.
    EXPECT_EQ(grupos(1).size(), 3);
}

// The check inside the save's transaction, where what another workstation
// saved since the screen was checked counts.
TEST_F(InformeAlmacenTest, LaRevisionDentroDeLaTransaccion) {
    // Column 7 already holds G30 in the database, before any screen check.
    db().ejecutaScript(QStringLiteral(
        "INSERT INTO InformeAlmacen (Columna, NombreColumna) VALUES (7, 'Otra');"
        "INSERT INTO InformeAlmacenDetalle (Columna, IdxId, CuentaInventario) VALUES (7, 0, 'G30');"));
    InformeAlmacenStore s(db());
    Transaccion t(db());
    // A column's own stored groups do not count against it, so column 7 listing G30 again passes.
    EXPECT_NO_THROW(s.RevisaGruposUnicos(7, {QStringLiteral("G30"), QStringLiteral("G31")}));
    try {
        // Column 6 listing "g30" is refused with a DbError naming column 7; if nothing is thrown,
        // the test fails.
        s.RevisaGruposUnicos(6, {QStringLiteral("G31"), QStringLiteral("g30")});
        ADD_FAILURE() << "refused nothing";
    } catch (const DbError& e) {
        EXPECT_EQ(e.texto, QStringLiteral("Grupo contable ya incluido en la columna 7, Verifique"));
    }
}

// Two workstations list one group under two columns at once: one save
// waits for the other and is refused, in either order.
TEST_F(InformeAlmacenTest, DosEstacionesNoIncluyenUnGrupoDosVeces) {
    // Skipped on SQLite, where the second writer cannot run alongside the first.
    if (!EnPostgres()) GTEST_SKIP() << "SQLite has one writer at a time";
    // Each side checks G30 with RevisaGruposUnicos, then inserts its header and its G30 row; both
    // list the same group.
    auto lado = [](int columna) {
        return Lado{QStringLiteral("columna %1").arg(columna), [columna](Db& d) {
                        InformeAlmacenStore(d).RevisaGruposUnicos(columna, {QStringLiteral("G30")});
                        d.ejecuta(QStringLiteral("INSERT INTO InformeAlmacen (Columna) VALUES (?)"),
                                  {columna});
                        d.ejecuta(QStringLiteral("INSERT INTO InformeAlmacenDetalle (Columna, IdxId, "
                                                 "CuentaInventario) VALUES (?, 0, 'G30')"),
                                  {columna});
                    }};
    };
    Concurrencia k(2, db());
    DosOrdenes(
        k, lado(6), lado(7), Aislamiento::LecturaConfirmada,
        [&] {
            db().ejecuta(QStringLiteral("DELETE FROM InformeAlmacenDetalle"));
            db().ejecuta(QStringLiteral("DELETE FROM InformeAlmacen"));
        },
        [&](const Orden& o) {
            // The side that ran second must fail, and its error names the first side's column: if
            // column 6 went first, column 7's error names 6.
            const QString error = o.aPrimero ? o.errorB : o.errorA;
            EXPECT_TRUE((o.aPrimero ? o.errorA : o.errorB).isEmpty()) << o.nombre().toStdString();
            EXPECT_EQ(error, InformeAlmacenStore::TextoGrupoRepetido(o.aPrimero ? 6 : 7))
                << o.nombre().toStdString();
            // In either order, exactly one G30 row survives.
            EXPECT_EQ(db().valor(QStringLiteral("SELECT COUNT(*) FROM InformeAlmacenDetalle WHERE "
                                                "CuentaInventario = 'G30'"))
                          .toInt(),
                      1);
        });
}

TEST_F(InformeAlmacenTest, BorrarSeLlevaLosGruposDeLaColumna) {
    abre();
    columnaUno();
    // Answers Yes to the delete question, so the column is removed.
    mensajes.responde(QMessageBox::Yes);
    ASSERT_TRUE(c->pulsa(QStringLiteral("Borrar")));
    EXPECT_EQ(mensajes.ultimo(), textos::kPreguntaBorrado);
    // Deleting removes both the header and all of the column's group rows.
    EXPECT_TRUE(encabezado(1).isEmpty());
    EXPECT_TRUE(grupos(1).isEmpty());
}

TEST_F(InformeAlmacenTest, GrabarSinColumnaNoEscribeNada) {
    abre();
    escribeGrupos({QStringLiteral("G1")});
    ASSERT_TRUE(c->pulsa(QStringLiteral("Grabar")));
    // With no column number, Grabar stores nothing and raises no message, and the typed group
    // stays in the grid.
    EXPECT_EQ(db().valor(QStringLiteral("SELECT COUNT(*) FROM InformeAlmacen")).toInt(), 0);
    EXPECT_EQ(db().valor(QStringLiteral("SELECT COUNT(*) FROM InformeAlmacenDetalle")).toInt(), 0);
    EXPECT_EQ(c->texto(fila(0)), QStringLiteral("G1"));
    EXPECT_EQ(mensajes.cuenta(), 0);
    // Navigation from the empty box starts at the ends.
    db().ejecutaScript(
        QStringLiteral("INSERT INTO InformeAlmacen (Columna, NombreColumna) VALUES (2, 'Dos'), "
                       "(9, 'Nueve');"));
    // From an empty box, Proximo goes to the lowest column (2) and Previo to the highest (9).
    ASSERT_TRUE(c->pulsa(QStringLiteral("Proximo")));
    EXPECT_EQ(c->texto(QStringLiteral("MemVar_1")), QStringLiteral("2"));
    c->escribe(QStringLiteral("MemVar_1"), QString());
    ASSERT_TRUE(c->pulsa(QStringLiteral("Previo")));
    EXPECT_EQ(c->texto(QStringLiteral("MemVar_1")), QStringLiteral("9"));
    EXPECT_EQ(mensajes.cuenta(), 0) << mensajes.ultimo().toStdString();
}

TEST_F(InformeAlmacenTest, LaBarraSigueElDerechoFrm043) {
    // Profile CONSULTA is created with Frm034 and Frm043 and the false flag; the user luis is
    // placed under it.
    Documentos(db()).Perfil(QStringLiteral("CONSULTA"), {QStringLiteral("Frm034"), QStringLiteral("Frm043")},
                            false);
    Documentos(db()).Usuario(QStringLiteral("luis"), QStringLiteral("CONSULTA"));
    db().ejecutaScript(QStringLiteral(
        "INSERT INTO InformeAlmacen (Columna, NombreColumna) VALUES (1, 'Uno');"
        "INSERT INTO InformeAlmacenDetalle (Columna, IdxId, CuentaInventario) VALUES (1, 0, 'G1');"));
    EntraComo(QStringLiteral("luis"));
    abre();
    EXPECT_EQ(c->texto(QStringLiteral("MemVar_2")), QStringLiteral("Uno"));
    // Under that profile the saved column still loads, but Grabar and Borrar are disabled.
    EXPECT_FALSE(c->habilitado(QStringLiteral("Grabar")));
    EXPECT_FALSE(c->habilitado(QStringLiteral("Borrar")));
    // Ctrl+G in a row obeys the same right.
    c->escribe(fila(1), QStringLiteral("G2"));
    c->tecla(fila(1), Qt::Key_G, Qt::ControlModifier);
    // Ctrl+G is refused as well: G2 is not stored and only row 0 remains.
    EXPECT_EQ(grupos(1), QStringList{QStringLiteral("0 G1")});
}

}  // namespace
