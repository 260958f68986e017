// The warehouse and cost reports, driven as a user drives them: INF_ALM_T
// against reference files, the formulas and the printed PDF.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDateEdit>
#include <QTreeWidget>

#include "comun/ControlReporte.h"
#include "comun/Estado.h"
#include "comun/Rutinas.h"
#include "reports/RepInformeAlmacen.h"
#include "reports/RepInformeCostos.h"
#include "support/BaseDatosPrueba.h"
#include "support/TablaTrabajo.h"
#include "support/TextoPdf.h"

using namespace korva;
using namespace korva::prueba;

namespace {

// Parses text in the form "yyyy-MM-dd HH:mm:ss", the layout every voucher time below uses; each
// voucher passes the result as both its process date and its delivery date.
QDateTime M(const char* t) {
    return QDateTime::fromString(QString::fromLatin1(t), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

// One voucher line; `despachada` is written to both Cantidad and CanDespachada, so each line
// counts as fully dispatched.
struct Linea {
    const char* item;
    const char* bodega;
    double despachada;
    double valor;
};

class RepInformeAlmacenTest : public PruebaBD {
  protected:
    // The base fixture must succeed first; after a fatal failure there is no database to fill, so
    // the rest is skipped. The vouchers below are chosen so each one is counted, or left out, by a
    // single rule.
    void SetUp() override {
        PruebaBD::SetUp();
        if (HasFatalFailure()) return;
        // Created before any report runs, so every printed report lands in informe.pdf inside the
        // test folder and `salida->texto()` can read it back.
        salida = std::make_unique<SalidaPdf>(QDir(carpeta()).filePath(QStringLiteral("informe.pdf")));
        for (const char* p :
             {"SQLInformeAlmacen.Rpt", "SQLInformeCostos.Rpt", "SQLInformeCostosDestinos.rpt"})
            ASSERT_TRUE(InstalaPlantilla(QString::fromLatin1(p), RutaReporte));
        // The period runs from midnight on 1 March to midnight on 31 March. The window opens with
        // these dates, and the voucher at 23:59:59 on the 31st must still be counted, so the end
        // day counts in full.
        db().ejecuta(QStringLiteral("UPDATE Parametros SET FechaInicialProceso = ?, FechaFinalProceso = ?"),
                     {M("2006-03-01 00:00:00"), M("2006-03-31 00:00:00")});
        db().ejecutaScript(QStringLiteral(
            "INSERT INTO Bodegas (CodigoBodega, Descripcion) VALUES ('01', 'Central'), ('02', 'Taller');"
            "INSERT INTO GrupoContable (GrupoContab, Detalle) VALUES ('G1', 'Repuestos'), ('G2', "
            "'Combustibles'), ('G3', 'Sin columna'), ('G4', 'Fuera de rango');"
            // Headings of columns 1, 2 and 4: column 3 has no row.
            "INSERT INTO InformeAlmacen (Columna, NombreColumna, Descripcion) VALUES (1, 'Repuestos', "
            "'Mina'), (2, 'Combustible', 'Flota'), (4, 'Llantas', NULL);"
            "INSERT INTO InformeAlmacenDetalle (Columna, IdxId, CuentaInventario) VALUES (1, 0, 'G1'),"
            " (2, 0, 'G2'), (17, 0, 'G4');"
            "INSERT INTO Catalogo (CodigoItem, Descripcion, GrupoContable) VALUES ('A1', 'Filtro', 'G1'),"
            " ('B1', 'ACPM', 'G2'), ('C1', 'Varios', 'G3'), ('D1', 'Otro', 'G4');"
            "INSERT INTO Destinos_T (CodigoDestino, Descripcion, Tipo, Activo) VALUES"
            " ('VQ01', 'Volqueta 1', 'MQ', 1), ('ADM', 'Oficina', 'CC', 1), ('D90', 'Planta', 'CC', 1);"
            "INSERT INTO CentroCosto_T (CentroCosto, Descripcion, Activo) VALUES ('C1', 'Mina', 1),"
            " ('C2', 'Flota', 1);"
            // VQ01 split 60/40; D90 gives 90 % in all, one share to a missing
            // cost centre; ADM has no split.
            "INSERT INTO CentroDestino (Destino, IdxId, CentroCosto, Porcentaje) VALUES ('VQ01', 0, 'C1', "
            "60),"
            " ('VQ01', 1, 'C2', 40), ('D90', 0, 'C1', 90), ('D90', 1, 'NOHAY', 10);"));
        // Counted: issues delivered from the start day's first second to the
        // end day's last one; a return (cost report only); a group in no
        // column; a column outside 1 to 16 (Valor only).
        vale("VS", "AC", "VQ01", "2006-03-01 00:00:00", {{"B1", "01", 1, 7}});
        // One voucher from two warehouses: with only 02 chosen, this voucher contributes its B1
        // line alone.
        vale("VS", "AC", "VQ01", "2006-03-02 10:00:00", {{"A1", "01", 10, 5}, {"B1", "02", 100, 2}});
        // A return: the store report leaves it out, while the cost report subtracts it.
        vale("DV", "AC", "VQ01", "2006-03-09 10:00:00", {{"A1", "01", 4, 6}});
        // The end day's last second, still inside the period.
        vale("VS", "AC", "ADM", "2006-03-31 23:59:59", {{"A1", "01", 2, 8.5}});
        // D1 belongs to group G4, which maps only to column 17, outside columns 1 to 16, so it
        // reaches Valor only.
        vale("VS", "AC", "D90", "2006-03-10 08:00:00", {{"A1", "02", 10, 10}, {"D1", "01", 3, 1}});
        // C1 belongs to group G3, which no InformeAlmacenDetalle row maps to a column.
        vale("VS", "AC", "VQ01", "2006-03-15 08:00:00", {{"C1", "01", 5, 3}});
        // Returns above the issues: D90 goes negative in the cost report.
        vale("DV", "AC", "D90", "2006-03-20 08:00:00", {{"A1", "01", 20, 10}});
        // Not counted: a transfer out, a voucher still being delivered, one
        // to a missing destination, one after the period.
        vale("TS", "AC", "VQ01", "2006-03-03 10:00:00", {{"A1", "01", 30, 5}});
        // State ER instead of AC: a voucher still being delivered.
        vale("VS", "ER", "VQ01", "2006-03-04 10:00:00", {{"A1", "01", 40, 5}});
        // NOHAY has no row in Destinos_T.
        vale("VS", "AC", "NOHAY", "2006-03-05 10:00:00", {{"A1", "01", 50, 5}});
        // Midnight on 1 April, one second past the period's last counted second.
        vale("VS", "AC", "VQ01", "2006-04-01 00:00:00", {{"A1", "01", 800, 5}});
    }
    // The PDF output is released before the base fixture tears down the database and folder.
    void TearDown() override {
        salida.reset();
        PruebaBD::TearDown();
    }

    // Inserts the header and takes its new NumeroDoc, then writes the lines with IdxId 0, 1, ...
    // in list order. Every voucher is booked by the user 'almacen1'.
    void vale(const char* transaccion, const char* estado, const char* destino, const char* entrega,
              std::initializer_list<Linea> lineas) {
        const qint64 n = db().insertaId(
            QStringLiteral("INSERT INTO MovimientoEncabezado (Transaccion, Estado, Destino, FechaProceso, "
                           "FechaEntrega, Usuario) VALUES (?, ?, ?, ?, ?, 'almacen1')"),
            {QString::fromLatin1(transaccion), QString::fromLatin1(estado), QString::fromLatin1(destino),
             M(entrega), M(entrega)},
            QStringLiteral("NumeroDoc"));
        int idx = 0;
        for (const Linea& l : lineas)
            db().ejecuta(
                QStringLiteral("INSERT INTO MovimientoDetalle (NumeroDoc, IdxId, CodigoItem, Bodega, "
                               "Cantidad, CanDespachada, Valor) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                {n, idx++, QString::fromLatin1(l.item), QString::fromLatin1(l.bodega), l.despachada,
                 l.despachada, l.valor});
    }

    // Checks exactly the listed warehouse codes in column 0 and unchecks all others, so an empty
    // list unchecks every warehouse. It only matters once Check1 is off, because the list is
    // disabled while Check1 is checked.
    static void marca(VentanaReporte& w, const QStringList& bodegas) {
        for (int i = 0; i < w.ListView1->topLevelItemCount(); ++i) {
            QTreeWidgetItem* it = w.ListView1->topLevelItem(i);
            it->setCheckState(0, bodegas.contains(it->text(0)) ? Qt::Checked : Qt::Unchecked);
        }
    }

    // The work table against a reference file of tests/reports/referencias.
    void comparaTrabajo(const char* referencia) {
        // Dumps the work table keyed by Codigo. The reference file's name is streamed on failure,
        // so a mismatch names the file.
        const QString actual = VolcadoTabla(db(), QStringLiteral("INF_ALM_T"), QStringLiteral("Codigo"));
        EXPECT_EQ(
            actual.toStdString(),
            ReferenciaEn(QStringLiteral("reports"), QString::fromLatin1(referencia), actual).toStdString())
            << referencia;
    }

    std::unique_ptr<SalidaPdf> salida;
};

// The period comes from Parametros, and the two warehouses from Bodegas.
TEST_F(RepInformeAlmacenTest, AbreConElPeriodoYTodasLasBodegas) {
    RepInformeAlmacen w;
    Conductor c(&w);
    EXPECT_EQ(w.objectName(), QStringLiteral("RepInformeAlmacen"));
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Informe de Almacén"));
    EXPECT_EQ(c.control<QDateEdit>(QStringLiteral("oFecIni"))->date(), QDate(2006, 3, 1));
    EXPECT_EQ(c.control<QDateEdit>(QStringLiteral("oFecFin"))->date(), QDate(2006, 3, 31));
    EXPECT_TRUE(c.control<QCheckBox>(QStringLiteral("Check1"))->isChecked());
    // While "all warehouses" is checked the list is disabled; unchecking Check1 enables it.
    EXPECT_FALSE(c.habilitado(QStringLiteral("ListView1")));
    EXPECT_EQ(w.ListView1->topLevelItemCount(), 2);
    c.fija(QStringLiteral("Check1"), false);
    EXPECT_TRUE(c.habilitado(QStringLiteral("ListView1")));
    EXPECT_EQ(c.texto(QStringLiteral("SSCommand1")), QStringLiteral("Ejecutar"));
    EXPECT_EQ(c.texto(QStringLiteral("SSCommand2")), QStringLiteral("Salir"));
}

TEST_F(RepInformeAlmacenTest, InformeDeAlmacenPorDestino) {
    RepInformeAlmacen w;
    Conductor c(&w);
    ASSERT_TRUE(c.pulsa(QStringLiteral("SSCommand1")));
    // No message on a clean run; on failure, the last message is printed.
    EXPECT_EQ(mensajes.cuenta(), 0) << mensajes.ultimo().toStdString();
    comparaTrabajo("InformeAlmacen_todas.txt");
    // Headings by column number: column 3 has none, column 4 its own.
    ASSERT_NE(oCr().ultimo(), nullptr);
    EXPECT_EQ(oCr().reportFileName(), RutaReporte + QStringLiteral("SQLInformeAlmacen.Rpt"));
    const QString pdf = salida->texto();
    // Both dates are printed in the form "01 marzo 2006".
    EXPECT_TRUE(pdf.contains(QStringLiteral("Desde 01 marzo 2006 hasta 31 marzo 2006"))) << pdf.toStdString();
    // Column 4's heading is printed even though column 3 has no row.
    EXPECT_TRUE(pdf.contains(QStringLiteral("Llantas"))) << pdf.toStdString();

    // One warehouse: only the lines delivered from it.
    c.fija(QStringLiteral("Check1"), false);
    // Only warehouse 02: the B1 line of 2 March and the A1 line of D90.
    marca(w, {QStringLiteral("02")});
    ASSERT_TRUE(c.pulsa(QStringLiteral("SSCommand1")));
    comparaTrabajo("InformeAlmacen_bodega02.txt");
}

// Two formulas per column for 16 columns, plus FI and FF: 16 × 2 + 2 = 34. Column n takes index
// 2(n−1) for Fn and 2(n−1)+1 for FnA, so F16A sits at index 31. A missing column gives '' for
// both, and a NULL description gives ''. FI and FF come from the dates passed in, not from
// Parametros: September shows here.
TEST_F(RepInformeAlmacenTest, LasFormulasSiguenElNumeroDeColumna) {
    InformeAlmacenStore s(db());
    const QStringList f =
        InformeAlmacenStore::Formulas(s.Encabezados(), QDate(2006, 3, 1), QDate(2006, 9, 30));
    ASSERT_EQ(f.size(), 34);
    EXPECT_EQ(f[0], QStringLiteral("F1='Repuestos'"));
    EXPECT_EQ(f[1], QStringLiteral("F1A='Mina'"));
    EXPECT_EQ(f[3], QStringLiteral("F2A='Flota'"));
    EXPECT_EQ(f[4], QStringLiteral("F3=''"));
    EXPECT_EQ(f[5], QStringLiteral("F3A=''"));
    EXPECT_EQ(f[6], QStringLiteral("F4='Llantas'"));
    EXPECT_EQ(f[7], QStringLiteral("F4A=''"));
    EXPECT_EQ(f[31], QStringLiteral("F16A=''"));
    EXPECT_EQ(f[32], QStringLiteral("FI='01 marzo 2006'"));
    EXPECT_EQ(f[33], QStringLiteral("FF='30 septiembre 2006'"));
}

// With every warehouse unchecked the run is refused with a message, and INF_ALM_T keeps the
// previous run's rows.
TEST_F(RepInformeAlmacenTest, SinBodegaElegidaNadaCambia) {
    RepInformeAlmacen w;
    Conductor c(&w);
    ASSERT_TRUE(c.pulsa(QStringLiteral("SSCommand1")));
    const QString antes = VolcadoTabla(db(), QStringLiteral("INF_ALM_T"), QStringLiteral("Codigo"));
    c.fija(QStringLiteral("Check1"), false);
    marca(w, {});
    ASSERT_TRUE(c.pulsa(QStringLiteral("SSCommand1")));
    EXPECT_EQ(mensajes.ultimo(),
              QStringLiteral("Debe escoger al menos una Bodega para poder emitir el Listado"));
    EXPECT_EQ(VolcadoTabla(db(), QStringLiteral("INF_ALM_T"), QStringLiteral("Codigo")), antes);
    // And the window runs again once a warehouse is chosen.
    marca(w, {QStringLiteral("01")});
    // Cleared so the count checks only this run.
    mensajes.limpia();
    ASSERT_TRUE(c.pulsa(QStringLiteral("SSCommand1")));
    EXPECT_EQ(mensajes.cuenta(), 0);
}

// Check2 chooses the template: off gives the report by cost centre, on gives the report by
// destination. The splits in CentroDestino drive the centre figures.
TEST_F(RepInformeAlmacenTest, InformeDeCostosPorCentroYPorDestino) {
    RepInformeCostos w;
    Conductor c(&w);
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Informe de Costos"));
    EXPECT_EQ(c.texto(QStringLiteral("Check2")), QStringLiteral("Por Destinos"));
    EXPECT_FALSE(c.control<QCheckBox>(QStringLiteral("Check2"))->isChecked());
    ASSERT_TRUE(c.pulsa(QStringLiteral("SSCommand1")));
    EXPECT_EQ(mensajes.cuenta(), 0) << mensajes.ultimo().toStdString();
    EXPECT_EQ(oCr().reportFileName(), RutaReporte + QStringLiteral("SQLInformeCostos.Rpt"));
    comparaTrabajo("InformeCostos_centros.txt");

    c.fija(QStringLiteral("Check2"), true);
    ASSERT_TRUE(c.pulsa(QStringLiteral("SSCommand1")));
    EXPECT_EQ(oCr().reportFileName(), RutaReporte + QStringLiteral("SQLInformeCostosDestinos.rpt"));
    comparaTrabajo("InformeCostos_destinos.txt");
    EXPECT_TRUE(salida->texto().contains(QStringLiteral("Informe de Costos por Destino")));

    // Destinations again, restricted to warehouse 01.
    c.fija(QStringLiteral("Check1"), false);
    marca(w, {QStringLiteral("01")});
    ASSERT_TRUE(c.pulsa(QStringLiteral("SSCommand1")));
    comparaTrabajo("InformeCostos_destinos_bodega01.txt");
}

}  // namespace
