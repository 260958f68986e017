// The columns of the multiple reports, defined through the window as a
// manager defines them.
#include <gtest/gtest.h>

#include <QApplication>
#include <QScrollBar>

#include "comun/BrowseCatalogo.h"
#include "comun/Estado.h"
#include "comun/MsgC.h"
#include "comun/Textos.h"
#include "comun/Ventanas.h"
#include "patterns/EstadoRegistro.h"
#include "reports/RepInformeMultiple.h"
#include "reports/RepMultipleStore.h"
#include "support/BaseDatosPrueba.h"
#include "support/Documentos.h"

using namespace korva;
using namespace korva::prueba;

namespace {

// Each test opens the window through Ventanas, which hands out a single instance, so TearDown must
// unload it.
class RepInformeMultipleTest : public PruebaBD {
  protected:
    void SetUp() override {
        PruebaBD::SetUp();
        if (HasFatalFailure()) return;
        // Warehouse 01 plus items I1 to I55, each with a stock row.
        Documentos d(db());
        d.Bodega(QStringLiteral("01"));
        // Items I1 .. I55, each with a stock row (the item view lists those).
        for (int i = 1; i <= 55; ++i) {
            d.Item(QStringLiteral("I%1").arg(i));
            d.Existencia(QStringLiteral("I%1").arg(i), QStringLiteral("01"));
        }
        // The report names shown in SubLabel1 beside a code.
        db().ejecutaScript(
            QStringLiteral("INSERT INTO NombreInformes (CodigoNombre, Descripcion) VALUES ('X1', 'Consumos'),"
                           " ('ABCD', 'Flota'), ('Y2', 'Llantas');"));
    }
    // The Conductor is dropped before the windows are unloaded, since it drives `w`.
    // BrowseCatalogo is unloaded too, because the F4 lookups open it.
    void TearDown() override {
        c.reset();
        Ventanas::descarga<RepInformeMultiple>();
        Ventanas::descarga<BrowseCatalogo>();
        PruebaBD::TearDown();
    }
    // The window's single instance and a Conductor driving it.
    void abre() {
        w = Ventanas::instancia<RepInformeMultiple>();
        c = std::make_unique<Conductor>(w);
    }
    // The name of grid row `i`; for example, `fila(2)` is "MemVar_5(2)".
    static QString fila(int i) { return QStringLiteral("MemVar_5(%1)").arg(i); }
    // Writes into consecutive rows from `desde` without leaving them; `desde` = 1 with one item
    // writes row 1 only.
    void escribeItems(const QStringList& items, int desde = 0) {
        for (int i = 0; i < items.size(); ++i) c->escribe(fila(desde + i), items[i]);
    }
    // A column's definition typed: code, number, titles, items; then Grabar.
    void define(const QString& codigo, const QString& columna, const QStringList& items) {
        // Code and column are typed and left (`llena`), so their checks run, the name shows and
        // any stored column loads. Titles are only typed.
        c->llena(QStringLiteral("MemVar_1"), codigo);
        c->llena(QStringLiteral("MemVar_2"), columna);
        c->escribe(QStringLiteral("MemVar_3"), QStringLiteral("Titulo ") + columna);
        c->escribe(QStringLiteral("MemVar_4"), QStringLiteral("Segundo ") + columna);
        escribeItems(items);
        ASSERT_TRUE(c->pulsa(QStringLiteral("Grabar")));
    }
    // A column's stored rows: "titles|IdxId item|IdxId item ...".
    QString guardada(const QString& codigo, int columna) {
        QString out;
        Consulta h =
            db().consulta(QStringLiteral("SELECT NombreColumna, Descripcion FROM InformeMultiple WHERE "
                                         "CodigoInforme = ? AND Columna = ?"),
                          {codigo, columna});
        if (h.next())
            out = h.texto(QStringLiteral("NombreColumna")) + QLatin1Char('/') +
                  h.texto(QStringLiteral("Descripcion"));
        Consulta rs =
            db().consulta(QStringLiteral("SELECT IdxId, CuentaInventario FROM InformeMultipleDetalle "
                                         "WHERE CodigoInforme = ? AND Columna = ? ORDER BY IdxId"),
                          {codigo, columna});
        while (rs.next())
            out += QStringLiteral("|%1 %2")
                       .arg(rs.entero(QStringLiteral("IdxId")))
                       .arg(rs.texto(QStringLiteral("CuentaInventario")));
        return out;
    }
    // The table name is joined into the SQL text; only literal names are passed.
    int filas(const char* tabla) {
        return db().valor(QStringLiteral("SELECT COUNT(*) FROM ") + QString::fromLatin1(tabla)).toInt();
    }
    // Empty when the window's hint box is absent or hidden.
    QString aviso() const {
        MsgC* m = AvisoDe(w);
        return m && m->isVisible() ? m->MsgText->text() : QString();
    }
    // Two reports, X1 and Y2, with columns 1 to 5 each.
    void dosInformes() {
        QString sql;
        for (const char* codigo : {"X1", "Y2"})
            for (int k = 1; k <= 5; ++k)
                sql +=
                    QStringLiteral(
                        "INSERT INTO InformeMultiple (CodigoInforme, Columna, NombreColumna) VALUES ('%1', "
                        "%2, '%1-%2');")
                        .arg(QString::fromLatin1(codigo))
                        .arg(k);
        db().ejecutaScript(sql);
    }

    RepInformeMultiple* w = nullptr;
    std::unique_ptr<Conductor> c;
};

// A column saved from scratch, a second column, and then an edit that removes one item.
TEST_F(RepInformeMultipleTest, UnaColumnaNuevaConSusItems) {
    abre();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Reporte Múltiple"));
    EXPECT_EQ(c->texto(QStringLiteral("Label_MemVar_1")), QStringLiteral("Codigo Informe"));
    EXPECT_EQ(c->texto(QStringLiteral("Label_MemVar_2")), QStringLiteral("Columna"));
    EXPECT_EQ(c->texto(QStringLiteral("Label_MemVar_3")), QStringLiteral("Texto 1"));
    EXPECT_EQ(c->texto(QStringLiteral("Label_MemVar_4")), QStringLiteral("Texto 2"));
    EXPECT_EQ(c->texto(QStringLiteral("LabelGrilla")),
              QStringLiteral("Còdigo de Items a incluirse en la columna"));
    EXPECT_TRUE(c->visible(QStringLiteral("okNew")));
    // The grid shows rows 0 to 10; row 11 is off screen.
    EXPECT_TRUE(c->visible(fila(10)));
    EXPECT_FALSE(c->visible(fila(11)));
    // The report's name beside its code; a code of four characters is taken.
    c->llena(QStringLiteral("MemVar_1"), QStringLiteral("ABCD"));
    EXPECT_EQ(c->texto(QStringLiteral("SubLabel1")), QStringLiteral("Flota"));
    define(QStringLiteral("ABCD"), QStringLiteral("1"),
           {QStringLiteral("I1"), QStringLiteral("I2"), QStringLiteral("I3")});
    EXPECT_EQ(mensajes.cuenta(), 0) << mensajes.ultimo().toStdString();
    EXPECT_EQ(guardada(QStringLiteral("ABCD"), 1), QStringLiteral("Titulo 1/Segundo 1|0 I1|1 I2|2 I3"));
    // After the save the window is in the stored state, and the label beside each item row shows
    // that item's description.
    EXPECT_TRUE(c->visible(QStringLiteral("okFind")));
    EXPECT_EQ(c->texto(QStringLiteral("SubLabel5(2)")), QStringLiteral("ITEM I3"));

    // A new column keeps the titles shown and empties the grid.
    c->llena(QStringLiteral("MemVar_2"), QStringLiteral("2"));
    EXPECT_TRUE(c->visible(QStringLiteral("okNew")));
    EXPECT_EQ(c->texto(QStringLiteral("MemVar_3")), QStringLiteral("Titulo 1"));
    EXPECT_EQ(c->texto(fila(0)), QString());
    escribeItems({QStringLiteral("I9")});
    ASSERT_TRUE(c->pulsa(QStringLiteral("Grabar")));
    EXPECT_EQ(guardada(QStringLiteral("ABCD"), 2), QStringLiteral("Titulo 1/Segundo 1|0 I9"));
    EXPECT_EQ(guardada(QStringLiteral("ABCD"), 1), QStringLiteral("Titulo 1/Segundo 1|0 I1|1 I2|2 I3"));

    // Leaving the box again shows the stored rows; clearing the last item
    // deletes exactly that one.
    c->llena(QStringLiteral("MemVar_2"), QStringLiteral("1"));
    EXPECT_EQ(c->texto(fila(2)), QStringLiteral("I3"));
    c->escribe(fila(2), QString());
    c->escribe(QStringLiteral("MemVar_3"), QStringLiteral("Nuevo"));
    ASSERT_TRUE(c->pulsa(QStringLiteral("Grabar")));
    EXPECT_EQ(guardada(QStringLiteral("ABCD"), 1), QStringLiteral("Nuevo/Segundo 1|0 I1|1 I2"));
    EXPECT_EQ(mensajes.cuenta(), 0) << mensajes.ultimo().toStdString();
}

// Fifty rows fill IdxId 0 to 49, well past the 11 rows on screen.
TEST_F(RepInformeMultipleTest, CincuentaItemsYLasFilasEnBlanco) {
    abre();
    QStringList cincuenta;
    for (int i = 1; i <= 50; ++i) cincuenta << QStringLiteral("I%1").arg(i);
    define(QStringLiteral("X1"), QStringLiteral("3"), cincuenta);
    EXPECT_EQ(mensajes.cuenta(), 0) << mensajes.ultimo().toStdString();
    EXPECT_EQ(
        db().valor(QStringLiteral("SELECT COUNT(*) FROM InformeMultipleDetalle WHERE CodigoInforme = 'X1' "
                                  "AND Columna = 3 AND IdxId BETWEEN 0 AND 49"))
            .toInt(),
        50);
    EXPECT_TRUE(guardada(QStringLiteral("X1"), 3).endsWith(QStringLiteral("|49 I50")));

    // Rows 0, 1 and 3 filled: refused with the hint beside row 0; Ctrl+D on
    // row 2 closes the gap and the save stores 0, 1, 2.
    c->llena(QStringLiteral("MemVar_2"), QStringLiteral("4"));
    escribeItems({QStringLiteral("I1"), QStringLiteral("I2")});
    c->escribe(fila(3), QStringLiteral("I4"));
    ASSERT_TRUE(c->pulsa(QStringLiteral("Grabar")));
    EXPECT_EQ(aviso(), textos::kLineaEnBlanco);
    EXPECT_EQ(guardada(QStringLiteral("X1"), 4), QString());
    // Ctrl+D removes row 2 and moves I4 up into it.
    c->tecla(fila(2), Qt::Key_D, Qt::ControlModifier);
    EXPECT_EQ(c->texto(fila(2)), QStringLiteral("I4"));
    ASSERT_TRUE(c->pulsa(QStringLiteral("Grabar")));
    EXPECT_EQ(guardada(QStringLiteral("X1"), 4), QStringLiteral("Titulo 3/Segundo 3|0 I1|1 I2|2 I4"));
}

// Refusals at save: nothing of the column is written.
TEST_F(RepInformeMultipleTest, LoQueLaGrabacionRechaza) {
    abre();
    // `que` names the case, `foco` the box that must hold the focus, and `aviso` the expected
    // hint.
    struct Caso {
        const char* que;
        const char* codigo;
        const char* columna;
        QStringList items;
        const char* foco;
        QString aviso;
    };
    const Caso casos[] = {
        {"an item the catalogue lacks, saved without leaving its row",
         "X1",
         "1",
         {"I1", "NOEXISTE", "I2"},
         "MemVar_5(1)",
         textos::kRequiereRelacionado},
        {"a column that is no whole number", "X1", "abc", {"I1"}, "MemVar_2", textos::kValorNoValido},
        {"a column with decimals", "X1", "1,5", {"I1"}, "MemVar_2", textos::kValorNoValido},
        {"a report without a name", "ZZ", "1", {"I1"}, "MemVar_1", textos::kRequiereRelacionado},
    };
    // Refused edits stay on screen as unsaved ones: a case that types another
    // key over them is asked first (answered No). Nothing else is a message.
    auto otros = [&] {
        QStringList t = mensajes.textos();
        t.removeAll(kPreguntaCambios);
        return t;
    };
    // Cases run in sequence on one window, so each one starts from what the previous one left on
    // screen.
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.que);
        // Typed without leaving the boxes, then "Grabar" from the toolbar.
        c->escribe(QStringLiteral("MemVar_1"), QString::fromLatin1(k.codigo));
        c->escribe(QStringLiteral("MemVar_2"), QString::fromLatin1(k.columna));
        escribeItems(k.items);
        ASSERT_TRUE(c->pulsa(QStringLiteral("Grabar")));
        EXPECT_EQ(aviso(), k.aviso);
        EXPECT_EQ(c->foco(), c->control(QString::fromLatin1(k.foco)));
        EXPECT_EQ(filas("InformeMultiple"), 0);
        EXPECT_EQ(filas("InformeMultipleDetalle"), 0);
        EXPECT_EQ(otros(), QStringList{});
    }
    // Leaving the boxes: the same hints where the text was typed.
    c->llena(QStringLiteral("MemVar_1"), QStringLiteral("X1"));
    c->llena(QStringLiteral("MemVar_2"), QStringLiteral("abc"));
    EXPECT_EQ(aviso(), textos::kValorNoValido);
    EXPECT_EQ(c->foco(), c->control(QStringLiteral("MemVar_2")));
    c->escribe(QStringLiteral("MemVar_2"), QStringLiteral("1"));
    c->llena(fila(1), QStringLiteral("NOEXISTE"));
    EXPECT_EQ(aviso(), textos::kRequiereRelacionado);
    EXPECT_EQ(c->foco(), c->control(fila(1)));
    // A refused item shows no description beside its row.
    EXPECT_EQ(c->texto(QStringLiteral("SubLabel5(1)")), QString());
    c->escribe(fila(1), QString());
    c->llena(QStringLiteral("MemVar_1"), QStringLiteral("ZZ"));
    EXPECT_EQ(aviso(), textos::kRequiereRelacionado);
    EXPECT_EQ(c->foco(), c->control(QStringLiteral("MemVar_1")));
    // An empty column saves nothing, silently.
    c->escribe(QStringLiteral("MemVar_1"), QStringLiteral("X1"));
    c->escribe(QStringLiteral("MemVar_2"), QString());
    c->escribe(fila(1), QStringLiteral("I2"));
    ASSERT_TRUE(c->pulsa(QStringLiteral("Grabar")));
    EXPECT_EQ(filas("InformeMultiple"), 0);
    EXPECT_EQ(filas("InformeMultipleDetalle"), 0);
    EXPECT_EQ(otros(), QStringList{});
}

// A stored column's code is never renamed: a code typed over it is searched
// first and saved as a column of its own.
TEST_F(RepInformeMultipleTest, UnCodigoCambiadoNoRenombraLaColumna) {
    abre();
    define(QStringLiteral("X1"), QStringLiteral("1"), {QStringLiteral("I1")});
    ASSERT_EQ(mensajes.cuenta(), 0) << mensajes.ultimo().toStdString();
    // Typed without leaving, so no lookup reloads the screen before the save.
    c->escribe(QStringLiteral("MemVar_1"), QStringLiteral("Y2"));
    ASSERT_TRUE(c->pulsa(QStringLiteral("Grabar")));
    EXPECT_EQ(mensajes.cuenta(), 0) << mensajes.ultimo().toStdString();
    EXPECT_EQ(guardada(QStringLiteral("X1"), 1), QStringLiteral("Titulo 1/Segundo 1|0 I1"));
    EXPECT_EQ(guardada(QStringLiteral("Y2"), 1), QStringLiteral("Titulo 1/Segundo 1"));
    // Showing a stored column clears the new state: its save rewrites it.
    c->llena(QStringLiteral("MemVar_1"), QStringLiteral("X1"));
    c->llena(QStringLiteral("MemVar_2"), QStringLiteral("1"));
    EXPECT_TRUE(c->visible(QStringLiteral("okFind")));
    c->escribe(QStringLiteral("MemVar_4"), QStringLiteral("Otro"));
    ASSERT_TRUE(c->pulsa(QStringLiteral("Grabar")));
    EXPECT_EQ(mensajes.cuenta(), 0) << mensajes.ultimo().toStdString();
    EXPECT_EQ(guardada(QStringLiteral("X1"), 1), QStringLiteral("Titulo 1/Otro|0 I1"));
}

// The save is one transaction: a column another workstation changed since it
// was shown is refused, and neither the titles nor the items are written.
TEST_F(RepInformeMultipleTest, UnaGrabacionRechazadaNoEscribeNada) {
    abre();
    define(QStringLiteral("X1"), QStringLiteral("1"), {QStringLiteral("I1")});
    ASSERT_EQ(mensajes.cuenta(), 0) << mensajes.ultimo().toStdString();
    // Another workstation's change, made straight in the table.
    db().ejecuta(
        QStringLiteral("UPDATE InformeMultiple SET NombreColumna = 'Ajeno' WHERE CodigoInforme = 'X1'"));
    c->escribe(QStringLiteral("MemVar_3"), QStringLiteral("Mio"));
    // I7 goes into row 1, after the stored I1.
    escribeItems({QStringLiteral("I7")}, 1);
    ASSERT_TRUE(c->pulsa(QStringLiteral("Grabar")));
    // The first message shown carries the data-error title.
    EXPECT_EQ(mensajes.mostrados.value(0).titulo, textos::kErrorDatos);
    // Neither "Mio" nor I7 was written.
    EXPECT_EQ(guardada(QStringLiteral("X1"), 1), QStringLiteral("Ajeno/Segundo 1|0 I1"));
    // The stored column shows again.
    EXPECT_EQ(c->texto(QStringLiteral("MemVar_3")), QStringLiteral("Ajeno"));
    EXPECT_EQ(c->texto(fila(1)), QString());
}

// Deleting asks first. No keeps everything; Yes removes the header and its items, and only for
// that code and column.
TEST_F(RepInformeMultipleTest, BorrarSeLlevaLosItems) {
    db().ejecutaScript(QStringLiteral(
        "INSERT INTO InformeMultiple (CodigoInforme, Columna, NombreColumna) VALUES ('X1', 1, 'Uno'),"
        " ('Y2', 1, 'Otro');"
        "INSERT INTO InformeMultipleDetalle (CodigoInforme, Columna, IdxId, CuentaInventario) VALUES"
        " ('X1', 1, 0, 'I1'), ('X1', 1, 1, 'I2'), ('Y2', 1, 0, 'I3');"));
    abre();
    // The window opens on the first stored column, X1/1.
    EXPECT_EQ(c->texto(QStringLiteral("MemVar_1")), QStringLiteral("X1"));
    EXPECT_EQ(c->texto(QStringLiteral("SubLabel1")), QStringLiteral("Consumos"));
    EXPECT_EQ(c->texto(fila(1)), QStringLiteral("I2"));
    mensajes.responde(QMessageBox::No);
    ASSERT_TRUE(c->pulsa(QStringLiteral("Borrar")));
    EXPECT_EQ(mensajes.ultimo(), textos::kPreguntaBorrado);
    EXPECT_EQ(mensajes.mostrados.last().titulo, textos::kTituloBorrado);
    // The answer was No, so the column and its items remain.
    EXPECT_EQ(guardada(QStringLiteral("X1"), 1), QStringLiteral("Uno/|0 I1|1 I2"));
    mensajes.responde(QMessageBox::Yes);
    ASSERT_TRUE(c->pulsa(QStringLiteral("Borrar")));
    EXPECT_EQ(guardada(QStringLiteral("X1"), 1), QString());
    // Y2's column, with the same column number, is untouched.
    EXPECT_EQ(guardada(QStringLiteral("Y2"), 1), QStringLiteral("Otro/|0 I3"));
    // A column not stored is not deleted: no question is asked.
    c->llena(QStringLiteral("MemVar_1"), QStringLiteral("Y2"));
    c->llena(QStringLiteral("MemVar_2"), QStringLiteral("9"));
    mensajes.limpia();
    ASSERT_TRUE(c->pulsa(QStringLiteral("Borrar")));
    EXPECT_EQ(mensajes.cuenta(), 0);
    EXPECT_EQ(guardada(QStringLiteral("Y2"), 1), QStringLiteral("Otro/|0 I3"));
}

// Navigation goes by report code, then column: every column is reached.
TEST_F(RepInformeMultipleTest, LaNavegacionRecorreCadaColumna) {
    dosInformes();
    abre();
    // Top shows X1-1, and nine presses of Proximo reach Y2-5.
    ASSERT_TRUE(c->pulsa(QStringLiteral("Top")));
    QStringList vistos{c->texto(QStringLiteral("MemVar_3"))};
    for (int i = 0; i < 9; ++i) {
        ASSERT_TRUE(c->pulsa(QStringLiteral("Proximo")));
        vistos << c->texto(QStringLiteral("MemVar_3"));
    }
    EXPECT_EQ(vistos.join(QLatin1Char(' ')),
              QStringLiteral("X1-1 X1-2 X1-3 X1-4 X1-5 Y2-1 Y2-2 Y2-3 Y2-4 Y2-5"));
    EXPECT_EQ(c->texto(QStringLiteral("SubLabel1")), QStringLiteral("Llantas"));
    // Past the last one the fields stay, in the new state.
    ASSERT_TRUE(c->pulsa(QStringLiteral("Proximo")));
    EXPECT_EQ(c->texto(QStringLiteral("MemVar_3")), QStringLiteral("Y2-5"));
    EXPECT_TRUE(c->visible(QStringLiteral("okNew")));
    // Bottom finds Y2-5 as stored.
    ASSERT_TRUE(c->pulsa(QStringLiteral("Bottom")));
    EXPECT_EQ(c->texto(QStringLiteral("MemVar_3")), QStringLiteral("Y2-5"));
    EXPECT_TRUE(c->visible(QStringLiteral("okFind")));
    ASSERT_TRUE(c->pulsa(QStringLiteral("Previo")));
    EXPECT_EQ(c->texto(QStringLiteral("MemVar_3")), QStringLiteral("Y2-4"));
    // Previo from Y2/1 crosses back to X1/5.
    c->llena(QStringLiteral("MemVar_1"), QStringLiteral("Y2"));
    c->llena(QStringLiteral("MemVar_2"), QStringLiteral("1"));
    ASSERT_TRUE(c->pulsa(QStringLiteral("Previo")));
    EXPECT_EQ(c->texto(QStringLiteral("MemVar_3")), QStringLiteral("X1-5"));
    // From a box without a column number: the ends.
    c->escribe(QStringLiteral("MemVar_2"), QString());
    ASSERT_TRUE(c->pulsa(QStringLiteral("Proximo")));
    EXPECT_EQ(c->texto(QStringLiteral("MemVar_3")), QStringLiteral("X1-1"));
    EXPECT_EQ(mensajes.cuenta(), 0) << mensajes.ultimo().toStdString();
}

// F4: the code lookup lists the report names, the column lookup the columns
// of the report typed, an item row the item view.
TEST_F(RepInformeMultipleTest, LasBusquedas) {
    dosInformes();
    abre();
    const struct {
        const char* campo;
        QString tabla;
        QVariantList valores;
    } casos[] = {
        {"MemVar_1", QStringLiteral("NombreInformes"), {}},
        {"MemVar_2", RepMultipleStore::ConsultaColumnas(), {QStringLiteral("X1")}},
        {"MemVar_5(0)", QStringLiteral("exCatalogo"), {}},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.campo);
        // A lookup closed writes its first row into its box: the code again.
        c->fija(QStringLiteral("MemVar_1"), QStringLiteral("X1"));
        c->tecla(QString::fromLatin1(k.campo), Qt::Key_F4);
        // Events are processed so the lookup window is shown before it is checked.
        QApplication::processEvents();
        BrowseCatalogo* b = Ventanas::cargada<BrowseCatalogo>();
        ASSERT_TRUE(b && b->isVisible());
        EXPECT_EQ(b->xtabla, k.tabla);
        EXPECT_EQ(b->xvalores, k.valores);
        b->close();
        // Events are processed so the close completes before the next case opens another lookup.
        QApplication::processEvents();
    }
}

// Esc in an item row goes back to "Columna"; Ctrl+G saves.
TEST_F(RepInformeMultipleTest, LasTeclasDeLaGrilla) {
    abre();
    c->llena(QStringLiteral("MemVar_1"), QStringLiteral("X1"));
    c->llena(QStringLiteral("MemVar_2"), QStringLiteral("6"));
    // Down on row 10, the last row on screen, scrolls oMove to 10.
    c->tecla(fila(10), Qt::Key_Down);
    EXPECT_EQ(c->control<QScrollBar>(QStringLiteral("oMove"))->value(), 10);
    // The grid is scrolled back to the top before row 0 is typed.
    c->control<QScrollBar>(QStringLiteral("oMove"))->setValue(0);
    c->escribe(fila(0), QStringLiteral("I5"));
    c->tecla(fila(0), Qt::Key_G, Qt::ControlModifier);
    EXPECT_EQ(guardada(QStringLiteral("X1"), 6), QStringLiteral("/|0 I5"));
    // Esc returns the focus to the column box.
    c->tecla(fila(0), Qt::Key_Escape);
    EXPECT_EQ(c->foco(), c->control(QStringLiteral("MemVar_2")));
}

// A profile without full access to "RepInformeMultiple" neither saves nor
// deletes, from the toolbar or with Ctrl+G.
TEST_F(RepInformeMultipleTest, LaBarraSigueElDerecho) {
    // The CONSULTA profile lists RepInformeMultiple without full access.
    Documentos(db()).Perfil(QStringLiteral("CONSULTA"), {QStringLiteral("RepInformeMultiple")}, false);
    Documentos(db()).Usuario(QStringLiteral("luis"), QStringLiteral("CONSULTA"));
    db().ejecutaScript(QStringLiteral(
        "INSERT INTO InformeMultiple (CodigoInforme, Columna, NombreColumna) VALUES ('X1', 1, 'Uno');"
        "INSERT INTO InformeMultipleDetalle (CodigoInforme, Columna, IdxId, CuentaInventario) VALUES "
        "('X1', 1, 0, 'I1');"));
    EntraComo(QStringLiteral("luis"));
    abre();
    EXPECT_EQ(c->texto(QStringLiteral("MemVar_3")), QStringLiteral("Uno"));
    EXPECT_FALSE(c->habilitado(QStringLiteral("Grabar")));
    EXPECT_FALSE(c->habilitado(QStringLiteral("Borrar")));
    // Navigation stays enabled for a profile without full access.
    EXPECT_TRUE(c->habilitado(QStringLiteral("Proximo")));
    c->escribe(fila(1), QStringLiteral("I2"));
    // Ctrl+G does nothing here: the stored column keeps only I1.
    c->tecla(fila(1), Qt::Key_G, Qt::ControlModifier);
    EXPECT_EQ(guardada(QStringLiteral("X1"), 1), QStringLiteral("Uno/|0 I1"));
}

}  // namespace
