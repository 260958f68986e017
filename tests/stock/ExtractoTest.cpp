// Stock history work tables.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QTreeWidget>

#include "Documentos.h"
#include "comun/Estado.h"
#include "patterns/VentanaReporte.h"
#include "platform/Reporte.h"
#include "stock/Existencias.h"
#include "stock/Extracto.h"
#include "support/BaseDatosPrueba.h"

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
    EXPECT_EQ(Movimientos(),
              QStringList({"C A 01 G1 -10",  // the transfer's sending row only
                           "C A 01 G1 -2",   // an adjustment out, negative
                           "C A 01 G1 -25",  // the issue of 23:00
                           "D A 01 G1 100", "D B 03 G2 1", "D B 03 G2 4", "D B 03 G2 50", "D B 03 G2 6"}));
    // Newest cost first per item; the transfer's cost belongs to 02; the
    // uncatalogued item has its cost row.
    EXPECT_EQ(Costos(), QStringList({"A 01 7.7 03-06", "A 01 7.5 03-01", "B 03 2.2 03-08", "B 03 2.1 03-06",
                                     "B 03 2 03-01", "NOCAT 01 9 03-01"}));
    // The movements add up to the stock at the end of the day.
    for (const auto& [item, bodega] : {std::pair{"A", "01"}, std::pair{"B", "03"}})
        EXPECT_DOUBLE_EQ(
            db().valor(
                    QStringLiteral("SELECT SUM(Cantidad) FROM CG_REPEXT WHERE CodigoItem = ? AND Bodega = ?"),
                    {item, bodega})
                .toDouble(),
            ExistenciaFecha(item, bodega, F("2025-03-10 23:59:59")))
            << item;
}

TEST_F(ExtractoTest, TodasTakesEveryWarehouseWhateverIsMarked) {
    Marca({"03"});
    todas.setChecked(true);
    ArmaExtracto(&lista, F("2025-03-31 00:00:00"), &todas);
    const QStringList m = Movimientos();
    EXPECT_TRUE(m.contains("D A 02 G1 10"));
    EXPECT_TRUE(m.contains("D A 01 G1 5"));  // the return of the 11th
    EXPECT_EQ(m.size(), 10);
    EXPECT_TRUE(Costos().contains("A 02 7.7 03-07"));
}

TEST_F(ExtractoTest, ATableOfTheSameNameOutsideTheConnectionIsLeftAlone) {
    db().ejecuta(QStringLiteral("CREATE TABLE CG_REPEXT (Marca INTEGER)"));
    db().ejecuta(QStringLiteral("INSERT INTO CG_REPEXT (Marca) VALUES (7)"));
    Marca({"01"});
    ArmaExtracto(&lista, F("2025-03-10 00:00:00"), &todas);
    ArmaExtracto(&lista, F("2025-03-10 00:00:00"), &todas);
    EXPECT_EQ(Movimientos().size(), 4);  // the connection's own table is read first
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
    EXPECT_EQ(Movimientos().size(), 4);
    EXPECT_EQ(Costos().size(), 3);
    // Tables of this connection only: another workstation's connection sees none.
    QString esquema;
    auto otra = korva::prueba::NuevaBaseDatos(&esquema);
    EXPECT_FALSE(otra->existeTabla(QStringLiteral("CG_REPEXT")));
    korva::prueba::EliminaBaseDatos(*otra, esquema);
}

}  // namespace
