// The stock reports driven as a user drives them: the item statement, the
// receivables, the voucher movements, the inventory balance, the monthly
// variations and the items without movement. Work tables against reference
// files of tests/reports/referencias; figures against the stock routines.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>

#include "comun/ControlReporte.h"
#include "comun/Estado.h"
#include "comun/MsgC.h"
#include "platform/Reloj.h"
#include "platform/Reporte.h"
#include "reports/RepBalance.h"
#include "reports/RepExtractoItem.h"
#include "reports/RepInformeCxC.h"
#include "reports/RepMovimientos.h"
#include "reports/RepSinMovi.h"
#include "reports/ReportesStockStore.h"
#include "reports/ResumenInventario.h"
#include "stock/Existencias.h"
#include "support/BaseDatosPrueba.h"
#include "support/Documentos.h"
#include "support/TablaTrabajo.h"
#include "support/TextoPdf.h"

using namespace korva;
using namespace korva::prueba;

namespace {

// Converts a UTF-8 literal, so that expected titles and messages with accented letters, such as
// "Reporte Ítems sin Movimiento", compare equal to the window's text; QString::fromLatin1 would
// read each multibyte letter as two characters.
QString L(const char* t) { return QString::fromUtf8(t); }

// One line of a voucher or reception. In vale, cantidad is the quantity delivered and the quantity
// asked is one more. In both helpers, valor is written into the line's Valor after the line is
// created.
struct Linea {
    const char* item;
    const char* bodega;
    double cantidad;
    double valor;
};

// Every stock report test starts from a fresh database with nine templates installed, the process
// period set to March 2026, the receivables cost centre CXC, warehouses 01 to 03, groups, cost
// centres and destinations. Each subclass calls this SetUp first and returns on a fatal failure
// before adding its own documents.
class ReportesStockTest : public PruebaBD {
  protected:
    void SetUp() override {
        PruebaBD::SetUp();
        // A failed ASSERT in the base setup only returns from that function, so setup stops here.
        // Otherwise the test would go on to build data on a database that is not ready.
        if (HasFatalFailure()) return;
        // The PDF file the reports print into. TearDown releases it before the base teardown runs.
        salida = std::make_unique<SalidaPdf>(QDir(carpeta()).filePath(QStringLiteral("reporte.pdf")));
        // An ASSERT inside the loop ends setup at the first template that cannot be installed, and
        // the streamed name tells which one.
        for (const char* p : {"SQLExtractoItem.Rpt", "SQLInformeCxC.Rpt", "SQLInformeCxCresumen.Rpt",
                              "SQLInformeCxCresumenFac.Rpt", "SQLInformeSalidas.Rpt", "SQLInformeBalance.Rpt",
                              "SQLInformeBalanceGrupo.Rpt", "SQLRepCatConMat.Rpt", "SQLRepSinMovi.Rpt"})
            ASSERT_TRUE(InstalaPlantilla(QString::fromLatin1(p), RutaReporte)) << p;
        // Both period dates are stored at midnight. ExtractoTest shows the window reading the end
        // as 23:59:59 of March 31. CuentasxCobrar names CXC as the cost centre the receivables
        // report counts.
        db().ejecuta(QStringLiteral("UPDATE Parametros SET FechaInicialProceso = ?, FechaFinalProceso = ?,"
                                    " CuentasxCobrar = 'CXC'"),
                     {F("2026-03-01 00:00:00"), F("2026-03-31 00:00:00")});
        Documentos d(db());
        d.Bodega(QStringLiteral("01"), QStringLiteral("Central"));
        d.Bodega(QStringLiteral("02"), QStringLiteral("Taller"));
        d.Bodega(QStringLiteral("03"), QStringLiteral("Patio"));
        // The contable groups carry sale percentages of 10, 20 and 0; the 10 of G1 turns 190 into
        // 209 in the billing variant. The M, S and D inventory codes '1', '10', '100' and '2',
        // '20', '200' are the ones item() derives from its gm argument.
        db().ejecutaScript(QStringLiteral(
            "INSERT INTO GrupoContable (GrupoContab, GrupoMayor, Detalle, PorcentajeVenta) VALUES"
            " ('G1', 'M1', 'Repuestos', 10), ('G2', 'M1', 'Combustibles', 20), ('G3', 'M2', 'Quietos', 0);"
            "INSERT INTO GrupoM (GrupoM, Detalle) VALUES ('1', 'Mecanicos'), ('2', 'Electricos');"
            "INSERT INTO GrupoS (GrupoS, Detalle) VALUES ('10', 'Filtros'), ('20', 'Cables');"
            "INSERT INTO GrupoD (GrupoD, Detalle) VALUES ('100', 'Aceite'), ('200', 'Cobre');"
            "INSERT INTO CentroCosto_T (CentroCosto, Descripcion, Activo) VALUES ('CXC', 'Por cobrar', 1),"
            " ('C2', 'Mina', 1);"
            "INSERT INTO Destinos_T (CodigoDestino, Descripcion, Tipo, Activo) VALUES"
            " ('D1', 'Contratista', 'CC', 1), ('D2', 'Planta', 'CC', 1);"
            // D1 half to receivables, half to the mine; D2 to the mine only.
            "INSERT INTO CentroDestino (Destino, IdxId, CentroCosto, Porcentaje) VALUES ('D1', 0, 'CXC', 50),"
            " ('D1', 1, 'C2', 50), ('D2', 0, 'C2', 100);"));
    }
    // The fixed clock set by VariacionesTest and SinMoviTest is cleared here, so that a later test
    // does not read a stale "now".
    void TearDown() override {
        salida.reset();
        FijaAhora({});
        PruebaBD::TearDown();
    }

    // Creates a catalogue item under a contable group, then derives its three inventory groups
    // from gm. For example, gm "2" gives GrupoInventarioM '2', GrupoInventarioS '20' and
    // GrupoInventarioD '200'. It also sets the creation date, which the items-without-movement
    // report counts from when an item never moved.
    void item(const char* codigo, const char* grupo, std::initializer_list<const char*> bodegas,
              const char* gm = "1", const char* creado = "2026-01-01 00:00:00") {
        Documentos(db()).Item(QLatin1String(codigo), QLatin1String(grupo));
        db().ejecuta(
            QStringLiteral("UPDATE Catalogo SET GrupoInventarioM = ?, GrupoInventarioS = ?,"
                           " GrupoInventarioD = ?, FechaCreacion = ? WHERE CodigoItem = ?"),
            {QString::fromLatin1(gm), QString::fromLatin1(gm) + QStringLiteral("0"),
             QString::fromLatin1(gm) + QStringLiteral("00"), F(creado), QString::fromLatin1(codigo)});
        // One item-and-warehouse row per warehouse listed. An item created without this helper has
        // none, which is the case SaldoInicialDeLaHistoriaSinFilaDeBodega relies on.
        for (const char* b : bodegas) Documentos(db()).Existencia(QLatin1String(codigo), QLatin1String(b));
    }

    // A voucher with its lines: the quantity asked and delivered, the unit value.
    void vale(int n, const char* trans, const char* estado, const char* entrega, const char* destino,
              std::initializer_list<Linea> lineas, const char* usuario = "admin",
              const char* proceso = nullptr, const char* documentoDos = "") {
        // The processing date is proceso if given, else the delivery date, else March 1 2026 at
        // 08:00. A null entrega passes an empty QDateTime, which makes a voucher that was never
        // delivered.
        Documentos d(db());
        d.Vale(n, QLatin1String(trans), QLatin1String(estado), entrega ? F(entrega) : QDateTime(),
               QLatin1String(usuario), F(proceso ? proceso : (entrega ? entrega : "2026-03-01 08:00:00")));
        // The destination decides the cost-centre split through CentroDestino. DocumentoDos
        // defaults to an empty string, and the Text2 filter tells that apart from 'OT-7'.
        db().ejecuta(QStringLiteral("UPDATE MovimientoEncabezado SET Destino = ?, DocumentoDos = ?,"
                                    " TipoDocumento = 'OT' WHERE NumeroDoc = ?"),
                     {QLatin1String(destino), QLatin1String(documentoDos), n});
        int i = 0;
        for (const Linea& l : lineas) {
            // The asked quantity is cantidad + 1. For example, {"A1", "01", 3, 4} asks 4 and
            // delivers 3, which lets reports by quantity asked differ from reports by quantity
            // delivered.
            d.LineaVale(n, i, QLatin1String(l.item), QLatin1String(l.bodega), l.cantidad + 1, l.cantidad);
            // The update addresses the line LineaVale just created. i is read by LineaVale first
            // and only incremented inside this statement's parameters, so both calls use the same
            // index.
            db().ejecuta(
                QStringLiteral("UPDATE MovimientoDetalle SET Valor = ? WHERE NumeroDoc = ? AND IdxId = ?"),
                {l.valor, n, i++});
        }
    }
    // The freight value defaults to 0. BalanceTest nulls it afterwards for one reception to show
    // that a NULL freight does not drop the reception.
    void recepcion(int n, const char* factura, const char* estado, const char* llegada,
                   std::initializer_list<Linea> lineas, double flete = 0) {
        Documentos d(db());
        d.Recepcion(n, QLatin1String(factura), QLatin1String(estado), F(llegada));
        // Every statement here filters on NumeroDoc and Factura together. SinMoviTest adds two
        // receptions numbered 600 that differ only by invoice, and a filter on the number alone
        // would change both.
        db().ejecuta(
            QStringLiteral(
                "UPDATE Recepciones SET ValorFleteProveedor = ? WHERE NumeroDoc = ? AND Factura = ?"),
            {flete, n, QLatin1String(factura)});
        int i = 0;
        for (const Linea& l : lineas) {
            // The line is created with its quantity and value; the Valor column is then set again
            // explicitly by the update below.
            d.LineaRecepcion(n, QLatin1String(factura), i, QLatin1String(l.item), QLatin1String(l.bodega),
                             l.cantidad, l.valor);
            db().ejecuta(
                QStringLiteral("UPDATE RecepcionesDetalle SET Valor = ? WHERE NumeroDoc = ? AND Factura = ?"
                               " AND IdxId = ?"),
                {l.valor, n, QLatin1String(factura), i++});
        }
    }

    // Dumps the table ordered by orden and compares it with the reference file of that name under
    // "reports". The file name is streamed so a failing case names its reference. The order must
    // be stable, or equal contents would dump differently.
    void compara(const QString& tabla, const QString& orden, const char* referencia) {
        const QString actual = VolcadoTabla(db(), tabla, orden);
        EXPECT_EQ(
            actual.toStdString(),
            ReferenciaEn(QStringLiteral("reports"), QString::fromLatin1(referencia), actual).toStdString())
            << referencia;
    }
    // Returns the first column of each row, trimmed, so that surrounding spaces in stored codes do
    // not enter the comparison.
    QStringList columna(const QString& sql) {
        QStringList out;
        Consulta rs = db().consulta(sql);
        while (rs.next()) out << rs.value(0).toString().trimmed();
        return out;
    }
    // Every row read before the caller asks anything else of the connection
    // (a PostgreSQL result is lost when another statement runs meanwhile).
    QList<QVariantList> filasDe(const QString& sql) {
        QList<QVariantList> out;
        Consulta rs = db().consulta(sql);
        while (rs.next()) {
            QVariantList fila;
            // Each row is copied whole, column by column, into the list before the next row is
            // read.
            for (int i = 0; i < rs.record().count(); ++i) fila << rs.value(i);
            out << fila;
        }
        return out;
    }
    // Returns an empty string when nothing was printed, so that the contains() checks fail instead
    // of reading through a null document.
    QString tabular() const { return oCr().ultimo() ? oCr().ultimo()->textoTabular() : QString(); }

    std::unique_ptr<SalidaPdf> salida;
};

// ---------------------------------------------------------------- statement

class ExtractoTest : public ReportesStockTest {
  protected:
    // Builds A1's history in warehouse 01. The reception before the period gives an opening
    // balance of 10. In March the balance then runs 10 − 3 = 7, + 1 = 8, − 2 transferred = 6, − 1
    // adjusted = 5. At 12:00 on March 10 a voucher of 1 and an entry of 1 leave it at 5. The April
    // voucher then takes it to 4.
    void SetUp() override {
        ReportesStockTest::SetUp();
        if (HasFatalFailure()) return;
        item("A1", "G1", {"01", "02"});
        db().ejecuta(
            QStringLiteral("INSERT INTO Equivalencias (CodigoItem, IdxId, Equivalencia, Reemplaza)"
                           " VALUES ('A1', 0, 'EQ-A1', 1)"));
        Documentos d(db());
        // Dated February 20, before the period, so it only counts in the opening balance.
        recepcion(500, "F1", "AC", "2026-02-20 09:00:00", {{"A1", "01", 10, 4}});
        vale(1, "VS", "AC", "2026-03-05 10:00:00", "D2", {{"A1", "01", 3, 4}});
        vale(2, "DV", "AC", "2026-03-06 10:00:00", "D2", {{"A1", "01", 1, 4}});
        // Transfer 7 moves 2 out of 01 and into 02. The second run of the test sees it arrive in
        // 02 as the only row, "BE 2".
        d.Traslado(7, QStringLiteral("AC"), F("2026-03-07 10:00:00"), QStringLiteral("01"),
                   QStringLiteral("02"));
        d.LineaTraslado(7, 0, QStringLiteral("A1"), 2, 4);
        d.Ajuste(8, QStringLiteral("AC"), F("2026-03-08 10:00:00"));
        // The adjustment line of kind "C" lowers 01 from 6 to 5, as the expected balances 7, 8, 6,
        // 5, 5, 5 show.
        d.LineaAjuste(8, 0, QStringLiteral("C"), QStringLiteral("A1"), QStringLiteral("01"), 1, 4);
        // Released, not delivered: no movement.
        vale(3, "VS", "EN", nullptr, "D2", {{"A1", "01", 4, 4}});
        // One moment, two movements: both rows show the balance after both.
        vale(4, "VS", "AC", "2026-03-10 12:00:00", "D2", {{"A1", "01", 1, 4}});
        // The entry has the same timestamp as voucher 4, so the two rows share one moment and one
        // balance.
        d.Entrada(9, QStringLiteral("AC"), F("2026-03-10 12:00:00"));
        d.LineaEntrada(9, 0, QStringLiteral("A1"), QStringLiteral("01"), 1, 4);
        // After the period's last second.
        vale(5, "VS", "AC", "2026-04-01 00:00:00", "D2", {{"A1", "01", 1, 4}});
    }
};

TEST_F(ExtractoTest, SaldoInicialYSaldoCorrienteDeLasRutinasDeStock) {
    RepExtractoItem w;
    Conductor c(&w);
    EXPECT_EQ(w.windowTitle(), L("Reporte Extracto por Item"));
    // The period's end stored at midnight is its whole day.
    EXPECT_EQ(w.fechaIni()->dateTime(), F("2026-03-01 00:00:00"));
    EXPECT_EQ(w.fechaFin()->dateTime(), F("2026-03-31 23:59:59"));
    EXPECT_FALSE(c.habilitado(QStringLiteral("SSCommand1")));
    // An equivalent code that replaces the item stands for it.
    c.llena(QStringLiteral("Text1"), QStringLiteral("EQ-A1"));
    // Typing the equivalent code replaces it in the box with the item it stands for, A1, and
    // enables Ejecutar.
    EXPECT_EQ(c.texto(QStringLiteral("Text1")), QStringLiteral("A1"));
    ASSERT_TRUE(c.habilitado(QStringLiteral("SSCommand1")));
    // Selects warehouse 01. Without a selected warehouse the run is refused, as
    // CodigoDesconocidoYSinBodega shows.
    c.clicFila(QStringLiteral("ListView1"), QStringLiteral("01"));
    ASSERT_TRUE(c.pulsa(QStringLiteral("SSCommand1")));
    EXPECT_EQ(mensajes.cuenta(), 0) << mensajes.ultimo().toStdString();
    // 10 is reception 500's quantity, the only movement before March 1.
    EXPECT_EQ(w.saldoInicial(), 10.0);
    compara(QStringLiteral("CONEXT"), QStringLiteral("Fecha, Transaccion"), "Extracto_A1_01.txt");
    // The six dated rows are vouchers 1 and 2, transfer 7, adjustment 8, voucher 4 and entry 9.
    // Voucher 3 was never delivered and voucher 5 falls after the period.
    EXPECT_EQ(columna(QStringLiteral("SELECT SALDOVA FROM CONEXT ORDER BY Fecha, Transaccion")),
              (QStringList{"7", "8", "6", "5", "5", "5"}));
    // Every balance is the stock routine's figure at the row's moment.
    const QList<QVariantList> filas = filasDe(QStringLiteral("SELECT Fecha, SALDOVA FROM CONEXT"));
    // Each row's balance is checked against two separate stock routines at that row's timestamp,
    // so the statement's running balance must agree with both.
    for (const QVariantList& fila : filas) {
        const QDateTime f = leeFecha(fila[0]);
        EXPECT_EQ(fila[1].toDouble(), ExistenciaFecha(db(), QStringLiteral("A1"), QStringLiteral("01"), f))
            << f.toString().toStdString();
        EXPECT_EQ(fila[1].toDouble(), SaldoPorJoin(db(), QStringLiteral("A1"), QStringLiteral("01"), f));
    }
    EXPECT_EQ(filas.size(), 6);
    // The whole history stays in REPEXT, the voucher after the period too.
    EXPECT_EQ(db().valor(QStringLiteral("SELECT COUNT(*) FROM REPEXT")).toInt(), 8);
    ASSERT_NE(oCr().ultimo(), nullptr);
    EXPECT_EQ(oCr().reportFileName(), RutaReporte + QStringLiteral("SQLExtractoItem.Rpt"));
    // The printed header carries the opening balance formatted by TextoSaldo, so 10.0 reads "10".
    EXPECT_TRUE(oCr().ultimo()->encabezado.contains(QStringLiteral("Saldo inicial: 10")))
        << oCr().ultimo()->encabezado.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(
        oCr().ultimo()->encabezado.contains(QStringLiteral("Desde 01 marzo 2026 hasta 31 marzo 2026")));

    // The receiving warehouse sees the transfer come in; before its history
    // starts the balance is 0.
    c.clicFila(QStringLiteral("ListView1"), QStringLiteral("02"));
    // Running again on the same window replaces CONEXT. Warehouse 02 had nothing before March, so
    // its opening balance is 0 and its only row is the transfer in.
    ASSERT_TRUE(c.pulsa(QStringLiteral("SSCommand1")));
    EXPECT_EQ(w.saldoInicial(), 0.0);
    EXPECT_EQ(columna(QStringLiteral("SELECT Transaccion || ' ' || CAST(SALDOVA AS INTEGER) FROM CONEXT")),
              (QStringList{"BE 2"}));
}

TEST_F(ExtractoTest, SoloMovimientosAntesDelPeriodo) {
    RepExtractoItem w;
    Conductor c(&w);
    // A May period: every movement falls before it, so all of them enter the opening balance and
    // none the statement.
    c.fija(QStringLiteral("oFecIni"), F("2026-05-01 00:00:00"));
    c.fija(QStringLiteral("oFecFin"), F("2026-05-31 23:59:59"));
    c.llena(QStringLiteral("Text1"), QStringLiteral("A1"));
    c.clicFila(QStringLiteral("ListView1"), QStringLiteral("01"));
    ASSERT_TRUE(c.pulsa(QStringLiteral("SSCommand1")));
    EXPECT_EQ(db().valor(QStringLiteral("SELECT COUNT(*) FROM CONEXT")).toInt(), 0);
    // 4 is the balance after voucher 5 on April 1, which now lies before the start. The line below
    // checks it against the stock routine at April 30 23:59:59.
    EXPECT_EQ(w.saldoInicial(), 4.0);
    EXPECT_EQ(w.saldoInicial(),
              ExistenciaFecha(db(), QStringLiteral("A1"), QStringLiteral("01"), F("2026-04-30 23:59:59")));
}

// An item with posted lines but no item-and-warehouse row anywhere: its
// opening balance is its history before the start, the same figure the
// balance report's stock history holds for that moment.
TEST_F(ExtractoTest, SaldoInicialDeLaHistoriaSinFilaDeBodega) {
    // Created directly instead of through item(), so Z1 gets no Existencias row.
    Documentos(db()).Item(QStringLiteral("Z1"), QStringLiteral("G1"));
    recepcion(600, "F9", "AC", "2026-02-12 09:00:00", {{"Z1", "01", 5, 4}});
    ASSERT_EQ(db().valor(QStringLiteral("SELECT COUNT(*) FROM Existencias WHERE CodigoItem = 'Z1'")).toInt(),
              0);
    RepExtractoItem w;
    Conductor c(&w);
    c.llena(QStringLiteral("Text1"), QStringLiteral("Z1"));
    c.clicFila(QStringLiteral("ListView1"), QStringLiteral("01"));
    ASSERT_TRUE(c.pulsa(QStringLiteral("SSCommand1")));
    EXPECT_EQ(mensajes.cuenta(), 0) << mensajes.ultimo().toStdString();
    // The opening balance comes from the reception history alone: 5 received on February 12.
    EXPECT_EQ(w.saldoInicial(), 5.0);
    ASSERT_NE(oCr().ultimo(), nullptr);
    EXPECT_TRUE(oCr().ultimo()->encabezado.contains(QStringLiteral("Saldo inicial: 5")))
        << oCr().ultimo()->encabezado.join(QLatin1Char('|')).toStdString();
    // No item-and-warehouse row: nothing dated in the statement.
    EXPECT_EQ(db().valor(QStringLiteral("SELECT COUNT(*) FROM CONEXT")).toInt(), 0);
    // The statement window is closed before the balance window runs in the same test.
    w.close();

    RepBalance b;
    Conductor cb(&b);
    // The balance runs with its default period and all warehouses. CG_REPEXT must hold the same 5
    // for Z1 in 01 that the statement used as its opening.
    ASSERT_TRUE(cb.pulsa(QStringLiteral("SSCommand1")));
    EXPECT_EQ(db().valor(QStringLiteral("SELECT Cantidad FROM CG_REPEXT WHERE CodigoItem = 'Z1'"
                                        " AND Bodega = '01'"))
                  .toDouble(),
              5.0);
}

TEST_F(ExtractoTest, CodigoDesconocidoYSinBodega) {
    RepExtractoItem w;
    Conductor c(&w);
    // A quote is a character of the code, nothing more.
    c.llena(QStringLiteral("Text1"), QStringLiteral("X'1"));
    // The quoted code finds no item, so Ejecutar stays disabled and the notice below is shown.
    EXPECT_FALSE(c.habilitado(QStringLiteral("SSCommand1")));
    ASSERT_NE(AvisoDe(&w), nullptr);
    EXPECT_EQ(AvisoDe(&w)->MsgText->text(), L("Codigo no localizado, verifique"));
    // A valid code with no warehouse selected: the run is refused and CONEXT is never created.
    c.llena(QStringLiteral("Text1"), QStringLiteral("A1"));
    ASSERT_TRUE(c.pulsa(QStringLiteral("SSCommand1")));
    EXPECT_EQ(mensajes.ultimo(), L("Debe escoger al menos una Bodega para poder emitir el Listado"));
    EXPECT_FALSE(db().existeTabla(QStringLiteral("CONEXT")));
}

// TextoSaldo drops trailing zeros and rounds to two decimals: 2.5 gives "2.5" and 1234.567 gives
// "1234.57". 1e7 + 0.004 rounds to a whole number and prints as "10000000", without an exponent.
TEST(ExtractoSaldo, FormulaSI) {
    const struct {
        double saldo;
        const char* texto;
    } casos[] = {
        {0, "0"}, {10, "10"}, {2.5, "2.5"}, {1234.567, "1234.57"}, {-3.1, "-3.1"}, {1e7 + 0.004, "10000000"}};
    for (const auto& k : casos)
        EXPECT_EQ(RepExtractoItem::TextoSaldo(k.saldo), QLatin1String(k.texto)) << k.saldo;
}

// ---------------------------------------------------------------- receivables

class CxCTest : public ReportesStockTest {
  protected:
    // A1 sits in G1 (10 %) and B1 in G2 (20 %). Every counted voucher goes to D1, half of whose
    // cost goes to CXC.
    void SetUp() override {
        ReportesStockTest::SetUp();
        if (HasFatalFailure()) return;
        item("A1", "G1", {"01"});
        item("B1", "G2", {"01"});
        // 1 at 10 and 9 at 20: 190 delivered.
        vale(1, "VS", "AC", "2026-03-02 10:00:00", "D1", {{"A1", "01", 1, 10}, {"A1", "01", 9, 20}});
        // Delivered at 23:30 on March 31, still inside the widened period. Its ZZ line names an
        // item with no catalogue row.
        vale(2, "VS", "AC", "2026-03-31 23:30:00", "D1", {{"B1", "01", 5, 3}, {"ZZ", "01", 2, 1}});
        vale(3, "DV", "AC", "2026-03-03 10:00:00", "D1", {{"A1", "01", 2, 10}});
        // Not counted: another cost centre, not posted, after the period.
        vale(4, "VS", "AC", "2026-03-04 10:00:00", "D2", {{"A1", "01", 7, 10}});
        vale(5, "VS", "ER", "2026-03-04 10:00:00", "D1", {{"A1", "01", 7, 10}});
        vale(6, "VS", "AC", "2026-04-01 00:00:00", "D1", {{"A1", "01", 7, 10}});
    }
};

TEST_F(CxCTest, ListadoResumidoYFacturar) {
    RepInformeCxC w;
    Conductor c(&w);
    EXPECT_EQ(w.windowTitle(), L("Informe de Cuentas por Cobrar"));
    EXPECT_TRUE(w.Option1->isChecked());
    EXPECT_EQ(c.texto(QStringLiteral("Option2")), QStringLiteral("Facturar"));
    EXPECT_EQ(c.texto(QStringLiteral("Check2")), QStringLiteral("Resumido"));
    // Default choices: the detailed listing with its own template.
    ASSERT_TRUE(c.pulsa(QStringLiteral("SSCommand1")));
    EXPECT_EQ(mensajes.cuenta(), 0) << mensajes.ultimo().toStdString();
    EXPECT_EQ(oCr().reportFileName(), RutaReporte + QStringLiteral("SQLInformeCxC.Rpt"));
    compara(QStringLiteral("INF_CXC"), QStringLiteral("NumeroDoc, CodigoItem, CanDespachada"),
            "CxC_detalle.txt");

    // "Resumido" switches to the summary template and regroups INF_CXC by transaction and item.
    c.fija(QStringLiteral("Check2"), true);
    ASSERT_TRUE(c.pulsa(QStringLiteral("SSCommand1")));
    EXPECT_EQ(oCr().reportFileName(), RutaReporte + QStringLiteral("SQLInformeCxCresumen.Rpt"));
    compara(QStringLiteral("INF_CXC"), QStringLiteral("Transaccion, CodigoItem"), "CxC_resumen.txt");
    // Quantity times the weighted value is what was delivered.
    EXPECT_EQ(
        db().valor(QStringLiteral("SELECT Valor FROM INF_CXC WHERE CodigoItem = 'A1' AND Transaccion = 'VS'"))
            .toDouble(),
        19.0);

    // "Facturar" whatever "Resumido" shows; the unknown item is left out.
    c.fija(QStringLiteral("Option2"), true);
    ASSERT_TRUE(c.pulsa(QStringLiteral("SSCommand1")));
    EXPECT_EQ(oCr().reportFileName(), RutaReporte + QStringLiteral("SQLInformeCxCresumenFac.Rpt"));
    compara(QStringLiteral("INF_CXC"), QStringLiteral("Transaccion, CodigoItem"), "CxC_facturar.txt");
    // G1's PorcentajeVenta of 10 applied to 190 gives 190 × 1.10 = 209, printed with a decimal
    // comma.
    EXPECT_TRUE(tabular().contains(QStringLiteral("209,00"))) << tabular().toStdString();  // 190 and 10 %
    c.fija(QStringLiteral("Check2"), false);
    ASSERT_TRUE(c.pulsa(QStringLiteral("SSCommand1")));
    EXPECT_EQ(oCr().reportFileName(), RutaReporte + QStringLiteral("SQLInformeCxCresumenFac.Rpt"));
}

// ---------------------------------------------------------------- movements

class MovimientosTest : public ReportesStockTest {
  protected:
    // Users ana and luis issue the vouchers. A1 is in inventory group 1 and B1 in group 2.
    // Delivery and processing dates straddle the period's edges, so the delivery-date and
    // processing-date runs pick different vouchers.
    void SetUp() override {
        ReportesStockTest::SetUp();
        if (HasFatalFailure()) return;
        db().ejecutaScript(
            QStringLiteral("INSERT INTO Usuarios_T (Login, Descripcion) VALUES ('ana', 'ANA'),"
                           " ('luis', 'LUIS');"));
        item("A1", "G1", {"01", "02"}, "1");
        item("B1", "G2", {"01"}, "2");
        // Delivered at the period's first second but processed on February 27. Its second document
        // OT-7 is the one the Text2 filter searches for.
        vale(1, "VS", "AC", "2026-03-01 00:00:00", "D1", {{"A1", "01", 3, 4}}, "ana", "2026-02-27 09:00:00",
             "OT-7");
        vale(2, "DV", "AC", "2026-03-31 23:59:59", "D2", {{"B1", "01", 1, 5}}, "luis", "2026-03-31 08:00:00");
        vale(3, "TS", "AC", "2026-03-15 10:00:00", "D1", {{"A1", "02", 2, 4}, {"B1", "01", 6, 5}}, "ana",
             "2026-03-15 09:00:00");
        // Entered, never delivered: only a run by processing date with state IN finds it.
        vale(4, "VS", "IN", nullptr, "D1", {{"A1", "01", 9, 4}}, "ana", "2026-03-31 18:00:00");
        // Processed on March 31 but delivered on April 1, so a run by delivery date leaves it out.
        vale(5, "VS", "AC", "2026-04-01 00:00:00", "D1", {{"A1", "01", 1, 4}}, "ana", "2026-03-31 23:00:00");
    }
    // One "number item" string per INF_SAL line, ordered. For example, voucher 3 gives "3 A1" and
    // "3 B1".
    QStringList filas() {
        return columna(
            QStringLiteral("SELECT CAST(NumeroDoc AS VARCHAR(10)) || ' ' || CodigoItem FROM INF_SAL"
                           " ORDER BY NumeroDoc, CodigoItem"));
    }
};

TEST_F(MovimientosTest, AmbasVariantes) {
    RepMovimientos w;
    Conductor c(&w);
    EXPECT_EQ(w.windowTitle(), L("Reporte Movimientos"));
    EXPECT_EQ(c.texto(QStringLiteral("Combo1")), QStringLiteral("TODAS"));
    EXPECT_EQ(c.texto(QStringLiteral("Combo2")), QStringLiteral("TODOS"));
    EXPECT_EQ(c.texto(QStringLiteral("Text1")), QStringLiteral("TODOS"));
    EXPECT_EQ(c.texto(QStringLiteral("Text2")), QStringLiteral("NINGUNO"));
    EXPECT_EQ(c.texto(QStringLiteral("Combo8")), QStringLiteral("AC"));
    EXPECT_EQ(c.texto(QStringLiteral("SSCommand2")), QStringLiteral("Salida"));
    // The inventory groups show code and name.
    EXPECT_EQ(w.filtro(QStringLiteral("Combo5"))->itemText(1), QStringLiteral("1     Mecanicos"));
    ASSERT_TRUE(c.pulsa(QStringLiteral("SSCommand1")));
    EXPECT_EQ(mensajes.cuenta(), 0) << mensajes.ultimo().toStdString();
    EXPECT_EQ(oCr().reportFileName(), RutaReporte + QStringLiteral("SQLInformeSalidas.Rpt"));
    // The default run by delivery date with state AC keeps vouchers 1, 2 and 3. Voucher 4 is IN
    // and voucher 5 is delivered in April.
    compara(QStringLiteral("INF_SAL"), QStringLiteral("NumeroDoc, CodigoItem"), "Movimientos_entrega.txt");
    // By processing date, whole days, the quantity asked; entered vouchers with state "IN".
    c.fija(QStringLiteral("Check2"), true);
    ASSERT_TRUE(c.pulsa(QStringLiteral("SSCommand1")));
    compara(QStringLiteral("INF_SAL"), QStringLiteral("NumeroDoc, CodigoItem"), "Movimientos_proceso.txt");
    c.fija(QStringLiteral("Combo8"), QStringLiteral("IN"));
    ASSERT_TRUE(c.pulsa(QStringLiteral("SSCommand1")));
    // With state IN only voucher 4 remains, found through its processing date of March 31.
    EXPECT_EQ(filas(), (QStringList{"4 A1"}));
}

// Each case starts from a fresh window, so only one filter differs from the defaults. The
// unfiltered run gives 1 A1, 2 B1, 3 A1 and 3 B1.
TEST_F(MovimientosTest, CadaFiltro) {
    const struct {
        const char* control;
        QVariant valor;
        QStringList esperadas;
    } casos[] = {
        {"Combo1", QStringLiteral("DV"), {"2 B1"}},
        {"Combo1", QStringLiteral("todas"), {}},  // exact: another case is a value
        {"Combo2", QStringLiteral("ana"), {"1 A1", "3 A1", "3 B1"}},
        {"Combo3", QStringLiteral("D2"), {"2 B1"}},
        {"Combo4", 1, {"1 A1", "3 A1"}},  // G1
        {"Combo5", 2, {"2 B1", "3 B1"}},  // group 2, by its code
        {"Combo6", QStringLiteral("10"), {"1 A1", "3 A1"}},
        {"Combo7", 2, {"2 B1", "3 B1"}},
        {"Text1", QStringLiteral("B1"), {"2 B1", "3 B1"}},
        {"Text1", QString(), {}},
        {"Text2", QStringLiteral("OT-7"), {"1 A1"}},
        {"Text2", QString(), {"2 B1", "3 A1", "3 B1"}},
    };
    // A new RepMovimientos per case keeps one case's filter from carrying into the next.
    for (const auto& k : casos) {
        RepMovimientos w;
        Conductor c(&w);
        c.fija(QLatin1String(k.control), k.valor);
        ASSERT_TRUE(c.pulsa(QStringLiteral("SSCommand1")));
        EXPECT_EQ(filas(), k.esperadas) << k.control << " " << k.valor.toString().toStdString();
    }
    // Two warehouses chosen of three; none chosen refuses the run.
    RepMovimientos w;
    Conductor c(&w);
    // Unchecking "all warehouses" with none selected is refused with the message.
    c.fija(QStringLiteral("Check1"), false);
    ASSERT_TRUE(c.pulsa(QStringLiteral("SSCommand1")));
    EXPECT_EQ(mensajes.ultimo(), L("Debe escoger al menos una Bodega para poder emitir el Listado"));
    c.clicFila(QStringLiteral("ListView1"), QStringLiteral("02"));
    // The Control modifier adds 03 to the selection instead of replacing 02. 03 has no lines, so
    // only voucher 3's A1, taken from 02, remains.
    c.clicFila(QStringLiteral("ListView1"), QStringLiteral("03"), Qt::ControlModifier);
    ASSERT_TRUE(c.pulsa(QStringLiteral("SSCommand1")));
    EXPECT_EQ(filas(), (QStringList{"3 A1"}));
}

// ---------------------------------------------------------------- balance

class BalanceTest : public ReportesStockTest {
  protected:
    // Traced for G1: the opening is 20 at 5 = 100. The March reception is 90 at 10 = 900, plus 100
    // freight, = 1000. The transfer moves 80, the return is 10, the issue is 40, and adjustment
    // "C" takes 10. That closes at 100 + 1000 + 80 + 10 − 40 − 80 − 10 = 1060.
    void SetUp() override {
        ReportesStockTest::SetUp();
        if (HasFatalFailure()) return;
        item("A1", "G1", {"01", "02"});
        item("B1", "G2", {"01", "02"});
        item("C1", "G3", {"01"});
        Documentos d(db());
        // Before the period: opening stock of A1 (20 at 5) in 01.
        recepcion(400, "F0", "AC", "2026-02-10 10:00:00", {{"A1", "01", 20, 5}});
        // 900 at net price plus 100 freight on line 0's group.
        recepcion(500, "F1", "AC", "2026-03-03 10:00:00", {{"A1", "01", 90, 10}}, 100);
        // A reception without freight still counts.
        recepcion(501, "F1", "AC", "2026-03-04 10:00:00", {{"B1", "01", 10, 7}});
        // The NULL freight checks that reception 501's B1 still enters G2 with its 70.
        db().ejecuta(
            QStringLiteral("UPDATE Recepciones SET ValorFleteProveedor = NULL WHERE NumeroDoc = 501"));
        // 01 -> 02, 8 at 10.
        d.Traslado(7, QStringLiteral("AC"), F("2026-03-07 10:00:00"), QStringLiteral("01"),
                   QStringLiteral("02"));
        d.LineaTraslado(7, 0, QStringLiteral("A1"), 8, 10);
        // Sets the transfer line's value to 10, so 8 units move 80.
        db().ejecuta(QStringLiteral("UPDATE TrasBodegaDetalle SET Valor = 10 WHERE NumeroDoc = 7"));
        // Entries: one posted (counted), one only entered (not).
        d.Entrada(8, QStringLiteral("AC"), F("2026-03-08 10:00:00"));
        d.LineaEntrada(8, 0, QStringLiteral("B1"), QStringLiteral("02"), 3, 2);
        // State IN: entered but not posted, so its 50 units are not counted.
        d.Entrada(9, QStringLiteral("IN"), F("2026-03-08 10:00:00"));
        d.LineaEntrada(9, 0, QStringLiteral("B1"), QStringLiteral("02"), 50, 2);
        // Sets the line value of both entries to 2.
        db().ejecuta(QStringLiteral("UPDATE TrasladosDetalle SET Valor = 2"));
        vale(1, "VS", "AC", "2026-03-31 23:59:59", "D2", {{"A1", "01", 4, 10}});
        vale(2, "DV", "AC", "2026-03-09 10:00:00", "D2", {{"A1", "01", 1, 10}});
        d.Ajuste(3, QStringLiteral("AC"), F("2026-03-10 10:00:00"));
        d.LineaAjuste(3, 0, QStringLiteral("D"), QStringLiteral("B1"), QStringLiteral("01"), 2, 7);
        d.LineaAjuste(3, 1, QStringLiteral("C"), QStringLiteral("A1"), QStringLiteral("01"), 1, 10);
        // Each adjustment line's Valor is set to its ValorSegundaMoneda.
        db().ejecuta(QStringLiteral("UPDATE AjustesDetalle SET Valor = ValorSegundaMoneda"));
    }
};

TEST_F(BalanceTest, TodasYUnaBodega) {
    RepBalance w;
    Conductor c(&w);
    EXPECT_EQ(w.windowTitle(), L("Balance de Inventarios"));
    EXPECT_EQ(c.control<QDateTimeEdit>(QStringLiteral("xFecIni"))->date(), QDate(2026, 3, 1));
    EXPECT_TRUE(c.control<QCheckBox>(QStringLiteral("Check1"))->isChecked());
    ASSERT_TRUE(c.pulsa(QStringLiteral("SSCommand1")));
    EXPECT_EQ(mensajes.cuenta(), 0) << mensajes.ultimo().toStdString();
    compara(QStringLiteral("INFBALFINAL_T"), QStringLiteral("GrupoContab"), "Balance_todas.txt");
    // CO for G1 is the March reception at net price plus its freight: 900 + 100.
    EXPECT_EQ(db().valor(QStringLiteral("SELECT CO FROM INFBALFINAL_T WHERE GrupoContab = 'G1'")).toDouble(),
              1000.0);
    EXPECT_EQ(oCr().reportFileName(), RutaReporte + QStringLiteral("SQLInformeBalance.Rpt"));
    // "Guardar PDF" proposes it under the template's name.
    EXPECT_EQ(oCr().ultimo()->nombreArchivo(), QStringLiteral("InformeBalance.pdf"));
    // The template: opening value (20 at 5) and closing value per group.
    const QString t = tabular();
    EXPECT_TRUE(t.contains(
        QStringLiteral("G1\tRepuestos\t100,00\t1.000,00\t80,00\t10,00\t0,00\t40,00\t80,00\t10,00\t1.060,00")))
        << t.toStdString();

    // Warehouse 01 only: the transfer's leaving side; major groups.
    c.fija(QStringLiteral("Check1"), false);
    ASSERT_TRUE(c.pulsa(QStringLiteral("SSCommand1")));
    // With "all warehouses" off and nothing selected, the balance gives its own shorter message.
    EXPECT_EQ(mensajes.ultimo(), L("Debe escoger al menos una Bodega"));
    c.clicFila(QStringLiteral("ListView1"), QStringLiteral("01"));
    // Check2 groups by major group, which switches the template to SQLInformeBalanceGrupo.
    c.fija(QStringLiteral("Check2"), true);
    ASSERT_TRUE(c.pulsa(QStringLiteral("SSCommand1")));
    compara(QStringLiteral("INFBALFINAL_T"), QStringLiteral("GrupoContab"), "Balance_bodega01.txt");
    EXPECT_EQ(oCr().reportFileName(), RutaReporte + QStringLiteral("SQLInformeBalanceGrupo.Rpt"));
    // With only 01 selected, the stock history in CG_REPEXT holds no other warehouse.
    EXPECT_EQ(columna(QStringLiteral("SELECT DISTINCT Bodega FROM CG_REPEXT")), (QStringList{"01"}));
}

// ---------------------------------------------------------------- monthly variations

class VariacionesTest : public ReportesStockTest {
  protected:
    // History runs from June 2025. The clock is fixed at February 15 2026 and the period start
    // moved to December 17 2025, so the twelve columns run from December to November. Months from
    // March on have not begun and hold 0.
    void SetUp() override {
        ReportesStockTest::SetUp();
        if (HasFatalFailure()) return;
        item("A1", "G1", {"01", "02"});
        item("B1", "G2", {"01"});
        Documentos d(db());
        recepcion(400, "F0", "AC", "2025-06-10 10:00:00", {{"A1", "01", 20, 5}});
        recepcion(401, "F0", "AC", "2025-12-10 10:00:00", {{"A1", "01", 10, 8}, {"B1", "01", 4, 3}});
        vale(1, "VS", "AC", "2025-12-20 10:00:00", "D2", {{"A1", "01", 5, 6}});
        // January is quiet: no voucher processed, the stock still held.
        d.Ajuste(2, QStringLiteral("AC"), F("2026-02-03 10:00:00"));
        d.LineaAjuste(2, 0, QStringLiteral("D"), QStringLiteral("A1"), QStringLiteral("01"), 5, 9);
        vale(3, "VS", "AC", "2026-02-05 10:00:00", "D2", {{"B1", "01", 1, 3}});
        d.Traslado(7, QStringLiteral("AC"), F("2026-02-07 10:00:00"), QStringLiteral("01"),
                   QStringLiteral("02"));
        d.LineaTraslado(7, 0, QStringLiteral("A1"), 2, 7.5);
        // Ahora() now returns this moment. TearDown clears it.
        FijaAhora(F("2026-02-15 12:00:00"));
        db().ejecuta(QStringLiteral("UPDATE Parametros SET FechaInicialProceso = ?"),
                     {F("2025-12-17 00:00:00")});
    }
};

TEST_F(VariacionesTest, DoceMesesDesdeDiciembre) {
    ResumenInventario w;
    Conductor c(&w);
    EXPECT_EQ(w.windowTitle(), L("Resumen Inventario"));
    // This window has no "all warehouses" check, so warehouses are chosen only from the list.
    EXPECT_FALSE(c.existe(QStringLiteral("Check1")));
    // No warehouse: the message, no question.
    ASSERT_TRUE(c.pulsa(QStringLiteral("SSCommand1")));
    EXPECT_EQ(mensajes.textos(), (QStringList{"Debe Escoger al Menos Una Bodega"}));
    mensajes.limpia();
    c.clicFila(QStringLiteral("ListView1"), QStringLiteral("01"));
    c.clicFila(QStringLiteral("ListView1"), QStringLiteral("02"), Qt::ControlModifier);
    // The answer is queued before the click, so the confirmation that appears is answered Yes
    // without a dialog staying open.
    mensajes.responde(QMessageBox::Yes);
    ASSERT_TRUE(c.pulsa(QStringLiteral("SSCommand1")));
    ASSERT_GE(mensajes.cuenta(), 1);
    EXPECT_EQ(mensajes.textos().first(),
              L("Esta seguro de ejecutar el proceso \r\nEsto puede demorar varios minutos"));
    // The question was the only message shown, so the run raised no error.
    EXPECT_EQ(mensajes.cuenta(), 1) << mensajes.ultimo().toStdString();
    compara(QStringLiteral("CATCONMES"), QStringLiteral("CodigoItem, Bodega"), "Variaciones_dic.txt");
    // Each begun month's value is the stock routines' cost times stock at its end.
    const QList<QDate> fines = ReportesStockStore::FinesDeMes(QDate(2025, 12, 17));
    const QList<QVariantList> filas = filasDe(QStringLiteral(
        "SELECT CodigoItem, Bodega, C1, C2, C3, C4, C5, C6, C7, C8, C9, C10, C11, C12 FROM CATCONMES"));
    // Three rows: A1 in 01, A1 in 02 (from the February transfer) and B1 in 01.
    EXPECT_EQ(filas.size(), 3);
    for (const QVariantList& fila : filas) {
        const QString it = fila[0].toString().trimmed();
        const QString b = fila[1].toString().trimmed();
        for (int k = 0; k < 12; ++k) {
            const QDateTime fin(fines[k], QTime(23, 59, 59));
            // addDays(1 − day) moves back to the first of that month. For example, March 31
            // becomes March 1, which is after February 15, so March expects 0. February 1 is not
            // after February 15, so February expects cost times stock at February 28 23:59:59.
            const double esperado =
                fines[k].addDays(1 - fines[k].day()) > QDate(2026, 2, 15)
                    ? 0.0
                    : CostoPorJoin(db(), it, b, fin).toDouble() * ExistenciaFecha(db(), it, b, fin);
            EXPECT_DOUBLE_EQ(fila[2 + k].toDouble(), esperado) << it.toStdString() << b.toStdString() << k;
        }
    }
    // Twelve month captions starting at the start date's month: F1 is DIC, F10 is SEP and F12 is
    // NOV.
    EXPECT_EQ(ReportesStockStore::FormulasMeses(QDate(2025, 12, 17)).first(), QStringLiteral("F1='DIC'"));
    EXPECT_EQ(ReportesStockStore::FormulasMeses(QDate(2025, 12, 17)).at(9), QStringLiteral("F10='SEP'"));
    EXPECT_EQ(ReportesStockStore::FormulasMeses(QDate(2025, 12, 17)).last(), QStringLiteral("F12='NOV'"));
    EXPECT_EQ(oCr().reportFileName(), RutaReporte + QStringLiteral("SQLRepCatConMat.Rpt"));
    EXPECT_TRUE(tabular().contains(QStringLiteral("DIC\tENE\tFEB"))) << tabular().toStdString();

    // "No" leaves the last run's table as it was.
    const QString antes =
        VolcadoTabla(db(), QStringLiteral("CATCONMES"), QStringLiteral("CodigoItem, Bodega"));
    // A new start date with the question answered No must leave CATCONMES as the last run wrote
    // it.
    c.fija(QStringLiteral("xFecIni"), QDate(2026, 1, 1));
    mensajes.limpia();
    mensajes.responde(QMessageBox::No);
    ASSERT_TRUE(c.pulsa(QStringLiteral("SSCommand1")));
    EXPECT_EQ(VolcadoTabla(db(), QStringLiteral("CATCONMES"), QStringLiteral("CodigoItem, Bodega")), antes);
}

// ---------------------------------------------------------------- items without movement

class SinMoviTest : public ReportesStockTest {
  protected:
    // The clock is fixed at June 30 2026 12:00. N1, created on January 1, has then gone 180 days
    // without movement. Q1 lives only in 03, which the test never selects.
    void SetUp() override {
        ReportesStockTest::SetUp();
        if (HasFatalFailure()) return;
        FijaAhora(F("2026-06-30 12:00:00"));
        item("N1", "G1", {"01"}, "1", "2026-01-01 08:00:00");  // never moved: from its creation
        item("V1", "G1", {"01"});                              // a delivery only
        item("R1", "G1", {"01", "02"});                        // a reception only, two warehouses
        item("RV", "G2", {"01"}, "2");                         // delivery not later than the arrival
        item("VR", "G2", {"01"}, "2");                         // delivery later than the arrival
        item("Q1", "G3", {"03"});                              // only in a warehouse not chosen
        vale(1, "VS", "AC", "2026-05-01 09:00:00", "D2", {{"V1", "01", 1, 2}, {"RV", "01", 1, 2}});
        // Moves voucher 1's delivery back to February 1. That makes V1's last delivery voucher 2
        // on May 1, and makes RV's delivery earlier than its April arrival.
        db().ejecuta(QStringLiteral("UPDATE MovimientoEncabezado SET FechaEntrega = ? WHERE NumeroDoc = 1"),
                     {F("2026-02-01 09:00:00")});
        vale(2, "VS", "AC", "2026-05-01 09:00:00", "D2", {{"V1", "01", 1, 2}});
        vale(3, "VS", "AC", "2026-06-01 09:00:00", "D2", {{"VR", "01", 1, 2}});
        // Not movement: a voucher not delivered, an annulled reception.
        vale(4, "VS", "EN", nullptr, "D2", {{"N1", "01", 1, 2}});
        recepcion(600, "A", "AC", "2026-04-01 10:00:00",
                  {{"R1", "01", 10, 3}, {"RV", "01", 5, 4}, {"VR", "01", 5, 4}});
        // An invoice B under the same number 600, whose line is then moved to item N9. VR's June
        // 20 arrival therefore never counts, and its reception stays April 1.
        recepcion(600, "B", "AC", "2026-06-20 10:00:00", {{"VR", "01", 0, 4}});
        db().ejecuta(QStringLiteral(
            "UPDATE RecepcionesDetalle SET CodigoItem = 'N9' WHERE NumeroDoc = 600 AND Factura = 'B'"));
        // Annulled with state AN, so N1 still has no movement.
        recepcion(601, "C", "AN", "2026-06-25 10:00:00", {{"N1", "01", 4, 3}});
        // Gives R1 stock in warehouse 02, from which R1 gets a row for 02 beside its row for 01.
        recepcion(602, "D", "AC", "2026-03-01 10:00:00", {{"R1", "02", 6, 5}, {"VR", "01", 1, 4}});
    }
};

// Each range box is followed by the caption of what it counts.
TEST_F(SinMoviTest, CadaRangoSeguidoDeNumeroDeDias) {
    RepSinMovi w;
    Conductor c(&w);
    for (const char* caja : {"Text1", "Text2"}) {
        SCOPED_TRACE(caja);
        // Each box must have a label named after it plus "Unidad".
        QWidget* e = c.control(QLatin1String(caja));
        auto* unidad = c.control<QLabel>(QLatin1String(caja) + QStringLiteral("Unidad"));
        ASSERT_TRUE(e && unidad);
        EXPECT_EQ(unidad->text(), L("Número de días"));
        EXPECT_TRUE(unidad->isVisible());
        EXPECT_EQ(unidad->parentWidget(), e->parentWidget());
        // The label starts right of the box's right edge, shares its parent, and its vertical
        // centre lies within one box height of the box's centre.
        EXPECT_GT(unidad->geometry().left(), e->geometry().right());
        EXPECT_LT(std::abs(unidad->geometry().center().y() - e->geometry().center().y()), e->height());
    }
    EXPECT_EQ(c.texto(QStringLiteral("Text1")), QStringLiteral("100"));
    EXPECT_EQ(c.texto(QStringLiteral("Text2")), QStringLiteral("200"));
}

TEST_F(SinMoviTest, DiasStockDeLaBodegaDeLaFilaYFormulas) {
    RepSinMovi w;
    Conductor c(&w);
    EXPECT_EQ(w.windowTitle(), L("Reporte Ítems sin Movimiento"));
    EXPECT_EQ(c.texto(QStringLiteral("Text1")), QStringLiteral("100"));
    EXPECT_EQ(c.texto(QStringLiteral("Text2")), QStringLiteral("200"));
    EXPECT_FALSE(c.existe(QStringLiteral("Check1")));
    for (const char* g : {"Combo1", "Combo2", "Combo3", "Combo4"})
        EXPECT_EQ(c.texto(QLatin1String(g)), QStringLiteral("TODOS"));
    // Contable groups are listed as code, two spaces, name.
    EXPECT_EQ(w.filtro(QStringLiteral("Combo1"))->itemText(1), QStringLiteral("G1  Repuestos"));
    ASSERT_TRUE(c.pulsa(QStringLiteral("SSCommand1")));
    EXPECT_EQ(mensajes.ultimo(), L("Debe escoger al menos una Bodega para poder emitir el Listado"));
    c.clicFila(QStringLiteral("ListView1"), QStringLiteral("01"));
    c.clicFila(QStringLiteral("ListView1"), QStringLiteral("02"), Qt::ControlModifier);
    // A range from 0 to 100 days instead of the defaults 100 and 200.
    c.fija(QStringLiteral("Text1"), QStringLiteral("0"));
    c.fija(QStringLiteral("Text2"), QStringLiteral("100"));
    mensajes.limpia();
    ASSERT_TRUE(c.pulsa(QStringLiteral("SSCommand1")));
    EXPECT_EQ(mensajes.cuenta(), 0) << mensajes.ultimo().toStdString();
    // Ejecutar is enabled again once the run ends.
    EXPECT_TRUE(c.habilitado(QStringLiteral("SSCommand1")));
    compara(QStringLiteral("SINMOVI"), QStringLiteral("CodigoItem, Bodega"), "SinMovi_01_02.txt");
    // Stock and cost of the row's own warehouse.
    const QList<QVariantList> filas =
        filasDe(QStringLiteral("SELECT CodigoItem, Bodega, Existencia, ValorPromedio FROM SINMOVI"));
    // Six rows: N1, V1, RV and VR in 01, and R1 in both 01 and 02. Q1's warehouse 03 is not
    // selected.
    EXPECT_EQ(filas.size(), 6);
    for (const QVariantList& fila : filas) {
        const QString it = fila[0].toString().trimmed();
        const QString b = fila[1].toString().trimmed();
        // Stock and cost are read for the row's own warehouse at the fixed clock. R1's two rows
        // therefore carry their own figures: 10 in 01, 6 in 02.
        EXPECT_EQ(fila[2].toDouble(), ExistenciaFecha(db(), it, b, Ahora())) << it.toStdString();
        EXPECT_EQ(fila[3].toDouble(), CostoPorJoin(db(), it, b, Ahora()).toDouble()) << it.toStdString();
    }
    ASSERT_NE(oCr().ultimo(), nullptr);
    // The header joins the selected warehouses' names with "y".
    EXPECT_TRUE(oCr().ultimo()->encabezado.contains(QStringLiteral("Bodegas: Central y Taller")));
    // The template lists the rows from 0 to 100 days only: not N1 (180 days).
    const QString t = tabular();
    // VR's last delivery was on June 1, 29 days before the clock, which falls inside 0 to 100.
    EXPECT_TRUE(t.contains(QStringLiteral("VR\t"))) << t.toStdString();
    EXPECT_FALSE(t.contains(QStringLiteral("N1\t"))) << t.toStdString();

    // A group chosen by its code, two characters wide.
    c.fija(QStringLiteral("Combo1"), 2);
    // Entry 2 of Combo1 is G2, so only RV and VR remain.
    ASSERT_TRUE(c.pulsa(QStringLiteral("SSCommand1")));
    EXPECT_EQ(columna(QStringLiteral("SELECT CodigoItem FROM SINMOVI ORDER BY CodigoItem")),
              (QStringList{"RV", "VR"}));

    // A failing run is shown under the window's title, and "Ejecutar" can be used again.
    db().ejecuta(QStringLiteral("ALTER TABLE RecepcionesDetalle RENAME TO RecepcionesDetalleAparte"));
    mensajes.limpia();
    // The click itself still succeeds; the failure is reported as one message.
    EXPECT_TRUE(c.pulsa(QStringLiteral("SSCommand1")));
    ASSERT_EQ(mensajes.cuenta(), 1);
    EXPECT_EQ(mensajes.mostrados.first().titulo, L("Reporte Ítems sin Movimiento"));
    EXPECT_TRUE(c.habilitado(QStringLiteral("SSCommand1")));
}

}  // namespace
