// The lookup window: first listing, searches, row limits, hand-back and the
// empty source.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "comun/BrowseCatalogo.h"
#include "comun/Estado.h"
#include "comun/Ventanas.h"
#include "reports/RepMultipleStore.h"
#include "support/BaseDatosPrueba.h"

using namespace korva;
using korva::prueba::Conductor;
using korva::prueba::PruebaBD;

namespace {

// Caller window with two line edits, each given an object name. Tests open lookups with caja as
// the receiving box and check what ends up in it; otra is a second receiver and somewhere to move
// the focus away from caja.
struct Llamador : QWidget {
    Llamador() {
        setObjectName(QStringLiteral("Llamador"));
        auto* l = new QVBoxLayout(this);
        caja = new QLineEdit(this);
        caja->setObjectName(QStringLiteral("MemVar_1"));
        otra = new QLineEdit(this);
        otra->setObjectName(QStringLiteral("MemVar_2"));
        l->addWidget(caja);
        l->addWidget(otra);
    }
    QLineEdit* caja;
    QLineEdit* otra;
};

// Fixture on the test database. It fills the Muchos table, keeps the caller on screen, and unloads
// the lookup after each test so every test opens a new one.
class BrowseCatalogoTest : public PruebaBD {
  protected:
    // Builds Muchos with 1000 rows. Example for i = 7: Codigo "C0007", Nombre "Nombre tornillo 7",
    // Numero 7, Precio 10.5. Every multiple of 7 gets "tornillo", which gives 143 such names for
    // 0..999.
    void SetUp() override {
        PruebaBD::SetUp();
        // If the base setup already failed, the table is not built, so the test body does not run
        // against a half-made database.
        if (HasFatalFailure()) return;
        db().ejecutaScript(
            QStringLiteral("CREATE TABLE Muchos (Codigo {TEXT(10)} PRIMARY KEY, Nombre {TEXT(40)}, "
                           "Numero {INT}, Precio {REAL})"));
        // All 1000 inserts run in one transaction and become visible together at the commit below.
        Transaccion t(db());
        // Zero-padding the code to four digits makes text order equal numeric order. The search
        // tests rely on this: C0990 through C0999 are the last ten keys.
        for (int i = 0; i < 1000; ++i)
            db().ejecuta(QStringLiteral("INSERT INTO Muchos VALUES (?, ?, ?, ?)"),
                         {QStringLiteral("C%1").arg(i, 4, 10, QLatin1Char('0')),
                          QStringLiteral("Nombre %1%2")
                              .arg(i % 7 == 0 ? QStringLiteral("tornillo ") : QString())
                              .arg(i),
                          i, i * 1.5});
        t.commit();
        // The caller must be visible, or the focus checks could never find caja as the focus
        // widget after a lookup closes.
        llamador.show();
    }
    void TearDown() override {
        // Unloads the lookup so a window left open by a failed assertion does not carry into the
        // next test.
        Ventanas::descarga<BrowseCatalogo>();
        PruebaBD::TearDown();
    }
    // Opens a non-modal lookup that writes back to caja. It processes pending events so the window
    // is shown, then returns it, or nullptr if it closed at once (for example, on an empty
    // source).
    BrowseCatalogo* abre(int tipo, const QString& tabla) {
        BrowseCatalogo::Abre(tipo, tabla, llamador.caja);
        QApplication::processEvents();
        return abierta();
    }
    // The lookup on screen, or nullptr when it closed.
    static BrowseCatalogo* abierta() {
        // The window can stay loaded after it is closed, so only a visible one counts as open.
        BrowseCatalogo* b = Ventanas::cargada<BrowseCatalogo>();
        return b && b->isVisible() ? b : nullptr;
    }
    // The row count is the number of top-level items; the list has no nested rows.
    static int filas(BrowseCatalogo* b) { return b->ListView1->topLevelItemCount(); }
    // Column 0 holds the key that the lookup hands back, such as "C0007".
    static QString clave(BrowseCatalogo* b, int i) { return b->ListView1->topLevelItem(i)->text(0); }
    Llamador llamador;
};

// Type 2 on a plain statement shows only the first 301 of the 1000 rows. The statement text is
// shown in otabla, and the advanced check starts ticked.
TEST_F(BrowseCatalogoTest, FixedListShowsItsFirst301Rows) {
    BrowseCatalogo* b = abre(2, QStringLiteral("Select Codigo, Nombre From Muchos"));
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->windowTitle(), QStringLiteral("Buscar"));
    EXPECT_EQ(filas(b), 301);
    EXPECT_EQ(b->otabla->text(), QStringLiteral("Select Codigo, Nombre From Muchos"));
    EXPECT_TRUE(b->Check1->isChecked());
    // Typing searches nothing; Enter hands the typed text back.
    Conductor c(b);
    // Typing in the key box does not filter a fixed list; the row count stays at 301.
    c.escribe(QStringLiteral("ollave"), QStringLiteral("zz"));
    EXPECT_EQ(filas(b), 301);
    // Enter in the key box closes the lookup and writes "zz" into caja, even though no row has
    // that key. The focus then goes back to caja.
    c.tecla(QStringLiteral("ollave"), Qt::Key_Return);
    EXPECT_EQ(abierta(), nullptr);
    EXPECT_EQ(llamador.caja->text(), QStringLiteral("zz"));
    EXPECT_EQ(QApplication::focusWidget(), llamador.caja);
}

// The lookup opens with the focus in the criterion box, modal or not, so
// typed text lands there; its captions are whole.
TEST_F(BrowseCatalogoTest, OpensWithTheFocusInTheCriterionAndWholeCaptions) {
    // Runs the same checks once modeless and once modal.
    for (bool modal : {false, true}) {
        SCOPED_TRACE(modal);
        QString foco, escrito;
        bool enteros = false;
        // Runs while the lookup is on screen. It records which widget has the focus, types into
        // it, checks that the three captions fit, and then closes the lookup.
        auto mira = [&] {
            BrowseCatalogo* b = abierta();
            if (!b) return;
            // As the window system would: the shown dialog becomes the active window.
            b->activateWindow();
            (void)QTest::qWaitForWindowActive(b, 2000);
            foco = QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString();
            // Keys go to whichever widget has the focus, so the text only reaches ollave if ollave
            // has the focus.
            if (QApplication::focusWidget())
                QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("C0005"));
            escrito = b->ollave->text();
            // A caption counts as whole when it is at least as wide as its size hint and lies
            // inside the dialog.
            enteros = true;
            for (QWidget* w : {static_cast<QWidget*>(b->Label3), static_cast<QWidget*>(b->Label1),
                               static_cast<QWidget*>(b->Check1)})
                enteros = enteros && w->width() >= w->sizeHint().width() && b->rect().contains(w->geometry());
            // Closing here also ends the modal run, so Abre below returns.
            b->close();
        };
        if (modal) {
            // A modal Abre blocks until the dialog closes. A zero-time timer therefore makes mira
            // run inside the dialog's own event loop.
            QTimer::singleShot(0, mira);
            BrowseCatalogo::Abre(1, QStringLiteral("Muchos"), llamador.caja, true);
        } else {
            BrowseCatalogo::Abre(1, QStringLiteral("Muchos"), llamador.caja);
            QApplication::processEvents();
            mira();
        }
        EXPECT_EQ(foco, QStringLiteral("ollave"));
        // endsWith, not equality: the box already holds the first key ("C0000") when the keys are
        // appended to it.
        EXPECT_TRUE(escrito.endsWith(QStringLiteral("C0005"))) << escrito.toStdString();
        EXPECT_TRUE(enteros);
    }
}

// Type 1 on a table name searches. It offers Codigo, Nombre and Numero but not the REAL Precio,
// shows all four columns, and lists the 200 rows C0000..C0199 with the first key in the box.
TEST_F(BrowseCatalogoTest, SearchModeStartsWith200RowsFromTheFirstKey) {
    BrowseCatalogo* b = abre(1, QStringLiteral("Muchos"));
    ASSERT_NE(b, nullptr);
    // Text and integer fields are offered; the real column is not.
    QStringList ofrecidos;
    for (int i = 0; i < b->oIndices->count(); ++i) ofrecidos << b->oIndices->itemText(i).toLower();
    EXPECT_EQ(ofrecidos,
              (QStringList{QStringLiteral("codigo"), QStringLiteral("nombre"), QStringLiteral("numero")}));
    EXPECT_EQ(b->ListView1->columnCount(), 4);
    EXPECT_EQ(filas(b), 200);
    EXPECT_EQ(clave(b, 0), QStringLiteral("C0000"));
    EXPECT_EQ(clave(b, 199), QStringLiteral("C0199"));
    EXPECT_TRUE(b->Check1->isChecked());
    EXPECT_EQ(b->ollave->text(), QStringLiteral("C0000"));
}

// One search case: advanced mode, the field to search, the typed text, the expected row count and
// the expected first key.
struct CasoBusqueda {
    bool avanzada;
    const char* campo;
    const char* texto;
    int filas;
    const char* primera;
};

TEST_F(BrowseCatalogoTest, SearchesByFieldWithAndWithoutAdvancedMode) {
    // Worked counts: from "C0990" in key order, only C0990..C0999 remain, which is 10 rows. "99"
    // anywhere matches C0099, C0199 ... C0999 (10) and C0990..C0999 (10), sharing C0999, which is
    // 19. "999" in 0..999 matches only 999.
    const CasoBusqueda casos[] = {
        {false, "Codigo", "C0990", 10, "C0990"},     // not below the text, in order
        {true, "Nombre", "TORNILLO", 143, "C0000"},  // anywhere, without regard to case
        {true, "Codigo", "99", 19, "C0099"},         // LIKE %99%
        {true, "Numero", "999", 1, "C0999"},         // an integer field searched as text
        {false, "Codigo", "", 200, "C0000"},         // an empty box lists the first 200
        {true, "Nombre", "no-existe", 1,
         "C0000"},                             // nothing found: the list stays (left as by the last search)
        {true, "Codigo", "it's", 1, "C0000"},  // a quote is just a character
    };
    for (const auto& k : casos) {
        BrowseCatalogo* b = abre(1, QStringLiteral("Muchos"));
        ASSERT_NE(b, nullptr);
        Conductor c(b);
        // Set before choosing the field, so the search that typing triggers uses this mode.
        b->Check1->setChecked(k.avanzada);
        const int i = b->oIndices->findText(QString::fromLatin1(k.campo), Qt::MatchFixedString);
        ASSERT_GE(i, 0) << k.campo;
        b->oIndices->setCurrentIndex(i);
        // setCurrentIndex does not emit activated, so the signal is emitted by hand to run the
        // handler tied to the user's choice.
        emit b->oIndices->activated(i);  // the user's choice clears the box: the first 200 by that field
        EXPECT_TRUE(b->ollave->text().isEmpty());
        // For texts that match nothing, the list is first narrowed by "C0005" so it differs from
        // the first listing. The search that fails must then leave that narrowed list exactly as
        // it was.
        if (QString::fromLatin1(k.texto) == QLatin1String("no-existe") ||
            QString::fromLatin1(k.texto) == QLatin1String("it's")) {
            c.escribe(QStringLiteral("ollave"), QStringLiteral("C0005"));
            const int antes = filas(b);
            const QString primera = clave(b, 0);
            c.escribe(QStringLiteral("ollave"), QString::fromLatin1(k.texto));
            EXPECT_EQ(filas(b), antes) << k.texto;
            EXPECT_EQ(clave(b, 0), primera) << k.texto;
        } else {
            c.escribe(QStringLiteral("ollave"), QString::fromLatin1(k.texto));
            EXPECT_EQ(filas(b), k.filas) << k.campo << " " << k.texto;
            EXPECT_EQ(clave(b, 0), QString::fromLatin1(k.primera)) << k.campo << " " << k.texto;
        }
        // Closes through "Salir" so the next case opens a new lookup.
        c.pulsa(QStringLiteral("osale"));
    }
}

TEST_F(BrowseCatalogoTest, ClosingAlwaysHandsTheKeyBoxBack) {
    // "Salir" untouched: the first row's key.
    BrowseCatalogo* b = abre(2, QStringLiteral("Select Codigo, Nombre From Muchos Order By Codigo"));
    ASSERT_NE(b, nullptr);
    // With nothing touched, "Salir" writes the first row's key, C0000, and gives the focus back to
    // caja.
    Conductor(b).pulsa(QStringLiteral("osale"));
    EXPECT_EQ(llamador.caja->text(), QStringLiteral("C0000"));
    EXPECT_EQ(QApplication::focusWidget(), llamador.caja);

    // Enter on the list takes the selected row.
    b = abre(2, QStringLiteral("Select Codigo, Nombre From Muchos Order By Codigo"));
    ASSERT_NE(b, nullptr);
    Conductor c(b);
    // Enter goes to the list, which has the focus, and takes its current row. Row 3 gives C0003.
    b->ListView1->setFocus();
    b->ListView1->setCurrentItem(b->ListView1->topLevelItem(3));
    QTest::keyClick(b->ListView1, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(abierta(), nullptr);
    EXPECT_EQ(llamador.caja->text(), QStringLiteral("C0003"));

    // A click puts the row's key in the box; a character typed on the list closes.
    b = abre(2, QStringLiteral("Select Codigo, Nombre From Muchos Order By Codigo"));
    ASSERT_NE(b, nullptr);
    QTreeWidgetItem* it = b->ListView1->topLevelItem(7);
    const QRect r = b->ListView1->visualItemRect(it);
    // Clicking row 7 copies its key, C0007, into the key box.
    QTest::mouseClick(b->ListView1->viewport(), Qt::LeftButton, {}, r.center());
    EXPECT_EQ(b->ollave->text(), QStringLiteral("C0007"));
    // Any character key on the list, Backspace included, closes the lookup and hands back the key
    // box's C0007.
    QTest::keyClick(b->ListView1, Qt::Key_Backspace);
    QApplication::processEvents();
    EXPECT_EQ(abierta(), nullptr);
    EXPECT_EQ(llamador.caja->text(), QStringLiteral("C0007"));

    // A double click closes with the row clicked.
    b = abre(2, QStringLiteral("Select Codigo, Nombre From Muchos Order By Codigo"));
    ASSERT_NE(b, nullptr);
    it = b->ListView1->topLevelItem(2);
    // A single click comes first so the row is already chosen when the double click arrives; the
    // double click then closes with C0002.
    QTest::mouseClick(b->ListView1->viewport(), Qt::LeftButton, {},
                      b->ListView1->visualItemRect(it).center());
    QTest::mouseDClick(b->ListView1->viewport(), Qt::LeftButton, {},
                       b->ListView1->visualItemRect(it).center());
    QApplication::processEvents();
    EXPECT_EQ(abierta(), nullptr);
    EXPECT_EQ(llamador.caja->text(), QStringLiteral("C0002"));
}

// Escape cancels, wherever in the lookup it is pressed, modal or not, after a
// row clicked or a text typed: the caller's box keeps what it held, is not
// written at all (no change for its handlers to check) and has the focus back.
TEST_F(BrowseCatalogoTest, EscapeLeavesTheCallersBoxAsItWas) {
    // The widget inside the lookup that gets the focus before Escape: key box, list, field list,
    // or the "Salir" button.
    enum class Donde { Llave, Lista, Campos, Salir };
    struct Caso {
        const char* que;
        Donde donde;
        bool clic;            // a row clicked first
        const char* escrito;  // typed into the key box first
        bool modal;
    } const casos[] = {
        {"key box at opening", Donde::Llave, false, "", false},
        {"key box, a text typed", Donde::Llave, false, "C05", false},
        {"key box, a row clicked", Donde::Llave, true, "", false},
        {"list at opening", Donde::Lista, false, "", false},
        {"list, a row clicked", Donde::Lista, true, "", false},
        {"field list", Donde::Campos, false, "", false},
        {"Salir focused", Donde::Salir, true, "", false},
        {"key box, modal", Donde::Llave, false, "", true},
        {"list, a row clicked, modal", Donde::Lista, true, "", true},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.que);
        // The caller's box holds "ANTES". The focus moves to otra and back so that caja truly has
        // the focus when the lookup opens.
        llamador.caja->setText(QStringLiteral("ANTES"));
        llamador.otra->setFocus();
        llamador.caja->setFocus();
        int cambios = 0;
        // Counts every textChanged on caja, so any write by the lookup would show up even if it
        // left the same text.
        const auto conexion =
            QObject::connect(llamador.caja, &QLineEdit::textChanged, [&cambios] { ++cambios; });
        bool hecho = false;
        auto escapa = [&] {
            BrowseCatalogo* b = abierta();
            if (!b) return;
            // Clicking row 7 first puts another key in the key box, so a cancel that still wrote
            // back would be visible.
            if (k.clic) {
                QTreeWidgetItem* it = b->ListView1->topLevelItem(7);
                QTest::mouseClick(b->ListView1->viewport(), Qt::LeftButton, {},
                                  b->ListView1->visualItemRect(it).center());
                EXPECT_EQ(b->ollave->text(), it->text(0));
            }
            if (*k.escrito) QTest::keyClicks(b->ollave, QString::fromLatin1(k.escrito));
            // Chooses the focus target for this case; Salir means osale.
            QWidget* donde = k.donde == Donde::Llave    ? static_cast<QWidget*>(b->ollave)
                             : k.donde == Donde::Lista  ? static_cast<QWidget*>(b->ListView1)
                             : k.donde == Donde::Campos ? static_cast<QWidget*>(b->oIndices)
                                                        : static_cast<QWidget*>(b->osale);
            donde->setFocus();
            QTest::keyClick(donde, Qt::Key_Escape);
            hecho = true;
        };
        if (k.modal) {
            // As with the captions test, the body must run inside the blocking modal Abre, so it
            // is queued on a zero-time timer.
            QTimer::singleShot(0, escapa);
            BrowseCatalogo::Abre(1, QStringLiteral("Muchos"), llamador.caja, true);
        } else {
            ASSERT_NE(abre(1, QStringLiteral("Muchos")), nullptr);
            escapa();
        }
        // Lets the close and the focus change finish before the checks.
        QApplication::processEvents();
        // The counting lambda captures cambios from this iteration by reference, so it is
        // disconnected before that variable goes out of scope.
        QObject::disconnect(conexion);
        // hecho shows that escapa found the lookup open and really pressed Escape.
        EXPECT_TRUE(hecho);
        EXPECT_EQ(abierta(), nullptr);
        EXPECT_EQ(llamador.caja->text(), QStringLiteral("ANTES"));
        EXPECT_EQ(cambios, 0);
        EXPECT_EQ(QApplication::focusWidget(), llamador.caja);
    }
    // The next lookup hands its choice back again: "Salir" the first row's key.
    BrowseCatalogo* b = abre(1, QStringLiteral("Muchos"));
    ASSERT_NE(b, nullptr);
    Conductor(b).pulsa(QStringLiteral("osale"));
    EXPECT_EQ(llamador.caja->text(), QStringLiteral("C0000"));
}

// With Muchos emptied, the lookup never stays open. It shows exactly one message with only an Ok
// button, empties caja (it held "algo"), and gives the focus back to caja.
TEST_F(BrowseCatalogoTest, EmptySourceShowsTheMessageAndLeavesTheBoxEmpty) {
    llamador.caja->setText(QStringLiteral("algo"));
    db().ejecuta(QStringLiteral("DELETE FROM Muchos"));
    BrowseCatalogo* b = abre(1, QStringLiteral("Muchos"));
    QApplication::processEvents();
    EXPECT_EQ(abierta(), nullptr);
    // The returned pointer is nullptr here and is not otherwise used.
    Q_UNUSED(b);
    ASSERT_EQ(mensajes.cuenta(), 1);
    EXPECT_EQ(mensajes.ultimo(), QStringLiteral("No Hay Datos Que Mostrar "));
    EXPECT_EQ(mensajes.mostrados.first().botones, QMessageBox::StandardButtons(QMessageBox::Ok));
    EXPECT_TRUE(llamador.caja->text().isEmpty());
    EXPECT_EQ(QApplication::focusWidget(), llamador.caja);
}

// A source narrowed by a typed code holding a NUL (the columns of the report
// typed, as the multiple report asks) has no row: the empty source's answer,
// never the database layer's refusal.
TEST_F(BrowseCatalogoTest, ASourceNarrowedByATextWithANulIsEmpty) {
    llamador.caja->setText(QStringLiteral("algo"));
    // The statement's parameter is "M1" followed by a NUL. The test expects this to lead to the
    // same outcome as any empty source.
    BrowseCatalogo::Abre(2, RepMultipleStore::ConsultaColumnas(), llamador.caja, false,
                         {QStringLiteral("M1") + QChar(0)});
    QApplication::processEvents();
    EXPECT_EQ(abierta(), nullptr);
    // Only the empty-source message is shown; no database error message appears.
    EXPECT_EQ(mensajes.textos(), QStringList{QStringLiteral("No Hay Datos Que Mostrar ")});
    EXPECT_TRUE(llamador.caja->text().isEmpty());
    EXPECT_EQ(QApplication::focusWidget(), llamador.caja);
}

// After the first click, row 5 keeps its key in place, which shows the list was not rebuilt. The
// double click then closes with that key.
TEST_F(BrowseCatalogoTest, InSearchModeADoubleClickChoosesTheRowClicked) {
    BrowseCatalogo* b = abre(1, QStringLiteral("Muchos"));
    ASSERT_NE(b, nullptr);
    QTreeWidgetItem* it = b->ListView1->topLevelItem(5);
    const QString elegida = it->text(0);
    const QPoint p = b->ListView1->visualItemRect(it).center();
    QTest::mouseClick(b->ListView1->viewport(), Qt::LeftButton, {}, p);
    // The click set the key without rebuilding the list.
    EXPECT_EQ(b->ollave->text(), elegida);
    EXPECT_EQ(clave(b, 5), elegida);
    QTest::mouseDClick(b->ListView1->viewport(), Qt::LeftButton, {}, p);
    QApplication::processEvents();
    EXPECT_EQ(abierta(), nullptr);
    EXPECT_EQ(llamador.caja->text(), elegida);
}

TEST_F(BrowseCatalogoTest, EveryOpeningStartsAfreshAndEnterTakesTheHighlightedRow) {
    BrowseCatalogo* b = abre(1, QStringLiteral("Muchos"));
    ASSERT_NE(b, nullptr);
    EXPECT_TRUE(b->Check1->isChecked());
    // Enter on the list takes the highlighted row 4, not the key box's first key.
    b->ListView1->setFocus();
    b->ListView1->setCurrentItem(b->ListView1->topLevelItem(4));
    const QString cuarta = clave(b, 4);
    QTest::keyClick(b->ListView1, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(abierta(), nullptr);
    EXPECT_EQ(llamador.caja->text(), cuarta);
    // The next opening searches from the first key with "Búsqueda Avanzada"
    // clear (200 rows from C0000), then ticks it.
    b = abre(1, QStringLiteral("Muchos"));
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(filas(b), 200);
    EXPECT_EQ(clave(b, 0), QStringLiteral("C0000"));
    EXPECT_EQ(clave(b, 199), QStringLiteral("C0199"));
    EXPECT_TRUE(b->Check1->isChecked());
    Conductor(b).pulsa(QStringLiteral("osale"));
    // An empty source after a lookup: the earlier key is not handed back.
    db().ejecutaScript(QStringLiteral("CREATE TABLE Vacia (Codigo {TEXT(10)} PRIMARY KEY)"));
    llamador.caja->setText(QStringLiteral("C0000"));
    abre(1, QStringLiteral("Vacia"));
    QApplication::processEvents();
    EXPECT_EQ(mensajes.ultimo(), QStringLiteral("No Hay Datos Que Mostrar "));
    EXPECT_TRUE(llamador.caja->text().isEmpty());
}

TEST_F(BrowseCatalogoTest, ALookupOverTheUsersListsNoPasswords) {
    // Three source names, in any case, for the users data. Each must show a login column and never
    // a password column.
    for (const char* fuente : {"Usuarios_T", "usuarios", "Con_usuarios"}) {
        BrowseCatalogo* b = abre(1, QString::fromLatin1(fuente));
        ASSERT_NE(b, nullptr) << fuente;
        QStringList columnas;
        for (int i = 0; i < b->ListView1->columnCount(); ++i)
            columnas << b->ListView1->headerItem()->text(i).toLower();
        EXPECT_TRUE(columnas.contains(QStringLiteral("login"))) << fuente;
        EXPECT_FALSE(columnas.contains(QStringLiteral("password"))) << fuente;
        Conductor(b).pulsa(QStringLiteral("osale"));
    }
}

// PostgreSQL answers an unquoted column name in lower case; the lookup heads
// its columns and offers its search fields as the schema declares them, the
// same on both engines: code tables, stored queries ("Querys"), the columns
// of a user-defined report, a statement's own aliases.
TEST_F(BrowseCatalogoTest, TheHeadingsAreTheNamesTheSchemaDeclares) {
    // Rows for the code table and for the multiple report's columns, so each source below has data
    // to head.
    db().ejecuta(
        QStringLiteral("INSERT INTO Destinos_T (CodigoDestino, Descripcion, Tipo) VALUES "
                       "('T01', 'Torno', 'MQ'), ('F01', 'Fresadora', 'MQ')"));
    db().ejecuta(
        QStringLiteral("INSERT INTO InformeMultiple (CodigoInforme, Columna, NombreColumna, Descripcion) "
                       "VALUES ('M1', 1, 'Filtros', 'Filtros de aire')"));
    struct Caso {
        QString fuente;
        QVariantList valores;
        QStringList cabeceras;
    };
    // Each source is paired with the headings expected both for its columns and for its search
    // fields, spelled as the schema declares them or as the statement aliases them.
    const Caso casos[] = {
        {QStringLiteral("Destinos"),
         {},
         {QStringLiteral("CodigoDestino"), QStringLiteral("Descripcion"), QStringLiteral("Tipo"),
          QStringLiteral("Activo"), QStringLiteral("CodigoKORVA"), QStringLiteral("CodigoCentroCosto")}},
        {QStringLiteral("Query"),
         {},
         {QStringLiteral("CodigoQuery"), QStringLiteral("Descripcion"), QStringLiteral("Texto"),
          QStringLiteral("Tipo")}},
        {RepMultipleStore::ConsultaColumnas(),
         {QStringLiteral("M1")},
         {QStringLiteral("Columna"), QStringLiteral("NombreColumna"), QStringLiteral("Descripcion")}},
        {QStringLiteral("Select login,descripcion From Usuarios"),
         {},
         {QStringLiteral("Login"), QStringLiteral("Descripcion")}},
        {QStringLiteral("SELECT CodigoDestino AS Codigo, Descripcion AS NombreDestino FROM Destinos"),
         {},
         {QStringLiteral("Codigo"), QStringLiteral("NombreDestino")}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.fuente.toStdString());
        // Type 2 with a parameter list. Only the report's columns use one, "M1".
        BrowseCatalogo::Abre(2, c.fuente, llamador.caja, false, c.valores);
        BrowseCatalogo* b = abierta();
        ASSERT_NE(b, nullptr);
        QStringList cabeceras, campos;
        for (int i = 0; i < b->ListView1->columnCount(); ++i)
            cabeceras << b->ListView1->headerItem()->text(i);
        for (int i = 0; i < b->oIndices->count(); ++i) campos << b->oIndices->itemText(i);
        EXPECT_EQ(cabeceras, c.cabeceras);
        EXPECT_EQ(campos, c.cabeceras);
        Conductor(b).pulsa(QStringLiteral("osale"));
    }
    // A search by a field shown under its declared name still finds its rows.
    BrowseCatalogo* b = abre(1, QStringLiteral("Destinos"));
    ASSERT_NE(b, nullptr);
    b->oIndices->setCurrentIndex(b->oIndices->findText(QStringLiteral("Descripcion")));
    Conductor c(b);
    c.escribe(QStringLiteral("ollave"), QStringLiteral("Torn"));
    ASSERT_EQ(filas(b), 1);
    EXPECT_EQ(clave(b, 0), QStringLiteral("T01"));
    c.pulsa(QStringLiteral("osale"));
}

TEST_F(BrowseCatalogoTest, AnOpenLookupOnlyChangesTheReceivingBox) {
    BrowseCatalogo* b = abre(1, QStringLiteral("Muchos"));
    ASSERT_NE(b, nullptr);
    // A second Abre while one is open does not replace it. The same window stays, still on Muchos,
    // and only its receiver moves to otra, which then gets C0000 while caja stays empty.
    BrowseCatalogo::Abre(2, QStringLiteral("NombrePerfiles"), llamador.otra);
    EXPECT_EQ(abierta(), b);
    EXPECT_EQ(b->xtabla, QStringLiteral("Muchos"));
    Conductor(b).pulsa(QStringLiteral("osale"));
    EXPECT_EQ(llamador.otra->text(), QStringLiteral("C0000"));
    EXPECT_TRUE(llamador.caja->text().isEmpty());
}

TEST_F(BrowseCatalogoTest, SourceWithoutSearchableFieldsKeepsItsList) {
    // Its only column is REAL, so no field is searchable. Typing "9" leaves both rows listed.
    db().ejecutaScript(QStringLiteral("CREATE TABLE SoloNumeros (Valor {REAL})"));
    db().ejecuta(QStringLiteral("INSERT INTO SoloNumeros VALUES (1.5), (2.5)"));
    BrowseCatalogo* b = abre(1, QStringLiteral("SoloNumeros"));
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->oIndices->count(), 0);
    EXPECT_EQ(filas(b), 2);
    Conductor c(b);
    c.escribe(QStringLiteral("ollave"), QStringLiteral("9"));
    EXPECT_EQ(filas(b), 2);
}

TEST_F(BrowseCatalogoTest, AFieldNamedWithABlankIsSearchedLikeAnyOther) {
    // The alias contains a blank and is quoted in the statement.
    BrowseCatalogo* b = abre(1, QStringLiteral("Select Codigo, Nombre AS \"Nombre Largo\" From Muchos"));
    ASSERT_NE(b, nullptr);
    const int i = b->oIndices->findText(QStringLiteral("Nombre Largo"), Qt::MatchFixedString);
    ASSERT_GE(i, 0);
    b->oIndices->setCurrentIndex(i);
    Conductor c(b);
    c.escribe(QStringLiteral("ollave"), QStringLiteral("tornillo"));
    // "tornillo" matches the 143 multiples of 7, the first being C0000. "Nombre 999" then matches
    // only C0999.
    EXPECT_EQ(filas(b), 143);
    EXPECT_EQ(clave(b, 0), QStringLiteral("C0000"));
    c.escribe(QStringLiteral("ollave"), QStringLiteral("Nombre 999"));
    EXPECT_EQ(filas(b), 1);
    EXPECT_EQ(clave(b, 0), QStringLiteral("C0999"));
    c.pulsa(QStringLiteral("osale"));
}

// A NUL pasted into the key box (typing one puts nothing there) can match no
// stored text: the search finds nothing and the list stays, alike on both
// engines, with no message; closing hands the box back as it holds it, and the
// caller's own lookup of it is refused in the program's words.
TEST_F(BrowseCatalogoTest, ANulPastedInTheKeyBoxFindsNothing) {
    // "C09", a NUL, then "9".
    const QString conNul = QStringLiteral("C09") + QChar(0) + QStringLiteral("9");
    for (const bool avanzada : {false, true}) {
        SCOPED_TRACE(avanzada ? "avanzada" : "desde la clave");
        mensajes.limpia();
        BrowseCatalogo* b = abre(1, QStringLiteral("Muchos"));
        ASSERT_NE(b, nullptr);
        Conductor c(b);
        b->Check1->setChecked(avanzada);
        // The list is first narrowed to start at C0995, so a search that wrongly ran would visibly
        // change it.
        c.escribe(QStringLiteral("ollave"), QStringLiteral("C0995"));
        const int antes = filas(b);
        const QString primera = clave(b, 0);
        // Typing cannot insert a NUL, so the text is pasted through the clipboard over a full
        // selection.
        QGuiApplication::clipboard()->setText(conNul);
        b->ollave->selectAll();
        QTest::keyClick(b->ollave, Qt::Key_V, Qt::ControlModifier);
        QApplication::processEvents();
        EXPECT_EQ(b->ollave->text(), conNul);
        EXPECT_EQ(filas(b), antes);
        EXPECT_EQ(clave(b, 0), primera);
        EXPECT_EQ(mensajes.cuenta(), 0) << mensajes.textos().join(QLatin1Char('|')).toStdString();
        c.pulsa(QStringLiteral("osale"));
        // "Salir" hands back the box exactly as it holds it, NUL included.
        EXPECT_EQ(llamador.caja->text(), conNul);
    }
    // A query with that text must be refused by the database layer, which throws DbError with the
    // program's own message rather than sending the text.
    try {
        db().valor(QStringLiteral("SELECT Nombre FROM Muchos WHERE Codigo = ?"), {llamador.caja->text()});
        ADD_FAILURE() << "a text with a NUL was sent";
    } catch (const DbError& e) {
        EXPECT_EQ(e.texto, QStringLiteral("Un texto de la operación tiene un carácter nulo, que la base de "
                                          "datos no guarda ni busca, Verifique"));
    }
}

}  // namespace
