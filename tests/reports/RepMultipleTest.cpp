// The multiple report run, driven as a user drives it: INF_ALM_T against
// reference files, the titles and dates the template receives, the refusals.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTreeWidget>

#include "comun/ControlReporte.h"
#include "comun/Estado.h"
#include "platform/Reporte.h"
#include "reports/RepMultiple.h"
#include "reports/RepMultipleStore.h"
#include "support/BaseDatosPrueba.h"
#include "support/Documentos.h"
#include "support/TablaTrabajo.h"
#include "support/TextoPdf.h"
#include "support/VistasReporte.h"

using namespace korva;
using namespace korva::prueba;

namespace {

struct Linea {
    const char* item;
    const char* bodega;
    double despachada;
    double valor;
};

const QString kSinInforme = QStringLiteral("Debe escoger un informe para poder emitir el Listado");
const QString kSinBodega = QStringLiteral("Debe escoger al menos una Bodega para poder emitir el Listado");

class RepMultipleTest : public PruebaBD {
  protected:
    void SetUp() override {
        PruebaBD::SetUp();
        if (HasFatalFailure()) return;
        salida = std::make_unique<SalidaPdf>(QDir(carpeta()).filePath(QStringLiteral("multiple.pdf")));
        ASSERT_TRUE(InstalaPlantilla(QStringLiteral("SQLInformeMultiple.Rpt"), RutaReporte));
        db().ejecuta(QStringLiteral("UPDATE Parametros SET FechaInicialProceso = ?, FechaFinalProceso = ?"),
                     {F("2006-03-01 08:00:00"), F("2006-03-31 08:00:00")});
        db().ejecutaScript(QStringLiteral(
            "INSERT INTO Bodegas (CodigoBodega, Descripcion) VALUES ('01', 'Central'), ('02', 'Taller');"
            "INSERT INTO Catalogo (CodigoItem, Descripcion) VALUES ('A', 'Filtro'), ('B', 'Aceite'),"
            " ('C', 'Otro');"
            "INSERT INTO Destinos_T (CodigoDestino, Descripcion, Tipo) VALUES ('D1', 'Volqueta', 'CC'),"
            " ('D2', 'Planta', 'CC');"
            "INSERT INTO NombreInformes (CodigoNombre, Descripcion) VALUES ('X1', 'Consumos'),"
            " ('ABCD', 'Flota'), ('O''K', 'Con comilla'), ('V', 'Vacio');"
            "INSERT INTO InformeMultiple (CodigoInforme, Columna, NombreColumna, Descripcion) VALUES"
            " ('X1', 1, 'Repuestos', 'Mina'), ('X1', 2, 'Aceites', 'Flota'),"
            " ('ABCD', 1, 'Aceites', NULL), ('ABCD', 3, 'Filtros', 'Tercera');"
            "INSERT INTO InformeMultipleDetalle (CodigoInforme, Columna, IdxId, CuentaInventario) VALUES"
            " ('X1', 1, 0, 'A'), ('X1', 2, 0, 'B'), ('ABCD', 1, 0, 'B'), ('ABCD', 3, 0, 'A'),"
            " ('O''K', 1, 0, 'A'), ('X1', 1, 1, 'NOHAY');"));
        // Counted: the issue of A 5 at 10 and B 3 at 4 at the period's first
        // second, a return of A 2 at 10 at its last; D2 only returns.
        vale(1, "VS", "AC", "D1", "2006-03-01 00:00:00", {{"A", "01", 5, 10}, {"B", "02", 3, 4}});
        vale(2, "DV", "AC", "D1", "2006-03-31 23:59:59", {{"A", "01", 2, 10}});
        vale(3, "DV", "AC", "D2", "2006-03-15 10:00:00", {{"A", "02", 1, 10}});
        // Not counted: a transfer out, a voucher being delivered, one to a
        // missing destination, one after the period, an item the catalogue
        // lacks, an item of no column.
        vale(4, "TS", "AC", "D1", "2006-03-03 10:00:00", {{"A", "01", 30, 10}});
        vale(5, "VS", "ER", "D1", "2006-03-04 10:00:00", {{"A", "01", 40, 10}});
        vale(6, "VS", "AC", "NOHAY", "2006-03-05 10:00:00", {{"A", "01", 50, 10}});
        vale(7, "VS", "AC", "D1", "2006-04-01 00:00:00", {{"B", "01", 60, 10}});
        vale(8, "VS", "AC", "D1", "2006-03-06 10:00:00", {{"NOHAY", "01", 70, 10}, {"C", "01", 80, 10}});
    }
    void TearDown() override {
        salida.reset();
        PruebaBD::TearDown();
    }

    void vale(int numero, const char* transaccion, const char* estado, const char* destino,
              const char* entrega, std::initializer_list<Linea> lineas) {
        db().ejecuta(
            QStringLiteral("INSERT INTO MovimientoEncabezado (NumeroDoc, Transaccion, Estado, Destino, "
                           "FechaProceso, FechaEntrega, Usuario) VALUES (?, ?, ?, ?, ?, ?, 'almacen1')"),
            {numero, QString::fromLatin1(transaccion), QString::fromLatin1(estado),
             QString::fromLatin1(destino), F(entrega), F(entrega)});
        int idx = 0;
        for (const Linea& l : lineas)
            db().ejecuta(
                QStringLiteral("INSERT INTO MovimientoDetalle (NumeroDoc, IdxId, CodigoItem, Bodega, "
                               "Cantidad, CanDespachada, Valor) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                {numero, idx++, QString::fromLatin1(l.item), QString::fromLatin1(l.bodega), l.despachada,
                 l.despachada, l.valor});
    }

    QString trabajo() { return VolcadoTabla(db(), QStringLiteral("INF_ALM_T"), QStringLiteral("Codigo")); }
    void comparaTrabajo(const QString& referencia) {
        const QString actual = trabajo();
        EXPECT_EQ(actual.toStdString(),
                  ReferenciaEn(QStringLiteral("reports"), referencia, actual).toStdString())
            << referencia.toStdString();
    }
    // The titles the last print gave report columns 1 to 16.
    static QStringList titulosImpresos() {
        QStringList out;
        const DocumentoReporte* d = oCr().ultimo();
        if (!d) return out;
        for (const ColumnaReporte& c : d->plantilla.columnas)
            if (c.campo.startsWith(QLatin1Char('C')) && c.campo != QLatin1String("Codigo"))
                out << c.titulo.trimmed();
        return out;
    }
    static void marca(RepMultiple& w, const QStringList& bodegas) {
        for (int i = 0; i < w.ListView1->topLevelItemCount(); ++i) {
            QTreeWidgetItem* it = w.ListView1->topLevelItem(i);
            it->setCheckState(0, bodegas.contains(it->text(0)) ? Qt::Checked : Qt::Unchecked);
        }
    }

    std::unique_ptr<SalidaPdf> salida;
};

TEST_F(RepMultipleTest, AbreConLosInformesYElPeriodo) {
    RepMultiple w;
    Conductor c(&w);
    EXPECT_EQ(w.objectName(), QStringLiteral("RepMultiple"));
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Reporte Múltiple"));
    EXPECT_EQ(c.texto(QStringLiteral("Combo1")), QStringLiteral("SELECCIONE  UNO"));
    QStringList entradas;
    for (int i = 0; i < w.Combo1->count(); ++i) entradas << w.Combo1->itemText(i);
    EXPECT_EQ(entradas, (QStringList{QStringLiteral("SELECCIONE  UNO"), QStringLiteral("ABCD Flota"),
                                     QStringLiteral("O'K Con comilla"), QStringLiteral("V Vacio"),
                                     QStringLiteral("X1 Consumos")}));
    EXPECT_EQ(c.control<QDateEdit>(QStringLiteral("oFecIni"))->date(), QDate(2006, 3, 1));
    EXPECT_EQ(c.control<QDateEdit>(QStringLiteral("oFecFin"))->date(), QDate(2006, 3, 31));
    EXPECT_EQ(c.texto(QStringLiteral("Option1")), QStringLiteral("Informe Por Valores"));
    EXPECT_EQ(c.texto(QStringLiteral("Option2")), QStringLiteral("Informe Por Cantidad"));
    EXPECT_TRUE(c.control<QRadioButton>(QStringLiteral("Option1"))->isChecked());
    EXPECT_TRUE(c.control<QCheckBox>(QStringLiteral("Check1"))->isChecked());
    EXPECT_FALSE(c.habilitado(QStringLiteral("ListView1")));
    EXPECT_EQ(w.ListView1->topLevelItemCount(), 2);
    EXPECT_EQ(c.texto(QStringLiteral("SSCommand1")), QStringLiteral("Ejecutar"));
    EXPECT_EQ(c.texto(QStringLiteral("SSCommand2")), QStringLiteral("Salir"));
}

// Each run: the report chosen from the list or typed, values or quantities,
// the warehouses; the work table against its reference file.
TEST_F(RepMultipleTest, ElTrabajoSegunElInforme) {
    struct Caso {
        const char* que;
        const char* definicion;  // a definition row added for this run only
        const char* informe;     // an entry of the list, or a code typed
        bool porCantidad;
        QStringList bodegas;  // empty: "Todas"
        const char* referencia;
    };
    const Caso casos[] = {
        {"by value", "", "X1 Consumos", false, {}, "Multiple_X1_valor.txt"},
        {"by quantity", "", "X1 Consumos", true, {}, "Multiple_X1_cantidad.txt"},
        {"a code typed", "", "X1", true, {}, "Multiple_X1_cantidad.txt"},
        {"warehouse 02 only", "", "X1 Consumos", false, {QStringLiteral("02")}, "Multiple_X1_bodega02.txt"},
        {"A under two columns",
         "INSERT INTO InformeMultipleDetalle (CodigoInforme, Columna, IdxId, CuentaInventario) VALUES "
         "('X1', 2, 1, 'A')",
         "X1 Consumos",
         false,
         {},
         "Multiple_X1_A_en_dos.txt"},
        {"A twice under column 1",
         "INSERT INTO InformeMultipleDetalle (CodigoInforme, Columna, IdxId, CuentaInventario) VALUES "
         "('X1', 1, 2, 'A')",
         "X1 Consumos",
         false,
         {},
         "Multiple_X1_A_dos_veces.txt"},
        {"an item under column 17",
         "INSERT INTO InformeMultipleDetalle (CodigoInforme, Columna, IdxId, CuentaInventario) VALUES "
         "('X1', 17, 0, 'B')",
         "X1 Consumos",
         false,
         {},
         "Multiple_X1_columna17.txt"},
        {"a code of four characters", "", "ABCD Flota", false, {}, "Multiple_ABCD_valor.txt"},
        {"a code with a quote, typed", "", "O'K", false, {}, "Multiple_OK_valor.txt"},
        {"a report without items", "", "V Vacio", false, {}, "Multiple_vacio.txt"},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.que);
        if (*k.definicion) db().ejecuta(QString::fromLatin1(k.definicion));
        RepMultiple w;
        Conductor c(&w);
        c.fija(QStringLiteral("Combo1"), QString::fromLatin1(k.informe));
        c.fija(k.porCantidad ? QStringLiteral("Option2") : QStringLiteral("Option1"), true);
        if (!k.bodegas.isEmpty()) {
            c.fija(QStringLiteral("Check1"), false);
            marca(w, k.bodegas);
        }
        ASSERT_TRUE(c.pulsa(QStringLiteral("SSCommand1")));
        EXPECT_EQ(mensajes.cuenta(), 0) << mensajes.ultimo().toStdString();
        comparaTrabajo(QString::fromLatin1(k.referencia));
        ASSERT_NE(oCr().ultimo(), nullptr);
        EXPECT_EQ(oCr().reportFileName(), RutaReporte + QStringLiteral("SQLInformeMultiple.Rpt"));
        // The list asks for a report again.
        EXPECT_EQ(c.texto(QStringLiteral("Combo1")), QStringLiteral("SELECCIONE  UNO"));
        if (*k.definicion)
            db().ejecuta(
                QStringLiteral("DELETE FROM InformeMultipleDetalle WHERE CuentaInventario = 'A' AND "
                               "IdxId > 0 OR Columna = 17"));
    }
}

// Title k is the one of column k; a column without a definition row is not
// printed; the dates as the template shows them.
TEST_F(RepMultipleTest, LosTitulosSiguenElNumeroDeColumna) {
    RepMultiple w;
    Conductor c(&w);
    c.fija(QStringLiteral("Combo1"), QStringLiteral("ABCD Flota"));
    ASSERT_TRUE(c.pulsa(QStringLiteral("SSCommand1")));
    EXPECT_EQ(mensajes.cuenta(), 0) << mensajes.ultimo().toStdString();
    EXPECT_EQ(titulosImpresos(), (QStringList{QStringLiteral("Aceites"), QStringLiteral("Filtros Tercera")}));
    ASSERT_NE(oCr().ultimo(), nullptr);
    EXPECT_EQ(oCr().ultimo()->encabezado.value(0), QStringLiteral("Desde 01 marzo 2006 hasta 31 marzo 2006"));
    // Cleared after the run.
    EXPECT_EQ(oCr().formula(0), QString());
    EXPECT_EQ(oCr().formula(33), QString());
    const QString pdf = salida->texto();
    EXPECT_TRUE(pdf.contains(QStringLiteral("Filtros"))) << pdf.toStdString();

    const QStringList f = InformeAlmacenStore::Formulas(RepMultipleStore(db()).Titulos(QStringLiteral("X1")),
                                                        QDate(2006, 3, 1), QDate(2006, 3, 31));
    ASSERT_EQ(f.size(), 34);
    EXPECT_EQ(f.mid(0, 5), (QStringList{QStringLiteral("F1='Repuestos'"), QStringLiteral("F1A='Mina'"),
                                        QStringLiteral("F2='Aceites'"), QStringLiteral("F2A='Flota'"),
                                        QStringLiteral("F3=''")}));
    EXPECT_EQ(f[33], QStringLiteral("FF='31 marzo 2006'"));
}

// The page and the preview name the report chosen, and print the columns
// the report has: a definition of three columns prints three, none of zeros
// without a heading. A column whose definition row was deleted while items
// stay listed under it still adds them up, and prints without a heading.
TEST_F(RepMultipleTest, LaHojaNombraElInformeYSoloSusColumnas) {
    db().ejecutaScript(QStringLiteral(
        "INSERT INTO NombreInformes (CodigoNombre, Descripcion) VALUES ('MAN', 'CONSUMOS DE MANTENIMIENTO');"
        "INSERT INTO InformeMultiple (CodigoInforme, Columna, NombreColumna, Descripcion) VALUES"
        " ('MAN', 1, 'Filtros', 'Motor'), ('MAN', 2, 'Aceites', 'Hidraulico'), ('MAN', 3, 'Otros', NULL);"
        "INSERT INTO InformeMultipleDetalle (CodigoInforme, Columna, IdxId, CuentaInventario) VALUES"
        " ('MAN', 1, 0, 'A'), ('MAN', 2, 0, 'B'), ('MAN', 3, 0, 'C');"));
    // The figures of each destination's row, the total's first: D1 issued A
    // 5 at 10 and returned 2, issued B 3 at 4 and C 80 at 10; D2 returned A 1.
    // (A label too wide for the room before its figures stands on a line of
    // its own, the figures on the next.)
    auto cifras = [](const QString& pdf, const QString& inicio) {
        static const QRegularExpression cifra(QStringLiteral("-?[0-9.]+,[0-9]{2}"));
        const QStringList lineas = pdf.split(QLatin1Char('\n'));
        for (int i = 0; i < lineas.size(); ++i) {
            if (!lineas[i].trimmed().startsWith(inicio)) continue;
            QStringList out;
            for (int k = i; k < lineas.size() && out.isEmpty(); ++k)
                for (auto it = cifra.globalMatch(lineas[k]); it.hasNext();) out << it.next().captured();
            return out;
        }
        return QStringList{QStringLiteral("sin la línea ") + inicio};
    };
    struct Caso {
        const char* que;
        const char* cambio;  // made before the run
        QStringList titulos;
        QStringList d1, d2, total;
    };
    const Caso casos[] = {
        {"three columns defined",
         "",
         {QStringLiteral("Filtros Motor"), QStringLiteral("Aceites Hidraulico"), QStringLiteral("Otros")},
         {QStringLiteral("842,00"), QStringLiteral("30,00"), QStringLiteral("12,00"),
          QStringLiteral("800,00")},
         {QStringLiteral("-10,00"), QStringLiteral("-10,00"), QStringLiteral("0,00"), QStringLiteral("0,00")},
         {QStringLiteral("832,00"), QStringLiteral("20,00"), QStringLiteral("12,00"),
          QStringLiteral("800,00")}},
        {"the second column's row deleted, its item kept",
         "DELETE FROM InformeMultiple WHERE CodigoInforme = 'MAN' AND Columna = 2",
         {QStringLiteral("Filtros Motor"), QString(), QStringLiteral("Otros")},
         {QStringLiteral("842,00"), QStringLiteral("30,00"), QStringLiteral("12,00"),
          QStringLiteral("800,00")},
         {QStringLiteral("-10,00"), QStringLiteral("-10,00"), QStringLiteral("0,00"), QStringLiteral("0,00")},
         {QStringLiteral("832,00"), QStringLiteral("20,00"), QStringLiteral("12,00"),
          QStringLiteral("800,00")}},
        {"and its item gone too",
         "DELETE FROM InformeMultipleDetalle WHERE CodigoInforme = 'MAN' AND Columna = 2",
         {QStringLiteral("Filtros Motor"), QStringLiteral("Otros")},
         {QStringLiteral("830,00"), QStringLiteral("30,00"), QStringLiteral("800,00")},
         {QStringLiteral("-10,00"), QStringLiteral("-10,00"), QStringLiteral("0,00")},
         {QStringLiteral("820,00"), QStringLiteral("20,00"), QStringLiteral("800,00")}},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.que);
        if (*k.cambio) db().ejecuta(QString::fromLatin1(k.cambio));
        RepMultiple w;
        Conductor c(&w);
        c.fija(QStringLiteral("Combo1"), QStringLiteral("MAN CONSUMOS DE MANTENIMIENTO"));
        ASSERT_TRUE(c.pulsa(QStringLiteral("SSCommand1")));
        EXPECT_EQ(mensajes.cuenta(), 0) << mensajes.ultimo().toStdString();
        EXPECT_EQ(titulosImpresos(), k.titulos);
        const QString pdf = salida->texto();
        EXPECT_TRUE(pdf.contains(QStringLiteral("Informe Múltiple MAN CONSUMOS DE MANTENIMIENTO")))
            << pdf.toStdString();
        EXPECT_EQ(cifras(pdf, QStringLiteral("D1")), k.d1) << pdf.toStdString();
        EXPECT_EQ(cifras(pdf, QStringLiteral("D2")), k.d2) << pdf.toStdString();
        EXPECT_EQ(cifras(pdf, QStringLiteral("Total General")), k.total) << pdf.toStdString();
    }

    // A code typed names the report too; the preview is titled as its page.
    FijaDestinoReportes(DestinoReporte::Pantalla);
    {
        RepMultiple w;
        Conductor c(&w);
        c.fija(QStringLiteral("Combo1"), QStringLiteral("MAN"));
        ASSERT_TRUE(c.pulsa(QStringLiteral("SSCommand1")));
        EXPECT_EQ(mensajes.cuenta(), 0) << mensajes.ultimo().toStdString();
        QWidget* vista = VistaReporteAbierta();
        ASSERT_NE(vista, nullptr);
        EXPECT_EQ(vista->windowTitle(), QStringLiteral("Informe Múltiple MAN CONSUMOS DE MANTENIMIENTO"));
        CierraVistasReporte();
    }
    FijaDestinoReportes(DestinoReporte::Archivo, salida->ruta);
}

// No report chosen, an unknown code typed, no warehouse: nothing runs and the
// work table stays; a run needs a fresh choice.
TEST_F(RepMultipleTest, LasNegativas) {
    RepMultiple w;
    Conductor c(&w);
    c.fija(QStringLiteral("Combo1"), QStringLiteral("X1 Consumos"));
    ASSERT_TRUE(c.pulsa(QStringLiteral("SSCommand1")));
    ASSERT_EQ(mensajes.cuenta(), 0) << mensajes.ultimo().toStdString();
    const QString antes = trabajo();
    const DocumentoReporte* impreso = oCr().ultimo();

    // Right after a run the list reads "SELECCIONE  UNO" again.
    ASSERT_TRUE(c.pulsa(QStringLiteral("SSCommand1")));
    EXPECT_EQ(mensajes.ultimo(), kSinInforme);
    // A typed text no report has is no report.
    for (const char* escrito : {"ZZ", "X1 Consumo", "X"}) {
        SCOPED_TRACE(escrito);
        mensajes.limpia();
        c.fija(QStringLiteral("Combo1"), QString::fromLatin1(escrito));
        ASSERT_TRUE(c.pulsa(QStringLiteral("SSCommand1")));
        EXPECT_EQ(mensajes.textos(), QStringList{kSinInforme});
    }
    // No warehouse: the report chosen stays chosen.
    mensajes.limpia();
    c.fija(QStringLiteral("Combo1"), QStringLiteral("ABCD Flota"));
    c.fija(QStringLiteral("Check1"), false);
    marca(w, {});
    ASSERT_TRUE(c.pulsa(QStringLiteral("SSCommand1")));
    EXPECT_EQ(mensajes.textos(), QStringList{kSinBodega});
    EXPECT_EQ(c.texto(QStringLiteral("Combo1")), QStringLiteral("ABCD Flota"));
    EXPECT_EQ(trabajo(), antes);
    EXPECT_EQ(oCr().ultimo(), impreso);
    // No report and no warehouse: the report is asked for first.
    mensajes.limpia();
    c.fija(QStringLiteral("Combo1"), 0);
    ASSERT_TRUE(c.pulsa(QStringLiteral("SSCommand1")));
    EXPECT_EQ(mensajes.textos(), QStringList{kSinInforme});
    // With a warehouse the same choice runs.
    mensajes.limpia();
    c.fija(QStringLiteral("Combo1"), QStringLiteral("ABCD Flota"));
    marca(w, {QStringLiteral("01")});
    ASSERT_TRUE(c.pulsa(QStringLiteral("SSCommand1")));
    EXPECT_EQ(mensajes.cuenta(), 0) << mensajes.ultimo().toStdString();
    comparaTrabajo(QStringLiteral("Multiple_ABCD_bodega01.txt"));
}

// A statement that fails stops the run with the database's reason; nothing
// is printed.
TEST_F(RepMultipleTest, UnaFallaDetieneLaCorrida) {
    RepMultiple w;
    Conductor c(&w);
    const DocumentoReporte* antes = oCr().ultimo();
    db().ejecuta(QStringLiteral("DROP TABLE InformeMultiple"));
    c.fija(QStringLiteral("Combo1"), QStringLiteral("X1 Consumos"));
    ASSERT_TRUE(c.pulsa(QStringLiteral("SSCommand1")));
    ASSERT_EQ(mensajes.cuenta(), 1);
    EXPECT_EQ(mensajes.mostrados.last().titulo, QStringLiteral("Reporte Múltiple"));
    EXPECT_FALSE(mensajes.ultimo().isEmpty());
    EXPECT_EQ(oCr().ultimo(), antes);
    // The choice stays for another try.
    EXPECT_EQ(c.texto(QStringLiteral("Combo1")), QStringLiteral("X1 Consumos"));
}

}  // namespace
