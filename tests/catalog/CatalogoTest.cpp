// The item catalogue window: the key procedure, the save with its checks, the
// quantities, the filter, the lists and the pop-up, the delete.
#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <QTreeWidget>

#include "CatalogoPrueba.h"
#include "catalog/Catalogo.h"
#include "catalog/Equivalencias.h"
#include "catalog/Ubicaciones.h"
#include "comun/Estado.h"

using namespace korva;
using namespace korva::prueba;

namespace {

// Text expected from mensajes and AvisoVisible when a typed value breaks its field's number rule.
const QString kNoValido = QStringLiteral("Valor para ese campo no valido");
// Hint expected when a code typed into a field is not found in its related table.
const QString kRelacion = QStringLiteral("Se requiere valor existente, en tabla relacionada");

class CatalogoTest : public CatalogoPrueba {
  protected:
    // Each call opens a fresh Catalogo window through Abre and replaces the driver from the
    // previous call.
    Conductor& abre() { return Abre(QStringLiteral("Catalogo")); }
    // Used to reach the ListView1, ListView2 and ePop members directly.
    Catalogo* ventana() { return Ventanas::cargada<Catalogo>(); }
    // The rows of a list view, each as its columns joined by "|".
    static QStringList Lineas(QTreeWidget* l) {
        // Every column is read, so empty cells stay in place: a row with no bin ends in '|', as in
        // 'BODEGA 01|0,00|0,00|0,00|'.
        QStringList out;
        for (int i = 0; i < l->topLevelItemCount(); ++i) {
            QStringList c;
            for (int k = 0; k < l->columnCount(); ++k) c << l->topLevelItem(i)->text(k);
            out << c.join(QLatin1Char('|'));
        }
        return out;
    }
    // A new item typed over the one shown, with a unit.
    void Nuevo(Conductor& c, const QString& codigo) {
        // The code is filled first, because typing a code runs the key procedure and may load a
        // found item over the other fields. The description and unit are set after it.
        c.llena(QStringLiteral("MemVar_1"), codigo);
        c.llena(QStringLiteral("MemVar_2"), QStringLiteral("Tornillo ") + codigo);
        c.llena(QStringLiteral("MemVar_5"), QStringLiteral("UN"));
    }
};

TEST_F(CatalogoTest, FirstShowingIsTheFirstItemWithItsFieldsAndLists) {
    // Usuario and HoraUsuario feed Label4 and Label6. Label6 shows the date in the locale's 'MMM
    // dd yyyy' form.
    db().ejecuta(QStringLiteral("UPDATE Catalogo SET TipoActividad = '001', Usuario = 'ana', HoraUsuario = ? "
                                "WHERE CodigoItem = 'A1'"),
                 {QDateTime(QDate(2026, 3, 4), QTime(10, 0))});
    Equivalencia(QStringLiteral("A1"), 0, QStringLiteral("EQ-1"), true, QStringLiteral("Acme"));
    Conductor& c = abre();
    EXPECT_EQ(c.ventana()->windowTitle(), QStringLiteral("Catálago "));
    EXPECT_EQ(c.texto(QStringLiteral("MemVar_1")), QStringLiteral("A1"));
    EXPECT_EQ(c.texto(QStringLiteral("MemVar_2")), QStringLiteral("ITEM A1"));
    EXPECT_EQ(c.texto(QStringLiteral("SubLabel5")), QStringLiteral("Unidad"));
    EXPECT_EQ(c.texto(QStringLiteral("SubLabel12")), QStringLiteral("Ferreteria"));
    EXPECT_EQ(c.texto(QStringLiteral("MemVar_16")), QStringLiteral("001 Ferreteria"));
    EXPECT_EQ(c.texto(QStringLiteral("Label4")), QStringLiteral("ana"));
    EXPECT_EQ(c.texto(QStringLiteral("Label6")),
              QLocale().toString(QDate(2026, 3, 4), QStringLiteral("MMM dd yyyy")));
    EXPECT_TRUE(c.visible(QStringLiteral("okFind")));
    EXPECT_FALSE(c.visible(QStringLiteral("Label19")));
    // With no stock documents, warehouse 01 shows zeros in its three numeric columns and an empty
    // bin.
    EXPECT_EQ(Lineas(ventana()->ListView1), QStringList{QStringLiteral("BODEGA 01|0,00|0,00|0,00|")});
    // A replacing equivalence reads 'Si' in the last column.
    EXPECT_EQ(Lineas(ventana()->ListView2), QStringList{QStringLiteral("EQ-1|Acme|Si")});
    EXPECT_EQ(c.texto(QStringLiteral("Combo1")), QStringLiteral("TODOS"));
    // Opening on the first item must not raise any message.
    EXPECT_EQ(mensajes.cuenta(), 0) << mensajes.ultimo().toStdString();
}

TEST_F(CatalogoTest, KeyProcedureFindsByCodeOrReplacingCodeInUpperCase) {
    Equivalencia(QStringLiteral("B2"), 0, QStringLiteral("viejo-b2"), true);
    Equivalencia(QStringLiteral("B2"), 1, QStringLiteral("info-b2"), false);
    struct Caso {
        const char* tecleado;
        const char* muestra;
        bool hallado;
        const char* descripcion;
    } casos[] = {
        {"b2", "B2", true, "ITEM B2"},
        {"a1", "A1", true, "ITEM A1"},
        {"viejo-b2", "B2", true, "ITEM B2"},       // replaces B2
        {"info-b2", "INFO-B2", false, "ITEM B2"},  // information only: not an item
        {"zz9", "ZZ9", false, "ITEM B2"},          // unknown: the fields stay
    };
    // All cases run in order on one window, so each starts from what the previous case left. After
    // 'viejo-b2' loads B2, the unknown codes keep B2's description, and the typed code is shown in
    // upper case in every case.
    Conductor& c = abre();
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.tecleado);
        c.llena(QStringLiteral("MemVar_1"), QString::fromUtf8(k.tecleado));
        EXPECT_EQ(c.texto(QStringLiteral("MemVar_1")), QString::fromUtf8(k.muestra));
        EXPECT_EQ(c.texto(QStringLiteral("MemVar_2")), QString::fromUtf8(k.descripcion));
        // okFind and okNew mark the two modes, found and new. Label19 appears only in new mode.
        EXPECT_EQ(c.visible(QStringLiteral("okFind")), k.hallado);
        EXPECT_EQ(c.visible(QStringLiteral("okNew")), !k.hallado);
        EXPECT_EQ(c.visible(QStringLiteral("Label19")), !k.hallado);
        if (k.hallado) {
            EXPECT_EQ(c.texto(QStringLiteral("Label19")), QStringLiteral("CÓDIGO NO LOCALIZADO"));
        }
    }
    // The lists keep the last item found while the code is new.
    EXPECT_EQ(Lineas(ventana()->ListView2),
              (QStringList{QStringLiteral("viejo-b2||Si"), QStringLiteral("info-b2||No")}));
}

// Loading B2 and then setting MemVar_9 to M1 before typing n1 leaves B2's description, unit and
// accounting group in the fields. The save copies them to N1, stores the code in upper case and
// records the user as admin.
TEST_F(CatalogoTest, NewItemTakesOverTheShownValuesAndGetsItsWarehouseRow) {
    Equivalencia(QStringLiteral("B2"), 0, QStringLiteral("EQ-B2"), false);
    Conductor& c = abre();
    c.llena(QStringLiteral("MemVar_1"), QStringLiteral("B2"));
    c.llena(QStringLiteral("MemVar_9"), QStringLiteral("M1"));
    c.llena(QStringLiteral("MemVar_1"), QStringLiteral("n1"));
    ASSERT_TRUE(c.visible(QStringLiteral("okNew")));
    // N1 is saved as a new item, which is checked by the absence of any message.
    ASSERT_TRUE(c.pulsa(QStringLiteral("Grabar")));
    EXPECT_EQ(mensajes.cuenta(), 0) << mensajes.ultimo().toStdString();
    EXPECT_EQ(
        Filas(db(), QStringLiteral("SELECT CodigoItem, Descripcion, Unidad, GrupoInventarioM, GrupoContable, "
                                   "Usuario FROM Catalogo WHERE CodigoItem = 'N1'")),
        QStringList{QStringLiteral("N1:ITEM B2:UN:M1:G2:admin")});
    // Both timestamps must fall within two minutes of now, which leaves room for a slow run.
    for (const char* col : {"FechaCreacion", "HoraUsuario"}) {
        const QDateTime f = leeFecha(
            Valor(QStringLiteral("SELECT %1 FROM Catalogo WHERE CodigoItem = 'N1'").arg(QLatin1String(col))));
        EXPECT_LT(qAbs(f.secsTo(QDateTime::currentDateTime())), 120) << col;
    }
    // One row in the main warehouse, nothing else in it.
    EXPECT_EQ(
        Filas(db(), QStringLiteral("SELECT CodigoItem, Bodega, Ubicacion FROM Existencias WHERE CodigoItem "
                                   "= 'N1'")),
        QStringList{QStringLiteral("N1:01:")});
    // After the save the window is in found mode for N1.
    EXPECT_TRUE(c.visible(QStringLiteral("okFind")));
    // The lists are not refreshed by a save.
    EXPECT_EQ(Lineas(ventana()->ListView2), QStringList{QStringLiteral("EQ-B2||No")});
    // Kept so the second save can be shown to leave FechaCreacion untouched.
    const QDateTime creado =
        leeFecha(Valor(QStringLiteral("SELECT FechaCreacion FROM Catalogo WHERE CodigoItem "
                                      "= 'N1'")));

    // Saved again: an update; the creation date and the warehouse row stay.
    c.llena(QStringLiteral("MemVar_2"), QStringLiteral("Otro nombre"));
    // Moving the stored creation date three days back makes any overwrite by the update visible.
    db().ejecuta(QStringLiteral("UPDATE Catalogo SET FechaCreacion = ? WHERE CodigoItem = 'N1'"),
                 {creado.addDays(-3)});
    // Retyping N1 reloads the item from the database, so the description has to be filled again
    // afterwards.
    c.llena(QStringLiteral("MemVar_1"), QStringLiteral("N1"));
    c.llena(QStringLiteral("MemVar_2"), QStringLiteral("Otro nombre"));
    ASSERT_TRUE(c.pulsa(QStringLiteral("Grabar")));
    EXPECT_EQ(Valor(QStringLiteral("SELECT Descripcion FROM Catalogo WHERE CodigoItem = 'N1'")).toString(),
              QStringLiteral("Otro nombre"));
    EXPECT_EQ(leeFecha(Valor(QStringLiteral("SELECT FechaCreacion FROM Catalogo WHERE CodigoItem = 'N1'"))),
              creado.addDays(-3));
    EXPECT_EQ(Cuenta(QStringLiteral("SELECT COUNT(*) FROM Existencias WHERE CodigoItem = 'N1'")), 1);
}

// A row for N2 already exists in warehouse 02 with bin R-1, so saving N2 adds no row in 01.
TEST_F(CatalogoTest, NewItemWhoseCodeHasWarehouseRowsGetsNoOtherRow) {
    db().ejecuta(
        QStringLiteral("INSERT INTO Existencias (CodigoItem, Bodega, Ubicacion) VALUES ('N2', '02', "
                       "'R-1')"));
    Conductor& c = abre();
    Nuevo(c, QStringLiteral("N2"));
    ASSERT_TRUE(c.pulsa(QStringLiteral("Grabar")));
    EXPECT_EQ(mensajes.cuenta(), 0) << mensajes.ultimo().toStdString();
    EXPECT_EQ(
        Filas(db(), QStringLiteral("SELECT Bodega, Ubicacion FROM Existencias WHERE CodigoItem = 'N2'")),
        QStringList{QStringLiteral("02:R-1")});
}

// Niega makes the Existencias insert fail for N3. The Catalogo row written by the same save must
// not remain either.
TEST_F(CatalogoTest, ItemAndWarehouseRowAreOneSave) {
    // The warehouse row refused: the item is not written either.
    Niega(QStringLiteral("Existencias"), QStringLiteral("CodigoItem"), QStringLiteral("N3"));
    Conductor& c = abre();
    Nuevo(c, QStringLiteral("N3"));
    c.pulsa(QStringLiteral("Grabar"));
    ASSERT_EQ(mensajes.cuenta(), 1);
    EXPECT_TRUE(mensajes.ultimo().contains(QStringLiteral("negado N3"))) << mensajes.ultimo().toStdString();
    EXPECT_EQ(mensajes.mostrados[0].titulo, QStringLiteral("Error de Datos"));
    EXPECT_EQ(Cuenta(QStringLiteral("SELECT COUNT(*) FROM Catalogo WHERE CodigoItem = 'N3'")), 0);
    // Nothing was saved, so the window stays in new mode.
    EXPECT_TRUE(c.visible(QStringLiteral("okNew")));
}

// Two attempts are made: a code with no unit, then a unit with no code. Neither attempt shows a
// message, and the catalogue keeps only A1 and B2.
TEST_F(CatalogoTest, EmptyCodeOrUnitSavesNothingAndSaysNothing) {
    Conductor& c = abre();
    c.llena(QStringLiteral("MemVar_1"), QStringLiteral("N4"));
    c.llena(QStringLiteral("MemVar_5"), QString());
    c.pulsa(QStringLiteral("Grabar"));
    c.llena(QStringLiteral("MemVar_1"), QString());
    c.llena(QStringLiteral("MemVar_5"), QStringLiteral("UN"));
    c.pulsa(QStringLiteral("Grabar"));
    EXPECT_EQ(mensajes.cuenta(), 0) << mensajes.ultimo().toStdString();
    EXPECT_EQ(Cuenta(QStringLiteral("SELECT COUNT(*) FROM Catalogo")), 2);
}

// Each case opens its own window, so one refused save leaves nothing behind for the next case.
TEST_F(CatalogoTest, UnknownUnitOrGroupAtTheSaveGetsItsHintAndTheCursor) {
    struct Caso {
        const char* campo;
        const char* codigo;
    } casos[] = {{"MemVar_5", "XX"},
                 {"MemVar_9", "M9"},
                 {"MemVar_10", "S9"},
                 {"MemVar_11", "D9"},
                 {"MemVar_12", "G9"}};
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.campo);
        Conductor& c = abre();
        Nuevo(c, QStringLiteral("N5"));
        // Typed without leaving the field: the save looks it up.
        c.escribe(QString::fromLatin1(k.campo), QString::fromLatin1(k.codigo));
        c.pulsa(QStringLiteral("Grabar"));
        // The lookup fails only at the save: the hint is kRelacion, the focus returns to that
        // field, and no N5 row is written.
        EXPECT_EQ(AvisoVisible(c.ventana()), kRelacion);
        EXPECT_EQ(c.foco(), c.control(QString::fromLatin1(k.campo)));
        EXPECT_EQ(Cuenta(QStringLiteral("SELECT COUNT(*) FROM Catalogo WHERE CodigoItem = 'N5'")), 0);
        // The window is closed and its deferred deletion run before the next case opens another.
        c.ventana()->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// Minimo is MemVar_7 and Maximo is MemVar_8. Letters and 40000 are refused, -32768 is accepted,
// '.' and ',' both work as the decimal point, and an empty field saves as 0.
TEST_F(CatalogoTest, QuantitiesFollowTheNumberRule) {
    struct Caso {
        const char* campo;
        const char* tecleado;
        bool acepta;
        double guardado;
    } casos[] = {
        {"MemVar_7", "12abc", false, 0}, {"MemVar_7", "abc", false, 0},
        {"MemVar_7", "2.5", true, 2.5},  {"MemVar_7", "2,5", true, 2.5},
        {"MemVar_7", "40000", false, 0}, {"MemVar_8", "-32768", true, -32768},
        {"MemVar_7", "", true, 0},
    };
    int n = 0;
    for (const Caso& k : casos) {
        SCOPED_TRACE(std::string(k.campo) + " '" + k.tecleado + "'");
        mensajes.limpia();
        Conductor& c = abre();
        // Each case gets a distinct code, Q1, Q2 and so on, so the row saved by each case can be
        // read on its own.
        const QString codigo = QStringLiteral("Q%1").arg(++n);
        Nuevo(c, codigo);
        // Both quantities are cleared first, so only the field under test carries a value.
        c.llena(QStringLiteral("MemVar_7"), QString());
        c.llena(QStringLiteral("MemVar_8"), QString());
        c.escribe(QString::fromLatin1(k.campo), QString::fromLatin1(k.tecleado));
        c.pulsa(QStringLiteral("Grabar"));
        // The column read follows the field: MemVar_7 maps to Minimo, anything else to Maximo.
        const QVariant v =
            Valor(QStringLiteral("SELECT %1 FROM Catalogo WHERE CodigoItem = ?")
                      .arg(QLatin1String(k.campo) == QLatin1String("MemVar_7") ? QStringLiteral("Minimo")
                                                                               : QStringLiteral("Maximo")),
                  {codigo});
        if (k.acepta) {
            EXPECT_EQ(mensajes.cuenta(), 0) << mensajes.ultimo().toStdString();
            ASSERT_TRUE(v.isValid());
            EXPECT_DOUBLE_EQ(v.toDouble(), k.guardado);
        } else {
            ASSERT_EQ(mensajes.cuenta(), 1);
            EXPECT_EQ(mensajes.ultimo(), kNoValido);
            // A refused value saves no row, so the query returns no value.
            EXPECT_FALSE(v.isValid());
            EXPECT_EQ(c.foco(), c.control(QString::fromLatin1(k.campo)));
        }
        c.ventana()->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// Leaving the field with 40000 keeps the focus there and shows the hint before any save.
TEST_F(CatalogoTest, LeavingAQuantityOutOfRangeGetsTheHint) {
    Conductor& c = abre();
    c.llena(QStringLiteral("MemVar_7"), QStringLiteral("40000"));
    EXPECT_EQ(c.foco(), c.control(QStringLiteral("MemVar_7")));
    EXPECT_EQ(AvisoVisible(c.ventana()), kNoValido);
}

// With a minimum of 10, leaving the maximum at 5 shows the message once, resets the maximum to 0
// and puts the focus back.
TEST_F(CatalogoTest, MaximumUnderMinimumIsCheckedOnLeavingTheMaximumOnly) {
    Conductor& c = abre();
    c.llena(QStringLiteral("MemVar_7"), QStringLiteral("10"));
    c.llena(QStringLiteral("MemVar_8"), QStringLiteral("5"));
    ASSERT_EQ(mensajes.cuenta(), 1);
    EXPECT_EQ(mensajes.ultimo(), QStringLiteral("El estock Minimo no puede ser mayor al Maximo"));
    EXPECT_EQ(c.texto(QStringLiteral("MemVar_8")), QStringLiteral("0"));
    // The focus is checked only after pending events have run.
    QApplication::processEvents();
    EXPECT_EQ(c.foco(), c.control(QStringLiteral("MemVar_8")));
    c.llena(QStringLiteral("MemVar_8"), QStringLiteral("10"));
    // The minimum raised afterwards is not checked again, nor by the save.
    c.llena(QStringLiteral("MemVar_7"), QStringLiteral("20"));
    ASSERT_TRUE(c.pulsa(QStringLiteral("Grabar")));
    EXPECT_EQ(mensajes.cuenta(), 1);
    EXPECT_EQ(Filas(db(), QStringLiteral("SELECT Minimo, Maximo FROM Catalogo WHERE CodigoItem = 'A1'")),
              QStringList{QStringLiteral("20:10")});
}

// The combo shows the code and the description, but the save stores only the code, 'SERV'.
// Reloading A1 after B2 selects the matching entry again.
TEST_F(CatalogoTest, ActivityAndFilterCarryTheirCodesWhole) {
    Conductor& c = abre();
    auto* lista = c.control<QComboBox>(QStringLiteral("MemVar_16"));
    // The combo has one entry per TipoActividad row, and the fixture adds two.
    ASSERT_EQ(lista->count(), 2);
    EXPECT_EQ(lista->itemText(1), QStringLiteral("SERV Servicios generales"));
    lista->setCurrentIndex(1);
    ASSERT_TRUE(c.pulsa(QStringLiteral("Grabar")));
    EXPECT_EQ(Valor(QStringLiteral("SELECT TipoActividad FROM Catalogo WHERE CodigoItem = 'A1'")).toString(),
              QStringLiteral("SERV"));
    c.llena(QStringLiteral("MemVar_1"), QStringLiteral("B2"));
    c.llena(QStringLiteral("MemVar_1"), QStringLiteral("A1"));
    EXPECT_EQ(c.texto(QStringLiteral("MemVar_16")), QStringLiteral("SERV Servicios generales"));
}

TEST_F(CatalogoTest, FilterMovesWithinTheChosenGroup) {
    Item(QStringLiteral("C3"), QStringLiteral("G1"));
    Item(QStringLiteral("D4"), QStringLiteral("REPUESTOS"));
    Item(QStringLiteral("E5"), QStringLiteral("REPUESTO"));
    Conductor& c = abre();
    auto* filtro = c.control<QComboBox>(QStringLiteral("Combo1"));
    auto elige = [&](const QString& codigo) {
        const int k = codigo.isEmpty() ? 0 : filtro->findData(codigo);
        ASSERT_GE(k, 0) << codigo.toStdString();
        filtro->setCurrentIndex(k);
        // setCurrentIndex does not emit activated, so the signal is emitted here to run the
        // window's handler as a user's choice would.
        emit filtro->activated(k);
    };
    struct Caso {
        const char* grupo;      // "" TODOS
        QStringList recorrido;  // "Top" then "Proximo" until the end
    } casos[] = {
        {"", {"A1", "B2", "C3", "D4", "E5"}},
        {"G1", {"A1", "C3"}},
        {"G3", {}},
        {"REPUESTO", {"E5"}},  // eight characters, never cut
        {"REPUESTOS", {"D4"}},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.grupo);
        // ZZZ puts the window in new mode before each group is chosen.
        c.llena(QStringLiteral("MemVar_1"), QStringLiteral("ZZZ"));  // a code that is no item
        elige(QString::fromLatin1(k.grupo));
        QStringList visto;
        // Proximo is pressed until new mode returns. The walk stops at ten steps, so an endless
        // walk fails instead of hanging.
        while (c.visible(QStringLiteral("okFind")) && visto.size() < 10) {
            visto << c.texto(QStringLiteral("MemVar_1"));
            c.pulsa(QStringLiteral("Proximo"));
        }
        EXPECT_EQ(visto, k.recorrido);
        // Past the end: new mode, the fields as they were.
        EXPECT_TRUE(c.visible(QStringLiteral("okNew")));
        // A group with no items loads nothing, so the code check is skipped for it.
        if (!k.recorrido.isEmpty()) {
            EXPECT_EQ(c.texto(QStringLiteral("MemVar_1")), k.recorrido.last());
        }
    }
    // The entry shows the code, two blanks and the name.
    EXPECT_EQ(filtro->itemText(filtro->findData(QStringLiteral("G1"))),
              QStringLiteral("G1       Ferreteria"));
    // No case, including the empty group G3, may raise a message.
    EXPECT_EQ(mensajes.cuenta(), 0) << mensajes.ultimo().toStdString();
}

// A1 gets 10 added in warehouse 01 by an adjustment, plus an empty row in 02. Each released
// voucher changes only the available column. VS 4 gives 10 - 4 = 6,00, DV 2 gives 10 + 2 = 12,00,
// and TS 1234,5 gives 10 - 1234,5 = -1.224,50.
TEST_F(CatalogoTest, StockListShowsStockAvailableCostAndBin) {
    db().ejecuta(QStringLiteral("UPDATE Existencias SET Ubicacion = 'E-4' WHERE CodigoItem = 'A1'"));
    db().ejecuta(QStringLiteral("INSERT INTO Existencias (CodigoItem, Bodega) VALUES ('A1', '02')"));
    Ajuste(QStringLiteral("A1"), QStringLiteral("01"), QStringLiteral("D"), 10);
    struct Caso {
        const char* transaccion;
        double cantidad;
        const char* disponible;
    } casos[] = {{"VS", 4, "6,00"}, {"DV", 2, "12,00"}, {"TS", 1234.5, "-1.224,50"}};
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.transaccion);
        // Earlier vouchers are removed so each case counts only its own.
        db().ejecuta(QStringLiteral("DELETE FROM MovimientoDetalle"));
        db().ejecuta(QStringLiteral("DELETE FROM MovimientoEncabezado"));
        ValeLiberado(QString::fromLatin1(k.transaccion), QStringLiteral("A1"), QStringLiteral("01"),
                     k.cantidad);
        Conductor& c = abre();
        c.llena(QStringLiteral("MemVar_1"), QStringLiteral("A1"));
        const QStringList l = Lineas(ventana()->ListView1);
        // Two rows: warehouse 01 with the movements and warehouse 02 with zeros and no bin.
        ASSERT_EQ(l.size(), 2);
        const QStringList b01 = l[0].split(QLatin1Char('|'));
        EXPECT_EQ(b01[0], QStringLiteral("BODEGA 01"));
        EXPECT_EQ(b01[1], QStringLiteral("10,00"));
        EXPECT_EQ(b01[2], QString::fromLatin1(k.disponible));
        EXPECT_EQ(b01[4], QStringLiteral("E-4"));
        EXPECT_EQ(l[1], QStringLiteral("BODEGA 02|0,00|0,00|0,00|"));
        c.ventana()->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    EXPECT_EQ(mensajes.cuenta(), 0) << mensajes.ultimo().toStdString();
}

// Dropping the view ExCatalogo breaks only the stock list's query on the next navigation, so one
// 'Error de Datos' is shown.
TEST_F(CatalogoTest, AFailingListQueryIsShownAndItsListLeftEmpty) {
    Equivalencia(QStringLiteral("A1"), 0, QStringLiteral("EQ-1"), false);
    Conductor& c = abre();
    ASSERT_EQ(ventana()->ListView1->topLevelItemCount(), 1);
    db().ejecuta(QStringLiteral("DROP VIEW ExCatalogo"));
    ASSERT_TRUE(c.pulsa(QStringLiteral("Top")));
    ASSERT_EQ(mensajes.cuenta(), 1);
    EXPECT_EQ(mensajes.mostrados[0].titulo, QStringLiteral("Error de Datos"));
    EXPECT_EQ(ventana()->ListView1->topLevelItemCount(), 0);
    // ListView1 is emptied, while ListView2 still fills.
    EXPECT_EQ(ventana()->ListView2->topLevelItemCount(), 1);  // the other list still fills
}

// A1 has three equivalents, and the replacing one gets no line. B2 has stock 7 in 01 from the
// adjustment, which its pop-up line shows.
TEST_F(CatalogoTest, PopUpLinesJumpToTheChosenEquivalentItem) {
    Item(QStringLiteral("LARGO-CODIGO"), QStringLiteral("G1"));
    db().ejecuta(
        QStringLiteral("INSERT INTO Catalogo (CodigoItem, Descripcion, Unidad) VALUES "
                       "('MUYLARGO12345', 'Largo', 'UN')"));
    db().ejecuta(
        QStringLiteral("INSERT INTO Existencias (CodigoItem, Bodega) VALUES ('MUYLARGO12345', '02')"));
    Equivalencia(QStringLiteral("A1"), 0, QStringLiteral("B2"), false);
    Equivalencia(QStringLiteral("A1"), 1, QStringLiteral("MUYLARGO12345"), false);
    Equivalencia(QStringLiteral("A1"), 2, QStringLiteral("LARGO-CODIGO"), true);  // replaces: no line
    Ajuste(QStringLiteral("B2"), QStringLiteral("01"), QStringLiteral("D"), 7);
    Conductor& c = abre();
    auto* codigo = c.control(QStringLiteral("MemVar_1"));
    struct Caso {
        int linea;
        const char* salta;
        const char* descripcion;
    } casos[] = {{2, "B2", "ITEM B2"}, {3, "MUYLARGO12345", "Largo"}, {0, "CODIGO", "ITEM A1"}};
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.salta);
        c.llena(QStringLiteral("MemVar_1"), QStringLiteral("A1"));
        // A double click on the code field opens ePop.
        QTest::mouseDClick(codigo, Qt::LeftButton);
        QMenu* menu = ventana()->ePop;
        QStringList visibles;
        for (QAction* a : menu->actions())
            if (a->isVisible() && !a->isSeparator()) visibles << a->text();
        // Three visible entries, not counting separators. The second is B2's line: code, warehouse
        // and stock laid out in columns.
        ASSERT_EQ(visibles.size(), 3) << visibles.join(QLatin1Char('/')).toStdString();
        EXPECT_EQ(visibles[1], QStringLiteral("B2             01          7,00"));
        // Actions are found by their object name eq(n). Triggering one loads that code with the
        // focus on the description. eq(0) leaves 'CODIGO' in the code field and A1's description
        // in place.
        auto* linea = menu->findChild<QAction*>(QStringLiteral("eq(%1)").arg(k.linea));
        ASSERT_NE(linea, nullptr);
        menu->hide();
        QApplication::setActiveWindow(c.ventana());
        emit menu->triggered(linea);
        EXPECT_EQ(c.texto(QStringLiteral("MemVar_1")), QString::fromLatin1(k.salta));
        EXPECT_EQ(c.texto(QStringLiteral("MemVar_2")), QString::fromLatin1(k.descripcion));
        EXPECT_EQ(c.foco(), c.control(QStringLiteral("MemVar_2")));
    }
}

// Command1 opens Equivalencias and Command2 opens Ubicaciones. Each takes the shown code as its
// key, and Ubicaciones lists warehouse 01 in its first row.
TEST_F(CatalogoTest, ButtonsOpenTheEquivalenceAndBinWindowsOnTheItem) {
    Conductor& c = abre();
    c.llena(QStringLiteral("MemVar_1"), QStringLiteral("B2"));
    ASSERT_TRUE(c.pulsa(QStringLiteral("Command1")));
    auto* eq = Ventanas::cargada<Equivalencias>();
    ASSERT_NE(eq, nullptr);
    EXPECT_TRUE(eq->isVisible());
    EXPECT_EQ(eq->windowModality(), Qt::NonModal);
    EXPECT_EQ(eq->claveEdit()->text(), QStringLiteral("B2"));
    ASSERT_TRUE(c.pulsa(QStringLiteral("Command2")));
    auto* ub = Ventanas::cargada<Ubicaciones>();
    ASSERT_NE(ub, nullptr);
    EXPECT_EQ(ub->claveEdit()->text(), QStringLiteral("B2"));
    EXPECT_EQ(Conductor(ub, false).texto(QStringLiteral("MemVar_3(0)")), QStringLiteral("01"));
    // Asked again for another item while open: that item is loaded.
    c.llena(QStringLiteral("MemVar_1"), QStringLiteral("A1"));
    ASSERT_TRUE(c.pulsa(QStringLiteral("Command1")));
    // Pressing Command1 again reuses the open window and reloads it with A1.
    EXPECT_EQ(Ventanas::cargada<Equivalencias>(), eq);
    EXPECT_EQ(eq->claveEdit()->text(), QStringLiteral("A1"));
    EXPECT_EQ(Conductor(eq, false).texto(QStringLiteral("MemVar_2")), QStringLiteral("ITEM A1"));
}

// A1 is named by an adjustment, so after the confirmation the delete is refused with the common
// delete error. That makes two messages, and A1 keeps its warehouse row.
TEST_F(CatalogoTest, DeleteTakesTheItemWithItsRowsUnlessADocumentNamesIt) {
    Equivalencia(QStringLiteral("B2"), 0, QStringLiteral("VIEJO"), true);
    db().ejecuta(QStringLiteral("INSERT INTO Existencias (CodigoItem, Bodega) VALUES ('B2', '02')"));
    Ajuste(QStringLiteral("A1"), QStringLiteral("01"), QStringLiteral("D"), 1);
    Conductor& c = abre();
    // A document names A1: refused, nothing goes.
    c.llena(QStringLiteral("MemVar_1"), QStringLiteral("A1"));
    ASSERT_TRUE(c.pulsa(QStringLiteral("Borrar")));
    ASSERT_EQ(mensajes.cuenta(), 2);
    EXPECT_EQ(
        mensajes.mostrados[0].texto,
        QStringLiteral("Esta seguro de Borrar el Registro \r\nLas relaciones si las hay seran borradas"));
    EXPECT_EQ(mensajes.mostrados[1].texto, VentanaTablaCodigos::ErrorBorradoComun());
    EXPECT_EQ(Cuenta(QStringLiteral("SELECT COUNT(*) FROM Existencias WHERE CodigoItem = 'A1'")), 1);
    EXPECT_EQ(c.texto(QStringLiteral("MemVar_1")), QStringLiteral("A1"));

    // None names B2: it goes with its rows; its replacing code answers nothing.
    mensajes.limpia();
    c.llena(QStringLiteral("MemVar_1"), QStringLiteral("B2"));
    // The first press is answered No and B2 stays. The second press deletes it with its warehouse
    // and equivalence rows, one confirmation per press.
    mensajes.responde(QMessageBox::No);
    ASSERT_TRUE(c.pulsa(QStringLiteral("Borrar")));
    EXPECT_EQ(Cuenta(QStringLiteral("SELECT COUNT(*) FROM Catalogo WHERE CodigoItem = 'B2'")), 1);
    ASSERT_TRUE(c.pulsa(QStringLiteral("Borrar")));
    EXPECT_EQ(mensajes.cuenta(), 2);
    for (const char* t : {"Catalogo", "Existencias", "Equivalencias"})
        EXPECT_EQ(
            Cuenta(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE CodigoItem = 'B2'").arg(QLatin1String(t))),
            0)
            << t;
    // VIEJO was removed with the Equivalencias rows, so it finds no item and the window stays in
    // new mode.
    c.llena(QStringLiteral("MemVar_1"), QStringLiteral("VIEJO"));
    EXPECT_EQ(c.texto(QStringLiteral("MemVar_1")), QStringLiteral("VIEJO"));
    EXPECT_TRUE(c.visible(QStringLiteral("okNew")));
    // A new item of that code saves with its warehouse row.
    c.llena(QStringLiteral("MemVar_1"), QStringLiteral("B2"));
    c.llena(QStringLiteral("MemVar_5"), QStringLiteral("UN"));
    ASSERT_TRUE(c.pulsa(QStringLiteral("Grabar")));
    EXPECT_EQ(Cuenta(QStringLiteral("SELECT COUNT(*) FROM Existencias WHERE CodigoItem = 'B2'")), 1);
    // In new mode there is nothing to delete.
    c.llena(QStringLiteral("MemVar_1"), QStringLiteral("NADA"));
    // In new mode the delete button is disabled.
    EXPECT_FALSE(c.habilitado(QStringLiteral("Borrar")));
}

// Profile LEE has one Acceso row for Frm030 with Acceso 1 and Total 0: Grabar and Borrar are off
// while Proximo stays on.
TEST_F(CatalogoTest, ProfileRightsOfTheCatalogueToolbar) {
    db().ejecuta(
        QStringLiteral("INSERT INTO NombrePerfiles (CodigoPerfil, Descripcion) VALUES ('LEE', 'Lee')"));
    db().ejecuta(
        QStringLiteral("INSERT INTO Acceso (Usuario, IdxId, Programa, Acceso, Total) VALUES "
                       "('LEE', 0, 'Frm030', 1, 0)"));
    Perfil = QStringLiteral("LEE");
    Conductor& c = abre();
    EXPECT_FALSE(c.habilitado(QStringLiteral("Grabar")));
    EXPECT_FALSE(c.habilitado(QStringLiteral("Borrar")));
    EXPECT_TRUE(c.habilitado(QStringLiteral("Proximo")));
    c.ventana()->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // NADIE has no Acceso rows at all, and even Proximo is disabled.
    Perfil = QStringLiteral("NADIE");
    Conductor& d = abre();
    EXPECT_FALSE(d.habilitado(QStringLiteral("Proximo")));
}

// Key_Down in MemVar_13 moves the focus to the activity list. Return there saves A1 and sends the
// focus back to the code.
TEST_F(CatalogoTest, EnterInTheActivityListSavesAndGoesBackToTheCode) {
    Conductor& c = abre();
    c.llena(QStringLiteral("MemVar_2"), QStringLiteral("Por teclado"));
    c.tecla(QStringLiteral("MemVar_13"), Qt::Key_Down);
    EXPECT_EQ(c.foco(), c.control(QStringLiteral("MemVar_16")));
    c.tecla(QStringLiteral("MemVar_16"), Qt::Key_Return);
    EXPECT_EQ(Valor(QStringLiteral("SELECT Descripcion FROM Catalogo WHERE CodigoItem = 'A1'")).toString(),
              QStringLiteral("Por teclado"));
    EXPECT_EQ(c.foco(), c.control(QStringLiteral("MemVar_1")));
    // "Imprimir" does nothing.
    c.pulsa(QStringLiteral("Imprimir"));
    EXPECT_EQ(mensajes.cuenta(), 0) << mensajes.ultimo().toStdString();
    EXPECT_TRUE(dialogos.mostrados.isEmpty());
}

// A small red JPG is written to the test folder and set as the file dialog's answer. The picture
// is stored in Imagenes with the item code in both NumeroDoc and DocumentoDos.
TEST_F(CatalogoTest, FotoAttachesAPictureUnderTheItemCode) {
    const QString ruta = QDir(carpeta()).filePath(QStringLiteral("a1.jpg"));
    QImage imagen(4, 4, QImage::Format_RGB32);
    imagen.fill(Qt::red);
    ASSERT_TRUE(imagen.save(ruta, "JPG"));
    dialogos.responde(ruta);
    Conductor& c = abre();
    c.llena(QStringLiteral("MemVar_1"), QStringLiteral("B2"));
    c.pulsa(QStringLiteral("Foto"));
    ASSERT_EQ(dialogos.mostrados.size(), 1);
    EXPECT_EQ(dialogos.mostrados[0].titulo, QStringLiteral("Escoger Foto"));
    EXPECT_EQ(Cuenta(QStringLiteral(
                  "SELECT COUNT(*) FROM Imagenes WHERE NumeroDoc = 'B2' AND DocumentoDos = 'B2'")),
              1);
}

// A1 has one warehouse row and a non-replacing equivalent. B2 has two rows and a replacing one. So
// after every key, both lists show which item was loaded.
TEST_F(CatalogoTest, EveryNavigationKeyRefreshesBothLists) {
    Equivalencia(QStringLiteral("A1"), 0, QStringLiteral("EQ-A1"), false);
    Equivalencia(QStringLiteral("B2"), 0, QStringLiteral("EQ-B2"), true);
    db().ejecuta(QStringLiteral("INSERT INTO Existencias (CodigoItem, Bodega) VALUES ('B2', '03')"));
    Conductor& c = abre();
    struct Caso {
        const char* tecla;
        const char* item;
        int bodegas;
        const char* equivalencia;
    } casos[] = {{"Bottom", "B2", 2, "EQ-B2||Si"},
                 {"Previo", "A1", 1, "EQ-A1||No"},
                 {"Proximo", "B2", 2, "EQ-B2||Si"},
                 {"Top", "A1", 1, "EQ-A1||No"}};
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.tecla);
        ASSERT_TRUE(c.pulsa(QString::fromLatin1(k.tecla)));
        EXPECT_EQ(c.texto(QStringLiteral("MemVar_1")), QString::fromLatin1(k.item));
        EXPECT_EQ(ventana()->ListView1->topLevelItemCount(), k.bodegas);
        EXPECT_EQ(Lineas(ventana()->ListView2), QStringList{QString::fromLatin1(k.equivalencia)});
    }
}

}  // namespace
