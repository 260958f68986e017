// "Reporte Consumo Por Horometros" driven as a user drives it: one item per
// destination beside the hour meters of a small maintenance file.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include "PruebaConsumos.h"
#include "comun/BrowseCatalogo.h"
#include "comun/MsgC.h"
#include "comun/Rutinas.h"
#include "issues/RepConsumoHtro.h"
#include "platform/Mantenimiento.h"

using namespace korva;
using namespace korva::prueba;

namespace {

class RepConsumoHtroTest : public PruebaConsumos {
  protected:
    void SetUp() override {
        PruebaConsumos::SetUp();
        // The base SetUp may stop with a fatal failure; going on would seed a folder and database
        // that were never prepared.
        if (HasFatalFailure()) return;
        ASSERT_TRUE(InstalaPlantilla(QStringLiteral("SQLRepConsumoACPM.Rpt"), RutaReporte));
        periodo(QDate(2026, 3, 1), QDate(2026, 3, 31));
        // DatabaseM is relative to carpeta(), so the mant subfolder it names is made first, then
        // the file is created and reopened for the seed rows.
        // SinArchivoDeMantenimientoAvisaYNoImprime replaces it after this runs but before its
        // window is built.
        DatabaseM = QStringLiteral("mant/Mantenimiento.db");
        QDir(carpeta()).mkpath(QStringLiteral("mant"));
        BaseMantenimiento::crea(QDir(carpeta()).filePath(DatabaseM));
        BaseMantenimiento m(QDir(carpeta()).filePath(DatabaseM));
        // Only M-01 and M-03 have state 'U'. M-02 ('R') has readings and extra hours but must stay
        // out, and M-03 has no readings, so XXX ends with the single row of M-01.
        m.db().ejecutaScript(QStringLiteral(
            "INSERT INTO ClasesEquipo (CodigoClase, Descripcion) VALUES ('VOL', 'Volquetas'), ('CAR', "
            "'Cargadores');"
            "INSERT INTO Maquinas (CoidigoMaquina, CodigoClase, Estado, \"Compañia\") VALUES ('M-01', 'VOL', "
            "'U', "
            "'C1'), ('M-02', 'CAR', 'R', 'C1'), ('M-03', 'CAR', 'U', 'C2');"
            // Hours read: 1 on the start day, 2 the day after (stored as a day alone), 4 on the end
            // day, 8 at midnight of the day after the end, 16 and 32 later.
            "INSERT INTO Horometros (CodigoMaquina, Fecha, LecturaAnterior, LecturaActual, HorasProgramadas)"
            " VALUES ('M-01', '2026-03-01 00:00:00', 0, 1, 10), ('M-01', '2026-03-02', 1, 3, 10),"
            " ('M-01', '2026-03-31 00:00:00', 3, 7, 10), ('M-01', '2026-04-01 00:00:00', 7, 15, 10),"
            " ('M-01', '2026-04-01 08:00:00', 15, 31, 10), ('M-01', '2026-04-02 00:00:00', 31, 63, 10),"
            " ('M-02', '2026-03-10 00:00:00', 0, 5, 10);"
            // Additional hours: 1 the day before the start, 2 on the start day, 4 and 8 after the end.
            "INSERT INTO HorasAdicionales (CodigoMaquina, Fecha, HorasTrabajadas) VALUES"
            " ('M-01', '2026-02-28 00:00:00', 1), ('M-01', '2026-03-01 00:00:00', 2),"
            " ('M-01', '2026-04-01 00:00:00', 4), ('M-01', '2026-04-02 00:00:00', 8),"
            " ('M-02', '2026-03-15 00:00:00', 5);"));
        // Lines read as item, warehouse, quantity and unit value. For VQ01 with B1, 100 × 2 = 200
        // issued less the return 10 × 2.5 = 25 gives quantity 90 and value 175. The A1 line falls
        // to the item filter.
        vale("VS", "AC", "VQ01", "2026-03-10 07:00:00", {{"B1", "01", 100, 2}, {"A1", "01", 3, 5}});
        vale("DV", "AC", "VQ01", "2026-03-20 07:00:00", {{"B1", "01", 10, 2.5}});
        // The transfer (TS), the voucher in state EN and the one at midnight after the end day add
        // nothing to VQ01. CG02 draws from warehouse 02 in the afternoon of the end day.
        vale("TS", "AC", "VQ01", "2026-03-15 07:00:00", {{"B1", "01", 50, 2}});
        vale("VS", "EN", "VQ01", "2026-03-16 07:00:00", {{"B1", "01", 40, 2}});
        vale("VS", "AC", "CG02", "2026-03-31 15:30:00", {{"B1", "02", 40, 2}});
        vale("VS", "AC", "VQ01", "2026-04-01 00:00:00", {{"B1", "01", 5, 2}});
    }
    // Finds the execute button by object name; findChild gives null when no child has that name.
    static QPushButton* ejecutar(RepConsumoHtro& w) {
        return w.findChild<QPushButton*>(QStringLiteral("SSCommand1"));
    }
};

// A fresh window takes its dates from the period set in SetUp and puts "TODAS" first in the
// warehouse combo. Ejecutar stays disabled until an item is chosen.
TEST_F(RepConsumoHtroTest, CargaConSuCombinadoDeBodegas) {
    RepConsumoHtro w;
    Conductor c(&w);
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Reporte Consumo Por Horometros"));
    EXPECT_EQ(c.control<QDateEdit>(QStringLiteral("xFecIni"))->date(), QDate(2026, 3, 1));
    EXPECT_EQ(c.control<QDateEdit>(QStringLiteral("xFecFin"))->date(), QDate(2026, 3, 31));
    auto* bodega = c.control<QComboBox>(QStringLiteral("Combo1"));
    ASSERT_NE(bodega, nullptr);
    EXPECT_EQ(bodega->currentText(), QStringLiteral("TODAS"));
    EXPECT_EQ(bodega->itemText(2), QStringLiteral("02    Taller"));
    EXPECT_FALSE(c.existe(QStringLiteral("ListView1")));
    EXPECT_FALSE(c.existe(QStringLiteral("Check1")));
    EXPECT_TRUE(c.texto(QStringLiteral("Text1")).isEmpty());
    EXPECT_EQ(c.texto(QStringLiteral("SSCommand1")), QStringLiteral("Ejecutar"));
    EXPECT_EQ(c.texto(QStringLiteral("SSCommand2")), QStringLiteral("Salir"));
    EXPECT_FALSE(c.habilitado(QStringLiteral("SSCommand1")));
}

TEST_F(RepConsumoHtroTest, ElItemBuscadoHabilitaEjecutar) {
    RepConsumoHtro w;
    Conductor c(&w);
    c.enfoca(QStringLiteral("Text1"));
    c.llena(QStringLiteral("Text1"), QStringLiteral("diesel"));  // an equivalent code that replaces B1
    // The box shows the resolved code B1 and Label5 shows its description; that is what enables
    // Ejecutar.
    EXPECT_EQ(c.texto(QStringLiteral("Text1")), QStringLiteral("B1"));
    EXPECT_EQ(w.Label5->text(), QStringLiteral("ACPM"));
    EXPECT_TRUE(c.habilitado(QStringLiteral("SSCommand1")));
    // A code not in the catalogue: the hint, and nothing of the earlier item stays.
    c.enfoca(QStringLiteral("Text1"));
    // The code is typed and left with Tab. It is upper-cased and the catalogue message box opens.
    // The description is cleared, Ejecutar is disabled again, and focus is kept in Text1 for a new
    // entry.
    c.escribe(QStringLiteral("Text1"), QStringLiteral("zz9"));
    c.tecla(QStringLiteral("Text1"), Qt::Key_Tab);
    EXPECT_EQ(c.texto(QStringLiteral("Text1")), QStringLiteral("ZZ9"));
    MsgC* aviso = AvisoDe(&w);
    ASSERT_NE(aviso, nullptr);
    EXPECT_TRUE(aviso->isVisible());
    EXPECT_EQ(aviso->MsgText->text(),
              QStringLiteral("Este no se encuentra en el Catalogo, Vefirique con Almacen"));
    EXPECT_TRUE(w.Label5->text().isEmpty());
    EXPECT_FALSE(c.habilitado(QStringLiteral("SSCommand1")));
    EXPECT_EQ(c.foco(), w.Text1);
    // A valid code afterwards enables Ejecutar again, so the failed lookup leaves nothing behind.
    c.llena(QStringLiteral("Text1"), QStringLiteral("a1"));
    EXPECT_EQ(w.Label5->text(), QStringLiteral("Filtro aceite"));
    EXPECT_TRUE(c.habilitado(QStringLiteral("SSCommand1")));
}

TEST_F(RepConsumoHtroTest, LaLupaTraeElCodigo) {
    RepConsumoHtro w;
    Conductor c(&w);
    // The magnifier opens BrowseCatalogo modally, so pulsa returns only once it closes. This timer
    // fires inside that modal loop, writes B1 into ollave and closes the lookup. If no modal
    // lookup is active at 100 ms, the lambda does nothing and Text1 stays empty.
    QTimer::singleShot(100, [] {
        if (auto* b = qobject_cast<BrowseCatalogo*>(QApplication::activeModalWidget())) {
            b->ollave->setText(QStringLiteral("B1"));
            b->close();
        }
    });
    EXPECT_TRUE(c.pulsa(QStringLiteral("Image1")));
    EXPECT_EQ(c.texto(QStringLiteral("Text1")), QStringLiteral("B1"));
    // Picking from the lookup only fills the code; leaving the box is what fetches the
    // description.
    c.sale(QStringLiteral("Text1"));
    EXPECT_EQ(w.Label5->text(), QStringLiteral("ACPM"));
}

TEST_F(RepConsumoHtroTest, ConsumoPorDestinoYHorasDeLasMaquinas) {
    RepConsumoHtro w;
    Conductor c(&w);
    c.enfoca(QStringLiteral("Text1"));
    c.llena(QStringLiteral("Text1"), QStringLiteral("B1"));
    EXPECT_TRUE(c.pulsa(QStringLiteral("SSCommand1")));
    // On failure the last message is printed, so the cause shows in the test log.
    EXPECT_EQ(mensajes.cuenta(), 0) << mensajes.ultimo().toStdString();
    comparaReferencia("SQLRepConsumoACPM.txt");
    ASSERT_NE(oCr().ultimo(), nullptr);
    EXPECT_EQ(oCr().ultimo()->encabezado,
              QStringList(
                  {QStringLiteral("Item: ACPM"), QStringLiteral("Desde 01 marzo 2026 hasta 31 marzo 2026")}));
    // Formulas 0 to 2 stay empty, since item and period go in the header lines instead.
    for (int i = 0; i <= 2; ++i) EXPECT_TRUE(oCr().formula(i).isEmpty()) << i;
    // Hour meters from the day after the start to midnight of the day after the end,
    // machines in use only; additional hours from the start day itself.
    EXPECT_DOUBLE_EQ(
        db().valor(QStringLiteral("SELECT HTroTotal FROM XXX WHERE CodigoMaquina = 'M-01'")).toDouble(), 14);
    // Three readings are counted, each with 10 programmed hours, giving 30.
    EXPECT_DOUBLE_EQ(
        db().valor(QStringLiteral("SELECT ProgTotal FROM XXX WHERE CodigoMaquina = 'M-01'")).toDouble(), 30);
    EXPECT_EQ(db().valor(QStringLiteral("SELECT COUNT(*) FROM XXX")).toInt(), 1);
    // 2 (start day) + 4 (April 1 at 00:00) = 6. The 1 of February 28 and the 8 of April 2 are left
    // out.
    EXPECT_DOUBLE_EQ(
        db().valor(QStringLiteral("SELECT SumaDeHorasTrabajadas FROM ZZZZ WHERE CodigoMaquina = 'M-01'"))
            .toDouble(),
        6);
    // Returns lower both the quantity and the value.
    EXPECT_DOUBLE_EQ(
        db().valor(QStringLiteral("SELECT Cantidad FROM YYYY WHERE Destino = 'VQ01'")).toDouble(), 90);
    // 200 issued less 25 returned gives 175.
    EXPECT_DOUBLE_EQ(db().valor(QStringLiteral("SELECT Valor FROM YYYY WHERE Destino = 'VQ01'")).toDouble(),
                     175);
    const QString t = TextoPdf(pdf());
    // The PDF uses a comma as decimal mark, so the value appears as "175,00" and the hours as
    // "14,00".
    for (const char* s : {"Consumo por Horómetros", "Item: ACPM", "Volqueta 1", "175,00", "14,00"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(s))) << s << "\n" << t.toStdString();

    // One warehouse.
    c.fija(QStringLiteral("Combo1"), 1);
    EXPECT_TRUE(c.pulsa(QStringLiteral("SSCommand1")));
    EXPECT_EQ(db().valor(QStringLiteral("SELECT COUNT(*) FROM YYYY")).toInt(), 1);
    EXPECT_TRUE(db().existe(QStringLiteral("SELECT 1 FROM YYYY WHERE Destino = 'VQ01'")));
}

TEST_F(RepConsumoHtroTest, SinArchivoDeMantenimientoAvisaYNoImprime) {
    // This is set before the window is built. The file does not exist, so the run must stop with
    // one message.
    DatabaseM = QStringLiteral("mant/NoEsta.db");
    RepConsumoHtro w;
    Conductor c(&w);
    c.enfoca(QStringLiteral("Text1"));
    c.llena(QStringLiteral("Text1"), QStringLiteral("B1"));
    EXPECT_TRUE(c.pulsa(QStringLiteral("SSCommand1")));
    // There is exactly one message, naming the missing file and the configuration section it comes
    // from. No PDF is written and the window stays open.
    ASSERT_EQ(mensajes.cuenta(), 1);
    EXPECT_TRUE(mensajes.ultimo().contains(QStringLiteral("NoEsta.db"))) << mensajes.ultimo().toStdString();
    EXPECT_TRUE(
        mensajes.ultimo().contains(QStringLiteral("Se indica en la sección [DATABASEM] del archivo de "
                                                  "configuración ")))
        << mensajes.ultimo().toStdString();
    EXPECT_FALSE(QFile::exists(pdf()));
    EXPECT_TRUE(w.isVisible());
}

}  // namespace
