// Stock history work tables: one row per item and warehouse, by aggregate.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QTreeWidget>

#include "comun/Estado.h"
#include "patterns/VentanaReporte.h"
#include "platform/Reporte.h"
#include "stock/Existencias.h"
#include "stock/Extracto.h"
#include "support/BaseDatosPrueba.h"
#include "support/Documentos.h"

using namespace korva;
using korva::prueba::Documentos;
using korva::prueba::PruebaBD;

namespace {

using korva::prueba::F;

class ExtractoTest : public PruebaBD {
  protected:
    void SetUp() override {
        PruebaBD::SetUp();
        if (HasFatalFailure()) return;
        Documentos doc(db());
        lista.setSelectionMode(QAbstractItemView::MultiSelection);
        for (const char* b : {"01", "02", "03"}) {
            doc.Bodega(QString::fromLatin1(b));
            auto* fila = new QTreeWidgetItem(&lista, {QString::fromLatin1(b), QStringLiteral("BODEGA")});
            Q_UNUSED(fila);
        }
        doc.Item("A", "G1");
        doc.Item("B", "G2");
        doc.Existencia("A", "01");
        doc.Existencia("B", "03");
        doc.Recepcion(1, "F", "AC", F("2025-03-01 08:00:00"));
        doc.LineaRecepcion(1, "F", 0, "A", "01", 100, 7.5);
        doc.LineaRecepcion(1, "F", 1, "B", "03", 50, 2);
        doc.LineaRecepcion(1, "F", 2, "NOCAT", "01", 5, 9);  // not in the catalogue
        doc.Vale(2, "VS", "AC", F("2025-03-10 23:00:00"));   // on the day: counts
        doc.LineaVale(2, 0, "A", "01", 30, 25);
        doc.Vale(3, "DV", "AC", F("2025-03-11 00:05:00"));  // the next day: does not
        doc.LineaVale(3, 0, "A", "01", 5, 5);
        doc.Vale(4, "DV", "AC", F("2025-03-05 00:00:00"));
        doc.LineaVale(4, 0, "B", "03", 1, 1);
        doc.Ajuste(5, "AC", F("2025-03-06 00:00:00"));
        doc.LineaAjuste(5, 0, "C", "A", "01", 2, 7.7);  // out, with its cost row
        doc.LineaAjuste(5, 1, "D", "B", "03", 4, 2.1);
        doc.Traslado(6, "AC", F("2025-03-07 00:00:00"), "01", "02");
        doc.LineaTraslado(6, 0, "A", 10, 7.7);
        doc.Entrada(7, "AC", F("2025-03-08 00:00:00"));
        doc.LineaEntrada(7, 0, "B", "03", 6, 2.2);
        doc.Entrada(8, "IN", F("2025-03-08 00:00:00"));  // not posted
        doc.LineaEntrada(8, 0, "B", "03", 600, 99);
    }
    void Marca(std::initializer_list<const char*> bodegas) {
        lista.clearSelection();
        for (const char* b : bodegas)
            lista.findItems(QString::fromLatin1(b), Qt::MatchExactly).first()->setSelected(true);
    }
    // "Tipo Item Bodega Grupo Cantidad" rows of CG_REPEXT, sorted.
    QStringList Movimientos() {
        QStringList filas;
        Consulta rs = db().consulta(
            QStringLiteral("SELECT Tipo, CodigoItem, Bodega, GrupoContable, Cantidad FROM CG_REPEXT"));
        while (rs.next())
            filas << QStringLiteral("%1 %2 %3 %4 %5")
                         .arg(rs.texto("Tipo"), rs.texto("CodigoItem"), rs.texto("Bodega"),
                              rs.texto("GrupoContable"), TextoNumero(rs.numero("Cantidad")));
        filas.sort();
        return filas;
    }
    // "Item Bodega Costo Fecha" rows of C_REPEXT in their order.
    QStringList Costos() {
        QStringList filas;
        Consulta rs =
            db().consulta(QStringLiteral("SELECT CodigoItem, Bodega, CostoPromedio, Fecha FROM C_REPEXT"));
        while (rs.next())
            filas << QStringLiteral("%1 %2 %3 %4")
                         .arg(rs.texto("CodigoItem"), rs.texto("Bodega"),
                              TextoNumero(rs.numero("CostoPromedio")), rs.fecha("Fecha").toString("MM-dd"));
        return filas;
    }

    QTreeWidget lista;
    QCheckBox todas{QStringLiteral("Todas")};
};

TEST_F(ExtractoTest, TwoWarehousesMarked) {
    Marca({"01", "03"});
    todas.setChecked(false);
    ArmaExtracto(&lista, F("2025-03-10 08:00:00"), &todas);  // the time of day becomes 23:59:59
    // One row per catalogued item and marked warehouse: A in 01 took 100, gave
    // 25 (the issue of 23:00), 2 (an adjustment out) and 10 (the transfer's
    // sending side); the return of the next day does not count; the
    // uncatalogued item has no row.
    EXPECT_EQ(Movimientos(), QStringList({"D A 01 G1 63", "D B 03 G2 61"}));
    // The cost of each item and marked warehouse that moved, at the end of the
    // day: the newest costed line (the adjustment out of the 6th for A); the
    // uncatalogued item has its cost row.
    QStringList costos = Costos();
    costos.sort();
    EXPECT_EQ(costos, QStringList({"A 01 7.7 03-10", "B 03 2.2 03-10", "NOCAT 01 9 03-10"}));
    // The rows are the stock at the end of the day.
    for (const auto& [item, bodega] : {std::pair{"A", "01"}, std::pair{"B", "03"}})
        EXPECT_DOUBLE_EQ(
            db().valor(
                    QStringLiteral("SELECT SUM(Cantidad) FROM CG_REPEXT WHERE CodigoItem = ? AND Bodega = ?"),
                    {item, bodega})
                .toDouble(),
            ExistenciaFecha(item, bodega, F("2025-03-10 23:59:59")))
            << item;
}

TEST_F(ExtractoTest, ANegativeStockIsACreditRow) {
    Documentos doc(db());
    doc.Vale(9, "VS", "AC", F("2025-04-02 10:00:00"));
    doc.LineaVale(9, 0, "B", "03", 70, 70);
    Marca({"03"});
    ArmaExtracto(&lista, F("2025-04-30 00:00:00"), &todas);
    EXPECT_EQ(Movimientos(), QStringList({"C B 03 G2 -9"}));
}

TEST_F(ExtractoTest, TodasTakesEveryWarehouseWhateverIsMarked) {
    Marca({"03"});
    todas.setChecked(true);
    ArmaExtracto(&lista, F("2025-03-31 00:00:00"), &todas);
    // The return of the 11th counts by the end of the month.
    EXPECT_EQ(Movimientos(), QStringList({"D A 01 G1 68", "D A 02 G1 10", "D B 03 G2 61"}));
    EXPECT_TRUE(Costos().contains("A 02 7.7 03-31"));
}

TEST_F(ExtractoTest, WithoutCostsTheCostTableIsEmpty) {
    Marca({"01", "03"});
    ArmaExtracto(&lista, F("2025-03-31 00:00:00"), &todas, false);
    EXPECT_EQ(Movimientos().size(), 2);
    EXPECT_TRUE(Costos().isEmpty());
}

TEST_F(ExtractoTest, ATableOfTheSameNameOutsideTheConnectionIsLeftAlone) {
    db().ejecuta(QStringLiteral("CREATE TABLE CG_REPEXT (Marca INTEGER)"));
    db().ejecuta(QStringLiteral("INSERT INTO CG_REPEXT (Marca) VALUES (7)"));
    Marca({"01"});
    ArmaExtracto(&lista, F("2025-03-10 00:00:00"), &todas);
    ArmaExtracto(&lista, F("2025-03-10 00:00:00"), &todas);
    EXPECT_EQ(Movimientos().size(), 1);  // the connection's own table is read first
    db().ejecuta(db().esPostgres() ? QStringLiteral("DROP TABLE pg_temp.CG_REPEXT")
                                   : QStringLiteral("DROP TABLE temp.CG_REPEXT"));
    EXPECT_EQ(db().valor(QStringLiteral("SELECT Marca FROM CG_REPEXT")).toInt(), 7);
}

TEST_F(ExtractoTest, NothingMarkedGivesEmptyTables) {
    Marca({});
    ArmaExtracto(&lista, F("2025-03-31 00:00:00"), &todas);
    EXPECT_TRUE(Movimientos().isEmpty());
    EXPECT_TRUE(Costos().isEmpty());
}

TEST_F(ExtractoTest, RunningTwiceLeavesOneCopyOfEachTable) {
    Marca({"01"});
    ArmaExtracto(&lista, F("2025-03-10 00:00:00"), &todas);
    ArmaExtracto(&lista, F("2025-03-10 00:00:00"), &todas);
    EXPECT_EQ(Movimientos().size(), 1);
    EXPECT_EQ(Costos().size(), 2);
    // Tables of this connection only: another workstation's connection sees none.
    QString esquema;
    auto otra = korva::prueba::NuevaBaseDatos(&esquema);
    EXPECT_FALSE(otra->existeTabla(QStringLiteral("CG_REPEXT")));
    korva::prueba::EliminaBaseDatos(*otra, esquema);
}

// The set-based stock and cost give, for every pair and moment, what the
// routines answer one pair at a time: mid-month, a month end, before any line,
// after every line, with lines of the same moment and an unposted one.
TEST_F(ExtractoTest, SetBasedStockAndCostEqualTheRoutines) {
    Documentos doc(db());
    doc.Entrada(10, "AC", F("2025-04-03 00:00:00"));  // same moment as the transfer: entries come first
    doc.LineaEntrada(10, 0, "A", "02", 3, 8.1);
    doc.Traslado(11, "AC", F("2025-04-03 00:00:00"), "01", "02");
    doc.LineaTraslado(11, 0, "A", 4, 7.9);
    const char* const momentos[] = {"2025-02-28 23:59:59", "2025-03-06 00:00:00", "2025-03-10 23:00:00",
                                    "2025-03-31 23:59:59", "2025-04-03 00:00:00", "2026-01-01 00:00:00"};
    for (const char* m : momentos) {
        ArmaSaldosAl(db(), F(m), std::nullopt);
        int pares = 0;
        for (const char* item : {"A", "B", "NOCAT", "Z"})
            for (const char* bodega : {"01", "02", "03"}) {
                const QVariant saldo = db().valor(
                    QStringLiteral("SELECT Cantidad FROM SALDOS_AL WHERE CodigoItem = ? AND Bodega = ?"),
                    {item, bodega});
                const QVariant costo = db().valor(
                    QStringLiteral("SELECT Costo FROM COSTOS_AL WHERE CodigoItem = ? AND Bodega = ?"),
                    {item, bodega});
                const QVariant esperado =
                    db().valor(QStringLiteral("SELECT CostoItem(?, ?, ?)"), {item, bodega, F(m)});
                // SaldoItem answers 0 for an item without stock rows (NOCAT); the
                // catalogue's items are the ones compared.
                if (QByteArray(item) != "NOCAT") {
                    EXPECT_DOUBLE_EQ(saldo.toDouble(), ExistenciaFecha(item, bodega, F(m)))
                        << m << item << bodega;
                }
                EXPECT_EQ(costo.isNull(), esperado.isNull()) << m << item << bodega;
                EXPECT_DOUBLE_EQ(costo.toDouble(), esperado.toDouble()) << m << item << bodega;
                pares += saldo.isNull() ? 0 : 1;
            }
        EXPECT_EQ(db().valor(QStringLiteral("SELECT COUNT(*) FROM SALDOS_AL")).toInt(), pares) << m;
    }
    // The warehouses chosen only.
    ArmaSaldosAl(db(), F("2025-04-30 00:00:00"), QStringList{"02"});
    EXPECT_EQ(db().valor(QStringLiteral("SELECT COUNT(*) FROM SALDOS_AL WHERE Bodega <> '02'")).toInt(), 0);
    EXPECT_EQ(db().valor(QStringLiteral("SELECT Cantidad FROM SALDOS_AL WHERE CodigoItem = 'A'")).toDouble(),
              ExistenciaFecha("A", "02", F("2025-04-30 00:00:00")));
    EXPECT_EQ(db().valor(QStringLiteral("SELECT Costo FROM COSTOS_AL WHERE CodigoItem = 'A'")).toDouble(),
              8.1);
}

}  // namespace
