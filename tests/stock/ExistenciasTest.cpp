// Stock, committed quantity and cost figures, and the database functions that
// answer the same figures inside the reports' statements.
#include <gtest/gtest.h>

#include <QAction>
#include <QFrame>
#include <QLabel>
#include <QLocale>
#include <QMenu>

#include "Documentos.h"
#include "comun/Estado.h"
#include "patterns/MuestraEquivalencias.h"
#include "stock/Existencias.h"
#include "support/BaseDatosPrueba.h"

using namespace korva;
using korva::prueba::Documentos;
using korva::prueba::PruebaBD;

namespace {

using korva::prueba::F;
// Item A and warehouses 01, 02 and 03, shared by every test in this file.
const QString A = QStringLiteral("A");
const QString B01 = QStringLiteral("01");
const QString B02 = QStringLiteral("02");
const QString B03 = QStringLiteral("03");

// SetUp creates the three warehouses for every test. TearDown puts back the C locale, so a locale
// set by one test does not reach the next.
class ExistenciasTest : public PruebaBD {
  protected:
    void SetUp() override {
        PruebaBD::SetUp();
        // If the base setup failed fatally, the database may be unusable, so no rows are added.
        if (HasFatalFailure()) return;
        doc = std::make_unique<Documentos>(db());
        for (const QString& b : {B01, B02, B03}) doc->Bodega(b);
    }
    void TearDown() override {
        QLocale::setDefault(QLocale::c());
        PruebaBD::TearDown();
    }

    // The worked example: item A, all posted on 2025-03-10 and before.
    void Ejemplo(bool conExistencias = true) {
        // Stock in 01 builds up as follows: receipt +100, return +5 = 105, adjustment +3 −2 = 106,
        // transfer −10 = 96, then issues −25 and −15 = 56. The last figure of a voucher line is
        // the one that moves stock (25 of the 30). Warehouse 02 gets the transfer's 10. Costs run
        // 7.5 (receipt), then 7.6 (adjustment and transfer).
        doc->Item(A);
        if (conExistencias) doc->Existencia(A, B01);
        doc->Recepcion(900, "F1", "AC", F("2025-03-01 08:00:00"));
        doc->LineaRecepcion(900, "F1", 0, A, B01, 100, 7.5);
        doc->Vale(10, "DV", "AC", F("2025-03-02 09:00:00"));
        doc->LineaVale(10, 0, A, B01, 5, 5);
        doc->Ajuste(20, "AC", F("2025-03-03 10:00:00"));
        doc->LineaAjuste(20, 0, "D", A, B01, 3, 7.6);
        doc->LineaAjuste(20, 1, "C", A, B01, 2, 7.6);
        doc->Traslado(30, "AC", F("2025-03-04 11:00:00"), B01, B02);
        doc->LineaTraslado(30, 0, A, 10, 7.6);
        doc->Vale(11, "VS", "AC", F("2025-03-05 12:00:00"));
        doc->LineaVale(11, 0, A, B01, 30, 25);
        doc->Vale(12, "VS", "AC", F("2025-03-06 13:00:00"));
        doc->LineaVale(12, 0, A, B01, 15, 15);
        // Released to the warehouse, not delivered: committed only.
        doc->Vale(131, "VS", "EN", {}, QStringLiteral("almacen1"));
        doc->LineaVale(131, 0, A, B01, 6, 0);
        doc->Vale(135, "DV", "EN", {}, QStringLiteral("almacen2"));
        doc->LineaVale(135, 0, A, B01, 2, 0);
    }
    // Saldo calls the database function SaldoItem inside a statement, so tests can hold it against
    // the C++ ExistenciaFecha.
    double Saldo(const QString& item, const QString& bodega, const QDateTime& f) {
        return db().valor(QStringLiteral("SELECT SaldoItem(?, ?, ?)"), {item, bodega, f}).toDouble();
    }
    // Costo returns the QVariant unchanged, so "no cost" (NULL) stays apart from a cost of 0.
    QVariant Costo(const QString& item, const QString& bodega, const QDateTime& f) {
        return db().valor(QStringLiteral("SELECT CostoItem(?, ?, ?)"), {item, bodega, f});
    }

    std::unique_ptr<Documentos> doc;
    // A moment after every dated line of Ejemplo.
    const QDateTime despues = F("2025-03-10 00:00:00");
};

TEST_F(ExistenciasTest, WorkedExample) {
    Ejemplo();
    EXPECT_DOUBLE_EQ(ExistenciaFecha(A, B01, despues), 56);
    // The only Existencias row is in 01; 02 gets its computed stock too.
    EXPECT_DOUBLE_EQ(ExistenciaFecha(A, B02, despues), 10);
    EXPECT_DOUBLE_EQ(ExistenciaFecha(A, B03, despues), 0);
    // −6 + 2 = −4, which leaves 56 − 4 = 52 available.
    EXPECT_DOUBLE_EQ(CantidadComprometida(A, B01), -4);
    EXPECT_DOUBLE_EQ(ExistenciaFecha(A, B01, despues) + CantidadComprometida(A, B01), 52);
    EXPECT_EQ(ListaValesComprometidos(A, B01), "VS 131==> 6 (almacen1), VS 135==> 2 (almacen2)");
    EXPECT_DOUBLE_EQ(CantidadComprometida(A, B02), 0);
    EXPECT_EQ(ListaValesComprometidos(A, B02), "");
    // Codes compare without regard to case, as the windows type them.
    EXPECT_DOUBLE_EQ(ExistenciaFecha(QStringLiteral("a"), B01, despues), 56);
}

// Warehouse 02 shows its 10 in WorkedExample with a stock row only in 01. With no Existencias row
// at all, every warehouse shows 0, including in the SQL function.
TEST_F(ExistenciasTest, WithoutExistenciasRowsStockIsZeroEverywhere) {
    Ejemplo(false);
    EXPECT_DOUBLE_EQ(ExistenciaFecha(A, B01, despues), 0);
    EXPECT_DOUBLE_EQ(ExistenciaFecha(A, B02, despues), 0);
    EXPECT_DOUBLE_EQ(Saldo(A, B01, despues), 0);
    // The committed quantity does not look at Existencias.
    EXPECT_DOUBLE_EQ(CantidadComprometida(A, B01), -4);
}

// ExCatalogo has three rows here (A/01, A/02, B/03), checked at six moments, which gives 18
// comparisons. The moments include exactly the receipt's instant and one second before the
// transfer.
TEST_F(ExistenciasTest, SaldoItemAnswersWhatExistenciaFechaAnswers) {
    Ejemplo();
    doc->Existencia(A, B02);
    doc->Item(QStringLiteral("B"));
    doc->Existencia(QStringLiteral("B"), B03);
    doc->Entrada(40, "AC", F("2025-03-02 00:00:00"));
    doc->LineaEntrada(40, 0, QStringLiteral("B"), B03, 12.25, 3);
    const QDateTime momentos[] = {F("2025-02-28 00:00:00"), F("2025-03-01 08:00:00"),
                                  F("2025-03-03 10:00:00"), F("2025-03-04 10:59:59"),
                                  F("2025-03-05 12:00:00"), despues};
    int filas = 0;
    for (const QDateTime& m : momentos) {
        // Once per row of a statement, as the reports call it.
        Consulta rs = db().consulta(
            QStringLiteral(
                "SELECT CodigoItem, Bodega, SaldoItem(CodigoItem, Bodega, ?) AS Saldo FROM ExCatalogo"),
            {m});
        struct Fila {
            QString item, bodega;
            double saldo;
        };
        // All rows are collected before any ExistenciaFecha call, so the statement is read to its
        // end before other queries run.
        QList<Fila> leidas;
        while (rs.next())
            leidas.append({rs.texto(QStringLiteral("CodigoItem")), rs.texto(QStringLiteral("Bodega")),
                           rs.numero(QStringLiteral("Saldo"))});
        for (const Fila& f : leidas) {
            ++filas;
            EXPECT_DOUBLE_EQ(f.saldo, ExistenciaFecha(f.item, f.bodega, m))
                << f.item.toStdString() << "/" << f.bodega.toStdString() << " at "
                << textoFecha(m).toStdString();
        }
        // SaldoItem is also checked for 03, where A has no stock row.
        for (const QString& b : {B01, B02, B03}) EXPECT_DOUBLE_EQ(Saldo(A, b, m), ExistenciaFecha(A, b, m));
    }
    EXPECT_EQ(filas, 3 * 6);
    EXPECT_DOUBLE_EQ(Saldo(QStringLiteral("B"), B03, despues), 12.25);
    EXPECT_DOUBLE_EQ(Saldo(A, B02, despues), 10);
}

// A moment equal to a line's date includes that line: at 15:00 the stock is still 56, and at 15:30
// it is 56 − 6 = 50.
TEST_F(ExistenciasTest, TimeOfDayIsUsedAsGiven) {
    Ejemplo();
    doc->Vale(50, "VS", "AC", F("2025-03-11 15:30:00"));
    doc->LineaVale(50, 0, A, B01, 6, 6);
    EXPECT_DOUBLE_EQ(ExistenciaFecha(A, B01, F("2025-03-11 15:00:00")), 56);
    EXPECT_DOUBLE_EQ(ExistenciaFecha(A, B01, F("2025-03-11 15:30:00")), 50);
    // Each kind counts from its own date: before the transfer, 02 has nothing.
    EXPECT_DOUBLE_EQ(ExistenciaFecha(A, B02, F("2025-03-04 10:59:59")), 0);
    // One second before the transfer, 01 still holds 100 + 5 + 3 − 2 = 106.
    EXPECT_DOUBLE_EQ(ExistenciaFecha(A, B01, F("2025-03-04 10:59:59")), 106);
}

// Only AC lines move stock: 20 received − 3 from the negative entry = 17. The RE receipt, the ER
// and AN vouchers, the IN adjustment and the AN transfer are all ignored.
TEST_F(ExistenciasTest, OnlyPostedLinesCount) {
    doc->Item(A);
    doc->Existencia(A, B01);
    doc->Recepcion(1, "F1", "AC", F("2025-01-01 00:00:00"));
    doc->LineaRecepcion(1, "F1", 0, A, B01, 0, 99);  // nothing received: no stock, no cost
    doc->LineaRecepcion(1, "F1", 1, A, B01, 20, 4);
    doc->Recepcion(2, "F2", "RE", F("2025-01-01 00:00:00"));  // saved, not posted
    doc->LineaRecepcion(2, "F2", 0, A, B01, 500, 1);
    doc->Entrada(3, "AC", F("2025-01-02 00:00:00"));
    doc->LineaEntrada(3, 0, A, B01, -3, 0);              // a negative entry lowers the stock
    doc->Vale(4, "VS", "ER", F("2025-01-03 00:00:00"));  // delivery under way: neither stock nor committed
    doc->LineaVale(4, 0, A, B01, 7, 7);
    doc->Vale(5, "VS", "AN", F("2025-01-03 00:00:00"));
    doc->LineaVale(5, 0, A, B01, 8, 8);
    doc->Ajuste(6, "IN", F("2025-01-03 00:00:00"));
    doc->LineaAjuste(6, 0, "D", A, B01, 1000, 1);
    doc->Traslado(7, "AN", F("2025-01-03 00:00:00"), B01, B02);
    doc->LineaTraslado(7, 0, A, 5, 1);
    doc->Vale(8, "DV", "EN", F("2030-01-01 00:00:00"));  // committed whatever its date
    doc->LineaVale(8, 0, A, B01, 2.5, 0);
    const QDateTime f = F("2025-02-01 00:00:00");
    EXPECT_DOUBLE_EQ(ExistenciaFecha(A, B01, f), 17);
    EXPECT_DOUBLE_EQ(ExistenciaFecha(A, B02, f), 0);
    // The EN voucher commits, dated or not. A DV line alone gives +2.5, yet the listing names it
    // VS.
    EXPECT_DOUBLE_EQ(CantidadComprometida(A, B01), 2.5);  // a committed return alone is positive
    EXPECT_EQ(ListaValesComprometidos(A, B01), "VS 8==> 2.5 (admin)");  // every entry says "VS"
    // The zero-quantity receipt line at 99 gives no cost, so the cost comes from the 20 received
    // at 4.
    EXPECT_DOUBLE_EQ(CostoActual(A, B01, f), 4);
}

// 16777217 − 0.1 = 16777216.9 and 1234567.89 are both exact only in double. The EXPECT_NE proves
// the cost chosen loses precision as a float.
TEST_F(ExistenciasTest, FiguresKeepDoublePrecision) {
    doc->Item(A);
    doc->Existencia(A, B01);
    doc->Recepcion(1, "F1", "AC", F("2025-01-01 00:00:00"));
    doc->LineaRecepcion(1, "F1", 0, A, B01, 16777217, 1234567.89);  // neither fits a float
    doc->Vale(2, "VS", "AC", F("2025-01-02 00:00:00"));
    doc->LineaVale(2, 0, A, B01, 0.1, 0.1);
    const QDateTime f = F("2025-02-01 00:00:00");
    EXPECT_DOUBLE_EQ(ExistenciaFecha(A, B01, f), 16777216.9);
    EXPECT_DOUBLE_EQ(CostoActual(A, B01, f), 1234567.89);
    EXPECT_NE(double(float(1234567.89)), 1234567.89);
}

TEST_F(ExistenciasTest, CostIsThatOfTheNewestPostedLineWithACost) {
    Ejemplo();
    // Newest first: the transfer wrote 02's cost; 01's newest is the adjustment.
    EXPECT_DOUBLE_EQ(Costo(A, B01, despues).toDouble(), 7.6);
    EXPECT_DOUBLE_EQ(Costo(A, B02, despues).toDouble(), 7.6);
    // At 03-02 00:00 only the receipt of 03-01 has a cost, 7.5; before it there is none, and in 03
    // there never is.
    EXPECT_DOUBLE_EQ(Costo(A, B01, F("2025-03-02 00:00:00")).toDouble(), 7.5);
    EXPECT_TRUE(Costo(A, B01, F("2025-02-01 00:00:00")).isNull());
    EXPECT_TRUE(Costo(A, B03, despues).isNull());
    // The issues give no cost; an entry of 0 or less gives none either.
    doc->Entrada(41, "AC", F("2025-03-07 00:00:00"));
    // A zero-quantity entry with cost 99 leaves the cost at 7.6.
    doc->LineaEntrada(41, 0, A, B01, 0, 99);
    EXPECT_DOUBLE_EQ(Costo(A, B01, despues).toDouble(), 7.6);
    // A costed entry dated 03-08, newer than every earlier line, takes over at 8.25.
    doc->Entrada(42, "AC", F("2025-03-08 00:00:00"));
    doc->LineaEntrada(42, 0, A, B01, 1, 8.25);
    EXPECT_DOUBLE_EQ(Costo(A, B01, despues).toDouble(), 8.25);
    // CostoActual asks for now, whatever date it is given.
    for (const char* f : {"2000-01-01 00:00:00", "2025-03-02 00:00:00", "2099-12-31 23:59:59"})
        EXPECT_DOUBLE_EQ(CostoActual(A, B01, F(f)), 8.25) << f;
    // Where CostItem gives NULL, CostoActual answers 0.
    EXPECT_DOUBLE_EQ(CostoActual(A, B03, despues), 0);                           // no cost: 0
    EXPECT_DOUBLE_EQ(CostoActual(QStringLiteral("NOEXISTE"), B01, despues), 0);  // no catalogue row: 0
    // Costoitem is the same function.
    EXPECT_DOUBLE_EQ(db().valor(QStringLiteral("SELECT Costoitem(?, ?, ?)"), {A, B01, despues}).toDouble(),
                     8.25);
}

// Voucher 60 has no date but has a processing date in April. Each locale must give the same stock,
// cost and monthly answers; TearDown restores the default.
TEST_F(ExistenciasTest, RoutinesDoNotDependOnTheRegionalDateForm) {
    Ejemplo();
    doc->Vale(60, "VS", "IN", {}, QStringLiteral("admin"), F("2025-04-01 00:00:00"));
    for (const QLocale& l :
         {QLocale(QLocale::German, QLocale::Germany), QLocale(QLocale::English, QLocale::UnitedStates),
          QLocale(QLocale::Spanish, QLocale::Colombia)}) {
        QLocale::setDefault(l);
        EXPECT_DOUBLE_EQ(ExistenciaFecha(A, B01, despues), 56) << l.name().toStdString();
        EXPECT_DOUBLE_EQ(CostoActual(A, B02, despues), 7.6) << l.name().toStdString();
        EXPECT_TRUE(HayMovimientosMes(F("2025-04-30 00:00:00"))) << l.name().toStdString();
        EXPECT_FALSE(HayMovimientosMes(F("2025-05-31 00:00:00"))) << l.name().toStdString();
    }
}

// Any voucher counts, whatever its state, when its processing date lies between the first instant
// of the given moment's month and the moment itself. So 07-01 and 07-15 09:59:59 miss the 10:00
// voucher, 07-31 finds it, and 06-01 00:00 finds the voucher of that exact instant.
TEST_F(ExistenciasTest, HayMovimientosMesLooksAtProcessingDateOnly) {
    doc->Vale(1, "VS", "AN", {}, QStringLiteral("admin"), F("2025-06-01 00:00:00"));  // any state counts
    doc->Vale(2, "VS", "IN", {}, QStringLiteral("admin"), F("2025-07-15 10:00:00"));
    EXPECT_TRUE(HayMovimientosMes(F("2025-06-01 00:00:00")));  // exactly the first instant
    EXPECT_FALSE(HayMovimientosMes(F("2025-07-01 00:00:00")));
    EXPECT_FALSE(HayMovimientosMes(F("2025-07-15 09:59:59")));
    EXPECT_TRUE(HayMovimientosMes(F("2025-07-31 00:00:00")));
    EXPECT_FALSE(HayMovimientosMes(F("2025-08-31 00:00:00")));
}

// ExCatalogo gives one row per stock row. Here that is A in 01, with the warehouse and item
// descriptions, the stock row's location and the catalogue's fields.
TEST_F(ExistenciasTest, ExCatalogoAndEqitem) {
    Ejemplo();
    db().ejecuta(QStringLiteral("UPDATE Existencias SET Ubicacion = 'E-1' WHERE CodigoItem = 'A'"));
    Consulta rs = db().consulta(QStringLiteral("SELECT * FROM ExCatalogo WHERE CodigoItem = ?"), {A});
    ASSERT_TRUE(rs.next());
    EXPECT_EQ(rs.texto(QStringLiteral("Bodega")), B01);
    EXPECT_EQ(rs.texto(QStringLiteral("DesBodega")), "BODEGA 01");
    EXPECT_EQ(rs.texto(QStringLiteral("Descripcion")), "ITEM A");
    EXPECT_EQ(rs.texto(QStringLiteral("Ubicacion")), "E-1");
    EXPECT_EQ(rs.texto(QStringLiteral("GrupoContable")), "G1");
    EXPECT_FALSE(rs.flag(QStringLiteral("Categoria")));
    for (const char* c :
         {"Seriable", "GrupoInventarioM", "GrupoInventarioS", "GrupoInventarioD", "FechaCreacion"})
        EXPECT_GE(rs.record().indexOf(QString::fromLatin1(c)), 0) << c;
    EXPECT_FALSE(rs.next());

    // Eqitem gives NULL without equivalences. Afterwards it gives both of A's codes, Y-1 then Z-2,
    // whether they replace or not; B's code stays out.
    EXPECT_TRUE(db().valor(QStringLiteral("SELECT Eqitem(?)"), {A}).isNull());
    db().ejecuta(
        QStringLiteral("INSERT INTO Equivalencias (CodigoItem, IdxId, Equivalencia, Reemplaza) VALUES "
                       "('A', 1, 'Z-2', 0), ('A', 0, 'Y-1', 1), ('B', 0, 'X', 0)"));
    EXPECT_EQ(db().valor(QStringLiteral("SELECT Eqitem(CodigoItem) FROM Catalogo WHERE CodigoItem = ?"), {A})
                  .toString(),
              "Y-1, Z-2");
}

// The equivalent codes' stock, in a frame of labels and in a pop-up menu.
class MuestraEquivalenciasTest : public ExistenciasTest {
  protected:
    // X has equivalents E1, R (twice) and E2, and Y has E2. E1 has 1234.5 in 01 and a zero row in
    // 02. E2 has 3 in 03, and R has a stock row in 01.
    void SetUp() override {
        ExistenciasTest::SetUp();
        if (HasFatalFailure()) return;
        for (const char* i : {"X", "E1", "E2", "R", "Y"}) doc->Item(QString::fromLatin1(i));
        doc->Existencia("E1", B01);
        doc->Existencia("E1", B02);
        doc->Existencia("E2", B03);
        doc->Existencia("R", B01);
        doc->Recepcion(1, "F", "AC", F("2025-01-01 00:00:00"));
        doc->LineaRecepcion(1, "F", 0, "E1", B01, 1234.5, 1);
        doc->LineaRecepcion(1, "F", 1, "E2", B03, 3, 1);
        db().ejecuta(
            QStringLiteral("INSERT INTO Equivalencias (CodigoItem, IdxId, Equivalencia, Reemplaza) VALUES "
                           "('X', 0, 'E1', 0), ('X', 1, 'R', 1), ('X', 2, 'E2', 0), ('X', 3, 'R', NULL), "
                           "('Y', 0, 'E2', 0)"));
    }
};

// Label5(0) and Label5(1) are the header and the rule. A label is added from index 2 for each
// equivalent code and warehouse: E1/02 appears with 0,00, while R does not appear at all. Figures
// use "." for thousands and "," for decimals, and the two given labels keep their texts.
TEST_F(MuestraEquivalenciasTest, FillsLabelsFromElementTwo) {
    QFrame marco;
    QLabel cabecera(QStringLiteral("Codigo       Bodega   Cantidad"), &marco);
    cabecera.setObjectName(QStringLiteral("Label5(0)"));
    cabecera.setGeometry(0, 0, 200, 15);
    QLabel raya(QStringLiteral("-"), &marco);
    raya.setObjectName(QStringLiteral("Label5(1)"));
    raya.setGeometry(0, 15, 200, 15);
    marco.show();

    MuestraEquivalencias(QStringLiteral("X"), &marco, &cabecera);
    auto e = [&](int i) { return marco.findChild<QLabel*>(QStringLiteral("Label5(%1)").arg(i)); };
    ASSERT_TRUE(e(2) && e(3) && e(4));
    EXPECT_FALSE(e(5));
    EXPECT_EQ(e(2)->text(), "E1             01          1.234,50");
    EXPECT_EQ(e(3)->text(), "E1             02          0,00");
    EXPECT_EQ(e(4)->text(), "E2             03          3,00");
    for (int i = 2; i <= 4; ++i) EXPECT_TRUE(e(i)->isVisible()) << i;
    EXPECT_GT(e(3)->y(), e(2)->y());  // one line under the other
    EXPECT_EQ(cabecera.text(), "Codigo       Bodega   Cantidad");
    EXPECT_EQ(raya.text(), "-");

    // With no container given, the labels of the set the passed label belongs to are reused. Extra
    // ones are hidden, not removed.
    MuestraEquivalencias(QStringLiteral("Y"), nullptr, &raya);
    EXPECT_EQ(e(2)->text(), "E2             03          3,00");
    EXPECT_TRUE(e(2)->isVisible());
    EXPECT_FALSE(e(3)->isVisible());
    EXPECT_FALSE(e(4)->isVisible());

    // An item without equivalents hides every added label.
    MuestraEquivalencias(QStringLiteral("NINGUNO"), nullptr, &cabecera);
    EXPECT_FALSE(e(2)->isVisible());
}

TEST_F(MuestraEquivalenciasTest, FillsPopupMenuEntries) {
    // The entries belong to the window; the pop-up menu shows them.
    QWidget ventana;
    // The actions are named eq(n), with eq(0) the header and eq(1) a separator, and they are owned
    // by the window.
    QMenu ePop(&ventana);
    auto* cabecera = new QAction(QStringLiteral("Codigo       Bodega   Cantidad"), &ventana);
    cabecera->setObjectName(QStringLiteral("eq(0)"));
    auto* raya = new QAction(&ventana);
    raya->setSeparator(true);
    raya->setObjectName(QStringLiteral("eq(1)"));
    ePop.addActions({cabecera, raya});
    MuestraEquivalencias(QStringLiteral("X"), &ePop, cabecera);
    // Only visible, non-separator entries are collected, so the separator and hidden leftovers are
    // skipped.
    QStringList visibles;
    for (QAction* a : ePop.actions())
        if (a->isVisible() && !a->isSeparator()) visibles << a->text();
    EXPECT_EQ(visibles, QStringList({"Codigo       Bodega   Cantidad", "E1             01          1.234,50",
                                     "E1             02          0,00", "E2             03          3,00"}));
    // Showing Y after X reuses the menu: the entries X needed beyond Y's one are hidden.
    MuestraEquivalencias(QStringLiteral("Y"), &ePop, cabecera);
    visibles.clear();
    for (QAction* a : ePop.actions())
        if (a->isVisible() && !a->isSeparator()) visibles << a->text();
    EXPECT_EQ(visibles, QStringList({"Codigo       Bodega   Cantidad", "E2             03          3,00"}));
}

}  // namespace
